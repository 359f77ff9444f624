/*
 * Checks the low-level readers for TEV 5.0 data: fixed-column text, lenient number parsing,
 * comma-separated text files in Windows-1252, and binary files of fixed-length records. Read
 * errors surface as UebernahmeFehler carrying a message that names the file.
 */
#include "exchange/tev5lesen.h"

#include <gtest/gtest.h>

#include "tev5testordner.h"

TEST(Tev5Lesen, SpaltenZahlenUndTrimok) {
    const QString z = "Acker 1    x";
    // Columns are 1-based and inclusive: 1 to 7 is "Acker 1".
    EXPECT_EQ(tev5spalten(z, 1, 7), "Acker 1");
    EXPECT_EQ(tev5spalten(z, 12, 20), "x");  // only what exists
    EXPECT_EQ(tev5spalten(z, 30, 40), "");
    EXPECT_EQ(tev5abspalte(z, 7, 100), "1    x");

    struct Fall {
        const char* text;
        double zahl;
    };
    // Numbers are read from the left with spaces skipped and stop at the first character that
    // cannot continue them, so "1 2" is 12, "12,5" is 12 and text without digits is 0.
    for (const Fall& f : {Fall{"   105", 105}, Fall{" 2.5 ha", 2.5}, Fall{"1 2", 12}, Fall{"-3.25", -3.25},
                          Fall{"x", 0}, Fall{"", 0}, Fall{".5", 0.5}, Fall{"12,5", 12}, Fall{"1E2", 100}})
        EXPECT_DOUBLE_EQ(tev5zahl(f.text), f.zahl) << f.text;

    EXPECT_EQ(tev5ganzzahl("   17", "d"), 17);
    EXPECT_EQ(tev5ganzzahl("2.5", "d"), 2);  // halves to even
    EXPECT_EQ(tev5ganzzahl("-32768", "d"), -32768);
    // Whole numbers must fit 16 bits: -32768 passes, 32768 throws.
    EXPECT_THROW(tev5ganzzahl("32768", "d"), UebernahmeFehler);

    // Trims, then replaces each apostrophe with a space and each semicolon with a colon.
    EXPECT_EQ(trimok("  O'Brien; Feld  "), "O Brien: Feld");
    EXPECT_EQ(trimok("'Acker'"), " Acker ");  // replaced after trimming
}

TEST(Tev5Lesen, FelderUndZeilen) {
    QByteArray b = "1,  -2,\"Text, mit Komma\" ,3.5\r\n";
    b += "eine Zeile  \r\n";
    b += "\r\n";
    b += "7\r\n";
    b += "\xC4rger\r\n";  // Windows-1252
    // The second argument is the name used in error messages.
    Tev5Textdatei d(b, "X.TV5");
    EXPECT_EQ(d.ganzzahl(), 1);
    EXPECT_EQ(d.ganzzahl(), -2);
    EXPECT_EQ(d.feld(), "Text, mit Komma");
    EXPECT_FLOAT_EQ(d.zahl(), 3.5f);
    // A line read keeps its trailing spaces.
    EXPECT_EQ(d.zeile(), "eine Zeile  ");
    EXPECT_EQ(d.zeile(), "");
    EXPECT_EQ(d.ganzzahl(), 7);
    EXPECT_EQ(d.zeilen(), QStringList{"Ärger"});
    EXPECT_TRUE(d.ende());
    try {
        d.zahl();
        FAIL();
    } catch (const UebernahmeFehler& f) {
        EXPECT_EQ(f.text(), "Die Datei X.TV5 endet vorzeitig.");
    }
    Tev5Textdatei gross("40000\r\n", "Y");
    EXPECT_THROW(gross.ganzzahl(), UebernahmeFehler);
    EXPECT_FALSE(Tev5Textdatei(QString("/gibt/es/nicht")).vorhanden());
}

TEST(Tev5Lesen, Satzdatei) {
    Tev5Testordner o;
    std::map<int, Tev5Satzbauer> s;
    s.emplace(2, Tev5Satzbauer(12).text(0, 6, "Öl").ganzzahl(6, -5).zahl(8, 1.25f));
    o.saetze("R.TV5", 12, s);
    // Record 3 starts at byte 24 and gets only 7 of its 12 bytes, so records count from 1, with
    // bytes 0 to 11 holding record 1.
    QByteArray kurz(12 * 2 + 7, '\0');  // the last record cut short
    std::memcpy(kurz.data() + 12, s.at(2).bytes().constData(), 12);
    std::memcpy(kurz.data() + 24, s.at(2).bytes().constData(), 7);
    o.roh("K.TV5", kurz);

    const Tev5Satzdatei d(o.pfad() + "R.TV5", 12);
    const Tev5Satz r = d.satz(2);
    EXPECT_EQ(r.text(0, 6), "Öl    ");
    EXPECT_EQ(r.ganzzahl(6), -5);
    EXPECT_FLOAT_EQ(r.zahl(8), 1.25f);
    for (int n : {0, 3, 100}) {  // records the file lacks are empty
        EXPECT_EQ(d.satz(n).text(0, 3), "   ");
        EXPECT_EQ(d.satz(n).ganzzahl(6), 0);
    }
    const Tev5Satz k = Tev5Satzdatei(o.pfad() + "K.TV5", 12).satz(3);
    // Fields that the short record does not fully hold read as zero.
    EXPECT_EQ(k.ganzzahl(6), 0);
    EXPECT_FLOAT_EQ(k.zahl(8), 0.0f);
    EXPECT_EQ(Tev5Satzdatei(QString(), 12).satz(1).zahl(8), 0.0f);  // no file
}
