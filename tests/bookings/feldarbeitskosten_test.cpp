// The cost lines of the sowing, harvest and soil-cultivation windows as the labels show them:
// single precision per line, the total row the sum of the lines as shown.
#include <gtest/gtest.h>

#include <QString>

#include "bookings/feldarbeiten.h"
#include "core/routinen.h"

namespace {

QString gezeigt(float wert) { return zahlformatieren(Wert(wert), 2); }

struct Fall {
    const char* name;
    Feldarbeit art;
    std::initializer_list<std::pair<int, float>> boxen;  // tz(i) := number
    int zeile;                                           // 0..5 of the panel, 6 the revenue
    const char* jeha;
    const char* gesamt;
};

const Fall faelle[] = {
    // Seed at 45 per dt, 1,8 dt per ha on 2,5 ha (4,50 dt in total).
    {"Saatgut", Feldarbeit::Saat, {{0, 2.5f}, {1, 1.8f}, {2, 4.5f}, {3, 45}}, 0, "81,00", "202,50"},
    // Vehicle 1 at 10 per ha and 25 per hour, 0,5 h per ha on 2 ha (1 h in total).
    {"Fahrzeug", Feldarbeit::Saat, {{0, 2}, {4, 0.5f}, {5, 1}, {6, 10}, {8, 25}}, 1, "22,50", "45,00"},
    // Two persons of staff 1 at 12 per hour, 0,5 h per ha and 1 h in total.
    {"Personal", Feldarbeit::Saat, {{4, 0.5f}, {5, 1}, {14, 2}, {16, 12}}, 3, "12,00", "24,00"},
    // Value content 16,5 against 16,0, 0,10 per 0,1 % and dt, 80 dt per ha, 160 in total.
    {"Wertgehalt", Feldarbeit::Ernte, {{1, 80}, {2, 160}, {18, 16}, {19, 16.5f}, {20, 0.1f}}, 5, "-40,00", "-80,00"},
    // Revenue 20 per dt, 80 dt on 1 ha: a negative cost, the same in the total, the revenue positive.
    {"Erloes", Feldarbeit::Ernte, {{0, 1}, {1, 80}, {2, 80}, {3, 20}}, 0, "-1600,00", "-1600,00"},
    {"ErloesSumme", Feldarbeit::Ernte, {{0, 1}, {1, 80}, {2, 80}, {3, 20}}, 4, "-1600,00", "-1600,00"},
    {"Einnahme", Feldarbeit::Ernte, {{0, 1}, {1, 80}, {2, 80}, {3, 20}}, 6, "1600,00", "1600,00"},
    // Expenses 30 and income 10 per ha, 20 and 5 per hour, 0,5 h per ha.
    {"Arbeit", Feldarbeit::Bodenbearbeitung, {{1, 30}, {3, 10}, {4, 0.5f}, {19, 20}, {20, 5}}, 0, "27,50", "0,00"},
    // 0,004 in the seed line and in the vehicle line: each shows 0,00, and so does their sum.
    {"KleinSaat", Feldarbeit::Saat, {{1, 0.4f}, {3, 0.01f}, {4, 0.4f}, {8, 0.01f}}, 0, "0,00", "0,00"},
    {"KleinFahrzeug", Feldarbeit::Saat, {{1, 0.4f}, {3, 0.01f}, {4, 0.4f}, {8, 0.01f}}, 1, "0,00", "0,00"},
    {"KleinSumme", Feldarbeit::Saat, {{1, 0.4f}, {3, 0.01f}, {4, 0.4f}, {8, 0.01f}}, 4, "0,00", "0,00"},
};

}  // namespace

TEST(Feldarbeitskosten, BeispieleDerKostenzeilen) {
    for (const Fall& f : faelle) {
        Feldarbeitszahlen n{};
        for (const auto& [i, w] : f.boxen) n[size_t(i)] = w;
        const Feldarbeitskosten k = feldarbeitskosten(f.art, n);
        const Kostenzeile z = f.zeile == 6 ? k.einnahme : k.zeilen[size_t(f.zeile)];
        EXPECT_EQ(gezeigt(z.jeha), QString::fromUtf8(f.jeha)) << f.name;
        EXPECT_EQ(gezeigt(z.gesamt), QString::fromUtf8(f.gesamt)) << f.name;
    }
}

// The total row adds the lines as shown: 0,005 shown as 0,01 (rounded half up) twice gives
// 0,02, not the 0,01 of the unrounded sum.
TEST(Feldarbeitskosten, SummeDerAngezeigtenZeilen) {
    Feldarbeitszahlen n{};
    n[1] = 1;
    n[3] = 0.0051f;  // seed line 0,0051 → 0,01
    n[4] = 1;
    n[8] = 0.0051f;  // vehicle line 0,0051 → 0,01
    const Feldarbeitskosten k = feldarbeitskosten(Feldarbeit::Saat, n);
    EXPECT_EQ(gezeigt(k.zeilen[4].jeha), QStringLiteral("0,02"));
    // The harvest's quality line enters the total too.
    Feldarbeitszahlen e{};
    e[1] = 80;
    e[18] = 16;
    e[19] = 16.5f;
    e[20] = 0.1f;
    e[4] = 1;
    e[6] = 10;
    const Feldarbeitskosten h = feldarbeitskosten(Feldarbeit::Ernte, e);
    EXPECT_EQ(gezeigt(h.zeilen[4].jeha), QStringLiteral("-30,00"));
    EXPECT_EQ(gezeigt(h.einnahme.jeha), QStringLiteral("30,00"));
}
