/*
 * Drives the field entry dialog S_Schlageingabe. Each test sets the mode, opens the dialog modally
 * and works it from a callback, then checks the Schläge rows it wrote. In "Neu" mode the form
 * starts from defaults or from the saved standard mask file. In "Ändern" mode it fills from the
 * current main-list row, and the two oknächster buttons save and step through the rows with
 * wrap-around. Each expected message or question is registered with `dialoge` before the click
 * that raises it. Parcel numbers and nematode findings are written when they are entered, whatever
 * the dialog ends with.
 */
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "fields/S_Schlageingabe.h"
#include "core/feldliste.h"
#include "core/globale.h"
#include "platform/raster.h"
#include "core/routinen.h"
#include "schlagtesthilfe.h"
#include "platform/textdatei.h"
#include "tevtest.h"

namespace {

// Only the reason line of the refusal text. The other expected messages in this file are also
// given in part.
const QString fehlteingabe =
    "...der Schlag, Parzelle, Schlag-Größe und die bewirtschaftete Fläche angegeben werden muß.";

// The fixture adds lookups of the dialog's controls by object name. Text boxes are named t(i) and
// number boxes tz(i).
class SchlageingabeTest : public HauptlistenTest {
protected:
    // Opens the window in the mode and lets `arbeit` work it.
    void oeffnen(const QString& modus, std::function<void(S_Schlageingabe*)> arbeit) {
        // The mode must be set before the window is built and laden() runs below.
        schlageingabemodus = modus;
        // The callback runs while zeigemodal below is still waiting. That is why capturing
        // `arbeit` and the test's locals by reference holds.
        fenster.dann("S_Schlageingabe", [&](QDialog* d) {
            auto* w = static_cast<S_Schlageingabe*>(d);
            // Making the dialog the active window lets setFocus and the leave handling behave as
            // with a user at the keys.
            QApplication::setActiveWindow(w);
            arbeit(w);
            // If the work left the dialog open, reject closes it so that zeigemodal returns and
            // the test goes on.
            if (w->isVisible()) w->reject();
        });
        S_Schlageingabe w;
        w.laden();
        zeigemodal(&w, nullptr);
    }
    static QLineEdit* box(QWidget* d, const QString& name) { return d->findChild<QLineEdit*>(name); }
    static QComboBox* kom(QWidget* d, const QString& name) { return d->findChild<QComboBox*>(name); }
    static QCheckBox* kasten(QWidget* d, const QString& name) { return d->findChild<QCheckBox*>(name); }
    static QPushButton* knopf(QWidget* d, const QString& name) { return d->findChild<QPushButton*>(name); }
    static QLabel* label(QWidget* d, const QString& name) { return d->findChild<QLabel*>(name); }
    static QLineEdit* tz(QWidget* d, int i) { return box(d, QString("tz(%1)").arg(i)); }
    // Types into a number box and leaves it, which runs its leave rules.
    static void zahl(QWidget* d, int i, const QString& text) {
        tippen(tz(d, i), text);
        verlassen(box(d, "t(0)"));
    }
    Wert spalte(const QString& sql) { return datenbank.wert(sql); }
};

// Rows with IDs 1, 2 and 7 exist only in other years, so the new 2007 row gets ID 8.
TEST_F(SchlageingabeTest, NeuerSchlagOhneVorgabenPruefungUndSpeichern) {
    schlaganlegen(datenbank, 1, 2005, "A", "1", 1);
    schlaganlegen(datenbank, 2, 2006, "B", "1", 1);
    schlaganlegen(datenbank, 7, 2008, "C", "1", 1);
    oeffnen("Neu", [&](S_Schlageingabe* d) {
        EXPECT_EQ(d->windowTitle(), "Schlag eingeben/ändern");
        // The "previous" button is hidden when entering a new field.
        EXPECT_FALSE(knopf(d, "oknächster(1)")->isVisible());
        EXPECT_EQ(kom(d, "komeigentum")->currentText(), "eigen");
        EXPECT_EQ(kom(d, "kombodenart")->currentText(), "Mittel");
        // Size and managed area start at 0 with four decimals. tz(2) is the DB factor and starts
        // at 1. The twelve other numbers start at 0 with two decimals.
        EXPECT_EQ(tz(d, 0)->text(), "0,0000");
        EXPECT_EQ(tz(d, 1)->text(), "0,0000");
        EXPECT_EQ(tz(d, 2)->text(), "1,0000");
        for (int i = 3; i <= 14; ++i) EXPECT_EQ(tz(d, i)->text(), "0,00") << i;
        EXPECT_TRUE(kasten(d, "konaktiv")->isChecked());
        for (const char* k : {"kontallage", "konwindlage", "konwasserschutz", "konnaturschutz"})
            EXPECT_FALSE(kasten(d, k)->isChecked()) << k;

        // OK on the empty form gives the refusal and leaves the dialog open.
        dialoge.meldung(fehlteingabe);
        knopf(d, "ok")->click();

        // Text longer than its column cannot be typed.
        tippen(box(d, "t(0)"), QString(35, 'S'));
        EXPECT_EQ(box(d, "t(0)")->text().size(), 30);
        tippen(box(d, "t(0)"), "Acker's");
        tippen(box(d, "t(1)"), "Nord");
        zahl(d, 0, "12,5");
        EXPECT_EQ(tz(d, 0)->text(), "12,5000");
        // The size 12.5 is copied into the managed area, which was still 0.
        EXPECT_EQ(tz(d, 1)->text(), "12,5000");
        zahl(d, 1, "14");
        // A managed area of 14 is above the size, so it falls back to 12.5.
        EXPECT_EQ(tz(d, 1)->text(), "12,5000");
        zahl(d, 1, "10");
        // The Humusgehalt of 150 is stored as 100, while the Krumentiefe of 150 is stored as
        // typed.
        zahl(d, 5, "150");  // Humusgehalt
        zahl(d, 3, "150");  // Krumentiefe
        zahl(d, 13, "12345678");
        // Only seven characters are accepted, so 12345678 arrives as 1234567 and is then
        // formatted.
        EXPECT_EQ(tz(d, 13)->text(), "1234567,00");  // seven characters typed at most
        tippen(kom(d, "komeigenschaft"), "  lehmig  ");
        verlassen(box(d, "t(0)"));
        // The combo box text is trimmed when it is left.
        EXPECT_EQ(kom(d, "komeigenschaft")->currentText(), "lehmig");
        d->findChild<QPlainTextEdit*>("t(4)")->setPlainText(" Notiz mit 'Zitat' ");
        knopf(d, "ok")->click();
        EXPECT_FALSE(d->isVisible());
    });
    // listenneulesen counts the requests to reload the main list. The one save made here asks
    // once.
    EXPECT_EQ(listenneulesen, 1);
    Datensatzgruppe r = datenbank.abfrage("select * from Schläge where Jahr = 2007");
    ASSERT_EQ(r.anzahl(), 1);
    EXPECT_EQ(r.feld("ID").ganzzahl(), 8);
    // The apostrophe typed in the name is stored as a backtick.
    EXPECT_EQ(feldtext(r.feld("Schlag")), "Acker`s");
    EXPECT_EQ(feldtext(r.feld("Schlagfläche_ha")), "12,5");
    EXPECT_EQ(feldtext(r.feld("Fläche_Bew")), "10");
    EXPECT_EQ(feldtext(r.feld("DB_Faktor")), "1");
    EXPECT_EQ(feldtext(r.feld("Humusgehalt_P")), "100");
    EXPECT_EQ(feldtext(r.feld("Krumentiefe_cm")), "150");
    // The default soil "Mittel" is stored as 1.
    EXPECT_EQ(r.feld("Bodenart").ganzzahl(), 1);
    EXPECT_EQ(feldtext(r.feld("Eigentum")), "eigen");
    EXPECT_EQ(feldtext(r.feld("Bewirtschaftet")), "J");
    EXPECT_EQ(feldtext(r.feld("Tallage")), "N");
    EXPECT_EQ(feldtext(r.feld("Bodeneigenschaft")), "lehmig");
    EXPECT_EQ(r.feld("Anmerkungen").text(), " Notiz mit 'Zitat' ");
    EXPECT_EQ(r.feld("Selektiert").text(), "");
    EXPECT_TRUE(r.feld("L_Saat").istNull());
}

TEST_F(SchlageingabeTest, DbFaktorUndFehlendeFlaechen) {
    struct Fall {
        const char* getippt;
        const char* gezeigt;
    };
    // The DB factor is held between 0.5 and 1.5. Values outside are replaced by the limit and
    // shown with two decimals, for example 0,3 → 0,50 and 2 → 1,50. Values inside are rounded to
    // two places but shown with four decimals, for example 1,234 → 1,2300.
    const Fall faelle[] = {{"0,3", "0,50"}, {"2", "1,50"}, {"1,2", "1,2000"}, {"1,234", "1,2300"}};
    oeffnen("Neu", [&](S_Schlageingabe* d) {
        for (const auto& f : faelle) {
            zahl(d, 2, f.getippt);
            EXPECT_EQ(tz(d, 2)->text(), f.gezeigt) << f.getippt;
        }
        // Size 0, managed area 0, or an empty name or parcel: the message and no row.
        tippen(box(d, "t(0)"), "A");
        tippen(box(d, "t(1)"), "1");
        zahl(d, 0, "5");
        // Size 5 with managed area 0 is refused.
        zahl(d, 1, "0");
        dialoge.meldung(fehlteingabe);
        knopf(d, "ok")->click();
        zahl(d, 1, "5");
        // A parcel of spaces counts as empty, so OK is refused again and the dialog stays open.
        tippen(box(d, "t(1)"), "   ");
        dialoge.meldung(fehlteingabe);
        knopf(d, "ok")->click();
        EXPECT_TRUE(d->isVisible());
        // A negative size passes.
        tippen(box(d, "t(1)"), "1");
        // Only a size of 0 is refused. A negative size saves, the dialog closes without a message,
        // and one row results.
        zahl(d, 0, "-3");
        knopf(d, "ok")->click();
    });
    EXPECT_EQ(feldtext(spalte("select Schlagfläche_ha from Schläge")), "-3");
    EXPECT_EQ(spalte("select count(*) from Schläge").ganzzahl(), 1);
}

// The "standard" button writes the current location, soil and site values to S_Schlageingabe.TV7.
// The file must match the reference file, and the next new entry starts from it.
TEST_F(SchlageingabeTest, StandardmaskeSchreibenUndLesen) {
    oeffnen("Neu", [&](S_Schlageingabe* d) {
        tippen(box(d, "t(2)"), "Feldkirchen");
        tippen(box(d, "t(3)"), "0815");
        // Index 2 of the ownership list is "verpachtet", and index 3 of the soil list is
        // "Moorboden".
        kom(d, "komeigentum")->setCurrentIndex(2);
        kom(d, "kombodenart")->setCurrentIndex(3);
        kom(d, "komeigenschaft")->setEditText("steinig");
        kom(d, "komlage")->setEditText("Hanglage");
        kom(d, "kompächter")->setEditText("Huber");
        zahl(d, 5, "2,5");
        zahl(d, 14, "-12");
        kasten(d, "konwindlage")->setChecked(true);
        kasten(d, "konnaturschutz")->setChecked(true);
        dialoge.meldung(
            "Die Standardwerte (Gemarkung, Bodeneigenschaften und Lagedaten) wurden als Standard gesichert und "
            "werden ab sofort bei jeder Schlag-Neueingabe als Standardwerte vorgegeben.");
        knopf(d, "standard")->click();
    });
    vergleichemitreferenz(pfad("S_Schlageingabe.TV7"), "S_Schlageingabe.TV7");

    oeffnen("Neu", [&](S_Schlageingabe* d) {
        EXPECT_EQ(box(d, "t(2)")->text(), "Feldkirchen");
        EXPECT_EQ(box(d, "t(3)")->text(), "0815");
        EXPECT_EQ(kom(d, "komeigentum")->currentText(), "verpachtet");
        EXPECT_EQ(kom(d, "kombodenart")->currentText(), "Moorboden");
        EXPECT_EQ(kom(d, "komeigenschaft")->currentText(), "steinig");
        EXPECT_EQ(kom(d, "komlage")->currentText(), "Hanglage");
        EXPECT_EQ(kom(d, "kompächter")->currentText(), "Huber");
        // The DB factor, name and size are not taken from the standard file, so they show their
        // cleared values.
        EXPECT_EQ(tz(d, 2)->text(), "1,0000");
        EXPECT_EQ(tz(d, 5)->text(), "2,50");
        EXPECT_EQ(tz(d, 14)->text(), "-12,00");
        EXPECT_TRUE(kasten(d, "konwindlage")->isChecked());
        EXPECT_FALSE(kasten(d, "kontallage")->isChecked());
        EXPECT_TRUE(kasten(d, "konnaturschutz")->isChecked());
        EXPECT_EQ(box(d, "t(0)")->text(), "");
        EXPECT_EQ(tz(d, 0)->text(), "0,0000");
    });

    // A file that ends early or holds a word where a number belongs keeps the cleared values.
    ASSERT_TRUE(textdateischreiben(pfad("S_Schlageingabe.TV7"), {"Nur", "", "neun", " 7 "}));
    oeffnen("Neu", [&](S_Schlageingabe* d) {
        EXPECT_EQ(box(d, "t(2)")->text(), "Nur");
        EXPECT_EQ(kom(d, "komeigentum")->currentText(), "eigen");
        EXPECT_EQ(kom(d, "kombodenart")->currentText(), "Mittel");
        EXPECT_EQ(tz(d, 2)->text(), "1,0000");
    });
}

// Field 3 has a 2007 row and a 2006 row with different parcels, and fields 5 and 6 exist in 2007.
// The main list holds the three 2007 fields.
class SchlagAendernTest : public SchlageingabeTest {
protected:
    void SetUp() override {
        SchlageingabeTest::SetUp();
        schlaganlegen(datenbank, 3, 2007, "Acker", "Nord", 2);
        schlaganlegen(datenbank, 3, 2006, "Acker", "Nord 2006", 2);
        schlaganlegen(datenbank, 5, 2007, "Wiese", "Süd", 1);
        schlaganlegen(datenbank, 6, 2007, "Koppel", "Ost", 3);
        datenbank.ausfuehren(
            "update Schläge set L_Saat = '2007-04-02', L_Saatgut = 'Weizen', Humusgehalt_P = 2.5,"
            " Wasserschutzgebiet = 'J', Bodenart = 2, Grafikdatei = 'bild''1.jpg' where ID = 3 and Jahr = 2007");
        for (const auto& [id, s, p] : {std::tuple{3, "Acker", "Nord"}, {5, "Wiese", "Süd"}, {6, "Koppel", "Ost"}})
            hauptliste.zeileanfuegen({QString::number(id), s, p, "2"});
        // Main-list rows count from 1, so row 1 is field 3.
        hauptliste.setzeaktuellezeile(1);
    }
};

TEST_F(SchlagAendernTest, FuelltAusDerZeileUndSpeichertNurSie) {
    // Parcels of 1.5 and 1 in 2007 exceed the size of 2, which gives a difference of -0,5. The
    // 2006 parcel does not count.
    flurnummeranlegen(datenbank, 3, 2007, "101", 1.5f);
    flurnummeranlegen(datenbank, 3, 2007, "100", 1);
    flurnummeranlegen(datenbank, 3, 2006, "99", 1);
    datenbank.ausfuehren(
        "insert into Nemathoden (Datum, Bemerkung, Kennung) values ('2004-05-01', 'alt', 3), ('2007-05-01', 'neu', 3)");
    oeffnen("Ändern", [&](S_Schlageingabe* d) {
        EXPECT_TRUE(knopf(d, "oknächster(1)")->isVisible());
        EXPECT_EQ(box(d, "t(1)")->text(), "Nord");
        EXPECT_EQ(tz(d, 0)->text(), "2,0000");
        EXPECT_EQ(tz(d, 5)->text(), "2,50");
        EXPECT_EQ(kom(d, "kombodenart")->currentText(), "Schwer");
        EXPECT_TRUE(kasten(d, "konwasserschutz")->isChecked());
        // The seed date stored as 2007-04-02 is shown as 02.04.2007.
        EXPECT_EQ(label(d, "bezhinweis(0)")->text(), "02.04.2007");
        EXPECT_EQ(label(d, "bezhinweis(5)")->text(), "Weizen");
        EXPECT_EQ(label(d, "bezhinweis(4)")->text(), "bild'1.jpg");
        EXPECT_EQ(label(d, "bezhinweis(4)")->toolTip(), "bild'1.jpg");
        // Parcels of this crop year only, by number; findings of every year.
        auto* flur = d->findChild<Raster*>("dataflur");
        ASSERT_EQ(flur->zeilenanzahl(), 2);
        // The parcels are sorted by number, so "100" comes first, in row 1.
        EXPECT_EQ(flur->zelle("Flurnummer", 1), "100");
        EXPECT_EQ(d->findChild<Raster*>("datanematoden")->zeilenanzahl(), 2);
        // More parcel area than size: shown at load without a message.
        EXPECT_EQ(label(d, "differenzflur")->text(), "-0,5000");

        tippen(box(d, "t(1)"), "Nordteil");
        knopf(d, "ok")->click();
    });
    // Only the 2007 row of field 3 is written. The picture link and parcels stay as they were, and
    // no row is added.
    EXPECT_EQ(feldtext(spalte("select Parzelle from Schläge where ID = 3 and Jahr = 2007")), "Nordteil");
    EXPECT_EQ(feldtext(spalte("select Parzelle from Schläge where ID = 3 and Jahr = 2006")), "Nord 2006");
    EXPECT_EQ(feldtext(spalte("select Grafikdatei from Schläge where ID = 3 and Jahr = 2007")), "bild'1.jpg");
    EXPECT_EQ(spalte("select count(*) from Flurnummern where Kennung = 3").ganzzahl(), 3);
    EXPECT_EQ(spalte("select count(*) from Schläge").ganzzahl(), 4);
}

// The label shows the size of 2 minus the sum of the parcels. The one parcel of 1 gives 1,0000.
// Adding 200 with 1,5 brings the sum to 2.5, which gives -0,5 and the warning. Changing it to 0,5
// gives a sum of 1.5 and a difference of 0,5, with no warning.
TEST_F(SchlagAendernTest, FlurnummernBuchenLoeschenUndDifferenz) {
    flurnummeranlegen(datenbank, 3, 2007, "100", 1);
    oeffnen("Ändern", [&](S_Schlageingabe* d) {
        auto* flur = d->findChild<Raster*>("dataflur");
        EXPECT_EQ(label(d, "differenzflur")->text(), "1,0000");
        fenster.dann("S_Flurnummer_buchen", [&](QDialog* p) {
            tippen(p->findChild<QLineEdit*>("t(0)"), "200");
            tippen(p->findChild<QLineEdit*>("tz(0)"), "1,5");
            p->findChild<QPushButton*>("ok(0)")->click();
        });
        dialoge.meldung(
            "Hinweis:\r\n\r\nDie Summe der Einzelflurstücke nach Flurnummern ist flächenmäßig höher als die "
            "Gesamtfläche des Schlags!");
        knopf(d, "flurneu")->click();
        ASSERT_EQ(flur->zeilenanzahl(), 2);
        EXPECT_EQ(label(d, "differenzflur")->text(), "-0,5000");

        // Row 2 is parcel "200", after "100" in number order, and the booking dialog opens filled
        // with it.
        flur->setzeaktuellezeile(2);
        fenster.dann("S_Flurnummer_buchen", [&](QDialog* p) {
            EXPECT_EQ(p->findChild<QLineEdit*>("t(0)")->text(), "200");
            tippen(p->findChild<QLineEdit*>("tz(0)"), "0,5");
            p->findChild<QPushButton*>("ok(0)")->click();
        });
        knopf(d, "flurändern")->click();
        EXPECT_EQ(label(d, "differenzflur")->text(), "0,5000");

        flur->setzeaktuellezeile(1);
        // Deleting row 1 removes parcel "100" at once, with no question.
        knopf(d, "flurlöschen")->click();
        EXPECT_EQ(flur->zeilenanzahl(), 1);
        // Row 0 is no data row, so the delete button gives the hint instead.
        flur->setzeaktuellezeile(0);
        dialoge.meldung("Wenn Sie einen Datensatz ändern oder löschen möchten");
        knopf(d, "flurlöschen")->click();
        knopf(d, "cmdabbrechen")->click();
    });
    // Stored the moment they were entered or deleted, whatever Abbrechen does.
    Datensatzgruppe r = datenbank.abfrage("select Flurnummer, Jahr, Kennung from Flurnummern");
    ASSERT_EQ(r.anzahl(), 1);
    EXPECT_EQ(feldtext(r.feld(0)), "200");
    EXPECT_EQ(r.feld(1).ganzzahl(), 2007);
    EXPECT_EQ(r.feld(2).ganzzahl(), 3);
}

TEST_F(SchlagAendernTest, NematodenDatumWirdGeprueft) {
    oeffnen("Ändern", [&](S_Schlageingabe* d) {
        auto* nem = d->findChild<Raster*>("datanematoden");
        knopf(d, "nematodenneu")->click();
        ASSERT_EQ(nem->zeilenanzahl(), 1);
        ASSERT_TRUE(nem->zelleoffen());
        QLineEdit* feld = nullptr;
        // The editor of the open cell is the one visible line edit in the grid's viewport.
        for (auto* e : nem->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) feld = e;
        ASSERT_TRUE(feld);
        // The 31st of February is no date, so the message appears and the cell stays open.
        feld->setText("31.02");
        dialoge.meldung("Das Datum muß korrekt eingegeben werden. Mit ESC brechen Sie die Eingabe ab!");
        QTest::keyClick(feld, Qt::Key_Return);
        // Lets the queued events of the closing edit run before the cell state is checked.
        QCoreApplication::processEvents();
        EXPECT_TRUE(nem->zelleoffen());
        feld->setText("1.3.07");
        QTest::keyClick(feld, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(nem->zelleoffen());
        knopf(d, "cmdabbrechen")->click();
    });
    Datensatzgruppe r = datenbank.abfrage("select Datum, Kennung from Nemathoden");
    ASSERT_EQ(r.anzahl(), 1);
    // The short date 1.3.07 is stored in full, and it stays after Cancel.
    EXPECT_EQ(r.feld(0).text(), "01.03.2007");
    EXPECT_EQ(r.feld(1).ganzzahl(), 3);
}

TEST_F(SchlagAendernTest, NaechsterUndVorherigerMitUmlauf) {
    oeffnen("Ändern", [&](S_Schlageingabe* d) {
        // Rows run 1 to 3. "Previous" from row 1 wraps to row 3, and "next" from row 3 wraps to
        // row 1, each after saving the shown field.
        knopf(d, "oknächster(1)")->click();  // before row 1: the last
        EXPECT_EQ(hauptliste.aktuellezeile(), 3);
        EXPECT_EQ(box(d, "t(0)")->text(), "Koppel");
        tippen(box(d, "t(1)"), "Ost neu");
        knopf(d, "oknächster(0)")->click();  // after the last: row 1
        EXPECT_EQ(hauptliste.aktuellezeile(), 1);
        EXPECT_EQ(box(d, "t(0)")->text(), "Acker");
        knopf(d, "oknächster(1)")->click();
        // What is stored shows, not what the list held.
        EXPECT_EQ(box(d, "t(1)")->text(), "Ost neu");
    });
    // With a single row, "next" saves and refills the same field, and the dialog stays open.
    hauptliste.leeren();
    hauptliste.zeileanfuegen({"5", "Wiese", "Süd", "1"});
    oeffnen("Ändern", [&](S_Schlageingabe* d) {
        tippen(box(d, "t(1)"), "Mitte 2");
        knopf(d, "oknächster(0)")->click();
        EXPECT_EQ(box(d, "t(1)")->text(), "Mitte 2");
        EXPECT_TRUE(d->isVisible());
    });
    EXPECT_EQ(feldtext(spalte("select Parzelle from Schläge where ID = 5")), "Mitte 2");
}

TEST_F(SchlagAendernTest, BewirtschaftetBodenartUndGeografischeLage) {
    oeffnen("Ändern", [&](S_Schlageingabe* d) {
        // Entering and leaving the soil list without a change sets no flag.
        kom(d, "kombodenart")->setFocus();
        verlassen(box(d, "t(0)"));
        EXPECT_EQ(einstellwerte[5], 0);
        kom(d, "kombodenart")->setFocus();
        kom(d, "kombodenart")->setCurrentIndex(0);
        verlassen(box(d, "t(0)"));
        EXPECT_EQ(einstellwerte[5], 1);

        kasten(d, "konaktiv")->setChecked(false);
        kom(d, "komlage")->setEditText("Kuppe");
        // Unticking "managed" gives the note on the next save. That save adds "Kuppe" to the
        // location list.
        dialoge.meldung("Sie haben den Schlag auf 'Nicht Bewirtschaftet' eingestellt.");
        knopf(d, "oknächster(0)")->click();
        // The next field: the same new word once more, and in other letters.
        kom(d, "komlage")->setEditText("Kuppe");
        dialoge.meldung("Sie haben den Schlag auf 'Nicht Bewirtschaftet' eingestellt.");
        kasten(d, "konaktiv")->setChecked(false);
        knopf(d, "oknächster(1)")->click();
        // Back on the first field, refilled unticked: no note again.
        EXPECT_FALSE(kasten(d, "konaktiv")->isChecked());
        // "KUPPE" differs only in letter case and is still added as a second entry.
        kom(d, "komlage")->setEditText("KUPPE");
        knopf(d, "ok")->click();
    });
    EXPECT_EQ(spalte("select count(*) from Liste_Geogr_Lage where Inhalt = 'Kuppe'").ganzzahl(), 2);  // case-blind
    EXPECT_EQ(spalte("select count(*) from Liste_Geogr_Lage where Inhalt = 'Kuppe' collate binary").ganzzahl(), 1);
    EXPECT_EQ(feldtext(spalte("select Bewirtschaftet from Schläge where ID = 3 and Jahr = 2007")), "N");
    // The soil index 0 chosen above is stored as 0.
    EXPECT_EQ(spalte("select Bodenart from Schläge where ID = 3 and Jahr = 2007").ganzzahl(), 0);
}

TEST_F(SchlageingabeTest, NeuerSchlagKeineFlurnummernUndNematoden) {
    oeffnen("Neu", [&](S_Schlageingabe* d) {
        // In new mode the parcel and nematode buttons give a note and do nothing else.
        dialoge.meldung("Die Flurnummern können nur über 'Schlag ändern' eingetragen werden.");
        knopf(d, "flurneu")->click();
        dialoge.meldung("Die Nematoden-Untersuchungen können nur über 'Schlag ändern' eingetragen werden.");
        knopf(d, "nematodenneu")->click();
        // The next new field after a save, with its note.
        tippen(box(d, "t(0)"), "A");
        tippen(box(d, "t(1)"), "1");
        zahl(d, 0, "1");
        // After the save of a new field, "next" gives this note and clears the form for the next
        // entry.
        dialoge.meldung(
            "Der Schlag wurde eingefügt. In der Tabelle wird er erst sichtbar, wenn Sie das Schlageingabemodul "
            "wieder schließen.");
        knopf(d, "oknächster(0)")->click();
        EXPECT_EQ(box(d, "t(0)")->text(), "");
        tippen(box(d, "t(0)"), "B");
        tippen(box(d, "t(1)"), "1");
        zahl(d, 0, "1");
        knopf(d, "ok")->click();
    });
    // With no rows at all, the two new fields get IDs 1 and 2.
    EXPECT_EQ(spalte("select group_concat(ID) from (select ID from Schläge order by ID)").text(), "1,2");
}

TEST_F(SchlageingabeTest, GrafikverknuepfungHoechstens80Zeichen) {
    oeffnen("Neu", [&](S_Schlageingabe* d) {
        auto* l = label(d, "bezhinweis(4)");
        // Viewing with no picture linked gives this message.
        dialoge.meldung("Bitte wählen Sie zuerst die Grafik aus!");
        knopf(d, "grafikansehen(0)")->click();
        knopf(d, "grafikansehen(1)")->click();  // nothing to remove: no question

        // 1 + 75 + 4 characters make exactly 80, which is accepted.
        const QString achtzig = "/" + QString(75, 'b') + ".jpg";
        d->grafiksetzen(achtzig);
        EXPECT_EQ(l->text(), achtzig);
        EXPECT_EQ(l->toolTip(), achtzig);
        dialoge.meldung(
            "Der Dateiname darf höchstens 80 Zeichen lang sein. Bitte kopieren Sie die Grafikdateien vor der "
            "Auswahl ggf. in ein neues Verzeichnis!");
        // 81 characters are refused with the message, and the link shown before is cleared as
        // well.
        d->grafiksetzen("/" + QString(76, 'b') + ".jpg");
        EXPECT_EQ(l->text(), "");

        d->grafiksetzen("/x/feld.jpg");
        dialoge.frage(
            "Soll die Grafikdatei wirklich entfernt werden? Es wird nur der Link zur Grafikdatei /x/feld.jpg entfernt. "
            "Die Datei selbst wird nicht gelöscht!",
            Antwort::Nein);
        // The question names the linked file. Answering No keeps the link, and Yes removes it.
        knopf(d, "grafikansehen(1)")->click();
        EXPECT_EQ(l->text(), "/x/feld.jpg");
        dialoge.frage("Soll die Grafikdatei wirklich entfernt werden?", Antwort::Ja);
        knopf(d, "grafikansehen(1)")->click();
        EXPECT_EQ(l->text(), "");
    });
}

}  // namespace

namespace {

// A stored ownership outside the five entries, or spelt otherwise, is kept as it is stored.
TEST_F(SchlagAendernTest, GespeichertesEigentumBleibtWieEsSteht) {
    // 'Tausch' is no entry of the list, and 'Gepachtet' differs from the entry 'gepachtet' only in
    // letter case.
    datenbank.ausfuehren("update Schläge set Eigentum = 'Tausch' where ID = 3 and Jahr = 2007");
    datenbank.ausfuehren("update Schläge set Eigentum = 'Gepachtet' where ID = 5 and Jahr = 2007");
    oeffnen("Ändern", [&](S_Schlageingabe* d) {
        EXPECT_EQ(kom(d, "komeigentum")->currentText(), "Tausch");
        // "Next" saves field 3 with its stored ownership and loads field 5.
        knopf(d, "oknächster(0)")->click();
        EXPECT_EQ(kom(d, "komeigentum")->currentText(), "Gepachtet");
        EXPECT_EQ(kom(d, "komeigentum")->findText("Tausch"), -1);  // the entries are the field's own
        knopf(d, "ok")->click();
    });
    EXPECT_EQ(feldtext(spalte("select Eigentum from Schläge where ID = 3 and Jahr = 2007")), "Tausch");
    EXPECT_EQ(feldtext(spalte("select Eigentum from Schläge where ID = 5 and Jahr = 2007")), "Gepachtet");
}

// After "OK Nächster" on a new field the next entry starts in its first box; Enter moves on
// from a check box as from any box.
TEST_F(SchlageingabeTest, NachOkNaechsterUndEnterAufKontrollkaestchen) {
    // Return on a check box moves focus on without toggling it and without pressing the default OK
    // button.
    oeffnen("Neu", [&](S_Schlageingabe* d) {
        QCheckBox* aktiv = kasten(d, "konaktiv");
        aktiv->setFocus();
        QTest::keyClick(aktiv, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), aktiv);
        EXPECT_TRUE(aktiv->isChecked());
        EXPECT_TRUE(d->isVisible());

        tippen(box(d, "t(0)"), "Acker");
        tippen(box(d, "t(1)"), "Nord");
        zahl(d, 0, "2");
        dialoge.meldung("Der Schlag wurde eingefügt.");
        // After saving a new field with "next", focus goes back to the empty name box.
        knopf(d, "oknächster(0)")->click();
        EXPECT_EQ(QApplication::focusWidget(), box(d, "t(0)"));
        EXPECT_TRUE(box(d, "t(0)")->text().isEmpty());
    });
    EXPECT_EQ(spalte("select count(*) from Schläge where Schlag = 'Acker'").ganzzahl(), 1);
}

}  // namespace

