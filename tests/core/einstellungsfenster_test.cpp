/*
 * Tests the settings window E_Einstellungen against the global settings arrays. The fixture
 * installs a four-column EinfachesHauptfenster as the main window, sets list query text 18 to
 * match it, then creates the window and calls laden. Controls are looked up by object name through
 * element<T>, and the boxes named t(i) through t(i). Clicking "beenden" writes the settings to the
 * arrays and to the file. The tests cover field corrections when a box loses focus, the separator
 * combo box, the calendar, column reordering that rebuilds the list query, hints shown on closing,
 * reject, reassigning crop years and the help window.
 */
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "core/hauptlisteabfrage.h"
#include "core/E_Einstellungen.h"
#include "core/H_Hilfe.h"
#include "core/einstellungen.h"
#include "core/hauptfenster.h"
#include "core/globale.h"
#include "tevtest.h"
#include "kalenderpruefung.h"

class EinstellungsfensterTest : public TevTest {
protected:
    // listenneulesen is zeroed so each test can see whether closing asks for the list to be read
    // again; text 18 names exactly the four columns of liste.
    void SetUp() override {
        TevTest::SetUp();
        listenneulesen = 0;
        aenderungslisteaktiv = 1;
        einstelltexte[18] = "select Schlag, Parzelle, Stichwort, ID from Schläge";
        hauptfenstersetzen(&liste);
        w = std::make_unique<E_Einstellungen>();
        w->laden();
    }
    // The window is destroyed before the main window pointer is cleared, so it never outlives the
    // main window it was loaded with.
    void TearDown() override {
        w.reset();
        hauptfenstersetzen(nullptr);
        TevTest::TearDown();
    }
    // Boxes are named "t(0)", "t(1)" and so on, so t(i) fetches the box with index i.
    QLineEdit* t(int i) { return w->element<QLineEdit>(QString("t(%1)").arg(i)); }
    QPushButton* knopf(const QString& name) { return w->element<QPushButton>(name); }
    // Shows the tab that holds the control.
    void seitezeigen(QWidget* steuerelement) {
        auto* tab = w->element<QTabWidget>("sstab");
        for (int i = 0; i < tab->count(); ++i)
            if (tab->widget(i)->isAncestorOf(steuerelement)) tab->setCurrentIndex(i);
    }
    // Enters the box, types, and leaves it for another box of the same tab.
    void tippen(int box, const QString& text) {
        seitezeigen(t(box));
        t(box)->setFocus();
        t(box)->setText(text);
        for (int i = 0; i < 16; ++i)
            if (i != box && t(i)->isVisible()) {
                t(i)->setFocus();
                break;
            }
        QApplication::processEvents();
    }
    // Focus events need an active window, so tests that rely on entering or leaving boxes call
    // this first.
    void sichtbar() {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    EinfachesHauptfenster liste{{"Schlag", "Parzelle", "Stichwort", "ID"}};
    std::unique_ptr<E_Einstellungen> w;
};

TEST_F(EinstellungsfensterTest, ZeigtUndSchreibtDieEinstellungen) {
    // The window made in SetUp is dropped and rebuilt, so that laden sees the values set below.
    w.reset();
    einstellwerte[86] = 2;
    einstellwerte[85] = 1;
    einstellwerte[21] = 45;
    einstellwerte[77] = 14;
    einstellwerte[95] = 2;
    einstelltexte[1] = "Betrieb Meier";
    einstelltexte[44] = " | ";
    einstelltexte[50] = "Hans Meier";
    w = std::make_unique<E_Einstellungen>();
    w->laden();
    EXPECT_EQ(w->windowTitle(), "Globale Einstellungen");
    // These are the controls laden set from values 86 = 2 and 85 = 1 and from the other values in
    // the arrays.
    EXPECT_TRUE(w->element<QRadioButton>("optiinfos(2)")->isChecked());
    EXPECT_TRUE(w->element<QRadioButton>("optiwjwechsel(0)")->isChecked());
    EXPECT_TRUE(w->element<QRadioButton>("optijahrwechsel(1)")->isChecked());
    EXPECT_TRUE(w->element<QCheckBox>("kon(4)")->isChecked());
    EXPECT_FALSE(w->element<QCheckBox>("kon(3)")->isChecked());
    EXPECT_EQ(t(0)->text(), "Betrieb Meier");
    // t(1) shows value 21, t(6) text 44, t(11) text 50 and t(14) value 95.
    EXPECT_EQ(t(1)->text(), "45");
    EXPECT_EQ(t(6)->text(), " | ");
    EXPECT_EQ(t(11)->text(), "Hans Meier");
    EXPECT_EQ(t(14)->text(), "2");
    EXPECT_EQ(w->element<QLabel>("bezversion")->text(), "Version: 7.065");
    // The column list holds the four columns of the query in text 18.
    EXPECT_EQ(w->element<QListWidget>("li")->count(), 4);

    w->element<QRadioButton>("optiinfos(0)")->setChecked(true);
    w->element<QRadioButton>("optijahrwechsel(2)")->setChecked(true);
    w->element<QCheckBox>("kon(6)")->setChecked(true);
    w->element<QCheckBox>("sortierungaufab")->setChecked(true);
    w->element<QCheckBox>("konreinnährstoff")->setChecked(true);
    w->element<QRadioButton>("optitext1feld(1)")->setChecked(true);
    t(2)->setText("Sand");
    t(7)->setText("21");
    t(9)->setText("01.02.2007");
    t(13)->setText("12345 Dorf");
    t(15)->setText("3");
    // Closing writes back every control: for example, t(7) = 21 goes to value 77, t(15) = 3 to
    // value 96, t(9) to text 46 and t(13) to text 52.
    knopf("beenden")->click();

    EXPECT_EQ(einstellwerte[86], 0);
    EXPECT_EQ(einstellwerte[85], 2);
    EXPECT_EQ(einstellwerte[92], 1);
    EXPECT_EQ(einstellwerte[36], 1);
    EXPECT_EQ(einstellwerte[80], 1);
    EXPECT_EQ(einstellwerte[94], 1);
    EXPECT_EQ(einstellwerte[77], 21);
    EXPECT_EQ(einstellwerte[96], 3);
    // Box 1 was not touched, so value 21 keeps the 45 it was loaded with.
    EXPECT_EQ(einstellwerte[21], 45);
    EXPECT_EQ(einstelltexte[40], "Sand");
    EXPECT_EQ(einstelltexte[46], "01.02.2007");
    EXPECT_EQ(einstelltexte[52], "12345 Dorf");
    // The column order did not change, so the list is not read again.
    EXPECT_EQ(listenneulesen, 0);
    // The file holds what the window set.
    einstellwerte.fill(0);
    einstelltexte.fill("");
    einstellungeneinlesen();
    EXPECT_EQ(einstellwerte[85], 2);
    EXPECT_EQ(einstelltexte[40], "Sand");
    EXPECT_EQ(einstelltexte[52], "12345 Dorf");
}

TEST_F(EinstellungsfensterTest, VerlassenDerFelderKorrigiertDieWerte) {
    // Visible and active first, because the corrections below run on focus changes.
    sichtbar();
    struct Fall {
        int box;
        const char* eingabe;
        const char* danach;
    };
    // Each case is {box, typed text, text after leaving}. Box 1 raises 10 to 30 and keeps 120; box
    // 7 turns 1 or empty into 3; box 6 turns empty into " | " but keeps blanks; box 9 completes
    // "1.2.07" and "0102" to 01.02.2007 and empties an impossible date.
    const Fall faelle[] = {
        {1, "10", "30"},
        {1, "120", "120"},
        {7, "1", "3"},
        {7, "", "3"},
        {6, "", " | "},
        {6, "  ", "  "},
        {9, "1.2.07", "01.02.2007"},
        {9, "31.02.2007", ""},
        {9, "0102", "01.02.2007"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.box) + " " + f.eingabe);
        tippen(f.box, f.eingabe);
        EXPECT_EQ(t(f.box)->text(), f.danach);
    }
    // Entering a box drops the blanks around its text, but not in the separator box.
    seitezeigen(t(0));
    // Focus is parked on another box first, so that focusing t(0) is a real entry that triggers
    // the trim.
    t(1)->setFocus();
    t(0)->setText("  Kopf  ");
    t(0)->setFocus();
    EXPECT_EQ(t(0)->text(), "Kopf");
    t(6)->setText(" ; ");
    t(6)->setFocus();
    EXPECT_EQ(t(6)->text(), " ; ");
    // Digit boxes take only digits.
    t(1)->clear();
    t(1)->setFocus();
    // The letters and the comma are refused as they are typed, so "4a5," leaves "45".
    QTest::keyClicks(t(1), "4a5,");
    EXPECT_EQ(t(1)->text(), "45");
}

