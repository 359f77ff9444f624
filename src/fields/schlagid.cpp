#include "fields/schlagid.h"

#include "core/globale.h"

qint64 neueschlagid() {
    // On the shared connection, which sees every row stored through any handle of the program.
    const Wert maxid = datenbank.wert(QStringLiteral("select max(ID) as maxid from Schläge"));
    return maxid.istNull() ? 1 : maxid.ganzzahl() + 1;
}
