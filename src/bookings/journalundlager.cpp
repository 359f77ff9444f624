/*
 * Records a saved batch at the top of the undo journal and books the stock withdrawals of the
 * newest plant-protection or fertilizing rows. Each withdrawal lowers the article's stock, never
 * below zero, and adds a stock movement dated like the booking. All withdrawals of one call run
 * inside one transaction.
 */
#include "bookings/journalundlager.h"

#include "core/einstellungen.h"
#include "core/globale.h"

bool buchungsverlaufeintragen(const QString& datum, const QString& tabelle, const QString& beschreibung,
                              const QList<qint64>& ids) {
    if (ids.isEmpty()) return false;
    // Shifting first frees entry 0 for the new batch.
    buchungsverlaufschieben();
    // The fields are joined by TAB and the IDs follow in order; for example, IDs 17 and 18 end the
    // entry with a TAB, 17, a TAB, 18.
    QString e = datum + QLatin1Char('\t') + tabelle + QLatin1Char('\t') + beschreibung;
    for (qint64 id : ids) e += QLatin1Char('\t') + QString::number(id);
    buchungsverlauf[0] = e;
    return true;
}

namespace {

void lagerabgang(const QString& tabelle, const QString& warengruppe, qint16 anzahl) {
    if (anzahl <= 0) return;
    Transaktion tr(datenbank);
    // The rows just saved are taken to be the `anzahl` rows with the highest IDs.
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from \"%1\" order by ID desc limit ?").arg(tabelle),
                                           {Wert(qint64(anzahl))});
    for (; !rs.eof(); rs.naechsterDatensatz())
        for (int n = 1; n <= 5; ++n) {
            // Each booking row has five article slots; a slot without a name or with quantity 0
            // books nothing.
            const QString name = rs.feld(QStringLiteral("Mittel_%1").arg(n)).text().trimmed();
            const double menge = rs.feld(QStringLiteral("Menge_%1").arg(n)).zahl();
            if (name.isEmpty() || menge == 0) continue;
            const Wert gruppe(warengruppe);
            if (datenbank
                    .wert("select count(*) from Lagerartikel where Warengruppe = ? and Artikel = ?", {gruppe, name})
                    .ganzzahl() == 0)
                datenbank.ausfuehren("insert into Lagerartikel (Warengruppe, Artikel, Bestand) values (?, ?, 0)",
                                     {gruppe, name});
            datenbank.ausfuehren(
                "update Lagerartikel set Bestand = max(Bestand - ?, 0) where Warengruppe = ? and Artikel = ?",
                {Wert(menge), gruppe, name});
            // The movement takes the booking's own Datum, not the day it is booked.
            datenbank.ausfuehren(
                "insert into Lagerbuchungen (Datum, Warengruppe, Artikel, Warenausgang) values (?, ?, ?, ?)",
                {rs.feld(QStringLiteral("Datum")), gruppe, name, Wert(menge)});
        }
    tr.bestaetigen();
}

}  // namespace

void lagerabgangpfschutz(qint16 anzahl) {
    lagerabgang(QStringLiteral("Pflanzenschutz"), QStringLiteral("Pflanzenschutz"), anzahl);
}
void lagerabgangduengung(qint16 anzahl) {
    lagerabgang(QStringLiteral("Düngung"), QStringLiteral("Düngemittel"), anzahl);
}
