/*
 * Drives the balance dialog through the window table in its three forms, D_Nährstoffgaben,
 * D_Feldstallbilanz_DVO and D_Humusbilanz, and checks box limits, the calendar, messages, stored
 * settings and the lists it hands on. Each test queues a handler with fenster.dann before the
 * action that shows a window, and the handler works that window while it is open. Expected
 * messages are announced through dialoge.meldung before the click that raises them. Settings are
 * read back from einstellwerte and einstelltexte once the dialog has closed, and a later opening
 * shows them again.
 */
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <tuple>

#include "app/fensteroeffner_app.h"
#include "core/hauptfenster.h"
#include "core/fensteroeffner.h"
#include "core/globale.h"
#include "fertiliser/bilanzdialog.h"
#include "platform/listendatei.h"
#include "tevtest.h"
#include "kalenderpruefung.h"

namespace {

class BilanzdialogTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        fensteroeffnerallesregistrieren();
        // The dialog finds the marked field in this main list; TearDown sets nullptr again before
        // hauptliste is destroyed with the fixture.
        hauptfenstersetzen(&hauptliste);
        // Field A of 2 ha for 2007 with ID 1, the same ID the tests later put into the main list's
        // row.
        datenbank.ausfuehren(
            "insert into Schläge (ID, Jahr, Schlag, Parzelle, Schlagfläche_ha, Bewirtschaftet) "
            "values (1, 2007, 'A', '1', 2, 'J')");
    }
    void TearDown() override {
        hauptfenstersetzen(nullptr);
        TevTest::TearDown();
    }
    // Opens the dialog through the window table and lets `arbeit` work it; closes it with "Schließen".
    void oeffnen(const QString& name, std::function<void(Bilanzdialog*)> arbeit) {
        fenster.dann(name, [&](QDialog* d) {
            auto* w = static_cast<Bilanzdialog*>(d);
            // Focus moves reach widgets of the active window, and eingeben relies on them to run
            // the checks that fire when a box loses focus.
            QApplication::setActiveWindow(w);
            arbeit(w);
            if (w->isVisible()) knopf(w, "beenden")->click();
        });
        ASSERT_TRUE(fensteroeffnen(name, nullptr));
    }
    // Boxes are named t(0), t(1) and t(2); findChild gives nullptr when one is absent, which the
    // Humus test checks.
    static QLineEdit* t(QWidget* d, int i) { return d->findChild<QLineEdit*>(QString("t(%1)").arg(i)); }
    static QPushButton* knopf(QWidget* d, const QString& n) { return d->findChild<QPushButton*>(n); }
    static QComboBox* scope(QWidget* d) { return d->findChild<QComboBox*>("komschlag"); }
    // Setting the text alone runs no check: focus enters the box, then moving it to the scope
    // combo makes the dialog apply its limits and rewrite the text the tests read.
    static void eingeben(QWidget* d, int i, const QString& text) {
        t(d, i)->setFocus();
        t(d, i)->setText(text);
        scope(d)->setFocus();
    }
    EinfachesHauptfenster hauptliste{{"ID"}};
};

TEST_F(BilanzdialogTest, ProzentfeldGrenzenUndGemerkteEinstellungen) {
    oeffnen("D_Nährstoffgaben", [&](Bilanzdialog* d) {
        EXPECT_EQ(d->windowTitle(), "Nährstoffgaben durch Düngungen");
        EXPECT_EQ(scope(d)->count(), 9);
        EXPECT_EQ(t(d, 2)->text(), "0");  // a new settings file holds 0; the limits apply on leaving
        // Percent limits: 30 rises to the minimum 50, 120 falls to the maximum 100, an empty box
        // becomes 50 and 75 stays.
        for (const auto& [ein, aus] : {std::pair{"30", "50"}, {"120", "100"}, {"", "50"}, {"75", "75"}}) {
            eingeben(d, 2, ein);
            EXPECT_EQ(t(d, 2)->text(), aus) << ein;
        }
        // A short date is written out as dd.MM.yyyy, and an impossible one such as 31.02. empties
        // the box.
        eingeben(d, 0, "1.1.2007");
        EXPECT_EQ(t(d, 0)->text(), "01.01.2007");
        eingeben(d, 1, "31.02.2007");
        EXPECT_EQ(t(d, 1)->text(), "");
        eingeben(d, 1, "31.12.2007");
        knopf(d, "calender(0)")->click();
        EXPECT_EQ(kalenderfehler(d->findChild<QCalendarWidget*>("calend"), t(d, 0)), "");
        scope(d)->setCurrentIndex(1);
        d->findChild<QCheckBox*>("konalles")->setChecked(true);
    });
    // After closing, the percent is in einstellwerte[58], the scope index in einstellwerte[6] and
    // the two dates in einstelltexte[34] and [35]; another form shows them on opening.
    EXPECT_EQ(einstellwerte[58], 75);
    EXPECT_EQ(einstellwerte[6], 1);
    EXPECT_EQ(einstelltexte[34], "01.01.2007");
    EXPECT_EQ(einstelltexte[35], "31.12.2007");
    oeffnen("D_Feldstallbilanz_DVO", [&](Bilanzdialog* d) {
        EXPECT_EQ(t(d, 2)->text(), "75");
        EXPECT_EQ(scope(d)->currentIndex(), 1);
        EXPECT_EQ(t(d, 0)->text(), "01.01.2007");
    });
    // konalles is not stored: it is unchecked again on the next opening.
    oeffnen("D_Nährstoffgaben",
            [&](Bilanzdialog* d) { EXPECT_FALSE(d->findChild<QCheckBox*>("konalles")->isChecked()); });
}

