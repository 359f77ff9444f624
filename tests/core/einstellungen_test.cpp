/*
 * Tests reading and writing the settings file, which fills the global arrays einstellwerte
 * (indices 0 to 100), einstelltexte (0 to 60) and buchungsverlauf, as well as
 * aenderungslisteaktiv. einstellungeneinlesen reads the file, brings some values into range and
 * returns a message, or an empty string when nothing went wrong. einstellungenspeichern writes the
 * arrays back and likewise returns a message or an empty string. The fixture builds files line by
 * line, so each test can place a value at the exact line the reader expects it. Written files are
 * compared with reference files, and short or broken files must leave a .bak copy behind.
 */
#include <gmock/gmock.h>

#include <QFile>

#include "core/einstellungen.h"
#include "core/globale.h"
#include "platform/textdatei.h"
#include "tevtest.h"

// Fixture for the settings file tests; every file it writes lives at datei() inside the test
// directory that pfad builds.
class EinstellungenTest : public TevTest {
protected:
    QString datei() const { return pfad("TEV7_Einstell.tv7"); }
    // Writes a settings file of the given lines (CR LF, Windows-1252).
    void schreibe(const QStringList& zeilen) { ASSERT_TRUE(textdateischreiben(datei(), zeilen)); }
    // The 224 lines of a file with every value at its reset value.
    static QStringList leerzeilen() {
        QStringList z;
        for (int i = 0; i < 101; ++i) z << ((i == 83 || i == 84) ? " 1 " : " 0 ");
        for (int i = 0; i < 11; ++i) z << "0.00";
        for (int i = 0; i < 112; ++i) z << "";
        return z;
    }
};

TEST_F(EinstellungenTest, FehlendeDateiWirdMitDenRuecksetzwertenGeschrieben) {
    // Every value is set to 5 first, so the checks below prove that a missing file resets each
    // value rather than leaving it as it was.
    einstellwerte.fill(5);
    EXPECT_EQ(einstellungsdatei(), datei());
    einstellungeneinlesen();
    vergleichemitreferenz(datei(), "Einstell_neu.tv7");
    EXPECT_EQ(einstellwerte[83], 1);
    EXPECT_EQ(einstellwerte[84], 1);
    // 70, 14 and 30 are the reader's corrections of a zero in those slots, the same corrections
    // the Korrekturen test exercises.
    EXPECT_EQ(einstellwerte[19], 70);
    EXPECT_EQ(einstellwerte[77], 14);
    EXPECT_EQ(einstellwerte[21], 30);
    EXPECT_EQ(einstellwerte[6], 0);
    EXPECT_EQ(einstelltexte[40], "Leicht");
    EXPECT_EQ(einstelltexte[41], "Mittel");
    EXPECT_EQ(einstelltexte[42], "Schwer");
    EXPECT_EQ(einstelltexte[43], "Moorboden");
    EXPECT_EQ(einstelltexte[44], " | ");
    EXPECT_EQ(einstelltexte[46], "01.01.1900");
    // aenderungslisteaktiv follows value 84, which the reset sets to 1.
    EXPECT_EQ(aenderungslisteaktiv, 1);
    // Counts every value and text outside the expected reset set that is not zero or empty; text
    // 45 lies inside 40 to 46 but is counted, so it must stay empty.
    int andere = 0;
    for (int i = 0; i <= 100; ++i)
        if (i != 19 && i != 21 && i != 77 && i != 83 && i != 84) andere += einstellwerte[i] != 0;
    for (int i = 0; i <= 60; ++i)
        if (i < 40 || i > 46 || i == 45) andere += !einstelltexte[i].isEmpty();
    EXPECT_EQ(andere, 0);
}

