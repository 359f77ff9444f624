// The rows of the purchase and sale report and of the depreciation report.
#include "farm/abschreibung.h"
#include "farm/einverkauf.h"
#include "betriebstest.h"

namespace {

// Fixture for the report-row tests; its helpers let a test check column captions and alignment
// without walking `spalten` by hand.
class Betriebsbericht : public Betriebstest {
protected:
    // Collects every column caption in display order, so a whole header can be compared in one
    // expectation.
    static QStringList titel(const Listeninhalt& l) {
        QStringList t;
        for (const Listenspalte& s : l.spalten) t << s.titel;
        return t;
    }
    // Collects only the captions of right-aligned columns, in display order; used to check which
    // columns hold amounts.
    static QStringList rechts(const Listeninhalt& l) {
        QStringList t;
        for (const Listenspalte& s : l.spalten)
            if (s.rechtsbuendig) t << s.titel;
        return t;
    }
    static const Berichtszeitraum alle;
};
// With the first field false the bounds are dates, not the year strings used with true further
// down; this span covers every dated row the tests insert.
const Berichtszeitraum Betriebsbericht::alle{false, QStringLiteral("01.01.1900"), QStringLiteral("31.12.2099")};

TEST_F(Betriebsbericht, BetraegeRundenAusDenGeschriebenenStellen) {
    // 2,675 and 1,005 lie a little below their halves in binary; the cells round what is written.
    einverkauf(QStringLiteral("01.02.2007"), 2007, 2.675, 1.005, QStringLiteral("Weizen"), QStringLiteral("Mühle"));
    // The cells expected below are 2,68 € and 1,01 €: the third decimal of the written value
    // decides, so ,675 goes up to ,68 and ,005 up to ,01.
    QString fehler;
    Einverkaufauswahl a;
    a.zeitraum = alle;
    a.spalten = QStringList{QStringLiteral("Einnahmen"), QStringLiteral("Ausgaben")};
    // Only the two amount columns are asked for, so each row has exactly two cells in that order.
    const Listeninhalt l = einverkaufliste(datenbank, a, fehler);
    ASSERT_FALSE(l.zeilen.isEmpty());
    EXPECT_EQ(l.zeilen[0], QStringList({QStringLiteral("2,68 €"), QStringLiteral("1,01 €")}));
}

TEST_F(Betriebsbericht, EinzellisteMitGesamtzeileNurBeiBetragsspalten) {
    einverkauf(QStringLiteral("01.02.2007"), 2007, 1234.5, 0, QStringLiteral("Weizen"), QStringLiteral("Mühle"), 10);
    einverkauf(QStringLiteral("03.02.2007"), 2007, 0, 200, QStringLiteral("Dünger"), QStringLiteral("Handel"));
    // This row has no Datum; its 1 € must not reach the totals, which is why Einnahmen sums to
    // 1234,50 + 7 = 1241,50 and not 1242,50.
    datenbank.ausfuehren(QStringLiteral("insert into Ein_Verkauf (Jahr, Einnahmen, Ausgaben) values (2007, 1, 0)"));
    // This row has a date but no Produkt, Kunde or Menge; it shows how Null cells are printed.
    datenbank.ausfuehren(
        QStringLiteral("insert into Ein_Verkauf (Datum, Jahr, Einnahmen, Ausgaben) values ('2007-03-01', 2007, 7, 0)"));
    QString fehler;
    Einverkaufauswahl a;
    a.zeitraum = alle;
    a.spalten = QStringList{QStringLiteral("Datum"), QStringLiteral("Einnahmen"), QStringLiteral("Ausgaben")};
    Listeninhalt l = einverkaufliste(datenbank, a, fehler);
    EXPECT_EQ(fehler, QString());
    // The row without a date is not listed.
    ASSERT_EQ(l.zeilen.size(), 5);
    // Three dated rows, then an empty separator row, then GESAMT gives the five rows.
    EXPECT_EQ(l.zeilen[0],
              QStringList({QStringLiteral("01.02.2007"), QStringLiteral("1.234,50 €"), QStringLiteral("0,00 €")}));
    // The separator row is an empty list, not a row of empty cells.
    EXPECT_EQ(l.zeilen[3], QStringList());
    EXPECT_EQ(l.zeilen[4],
              QStringList({QStringLiteral("GESAMT"), QStringLiteral("1.241,50 €"), QStringLiteral("200,00 €")}));
    // Datum is left-aligned; only the two amount columns are right-aligned.
    EXPECT_EQ(rechts(l), QStringList({QStringLiteral("Einnahmen"), QStringLiteral("Ausgaben")}));

    // The empty first sort key adds no order; the rows sort by Kunde descending, so Mühle comes
    // before Handel and the row without a Kunde comes third.
    a.spalten = QStringList{QStringLiteral("Einnahmen"), QStringLiteral("Produkt"), QStringLiteral("Menge")};
    a.sortierung = QStringList{QString(), QStringLiteral("Kunde")};
    a.absteigend = true;
    l = einverkaufliste(datenbank, a, fehler);
    ASSERT_EQ(l.zeilen.size(), 5);
    EXPECT_EQ(l.zeilen[0],
              QStringList({QStringLiteral("1.234,50 €"), QStringLiteral("Weizen"), QStringLiteral("10,00")}));
    // A Null Produkt shows empty and a Null Menge "0,00"; the first column holds the sum.
    EXPECT_EQ(l.zeilen[2], QStringList({QStringLiteral("7,00 €"), QString(), QStringLiteral("0,00")}));
    // Menge is not totalled, so its cell in the totals row is empty; with an amount as the first
    // column there is no GESAMT label.
    EXPECT_EQ(l.zeilen[4], QStringList({QStringLiteral("1.241,50 €"), QString(), QString()}));

    a.spalten = QStringList{QStringLiteral("Datum"), QStringLiteral("Produkt"), QStringLiteral("Menge")};
    // The filter matches "Mühle" though written in lower case; with no amount column there is
    // neither a separator nor a totals row, so one row remains.
    a.kunde = QStringLiteral("mühle");
    l = einverkaufliste(datenbank, a, fehler);
    ASSERT_EQ(l.zeilen.size(), 1);
    EXPECT_EQ(l.zeilen[0].value(1), QStringLiteral("Weizen"));

    a.kunde.clear();
    // All bookings are in 2007, so the years 2008 to 2009 leave no row at all.
    a.zeitraum = {true, QStringLiteral("2008"), QStringLiteral("2009")};
    EXPECT_TRUE(einverkaufliste(datenbank, a, fehler).zeilen.isEmpty());
    // A year that is not a number gives the message in `fehler`; the returned list is not checked
    // here.
    a.zeitraum = {true, QStringLiteral("*"), QStringLiteral("2009")};
    einverkaufliste(datenbank, a, fehler);
    EXPECT_EQ(fehler, QStringLiteral("Bitte geben Sie das Jahr als Zahl von 1900 bis 2099 ein."));
}

// The third booking has no Produkt, the second no Kunde; each is left out of the grouping that
// needs that field, totals included.
TEST_F(Betriebsbericht, GruppiertNachProduktUndKunde) {
    einverkauf(QStringLiteral("01.02.2007"), 2007, 100, 0, QStringLiteral("Weizen"), QStringLiteral("Mühle"), 10);
    einverkauf(QStringLiteral("03.02.2007"), 2007, 50, 20, QStringLiteral("Weizen"), QString(), 5);
    einverkauf(QStringLiteral("03.02.2007"), 2007, 0, 30, QString(), QStringLiteral("Handel"));
    QString fehler;
    // Mode 0 groups by Produkt over the year 2007 only.
    Listeninhalt l = einverkaufgruppiert(datenbank, 0, {true, QStringLiteral("2007"), QStringLiteral("2007")}, fehler);
    EXPECT_EQ(titel(l),
              QStringList({QStringLiteral("Produkt"), QStringLiteral("Einnahmen"), QStringLiteral("Ausgaben"),
                           QStringLiteral("Gesamt"), QStringLiteral("Menge"), QStringLiteral("Anzahl Buchungen")}));
    EXPECT_EQ(l.spalten[0].schluessel, QStringLiteral("FM"));
    // One group (Weizen), the separator and GESAMT: the product-less 30 € purchase is in neither
    // the group rows nor the totals.
    ASSERT_EQ(l.zeilen.size(), 3);
    // Weizen: 100 + 50 = 150 in, 20 out, 150 − 20 = 130 net, Menge 10 + 5 = 15, from 2 bookings.
    EXPECT_EQ(l.zeilen[0], QStringList({QStringLiteral("Weizen"), QStringLiteral("150,00 €"), QStringLiteral("20,00 €"),
                                        QStringLiteral("130,00 €"), QStringLiteral("15,00"), QStringLiteral("2")}));
    // The totals row ends after Gesamt; Menge and the booking count are not totalled.
    EXPECT_EQ(l.zeilen[2], QStringList({QStringLiteral("GESAMT"), QStringLiteral("150,00 €"), QStringLiteral("20,00 €"),
                                        QStringLiteral("130,00 €")}));
    // Mode 1 groups by Kunde and has no Menge column, hence five columns.
    l = einverkaufgruppiert(datenbank, 1, alle, fehler);
    EXPECT_EQ(l.spalten.size(), 5);
    // Two customer rows (Handel, Mühle), the separator and GESAMT.
    ASSERT_EQ(l.zeilen.size(), 4);
    // Without the customer-less booking: 100 in, 30 out, 100 − 30 = 70 net.
    EXPECT_EQ(l.zeilen[3], QStringList({QStringLiteral("GESAMT"), QStringLiteral("100,00 €"), QStringLiteral("30,00 €"),
                                        QStringLiteral("70,00 €")}));
    // No purchase or sale in the range: the captions, an empty row and GESAMT with zeros.
    l = einverkaufgruppiert(datenbank, 0, {true, QStringLiteral("2010"), QStringLiteral("2011")}, fehler);
    // The caption row is not among `zeilen`; the two rows are the empty one and GESAMT.
    ASSERT_EQ(l.zeilen.size(), 2);
    EXPECT_EQ(l.zeilen[1], QStringList({QStringLiteral("GESAMT"), QStringLiteral("0,00 €"), QStringLiteral("0,00 €"),
                                        QStringLiteral("0,00 €")}));
}

TEST_F(Betriebsbericht, AbschreibungsjahreUndIhreRegeln) {
    const QString m = QStringLiteral(
        "Wenn Zeiträume eingegeben werden, dann dürfen diese max. 10 Jahre auseinander liegen, müssen zwischen 1900 "
        "und 2099 liegen und das Jahr von... muß kleiner sein als das Jahr bis...!");
    struct Fall {
        const char* von;
        const char* bis;
        bool fehler;
    };
    // 2000–2011 spans eleven years and fails while 2000–2010 passes; equal years pass; an empty
    // to-year passes; a non-numeric year or one outside 1900–2099 fails.
    for (const Fall& f : {Fall{"2000", "2011", true}, Fall{"1899", "1905", true}, Fall{"2095", "2100", true},
                          Fall{"2008", "2005", true}, Fall{"2000", "2010", false}, Fall{"2005", "2005", false},
                          Fall{"2005", "", false}, Fall{"*", "2005", true}})
        EXPECT_EQ(abschreibungsjahrefehler(QString::fromUtf8(f.von), QString::fromUtf8(f.bis)),
                  f.fehler ? m : QString())
            << f.von << "-" << f.bis;
}

TEST_F(Betriebsbericht, AbschreibungslisteMitJahresspaltenUndSummen) {
    // The arguments follow the column order Objekt, Kaufdatum, Kaufpreis, Abschreibung_P,
    // Abschreibung_Jahre, Abschreibung_je_Jahr, first year, last year.
    objekt(QStringLiteral("Schlepper"), QStringLiteral("01.01.2004"), 9000, 16.67f, 6, 1500, QStringLiteral("2004"),
           QStringLiteral("2009"));
    objekt(QStringLiteral("Pflug"), QStringLiteral("01.01.2009"), 12000, 25, 4, 3000, QStringLiteral("2009"),
           QStringLiteral("2012"));
    Abschreibungsauswahl a;
    a.spalten = QStringList{QStringLiteral("Objekt"), QStringLiteral("Abschreibung_P")};
    a.sortierung = QStringLiteral("Kaufpreis");
    a.absteigend = true;
    a.jahrvon = QStringLiteral("2008");
    a.jahrbis = QStringLiteral("2012");
    Listeninhalt l = abschreibungsliste(datenbank, a);
    // Two chosen columns plus one per year from 2008 to 2012 gives 2 + 5 = 7.
    ASSERT_EQ(l.spalten.size(), 7);
    // A year column's key is the bare year; its caption adds "Abschr. ".
    EXPECT_EQ(l.spalten[2].schluessel, QStringLiteral("2008"));
    EXPECT_EQ(l.spalten[2].titel, QStringLiteral("Abschr. 2008"));
    EXPECT_TRUE(l.spalten[6].rechtsbuendig);
    ASSERT_EQ(l.zeilen.size(), 4);
    const QString n = QStringLiteral("0,00 €"), p = QStringLiteral("3.000,00 €"), s = QStringLiteral("1.500,00 €");
    // Kaufpreis descending puts Pflug (12.000) before Schlepper (9.000); Pflug writes off 3.000 €
    // a year only from 2009 to 2012, so 2008 shows 0,00 €.
    EXPECT_EQ(l.zeilen[0], QStringList({QStringLiteral("Pflug"), QStringLiteral("25,00"), n, p, p, p, p}));
    // Schlepper's last year is 2009, so 2008 and 2009 show 1.500 € and the later years zero.
    EXPECT_EQ(l.zeilen[1], QStringList({QStringLiteral("Schlepper"), QStringLiteral("16,67"), s, s, n, n, n}));
    EXPECT_EQ(l.zeilen[2], QStringList());
    // The percent column is not totalled; 2009 totals 1.500 + 3.000 = 4.500 €.
    EXPECT_EQ(l.zeilen[3],
              QStringList({QStringLiteral("GESAMT"), QString(), s, QStringLiteral("4.500,00 €"), p, p, p}));
    // Eleven years give eleven columns; one box empty gives none and no totals row.
    a.jahrvon = QStringLiteral("2000");
    a.jahrbis = QStringLiteral("2010");
    // 2000 to 2010 is eleven years: 2 + 11 = 13 columns.
    EXPECT_EQ(abschreibungsliste(datenbank, a).spalten.size(), 13);
    a.jahrbis.clear();
    l = abschreibungsliste(datenbank, a);
    // With the to-year empty only the two chosen columns remain.
    EXPECT_EQ(l.spalten.size(), 2);
    // One row per object, with no separator and no totals row.
    EXPECT_EQ(l.zeilen.size(), 2);
    // A single object gets no totals row.
    datenbank.ausfuehren(QStringLiteral("delete from Abschreibungen where Objekt = 'Pflug'"));
    a.jahrbis = QStringLiteral("2005");
    // Only Schlepper remains, and it gets no separator and no totals row.
    EXPECT_EQ(abschreibungsliste(datenbank, a).zeilen.size(), 1);
    datenbank.ausfuehren(QStringLiteral("delete from Abschreibungen"));
    // An empty table gives no rows at all.
    EXPECT_TRUE(abschreibungsliste(datenbank, a).zeilen.isEmpty());
}

}  // namespace
