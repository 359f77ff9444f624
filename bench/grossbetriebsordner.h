#pragma once
// A program folder in a temporary directory whose client database holds the generated large
// farm of `schlaege` fields, opened as the program's database, with `jahr` as the chosen crop
// year.
#include <QSettings>
#include <QTemporaryDir>

#include "core/globale.h"
#include "core/schema.h"
#include "grossbetrieb.h"
#include "platform/programmordner.h"

inline QTemporaryDir* grossbetriebsordneranlegen(int jahr, int schlaege = grossbetrieb::kSchlaege) {
    auto* ordner = new QTemporaryDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ordner->path());
    programmordnersetzen(ordner->path());
    programmpfad = programmordner();
    datenbankpfad = programmpfad + QStringLiteral("TEV7.mdb");
    clientdatenbankanlegen(datenbankpfad);
    datenbank = clientdatenbankoeffnen(datenbankpfad);
    grossbetrieb::anlegen(datenbank.roh(), schlaege);
    gewaehlteswj = QString::number(jahr);
    return ordner;
}
