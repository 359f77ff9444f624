// The booking search: master lists, the found rows and their formats, opening and listing.
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "bookings/M_Massnahmen_Suchen.h"
#include "bookings/buchungsliste.h"
#include "bookings/massnahmensuche.h"
#include "buchungslistentest.h"
#include "platform/listendatei.h"
#include "platform/raster.h"
#include "kalenderpruefung.h"

namespace {

// Fixture with two fields, the second set to Bewirtschaftet 'N', and three master crops in which
// Weizen has the varieties Batis and Akteur, so a search for one variety has a sibling it must
// leave out.
class SuchenTest : public BuchungslistenTest {
protected:
    void SetUp() override {
        BuchungslistenTest::SetUp();
        schlag(1, "Acker", "1");
        schlag(2, "Wiese", "2");
        datenbank.ausfuehren("update Schläge set Bewirtschaftet = 'N' where ID = 2");
        datenbank.ausfuehren(
            "insert into Stammfrüchte (Art, Sorte) values ('Weizen', 'Batis'), ('Gerste', 'Xena'), "
            "('Weizen', 'Akteur')");
    }
    // Joins each row's cells with "|" so that a whole row is compared as one string and a shifted
    // column shows up at once.
    static QStringList zeilen(const Listeninhalt& l) {
        QStringList z;
        for (const QStringList& r : l.zeilen) z << r.join("|");
        return z;
    }
};

TEST_F(SuchenTest, SaatNachFruchtUndSorteMitFormaten) {
    buchung("Saat", 1, "01.04.2007", 2007, "Saatgut_Art, Saatgut_Sorte, Fläche_ha, Saatmenge_ha, Saatmenge",
            {Wert("Weizen"), Wert("Batis"), Wert(2.5f), Wert(1.8f), Wert(4.5f)});
    buchung("Saat", 1, "01.04.2005", 2005, "Saatgut_Art, Saatgut_Sorte", {Wert("Weizen"), Wert("Batis")});
    buchung("Saat", 1, "02.04.2007", 2007, "Saatgut_Art, Saatgut_Sorte", {Wert("Weizen"), Wert("Akteur")});
    buchung("Saat", 2, "03.04.2007", 2007, "Saatgut_Art, Saatgut_Sorte", {Wert("Weizen"), Wert("Batis")});
    // Four Weizen bookings span two years, two varieties and both fields. With scope 0 and time
    // mode 1 the bounds are plain years, so only the 2007 Batis booking on field 1 is found: 2005
    // lies before 2006, Akteur is another variety and field 2 falls outside scope 0.
    Suchauftrag a{0, {"Weizen", "Batis"}, 0, 1, "2006", "2007"};
    Listeninhalt l = massnahmensuchen(datenbank, a);
    QStringList spalten;
    // A trailing ">" marks a right-aligned column, so titles and alignment are checked in one
    // string; the seed amount fields come out under the short titles Menge_ha and Menge.
    for (const auto& s : l.spalten) spalten << s.titel + (s.rechtsbuendig ? ">" : "");
    EXPECT_EQ(spalten.join(" "),
              "Schlag Parzelle Datum Jahr Fläche_ha> Saatgut_Art Saatgut_Sorte Menge_ha> Menge> ID>");
    // Area shows four decimals and seed amounts two, all with a decimal comma: 2.5f becomes 2,5000
    // and 1.8f becomes 1,80, and the booking ID closes the row.
    EXPECT_EQ(zeilen(l), QStringList{"Acker|1|01.04.2007|2007|2,5000|Weizen|Batis|1,80|4,50|1"});
    // The managed field of scope 1 counts too; all data finds the year 2005.
    a.umfang = 1;
    a.zeitmodus = 3;
    a.von = "01.01.1900";
    a.bis = "31.12.2099";
    // Three rows: both Batis bookings on field 1, the 2005 one included, and the one on field 2;
    // the Akteur booking stays out.
    EXPECT_EQ(massnahmensuchen(datenbank, a).zeilen.size(), 3);
}

TEST_F(SuchenTest, PflanzenschutzJeSlotUndBodenbearbeitung) {
    buchung("Pflanzenschutz", 1, "05.05.2007", 2007, "Mittel_1, Menge_1_ha, Menge_1, Mittel_2, Menge_2_ha, Menge_2",
            {Wert("Fyx"), Wert(0.5f), Wert(1.25f), Wert("Fyx"), Wert(0.1f), Wert(0.25f)});
    buchung("Pflanzenschutz", 1, "01.05.2007", 2007, "Mittel_2, Menge_2", {Wert("Fyx"), Wert(3.0f)});
    buchung("Bodenbearbeitung", 1, "01.03.2007", 2007, "Arbeitsart", {Wert("Pflügen")});
    // Each filled agent slot gives a row of its own: slot 1 of the first booking, then the slot 2
    // rows of both bookings. Amounts show three decimals, an unset per-hectare amount shows as
    // 0,000, and the area is 0,0000 because no Fläche_ha was booked.
    Listeninhalt l = massnahmensuchen(datenbank, {3, {"Fyx"}, 0, 2, "01.01.2007", "31.12.2007"});
    EXPECT_EQ(zeilen(l), (QStringList{"Acker|1|05.05.2007|2007|0,0000|Fyx|0,500|1,250|1",
                                      "Acker|1|01.05.2007|2007|0,0000|Fyx|0,000|3,000|2",
                                      "Acker|1|05.05.2007|2007|0,0000|Fyx|0,100|0,250|1"}));
    // The lower-case search text still finds Pflügen, and a tillage row shows only the work type
    // between area and ID.
    EXPECT_EQ(zeilen(massnahmensuchen(datenbank, {4, {"pflügen"}, 0, 1, "2007", "2007"})),
              QStringList{"Acker|1|01.03.2007|2007|0,0000|Pflügen|1"});
    // A value with an apostrophe is bound, never spliced.
    EXPECT_TRUE(massnahmensuchen(datenbank, {3, {"x' or '1'='1"}, 1, 3, "01.01.1900", "31.12.2099"}).zeilen.isEmpty());
}

TEST_F(SuchenTest, FensterOeffnenListenUndEinstellungen) {
    const qint64 id = buchung("Bodenbearbeitung", 1, "01.03.2007", 2007, "Arbeitsart", {Wert("Pflügen")});
    datenbank.ausfuehren("insert into StammArbeitsart (Arbeitsart) values ('Pflügen')");
    // Setting 14 holds the time mode; closing the window writes it back, as the last checks of
    // this test show.
    einstellwerte[14] = 3;
    M_Massnahmen_Suchen w;
    w.laden();
    EXPECT_TRUE(w.findChild<QRadioButton*>("optilist(0)")->isChecked());
    auto* gridre = w.findChild<Raster*>("gridre");
    auto* gridli = w.findChild<Raster*>("gridli");
    // The right grid lists the three master crops counted from row 1; Akteur at row 2 rather than
    // 3 shows they are not in insertion order. Nothing has been searched yet, so the left grid is
    // empty.
    ASSERT_EQ(gridre->zeilenanzahl(), 3);
    EXPECT_EQ(gridre->zelle("Sorte", 2), "Akteur");
    EXPECT_EQ(gridli->zeilenanzahl(), 0);

    // Each expected message is queued before the click that should raise it; OK with no hits and
    // opening with no hit chosen both stop at a message.
    dialoge.meldung("Es wurden keine zu listenden Daten gefunden.");
    klick(&w, "ok");
    dialoge.meldung(
        "Bitte wählen Sie auf der linken Seite die 'gefundenen Daten' aus und danach auf der rechten Seite "
        "die 'Maßnahme'.");
    klick(&w, "compfschutzbeobacht");

    // Option 4 fills the right grid from the work type master, and clicking its row runs the
    // search at once, which finds the one tillage booking.
    klick(&w, "optilist(4)");
    gridre->setzeaktuellezeile(1);
    emit gridre->mausgeklickt(1);
    ASSERT_EQ(gridli->zeilenanzahl(), 1);
    gridli->setzeaktuellezeile(1);
    hauptliste.setzeaktuellezeile(2);
    qint64 gezeigt = -1;
    // The handler records which booking the open booking list points at, then closes the dialog so
    // the click returns.
    fenster.dann("M_Maßnahmen", [&](QDialog* d) {
        gezeigt = offenebuchungsliste() ? offenebuchungsliste()->aktuellebuchung() : 0;
        d->reject();
    });
    klick(&w, "compfschutzbeobacht");
    EXPECT_EQ(gezeigt, id);
    // The main list moves from row 2 to row 1, the booking's field; the table type is 4 and
    // zielbuchung is 0 once the dialog has closed.
    EXPECT_EQ(hauptliste.aktuellezeile(), 1);
    EXPECT_EQ(tabellenart, 4);
    EXPECT_EQ(zielbuchung, 0);

    // With hits, OK opens the A_Zwischenliste dialog instead of a message.
    fenster.dann("A_Zwischenliste", [](QDialog* d) { d->reject(); });
    klick(&w, "ok");

    // A key the date box does not take still ticks its option and closes the calendar.
    w.show();
    auto* calend = w.findChild<QCalendarWidget*>("calend");
    auto* t3 = w.findChild<QLineEdit*>("t(3)");
    const QString bis = t3->text();
    klick(&w, "calender(1)");
    ASSERT_EQ(kalenderfehler(calend, t3), "");
    w.findChild<QRadioButton*>("optizeit(1)")->setChecked(true);
    // Time mode 1 is chosen first so that the switch to option 2 comes from the key alone; the
    // refused X leaves the text as it was.
    QTest::keyClick(t3, Qt::Key_X);
    EXPECT_TRUE(w.findChild<QRadioButton*>("optizeit(2)")->isChecked());
    EXPECT_FALSE(calend->isVisible());
    EXPECT_EQ(t3->text(), bis);

    // A short year is completed from today's year; closing keeps scope, time mode and boxes.
    QApplication::setActiveWindow(&w);
    auto* t0 = w.findChild<QLineEdit*>("t(0)");
    t0->setFocus();
    t0->selectAll();
    QTest::keyClicks(t0, "7");
    EXPECT_TRUE(w.findChild<QRadioButton*>("optizeit(1)")->isChecked());
    w.findChild<QLineEdit*>("t(1)")->setFocus();
    // Moving focus to t(1) and processing events lets t(0) finish its editing, which completes the
    // year, before the window closes.
    QApplication::processEvents();
    w.findChild<QComboBox*>("komschlag")->setCurrentIndex(1);
    klick(&w, "beenden");
    // On beenden the scope combo index goes to setting 6, the time mode to setting 14 and the
    // completed from-year to text 32.
    EXPECT_EQ(einstellwerte[6], 1);
    EXPECT_EQ(einstellwerte[14], 1);
    EXPECT_EQ(einstelltexte[32], "2007");
}

TEST_F(SuchenTest, OhneGueltigenZeitraumBleibtDieTrefferlisteLeer) {
    buchung("Pflanzenschutz", 1, "05.05.2007", 2007, "Mittel_1", {Wert("Fyx")});
    buchung("Pflanzenschutz", 1, "06.05.2007", 2007, "Mittel_1", {Wert("Bax")});
    datenbank.ausfuehren("insert into StammPfSchutz (Mittel) values ('Fyx'), ('Bax')");
    // Time mode 2 with a date range covering all of 2007, preset through texts 34 and 35, so both
    // agents' bookings lie inside it.
    einstellwerte[14] = 2;
    einstelltexte[34] = "01.01.2007";
    einstelltexte[35] = "31.12.2007";
    M_Massnahmen_Suchen w;
    w.laden();
    w.show();
    QApplication::setActiveWindow(&w);
    auto* gridre = w.findChild<Raster*>("gridre");
    auto* gridli = w.findChild<Raster*>("gridli");
    auto* t2 = w.findChild<QLineEdit*>("t(2)");
    auto* t3 = w.findChild<QLineEdit*>("t(3)");
    // Picks the first master row whose Mittel matches and clicks it; the assertion fails the test
    // if the agent is missing from the master list.
    auto waehlen = [&](const QString& mittel) {
        const int z = gridre->findeersten({{"Mittel", mittel}});
        ASSERT_GT(z, 0);
        emit gridre->mausgeklickt(z);
    };
    // Sets the to-date, then moves focus away so the box is checked as on leaving it;
    // processEvents delivers the focus change before the next check.
    auto bisdatum = [&](const QString& text) {
        t3->setFocus();
        t3->setText(text);
        t2->setFocus();
        QApplication::processEvents();
    };
    klick(&w, "optilist(3)");
    waehlen("Fyx");
    ASSERT_EQ(gridli->zeilenanzahl(), 1);

    // A date that does not exist empties its box; with no range there are no hits, neither for
    // the agent shown nor for another one picked now.
    bisdatum("31.02.2027");
    EXPECT_EQ(t3->text(), "");
    EXPECT_EQ(gridli->zeilenanzahl(), 0);
    // Bax is picked while the range is empty, so the later valid range must search Bax and not
    // Fyx.
    waehlen("Bax");
    EXPECT_EQ(gridli->zeilenanzahl(), 0);

    // A valid range again: the agent picked last is searched.
    bisdatum("31.12.2007");
    ASSERT_EQ(gridli->zeilenanzahl(), 1);
    EXPECT_EQ(gridli->zelle("Mittel", 1), "Bax");
}

TEST_F(SuchenTest, OeffnenMitMehrerenMarkiertenSchlaegenWirdAbgelehnt) {
    const qint64 id = buchung("Bodenbearbeitung", 1, "01.03.2007", 2007, "Arbeitsart", {Wert("Pflügen")});
    datenbank.ausfuehren("insert into StammArbeitsart (Arbeitsart) values ('Pflügen')");
    einstellwerte[14] = 3;
    M_Massnahmen_Suchen w;
    w.laden();
    auto* gridre = w.findChild<Raster*>("gridre");
    auto* gridli = w.findChild<Raster*>("gridli");
    klick(&w, "optilist(4)");
    gridre->setzeaktuellezeile(1);
    emit gridre->mausgeklickt(1);
    ASSERT_EQ(gridli->zeilenanzahl(), 1);
    gridli->setzeaktuellezeile(1);
    hauptliste.setzeaktuellezeile(2);
    // Rows 1 and 2 are both marked, which opening a booking must refuse.
    hauptliste.markieren(1, true);
    hauptliste.markieren(2, true);

    // One answer: the message, and no booking list opens (an unexpected window fails the test).
    dialoge.meldung("Bei Änderungen darf im Hauptmodul nur ein Schlag markiert sein!");
    klick(&w, "compfschutzbeobacht");
    EXPECT_EQ(hauptliste.aktuellezeile(), 2);
    EXPECT_EQ(zielbuchung, 0);

    // With one marked field the booking opens.
    hauptliste.markieren(2, false);
    qint64 gezeigt = -1;
    fenster.dann("M_Maßnahmen", [&](QDialog* d) {
        gezeigt = offenebuchungsliste() ? offenebuchungsliste()->aktuellebuchung() : 0;
        d->reject();
    });
    klick(&w, "compfschutzbeobacht");
    EXPECT_EQ(gezeigt, id);
}

}  // namespace
