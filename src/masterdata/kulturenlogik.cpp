/*
 * Recalculates booking costs from a start date after an agent's, a fertiliser's or a crop's price
 * or yield changed, and carries a crop's rename into the bookings. Plant-protection and fertiliser
 * recalculations share one slot routine, driven by a Slottabelle that names the table and its
 * columns, and it walks the five agent slots. The crop passes pick the Saat or the Ernte table and
 * share the harvest arithmetic in erntekostenrechnen. Each writing routine runs inside one
 * Transaktion that is confirmed at the end, and the recalculations return the number of rows they
 * rewrote. Derived columns are read back through zahl, so each step uses the values the steps
 * before it just set.
 */
#include "masterdata/kulturenlogik.h"

#include <QGuiApplication>

#include "core/sanduhr.h"
#include "core/routinen.h"

namespace {

// A row's value read as the old program read it back: its text as a number.
float zahl(const Datensatzgruppe& ds, const QString& spalte) { return zahlausstring(feldtextsql(ds.feld(spalte))); }

// The booking tables whose five agent slots carry a price per unit and a cost.
struct Slottabelle {
    // This table name and the column names below are spliced into the SQL as text, so they must
    // name real tables and columns.
    const char* tabelle;
    const char* preisspalte;  // with %1 for the slot's digit
    // These take the sum of the five slot costs and that sum per hectare.
    const char* mittelkosten_g;
    const char* mittelkosten_ha;
};

// Plant-protection slots are priced per kg and fertiliser slots per dt. Both keep the slot's cost
// in Kosten_n.
const Slottabelle pfschutzslots{"Pflanzenschutz", "Kosten_%1_kg", "PfSchutzKosten_G", "PfSchutzKosten_ha"};
const Slottabelle duengungslots{"Düngung", "Kosten_%1_dt", "Düngekosten_G", "Düngekosten_ha"};

// Runs one query per slot number from 1 to 5, each for rows that hold the agent in that slot and
// are dated on or after ab, and rewrites every hit. A booking with the agent in two slots is
// fetched and saved once per slot, so it adds two to the count.
int slotkostenneuberechnen(const Datenbank& db, const Slottabelle& st, const QString& mittel, float preis,
                           const QDate& ab) {
    const QString tabelle = QString::fromUtf8(st.tabelle);
    const QString g = QString::fromUtf8(st.mittelkosten_g), ha = QString::fromUtf8(st.mittelkosten_ha);
    Transaktion t(db);
    int zaehler = 0;
    for (int n = 1; n <= 5; ++n) {
        const QString nr = QString::number(n);
        auto ds = db.abfrage(QStringLiteral("select * from %1 where Mittel_%2 = ? and Datum >= ?").arg(tabelle, nr),
                             {mittel, Wert(ab)});
        for (; !ds.eof(); ds.naechsterDatensatz()) {
            ds.bearbeiten();
            ds.setze(QString::fromUtf8(st.preisspalte).arg(nr), Wert(preis));
            const QString kosten = QStringLiteral("Kosten_") + nr;
            const Wert menge = ds.feld(QStringLiteral("Menge_") + nr);
            // A slot without a quantity gets a null cost rather than 0. For example, price 2.5 and
            // Menge_2 40 give Kosten_2 = 100.
            ds.setze(kosten, menge.istNull() ? Wert() : Wert(preis * menge.single()));
            float summe = 0;
            // The group cost sums all five slots as the row now holds them, so the slot just set
            // counts with its new cost. With the other slots at 50, the sum is 150.
            for (int k = 1; k <= 5; ++k) summe += zahl(ds, QStringLiteral("Kosten_%1").arg(k));
            ds.setze(g, Wert(summe));
            // A booking without an area has no cost per hectare; 0 instead of an endless quotient.
            const float flaeche = zahl(ds, QStringLiteral("Fläche_ha"));
            // With the example's 150 over a Fläche_ha of 3, this stores 50.
            ds.setze(ha, Wert(flaeche != 0.0f ? zahl(ds, g) / flaeche : 0.0f));
            // Both totals read back the group and per-hectare costs set just above, so they must
            // come after them.
            ds.setze(QStringLiteral("Gesamtkosten_ha"),
                     Wert(zahl(ds, ha) + zahl(ds, QStringLiteral("KfzKosten_ha")) +
                          zahl(ds, QStringLiteral("MaschKosten_ha")) + zahl(ds, QStringLiteral("Arbeitskosten_ha"))));
            ds.setze(QStringLiteral("Gesamtkosten"),
                     Wert(zahl(ds, g) + zahl(ds, QStringLiteral("KfzKosten_G")) +
                          zahl(ds, QStringLiteral("Maschkosten_G")) + zahl(ds, QStringLiteral("Arbeitskosten_G"))));
            ds.speichern();
            ++zaehler;
        }
    }
    // A single confirmation covers all five slot passes together.
    t.bestaetigen();
    return zaehler;
}

// Joins the opening text, the old and new values with two decimals each, " auf " and the closing
// text.
QString preisfrage(const QString& anfang, float alt, float neu, const QString& ende) {
    return anfang + zahlformatieren(Wert(alt), 2) + QStringLiteral(" auf ") + zahlformatieren(Wert(neu), 2) + ende;
}

const QString kostensatzende = QStringLiteral(
    ". Falls der neue Kostensatz auf die Buchungen übertragen werden soll, dann geben Sie jetzt bitte an, ab welchem "
    "Datum die Buchungen neu berechnet werden sollen!");

}  // namespace

