// The report dialogs of the farm records: purchases and sales, stock, depreciation objects.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "app/fensteroeffner_app.h"
#include "farm/V_Abschreibungen.h"
#include "farm/V_Abschreibungen_Listen.h"
#include "farm/V_EinVerkauf.h"
#include "farm/V_EinVerkauf_Listen.h"
#include "farm/V_Lager.h"
#include "farm/V_Lager_Listen.h"
#include "betriebstest.h"

namespace {

// The text the list dialogs show when a query finds nothing; tests register it before clicking
// when they expect no list window.
const QString keinedaten = QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!");

// Fixture for the list dialogs: it reads the list window a button opens and seeds the tables the
// dialogs query.
class Betriebslisten : public Betriebstest {
protected:
    void SetUp() override {
        Betriebstest::SetUp();
        // Registers the window openers before any dialog is built, since the tests open the list
        // window and the list dialogs through buttons.
        fensteroeffnerallesregistrieren();
        einstellwerte[21] = 40;
    }
    // Presses `knopf` and returns what the list window got: the headings, then the rows, cells
    // joined by "|"; `rechts` gets the right-aligned headings.
    QStringList listenlauf(QWidget* d, const QString& knopf, QStringList* rechts = nullptr) {
        QStringList zeilen;
        // The handler is registered before the click so it catches the list window the click
        // opens.
        fenster.dann(QStringLiteral("A_Zwischenliste"), [&](QDialog* w) {
            auto* g = w->findChild<Raster*>(QStringLiteral("gridli"));
            QStringList kopf;
            // Grid columns and rows count from 1; the heading of each column is read once and
            // becomes the first entry.
            for (int c = 1; c <= g->spaltenanzahl(); ++c) {
                kopf << g->spaltenueberschrift(c);
                // A heading counts as right-aligned when its alignment has the AlignRight flag,
                // whatever the vertical flags are.
                if (rechts && g->spaltenausrichtung(c).testFlag(Qt::AlignRight)) *rechts << g->spaltenueberschrift(c);
            }
            zeilen << kopf.join(QLatin1Char('|'));
            for (int r = 1; r <= g->zeilenanzahl(); ++r) {
                QStringList z;
                for (int c = 1; c <= g->spaltenanzahl(); ++c) z << g->zelle(c, r);
                zeilen << z.join(QLatin1Char('|'));
            }
            // Closes the list window once it has been read.
            w->reject();
        });
        klick(d, knopf);
        // If the click opens no list window, the handler never runs and the result is empty.
        return zeilen;
    }
    // Returns the entries of the named combo box in order, or an empty list when the dialog has no
    // such child.
    static QStringList eintraege(QWidget* d, const QString& name) {
        QStringList e;
        if (auto* k = kind<QComboBox>(d, name))
            for (int i = 0; i < k->count(); ++i) e << k->itemText(i);
        return e;
    }
    // Ticks exactly the named columns and unticks all others, so the result does not depend on
    // earlier ticks.
    static void ankreuzen(QWidget* d, const QStringList& spalten) {
        auto* l = kind<QListWidget>(d, QStringLiteral("liste"));
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setCheckState(spalten.contains(l->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    }
    // Returns the ticked column names in the order of the list, not in the order they were ticked.
    static QStringList angekreuzt(QWidget* d) {
        QStringList s;
        auto* l = kind<QListWidget>(d, QStringLiteral("liste"));
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->checkState() == Qt::Checked) s << l->item(i)->text();
        return s;
    }
    // Adds a stock article with an empty supplier.
    void artikel(const QString& gruppe, const QString& name, double bestand, double minimum) {
        datenbank.ausfuehren(QStringLiteral("insert into Lagerartikel (Warengruppe, Artikel, Bestand, Mindestbestand, "
                                            "Lieferant) values (?, ?, ?, ?, '')"),
                             {gruppe, name, bestand, minimum});
    }
    // Adds a stock movement; the date text is turned into a date value before it is stored.
    void bewegung(const QString& datum, const QString& gruppe, const QString& name, double ein, double aus) {
        datenbank.ausfuehren(QStringLiteral("insert into Lagerbuchungen (Datum, Warengruppe, Artikel, Wareneingang, "
                                            "Warenausgang) values (?, ?, ?, ?, ?)"),
                             {Wert::datum(datum), gruppe, name, ein, aus});
    }
};

TEST_F(Betriebslisten, EinVerkaufOhneSpaltenwahlListetAlleUndBehaeltDieWahl) {
    einverkauf(QStringLiteral("01.02.2007"), 2007, 1234.5, 0, QStringLiteral("Weizen"), QStringLiteral("Mühle"), 10);
    einverkauf(QStringLiteral("03.02.2007"), 2007, 0, 200, QStringLiteral("Dünger"), QStringLiteral("Handel"));
    einverkauf(QStringLiteral("03.02.2006"), 2006, 0, 50, QStringLiteral("Dünger"), QStringLiteral("Handel"));
    einstellwerte[14] = 0;  // today's crop year 2007 by its number
    einstelltexte[21] = QStringLiteral(";");
    einstellwerte[67] = 99;  // beyond the list: no choice
    einstellwerte[68] = 0;
    einstellwerte[69] = 7;  // Kunde
    // Created with `make_unique` so the test can build a second dialog later and check what the
    // first one stored.
    auto d = std::make_unique<V_EinVerkauf_Listen>();
    d->laden();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Ein- und Verkäufe  listen"));
    // Each filter box starts with an empty entry, followed by the distinct values in alphabetical
    // order.
    EXPECT_EQ(eintraege(d.get(), QStringLiteral("komdaten(0)")),
              QStringList({QString(), QStringLiteral("Dünger"), QStringLiteral("Weizen")}));
    EXPECT_EQ(eintraege(d.get(), QStringLiteral("komdaten(1)")),
              QStringList({QString(), QStringLiteral("Handel"), QStringLiteral("Mühle")}));
    // The second filter label names the sort column chosen by setting 69.
    EXPECT_EQ(kind<QLabel>(d.get(), QStringLiteral("bezdaten(1)"))->text(), QStringLiteral("Kunde = "));
    EXPECT_EQ(kind<QComboBox>(d.get(), QStringLiteral("komsort(0)"))->currentIndex(), -1);
    EXPECT_EQ(kind<QComboBox>(d.get(), QStringLiteral("komsort(2)"))->currentText(), QStringLiteral("Kunde"));

    // No column ticked: all seven, sorted by Kunde, and the totals under the two amounts.
    QStringList rechts;
    // Crop year 2007 drops the 2006 booking; sorted by Kunde, Handel comes before Mühle; only the
    // two amount columns are totalled.
    EXPECT_EQ(listenlauf(d.get(), QStringLiteral("ok"), &rechts),
              QStringList({QStringLiteral("Datum|Jahr|Einnahmen|Ausgaben|Menge|Produkt|Kunde"),
                           QStringLiteral("03.02.2007|2007|0,00 €|200,00 €|0,00|Dünger|Handel"),
                           QStringLiteral("01.02.2007|2007|1.234,50 €|0,00 €|10,00|Weizen|Mühle"), QString("||||||"),
                           QStringLiteral("GESAMT||1.234,50 €|200,00 €|||")}));
    // Jahr and Menge are right-aligned but not totalled.
    EXPECT_EQ(rechts, QStringList({QStringLiteral("Jahr"), QStringLiteral("Einnahmen"), QStringLiteral("Ausgaben"),
                                   QStringLiteral("Menge")}));
    // Clicking stores the columns actually listed, each enclosed in semicolons.
    EXPECT_EQ(einstelltexte[21], QStringLiteral(";Datum;Jahr;Einnahmen;Ausgaben;Menge;Produkt;Kunde;"));

    // Datum, Einnahmen, Ausgaben of the product Weizen over all dates.
    ankreuzen(d.get(), {QStringLiteral("Datum"), QStringLiteral("Einnahmen"), QStringLiteral("Ausgaben")});
    // Index 2 is Weizen, after the empty entry and Dünger.
    kind<QComboBox>(d.get(), QStringLiteral("komdaten(0)"))->setCurrentIndex(2);
    d->optionwaehlen(3);
    EXPECT_EQ(listenlauf(d.get(), QStringLiteral("ok")),
              QStringList({QStringLiteral("Datum|Einnahmen|Ausgaben"), QStringLiteral("01.02.2007|1.234,50 €|0,00 €"),
                           QStringLiteral("||"), QStringLiteral("GESAMT|1.234,50 €|0,00 €")}));
    // Without an amount column there is no totals row.
    ankreuzen(d.get(), {QStringLiteral("Datum"), QStringLiteral("Produkt"), QStringLiteral("Menge")});
    // The heading and Weizen's one row; there is no separator and no GESAMT.
    EXPECT_EQ(listenlauf(d.get(), QStringLiteral("ok")).size(), 2);
    // Nothing in the range: the message, and the setting is written all the same.
    kind<QComboBox>(d.get(), QStringLiteral("komdaten(1)"))->setCurrentIndex(1);
    // Weizen was never traded with Handel, so the click finds nothing.
    dialoge.meldung(keinedaten);
    klick(d.get(), QStringLiteral("ok"));
    // The columns are stored in list order (Datum, Menge, Produkt), not in the order they were
    // ticked, even though no list opened.
    EXPECT_EQ(einstelltexte[21], QStringLiteral(";Datum;Menge;Produkt;"));

    kind<QCheckBox>(d.get(), QStringLiteral("konsort"))->setChecked(true);
    kind<QComboBox>(d.get(), QStringLiteral("komsort(1)"))->setCurrentIndex(1);
    klick(d.get(), QStringLiteral("beenden"));
    // On closing, setting 14 holds the chosen option, 36 the sort checkbox, 67 to 69 the three
    // sort boxes, with -1 for the unselected first one.
    EXPECT_EQ(einstellwerte[14], 3);
    EXPECT_EQ(einstellwerte[36], 1);
    EXPECT_EQ(einstellwerte[67], -1);
    EXPECT_EQ(einstellwerte[68], 1);
    EXPECT_EQ(einstellwerte[69], 7);

    // Reopened: the columns of the last list, the sort keys and the option as left.
    d = std::make_unique<V_EinVerkauf_Listen>();
    // Loading reads back the settings written on closing.
    d->laden();
    EXPECT_EQ(angekreuzt(d.get()),
              QStringList({QStringLiteral("Datum"), QStringLiteral("Menge"), QStringLiteral("Produkt")}));
    EXPECT_EQ(kind<QComboBox>(d.get(), QStringLiteral("komsort(0)"))->currentIndex(), -1);
    // Index 1 of the sort boxes is Datum, as stored in setting 68.
    EXPECT_EQ(kind<QComboBox>(d.get(), QStringLiteral("komsort(1)"))->currentText(), QStringLiteral("Datum"));
    EXPECT_TRUE(kind<QRadioButton>(d.get(), QStringLiteral("optizeit(3)"))->isChecked());
    // The product filter is not kept; it returns to the empty entry.
    EXPECT_EQ(kind<QComboBox>(d.get(), QStringLiteral("komdaten(0)"))->currentIndex(), 0);
}

TEST_F(Betriebslisten, EinVerkaufGruppiertUndFalscherZeitbereich) {
    einverkauf(QStringLiteral("01.02.2007"), 2007, 100, 0, QStringLiteral("Weizen"), QStringLiteral("Mühle"), 10);
    einverkauf(QStringLiteral("03.02.2007"), 2007, 50, 20, QStringLiteral("Weizen"), QString(), 5);
    // Option 1 with from-year 2008 above to-year 2005.
    einstellwerte[14] = 1;
    einstelltexte[32] = QStringLiteral("2008");
    einstelltexte[33] = QStringLiteral("2005");
    V_EinVerkauf_Listen d;
    d.laden();
    dialoge.meldung(QStringLiteral("ist höher ist als der Berechnungszeitraum bis"));
    // The wrong range shows the message and no list; `fenster.dann` is not armed for this click.
    klick(&d, QStringLiteral("okgruppiert(0)"));
    kind<QLineEdit>(&d, QStringLiteral("t(0)"))->setText(QStringLiteral("2007"));
    kind<QLineEdit>(&d, QStringLiteral("t(1)"))->setText(QStringLiteral("2007"));
    // Called after changing the boxes by hand, so the dialog uses the new years.
    d.zeitraumanzeigen();
    // Grouped by product: 100 + 50 = 150 in, 20 out, 130 net, Menge 15, from 2 bookings; Menge and
    // the count are not totalled.
    EXPECT_EQ(listenlauf(&d, QStringLiteral("okgruppiert(0)")),
              QStringList({QStringLiteral("Produkt|Einnahmen|Ausgaben|Gesamt|Menge|Anzahl Buchungen"),
                           QStringLiteral("Weizen|150,00 €|20,00 €|130,00 €|15,00|2"), QStringLiteral("|||||"),
                           QStringLiteral("GESAMT|150,00 €|20,00 €|130,00 €||")}));
    // The booking without a Kunde is left out, so only Mühle shows and the totals are 100 / 0 /
    // 100.
    EXPECT_EQ(listenlauf(&d, QStringLiteral("okgruppiert(1)")),
              QStringList({QStringLiteral("Kunde|Einnahmen|Ausgaben|Gesamt|Anzahl Buchungen"),
                           QStringLiteral("Mühle|100,00 €|0,00 €|100,00 €|1"), QStringLiteral("||||"),
                           QStringLiteral("GESAMT|100,00 €|0,00 €|100,00 €|")}));
}

TEST_F(Betriebslisten, LagerBuchungslisteGruppenUndBestandslisten) {
    // A is below its minimum (4 < 5); B sits exactly at it.
    artikel(QStringLiteral("D"), QStringLiteral("A"), 4, 5);
    artikel(QStringLiteral("D"), QStringLiteral("B"), 5, 5);
    artikel(QStringLiteral("C"), QStringLiteral("Z"), 0, 0);
    bewegung(QStringLiteral("01.07.2006"), QStringLiteral("D"), QStringLiteral("A"), 1234.5, 0);
    bewegung(QStringLiteral("30.06.2007"), QStringLiteral("D"), QStringLiteral("A"), 0, 200);
    bewegung(QStringLiteral("01.07.2007"), QStringLiteral("D"), QStringLiteral("B"), 7, 0);
    // Option 0 is the current crop year, which the labels show as 01.07.2006 to 30.06.2007.
    einstellwerte[14] = 0;
    einstelltexte[22] = QStringLiteral(";");
    einstellwerte[70] = 1;  // Datum
    einstellwerte[36] = 1;
    V_Lager_Listen d;
    d.laden();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Lagerbuchungen  listen"));
    // The current crop year shows its dates.
    EXPECT_EQ(kind<QLabel>(&d, QStringLiteral("bezdatum(0)"))->text(), QStringLiteral("01.07.2006"));
    EXPECT_EQ(kind<QLabel>(&d, QStringLiteral("bezdatum(1)"))->text(), QStringLiteral("30.06.2007"));
    // Only A and B are offered; Z is not.
    EXPECT_EQ(eintraege(&d, QStringLiteral("komdaten(1)")),
              QStringList({QString(), QStringLiteral("A"), QStringLiteral("B")}));

    // Descending by Datum; the 01.07.2007 movement is outside the crop year. Quantities have no
    // thousands point and no € sign.
    EXPECT_EQ(listenlauf(&d, QStringLiteral("ok")),
              QStringList({QStringLiteral("Datum|Warengruppe|Artikel|Wareneingang|Warenausgang"),
                           QStringLiteral("30.06.2007|D|A|0,00|200,00"), QStringLiteral("01.07.2006|D|A|1234,50|0,00"),
                           QStringLiteral("||||"), QStringLiteral("GESAMT|||1234,50|200,00")}));
    EXPECT_EQ(einstelltexte[22], QStringLiteral(";Datum;Warengruppe;Artikel;Wareneingang;Warenausgang;"));
    ankreuzen(&d, {QStringLiteral("Wareneingang"), QStringLiteral("Warenausgang")});
    kind<QCheckBox>(&d, QStringLiteral("konsort"))->setChecked(false);
    // With sorting off the rows come in ascending date order; without a leading text column the
    // totals row has no GESAMT label.
    EXPECT_EQ(listenlauf(&d, QStringLiteral("ok")),
              QStringList({QStringLiteral("Wareneingang|Warenausgang"), QStringLiteral("1234,50|0,00"),
                           QStringLiteral("0,00|200,00"), QStringLiteral("|"), QStringLiteral("1234,50|200,00")}));
    // Grouped by article: A moved 1234,50 in and 200 out, 1234,50 − 200 = 1034,50 net, over 2
    // bookings.
    EXPECT_EQ(listenlauf(&d, QStringLiteral("okgruppiert(1)")),
              QStringList({QStringLiteral("Artikel|Wareneingang|Warenausgang|Gesamt|Anzahl Buchungen"),
                           QStringLiteral("A|1234,50|200,00|1034,50|2"), QStringLiteral("||||"),
                           QStringLiteral("GESAMT|1234,50|200,00|1034,50|")}));

    // An invalid range stops the movement lists, not the stock lists.
    d.optionwaehlen(2);
    // 31.02.2007 is not a real date.
    kind<QLineEdit>(&d, QStringLiteral("t(2)"))->setText(QStringLiteral("31.02.2007"));
    d.zeitraumanzeigen();
    dialoge.meldung(QStringLiteral("Der Berechnungszeitraum von... bis... ist nicht korrekt."));
    // Only the message appears; no list window is read for this click.
    klick(&d, QStringLiteral("okgruppiert(0)"));
    QStringList rechts;
    // Button 1 lists the articles below their minimum: A (4 < 5) but not B (5 = 5). The invalid
    // range does not stop it.
    EXPECT_EQ(listenlauf(&d, QStringLiteral("lagerbestandlisten(1)"), &rechts),
              QStringList({QStringLiteral("Warengruppe|Artikel|Bestand|Mindestbestand|Lieferant|ID"),
                           QStringLiteral("D|A|4,00|5,00||1")}));
    EXPECT_EQ(rechts, QStringList({QStringLiteral("Bestand"), QStringLiteral("Mindestbestand"), QStringLiteral("ID")}));
    // Button 0 lists all three articles plus the heading; a stock list has no separator and no
    // totals row.
    EXPECT_EQ(listenlauf(&d, QStringLiteral("lagerbestandlisten(0)")).size(), 4);
    // With A at its minimum no article is below it, so the next click shows the message.
    datenbank.ausfuehren(QStringLiteral("update Lagerartikel set Bestand = 5 where Artikel = 'A'"));
    dialoge.meldung(keinedaten);
    klick(&d, QStringLiteral("lagerbestandlisten(1)"));

    kind<QComboBox>(&d, QStringLiteral("komsort(0)"))->setCurrentIndex(3);
    klick(&d, QStringLiteral("beenden"));
    // Closing stores the sort box index, the option, the date text as typed even though it is
    // invalid, and the unticked sort checkbox as 0.
    EXPECT_EQ(einstellwerte[70], 3);
    EXPECT_EQ(einstellwerte[14], 2);
    EXPECT_EQ(einstelltexte[34], QStringLiteral("31.02.2007"));
    EXPECT_EQ(einstellwerte[36], 0);
}

TEST_F(Betriebslisten, AbschreibungenMitJahresspaltenUndJahresbereichsregeln) {
    objekt(QStringLiteral("Schlepper"), QStringLiteral("01.01.2004"), 9000, 16.67f, 6, 1500, QStringLiteral("2004"),
           QStringLiteral("2009"));
    objekt(QStringLiteral("Pflug"), QStringLiteral("01.01.2009"), 12000, 25, 4, 3000, QStringLiteral("2009"),
           QStringLiteral("2012"));
    einstelltexte[23] = QStringLiteral(";");
    // Setting 71 picks Kaufpreis as the sort column; setting 36 sorts descending.
    einstellwerte[71] = 3;  // Kaufpreis
    einstellwerte[36] = 1;
    auto d = std::make_unique<V_Abschreibungen_Listen>();
    d->laden();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Abschreibungen  listen"));
    auto* von = kind<QLineEdit>(d.get(), QStringLiteral("t(0)"));
    auto* bis = kind<QLineEdit>(d.get(), QStringLiteral("t(1)"));
    // Stored years of 0 show as empty boxes: no year columns, no totals.
    EXPECT_EQ(von->text(), QString());
    // No column ticked lists all eight; empty years mean no year columns and no totals, so the
    // heading and two object rows remain.
    const QStringList zeilen = listenlauf(d.get(), QStringLiteral("ok"));
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_EQ(zeilen[0], QStringLiteral("Objekt|Kaufdatum|Kaufpreis|Abschreibung_P|Abschreibung_Jahre|"
                                        "Abschreibung_je_Jahr|Erstes_Abschreibungsjahr|Letztes_Abschreibungsjahr"));
    // Kaufpreis descending puts Pflug (12.000) first.
    EXPECT_EQ(zeilen[1], QStringLiteral("Pflug|01.01.2009|12.000,00 €|25,00|4|3.000,00 €|2009|2012"));
    EXPECT_EQ(einstelltexte[23], QStringLiteral(";Objekt;Kaufdatum;Kaufpreis;Abschreibung_P;Abschreibung_Jahre;"
                                                "Abschreibung_je_Jahr;Erstes_Abschreibungsjahr;"
                                                "Letztes_Abschreibungsjahr;"));

    // A range that breaks a rule stops before the columns are stored.
    const QString vorher = einstelltexte[23];
    // A single ticked column would replace the stored ";Objekt;..." text if a list got that far.
    ankreuzen(d.get(), {QStringLiteral("Objekt")});
    struct Fall {
        const char* von;
        const char* bis;
    };
    // Too long a span, a year below 1900, and from after to each show the rule message, and no
    // list window opens.
    for (const Fall& f : {Fall{"2000", "2011"}, Fall{"1899", "1905"}, Fall{"2008", "2005"}}) {
        von->setText(QString::fromUtf8(f.von));
        bis->setText(QString::fromUtf8(f.bis));
        dialoge.meldung(
            QStringLiteral("Wenn Zeiträume eingegeben werden, dann dürfen diese max. 10 Jahre auseinander "
                           "liegen, müssen zwischen 1900 und 2099 liegen und das Jahr von... muß kleiner "
                           "sein als das Jahr bis...!"));
        klick(d.get(), QStringLiteral("ok"));
    }
    // None of the rejected clicks wrote the column setting.
    EXPECT_EQ(einstelltexte[23], vorher);

    // 2000 to 2010: eleven year columns and the totals of two objects.
    von->setText(QStringLiteral("2000"));
    bis->setText(QStringLiteral("2010"));
    const QStringList jahre = listenlauf(d.get(), QStringLiteral("ok"));
    // Heading, two objects, separator and GESAMT.
    ASSERT_EQ(jahre.size(), 5);
    QStringList kopf{QStringLiteral("Objekt")};
    for (int j = 2000; j <= 2010; ++j) kopf << QStringLiteral("Abschr. %1").arg(j);
    EXPECT_EQ(jahre[0], kopf.join(QLatin1Char('|')));
    const QString n = QStringLiteral("0,00 €"), s = QStringLiteral("1.500,00 €"), p = QStringLiteral("3.000,00 €");
    // Pflug is zero from 2000 to 2008 (nine cells) and 3.000 € for 2009 and 2010.
    EXPECT_EQ(jahre[1], QStringList({QStringLiteral("Pflug"), n, n, n, n, n, n, n, n, n, p, p}).join('|'));
    // Schlepper is zero from 2000 to 2003, 1.500 € from 2004 to 2009, and zero in 2010.
    EXPECT_EQ(jahre[2], QStringList({QStringLiteral("Schlepper"), n, n, n, n, s, s, s, s, s, s, n}).join('|'));
    // Both objects overlap only in 2009: 1.500 + 3.000 = 4.500 €.
    EXPECT_EQ(
        jahre[4],
        QStringList({QStringLiteral("GESAMT"), n, n, n, n, s, s, s, s, s, QStringLiteral("4.500,00 €"), p}).join('|'));
    // Only the ticked column is stored; the year columns are not.
    EXPECT_EQ(einstelltexte[23], QStringLiteral(";Objekt;"));

    klick(d.get(), QStringLiteral("beenden"));
    EXPECT_EQ(einstellwerte[71], 3);
    // The years are stored as numbers in settings 72 and 73.
    EXPECT_EQ(einstellwerte[72], 2000);
    EXPECT_EQ(einstellwerte[73], 2010);
    d = std::make_unique<V_Abschreibungen_Listen>();
    d->laden();
    EXPECT_EQ(kind<QLineEdit>(d.get(), QStringLiteral("t(1)"))->text(), QStringLiteral("2010"));
    // The sort checkbox is restored from setting 36.
    EXPECT_TRUE(kind<QCheckBox>(d.get(), QStringLiteral("konsort"))->isChecked());

    // An empty table: the message, and no list window.
    datenbank.ausfuehren(QStringLiteral("delete from Abschreibungen"));
    // With no objects left the click shows the message and no list window.
    dialoge.meldung(keinedaten);
    klick(d.get(), QStringLiteral("ok"));
}

// Each bookings dialog opens its own list dialog from its "comlisten" button; the empty handlers
// just expect that dialog by name.
TEST_F(Betriebslisten, DieListenfensterOeffnenIhreBerichte) {
    V_EinVerkauf e;
    e.laden();
    e.aktivieren();
    // After `aktivieren` the list button is enabled.
    EXPECT_TRUE(kind<QPushButton>(&e, QStringLiteral("comlisten"))->isEnabled());
    dann(QStringLiteral("V_EinVerkauf_Listen"), [](QDialog*) {});
    klick(&e, QStringLiteral("comlisten"));
    V_Abschreibungen a;
    a.laden();
    a.aktivieren();
    dann(QStringLiteral("V_Abschreibungen_Listen"), [](QDialog*) {});
    klick(&a, QStringLiteral("comlisten"));
    V_Lager l;
    l.laden();
    l.aktivieren();
    dann(QStringLiteral("V_Lager_Listen"), [](QDialog*) {});
    klick(&l, QStringLiteral("comlisten"));
}

}  // namespace