namespace {

// A finding begun with "Neu" and left without a date does not stay; a wrong date is refused
// with one message, even when the message takes the focus.
TEST_F(SchlagAendernTest, AbgebrocheneNematodeBleibtNichtStehen) {
    // A new finding row left by Escape is removed. A wrong date gives its message once.
    oeffnen("Ändern", [&](S_Schlageingabe* d) {
        auto* nem = d->findChild<Raster*>("datanematoden");
        knopf(d, "nematodenneu")->click();
        ASSERT_TRUE(nem->zelleoffen());
        QLineEdit* feld = nullptr;
        for (auto* e : nem->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) feld = e;
        ASSERT_TRUE(feld);
        feld->setText("31.02");
        dialoge.meldung("Das Datum muß korrekt eingegeben werden.");
        QTest::keyClick(feld, Qt::Key_Return);
        // A focus loss caused by the window losing activation, as when the message box takes the
        // focus, must neither close the cell nor raise a second message.
        QFocusEvent ausdemfenster(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(feld, &ausdemfenster);
        QCoreApplication::processEvents();
        EXPECT_TRUE(nem->zelleoffen());

        QTest::keyClick(feld, Qt::Key_Escape);
        QCoreApplication::processEvents();
        // Escape removes the new undated row, and the dialog stays open.
        EXPECT_EQ(nem->zeilenanzahl(), 0);
        EXPECT_TRUE(d->isVisible());

        // A second new row, left by closing the window, is not stored either.
        knopf(d, "nematodenneu")->click();  // and left by closing the window
        knopf(d, "cmdabbrechen")->click();
    });
    EXPECT_EQ(spalte("select count(*) from Nemathoden").ganzzahl(), 0);
}

}  // namespace
