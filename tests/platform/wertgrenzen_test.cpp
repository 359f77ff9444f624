// Numbers stored beyond the range of the kind they are read as.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/globale.h"
#include "platform/wert.h"
#include "tevtest.h"

TEST(WertGrenzen, GanzzahlUndSingleJenseitsIhresBereichsSindNull) {
    const double unendlich = std::numeric_limits<double>::infinity();
    struct Fall {
        double zahl;
        qint64 ganz;
        float single;
    };
    // Halves go to the even neighbour: 2.5 gives 2 and -3.5 gives -4. 9.3e18 is just above the
    // qint64 maximum of about 9.22e18, so its integer is 0 while it still fits a float. 1e39 is
    // above the float maximum of about 3.4e38, so its float is 0 too. -2^63 is exactly the qint64
    // minimum and survives.
    const Fall faelle[] = {
        {2.5, 2, 2.5f},
        {-3.5, -4, -3.5f},
        {1e18, 1000000000000000000LL, 1e18f},
        {1e242, 0, 0.0f},
        {-1e242, 0, 0.0f},
        {9.3e18, 0, 9.3e18f},
        {-9223372036854775808.0, std::numeric_limits<qint64>::min(), -9223372036854775808.0f},
        {1e39, 0, 0.0f},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zahl);
        EXPECT_EQ(Wert(f.zahl).ganzzahl(), f.ganz);
        // The currency form of the same number keeps the same integer limits.
        EXPECT_EQ(Wert::waehrung(f.zahl).ganzzahl(), f.ganz);
        EXPECT_EQ(Wert(f.zahl).single(), f.single);
    }
    // Infinities, NaN and an out-of-range number held as text also read as integer 0.
    EXPECT_EQ(Wert(unendlich).ganzzahl(), 0);
    EXPECT_EQ(Wert(-unendlich).ganzzahl(), 0);
    EXPECT_EQ(Wert(std::nan("")).ganzzahl(), 0);
    EXPECT_EQ(Wert("1e300").ganzzahl(), 0);
}

using WertDatenbankTest = TevTest;

// A value another program left in an integer column of the field table reads as 0.
TEST_F(WertDatenbankTest, GespeicherteRiesenzahlWirdNichtUndefiniertGelesen) {
    datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (1, 2007, 'Am Bach')");
    datenbank.ausfuehren("update Schläge set Jahr = 1e242, Schlagfläche_ha = 1e39");
    EXPECT_EQ(datenbank.wert("select Jahr from Schläge").ganzzahl(), 0);
    EXPECT_EQ(datenbank.wert("select Schlagfläche_ha from Schläge").zahl(), 0.0);
}