TEST_F(EinstellungsfensterTest, TrennzeichenAusDerListe) {
    auto* kom = w->element<QComboBox>("kom");
    ASSERT_EQ(kom->count(), 9);
    EXPECT_EQ(kom->itemText(0), "Keine Änderung");
    // Entry 0 has no fixed separator, which is why its slot is nullptr and the loop starts at 1.
    const char* erwartet[] = {nullptr, " ", "  ", "|", " | ", ";", " ; ", ":", " : "};
    for (int i = 1; i < 9; ++i) {
        kom->setCurrentIndex(i);
        EXPECT_EQ(t(6)->text(), erwartet[i]) << kom->itemText(i).toStdString();
    }
    // Choosing "Keine Änderung" leaves the box with the last separator chosen, " : ".
    kom->setCurrentIndex(0);
    EXPECT_EQ(t(6)->text(), " : ");
}

TEST_F(EinstellungsfensterTest, KalenderSchreibtDasDatum) {
    sichtbar();
    auto* calend = w->element<QCalendarWidget>("calend");
    seitezeigen(t(9));
    EXPECT_FALSE(calend->isVisible());
    // The calendar starts hidden and preselects 15.03.2007.
    EXPECT_EQ(calend->selectedDate(), QDate(2007, 3, 15));
    knopf("calender")->click();
    EXPECT_EQ(kalenderfehler(calend, t(9)), "");
    // A click on a day writes it into t(9) as dd.MM.yyyy and hides the calendar again.
    emit calend->clicked(QDate(2007, 2, 1));
    EXPECT_EQ(t(9)->text(), "01.02.2007");
    EXPECT_FALSE(calend->isVisible());
    // The button toggles the calendar: two clicks show it and hide it again.
    knopf("calender")->click();
    knopf("calender")->click();
    EXPECT_FALSE(calend->isVisible());
    // Typing into the date box hides the calendar.
    knopf("calender")->click();
    t(9)->setFocus();
    QTest::keyClick(t(9), '1');
    EXPECT_FALSE(calend->isVisible());
}

