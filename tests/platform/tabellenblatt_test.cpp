/*
 * Tests the spreadsheet writer. zellzahl decides which texts become numbers, and range addresses
 * and column letters follow Excel. A workbook is written to xlsx and read back cell by cell with
 * xlsxlesen. A failed save must give a German message naming the cause. Sheet names are sanitised
 * and made unique by sheet order, and a column format also reaches cells written after it.
 */
#include "platform/tabellenblatt.h"

#include <QStorageInfo>
#include <functional>

#include "kleinerdatentraeger.h"
#include "tevtest.h"
#include "xlsxlesen.h"

using TabellenblattTest = TevTest;

// Only digits with an optional minus and a single decimal comma become numbers, while a dot, a
// unit, a second comma, a leading = or a word stays text.
TEST(Zellzahl, NurTexteOhnePunktMitDezimalkommaWerdenZahlen) {
    struct Fall {
        const char* text;
        std::optional<double> zahl;
    };
    const Fall faelle[] = {{"12,50", 12.5},
                           {"-3,2", -3.2},
                           {"7", 7.0},
                           {"0", 0.0},
                           {"1.234,56", std::nullopt},
                           {"01.02.2007", std::nullopt},
                           {"12 ha", std::nullopt},
                           {"", std::nullopt},
                           {"1,2,3", std::nullopt},
                           {"abc", std::nullopt},
                           {"=1+2", std::nullopt},
                           {"inf", std::nullopt},
                           {"12.5", std::nullopt}};
    for (const auto& f : faelle) EXPECT_EQ(zellzahl(QString::fromUtf8(f.text)), f.zahl) << f.text;
}

TEST(Bereich, AdressenWieInExcel) {
    // Rows and columns are 1-based, so A6:H12 covers columns 1 to 8 and rows 6 to 12.
    Bereich b = Bereich::adresse("A6:H12");
    EXPECT_EQ(b.zeile1, 6);
    EXPECT_EQ(b.spalte1, 1);
    EXPECT_EQ(b.zeile2, 12);
    EXPECT_EQ(b.spalte2, 8);
    // A single cell sets both corners, and AZ is 26 + 26 = 52.
    b = Bereich::adresse("AZ3");
    EXPECT_EQ(b.spalte1, 52);
    EXPECT_EQ(b.spalte2, 52);
    EXPECT_EQ(spaltenbuchstaben(1), "A");
    EXPECT_EQ(spaltenbuchstaben(26), "Z");
    // The letters count without a zero digit: 27 is AA, and 53 = 2·26 + 1 is BA.
    EXPECT_EQ(spaltenbuchstaben(27), "AA");
    EXPECT_EQ(spaltenbuchstaben(52), "AZ");
    EXPECT_EQ(spaltenbuchstaben(53), "BA");
}

TEST_F(TabellenblattTest, GeschriebeneMappeZurueckgelesen) {
    Arbeitsmappe m;
    Tabellenblatt& b = m.blatt(1);
    // The colon, slash and brackets come back as underscores.
    b.name = "Schlag: 1/2 [Nord]";
    b.text(1, 1, "Überschrift");
    b.zeileformatieren(1, {.fett = true});
    // eingabe stores a number only where zellzahl finds one, so 12,50 becomes a number and
    // 1.234,56 stays text.
    b.eingabe(2, 1, "12,50");
    b.eingabe(2, 2, "1.234,56");
    // text() keeps even a leading = as plain text and not as a formula.
    b.text(3, 1, "=A2*2");
    b.zahl(3, 2, 2.5);
    b.spalteformatieren(2, {.zahlenformat = QStringLiteral("#,##0.00"), .waagerecht = Waagerecht::Rechts});
    b.eingabe(4, 2, "-3,2");  // written after the column format: takes it too
    b.text(6, 1, "zusammen");
    b.verbinden(Bereich::adresse("A6:C6"));
    b.umrahmen(Bereich::adresse("A6:C7"));
    b.formatieren(Bereich::adresse("A7"), {.schriftgroesse = 20.0, .grau = true});
    b.querformat = true;
    b.seitenbreit = 1;
    b.spaltenbreitenanpassen();
    // blattvorne puts a sheet in front, so it is read back first.
    Tabellenblatt& vorne = m.blattvorne();
    vorne.name = "Schlag: 1/2 [Nord]";  // same name: made unique
    vorne.text(1, 1, "erstes Blatt");

    QString fehler;
    ASSERT_TRUE(m.speichern(pfad("mappe.xlsx"), &fehler)) << fehler.toStdString();
    // No temporary .~ file remains beside the saved workbook.
    EXPECT_FALSE(QFile::exists(pfad(".~mappe.xlsx")));
    const QList<Xlsxblatt> gelesen = xlsxlesen(pfad("mappe.xlsx"), &fehler);
    ASSERT_EQ(gelesen.size(), 2) << fehler.toStdString();
    EXPECT_EQ(gelesen[0].name, "Schlag_ 1_2 _Nord_");
    EXPECT_EQ(gelesen[0].zelle("A1").text, "erstes Blatt");
    const Xlsxblatt& s = gelesen[1];
    // The suffix goes by sheet order, not by creation order, so the front sheet keeps the plain
    // name and the older sheet gets (2).
    EXPECT_EQ(s.name, "Schlag_ 1_2 _Nord_ (2)");

    EXPECT_EQ(s.zelle("A1").text, "Überschrift");
    EXPECT_TRUE(s.zelle("A1").fett);
    EXPECT_TRUE(s.zelle("A2").istzahl);
    EXPECT_DOUBLE_EQ(s.zelle("A2").zahl, 12.5);
    EXPECT_FALSE(s.zelle("B2").istzahl);
    EXPECT_EQ(s.zelle("B2").text, "1.234,56");
    EXPECT_EQ(s.zelle("B2").zahlenformat, "#,##0.00");
    EXPECT_EQ(s.zelle("B2").waagerecht, "right");
    EXPECT_FALSE(s.zelle("A3").istzahl);
    EXPECT_EQ(s.zelle("A3").text, "=A2*2");
    EXPECT_TRUE(s.zelle("B4").istzahl);
    EXPECT_DOUBLE_EQ(s.zelle("B4").zahl, -3.2);
    EXPECT_EQ(s.zelle("B4").zahlenformat, "#,##0.00");
    // A cell outside the formatted column keeps General.
    EXPECT_EQ(s.zelle("A2").zahlenformat, "General");

    EXPECT_EQ(s.verbunden, QStringList{"A6:C6"});
    // umrahmen draws only the outline of A6:C7, so inner edges such as A6's right and B7's left
    // stay empty.
    EXPECT_EQ(s.zelle("A6").links, "medium");
    EXPECT_EQ(s.zelle("A6").oben, "medium");
    EXPECT_EQ(s.zelle("A6").rechts, "");
    EXPECT_EQ(s.zelle("C7").rechts, "medium");
    EXPECT_EQ(s.zelle("C7").unten, "medium");
    EXPECT_EQ(s.zelle("B7").links, "");
    EXPECT_EQ(s.zelle("B7").unten, "medium");
    EXPECT_TRUE(s.zelle("A7").grau);
    EXPECT_DOUBLE_EQ(s.zelle("A7").schriftgroesse, 20);

    EXPECT_TRUE(s.quer);
    EXPECT_TRUE(s.einpassen);
    EXPECT_EQ(s.seitenbreit, 1);
    // One page wide with seitenhoch left at 0 means no height was set.
    EXPECT_EQ(s.seitenhoch, 0);
    // "Überschrift" in bold is the widest content of A; the merged text does not count.
    ASSERT_TRUE(s.breiten.contains(1));
    EXPECT_GT(s.breiten[1], 12.0);
    EXPECT_LT(s.breiten[1], 15.0);
    EXPECT_GT(s.breiten[2], 8.0);  // "1.234,56"
}

