/*
 * Copies a field's bookings of one crop year into another, kind by kind in a fixed step order.
 * Everything runs in one transaction that commits only after every field is done. The counts are
 * kept per kind in box order, not in step order.
 */
#include "bookings/buchungsuebernahme.h"

#include "platform/datenbank.h"

namespace {
const char* tabellen[7] = {"Saat", "Ernte", "Düngung", "Pflanzenschutz", "Pacht", "Schlagkosten", "Bodenbearbeitung"};
// The step order as indices into `tabellen`; `arten` and the counters stay indexed by box.
const int schrittfolge[7] = {0, 1, 4, 5, 6, 2, 3};
}  // namespace

Uebernahmezaehler buchungenuebernehmen(const Datenbank& db, const QList<qint64>& feldids, int quelljahr, int zieljahr,
                                       const Uebernahmearten& arten, const std::function<void()>& schritt) {
    Uebernahmezaehler zaehler{};
    // The number of years to move each Datum by. A target two years after the source gives 2; an
    // earlier target gives a negative number.
    const int n = zieljahr - quelljahr;
    Transaktion t(db);
    for (qint64 feld : feldids) {
        if (schritt) schritt();
        for (int art : schrittfolge) {
            if (!arten[art]) continue;
            const QString tabelle = QString::fromUtf8(tabellen[art]);
            Datensatzgruppe quelle =
                db.abfrage(QStringLiteral("select * from \"%1\" where Jahr = ? and Datum IS NOT NULL and Kennung = ?")
                               .arg(tabelle),
                           {Wert(qint64(quelljahr)), Wert(feld)});
            if (quelle.eof()) continue;
            // This record set is used only to add rows through neu().
            Datensatzgruppe ziel = db.abfrage(QStringLiteral("select * from \"%1\" where Kennung = 0").arg(tabelle));
            for (; !quelle.eof(); quelle.naechsterDatensatz()) {
                ziel.neu();
                for (int i = 0; i < quelle.spaltenanzahl(); ++i) {
                    const QString spalte = quelle.spaltenname(i);
                    // ID is left out so each copy gets a new ID of its own.
                    if (spalte == QLatin1String("ID")) continue;
                    ziel.setze(spalte, quelle.feld(i));
                }
                // A 29 February lands on the 28th in a year without it.
                ziel.setze(QStringLiteral("Datum"), Wert(quelle.feld(QStringLiteral("Datum")).datum().addYears(n)));
                ziel.setze(QStringLiteral("Jahr"), Wert(qint64(zieljahr)));
                ziel.speichern();
                ++zaehler[art];
            }
        }
    }
    t.bestaetigen();
    return zaehler;
}