TEST_F(EinstellungsfensterTest, SpaltenreihenfolgeBautDieListenabfrage) {
    auto* li = w->element<QListWidget>("li");
    // The hint is queued first, because "aufwaerts(0)" with no row selected must show it.
    dialoge.meldung("Bitte markieren Sie zuerst das zu verschiebende Datenfeld!");
    knopf("aufwaerts(0)")->click();

    // Up and back again: no change, no hint.
    li->setCurrentRow(1);
    // aufwaerts(0) moves the selected row up and a second press at the top does nothing;
    // aufwaerts(1) below moves it back down, giving the original order.
    knopf("aufwaerts(0)")->click();
    knopf("aufwaerts(0)")->click();  // the first entry stays first
    EXPECT_EQ(li->item(0)->text(), "Parzelle");
    EXPECT_TRUE(li->item(0)->isSelected());
    knopf("aufwaerts(1)")->click();
    // Closing with the original order keeps the query text and asks for no re-read.
    knopf("beenden")->click();
    EXPECT_EQ(einstelltexte[18], "select Schlag, Parzelle, Stichwort, ID from Schläge");
    EXPECT_EQ(listenneulesen, 0);

    w = std::make_unique<E_Einstellungen>();
    w->laden();
    li = w->element<QListWidget>("li");
    li->setCurrentRow(3);
    // aufwaerts(1) on the last row leaves it in place; aufwaerts(0) then swaps ID with Stichwort.
    knopf("aufwaerts(1)")->click();  // the last entry stays last
    knopf("aufwaerts(0)")->click();
    dialoge.meldung("Bitte passen Sie im Hauptmodul ggf. noch die Spaltenbreite an.");
    knopf("beenden")->click();
    // The select is rebuilt in the new column order; the column-width hint comes and
    // listenneulesen is set to 1.
    EXPECT_EQ(einstelltexte[18], "select Schlag, Parzelle, ID, Stichwort from Schläge");
    EXPECT_EQ(listenneulesen, 1);
}

