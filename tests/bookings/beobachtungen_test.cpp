// Plant-protection observations: the list of one booking and the entry window.
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "bookings/M_Massnahmen_PfSchutz_Beobacht.h"
#include "bookings/M_Massnahmen_N_Aktualisierung.h"
#include "bookings/M_Massnahmen_PfSchutz_Beobacht1.h"
#include "bookings/M_Massnahmen_Schlagnotizen.h"
#include "bookings/buchungsliste.h"
#include "buchungslistentest.h"
#include "core/routinen.h"
#include "masterdata/stammsatzfenster.h"
#include "platform/raster.h"
#include "kalenderpruefung.h"

namespace {

// Sets up one field and two plant-protection bookings of 10.03. and 14.05.2007. It makes the later
// one current and registers the booking list, which the observation windows read.
class BeobachtungenTest : public BuchungslistenTest {
protected:
    void SetUp() override {
        BuchungslistenTest::SetUp();
        schlag(1, "Acker", "1");
        hauptliste.setzeaktuellezeile(1);
        a_ = buchung("Pflanzenschutz", 1, "10.03.2007");
        b_ = buchung("Pflanzenschutz", 1, "14.05.2007");
        buchungen_.setzeids({a_, b_}, 1);
        offenebuchungslistesetzen(&buchungen_);
    }
    // The list is unregistered before the fixture and its buchungen_ member are destroyed, so no
    // later test finds it.
    void TearDown() override {
        offenebuchungslistesetzen(nullptr);
        BuchungslistenTest::TearDown();
    }
    // Writes an observation of Wirkung 'gut' for a booking and returns its ID. tage goes into
    // Alter_Tage and can hold fractions.
    qint64 beobachtung(qint64 kennung, const QString& datum, float tage = 3) {
        datenbank.ausfuehren(
            "insert into PfSchutz_Beobachtungen (Kennung, Datum, Alter_Tage, Wirkung) values (?, ?, "
            "?, 'gut')",
            {Wert(kennung), Wert::datum(datum), Wert(tage)});
        return datenbank.letzteid();
    }
    qint64 a_ = 0, b_ = 0;
    EinfacheBuchungsliste buchungen_;
};

TEST_F(BeobachtungenTest, ListeSortiertKopierenUndBuchungswechsel) {
    // The three observations are inserted out of date order. The list sorts them by date, puts
    // 10.05. in row 1 and starts on the last row.
    beobachtung(b_, "20.05.2007");
    const qint64 frueh = beobachtung(b_, "10.05.2007", 7);
    beobachtung(b_, "30.05.2007");
    M_Massnahmen_PfSchutz_Beobacht w;
    w.laden();
    EXPECT_EQ(w.windowTitle(), "Pflanzenschutz-Beobachtungen (Schlag: Acker / 1 vom 14.05.2007)");
    Raster* li = w.liste();
    ASSERT_EQ(li->zeilenanzahl(), 3);
    EXPECT_EQ(li->zelle("Datum", 1), "10.05.2007");
    EXPECT_EQ(li->aktuellezeile(), 3);

    li->setzeaktuellezeile(1);
    // The short input "2505" is completed to 25.05.2007. The copy keeps the age, the effect and
    // the booking, and gets a new ID above the original.
    dialoge.eingabe("Bitte geben Sie an, zu welchem neuen Datum", "2505")
        .meldung("Die markierte Buchung wurde auf das Datum 25.05.2007 kopiert.");
    klick(&w, "kopieren");
    EXPECT_EQ(anzahl("select count(*) from PfSchutz_Beobachtungen where Datum = '2007-05-25' and Alter_Tage = 7 "
                     "and Wirkung = 'gut' and Kennung = ? and ID > ?",
                     {Wert(b_), Wert(frueh)}),
              1);
    EXPECT_EQ(li->zeilenanzahl(), 4);
    // Input that is not a date is refused, and the count stays at 4.
    dialoge.eingabe("Bitte geben Sie an", "abc").meldung("Die markierte Buchung wurde nicht kopiert.");
    klick(&w, "kopieren");
    EXPECT_EQ(anzahl("select count(*) from PfSchutz_Beobachtungen"), 4);

    // Next on the last booking goes to the first, which has no observations.
    klick(&w, "comnächster(1)");
    EXPECT_EQ(buchungen_.aktuellebuchung(), a_);
    EXPECT_EQ(li->zeilenanzahl(), 0);
    EXPECT_EQ(w.windowTitle(), "Pflanzenschutz-Beobachtungen (Schlag: Acker / 1 vom 10.03.2007)");
    // On a booking without observations, change, delete and copy each give their own message
    // instead of acting.
    dialoge.meldung("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten.")
        .meldung("Bitte markieren Sie zuerst den Datensatz, den Sie löschen möchten.")
        .meldung(
            "Bitte markieren Sie zuerst einen Datensatz, der kopiert und unter einem anderen Datum wieder "
            "eingefügt werden soll!");
    for (const char* k : {"ändern", "löschen", "kopieren"}) klick(&w, QString::fromUtf8(k));
    klick(&w, "comnächster(0)");
    EXPECT_EQ(buchungen_.aktuellebuchung(), b_);
    // Back on b_, delete removes a row without asking, and four rows become three.
    klick(&w, "löschen");  // no confirmation: the newest goes at once
    EXPECT_EQ(anzahl("select count(*) from PfSchutz_Beobachtungen"), 3);
}

TEST_F(BeobachtungenTest, EingabeNeuUndAendern) {
    datenbank.ausfuehren("insert into Liste_Sonstigesbeobacht (Inhalt) values ('Hagel')");
    // The proposed date is this date, and the age is counted from the booking of 14.05., giving 6
    // days.
    tagesdatum = "20.05.2007";
    M_Massnahmen_PfSchutz_Beobacht w;
    w.laden();
    // The handler runs when the entry dialog of that name opens, and drives it before the window's
    // "neu" click returns.
    fenster.dann("M_Maßnahmen_PfSchutz_Beobacht1", [this](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Pflanzenschutz-Beobachtungseingabe");
        EXPECT_EQ(d->findChild<QLineEdit*>("t(0)")->text(), "20.05.2007");
        EXPECT_EQ(d->findChild<QLineEdit*>("tz(0)")->text(), "6");
        EXPECT_EQ(d->findChild<QLineEdit*>("tz(1)")->text(), "0");
        EXPECT_FALSE(d->findChild<QPushButton*>("ok(1)")->isVisibleTo(d));
        d->findChild<QLineEdit*>("t(0)")->setText("");
        dialoge.meldung("Das Datum muß eingegeben werden.");
        klick(d, "ok(0)");
        d->findChild<QLineEdit*>("t(0)")->setText("18.05.2007");
        d->findChild<QLineEdit*>("tz(0)")->setText("4");
        // The temperature box starts at 0, and a step down keeps it at 0.
        klick(d->findChild<QWidget*>("UpDown(1)"), "runter");  // 0 stays 0
        d->findChild<QLineEdit*>("tz(2)")->setText("3");
        d->findChild<QComboBox*>("kom(2)")->setEditText("Ziel mit 25 Zeichen ......");
        // The apostrophe is stored as a backtick, as the check below Sonst_2 shows.
        d->findChild<QComboBox*>("kom(7)")->setEditText("Frost's");
        d->findChild<QComboBox*>("kom(6)")->setEditText("hagel");
        // ok(2) saves, clears the free-text box and keeps the dialog open for the next entry.
        klick(d, "ok(2)");  // saves and stays with a fresh proposal
        EXPECT_EQ(d->findChild<QComboBox*>("kom(7)")->currentText(), "");
        EXPECT_TRUE(d->isVisible());
        klick(d, "abbrechen");
    });
    klick(&w, "neu");
    Datensatzgruppe r = datenbank.abfrage("select * from PfSchutz_Beobachtungen");
    ASSERT_EQ(r.anzahl(), 1);
    EXPECT_EQ(feldtext(r["Datum"]), "18.05.2007");
    // The age typed by hand, 4, is stored instead of the proposal.
    EXPECT_EQ(r["Alter_Tage"].single(), 4.0f);
    EXPECT_EQ(r["Temperatur"].ganzzahl(), 0);
    EXPECT_EQ(r["Windstärke"].ganzzahl(), 3);
    EXPECT_EQ(feldtext(r["Sonst_2"]), "Frost`s");
    EXPECT_EQ(r["Kennung"].ganzzahl(), b_);
    EXPECT_EQ(w.liste()->zeilenanzahl(), 1);  // read again when the entry window closed
}

TEST_F(BeobachtungenTest, EingabeLeerlaeufeKuerzenUndListen) {
    datenbank.ausfuehren("insert into Liste_Sonstigesbeobacht (Inhalt) values ('Hagel')");
    M_Massnahmen_PfSchutz_Beobacht w;
    w.laden();
    eingabemodus = "Neu";
    // The entry window is built directly so the test can move the focus itself. processEvents lets
    // each focus change take effect before the checks.
    M_Massnahmen_PfSchutz_Beobacht1 e(&w);
    e.laden();
    e.show();
    QApplication::setActiveWindow(&e);
    auto* ziel = e.findChild<QComboBox*>("kom(2)");
    ziel->setFocus();
    ziel->setEditText("1234567890123456789012345");
    auto* sonst = e.findChild<QComboBox*>("kom(7)");
    sonst->setFocus();
    QApplication::processEvents();
    // Leaving the box cuts the 25 digits to 20.
    EXPECT_EQ(ziel->currentText(), "12345678901234567890");
    sonst->setEditText("Wind");
    e.findChild<QComboBox*>("kom(6)")->setFocus();
    QApplication::processEvents();
    // A new free text, once left, is added at the end of all three free-text lists and stored once
    // in Liste_Sonstigesbeobacht.
    for (const char* k : {"kom(6)", "kom(7)", "kom(8)"})
        EXPECT_EQ(e.findChild<QComboBox*>(k)->findText("Wind"), e.findChild<QComboBox*>(k)->count() - 1) << k;
    EXPECT_EQ(anzahl("select count(*) from Liste_Sonstigesbeobacht where Inhalt = 'Wind'"), 1);
    auto* t0 = e.findChild<QLineEdit*>("t(0)");
    t0->setFocus();
    t0->setText("1803");
    sonst->setFocus();
    QApplication::processEvents();
    // "1803" takes the year of the booking. The age is counted to 14.05.: 13 days left in March,
    // 30 in April and 14 in May make 57, negative because the observation lies earlier.
    EXPECT_EQ(t0->text(), "18.03.2007");
    EXPECT_EQ(e.findChild<QLineEdit*>("tz(0)")->text(), "-57");  // the booking of 14.05. lies later
}

// The date box of each small booking window closes its calendar on every character key, also on
// one the box does not take, and keeps its text then.
TEST_F(BeobachtungenTest, DatumsfeldSchliesstDenKalenderBeiJedemZeichen) {
    M_Massnahmen_PfSchutz_Beobacht liste;
    liste.laden();
    bearbeitungsmodus = "Neu";
    eingabemodus = "Neu";
    M_Massnahmen_Schlagnotizen notizen;
    M_Massnahmen_N_Aktualisierung nmin;
    M_Massnahmen_PfSchutz_Beobacht1 eingabe(&liste);
    // Each window is shown alone and hidden again, so the key goes to one date box at a time.
    TevFenster* faelle[] = {&notizen, &nmin, &eingabe};
    for (TevFenster* w : faelle) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->laden();
        auto* calend = w->findChild<QCalendarWidget*>("calend");
        auto* datum = w->findChild<QLineEdit*>("t(0)");
        ASSERT_TRUE(calend && datum);
        w->show();
        klick(w, "calender(0)");
        EXPECT_EQ(kalenderfehler(calend, datum), "");
        const QString vorher = datum->text();
        QTest::keyClick(datum, Qt::Key_X);
        EXPECT_FALSE(calend->isVisible());
        // X is not taken into the date box; the text stays as before, but the calendar still
        // closes.
        EXPECT_EQ(datum->text(), vorher);
        w->hide();
    }
}

}  // namespace
