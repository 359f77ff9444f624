/*
 * Tests the dialog that edits the limits and fertilisation offsets of the nutrient content
 * classes, and the recalculation of the class letters of soil tests. The fixture loads the
 * built-in class files and sets the four soil-type labels the dialog shows. It can open the dialog
 * modally and insert soil tests whose three class letters start as "?", so a later recalculation
 * can be seen. Each test first queues its dialog script with fenster.dann and then calls oeffnen.
 * The script runs while the dialog is open, and files and globals are checked after it closes.
 */
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "../fields/schlagtesthilfe.h"
#include "core/gehaltsklassen.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "duengetesthilfe.h"
#include "fertiliser/D_Duengegehaltsklassen.h"
#include "fertiliser/gehaltsklassenberechnen.h"
#include "platform/textdatei.h"
#include "tevtest.h"

namespace {

class GehaltsklassenfensterTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        gehaltsklassenanlegen();  // as at start: built-in files, farm's set = set 1
        // Entries 40 to 43 become the soil-row labels: the test below finds einstelltexte[43] in
        // Bezeichnung1(3).
        einstelltexte[40] = "Leicht";
        einstelltexte[41] = "Mittel";
        einstelltexte[42] = "Schwer";
        einstelltexte[43] = "Moorboden";
    }
    // Loads the dialog and shows it modally, so any reaction to it must already be registered with
    // fenster.dann.
    void oeffnen() {
        D_Duengegehaltsklassen w;
        w.laden();
        zeigemodal(&w, nullptr);
    }
    static QLineEdit* box(QDialog* d, const QString& name) { return d->findChild<QLineEdit*>(name); }
    static void klick(QDialog* d, const QString& name) { d->findChild<QAbstractButton*>(name)->click(); }
    // Inserts a soil test for field kennung with all three class letters set to "?", so a test can
    // tell which rows a recalculation touched. A rating of "J" marks a favourable site, which is
    // lowered by one class.
    qint64 messung(qint64 kennung, const char* datum, float p, float k, float mg, const char* bewertung = "N") {
        return einfuegen(datenbank, "Nährstoffmessung",
                         {{"Kennung", kennung},
                          {"Datum", Wert::datum(datum)},
                          {"P2O5", p},
                          {"K2O", k},
                          {"MgO", mg},
                          {"Bodenbewertung", bewertung},
                          {"Klasse_P2O5", "?"},
                          {"Klasse_K2O", "?"},
                          {"Klasse_MgO", "?"}});
    }
    QString klassen(qint64 id) {
        Datensatzgruppe r = datenbank.abfrage(
            "select Klasse_P2O5, Klasse_K2O, Klasse_MgO from Nährstoffmessung where ID = ?", {Wert(id)});
        return feldtext(r.feld(0)) + feldtext(r.feld(1)) + feldtext(r.feld(2));
    }
};

TEST_F(GehaltsklassenfensterTest, GrenzenEintragenSchliessenSpeichertUndStuftNeu) {
    schlaganlegen(datenbank, 4, 2007, "Acker", "Nord", 5);
    // Soil type 0 selects the light-soil row, which the edited tleicht boxes belong to.
    datenbank.ausfuehren("update Schläge set Bodenart = 0");
    const qint64 alt = messung(4, "01.02.2005", 18.5f, 1, 1);
    const qint64 neu = messung(4, "01.02.2006", 18.5f, 1, 1);

    fenster.dann("D_Düngegehaltsklassen", [&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Düngegehaltsklassen einstellen");
        EXPECT_TRUE(d->findChild<QRadioButton*>("opti(0)")->isChecked());
        EXPECT_EQ(d->findChild<QLabel*>("Bezeichnung1(3)")->text(), "Moorboden");
        EXPECT_EQ(box(d, "tleicht(0)")->text(), "10");
        EXPECT_EQ(box(d, "tleicht(5)")->text(), "9999");
        EXPECT_EQ(box(d, "t(0)")->text(), "1,00");
        EXPECT_EQ(box(d, "t(6)")->text(), "90,00");
        // Each value is typed and then the next box is entered, which takes over the one just
        // left; the sixth box is left only by the close.
        const char* werte[6] = {"5", "12", "20", "35", "60", "9999"};
        for (int c = 0; c < 6; ++c) {
            tippen(box(d, QString("tleicht(%1)").arg(c)), werte[c]);
            if (c < 5) verlassen(box(d, QString("tleicht(%1)").arg(c + 1)));
        }
        // The last box still has the focus: the close takes it as shown.
        klick(d, "beenden");
    });
    oeffnen();

    QStringList zeilen;
    ASSERT_TRUE(textdateilesen(pfad("Gehaltsklasse_2.tv7"), zeilen));
    ASSERT_EQ(zeilen.size(), 108);
    // The set file begins with the six light-soil P2O5 limits, one per line with a space on each
    // side.
    EXPECT_EQ(zeilen.mid(0, 6), QStringList({" 5 ", " 12 ", " 20 ", " 35 ", " 60 ", " 9999 "}));
    vergleichemitreferenz(pfad("Gehaltsklasse_2.tv7"), "Gehaltsklasse_2_bearbeitet.tv7");
    EXPECT_EQ(einstellwerte[5], 0);
    // 18,5 lies between 12 and 20: class C; the older test keeps its letters.
    EXPECT_EQ(klassen(neu), "CAA");
    EXPECT_EQ(klassen(alt), "???");
}