TEST_F(BilanzdialogTest, ListenknopfMeldungenUndUebergabe) {
    // Scope index 3 is preset through the stored setting the dialog loads on opening.
    einstellwerte[6] = 3;
    oeffnen("D_Feldstallbilanz_DVO", [&](Bilanzdialog* d) {
        // The main list has no row yet, so "ok" reports that no field is marked; a start date
        // after the end then raises the time-range message.
        dialoge.meldung("Es ist kein (aktueller) Schlag markiert.");
        knopf(d, "ok")->click();
        hauptliste.zeileanfuegen({"1"});
        hauptliste.setzeaktuellezeile(1);
        t(d, 0)->setText("31.12.2007");
        t(d, 1)->setText("01.01.2007");
        dialoge.meldung("Der Zeitbereich muß korrekt eingegeben werden. Dies ist nicht der Fall!");
        knopf(d, "ok")->click();
        t(d, 0)->setText("01.01.2007");
        t(d, 1)->setText("31.12.2007");
        eingeben(d, 2, "60");
        Listeninhalt liste;
        // The list file gridli.txt is read while the list window is open, then that window is
        // rejected.
        fenster.dann("A_Zwischenliste", [&](QDialog* z) {
            ASSERT_TRUE(listelesen(pfad("gridli.txt"), liste));
            z->reject();
        });
        knopf(d, "ok")->click();
        ASSERT_GE(liste.zeilen.size(), 9);
        // The fourth list line echoes the 60 % entered above; the last line holds the total for
        // all fields.
        EXPECT_EQ(liste.zeilen[3].value(0), "Stickstoff aus org. N wurde zu 60% berücksichtigt");
        EXPECT_TRUE(liste.zeilen.last().value(0).startsWith("GESAMTBILANZ FÜR ALLE SCHLÄGE"));
    });
}

TEST_F(BilanzdialogTest, KeineDatenOhneEinzelbuchungen) {
    // Dates come through the stored settings; the fixture has a field but no single bookings, so
    // the list finds nothing.
    einstelltexte[34] = "01.01.2007";
    einstelltexte[35] = "31.12.2007";
    oeffnen("D_Nährstoffgaben", [&](Bilanzdialog* d) {
        d->findChild<QCheckBox*>("konalles")->setChecked(true);
        dialoge.meldung("Es wurden keine Daten gefunden!");
        knopf(d, "ok")->click();
    });
}

