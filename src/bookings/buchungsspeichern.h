#pragma once
// Writing the rows of a booking window's save: every row of one user action in one transaction,
// so a pass over many marked fields lands whole or not at all.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "platform/datenbank.h"

using Spaltenwerte = QList<QPair<QString, Wert>>;

// One row to write: `id` 0 adds a new row, any other ID rewrites that booking (which keeps its ID
// and every column not named).
struct Buchungszeile {
    qint64 id = 0;
    Spaltenwerte werte;
};

// Writes the rows into `tabelle` (a booking table of the catalog), in order, and then runs
// `imtransaktion` (the stock withdrawals) inside the same transaction. Returns the IDs of the
// rows in order. A refused value, a booking to rewrite that no longer exists or any other
// database error throws DatenbankFehler, and nothing is written.
QList<qint64> buchungenschreiben(const Datenbank& db, const QString& tabelle, const QList<Buchungszeile>& zeilen,
                                 const std::function<void()>& imtransaktion = {});