TEST_F(GehaltsklassenfensterTest, ErhoehteGrenzeLaeuftNachRechtsUndRegelnWerdenFormatiert) {
    gehaltsklassenstandard(0);  // P2O5 light soil: 3, 9, 18, 32, 80, 9999
    fenster.dann("D_Düngegehaltsklassen", [&](QDialog* d) {
        // With limits 3, 9, 18, 32, 80, 9999, the 40 exceeds boxes 2 and 3, which are shown as 40,
        // while box 4 with 80 already lies above and keeps its value.
        tippen(box(d, "tleicht(1)"), "40");
        verlassen(box(d, "tleicht(2)"));
        EXPECT_EQ(box(d, "tleicht(2)")->text(), "40");
        EXPECT_EQ(box(d, "tleicht(3)")->text(), "40");
        EXPECT_EQ(box(d, "tleicht(4)")->text(), "80");
        // Only the box left reaches the table; a raised box follows when it is left itself.
        EXPECT_EQ(gehaltsklassengrenzen[0][0][1], 40);
        EXPECT_EQ(gehaltsklassengrenzen[0][0][2], 18);
        EXPECT_EQ(gehaltsklassengrenzen[0][0][3], 32);
        EXPECT_EQ(gehaltsklassengrenzen[0][0][4], 80);

        // Typing into tmoor(0) takes the focus from tleicht(2), so its shown 40 reaches the table,
        // while tleicht(3) has not been left and stays 32 there.
        tippen(box(d, "tmoor(0)"), "1x*");  // letters are swallowed
        EXPECT_EQ(gehaltsklassengrenzen[0][0][2], 40);
        EXPECT_EQ(gehaltsklassengrenzen[0][0][3], 32);
        EXPECT_EQ(box(d, "tmoor(0)")->text(), "1*");
        tippen(box(d, "t(1)"), "1,5");
        verlassen(box(d, "t(7)"));
        EXPECT_EQ(box(d, "t(1)")->text(), "1,50");
        EXPECT_FLOAT_EQ(gehaltsklassenduengung[0][0][1], 1.5f);
        // The "1*" typed into tmoor(0) arrives as limit 1 in row 3 of nutrient 0, the moor row.
        EXPECT_EQ(gehaltsklassengrenzen[0][3][0], 1);
        // A lone minus sign is read as 0 and shown as 0,00.
        tippen(box(d, "t(7)"), "-");
        verlassen(box(d, "t(2)"));
        EXPECT_EQ(box(d, "t(7)")->text(), "0,00");

        // Another nutrient: the box with the focus is taken first.
        tippen(box(d, "t(11)"), "7");
        // Switching the nutrient first takes the focused t(11) into
        // gehaltsklassenduengung[0][1][5], then fills all boxes from nutrient 2's tables.
        klick(d, "opti(2)");
        EXPECT_FLOAT_EQ(gehaltsklassenduengung[0][1][5], 7);
        EXPECT_EQ(box(d, "tleicht(0)")->text(), "1");
        EXPECT_EQ(box(d, "tmittel(1)")->text(), "3");
        EXPECT_EQ(box(d, "t(0)")->text(), "1,66");
        EXPECT_EQ(box(d, "t(3)")->text(), "-0,50");
        klick(d, "opti(0)");
        EXPECT_EQ(box(d, "t(11)")->text(), "7,00");
        EXPECT_EQ(box(d, "tleicht(3)")->text(), "40");
        d->reject();  // Escape closes as "&Schließen" does
    });
    oeffnen();
    // Closing with reject still stores the table and writes the file, whose first four limits are
    // now 3, 40, 40, 40.
    EXPECT_EQ(gehaltsklassengrenzen[0][0][3], 40);
    QStringList zeilen;
    ASSERT_TRUE(textdateilesen(pfad("Gehaltsklasse_2.tv7"), zeilen));
    EXPECT_EQ(zeilen.mid(0, 4), QStringList({" 3 ", " 40 ", " 40 ", " 40 "}));
}

