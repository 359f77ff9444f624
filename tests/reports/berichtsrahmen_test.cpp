/*
 * Tests the shared report dialog frame Berichtsrahmen through B_Wartezeit_Ernte, other report
 * dialogs and Probebericht, a small member built here. It checks how the options and the year and
 * date boxes become caption dates, and how typing, arrow steps and the calendar change them. It
 * also checks that closing stores the choices in einstellwerte and einstelltexte for the next
 * dialog, and that a refused run leaves its output files alone. Each test sets the stored settings
 * first and then calls laden(), which reads them into the controls.
 */
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include "berichttest.h"
#include "core/H_Hilfe.h"
#include "farm/V_Lager_Listen.h"
#include "reports/B_Deckungsbeitrag_Abschreibungen.h"
#include "reports/B_Deckungsbeitrag_EinVerkauf.h"
#include "reports/B_Deckungsbeitrag_Frucht.h"
#include "reports/B_Deckungsbeitrag_Pacht.h"
#include "reports/B_Deckungsbeitrag_Schlag.h"
#include "reports/B_Anbauplanung.h"
#include "reports/B_Massnahmen.h"
#include "reports/B_Massnahmen_Ereignisbericht.h"
#include "reports/B_Massnahmen_Schlagbezogen.h"
#include "reports/B_Max_Du_PfMittel.h"
#include "reports/B_Naehrstoffmessung.h"
#include "reports/B_Nemathoden_listen.h"
#include "reports/B_Pacht.h"
#include "reports/B_PfSchutz_Beobachtungen.h"
#include "reports/B_Spritzfolge.h"
#include "reports/B_Wartezeit_Ernte.h"
#include "fensterbild.h"
#include "kalenderpruefung.h"

