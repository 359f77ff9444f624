#include "core/excelanwendung.h"
#include "core/globale.h"
#include "tevtest.h"
#include "xlsxlesen.h"

using ExcelanwendungTest = TevTest;

// A single written into a cell is the decimal the program shows for it, as a user would have
// typed it (9,36 is 9.36 in the cell, not 9.3599996566...), also for values a single cannot
// hold exactly; the workbook is then handed to the desktop.
TEST_F(ExcelanwendungTest, EinfacheZahlenStehenAlsIhreDezimalzahlInDerZelle) {
    struct Fall {
        float zahl;
        double zelle;
    };
    const Fall faelle[] = {{9.36f, 9.36}, {0.8f, 0.8},   {-3.2f, -3.2}, {1234.5678f, 1234.5677},
                           {0.1f, 0.1},   {67.5f, 67.5}, {1e-5f, 1e-5}, {123456789.f, 123456792},
                           {0.0f, 0}};
    excelanwendung.neuemappe();
    for (int i = 0; i < static_cast<int>(std::size(faelle)); ++i) excelanwendung.zahl(i + 1, 1, faelle[i].zahl);
    QString fehler;
    ASSERT_TRUE(excelanwendung.sichtbarmachen("Zahlen.xlsx", &fehler)) << fehler.toStdString();
    EXPECT_EQ(geoeffnet, QStringList{pfad("Zahlen.xlsx")});
    const QList<Xlsxblatt> mappe = xlsxlesen(pfad("Zahlen.xlsx"));
    ASSERT_EQ(mappe.size(), 1);
    for (int i = 0; i < static_cast<int>(std::size(faelle)); ++i) {
        const Xlsxzelle z = mappe[0].zelle(QStringLiteral("A%1").arg(i + 1));
        EXPECT_TRUE(z.istzahl) << i;
        EXPECT_EQ(z.zahl, faelle[i].zelle) << "Zeile " << i + 1;
    }
}
