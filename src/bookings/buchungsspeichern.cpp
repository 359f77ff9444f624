/*
 * Writes a save's rows in one transaction. Each row is either added through a shared empty record
 * set or looked up by ID and rewritten. The caller's extra step then runs before the commit.
 */
#include "bookings/buchungsspeichern.h"

#include "platform/katalog.h"

QList<qint64> buchungenschreiben(const Datenbank& db, const QString& tabelle, const QList<Buchungszeile>& zeilen,
                                 const std::function<void()>& imtransaktion) {
    const Tabelle* tab = Katalog::tabelle(tabelle);
    // An unknown table name throws before the transaction opens, so nothing is started.
    if (!tab) throw DatenbankFehler(QStringLiteral("Die Tabelle %1 gibt es nicht.").arg(tabelle));
    QList<qint64> ids;
    ids.reserve(zeilen.size());
    Transaktion tr(db);
    // One record set for the new rows keeps one prepared statement for all of them.
    Datensatzgruppe neu = db.abfrage(QStringLiteral("select * from \"%1\" where 1 = 0").arg(tab->name));
    for (const Buchungszeile& z : zeilen) {
        Datensatzgruppe rs = neu;
        if (z.id == 0) {
            rs.neu();
        } else {
            rs = db.abfrage(QStringLiteral("select * from \"%1\" where ID = ?").arg(tab->name), {Wert(z.id)});
            if (rs.eof())
                throw DatenbankFehler(
                    QStringLiteral("Die Buchung ist nicht mehr vorhanden und wird deshalb nicht gespeichert."));
            rs.bearbeiten();
        }
        for (const auto& [spalte, wert] : z.werte) rs.setze(spalte, wert);
        rs.speichern();
        // New rows report the ID the database gave them and rewritten rows keep theirs, so the
        // list stays in the order of `zeilen`.
        ids << (z.id == 0 ? rs.letzteid() : z.id);
    }
    if (imtransaktion) imtransaktion();
    tr.bestaetigen();
    return ids;
}