namespace {

// A member with every control of a column-choice list, to check the frame's kept choices.
class Probebericht : public Berichtsrahmen {
public:
    // Builds the frame from aufbau() and adds one check box of its own; behalten ties it to
    // einstellwerte[40], which laden() reads into it and closing writes back, as the column-choice
    // test shows.
    explicit Probebericht(Zeitrahmen zeit = Zeitrahmen::voll(Beschriftung::Daten))
        : Berichtsrahmen(aufbau(std::move(zeit)), nullptr) {
        eigen = new QCheckBox("Nur die letzte Messung", this);
        eigen->setObjectName("nurletztemessung");
        eigenbereich()->addWidget(eigen);
        behalten(eigen, 40);
    }
    // laeufe counts runs that got past laufpruefen(); spaltenbeimlauf holds the columns ticked at
    // the last such run.
    int laeufe = 0;
    QStringList spaltenbeimlauf;
    QCheckBox* eigen;

protected:
    void listen(int) override {
        // A refused run returns before counting, so laeufe stays unchanged when the frame rejects
        // the input.
        if (!laufpruefen()) return;
        ++laeufe;
        spaltenbeimlauf = angekreuztespalten();
    }

private:
    // spaltenwahl 13 keeps the ticked columns in einstelltexte[13] as names between semicolons,
    // and sortierwahl {39} keeps the sort index in einstellwerte[39].
    static Berichtsaufbau aufbau(Zeitrahmen zeit) {
        Berichtsaufbau a;
        a.name = "B_Probe";
        a.titel = "Probe listen";
        a.zeit = std::move(zeit);
        a.spalten = {"Datum", "Nmin", "P2O5"};
        a.spaltenwahl = 13;
        a.sortierungen = {"Schlag", "Datum", "Nmin"};
        a.sortierwahl = {39};
        a.absteigend = true;
        return a;
    }
};

class BerichtsrahmenTest : public BerichtTest {
protected:
    // bez reads the caption label bezdatum(i), t the box t(i) and option the button optizeit(i),
    // each found by object name.
    static QString bez(QWidget* d, int i) { return kind<QLabel>(d, QString("bezdatum(%1)").arg(i))->text(); }
    static QLineEdit* t(QWidget* d, int i) { return kind<QLineEdit>(d, QString("t(%1)").arg(i)); }
    static QRadioButton* option(QWidget* d, int i) { return kind<QRadioButton>(d, QString("optizeit(%1)").arg(i)); }
};

TEST_F(BerichtsrahmenTest, BeschriftungFolgtOptionUndBoxen) {
    // today 15.03.2007, crop year from 1 July
    struct Fall {
        int option;
        QString boxen[4];
        QString jahre[2], daten[2];
        QString fehler;
    } faelle[] = {
        {0, {}, {"2007", "2007"}, {"01.07.2006", "30.06.2007"}, ""},
        {1, {"2005", "2007"}, {"2005", "2007"}, {"01.07.2004", "30.06.2007"}, ""},
        {2, {"", "", "01.03.2007", "15.03.2007"}, {"01.03.2007", "15.03.2007"}, {"01.03.2007", "15.03.2007"}, ""},
        {3, {}, {"01.01.1900", "31.12.2099"}, {"01.01.1900", "31.12.2099"}, ""},
        {1,
         {"2008", "2006"},
         {"2008", "2006"},
         {"01.07.2007", "30.06.2006"},
         "Der Berechnungszeitraum von... ist höher ist als der Berechnungszeitraum bis...!"},
        // a typed year that is no whole number is the range error
        {1, {"20*5", "2007"}, {"20*5", "2007"}, {"", ""}, "Der Berechnungszeitraum von... bis... ist nicht korrekt."},
        // whole years outside 1900..2099 still make a range of dates
        {1, {"1899", "2123"}, {"1899", "2123"}, {"01.07.1898", "30.06.2123"}, ""},
        {2,
         {"", "", "31.02.2007", "15.03.2007"},
         {"", "15.03.2007"},
         {"", "15.03.2007"},
         "Der Berechnungszeitraum von... bis... ist nicht korrekt."},
    };
    // Crop year 2007 runs from 01.07.2006 to 30.06.2007, so option 1 with 2005..2007 starts on
    // 01.07.2004. A reversed 2008..2006 still yields dates but sets the error text, and a year
    // like "20*5" yields no dates. The impossible 31.02.2007 empties its caption while the other
    // box keeps 15.03.2007.
    for (const Fall& f : faelle) {
        einstellwerte[14] = static_cast<qint16>(f.option);
        for (int i = 0; i < 4; ++i) einstelltexte[32 + i] = f.boxen[i];
        // Each pass builds fresh dialogs, so every case is read from the stored settings alone.
        B_Wartezeit_Ernte jahre;
        jahre.laden();
        EXPECT_EQ(bez(&jahre, 0), f.jahre[0]) << f.option;
        EXPECT_EQ(bez(&jahre, 1), f.jahre[1]) << f.option;
        EXPECT_EQ(berechnungszeitraum.fehlertext, f.fehler) << f.option;
        Probebericht daten;
        daten.laden();
        EXPECT_EQ(bez(&daten, 0), f.daten[0]) << f.option;
        EXPECT_EQ(bez(&daten, 1), f.daten[1]) << f.option;
    }
    // crop year from 1 January
    einstellwerte[12] = 1;
    einstellwerte[14] = 0;
    Probebericht d;
    d.laden();
    EXPECT_EQ(bez(&d, 0), "01.01.2007");
    EXPECT_EQ(bez(&d, 1), "31.12.2007");
}

TEST_F(BerichtsrahmenTest, UnmoeglichesDatumLeertDieBoxUndOkMeldetDenBereich) {
    einstellwerte[14] = 2;
    einstelltexte[34] = "01.03.2007";
    einstelltexte[35] = "15.03.2007";
    B_Wartezeit_Ernte d;
    d.laden();
    aktivieren(&d);
    t(&d, 2)->setFocus();
    t(&d, 2)->setText("31.02.2007");
    // Leaving the box checks it: 31.02.2007 is no date, so the box and the first caption are
    // emptied.
    t(&d, 3)->setFocus();
    EXPECT_EQ(t(&d, 2)->text(), "");
    EXPECT_EQ(bez(&d, 0), "");
    // a short date is completed from today
    t(&d, 3)->setText("5");
    // "5" takes its month and year from today and becomes 05.03.2007.
    t(&d, 2)->setFocus();
    EXPECT_EQ(t(&d, 3)->text(), "05.03.2007");
    dialoge.meldung("Der Berechnungszeitraum von... bis... ist nicht korrekt.");
    klick(&d, "ok");
    // The refused run writes no gridli.txt.
    EXPECT_FALSE(QFile::exists(pfad("gridli.txt")));
}

TEST_F(BerichtsrahmenTest, TippenWaehltDieOptionUndPfeileStellenDasJahr) {
    B_Wartezeit_Ernte d;
    d.laden();
    aktivieren(&d);
    ASSERT_TRUE(option(&d, 0)->isChecked());
    // a letter is swallowed, but the year option is chosen all the same
    t(&d, 1)->setFocus();
    QTest::keyClicks(t(&d, 1), "x");
    EXPECT_TRUE(option(&d, 1)->isChecked());
    // the choice moves the focus to the first year box; the box left empty shows today's year
    EXPECT_EQ(t(&d, 1)->text(), "2007");
    EXPECT_EQ(QApplication::focusWidget(), t(&d, 0));
    t(&d, 3)->setFocus();
    QTest::keyClicks(t(&d, 3), "1.3.");
    // Typing into a date box selects option 2; the text stays as typed until the box is left.
    EXPECT_TRUE(option(&d, 2)->isChecked());
    EXPECT_EQ(t(&d, 3)->text(), "1.3.");

    auto* auf = kind<QAbstractSpinBox>(&d, "UpDown(0)");
    struct Fall {
        const char* vorher;
        int schritt;
        const char* nachher;
    } faelle[] = {{"", 1, "1900"},      {"2100", 1, "2099"}, {"2100", -1, "2099"}, {"1899", -1, "1900"},
                  {"1900", -1, "1900"}, {"2006", 1, "2007"}, {"*12", 1, "1900"},   {"123", -1, "1900"}};
    // An empty or non-numeric box steps to 1900, values beyond 1900..2099 are clamped from either
    // side, and every step selects option 1.
    for (const Fall& f : faelle) {
        t(&d, 0)->setText(f.vorher);
        f.schritt > 0 ? auf->stepUp() : auf->stepDown();
        EXPECT_EQ(t(&d, 0)->text(), f.nachher) << f.vorher << " " << f.schritt;
        EXPECT_TRUE(option(&d, 1)->isChecked());
    }
    // leaving a year box completes it from today's year
    for (auto [ein, aus] : {std::pair{"", "2007"}, {"7", "2007"}, {"95", "2095"}, {"1999", "1999"}}) {
        // Short years take today's century: "7" becomes 2007 and "95" becomes 2095, not 1995.
        t(&d, 0)->setFocus();
        t(&d, 0)->setText(ein);
        t(&d, 1)->setFocus();
        EXPECT_EQ(t(&d, 0)->text(), aus) << ein;
    }
}

TEST_F(BerichtsrahmenTest, KalenderSchaltetUndUebernimmtDasDatum) {
    B_Wartezeit_Ernte d;
    d.laden();
    aktivieren(&d);
    auto* kal = kind<QCalendarWidget>(&d, "calend");
    EXPECT_FALSE(kal->isVisible());
    klick(&d, "calender(1)");
    // calender(1) opens the calendar for the second date box t(3) and selects option 2;
    // kalenderfehler must return an empty text for it.
    EXPECT_EQ(kalenderfehler(kal, t(&d, 3)), "");
    EXPECT_TRUE(option(&d, 2)->isChecked());
    kal->setSelectedDate(QDate(2007, 2, 28));
    emit kal->clicked(QDate(2007, 2, 28));
    // A click on a date closes the calendar and writes the date into the box and the second
    // caption at once.
    EXPECT_FALSE(kal->isVisible());
    EXPECT_EQ(t(&d, 3)->text(), "28.02.2007");
    EXPECT_EQ(bez(&d, 1), "28.02.2007");
    // typing into a date box hides the calendar
    klick(&d, "calender(0)");
    ASSERT_TRUE(kal->isVisible());
    QTest::keyClicks(t(&d, 2), "1");
    EXPECT_FALSE(kal->isVisible());

    // the stock lists take the picked date into the caption line only when its box is left
    V_Lager_Listen l;
    l.laden();
    aktivieren(&l);
    klick(&l, "calender(1)");
    auto* lkal = kind<QCalendarWidget>(&l, "calend");
    ASSERT_TRUE(lkal->isVisible());
    lkal->setFocus();
    lkal->setSelectedDate(QDate(2007, 2, 28));
    emit lkal->clicked(QDate(2007, 2, 28));
    EXPECT_EQ(t(&l, 3)->text(), "28.02.2007");
    // Before the box is left the caption is still empty.
    EXPECT_EQ(bez(&l, 1), "");
    t(&l, 2)->setFocus();
    EXPECT_EQ(bez(&l, 1), "28.02.2007");
}

TEST_F(BerichtsrahmenTest, AktuellerSchlagOhneZeileMeldetUndLaesstGridliStehen) {
    // gridli.txt is filled beforehand, so the test can show that a refused run leaves it as it
    // was.
    QFile f(pfad("gridli.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("vorher");
    f.close();
    schlag(1, "Acker");
    ernte(1, "10.08.2007");
    pfschutz(1, "01.08.2007", "10.08.2007");
    // With scope index 3 and option 3 stored, ok finds no current field marked, shows the message
    // and writes neither gridli.txt nor S_INFOS.TXT.
    einstellwerte[6] = 3;
    einstellwerte[14] = 3;
    for (auto* d : std::initializer_list<Berichtsrahmen*>{new B_Wartezeit_Ernte, new B_Massnahmen_Ereignisbericht}) {
        d->laden();
        dialoge.meldung("Es ist kein (aktueller) Schlag markiert.");
        d->findChild<QPushButton*>("ok")->click();
        delete d;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "vorher");
    EXPECT_FALSE(QFile::exists(pfad("S_INFOS.TXT")));
}

TEST_F(BerichtsrahmenTest, GewaehltesBleibtUndGiltFuerDenNaechstenDialog) {
    {
        B_Wartezeit_Ernte d;
        d.laden();
        kind<QComboBox>(&d, "komschlag")->setCurrentIndex(5);
        option(&d, 2)->setChecked(true);
        t(&d, 0)->setText("2004");
        t(&d, 1)->setText("2006");
        t(&d, 2)->setText("01.02.2007");
        t(&d, 3)->setText("28.02.2007");
        // beenden stores the scope index in einstellwerte[6], the option in einstellwerte[14] and
        // the four boxes in einstelltexte[32..35].
        klick(&d, "beenden");
    }
    EXPECT_EQ(einstellwerte[6], 5);
    EXPECT_EQ(einstellwerte[14], 2);
    EXPECT_EQ(einstelltexte[32], "2004");
    EXPECT_EQ(einstelltexte[35], "28.02.2007");
    // Both dialog kinds read the same stored settings, so choices made in one appear in the other.
    for (Berichtsrahmen* d :
         std::initializer_list<Berichtsrahmen*>{new B_Wartezeit_Ernte, new B_Massnahmen_Ereignisbericht}) {
        d->laden();
        EXPECT_EQ(kind<QComboBox>(d, "komschlag")->currentIndex(), 5);
        EXPECT_TRUE(option(d, 2)->isChecked());
        EXPECT_EQ(t(d, 0)->text(), "2004");
        EXPECT_EQ(t(d, 1)->text(), "2006");
        EXPECT_EQ(t(d, 2)->text(), "01.02.2007");
        EXPECT_EQ(t(d, 3)->text(), "28.02.2007");
        EXPECT_EQ(bez(d, 0), "01.02.2007");
        delete d;
    }
    // stored indexes out of range are held within the scopes and options
    einstellwerte[6] = 40;
    einstellwerte[14] = -3;
    B_Wartezeit_Ernte d;
    d.laden();
    // Scope 40 is clamped to the last index, 8, and option -3 falls back to option 0.
    EXPECT_EQ(kind<QComboBox>(&d, "komschlag")->currentIndex(), 8);
    EXPECT_TRUE(option(&d, 0)->isChecked());
    // the window's close box stores as "Schließen" does
    kind<QComboBox>(&d, "komschlag")->setCurrentIndex(1);
    // reject() stores the settings as beenden does, so scope 1 is kept.
    d.reject();
    EXPECT_EQ(einstellwerte[6], 1);
}

TEST_F(BerichtsrahmenTest, SpaltenwahlSortierungUndEigeneWerteBleiben) {
    // ";Datum;P2O5;" ticks the first and third columns; slots 39, 36 and 40 give sort index 2, the
    // checked konsort box and the checked own box.
    einstelltexte[13] = ";Datum;P2O5;";
    einstellwerte[39] = 2;
    einstellwerte[36] = 1;
    einstellwerte[40] = 1;
    einstellwerte[14] = 3;
    {
        Probebericht d;
        d.laden();
        auto* l = kind<QListWidget>(&d, "liste");
        EXPECT_EQ(l->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(l->item(1)->checkState(), Qt::Unchecked);
        EXPECT_EQ(l->item(2)->checkState(), Qt::Checked);
        EXPECT_EQ(kind<QComboBox>(&d, "komsort")->currentIndex(), 2);
        EXPECT_TRUE(kind<QCheckBox>(&d, "konsort")->isChecked());
        EXPECT_TRUE(d.eigen->isChecked());
        // "Keine", then a run: every column is listed and stays ticked
        klick(&d, "alle(1)");
        // With no column ticked, the run lists all three in their listed order.
        klick(&d, "ok");
        EXPECT_EQ(d.spaltenbeimlauf, QStringList({"Datum", "Nmin", "P2O5"}));
        klick(&d, "alle(1)");
        kind<QComboBox>(&d, "komsort")->setCurrentIndex(1);
        d.eigen->setChecked(false);
        klick(&d, "beenden");
    }
    // With no column ticked, the stored choice is a lone ";".
    EXPECT_EQ(einstelltexte[13], ";");
    EXPECT_EQ(einstellwerte[39], 1);
    EXPECT_EQ(einstellwerte[40], 0);
    // a sort index beyond the list is not applied
    einstellwerte[39] = 7;
    Probebericht d;
    d.laden();
    // Index 7 exceeds the three sort entries, so the box stays at 0.
    EXPECT_EQ(kind<QComboBox>(&d, "komsort")->currentIndex(), 0);
}

TEST_F(BerichtsrahmenTest, ZeitrahmenDerAnderenDialogarten) {
    // one crop year: option 2 with "7" shows 2007 in both captions
    {
        Probebericht d(Zeitrahmen::einzeljahr(43, 44));
        d.laden();
        aktivieren(&d);
        EXPECT_EQ(t(&d, 0)->text(), "2007");  // S[44] = 0 starts at today's year
        t(&d, 0)->setFocus();
        t(&d, 0)->setText("7");
        option(&d, 2)->setChecked(true);
        // Moving the focus to ok leaves box t(0), which completes "7" to 2007 before the captions
        // are read.
        kind<QPushButton>(&d, "ok")->setFocus();
        EXPECT_EQ(bez(&d, 0), "2007");
        EXPECT_EQ(bez(&d, 1), "2007");
        option(&d, 1)->setChecked(true);
        EXPECT_EQ(bez(&d, 0), "2006");  // the crop year before the current one
    }
    // a range of crop years with the requirement year on the chosen crop year
    {
        einstellwerte[85] = 1;
        // wirtschaftsjahre(38, 3) adds the requirement-year box t(2) beside the range; option 2
        // covers 1900..2099, and stepping t(2) selects option 1.
        Probebericht d(Zeitrahmen::wirtschaftsjahre(38, 3));
        d.laden();
        EXPECT_EQ(t(&d, 2)->text(), "2007");
        option(&d, 2)->setChecked(true);
        EXPECT_EQ(bez(&d, 0), "1900");
        EXPECT_EQ(bez(&d, 1), "2099");
        kind<QAbstractSpinBox>(&d, "UpDown(2)")->stepUp();
        EXPECT_EQ(t(&d, 2)->text(), "2008");
        EXPECT_TRUE(option(&d, 1)->isChecked());
    }
    // day counts stay within 0..999
    {
        einstellwerte[74] = 999;
        // tageszahlen(74, 75) uses whole day counts: 999 cannot step up, 0 cannot step down, and
        // beenden stores the typed 12 in einstellwerte[74].
        Probebericht d(Zeitrahmen::tageszahlen(74, 75));
        d.laden();
        kind<QAbstractSpinBox>(&d, "UpDown(0)")->stepUp();
        kind<QAbstractSpinBox>(&d, "UpDown(1)")->stepDown();
        EXPECT_EQ(t(&d, 0)->text(), "999");
        EXPECT_EQ(t(&d, 1)->text(), "0");
        t(&d, 0)->setText("12");
        klick(&d, "beenden");
        EXPECT_EQ(einstellwerte[74], 12);
    }
}

TEST_F(BerichtsrahmenTest, HilfeZeigtDenAbschnittDesDialogs) {
    B_Wartezeit_Ernte d;
    d.laden();
    // The help file must exist before hilfe is clicked; hilfethema then receives the dialog's
    // name, and the help window's title names its section.
    hilfedateianlegen();
    QString titel;
    fenster.dann("H_Hilfe", [&titel](QDialog* h) {
        titel = h->windowTitle();
        h->reject();
    });
    klick(&d, "hilfe");
    EXPECT_EQ(hilfethema, "B_Wartezeit_Ernte");
    EXPECT_EQ(titel, "Hilfe zu: Eingehaltene Wartezeiten bei Ernten");
}

// Pictures of the dialogs for docs/: run under Xvfb with TEV_FOTOS set to the target folder.
TEST_F(BerichtsrahmenTest, Bildschirmfotos) {
    const QString ziel = qEnvironmentVariable("TEV_FOTOS");
    // Without TEV_FOTOS the test is skipped, so normal runs write no pictures.
    if (ziel.isEmpty()) GTEST_SKIP() << "TEV_FOTOS nicht gesetzt";
    // Option 1 with 2005..2007 gives every dialog the same year range in its picture.
    einstellwerte[14] = 1;
    einstelltexte[32] = "2005";
    einstelltexte[33] = "2007";
    auto foto = [&](Berichtsrahmen* d, const QString& datei, bool kalender) {
        d->laden();
        aktivieren(d);
        // The short wait lets the shown dialog paint before it is grabbed.
        QTest::qWait(100);
        if (kalender) {
            // the calendar is a pop-up beside its date box, which may reach beyond the dialog
            klick(d, "calender(0)");
            EXPECT_TRUE(fensterbild(d, kind<QCalendarWidget>(d, "calend")).save(ziel + "/" + datei));
        } else {
            EXPECT_TRUE(d->grab().save(ziel + "/" + datei));
        }
        // Each dialog is deleted after its picture, so only one is open at a time.
        delete d;
    };
    foto(new B_Wartezeit_Ernte, "B_Wartezeit_Ernte.png", false);
    foto(new B_Massnahmen_Ereignisbericht, "B_Massnahmen_Ereignisbericht.png", true);
    foto(new B_Massnahmen_Schlagbezogen, "B_Massnahmen_Schlagbezogen.png", false);
    foto(new B_Massnahmen, "B_Massnahmen.png", false);
    foto(new B_Spritzfolge, "B_Spritzfolge.png", false);
    foto(new B_Naehrstoffmessung, "B_Naehrstoffmessung.png", false);
    foto(new B_Nemathoden_listen, "B_Nemathoden_listen.png", false);
    foto(new B_PfSchutz_Beobachtungen, "B_PfSchutz_Beobachtungen.png", false);
    foto(new B_Anbauplanung, "B_Anbauplanung.png", false);
    foto(new B_Max_Du_PfMittel, "B_Max_Du_PfMittel.png", false);
    foto(new B_Pacht, "B_Pacht.png", false);
    foto(new B_Deckungsbeitrag_Schlag, "B_Deckungsbeitrag_Schlag.png", true);
    foto(new B_Deckungsbeitrag_Frucht, "B_Deckungsbeitrag_Frucht.png", false);
    foto(new B_Deckungsbeitrag_Pacht, "B_Deckungsbeitrag_Pacht.png", false);
    foto(new B_Deckungsbeitrag_Abschreibungen, "B_Deckungsbeitrag_Abschreibungen.png", false);
    foto(new B_Deckungsbeitrag_EinVerkauf, "B_Deckungsbeitrag_EinVerkauf.png", true);
}

}  // namespace
