/*
 * Deletes one field's data for one crop year in one transaction. Tables tied to the field
 * regardless of year are emptied only when this is its last Schläge row.
 */
#include "fields/schlagdatenloeschen.h"

#include "platform/datenbank.h"

void schlagloeschen(const Datenbank& db, qint64 id, int jahr) {
    const Werte imjahr{Wert(id), Wert(jahr)};
    // One user action: the field goes whole or not at all.
    Transaktion t(db);
    // These tables hold per-year rows keyed by the field's ID in Kennung.
    for (const char* tabelle : {"Flurnummern", "Düngung", "Saat", "Ernte", "Pacht", "Schlagkosten", "Bodenbearbeitung"})
        db.ausfuehren(QStringLiteral("delete from ") + QString::fromUtf8(tabelle) +
                          QStringLiteral(" where Kennung = ? and Jahr = ?"),
                      imjahr);
    // Observations are found through their Pflanzenschutz rows, so they must go before those rows
    // are deleted.
    db.ausfuehren(QStringLiteral("delete from PfSchutz_Beobachtungen where Kennung in "
                                 "(select ID from Pflanzenschutz where Kennung = ? and Jahr = ?)"),
                  imjahr);
    db.ausfuehren(QStringLiteral("delete from Pflanzenschutz where Kennung = ? and Jahr = ?"), imjahr);

    // Counted while this year's Schläge row still exists. For example, a field kept in two years
    // gives 2, and its year-independent data stays.
    const qint64 jahre = db.wert(QStringLiteral("select count(*) from Schläge where ID = ?"), {Wert(id)}).ganzzahl();
    if (jahre == 1)
        for (const char* tabelle : {"Nemathoden", "Anbauplanung", "Schlagnotizen", "Nährstoffmessung"})
            db.ausfuehren(
                QStringLiteral("delete from ") + QString::fromUtf8(tabelle) + QStringLiteral(" where Kennung = ?"),
                {Wert(id)});
    // The Schläge row goes last, so the count above still included it.
    db.ausfuehren(QStringLiteral("delete from Schläge where ID = ? and Jahr = ?"), imjahr);
    t.bestaetigen();
}
