#pragma once
// A program folder in a temporary directory whose client database holds the generated large
// farm of `schlaege` fields (in `jahre` crop years from `erstesjahr` on), opened as the program's
// database, with `jahr` as the chosen crop year.
#include <QSettings>
#include <QTemporaryDir>

#include "core/globale.h"
#include "core/schema.h"
#include "grossbetrieb.h"
#include "platform/programmordner.h"

inline QTemporaryDir* grossbetriebsordneranlegen(int jahr, int schlaege = grossbetrieb::kSchlaege,
                                                 int jahre = grossbetrieb::kJahre,
                                                 int erstesjahr = grossbetrieb::kErstesJahr) {
    auto* ordner = new QTemporaryDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ordner->path());
    programmordnersetzen(ordner->path());
    programmpfad = programmordner();
    datenbankpfad = programmpfad + QStringLiteral("TEV7.mdb");
    clientdatenbankanlegen(datenbankpfad);
    datenbank = clientdatenbankoeffnen(datenbankpfad);
    grossbetrieb::anlegen(datenbank.roh(), schlaege, jahre, erstesjahr);
    gewaehlteswj = QString::number(jahr);
    return ordner;
}
