/*
 * Tests the waiting-period reports. wartezeitenernte pairs each harvest with the field's
 * plant-protection bookings that have a waiting-period end, and marks a row "Überschritten" when
 * that end is not before the harvest day. schlaegeinwartezeit lists fields whose waiting period
 * reaches the current date. The checks cover the scope and time range, row order, the dialog's
 * only-exceeded box, the main-window command, and printing over several pages. The fixture's
 * dialoglauf runs B_Wartezeit_Ernte's OK once and either returns the listed rows or expects a
 * no-data message.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "berichttest.h"
#include "core/fensteroeffner.h"
#include "platform/listendatei.h"
#include "platform/raster.h"
#include "reports/B_Wartezeit_Ernte.h"
#include "reports/wartezeitberichte.h"

namespace {

class WartezeitTest : public BerichtTest {
protected:
    // Runs the dialog's OK and returns the rows the list window received.
    QStringList dialoglauf(std::function<void(B_Wartezeit_Ernte&)> einstellen, const QString& keinedaten = {}) {
        B_Wartezeit_Ernte d;
        d.laden();
        einstellen(d);
        // When a no-data message is expected, OK must show it and open no list window, so an empty
        // list is returned.
        if (!keinedaten.isEmpty()) {
            dialoge.meldung(keinedaten);
            klick(&d, "ok");
            return {};
        }
        QStringList zeilen = listenlauf(&d);
        // Drops the heading row so callers compare only data rows.
        zeilen.removeFirst();
        return zeilen;
    }
};

TEST_F(WartezeitTest, UeberschrittenAbDemErntetag) {
    schlag(1, "Acker", "1", 12.5f);
    ernte(1, "10.08.2026", 2026, 61.25f);
    pfschutz(1, "01.07.2026", "10.08.2026", 2026);
    pfschutz(1, "02.07.2026", "09.08.2026", 2026);
    // This booking has no waiting-period end and gives no row.
    pfschutz(1, "03.07.2026", "", 2026);  // without a waiting period: never listed
    Berichtsliste l = wartezeitenernte(datenbank, schlagbedingung(1), alledaten(), false);
    // Ten columns. Column 2 (field area) and column 5 (yield) are right-aligned.
    ASSERT_EQ(l.spalten.size(), 10);
    EXPECT_EQ(l.spalten[4].ueberschrift, "Erntegut_Sorte");
    EXPECT_EQ(l.spalten[4].schluessel, "Erntegit_Sorte");
    EXPECT_TRUE(l.spalten[2].rechts);
    EXPECT_TRUE(l.spalten[5].rechts);
    QStringList zeilen = l.zeilen;
    // Sorted so the check does not depend on the order of the two rows.
    zeilen.sort();
    // Waiting end 10.08 equals the harvest day and is marked. Waiting end 09.08 is one day earlier
    // and leaves the last cell empty.
    EXPECT_EQ(zeilen,
              QStringList({"Acker\t1\t12,5000\tWeizen\tRitmo\t61,25\t10.08.2026\t01.07.2026\t10.08.2026\tÜberschritten",
                           "Acker\t1\t12,5000\tWeizen\tRitmo\t61,25\t10.08.2026\t02.07.2026\t09.08.2026"}));
    // With only exceeded rows requested, the 09.08 row drops out.
    l = wartezeitenernte(datenbank, schlagbedingung(1), alledaten(), true);
    ASSERT_EQ(l.zeilen.size(), 1);
    EXPECT_TRUE(l.zeilen[0].endsWith("\tÜberschritten"));
}

TEST_F(WartezeitTest, ZeitbereichGiltFuerBeideBuchungenUndNeuesteErnteZuerst) {
    schlag(1, "Acker");
    schlag(2, "Wiese", "1", 1.0f, "gepachtet");
    schlag(3, "Alt", "1", 1.0f, "eigen", 2006);  // no row in the chosen crop year
    ernte(1, "01.08.2006", 2006);
    ernte(1, "01.08.2007", 2007);
    ernte(2, "15.08.2007", 2007);
    ernte(3, "15.08.2007", 2007);
    pfschutz(1, "01.06.2007", "20.06.2007", 2007);
    pfschutz(2, "01.06.2007", "20.06.2007", 2007);
    pfschutz(3, "01.06.2007", "20.06.2007", 2007);
    Zeitauswahl jahre;
    jahre.option = 1;
    jahre.von = jahre.bis = "2007";
    // Year 2007 excludes the 2006 harvest, and field 3 has no row in crop year 2007. The newest
    // harvest comes first: Wiese on 15.08 before Acker on 01.08.
    Berichtsliste l = wartezeitenernte(datenbank, schlagbedingung(1), jahre, false);
    ASSERT_EQ(l.zeilen.size(), 2);
    EXPECT_TRUE(l.zeilen[0].startsWith("Wiese\t"));
    EXPECT_TRUE(l.zeilen[1].contains("01.08.2007"));
    // the scope narrows the fields (own fields only)
    l = wartezeitenernte(datenbank, schlagbedingung(4), jahre, false);
    ASSERT_EQ(l.zeilen.size(), 1);
    EXPECT_TRUE(l.zeilen[0].startsWith("Acker\t"));
    // dates bound both bookings, bounds included
    Zeitauswahl daten;
    daten.option = 2;
    daten.von = "01.06.2007";
    daten.bis = "01.08.2007";
    // Acker's harvest on 01.08 and booking on 01.06 both lie on a bound and are kept. Wiese's
    // harvest on 15.08 lies outside.
    l = wartezeitenernte(datenbank, schlagbedingung(1), daten, false);
    ASSERT_EQ(l.zeilen.size(), 1);
    EXPECT_TRUE(l.zeilen[0].startsWith("Acker\t"));
}

TEST_F(WartezeitTest, DialogListetOderMeldetKeineDaten) {
    schlag(1, "Acker");
    // Makes Acker the current row of the main list, which scope 3 (the current field) needs.
    liste->zeileanfuegen({"Acker", "1", "1"});
    liste->setzeaktuellezeile(1);
    ernte(1, "10.08.2007");
    pfschutz(1, "01.07.2007", "09.08.2007");
    einstellwerte[14] = 0;
    const QStringList zeilen =
        dialoglauf([](B_Wartezeit_Ernte& d) { kind<QComboBox>(&d, "komschlag")->setCurrentIndex(3); });
    // The waiting period ends 09.08, before the 10.08 harvest, so the last cell is empty. 2,5000
    // ha and 80,00 come from the fixture's defaults.
    EXPECT_EQ(zeilen, QStringList({"Acker|1|2,5000|Weizen|Ritmo|80,00|10.08.2007|01.07.2007|09.08.2007|"}));
    // with the box ticked nothing is left
    dialoglauf([](B_Wartezeit_Ernte& d) { kind<QCheckBox>(&d, "kon")->setChecked(true); },
               "Es wurden keine Daten gefunden!");
    // the check box is not kept
    B_Wartezeit_Ernte d;
    d.laden();
    EXPECT_FALSE(kind<QCheckBox>(&d, "kon")->isChecked());
}

TEST_F(WartezeitTest, SchlaegeInWartezeitAbHeute) {
    schlag(2, "Bach");
    schlag(1, "Acker", "2");
    schlag(5, "Acker", "1");
    pfschutz(1, "01.03.2007", "15.03.2007");        // ends today: listed
    pfschutz(1, "01.03.2007", "14.03.2007");        // ended yesterday
    pfschutz(5, "01.03.2006", "01.04.2007", 2006);  // a booking of an earlier year still counts
    pfschutz(2, "01.03.2007", "");
    // Today is 15.03.2007. The booking ending today is listed, the one ending 14.03 is not, and
    // the one without an end is not. Field 5's 2006 booking ending 01.04.2007 still counts. Rows
    // come Parzelle 1, then 2.
    const Berichtsliste l = schlaegeinwartezeit(datenbank, gewaehlteswj, tagesdatum);
    EXPECT_EQ(l.zeilen,
              QStringList({"Acker\t1\t2,5000\t01.03.2006\t01.04.2007", "Acker\t2\t2,5000\t01.03.2007\t15.03.2007"}));
    EXPECT_EQ(l.spalten[2].schluessel, "Fläche");

    // through the main window's command: the list window, or its message
    fenster.dann("A_Zwischenliste", [](QDialog* w) { w->reject(); });
    ASSERT_TRUE(fensteroeffnen("b_schlaege_in_wartezeit", nullptr));
    Listeninhalt gespeichert;
    ASSERT_TRUE(listelesen(pfad("gridli.txt"), gespeichert));
    EXPECT_EQ(gespeichert.zeilen.size(), 2);
    datenbank.ausfuehren("delete from Pflanzenschutz");
    dialoge.meldung(
        "Es wurden keine Schläge gefunden, die aufgrund der Wartezeiten wegen Pflanzenschutzmaßnahmen "
        "nicht abgeerntet werden dürfen.");
    // With no bookings left, the command shows the message instead of a list.
    fensteroeffnen("b_schlaege_in_wartezeit", nullptr);
}

TEST_F(WartezeitTest, GedruckteListeMitSeitenkopfUndAnzahlAufDerLetztenSeite) {
    einstellwerte[8] = 1;
    einstellwerte[9] = 1;
    einstellwerte[14] = 3;
    // With 25 here the 60 rows fill three pages, and with 100 below the 28 rows fit on one.
    einstellwerte[21] = 25;
    schlag(1, "Acker");
    // Thirty harvest days times two bookings give 60 rows. Counting only exceeded rows leaves 9
    // (end 09.08) + 19 (end 19.08) = 28.
    for (int i = 1; i <= 30; ++i) ernte(1, QStringLiteral("%1.08.2007").arg(i, 2, 10, QLatin1Char('0')));
    pfschutz(1, "01.07.2007", "09.08.2007");
    pfschutz(1, "02.07.2007", "19.08.2007");
    B_Wartezeit_Ernte d;
    d.laden();
    // When the list window opens, Ctrl+P on its grid prints, and the window is then closed. The
    // text of each page of the last print is returned.
    auto drucken = [this, &d] {
        fenster.dann("A_Zwischenliste", [](QDialog* w) {
            w->activateWindow();
            QTest::keyClick(w->findChild<Raster*>("gridli"), Qt::Key_P, Qt::ControlModifier);
            w->reject();
        });
        klick(&d, "ok");
        return pdfseiten(drucke.last());
    };
    QStringList seiten = drucken();
    ASSERT_EQ(seiten.size(), 3);
    EXPECT_TRUE(seiten[1].contains("Seite 2 von 3"));
    const QRegularExpression anzahl("Anzahl Datensätze:\\s+60");
    EXPECT_FALSE(seiten[0].contains(anzahl));
    EXPECT_FALSE(seiten[1].contains(anzahl));
    // The record count is printed only at the foot of the last page.
    EXPECT_TRUE(seiten[2].contains(anzahl));
    // one page: no page header
    kind<QCheckBox>(&d, "kon")->setChecked(true);
    einstellwerte[21] = 100;
    seiten = drucken();
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_FALSE(seiten[0].contains("Seite"));
    EXPECT_TRUE(seiten[0].contains(QRegularExpression("Anzahl Datensätze:\\s+28")));
}

}  // namespace
