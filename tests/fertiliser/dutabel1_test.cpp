/*
 * Checks that the 107 fertiliser hint lines are written to DUTABEL1.TXT in the current directory,
 * and that each call rewrites the file completely, even after it has been changed.
 */
#include <QDir>
#include <QFile>

#include "fertiliser/dutabel1.h"
#include "tevtest.h"

namespace {

using Dutabel1Test = TevTest;

TEST_F(Dutabel1Test, WirdBeiJedemAufrufNeuGeschrieben) {
    ASSERT_EQ(duengehinweiszeilen().size(), 107);
    // The program folder is the current directory.
    QDir::setCurrent(pfad(""));
    ASSERT_TRUE(duengehinweiseschreiben());
    vergleichemitreferenz(pfad("DUTABEL1.TXT"), "DUTABEL1.TXT");
    QFile f(pfad("DUTABEL1.TXT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("geändert");
    f.close();
    ASSERT_TRUE(duengehinweiseschreiben());
    vergleichemitreferenz(pfad("DUTABEL1.TXT"), "DUTABEL1.TXT");
}

}  // namespace
