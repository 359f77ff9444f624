#pragma once
// A program folder in a temporary directory whose client database holds the generated large
// farm of `schlaege` fields (in `jahre` crop years from `erstesjahr` on), opened as the program's
// database, with `jahr` as the chosen crop year.
#include <QSettings>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "core/globale.h"
#include "core/schema.h"
#include "grossbetrieb.h"
#include "platform/programmordner.h"

// The folders made, removed with their large database when the benchmark ends.
inline std::vector<std::unique_ptr<QTemporaryDir>>& grossbetriebsordner() {
    static std::vector<std::unique_ptr<QTemporaryDir>> ordner;
    return ordner;
}

inline QTemporaryDir* grossbetriebsordneranlegen(int jahr, int schlaege = grossbetrieb::kSchlaege,
                                                 int jahre = grossbetrieb::kJahre,
                                                 int erstesjahr = grossbetrieb::kErstesJahr) {
    auto* ordner = grossbetriebsordner().emplace_back(std::make_unique<QTemporaryDir>()).get();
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