TEST_F(EinstellungsfensterTest, HinweiseBeimSchliessen) {
    // Stock counter-booking newly on, and the change list switched.
    w->element<QCheckBox>("kon(3)")->setChecked(true);
    w->element<QCheckBox>("kon(5)")->setChecked(false);
    dialoge
        .meldung(
            "Hinweis:\r\n\r\nDie Buchungen bei den Düngungen und Pflanzenschutzmaßnahmen werden nur in der "
            "Lagerverwaltung gegengebucht")
        .meldung("Hinweis:\r\n\r\nSie haben die Funktion geändert");
    knopf("beenden")->click();
    EXPECT_EQ(einstellwerte[15], 1);
    EXPECT_EQ(einstellwerte[84], 0);

    // Already on when the window opened: no hint; the change list back as at start: no hint.
    w = std::make_unique<E_Einstellungen>();
    w->laden();
    w->element<QCheckBox>("kon(5)")->setChecked(true);
    knopf("beenden")->click();
    EXPECT_EQ(einstellwerte[15], 1);
}

TEST_F(EinstellungsfensterTest, OhneSchliessknopfBleibtNurDerJahreswechsel) {
    // Clicking this option writes value 12 at once, so the change survives reject.
    w->element<QRadioButton>("optiwjwechsel(1)")->click();
    EXPECT_EQ(einstellwerte[12], 1);
    w->element<QCheckBox>("kon(4)")->setChecked(false);
    t(0)->setText("geändert");
    // reject discards the other edits: value 83 stays 1 and text 1 stays empty.
    w->reject();
    EXPECT_EQ(einstellwerte[83], 1);
    EXPECT_TRUE(einstelltexte[1].isEmpty());
}

TEST_F(EinstellungsfensterTest, WirtschaftsjahreNeuZuordnen) {
    // A Saat booking dated 15.08.2006 with the year set by hand to 1999.
    datenbank.ausfuehren("insert into Saat (Kennung, Datum, Jahr) values (1, ?, 1999)", {Wert::datum("15.08.2006")});
    // Rule 0 (the crop year of the list) cannot be applied to old bookings.
    dialoge.meldung("Sie haben in den Einstellungen ausgewählt (rechts von soeben geklickten Schalter)");
    // With year rule 0 the button only shows the queued message and leaves the booking alone.
    knopf("comjahrschreiben")->click();
    EXPECT_EQ(datenbank.wert("select Jahr from Saat").ganzzahl(), 1999);

    w->element<QRadioButton>("optijahrwechsel(1)")->setChecked(true);
    w->element<QRadioButton>("optiwjwechsel(1)")->setChecked(true);
    // With rule 1 and the calendar-year option, the button asks first, stores values 85 and 12,
    // and recomputes the year as 2006.
    dialoge.frage("wirklich neu zugeordnet", Antwort::Ja).meldung("Die Daten wurden aktualisiert!");
    knopf("comjahrschreiben")->click();
    EXPECT_EQ(einstellwerte[85], 1);
    EXPECT_EQ(einstellwerte[12], 1);
    EXPECT_EQ(datenbank.wert("select Jahr from Saat").ganzzahl(), 2006);
}

TEST_F(EinstellungsfensterTest, HilfeZeigtDenAbschnittDesFensters) {
    // The help file has to exist before the help button can open its window.
    ASSERT_TRUE(hilfedateianlegen());
    // fenster.dann handles the next dialog of class H_Hilfe: it checks the title and closes the
    // dialog.
    fenster.dann("H_Hilfe", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Hilfe zu: Globale Einstellungen");
        d->accept();
    });
    knopf("hilfe")->click();
    EXPECT_EQ(hilfethema, "E_Einstellungen");
}

// The default list query spells "L_Pfschutz" where the catalog has "L_PfSchutz": closing the
// window unchanged is no change of the column order (no hint, the list is not re-read).
TEST_F(EinstellungsfensterTest, StandardabfrageUnveraendertOhneHinweis) {
    ASSERT_TRUE(standardlistenabfrage.contains("L_Pfschutz"));
    einstelltexte[18] = standardlistenabfrage;
    // The main window lists the columns of that query, by the catalog's names.
    EinfachesHauptfenster standardliste(listenspalten(einstelltexte[18]));
    // Column 17 carries the catalog's spelling "L_PfSchutz", unlike the query text.
    ASSERT_TRUE(standardliste.spaltenname(17) == "L_PfSchutz");
    hauptfenstersetzen(&standardliste);
    w = std::make_unique<E_Einstellungen>();
    w->laden();
    knopf("beenden")->click();
    EXPECT_EQ(listenneulesen, 0);
    // The window goes before standardliste, a local, stops being the main window; liste is then
    // restored for TearDown.
    w.reset();
    hauptfenstersetzen(&liste);
}
