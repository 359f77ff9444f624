#include "bookings/lagerabgang.h"

#include "core/globale.h"
#include "core/routinen.h"

#include <QHash>
#include <vector>

namespace {

// An article's stock while the withdrawals are taken: followed in memory step by step, exactly
// as it would be stored and read back after each one, and written once at the end.
struct Artikelstand {
    qint64 id = 0;
    bool leer = false;  // an empty stock level stays empty, as Null minus a number is Null
    float bestand = 0;
    bool geaendert = false;
};

void lagerabgang(const QString& tabelle, const QString& warengruppe, qint16 anzahl) {
    if (anzahl <= 0) return;
    Transaktion t(datenbank);
    std::vector<Artikelstand> staende;
    QHash<QString, size_t> nachtext;  // the article as the booking names it
    QHash<qint64, size_t> nachid;     // two spellings the table takes as one article share a stock
    Datensatzgruppe bewegung = datenbank.abfrage(QStringLiteral("select * from Lagerbuchungen where ID = 0"));
    // The rows just added are those with the highest IDs, highest first.
    Datensatzgruppe buchungen = datenbank.abfrage(
        QStringLiteral("select * from %1 order by ID DESC limit ?").arg(tabelle), {Wert(qint64(anzahl))});
    for (; !buchungen.eof(); buchungen.naechsterDatensatz()) {
        for (int k = 1; k <= 5; ++k) {
            QString mengentext = feldtext(buchungen.feld(QStringLiteral("Menge_%1").arg(k)));
            const float menge = zahlausstring(mengentext);
            const QString artikel = feldtextsql(buchungen.feld(QStringLiteral("Mittel_%1").arg(k)));
            if (menge == 0 || artikel.isEmpty()) continue;

            auto gefunden = nachtext.constFind(artikel);
            if (gefunden == nachtext.constEnd()) {
                Datensatzgruppe lager =
                    datenbank.abfrage(QStringLiteral("select * from Lagerartikel where Warengruppe = ? and Artikel = ?"),
                                      {Wert(warengruppe), Wert(artikel)});
                if (!lager.eof()) {
                    const qint64 id = lager.feld(QStringLiteral("ID")).ganzzahl();
                    if (!nachid.contains(id)) {
                        const Wert b = lager.feld(QStringLiteral("Bestand"));
                        nachid.insert(id, staende.size());
                        staende.push_back({id, b.istNull(), b.single(), false});
                    }
                    gefunden = nachtext.insert(artikel, nachid.value(id));
                } else {
                    // A new article starts at stock 0; this withdrawal is not taken from it.
                    lager.neu();
                    lager.setze(QStringLiteral("Warengruppe"), Wert(warengruppe));
                    lager.setze(QStringLiteral("Artikel"), Wert(artikel));
                    lager.setze(QStringLiteral("Bestand"), Wert(0.0f));
                    lager.setze(QStringLiteral("Mindestbestand"), Wert(0.0f));
                    lager.setze(QStringLiteral("Lieferant"), Wert(QString()));
                    lager.speichern();
                    nachid.insert(lager.letzteid(), staende.size());
                    nachtext.insert(artikel, staende.size());
                    staende.push_back({lager.letzteid(), false, 0.0f, false});
                    gefunden = nachtext.constEnd();
                }
            }
            if (gefunden != nachtext.constEnd()) {
                Artikelstand& a = staende[gefunden.value()];
                if (!a.leer) {
                    float neu = a.bestand - menge;
                    if (neu < 0) neu = 0;
                    a.bestand = neu;
                    a.geaendert = true;
                }
            }

            bewegung.neu();
            bewegung.setze(QStringLiteral("Datum"), buchungen.feld(QStringLiteral("Datum")));
            bewegung.setze(QStringLiteral("Warengruppe"), Wert(warengruppe));
            bewegung.setze(QStringLiteral("Artikel"), Wert(artikel));
            bewegung.setze(QStringLiteral("Wareneingang"), Wert(0.0f));
            bewegung.setze(QStringLiteral("Warenausgang"), Wert(menge));
            bewegung.speichern();
        }
    }
    for (const Artikelstand& a : staende) {
        if (!a.geaendert) continue;
        Datensatzgruppe lager =
            datenbank.abfrage(QStringLiteral("select * from Lagerartikel where ID = ?"), {Wert(a.id)});
        if (lager.eof()) continue;
        lager.bearbeiten();
        lager.setze(QStringLiteral("Bestand"), Wert(a.bestand));
        lager.speichern();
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
