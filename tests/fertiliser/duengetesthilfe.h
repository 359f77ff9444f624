#pragma once
// Rows the fertiliser tests start from, written with plain SQL.
#include <QStringList>
#include <initializer_list>
#include <utility>

#include "platform/datenbank.h"

// Inserts one row: the named columns get the values, every other column stays Null.
inline qint64 einfuegen(const Datenbank& db, const QString& tabelle,
                        std::initializer_list<std::pair<QString, Wert>> werte) {
    QStringList spalten, platz;
    Werte w;
    for (const auto& [spalte, wert] : werte) {
        spalten << spalte;
        platz << "?";
        w << wert;
    }
    db.ausfuehren("insert into " + tabelle + " (" + spalten.join(", ") + ") values (" + platz.join(", ") + ")", w);
    return db.letzteid();
}
