/*
 * Tests the nutrient class tables: gehaltsklassenanlegen writes the standard files Gehaltsklasse_0
 * to _2 only when they are missing and loads values into gehaltsklassengrenzen and
 * gehaltsklassenduengung. gehaltsklassenstandard(n) loads standard set n into these arrays, and
 * gehaltsklassenspeichern stores the farm's own set, which a later gehaltsklassenanlegen reads
 * back. Faulty files return a message that names the file and change no value. The tests also
 * cover finding a class from a measured value and creating the fertilizer table file.
 */
#include <gmock/gmock.h>

#include <QFile>

#include "core/dutabell.h"
#include "core/gehaltsklassen.h"
#include "core/globale.h"
#include "platform/textdatei.h"
#include "tevtest.h"

using GehaltsklassenTest = TevTest;

TEST_F(GehaltsklassenTest, StartSchreibtDieStandardsaetzeUndLaedtSatz1) {
    gehaltsklassenanlegen();
    vergleichemitreferenz(pfad("Gehaltsklasse_0.tv7"), "Gehaltsklasse_0.tv7");
    vergleichemitreferenz(pfad("Gehaltsklasse_1.tv7"), "Gehaltsklasse_1.tv7");
    // Files 1 and 2 are written with the same content, so both match the same reference.
    vergleichemitreferenz(pfad("Gehaltsklasse_2.tv7"), "Gehaltsklasse_1.tv7");
    EXPECT_EQ(gehaltsklassengrenzen[1][2][3], 70);
    EXPECT_FLOAT_EQ(gehaltsklassenduengung[2][1][0], 60);

    gehaltsklassenstandard(0);
    EXPECT_FLOAT_EQ(gehaltsklassenduengung[0][0][3], -0.5f);
    EXPECT_FLOAT_EQ(gehaltsklassenduengung[1][1][0], 0);
}

TEST_F(GehaltsklassenTest, VorhandeneDateienBleibenDerHofsatzWirdGelesen) {
    ASSERT_TRUE(textdateischreiben(pfad("Gehaltsklasse_1.tv7"), {"eigene Datei"}));
    gehaltsklassenstandard(0);
    gehaltsklassengrenzen[0][0][0] = 7;
    gehaltsklassenduengung[2][1][5] = 12.345f;
    // Set 0 with two edits is saved; the existing Gehaltsklasse_1 file must not be overwritten by
    // the later gehaltsklassenanlegen.
    ASSERT_TRUE(gehaltsklassenspeichern());

    gehaltsklassenstandard(1);
    gehaltsklassenanlegen();
    QStringList zeilen;
    ASSERT_TRUE(textdateilesen(pfad("Gehaltsklasse_1.tv7"), zeilen));
    EXPECT_EQ(zeilen, QStringList{"eigene Datei"});
    EXPECT_EQ(gehaltsklassengrenzen[0][0][0], 7);
    EXPECT_EQ(gehaltsklassengrenzen[0][0][4], 80);
    EXPECT_FLOAT_EQ(gehaltsklassenduengung[0][0][0], 1.66f);
    EXPECT_FLOAT_EQ(gehaltsklassenduengung[2][1][5], 12.35f);  // two decimals in the file
}

TEST_F(GehaltsklassenTest, FehlerhafteDateiAendertNichts) {
    gehaltsklassenstandard(1);
    ASSERT_TRUE(gehaltsklassendateischreiben(pfad("kurz.tv7")));
    QStringList zeilen;
    ASSERT_TRUE(textdateilesen(pfad("kurz.tv7"), zeilen));
    zeilen[0] = " 5 ";
    zeilen[100] = "x";
    ASSERT_TRUE(textdateischreiben(pfad("kaputt.tv7"), zeilen));
    zeilen = zeilen.mid(0, 107);
    zeilen[100] = "1.5";
    ASSERT_TRUE(textdateischreiben(pfad("kurz.tv7"), zeilen));

    gehaltsklassenstandard(0);
    EXPECT_THAT(gehaltsklassendateilesen(pfad("kaputt.tv7")).toStdString(),
                ::testing::HasSubstr("kaputt.tv7 mit den Düngegehaltsklassen ist fehlerhaft"));
    EXPECT_THAT(gehaltsklassendateilesen(pfad("kurz.tv7")).toStdString(), ::testing::HasSubstr("kurz.tv7"));
    // The first line of the broken file held 5, yet value [0][0][0] keeps set 0's 3, so a failed
    // read applies nothing.
    EXPECT_EQ(gehaltsklassengrenzen[0][0][0], 3);
    EXPECT_FLOAT_EQ(gehaltsklassenduengung[0][0][0], 1.66f);
}

TEST_F(GehaltsklassenTest, Gehaltsklasseermitteln) {
    gehaltsklassenstandard(1);  // P2O5 on soil 0: 10, 20, 40, 60, 9999, 9999
    struct Fall {
        float wert;
        int abstufen;
        const char* klasse;
    };
    // A class fits when the value is above the previous limit and at most its own. For example, 10
    // is A and 10.5 is B; 10000 fits no class and gives A; abstufen 1 lowers 61 from E to D.
    const Fall faelle[] = {
        {5, 0, "A"},  {10, 0, "A"},   {10.5f, 0, "B"}, {60, 0, "D"}, {61, 0, "E"}, {0, 0, "A"},
        {-3, 0, "A"}, {9999, 0, "E"}, {10000, 0, "A"}, {61, 1, "D"}, {5, 1, "A"},  {20, 2, "B"},
    };
    for (const auto& f : faelle) EXPECT_EQ(gehaltsklasseermitteln(0, f.wert, 0, f.abstufen), f.klasse) << f.wert;
    // Limits that do not ascend: the last fitting class wins.
    gehaltsklassengrenzen[1][3] = {10, 5, 30, 20, 40, 50};
    // With the limits 10, 5, 30, 20, 40, 50, the value 25 fits C (5 < 25 <= 30) and E (20 < 25 <=
    // 40), and the later one wins; 45 fits only F (40 < 45 <= 50).
    EXPECT_EQ(gehaltsklasseermitteln(1, 25, 3, 0), "E");  // C and E fit
    EXPECT_EQ(gehaltsklasseermitteln(1, 45, 3, 0), "F");
}

TEST_F(GehaltsklassenTest, DuengetabellenWerdenNurAngelegtWennSieFehlen) {
    // The table file is written from the built-in content, with 139 rows.
    ASSERT_TRUE(duengetabellenanlegen());
    vergleichemitreferenz(pfad("DUTABELL.TXT"), "DUTABELL.TXT");
    EXPECT_EQ(duengetabellenzeilen().size(), 139);

    QFile f(pfad("DUTABELL.TXT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.close();
    // An existing file, even an empty one, is left as it is.
    ASSERT_TRUE(duengetabellenanlegen());
    EXPECT_EQ(QFileInfo(pfad("DUTABELL.TXT")).size(), 0);
}