TEST_F(GehaltsklassenfensterTest, Standardsaetze) {
    // Without this built-in file, standard(1) can only report that it is missing.
    QFile::remove(pfad("Gehaltsklasse_0.tv7"));
    const QString frage =
        "Das einlesen von Standardklassen von BW oder NRW überschreibt die aktuellen Eingaben.\r\n\r\n"
        "Sollen die Standardklassen wirklich eingelesen werden?";
    fenster.dann("D_Düngegehaltsklassen", [&](QDialog* d) {
        dialoge.frage(frage, Antwort::Nein);
        klick(d, "standard(1)");
        dialoge.frage(frage, Antwort::Ja).meldung("Die Standard-Datei Gehaltsklasse_0.tv7 existiert nicht!");
        klick(d, "standard(1)");
        // After the refusal and after the failed load, the limits keep their start value of 10.
        EXPECT_EQ(gehaltsklassengrenzen[0][0][0], 10);
        EXPECT_EQ(box(d, "tleicht(0)")->text(), "10");

        // Set 1 of "Baden Württemberg" replaces all three nutrients and is stored at once.
        gehaltsklassenstandard(0);
        // The file is written from standard set 0 and the tables are then switched to set 1, so
        // the 3 shown afterwards can only have come from the file.
        ASSERT_TRUE(gehaltsklassendateischreiben(pfad("Gehaltsklasse_1.tv7")));
        gehaltsklassenstandard(1);
        dialoge.frage(frage, Antwort::Ja);
        klick(d, "standard(0)");
        EXPECT_EQ(box(d, "tleicht(0)")->text(), "3");
        EXPECT_EQ(gehaltsklassengrenzen[2][0][0], 1);
        EXPECT_FLOAT_EQ(gehaltsklassenduengung[1][0][3], -0.5f);
        vergleichemitreferenz(pfad("Gehaltsklasse_2.tv7"), "Gehaltsklasse_0.tv7");
        klick(d, "beenden");
    });
    oeffnen();
}

TEST_F(GehaltsklassenfensterTest, NeuberechnungNurMitMerkerUndNurDieNeuesteMessung) {
    gehaltsklassenstandard(0);  // P2O5 light soil: 3, 9, 18, 32, 80, 9999
    schlaganlegen(datenbank, 1, 2007, "A", "", 1);
    schlaganlegen(datenbank, 2, 2007, "B", "", 1);
    schlaganlegen(datenbank, 3, 2006, "C", "", 1);  // not in the chosen year
    datenbank.ausfuehren("update Schläge set Bodenart = 0 where ID = 1");
    // Field 2 has no soil class and another Bewirtschaftet value, yet it is still recalculated.
    datenbank.ausfuehren("update Schläge set Bodenart = Null, Bewirtschaftet = 'N' where ID = 2");
    const qint64 a = messung(1, "01.01.2006", 18.5f, 4, 0);
    const qint64 aalt = messung(1, "01.01.2005", 18.5f, 4, 0);
    // With rating "J", P2O5 18,5, which is class D on light soil (above 18, below 32), becomes C.
    const qint64 b = messung(2, "01.01.2006", 18.5f, 20, 8, "J");
    const qint64 c = messung(3, "01.01.2006", 18.5f, 9, 0);

    // The year string selects fields with Jahr 2007, so field 3 from 2006 is skipped.
    gehaltsklassenberechnen(datenbank, "2007");
    EXPECT_EQ(klassen(a), "???");  // the flag is not set

    einstellwerte[5] = 1;
    gehaltsklassenberechnen(datenbank, "2007");
    EXPECT_EQ(einstellwerte[5], 0);
    EXPECT_EQ(klassen(a), "DBA");
    EXPECT_EQ(klassen(aalt), "???");
    // An empty soil class counts as light soil; a favourable site lowers each class by one.
    EXPECT_EQ(klassen(b), "CDD");
    EXPECT_EQ(klassen(c), "???");

    // The previous run cleared the flag, so new values and another call leave every class as it
    // was.
    datenbank.ausfuehren("update Nährstoffmessung set P2O5 = 100");
    gehaltsklassenberechnen(datenbank, "2007");
    EXPECT_EQ(klassen(a), "DBA");
}

}  // namespace
