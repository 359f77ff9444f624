/*
 * Tests the stock withdrawals booked from plant-protection and fertilising rows. Each test first
 * fills Lagerartikel and the booking table through the fixture helpers, then calls
 * lagerabgangpfschutz or lagerabgangduengung with a row count, and then reads back the movements
 * in Lagerbuchungen and the stock in Lagerartikel. Each movement has 0 as goods received and the
 * slot's quantity as goods issued.
 */
#include "bookings/lagerabgang.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "tevtest.h"

namespace {

class LagerabgangTest : public TevTest {
protected:
    // One booking row; `mittel` holds name and total quantity per slot (empty name: no product).
    void buchung(const QString& tabelle, const QString& datum, const QList<QPair<QString, Wert>>& mittel) {
        // Every row gets year 2007 and Kennung 1, and an empty date becomes a null value rather
        // than a date.
        QStringList spalten{"Datum", "Jahr", "Kennung"};
        Werte w{datum.isEmpty() ? Wert() : Wert::datum(datum), Wert(2007), Wert(1)};
        for (int k = 0; k < mittel.size(); ++k) {
            // Slots are numbered from 1, so two entries give the columns Mittel_1, Menge_1,
            // Mittel_2 and Menge_2.
            spalten << QString("Mittel_%1").arg(k + 1) << QString("Menge_%1").arg(k + 1);
            w << Wert(mittel[k].first) << mittel[k].second;
        }
        // One placeholder per bound value, so the values bind by position; with two slots that is
        // 3 + 4 = 7 placeholders.
        QStringList p;
        for (int i = 0; i < w.size(); ++i) p << "?";
        datenbank.ausfuehren(QString("insert into %1 (%2) values (%3)").arg(tabelle, spalten.join(", "), p.join(", ")),
                             w);
    }
    // Mindestbestand is always 0, and a null `bestand` leaves the stock empty.
    void artikel(const QString& gruppe, const QString& name, const Wert& bestand) {
        datenbank.ausfuehren(
            "insert into Lagerartikel (Warengruppe, Artikel, Bestand, Mindestbestand) values (?, ?, ?, 0)",
            {Wert(gruppe), Wert(name), bestand});
    }
    // Ordering by ID gives insertion order, and each movement is joined as
    // Datum|Warengruppe|Artikel|Wareneingang|Warenausgang.
    QStringList bewegungen() {
        QStringList z;
        Datensatzgruppe r = datenbank.abfrage(
            "select Datum, Warengruppe, Artikel, Wareneingang, Warenausgang from Lagerbuchungen order by ID");
        for (; !r.eof(); r.naechsterDatensatz())
            z << QStringList{feldtext(r.feld(0)), feldtext(r.feld(1)), feldtext(r.feld(2)), feldtext(r.feld(3)),
                             feldtext(r.feld(4))}
                     .join("|");
        return z;
    }
    QString bestand(const QString& name) {
        Datensatzgruppe r = datenbank.abfrage("select Bestand from Lagerartikel where Artikel = ?", {Wert(name)});
        // This keeps a missing article ("<keiner>") apart from an article with a null stock
        // ("<Null>"). Because the lookup goes by name only, a name that exists in two goods groups
        // is read with its own query instead.
        return r.eof() ? "<keiner>" : r.feld(0).istNull() ? "<Null>" : feldtext(r.feld(0));
    }
};

TEST_F(LagerabgangTest, DreiBuchungenZweiSlotsNeuesteZuerst) {
    artikel("Pflanzenschutzmittel", "Fyx", Wert(100.0f));
    artikel("Pflanzenschutzmittel", "Brumo", Wert(10.0f));
    buchung("Pflanzenschutz", "01.04.2007", {{"Fyx", Wert(99.0f)}});  // older, not counted
    for (int i = 0; i < 3; ++i)
        buchung("Pflanzenschutz", QString("0%1.05.2007").arg(i + 1),
                {{"Fyx", Wert(1.5f)}, {"", Wert()}, {"Brumo", Wert(4.0f)}, {"Leer", Wert(0.0f)}, {"", Wert(3.0f)}});
    // Only the three newest rows are booked, newest first and in slot order within a row. Slots
    // with an empty name are skipped even when they hold a quantity, and Fyx drops by 3 × 1,5 from
    // 100 to 95,5.
    lagerabgangpfschutz(3);
    EXPECT_EQ(bewegungen(),
              (QStringList{"03.05.2007|Pflanzenschutzmittel|Fyx|0|1,5", "03.05.2007|Pflanzenschutzmittel|Brumo|0|4",
                           "02.05.2007|Pflanzenschutzmittel|Fyx|0|1,5", "02.05.2007|Pflanzenschutzmittel|Brumo|0|4",
                           "01.05.2007|Pflanzenschutzmittel|Fyx|0|1,5", "01.05.2007|Pflanzenschutzmittel|Brumo|0|4"}));
    EXPECT_EQ(bestand("Fyx"), "95,5");
    EXPECT_EQ(bestand("Brumo"), "0");  // 10 - 12 is held at 0
    // A slot with quantity 0 makes neither a movement nor an article.
    EXPECT_EQ(bestand("Leer"), "<keiner>");
}

TEST_F(LagerabgangTest, FehlenderArtikelWirdMitBestandNullAngelegt) {
    buchung("Düngung", "", {{"KAS's", Wert(2.5f)}, {"KAS's", Wert(1.0f)}});
    // The second call books the same row again, giving four movements, but the article is created
    // only once. The apostrophe is stored as a backtick, and the stock stays at 0 because 0 - 3,5
    // is held at 0.
    lagerabgangduengung(1);
    lagerabgangduengung(1);
    Datensatzgruppe a =
        datenbank.abfrage("select Warengruppe, Artikel, Bestand, Mindestbestand, Lieferant from Lagerartikel");
    ASSERT_EQ(a.anzahl(), 1);
    EXPECT_EQ(feldtext(a.feld(0)), "Düngemittel");
    EXPECT_EQ(feldtext(a.feld(1)), "KAS`s");
    EXPECT_EQ(feldtext(a.feld(2)), "0");
    EXPECT_EQ(feldtext(a.feld(3)), "0");
    EXPECT_EQ(feldtext(a.feld(4)), "");
    // Same product twice in one row: two movements each time; a booking without date gives none.
    EXPECT_EQ(bewegungen(), (QStringList{"|Düngemittel|KAS`s|0|2,5", "|Düngemittel|KAS`s|0|1",
                                         "|Düngemittel|KAS`s|0|2,5", "|Düngemittel|KAS`s|0|1"}));
}

TEST_F(LagerabgangTest, NegativeMengeLeererBestandUndAnzahlen) {
    artikel("Düngemittel", "Gülle", Wert(5.0f));
    artikel("Düngemittel", "Kalk", Wert());
    artikel("Pflanzenschutzmittel", "Gülle", Wert(7.0f));  // another goods group stays untouched
    buchung("Düngung", "02.02.2007", {{"Gülle", Wert(-3.0f)}, {"Kalk", Wert(2.0f)}});
    // A count of 0 books nothing.
    lagerabgangduengung(0);
    EXPECT_TRUE(bewegungen().isEmpty());
    lagerabgangduengung(50);  // more than there are rows: all rows
    EXPECT_EQ(bewegungen(), (QStringList{"02.02.2007|Düngemittel|Gülle|0|-3", "02.02.2007|Düngemittel|Kalk|0|2"}));
    // A negative quantity raises the stock, so 5 - (-3) = 8.
    EXPECT_EQ(datenbank.wert("select Bestand from Lagerartikel where Warengruppe = 'Düngemittel' and Artikel = 'Gülle'")
                  .single(),
              8.0f);
    // A null stock stays null even though the 2 is still written as a movement.
    EXPECT_EQ(bestand("Kalk"), "<Null>");
    EXPECT_EQ(datenbank.wert("select Bestand from Lagerartikel where Warengruppe = 'Pflanzenschutzmittel'").single(),
              7.0f);
}

// The table finds an article case-blind: every spelling takes from the one stock, in the order
// of the rows, and an article made by the first row is found by the next.
TEST_F(LagerabgangTest, SchreibweisenEinesArtikelsTeilenDenBestand) {
    artikel("Pflanzenschutzmittel", "Fyx", Wert(10.0f));
    buchung("Pflanzenschutz", "01.05.2007", {{"fyx", Wert(5.0f)}});
    buchung("Pflanzenschutz", "02.05.2007", {{"Fyx", Wert(1.5f)}, {"neu", Wert(-3.0f)}});
    buchung("Pflanzenschutz", "03.05.2007", {{"FYX", Wert(2.0f)}, {"Neu", Wert(1.0f)}});
    // Fyx goes 10 - 2 = 8, then 6,5, then 1,5. The new article keeps the spelling of the newest
    // row that names it.
    lagerabgangpfschutz(3);
    EXPECT_EQ(bestand("Fyx"), "1,5");
    EXPECT_EQ(datenbank.wert("select count(*) from Lagerartikel").ganzzahl(), 2);
    EXPECT_EQ(bestand("Neu"), "3");  // made at 0 by the newest row, then 0 - (-3)
    EXPECT_EQ(bewegungen(), (QStringList{"03.05.2007|Pflanzenschutzmittel|FYX|0|2", "03.05.2007|Pflanzenschutzmittel|Neu|0|1",
                                         "02.05.2007|Pflanzenschutzmittel|Fyx|0|1,5",
                                         "02.05.2007|Pflanzenschutzmittel|neu|0|-3",
                                         "01.05.2007|Pflanzenschutzmittel|fyx|0|5"}));
}

}  // namespace
