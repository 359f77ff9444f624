/*
 * Drives the parcel dialog S_Flurnummer_buchen for field 4 of 2007, in new mode and in change
 * mode. It covers input checks, the save that clears the inputs for the next parcel, the window
 * keeping its place, wrap-around paging and trimming of the lessor. flurlisteeinlesen copies the
 * field's parcels from the Flurnummern table into flurliste, the list the dialog pages through.
 * oeffnen sets eingabemodus and shows the dialog modally, while each test's fenster.dann callback
 * does the clicking. The widget helpers find text boxes, combo boxes kom(i) and buttons ok(i) by
 * object name.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "fields/S_Flurnummer_buchen.h"
#include "core/hauptfenster.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "schlagtesthilfe.h"
#include "tevtest.h"

namespace {

class FlurnummerTest : public HauptlistenTest {
protected:
    void SetUp() override {
        HauptlistenTest::SetUp();
        // Field 4 is added both to the main list and to the database; the parcels saved below
        // carry year 2007.
        hauptliste.zeileanfuegen({"4", "Acker", "Nord"});
        schlaganlegen(datenbank, 4, 2007, "Acker", "Nord", 5);
    }
    // The opener's parcel list as the field window holds it.
    void flurlisteeinlesen() {
        flurliste.leeren();
        // Columns come in the order of flurliste's column names, and ordering by Flurnummer makes
        // rows 1 to 3 hold "10", "20" and "30" in the change test.
        for (Datensatzgruppe r =
                 datenbank.abfrage("select Flurnummer, Größe_ha, Eigentum, Pächter_Flurnr, ID from Flurnummern"
                                   " where Kennung = 4 order by Flurnummer");
             !r.eof(); r.naechsterDatensatz())
            flurliste.zeileanfuegen(
                {feldtext(r.feld(0)), r.feld(1).text(), feldtext(r.feld(2)), feldtext(r.feld(3)), feldtext(r.feld(4))});
    }
    void oeffnen(const QString& modus) {
        eingabemodus = modus;
        S_Flurnummer_buchen w(&flurliste, nullptr);
        w.laden();
        zeigemodal(&w, nullptr);
    }
    static QLineEdit* box(QDialog* d, const char* name) { return d->findChild<QLineEdit*>(name); }
    static QComboBox* kom(QDialog* d, int i) { return d->findChild<QComboBox*>(QString("kom(%1)").arg(i)); }
    static QPushButton* ok(QDialog* d, int i) { return d->findChild<QPushButton*>(QString("ok(%1)").arg(i)); }

    EinfachesHauptfenster flurliste{{"Flurnummer", "Größe_ha", "Eigentum", "Pächter_Flurnr", "ID"}};
};

TEST_F(FlurnummerTest, NeuPrueftSpeichertUndLeertFuerDieNaechste) {
    // This parcel belongs to field 9 of 2005, yet its lessor must still be offered to field 4.
    flurnummeranlegen(datenbank, 9, 2005, "1", 1, "gepachtet", "Zobel");
    fenster.dann("S_Flurnummer_buchen", [&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Flurnummern eingeben/ändern");
        EXPECT_FALSE(ok(d, 1)->isVisible());
        EXPECT_EQ(box(d, "tz(0)")->text(), "0,0000");
        EXPECT_EQ(kom(d, 0)->currentText(), "eigen");
        QStringList eigen;
        for (int i = 0; i < kom(d, 0)->count(); ++i) eigen << kom(d, 0)->itemText(i);
        EXPECT_EQ(eigen, QStringList({"eigen", "fremd", "gepachtet", "getauscht", "verpachtet"}));
        // Lessors of every field and year.
        EXPECT_GE(kom(d, 1)->findText("Zobel"), 0);

        dialoge.meldung("Die Flurnummer muß eingegeben werden.");
        ok(d, 2)->click();
        // The apostrophe is stored as a backquote, as the check after closing shows; with the area
        // still 0 the save is refused.
        tippen(box(d, "t(0)"), "12'3");
        dialoge.meldung("Die Fläche muß größer als 0 sein.");
        ok(d, 2)->click();
        // A negative area is refused too, so nothing has been stored up to this point.
        tippen(box(d, "tz(0)"), "-2");
        dialoge.meldung("Die Fläche muß größer als 0 sein.");
        ok(d, 2)->click();
        EXPECT_EQ(datenbank.wert("select count(*) from Flurnummern where Kennung = 4").ganzzahl(), 0);

        // The box drops the letter while typing, and leaving the box formats 2 as "2,0000".
        tippen(box(d, "tz(0)"), "2a");
        EXPECT_EQ(box(d, "tz(0)")->text(), "2");
        verlassen(kom(d, 0));
        EXPECT_EQ(box(d, "tz(0)")->text(), "2,0000");
        kom(d, 0)->setCurrentText("gepachtet");
        tippen(kom(d, 1), "Maier");
        // ok(2) stores the parcel and leaves the dialog open.
        ok(d, 2)->click();
        // Stored; the inputs wait for the next parcel, the new lessor is offered.
        EXPECT_EQ(box(d, "t(0)")->text(), "");
        EXPECT_EQ(box(d, "tz(0)")->text(), "0,0000");
        EXPECT_EQ(kom(d, 0)->currentText(), "eigen");
        EXPECT_GE(kom(d, 1)->findText("Maier"), 0);
        EXPECT_TRUE(d->isVisible());

        tippen(box(d, "t(0)"), "200");
        tippen(box(d, "tz(0)"), "1,5");
        // ok(0) stores the second parcel and closes the dialog; its lessor is stored empty, since
        // the inputs were reset after the first save.
        ok(d, 0)->click();
        EXPECT_FALSE(d->isVisible());
    });
    oeffnen("Neu");

    // Ordering by ID gives the two saves in the order they were made.
    Datensatzgruppe r = datenbank.abfrage("select * from Flurnummern where Kennung = 4 order by ID");
    ASSERT_EQ(r.anzahl(), 2);
    EXPECT_EQ(feldtext(r.feld("Flurnummer")), "12`3");
    EXPECT_EQ(feldtext(r.feld("Größe_ha")), "2");
    EXPECT_EQ(feldtext(r.feld("Eigentum")), "gepachtet");
    EXPECT_EQ(feldtext(r.feld("Pächter_Flurnr")), "Maier");
    EXPECT_EQ(r.feld("Jahr").ganzzahl(), 2007);
    r.naechsterDatensatz();
    EXPECT_EQ(feldtext(r.feld("Flurnummer")), "200");
    EXPECT_EQ(feldtext(r.feld("Pächter_Flurnr")), "");
}

// Placed beside the field window, the window keeps its place and size across "OK + Nächster"
// (under a window manager the frame's size is known only after the first showing).
TEST_F(FlurnummerTest, BleibtBeimSpeichernAnSeinemPlatz) {
    QWidget schlagfenster;
    schlagfenster.resize(640, 480);
    schlagfenster.move(40, 30);
    schlagfenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&schlagfenster));
    // Position expected relative to the field window: 5000/15 and 2115/15 pixels, which are 333
    // and 141 under integer division.
    const QPoint platz = schlagfenster.pos() + QPoint(5000 / 15, 2115 / 15);
    eingabemodus = "Neu";
    // The field window is the parent the dialog places itself by.
    S_Flurnummer_buchen w(&flurliste, &schlagfenster);
    fenster.dann("S_Flurnummer_buchen", [&](QDialog* d) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        // The pause gives the window manager time to settle the frame before the position is
        // compared.
        QTest::qWait(300);
        EXPECT_EQ(d->pos(), platz);
        const QRect vorher = d->geometry();
        for (const char* nummer : {"7", "8"}) {
            tippen(box(d, "t(0)"), nummer);
            tippen(box(d, "tz(0)"), "1");
            // Each save must leave both geometry and position as they were before the first save.
            ok(d, 2)->click();
            QTest::qWait(300);
            EXPECT_EQ(d->geometry(), vorher) << nummer;
            EXPECT_EQ(d->pos(), platz) << nummer;
        }
        d->reject();
    });
    w.laden();
    zeigemodal(&w, nullptr);
    // Both parcels stay stored although the dialog was closed by reject.
    EXPECT_EQ(datenbank.wert("select count(*) from Flurnummern where Kennung = 4").ganzzahl(), 2);
}

TEST_F(FlurnummerTest, AendernSpeichertUndWandertMitUmlauf) {
    flurnummeranlegen(datenbank, 4, 2007, "10", 1, "eigen");
    flurnummeranlegen(datenbank, 4, 2007, "20", 2, "Tausch");  // an ownership outside the list
    flurnummeranlegen(datenbank, 4, 2007, "30", 3, "fremd", "Huber");
    flurlisteeinlesen();
    // Paging starts on the last row, "30".
    flurliste.setzeaktuellezeile(3);

    fenster.dann("S_Flurnummer_buchen", [&](QDialog* d) {
        EXPECT_TRUE(ok(d, 1)->isVisible());
        EXPECT_EQ(box(d, "t(0)")->text(), "30");
        EXPECT_EQ(box(d, "tz(0)")->text(), "3,0000");
        EXPECT_EQ(kom(d, 0)->currentText(), "fremd");
        EXPECT_EQ(kom(d, 1)->currentText(), "Huber");
        tippen(box(d, "tz(0)"), "3,25");
        // This save writes 3,25 for "30" before moving.
        ok(d, 2)->click();  // after the last row: the first
        EXPECT_EQ(flurliste.aktuellezeile(), 1);
        EXPECT_EQ(box(d, "t(0)")->text(), "10");
        ok(d, 1)->click();  // before the first row: the last
        EXPECT_EQ(flurliste.aktuellezeile(), 3);
        // The list is not re-read meanwhile: it shows what it held.
        EXPECT_EQ(box(d, "tz(0)")->text(), "3,0000");
        // This save writes row 3 as shown, 3,0000, back over the stored 3,25, then moves to row 2.
        ok(d, 1)->click();
        EXPECT_EQ(flurliste.aktuellezeile(), 2);
        EXPECT_EQ(kom(d, 0)->currentText(), "fremd");  // unknown ownership keeps the choice
        // Saves row 2 with the carried-over "fremd", which replaces "Tausch" in the database, and
        // closes.
        ok(d, 0)->click();
    });
    oeffnen("Ändern");

    // Kennung and Jahr are read too, to show that saves in change mode keep field 4 and 2007.
    Datensatzgruppe r =
        datenbank.abfrage("select Flurnummer, Größe_ha, Eigentum, Kennung, Jahr from Flurnummern order by Flurnummer");
    QStringList zeilen;
    for (; !r.eof(); r.naechsterDatensatz())
        zeilen << QStringList({feldtext(r.feld(0)), feldtext(r.feld(1)), feldtext(r.feld(2)), feldtext(r.feld(3)),
                               feldtext(r.feld(4))})
                      .join("|");
    // The third row was saved as shown then (3,0000), after its change to 3,25.
    EXPECT_EQ(zeilen, QStringList({"10|1|eigen|4|2007", "20|2|fremd|4|2007", "30|3|fremd|4|2007"}));
}

TEST_F(FlurnummerTest, EineZeileBleibtStehenUndPaechterWirdGekuerzt) {
    // With a single row, both paging directions land back on row 1.
    flurnummeranlegen(datenbank, 4, 2007, "10", 1);
    flurlisteeinlesen();
    fenster.dann("S_Flurnummer_buchen", [&](QDialog* d) {
        ok(d, 2)->click();
        EXPECT_EQ(flurliste.aktuellezeile(), 1);
        ok(d, 1)->click();
        EXPECT_EQ(flurliste.aktuellezeile(), 1);
        // The 37 typed characters come back as 28 x's once the box is left.
        tippen(kom(d, 1), "  " + QString(35, 'x'));
        verlassen(box(d, "t(0)"));
        EXPECT_EQ(kom(d, 1)->currentText(), QString(28, 'x'));
        // abbrechen closes without saving, so the stored lessor stays empty.
        d->findChild<QPushButton*>("abbrechen")->click();
    });
    oeffnen("Ändern");
    EXPECT_EQ(feldtext(datenbank.wert("select Pächter_Flurnr from Flurnummern")), "");
}

}  // namespace