TEST_F(EinstellungenTest, SchreibenUndLesenVerliertNichts) {
    // i * 7 - 300 runs from -300 to 400, so negative numbers and multi-digit numbers both have to
    // survive the round trip.
    for (int i = 0; i <= 100; ++i) einstellwerte[i] = static_cast<qint16>(i * 7 - 300);
    // The umlauts and the euro sign check the file's 8-bit encoding in both directions.
    for (int i = 0; i <= 60; ++i) einstelltexte[i] = QString("Text %1 äöüß €").arg(i);
    buchungsverlauf.fill("");
    buchungsverlauf[0] = "15.03.2007\tPflanzenschutz\tFlinko, Brummfix\t12\t13";
    buchungsverlauf[1] = "14.03.2007\tDüngung\tKAS\t7";
    ASSERT_EQ(einstellungenspeichern(), "");
    vergleichemitreferenz(datei(), "Einstell_gefuellt.tv7");

    // Copies are taken before reading, because reading overwrites the globals in place.
    const auto werte = einstellwerte;
    const auto texte = einstelltexte;
    einstellungeneinlesen();
    for (int i = 0; i <= 100; ++i) {
        // only the corrections of the reader change a value
        if (i == 6 || i == 19 || i == 21 || i == 77) continue;
        EXPECT_EQ(einstellwerte[i], werte[i]) << i;
    }
    for (int i = 0; i <= 60; ++i) {
        // "Text 46 ..." is no valid date, so the reader replaces it with 01.01.1900.
        if (i == 46) continue;
        EXPECT_EQ(einstelltexte[i], texte[i]) << i;
    }
    EXPECT_EQ(einstelltexte[46], "01.01.1900");
    EXPECT_EQ(buchungsverlauf[0], "15.03.2007\tPflanzenschutz\tFlinko, Brummfix\t12\t13");
    EXPECT_EQ(buchungsverlauf[1], "14.03.2007\tDüngung\tKAS\t7");
    EXPECT_EQ(aenderungslisteaktiv, werte[84]);

    // A text with a line break stays one line, so no later value moves.
    einstelltexte[1] = "Betrieb\r\nMüller";
    ASSERT_EQ(einstellungenspeichern(), "");
    einstellungeneinlesen();
    // The CR LF pair comes back as a single blank, and text 2 keeps its own line.
    EXPECT_EQ(einstelltexte[1], "Betrieb Müller");
    EXPECT_EQ(einstelltexte[2], texte[2]);
    // A complete file produces no backup copy.
    EXPECT_FALSE(QFile::exists(datei() + ".bak"));
}

TEST_F(EinstellungenTest, Korrekturen) {
    struct Fall {
        int index;
        int wert;
        int ergebnis;
    };
    // Each case is {index, value in file, value after reading}. For example, value 21 is raised to
    // 30 when below it and lowered to 999 when above it; value 6 keeps 8 but resets 9 and -1 to 0.
    const Fall faelle[] = {
        {6, 8, 8},      {6, 9, 0},       {6, -1, 0},  {21, 5, 30}, {21, 29, 30}, {21, 30, 30},
        {21, 999, 999}, {21, 1200, 999}, {77, 2, 14}, {77, 3, 3},  {19, 0, 70},  {19, 5, 5},
    };
    for (const auto& f : faelle) {
        QStringList z = leerzeilen();
        // Only the line of the case differs from the reset file, so any other corrections cannot
        // disturb the check.
        z[f.index] = QString(" %1 ").arg(f.wert);
        schreibe(z);
        einstellungeneinlesen();
        EXPECT_EQ(einstellwerte[f.index], f.ergebnis) << "S[" << f.index << "] = " << f.wert;
    }
    QStringList z = leerzeilen();
    // 31.02.2007 is an impossible date, so text 46 falls back to 01.01.1900, while the free text
    // 40 is taken as it stands.
    z[112 + 46] = "31.02.2007";
    z[112 + 40] = "Sand";
    schreibe(z);
    einstellungeneinlesen();
    EXPECT_EQ(einstelltexte[46], "01.01.1900");
    EXPECT_EQ(einstelltexte[40], "Sand");
    z[112 + 46] = "01.02.2007";
    z[84] = "0";  // blanks around the integers are optional
    schreibe(z);
    einstellungeneinlesen();
    EXPECT_EQ(einstelltexte[46], "01.02.2007");
    EXPECT_EQ(aenderungslisteaktiv, 0);
}