QString preisaenderungsfrage(float alt, float neu) {
    return preisfrage(QStringLiteral("Der Preis je dt wurde geändert von "), alt, neu, kostensatzende);
}

QDate neuberechnungab(const QString& antwort) {
    // An empty answer gives an invalid date, and the window's callers then skip the recalculation.
    if (antwort.isEmpty()) return {};
    return datumausText(datumergaenzen(antwort));
}

// ---- plant-protection agents ----

int pfschutzkostenneuberechnen(const Datenbank& db, const QString& mittel, float preis, const QDate& ab) {
    return slotkostenneuberechnen(db, pfschutzslots, mittel, preis, ab);
}

// ---- crops ----

void fruchtumbenennen(const Datenbank& db, const QString& altart, const QString& altsorte, const QString& neuart,
                      const QString& neusorte) {
    // Each row names a table and its kind and variety columns. These literals are the only text
    // spliced into the SQL; the four values are bound.
    static const char* const liste[][3] = {
        {"Anbauplanung", "Fruchtart", "Fruchtsorte"},
        {"Saat", "Saatgut_Art", "Saatgut_Sorte"},
        {"Ernte", "Erntegut_Art", "Erntegut_Sorte"},
    };
    Sanduhr sanduhr;
    Transaktion t(db);
    for (const auto& z : liste) {
        const QString tabelle = QString::fromUtf8(z[0]), art = QString::fromUtf8(z[1]), sorte = QString::fromUtf8(z[2]);
        // Only rows that match both the old kind and the old variety change. %2 and %3 appear
        // twice, and arg fills every occurrence.
        db.ausfuehren(QStringLiteral("update %1 set %2 = ?, %3 = ? where %2 = ? and %3 = ?").arg(tabelle, art, sorte),
                      {neuart, neusorte, altart, altsorte});
    }
    // The updates to all three tables are confirmed together.
    t.bestaetigen();
}

namespace {

// Steps 2 to 7 of the harvest passes: revenue (stored as a negative cost), money deviation and
// totals from the row's own yield and price.
void erntekostenrechnen(Datensatzgruppe& ds) {
    const float preis = zahl(ds, QStringLiteral("Ernteguteinnahmen_dt"));
    // Revenue is stored as a negative cost. For example, price 20 and an Erntemenge of 100 give an
    // Erntegutkosten of -2000.
    ds.setze(QStringLiteral("Erntegutkosten"), Wert(-(zahl(ds, QStringLiteral("Erntemenge")) * preis)));
    ds.setze(QStringLiteral("Erntegutkosten_ha"), Wert(-(preis * zahl(ds, QStringLiteral("Erntemenge_ha")))));
    const float d = zahl(ds, QStringLiteral("Tatsächl_Wertgehalt")) - zahl(ds, QStringLiteral("Durchschn_Wertgehalt"));
    const float abw = zahl(ds, QStringLiteral("Geldabweichung_je_dt"));
    // The deviation is the value-content difference times the money deviation per dt times 10
    // times the yield, negated. A difference of 1, a deviation of 0.5 and 50 per ha give -250.
    ds.setze(QStringLiteral("Geldabweichung_ha"), Wert(-(d * abw * 10.0f * zahl(ds, QStringLiteral("Erntemenge_ha")))));
    ds.setze(QStringLiteral("Geldabweichung_G"), Wert(-(d * abw * 10.0f * zahl(ds, QStringLiteral("Erntemenge")))));
    // The totals read back the revenue and the deviation stored above, so they must be set last.
    ds.setze(QStringLiteral("Gesamtkosten_ha"),
             Wert(zahl(ds, QStringLiteral("Erntegutkosten_ha")) + zahl(ds, QStringLiteral("KfzKosten_ha")) +
                  zahl(ds, QStringLiteral("MaschKosten_ha")) + zahl(ds, QStringLiteral("Arbeitskosten_ha")) +
                  zahl(ds, QStringLiteral("Geldabweichung_ha"))));
    ds.setze(QStringLiteral("Gesamtkosten"),
             Wert(zahl(ds, QStringLiteral("Erntegutkosten")) + zahl(ds, QStringLiteral("KfzKosten_G")) +
                  zahl(ds, QStringLiteral("Maschkosten_G")) + zahl(ds, QStringLiteral("Arbeitskosten_G")) +
                  zahl(ds, QStringLiteral("Geldabweichung_G"))));
}

}  // namespace

