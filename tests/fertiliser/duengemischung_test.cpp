/*
 * Tests the fertiliser mix optimiser and the files that carry a mix between the automatic and
 * manual calculation. mischungoptimieren takes the target nutrient amounts, five slots (each with
 * a chosen flag, a price and six nutrient percentages), the nutrient to optimise and whether to
 * run an adjustment. It returns amounts and costs per slot, and supply, deviation and cheapest
 * slot per nutrient. Results are compared as fixed-width text, so they are rounded the way the
 * program shows them.
 */
#include "fertiliser/duengemischung.h"

#include "core/globale.h"
#include "core/routinen.h"
#include "platform/textdatei.h"
#include "tevtest.h"

namespace {

using DuengemischungTest = TevTest;

// Formats a value with two decimals, right-aligned in breite characters, e.g. 4 gives "   4.00".
QString zahl(float w, int breite = 7) { return zahltextspalte(breite, Wert(w)); }

TEST_F(DuengemischungTest, RechenbeispielDerAutomatischenBerechnung) {
    std::array<Mischungsslot, 5> plaetze{};
    // A slot is: chosen, price, then the six nutrient percentages.
    plaetze[0] = {true, 20, {25, 0, 0, 0, 0, 0}};
    plaetze[1] = {true, 30, {20, 20, 0, 0, 0, 0}};
    const std::array<float, 6> soll{1.0f, 0.5f, 0, 0, 0, 0};

    // Optimising N: slot 0 costs 20/25 = 0.8 per percent of N and slot 1 costs 30/20 = 1.5, so
    // slot 0 wins. 1.0 / 0.25 gives 4.00 at a cost of 80.00, supplying 100, which is exactly the
    // target. No slot carries nutrient 2, hence -1.
    Mischungsergebnis e = mischungoptimieren(soll, plaetze, 0, false);
    EXPECT_EQ(e.guenstigstesmittel[0], 0);
    EXPECT_EQ(e.guenstigstesmittel[1], 1);
    EXPECT_EQ(e.guenstigstesmittel[2], -1);
    EXPECT_EQ(zahl(e.mengen[0]), "   4.00");
    EXPECT_EQ(zahl(e.mengen[1]), "   0.00");
    EXPECT_EQ(zahl(e.gesamtkosten[0], 9), "    80.00");
    EXPECT_EQ(zahl(e.zufuhr[0]), " 100.00");
    EXPECT_EQ(e.abweichungen[0], 0.0f);
    EXPECT_EQ(e.abweichungen[1], 0.0f);  // no supply: no deviation

    // Optimising P2O5: only slot 1 has it, so 0.5 / 0.20 = 2.5. That also supplies 50 N, half the
    // target, hence -50 for N.
    e = mischungoptimieren(soll, plaetze, 1, false);
    EXPECT_EQ(zahl(e.mengen[0]), "   0.00");
    EXPECT_EQ(zahl(e.mengen[1]), "   2.50");
    EXPECT_EQ(zahl(e.zufuhr[0]), "  50.00");
    EXPECT_EQ(zahl(e.zufuhr[1]), "  50.00");
    EXPECT_EQ(zahl(e.abweichungen[0]), " -50.00");
    EXPECT_EQ(zahl(e.abweichungen[1]), "   0.00");

    // The adjustment uses both slots. N supply is 7.42 × 25 + 0.23 × 20 ≈ 190.24, which is 90.24 %
    // above target. P2O5 supply is 0.23 × 20 = 4.64, so (0.0464 − 0.5) × 100 / 0.5 = −90.72.
    e = mischungoptimieren(soll, plaetze, 0, true);
    EXPECT_EQ(zahl(e.mengen[0]), "   7.42");
    EXPECT_EQ(zahl(e.mengen[1]), "   0.23");
    EXPECT_EQ(zahl(e.gesamtkosten[0], 9), "   148.48");
    EXPECT_EQ(zahl(e.gesamtkosten[1], 9), "     6.96");
    EXPECT_EQ(zahl(e.mengen[0] + e.mengen[1]), "   7.66");
    EXPECT_EQ(zahl(e.gesamtkosten[0] + e.gesamtkosten[1], 9), "   155.44");
    EXPECT_EQ(zahl(e.zufuhr[0], 9), "   190.24");
    EXPECT_EQ(zahl(e.zufuhr[1], 9), "     4.64");
    EXPECT_EQ(zahl(e.abweichungen[0]), "  90.24");
    EXPECT_EQ(zahl(e.abweichungen[1]), " -90.72");
}

TEST_F(DuengemischungTest, AbweichungGehoertZurGefundenenMischung) {
    // N alone in slot 0, P2O5 and K2O only in slot 1: the adjustment tries slot 1 and leaves it
    // at 0, so the mix found supplies neither.
    std::array<Mischungsslot, 5> plaetze{};
    plaetze[0] = {true, 20, {25, 0, 0, 0, 0, 0}};
    plaetze[1] = {true, 30, {0, 20, 20, 0, 0, 0}};
    const std::array<float, 6> soll{1.0f, 0.5f, 0.5f, 0, 0, 0};
    for (bool abgleich : {false, true}) {
        SCOPED_TRACE(abgleich);
        const Mischungsergebnis e = mischungoptimieren(soll, plaetze, 0, abgleich);
        ASSERT_EQ(e.mengen[1], 0.0f);
        for (int n = 0; n < 6; ++n) {
            SCOPED_TRACE(n);
            // The deviation is that of the supply shown, and 0 where nothing is supplied.
            const float erwartet =
                soll[n] != 0 && e.zufuhr[n] != 0 ? (e.zufuhr[n] / 100.0f - soll[n]) * 100.0f / soll[n] : 0.0f;
            EXPECT_EQ(zahl(e.abweichungen[n]), zahl(erwartet));
        }
    }
}

TEST_F(DuengemischungTest, GuenstigsterSlotUndOhneAuswahl) {
    std::array<Mischungsslot, 5> plaetze{};
    // Equal costs: the lower slot; a fertiliser without price beats every priced one.
    plaetze[1] = {true, 10, {10, 0, 0, 0, 0, 0}};
    plaetze[2] = {true, 10, {10, 0, 0, 0, 0, 0}};
    const std::array<float, 6> soll{1, 0, 0, 0, 0, 0};
    EXPECT_EQ(mischungoptimieren(soll, plaetze, 0, false).guenstigstesmittel[0], 1);
    plaetze[4] = {true, 0, {5, 0, 0, 0, 0, 0}};
    Mischungsergebnis e = mischungoptimieren(soll, plaetze, 0, false);
    EXPECT_EQ(e.guenstigstesmittel[0], 4);
    // A target of 1 at 5 % needs 20 of the fertiliser that has no price.
    EXPECT_EQ(e.mengen[4], 20.0f);
    // A slot not chosen never counts.
    plaetze[4].gewaehlt = false;
    EXPECT_EQ(mischungoptimieren(soll, plaetze, 0, true).mengen[4], 0.0f);
    // Nothing chosen: nothing changes, also with the adjustment.
    e = mischungoptimieren(soll, {}, 0, true);
    for (float m : e.mengen) EXPECT_EQ(m, 0.0f);
}

// Writes a mix to the handover file and to a .MAN file, compares both with reference files, and
// reads them back. Entries of -1 go with zero amounts.
TEST_F(DuengemischungTest, DateienDerMischung) {
    Mischungsdatei m;
    m.maximum = "   3.50";
    m.positionen = {-1, -1, 4, -1, -1};
    m.mengen = {"   0.00", "   0.00", "   3.50", "   0.00", "   0.00"};
    ASSERT_TRUE(uebergabeschreiben(m));
    vergleichemitreferenz(uebergabedatei(), "TEV_Auto_an_Manuell_Beispiel.txt");
    ASSERT_TRUE(mandateischreiben(pfad("mix.MAN"), m));
    vergleichemitreferenz(pfad("mix.MAN"), "Mischung_Beispiel.MAN");

    Mischungsdatei gelesen;
    QString fehler;
    ASSERT_TRUE(mandateilesen(pfad("mix.MAN"), 4, gelesen, fehler)) << fehler.toStdString();
    EXPECT_EQ(gelesen.positionen, m.positionen);
    EXPECT_EQ(gelesen.mengen, m.mengen);
    ASSERT_TRUE(uebergabelesen(uebergabedatei(), 4, gelesen, fehler));
    EXPECT_EQ(gelesen.maximum, "   3.50");

    // Damaged files load nothing: too short, a text for a number, a position out of range.
    QStringList zeilen;
    ASSERT_TRUE(textdateilesen(pfad("mix.MAN"), zeilen));
    const QList<QStringList> kaputt = {zeilen.mid(0, 10), QStringList(zeilen).replaceInStrings(" 4 ", "vier"),
                                       QStringList(zeilen).replaceInStrings(" 4 ", " 9 "),
                                       QStringList(zeilen).replaceInStrings("   3.50", "x")};
    for (const QStringList& z : kaputt) {
        ASSERT_TRUE(textdateischreiben(pfad("kaputt.MAN"), z));
        // Keeps the last good result, so the check can show that a failed read leaves the amounts
        // of gelesen untouched.
        Mischungsdatei vorher = gelesen;
        EXPECT_FALSE(mandateilesen(pfad("kaputt.MAN"), 4, gelesen, fehler)) << z.join("|").toStdString();
        EXPECT_TRUE(fehler.contains("keine gültige Düngemittelmischung"));
        EXPECT_EQ(gelesen.mengen, vorher.mengen);
    }
    // " 2,5" gives 2, so a comma is not taken as a decimal separator here.
    EXPECT_EQ(punktzahl(" 2,5"), 2.0f);
    EXPECT_EQ(punktzahl("  10.00"), 10.0f);
}

}  // namespace