TEST_F(EinstellungenTest, KurzeDateiWirdGesichertUndEinmalGemeldet) {
    QStringList z;
    // A file cut off after 50 integer lines, holding 1 to 50; everything from value 50 onward is
    // missing.
    for (int i = 0; i < 50; ++i) z << QString(" %1 ").arg(i + 1);
    schreibe(z);
    // The raw bytes are kept so the backup can be compared byte for byte.
    const QByteArray vorher = [&] {
        QFile f(datei());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    EXPECT_THAT(einstellungeneinlesen().toStdString(), ::testing::HasSubstr("TEV7_Einstell.tv7.bak"));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(einstellwerte[i], i == 21 ? 30 : i + 1) << i;
    // Values the file lacks get their reset values and corrections: 50 becomes 0, 83 becomes 1, 77
    // becomes 14, and text 40 becomes "Leicht".
    EXPECT_EQ(einstellwerte[50], 0);
    EXPECT_EQ(einstellwerte[83], 1);
    EXPECT_EQ(einstellwerte[77], 14);
    EXPECT_EQ(einstelltexte[40], "Leicht");
    QFile kopie(datei() + ".bak");
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    EXPECT_EQ(kopie.readAll(), vorher);

    // Writing it again completes the file; the next start reads it whole without a message.
    ASSERT_EQ(einstellungenspeichern(), "");
    // The file written by einstellungenspeichern is complete, so the next read returns no message.
    EXPECT_EQ(einstellungeneinlesen(), "");
    EXPECT_EQ(einstellwerte[49], 50);
}

TEST_F(EinstellungenTest, ZeileOhneZahlBeendetDasLesen) {
    QStringList z = leerzeilen();
    z[3] = " 4 ";
    z[5] = "abc";
    z[7] = " 8 ";
    z[112] = "geht verloren";
    schreibe(z);
    EXPECT_THAT(einstellungeneinlesen().toStdString(), ::testing::HasSubstr("konnte nicht vollständig gelesen werden"));
    EXPECT_EQ(einstellwerte[3], 4);
    EXPECT_EQ(einstellwerte[7], 0);
    EXPECT_EQ(einstelltexte[0], "");
    EXPECT_TRUE(QFile::exists(datei() + ".bak"));
}

TEST_F(EinstellungenTest, BuchungsverlaufNimmtNurTabellenDerDatenbank) {
    QStringList z = leerzeilen();
    z[173] = "15.03.2007\tPflanzenschutz\tFlinko\t12\t13";
    z[174] = "15.03.2007\tsqlite_master\tx\t1";
    z[175] = "15.03.2007\tSaat\tWeizen\t1 or 1=1";
    z[176] = "14.03.2007\tsaat\tWeizen\t4";
    schreibe(z);
    // Dropping an entry also leads to a backup copy, and the message names that copy.
    EXPECT_THAT(einstellungeneinlesen().toStdString(), ::testing::HasSubstr("TEV7_Einstell.tv7.bak"));
    EXPECT_EQ(buchungsverlauf[0], "15.03.2007\tPflanzenschutz\tFlinko\t12\t13");
    // The entry naming sqlite_master and the entry with the Saat table followed by "1 or 1=1" are
    // both emptied, while the lowercase saat entry with a plain number is kept.
    EXPECT_EQ(buchungsverlauf[1], "");
    EXPECT_EQ(buchungsverlauf[2], "");
    EXPECT_EQ(buchungsverlauf[3], "14.03.2007\tsaat\tWeizen\t4");
}

TEST_F(EinstellungenTest, BuchungsverlaufSchieben) {
    // buchungsverlaufschieben moves each entry one place up, drops the last one (E50) and leaves
    // entry 0 as it was. After 50 more shifts, all 51 slots hold E0.
    for (int i = 0; i <= 50; ++i) buchungsverlauf[i] = QString("E%1").arg(i);
    buchungsverlaufschieben();
    EXPECT_EQ(buchungsverlauf[0], "E0");
    EXPECT_EQ(buchungsverlauf[1], "E0");
    EXPECT_EQ(buchungsverlauf[2], "E1");
    EXPECT_EQ(buchungsverlauf[50], "E49");
    for (int i = 0; i < 50; ++i) buchungsverlaufschieben();
    for (int i = 0; i <= 50; ++i) EXPECT_EQ(buchungsverlauf[i], "E0");
}

TEST_F(EinstellungenTest, SchreibfehlerWirdGemeldet) {
    // The database path points into a folder that does not exist, and saving must then return a
    // message instead of an empty string.
    datenbankpfad = pfad("fehlt/TEV7.mdb");
    EXPECT_THAT(einstellungenspeichern().toStdString(), ::testing::HasSubstr("konnte nicht geschrieben werden"));
}
