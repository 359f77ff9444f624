// The figures of the vehicle and machine cost calculator.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "masterdata/E_Maschinenkosten.h"
#include "masterdata/maschinenkosten.h"
#include "stammfenstertest.h"

namespace {

// One scenario. eingaben are pairs of index into m.t and text. verlassen is the box index passed
// as the box just left. jahr and stunde hold the seven expected per-year and per-hour figures, the
// last being their total, and verbrauch holds the three consumption figures, all as displayed
// text.
struct Satz {
    const char* name;
    std::vector<std::pair<int, const char*>> eingaben;  // boxes changed from the start values
    int verlassen;
    std::array<const char*, 7> jahr;
    std::array<const char*, 7> stunde;
    std::array<const char*, 3> verbrauch;
};

// At the start values, the per-hour figures are the per-year ones over 300 hours (1156,67 / 300 ≈
// 3,86). The loan row adds 4000 × 8 % = 320 a year. In the empty-use row the hours are 1, so
// per-hour equals per-year. In the last row, 600 hours give 3000 / 600 = 5,00.
const Satz saetze[] = {
    {"Startwerte",
     {},
     0,
     {"416,67", "0,00", "300,00", "100,00", "100,00", "240,00", "1156,67"},
     {"1,39", "0,00", "1,00", "0,33", "0,33", "0,80", "3,86"},
     {"0,60", "0,20", "0,00"}},
    {"Kredit 4000 zu 8 %",
     {{1, "4000"}},
     1,
     {"416,67", "320,00", "180,00", "100,00", "100,00", "240,00", "1356,67"},
     {"1,39", "1,07", "0,60", "0,33", "0,33", "0,80", "4,52"},
     {"0,60", "0,20", "0,00"}},
    // Useful life and hours below 1 become 1.
    {"Leere Nutzung",
     {{6, ""}, {8, "0"}},
     8,
     {"5000,00", "0,00", "300,00", "100,00", "100,00", "0,80", "5500,80"},
     {"5000,00", "0,00", "300,00", "100,00", "100,00", "0,80", "5500,80"},
     {"0,60", "0,20", "0,00"}},
    {"Strom und eigene Preise",
     {{0, "25000"}, {2, "1000"}, {6, "8"}, {8, "600"}, {13, "2,5"}, {14, "0,2"}},
     14,
     {"3000,00", "0,00", "750,00", "100,00", "100,00", "780,00", "4730,00"},
     {"5,00", "0,00", "1,25", "0,17", "0,17", "1,30", "7,88"},
     {"0,60", "0,20", "0,50"}},
};

TEST(Maschinenkosten, RechnetDieSaetzeNachDenFormeln) {
    for (const Satz& s : saetze) {
        SCOPED_TRACE(s.name);
        Maschinenkosten m = Maschinenkosten::startwerte();
        // Each scenario starts from fresh start values, so the edits of one never leak into the
        // next.
        for (const auto& [i, text] : s.eingaben) m.t[i] = QString::fromUtf8(text);
        maschinenkostenberechnen(m, s.verlassen);
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(m.bezjahr[k], QString::fromUtf8(s.jahr[k])) << "bezjahr " << k;
            EXPECT_EQ(m.bezh[k], QString::fromUtf8(s.stunde[k])) << "bezh " << k;
        }
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(m.bezverbrauch[k], QString::fromUtf8(s.verbrauch[k])) << "bezverbrauch " << k;
    }
}

TEST(Maschinenkosten, KappenUndUntergrenzenAendernDieFelder) {
    Maschinenkosten m = Maschinenkosten::startwerte();
    m.t[1] = QStringLiteral("12000");
    m.t[2] = QStringLiteral("20000,5");
    m.t[6] = QString();
    m.t[8] = QStringLiteral("abc");
    // Leaving box 1 caps both boxes 1 and 2 at 10000,00, and the empty box 6 and the non-numeric
    // box 8 both become 1.
    maschinenkostenberechnen(m, 1);
    EXPECT_EQ(m.t[1], QStringLiteral("10000,00"));
    EXPECT_EQ(m.t[2], QStringLiteral("10000,00"));
    EXPECT_EQ(m.t[6], QStringLiteral("1"));
    EXPECT_EQ(m.t[8], QStringLiteral("1"));
    // Only the box left is formatted; t(6) and t(8) never.
    m.t[5] = QStringLiteral("x");
    m.t[6] = QStringLiteral("7");
    maschinenkostenberechnen(m, 6);
    EXPECT_EQ(m.t[5], QStringLiteral("x"));
    EXPECT_EQ(m.t[6], QStringLiteral("7"));
    // Leaving box 5 formats its text, and the non-number x reads as 0.
    maschinenkostenberechnen(m, 5);
    EXPECT_EQ(m.t[5], QStringLiteral("0,00"));
}

class Kostenfenster : public Stammfenstertest {};

// Showing the window clears uebergabetext. Closing through cmdschließen(1) writes the shown hourly
// total bezh(6) back into it and hides the window. The 12000 typed into t(1) is capped to 10000,00
// when the focus moves, giving 10000 × 8 % = 800,00 a year.
TEST_F(Kostenfenster, UebernehmenGibtDenGezeigtenStundensatzZurueck) {
    uebergabetext = QStringLiteral("alt");
    E_Maschinenkosten w;
    w.laden();
    zeigen(&w);
    EXPECT_TRUE(uebergabetext.isEmpty());
    EXPECT_EQ(kind<QLabel>(&w, QStringLiteral("bezh(6)"))->text(), QStringLiteral("3,86"));
    tippen(kind(&w, QStringLiteral("t(1)")), QStringLiteral("12000"), kind(&w, QStringLiteral("t(2)")));
    EXPECT_EQ(text(&w, QStringLiteral("t(1)")), QStringLiteral("10000,00"));
    EXPECT_EQ(kind<QLabel>(&w, QStringLiteral("bezjahr(1)"))->text(), QStringLiteral("800,00"));
    klick(&w, QStringLiteral("cmdschließen(1)"));
    EXPECT_EQ(uebergabetext, kind<QLabel>(&w, QStringLiteral("bezh(6)"))->text());
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
