#include "bookings/lagerabgang.h"

#include "core/globale.h"
#include "core/routinen.h"

namespace {

void lagerabgang(const QString& tabelle, const QString& warengruppe, qint16 anzahl) {
    if (anzahl <= 0) return;
    Transaktion t(datenbank);
    // The rows just added are those with the highest IDs, highest first.
    Datensatzgruppe buchungen = datenbank.abfrage(
        QStringLiteral("select * from %1 order by ID DESC limit ?").arg(tabelle), {Wert(qint64(anzahl))});
    for (; !buchungen.eof(); buchungen.naechsterDatensatz()) {
        for (int k = 1; k <= 5; ++k) {
            QString mengentext = feldtext(buchungen.feld(QStringLiteral("Menge_%1").arg(k)));
            const float menge = zahlausstring(mengentext);
            const QString artikel = feldtextsql(buchungen.feld(QStringLiteral("Mittel_%1").arg(k)));
            if (menge == 0 || artikel.isEmpty()) continue;

            Datensatzgruppe lager =
                datenbank.abfrage(QStringLiteral("select * from Lagerartikel where Warengruppe = ? and Artikel = ?"),
                                  {Wert(warengruppe), Wert(artikel)});
            if (!lager.eof()) {
                // An empty stock level stays empty, as Null minus a number is Null.
                const Wert bestand = lager.feld(QStringLiteral("Bestand"));
                if (!bestand.istNull()) {
                    float neu = bestand.single() - menge;
                    if (neu < 0) neu = 0;
                    lager.bearbeiten();
                    lager.setze(QStringLiteral("Bestand"), Wert(neu));
                    lager.speichern();
                }
            } else {
                // A new article starts, and stays, at stock 0.
                lager.neu();
                lager.setze(QStringLiteral("Warengruppe"), Wert(warengruppe));
                lager.setze(QStringLiteral("Artikel"), Wert(artikel));
                lager.setze(QStringLiteral("Bestand"), Wert(0.0f));
                lager.setze(QStringLiteral("Mindestbestand"), Wert(0.0f));
                lager.setze(QStringLiteral("Lieferant"), Wert(QString()));
                lager.speichern();
            }

            Datensatzgruppe bewegung = datenbank.abfrage(QStringLiteral("select * from Lagerbuchungen where ID = 0"));
            bewegung.neu();
            bewegung.setze(QStringLiteral("Datum"), buchungen.feld(QStringLiteral("Datum")));
            bewegung.setze(QStringLiteral("Warengruppe"), Wert(warengruppe));
            bewegung.setze(QStringLiteral("Artikel"), Wert(artikel));
            bewegung.setze(QStringLiteral("Wareneingang"), Wert(0.0f));
            bewegung.setze(QStringLiteral("Warenausgang"), Wert(menge));
            bewegung.speichern();
        }
    }
    t.bestaetigen();
}

}  // namespace

void lagerabgangpfschutz(qint16 anzahl) {
    lagerabgang(QStringLiteral("Pflanzenschutz"), QStringLiteral("Pflanzenschutzmittel"), anzahl);
}

void lagerabgangduengung(qint16 anzahl) {
    lagerabgang(QStringLiteral("Düngung"), QStringLiteral("Düngemittel"), anzahl);
}
