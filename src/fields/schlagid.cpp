#include "fields/schlagid.h"

#include "core/globale.h"

qint64 neueschlagid() {
    // On the shared connection, which sees every row stored through any handle of the program.
    return neueschlagid(datenbank);
}

qint64 neueschlagid(const Datenbank& db) {
    const Wert maxid = db.wert(QStringLiteral("select max(ID) as maxid from Schläge"));
    return maxid.istNull() ? 1 : maxid.ganzzahl() + 1;
}