TEST_F(TabellenblattTest, UnschreibbarerOrtMeldetFehler) {
    Arbeitsmappe m;
    m.blatt(1).text(1, 1, "x");
    QString fehler;
    // Writing into a folder that does not exist must fail.
    EXPECT_FALSE(m.speichern(pfad("gibtsnicht/mappe.xlsx"), &fehler));
    EXPECT_TRUE(fehler.startsWith("Die Datei ")) << fehler.toStdString();
}

// Why a workbook could not be written, in German: a missing folder, a full disk, a
// write-protected one; the library's own English stays out of the message.
TEST_F(TabellenblattTest, SchreibfehlerNenntDieUrsacheAufDeutsch) {
    Arbeitsmappe m;
    Tabellenblatt& b = m.blatt(1);
    // Cells that compress badly, so the file outgrows the small disk.
    for (int r = 1; r <= 400; ++r)
        for (int c = 1; c <= 20; ++c) b.text(r, c, QString::number(r * 7919 + c * 104729, 36).repeated(8));
    // A disk of 1 << 20 bytes, which is 1 MiB.
    KleinerDatentraeger platte(1 << 20);
    struct Fall {
        const char* was;
        std::function<QString()> ort;  // the file to write, after the disk was prepared
        const char* ursache;
    };
    const Fall faelle[] = {
        {"Ordner fehlt", [&] { return pfad("gibtsnicht/mappe.xlsx"); }, "existiert nicht"},
        {"voll",
         [&] {
             // Fills the disk until 16 KiB remain, too little for 8000 such cells.
             platte.fuellen("fuellung.dat", QStorageInfo(platte.pfad()).bytesAvailable() - 16 * 1024);
             return platte.pfad() + "mappe.xlsx";
         },
         "Der Datenträger ist voll."},
        {"schreibgeschützt",
         [&] {
             // The filler is removed first, so the failure comes from the write protection and not
             // from a full disk.
             QFile::remove(platte.pfad() + "fuellung.dat");
             platte.schreibschutz(true);
             return platte.pfad() + "mappe.xlsx";
         },
         "Der Datenträger ist schreibgeschützt."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Cases that need the small disk are skipped when it is not ready, while the missing
        // folder case always runs.
        if (QString(f.was) != "Ordner fehlt" && !platte.bereit()) continue;
        const QString ort = f.ort();
        QString fehler;
        EXPECT_FALSE(m.speichern(ort, &fehler));
        EXPECT_TRUE(fehler.startsWith("Die Datei " + ort + " konnte nicht geschrieben werden.")) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.ursache))) << fehler.toStdString();
        EXPECT_FALSE(fehler.contains("Error")) << fehler.toStdString();
    }
    // The write protection from the last case is lifted again.
    if (platte.bereit()) platte.schreibschutz(false);
}