// The seed pass searches Saat, and the harvest-price and yield passes search Ernte, matching the
// kind, the variety and a date on or after ab. Each row is rewritten and counted once.
int fruchtbuchungenrechnen(const Datenbank& db, Fruchtdurchgang durchgang, const QString& art, const QString& sorte,
                           float wert, const QDate& ab) {
    Transaktion t(db);
    int zaehler = 0;
    const bool saat = durchgang == Fruchtdurchgang::Saatpreis;
    auto ds = db.abfrage(
        saat ? QStringLiteral("select * from Saat where Saatgut_Art = ? and Saatgut_Sorte = ? and Datum >= ?")
             : QStringLiteral("select * from Ernte where Erntegut_Art = ? and Erntegut_Sorte = ? and Datum >= ?"),
        {art, sorte, Wert(ab)});
    for (; !ds.eof(); ds.naechsterDatensatz()) {
        ds.bearbeiten();
        switch (durchgang) {
            case Fruchtdurchgang::Saatpreis:
                ds.setze(QStringLiteral("Saatgutkosten_dt"), Wert(wert));
                ds.setze(QStringLiteral("Saatgutkosten"),
                         Wert(zahl(ds, QStringLiteral("Saatmenge")) * zahl(ds, QStringLiteral("Saatgutkosten_dt"))));
                ds.setze(QStringLiteral("Saatgutkosten_ha"),
                         Wert(zahl(ds, QStringLiteral("Saatgutkosten_dt")) * zahl(ds, QStringLiteral("Saatmenge_ha"))));
                ds.setze(
                    QStringLiteral("Gesamtkosten_ha"),
                    Wert(zahl(ds, QStringLiteral("Saatgutkosten_ha")) + zahl(ds, QStringLiteral("KfzKosten_ha")) +
                         zahl(ds, QStringLiteral("MaschKosten_ha")) + zahl(ds, QStringLiteral("Arbeitskosten_ha"))));
                ds.setze(QStringLiteral("Gesamtkosten"),
                         Wert(zahl(ds, QStringLiteral("Saatgutkosten")) + zahl(ds, QStringLiteral("KfzKosten_G")) +
                              zahl(ds, QStringLiteral("Maschkosten_G")) + zahl(ds, QStringLiteral("Arbeitskosten_G"))));
                break;
            case Fruchtdurchgang::Erntepreis:
                ds.setze(QStringLiteral("Ernteguteinnahmen_dt"), Wert(wert));
                erntekostenrechnen(ds);
                break;
            case Fruchtdurchgang::Ertrag:
                ds.setze(QStringLiteral("Erntemenge_ha"), Wert(wert));
                // The whole quantity is the area times the new yield per hectare, so 4 ha at 60
                // give 240. It is set before the harvest arithmetic reads it.
                ds.setze(QStringLiteral("Erntemenge"), Wert(zahl(ds, QStringLiteral("Fläche_ha")) * wert));
                erntekostenrechnen(ds);
                break;
        }
        ds.speichern();
        ++zaehler;
    }
    t.bestaetigen();
    return zaehler;
}

// Ertrag leaves the switch and takes the last question, as any other value would. Its ending
// speaks of quantities instead of cost rates.
QString fruchtaenderungsfrage(Fruchtdurchgang durchgang, float alt, float neu) {
    switch (durchgang) {
        case Fruchtdurchgang::Saatpreis:
            return preisfrage(QStringLiteral("Der Saatpreis je dt wurde geändert von "), alt, neu, kostensatzende);
        case Fruchtdurchgang::Erntepreis:
            return preisfrage(QStringLiteral("Der Erntepreis je dt wurde geändert von "), alt, neu, kostensatzende);
        case Fruchtdurchgang::Ertrag:
            break;
    }
    return preisfrage(
        QStringLiteral("Die Erntemenge je dt wurde geändert von "), alt, neu,
        QStringLiteral(". Falls die neuen Mengen auf die Buchungen übertragen werden soll, dann geben "
                       "Sie jetzt bitte an, ab welchem Datum die Buchungen neu berechnet werden sollen!"));
}

// ---- fertilisers ----

int duengekostenab(const Datenbank& db, const QString& mittel, float preis, const QDate& ab) {
    // The same slot walk as for plant protection, over Düngung with prices per dt.
    return slotkostenneuberechnen(db, duengungslots, mittel, preis, ab);
}