TEST_F(BilanzdialogTest, HinweisseiteUndKalender) {
    oeffnen("D_Feldstallbilanz_DVO", [&](Bilanzdialog* d) {
        QString titel;
        fenster.dann("A_Textausgabe", [&](QDialog* z) {
            titel = z->windowTitle();
            z->reject();
        });
        // duverordnung writes BDUVO1.TXT, shows it in a text window named after the file, and the
        // file must match its reference.
        knopf(d, "duverordnung")->click();
        EXPECT_EQ(ausgabedatei, "BDUVO1.TXT");
        EXPECT_EQ(titel, "Listen-Ausgabe BDUVO1.TXT");
        vergleichemitreferenz(pfad("BDUVO1.TXT"), "BDUVO1.TXT");

        auto* kalender = d->findChild<QCalendarWidget*>("calend");
        // The calendar button toggles: the second click hides the calendar, the third shows it
        // again.
        knopf(d, "calender(1)")->click();
        EXPECT_EQ(kalenderfehler(kalender, t(d, 1)), "");
        knopf(d, "calender(1)")->click();
        EXPECT_FALSE(kalender->isVisible());
        knopf(d, "calender(1)")->click();
        t(d, 1)->setText("31.12.2007");
        QKeyEvent buchstabe(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");  // the box does not take it
        // A key press in the box also hides the calendar and leaves the text as it was.
        QApplication::sendEvent(t(d, 1), &buchstabe);
        EXPECT_FALSE(kalender->isVisible());
        EXPECT_EQ(t(d, 1)->text(), "31.12.2007");
        knopf(d, "calender(1)")->click();
        // A picked date is written into t(1) as dd.MM.yyyy and closes the calendar.
        emit kalender->clicked(QDate(2007, 6, 30));
        EXPECT_EQ(t(d, 1)->text(), "30.06.2007");
        EXPECT_FALSE(kalender->isVisible());
    });
}

TEST_F(BilanzdialogTest, HumusJahreStellenUndErgaenzen) {
    oeffnen("D_Humusbilanz", [&](Bilanzdialog* d) {
        EXPECT_EQ(t(d, 2), nullptr);
        EXPECT_EQ(d->findChild<QCheckBox*>("konsplit")->text(), "Die Jahre aufsplitten nach Humusbildung und Abbau");
        // jahrstellen(box, step) moves a year; the results below show the range 1900 to 2099 is
        // held at both ends.
        d->jahrstellen(0, +1);
        EXPECT_EQ(t(d, 0)->text(), "1900");  // empty box
        t(d, 0)->setText("2099");
        d->findChild<QWidget*>("UpDown(0)")->findChild<QToolButton*>("hoch")->click();
        EXPECT_EQ(t(d, 0)->text(), "2099");
        t(d, 1)->setText("1900");
        d->jahrstellen(1, -1);
        EXPECT_EQ(t(d, 1)->text(), "1900");
        // Two digits gain the century 20, and an empty end box is filled with 2007.
        eingeben(d, 0, "26");
        EXPECT_EQ(t(d, 0)->text(), "2026");
        eingeben(d, 1, "");
        EXPECT_EQ(t(d, 1)->text(), "2007");
        // 2005 to 2015 spans eleven years, one above the allowed ten; the years are still stored
        // on closing, as einstelltexte[32] and [33] show.
        eingeben(d, 0, "2005");
        eingeben(d, 1, "2015");
        dialoge.meldung("Die Auswertung kann max. für 10 Jahre gemacht werden.");
        knopf(d, "ok")->click();
        fenster.dann("A_Textausgabe", [](QDialog* z) { z->reject(); });
        knopf(d, "duverordnung")->click();
        EXPECT_EQ(ausgabedatei, "HUMUS.TXT");
    });
    EXPECT_EQ(einstelltexte[32], "2005");
    EXPECT_EQ(einstelltexte[33], "2015");
}

// "Listen" shows the progress bar and hands a list over; when the list window has closed, the
// dialog has its old size and its buttons stand where they stood, so the next click hits them.
TEST_F(BilanzdialogTest, ListenLaesstGroesseUndKnoepfeStehen) {
    einstellwerte[6] = 3;
    hauptliste.zeileanfuegen({"1"});
    hauptliste.setzeaktuellezeile(1);
    for (const auto& [name, von, bis] : {std::tuple{"D_Nährstoffgaben", "01.01.2007", "31.12.2007"},
                                         {"D_Feldstallbilanz_DVO", "01.01.2007", "31.12.2007"},
                                         {"D_Humusbilanz", "2007", "2007"}}) {
        oeffnen(name, [&](Bilanzdialog* d) {
            t(d, 0)->setText(von);
            t(d, 1)->setText(bis);
            QApplication::processEvents();
            const QSize groesse = d->size();
            QHash<QString, QPoint> orte;
            for (QPushButton* k : d->findChildren<QPushButton*>()) orte[k->objectName()] = k->mapTo(d, QPoint());
            int listen = 0;
            fenster.dann("A_Zwischenliste", [&](QDialog* z) {
                ++listen;
                z->reject();
            });
            knopf(d, "ok")->click();
            QApplication::processEvents();
            EXPECT_EQ(listen, 1) << name;
            EXPECT_EQ(d->size(), groesse) << name;
            for (QPushButton* k : d->findChildren<QPushButton*>())
                EXPECT_EQ(k->mapTo(d, QPoint()), orte.value(k->objectName())) << name << " " << k->objectName().toStdString();
        });
    }
}

}  // namespace
