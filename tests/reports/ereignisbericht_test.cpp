/*
 * Tests the event report, which writes each field's bookings and soil tests as dated lines, both
 * through the function ereignisbericht and through the dialog B_Massnahmen_Ereignisbericht. The
 * BerichtTest fixture supplies the database, the settings arrays and the dialog helpers, and
 * beispielbetrieb fills two fields with one booking of most kinds. The checks cover the heading
 * width for each column choice, the order of lines on the same day, the "#" page break between
 * fields, crop-year against date filtering, the cut at 200 characters, and how the dialog keeps
 * its twelve-flag column pattern in settings text 48.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>

#include "berichttest.h"
#include "platform/textdatei.h"
#include "reports/B_Massnahmen_Ereignisbericht.h"
#include "reports/ereignisbericht.h"

namespace {

class EreignisberichtTest : public BerichtTest {
protected:
    // Sets every column flag, which gives the widest heading: 101 characters.
    static Ereignisauswahl alle() {
        Ereignisauswahl k;
        k.fill(true);
        return k;
    }
    // Field 1 gets a crop sequence, a worked area, two parcel rows and one booking in each work
    // table. Field 2, leased, gets only a tillage without costs, so both a full and a sparse field
    // block appear in the reference output.
    void beispielbetrieb() {
        schlag(1, "Hofacker", "1", 2.5f);
        datenbank.ausfuehren(
            "update Schläge set Akt_Frucht = 'Weizen', Vor_Frucht = 'Raps', Nach_Frucht = 'Gerste', "
            "Fläche_Bew = 2.25 where ID = 1");
        schlag(2, "Bergfeld", "3", 10.0f, "gepachtet");
        for (int jahr : {2006, 2007})
            datenbank.ausfuehren(
                "insert into Flurnummern (Jahr, Flurnummer, Größe_ha, Eigentum, Kennung) "
                "values (?, '123/4', 2.5, 'eigen', 1)",
                {Wert(jahr)});
        // A 15-character parcel number and an area of 0.125 sit beside the ordinary parcel of
        // 2007, so the parcel lines in the reference output include a long number and a small
        // area.
        datenbank.ausfuehren(
            "insert into Flurnummern (Jahr, Flurnummer, Größe_ha, Eigentum, Kennung) "
            "values (2007, '123456789012345', 0.125, 'gepachtet', 1)");
        // Same date as the fertilising below: this pair is what
        // ZeilenNachDatumUndArtAufgeteiltJeSchlag uses to check the order within one day.
        datenbank.ausfuehren(
            "insert into Nährstoffmessung (Datum, Nmin, P2O5, K2O, MgO, pH, Schwefel, Kalk, Kennung) "
            "values ('2007-03-01', 85, 20.5, 18, 12345.678, 6.8, 0, 0, 1)");
        datenbank.ausfuehren(
            "insert into Düngung (Datum, Jahr, Fläche_ha, Mittel_1, Menge_1, Mittel_3, Menge_3, Gesamtkosten_ha, "
            "Gesamtkosten, Kennung) values ('2007-03-01', 2007, 2.5, 'KAS', 500, 'Kali', 250.5, 120.4, 301, 1)");
        datenbank.ausfuehren(
            "insert into Saat (Datum, Jahr, Fläche_ha, Saatgut_Art, Saatmenge_ha, Saatmenge, "
            "Gesamtkosten_ha, Gesamtkosten, Kennung) "
            "values ('2006-10-05', 2007, 2.5, 'Weizen', 180, 450, 80, 200, 1)");
        // Negative costs on the harvest booking, so the reference output includes signed amounts.
        datenbank.ausfuehren(
            "insert into Ernte (Datum, Jahr, Fläche_ha, Erntegut_Art, Erntegut_Sorte, Erntemenge_ha, "
            "Erntemenge, Gesamtkosten_ha, Gesamtkosten, Kennung) "
            "values ('2007-08-01', 2007, 2.5, 'Weizen', 'Ritmo', 80, 200, -5, -12.5, 1)");
        datenbank.ausfuehren(
            "insert into Pflanzenschutz (Datum, Jahr, Fläche_ha, Mittel_1, Menge_1, Mittel_2, Menge_2, "
            "Gesamtkosten_ha, Gesamtkosten, Kennung) "
            "values ('2007-05-02', 2007, 2.5, 'Fungizid', 2.5, 'Herbizid', 1, 30, 75, 1)");
        datenbank.ausfuehren(
            "insert into Bodenbearbeitung (Datum, Jahr, Fläche_ha, Arbeitsart, Gesamtkosten_ha, "
            "Gesamtkosten, Kennung) values ('2006-09-20', 2007, 2.5, 'Pflügen', 60, 150, 1)");
        datenbank.ausfuehren(
            "insert into Bodenbearbeitung (Datum, Jahr, Fläche_ha, Arbeitsart, Kennung) "
            "values ('2007-04-01', 2007, 10, 'Grubbern', 2)");
    }
};

// Runs the whole dialog with scope entry 1 and all twelve flags, then compares the written
// S_INFOS.TXT with the stored reference file.
TEST_F(EreignisberichtTest, BerichtWieDieReferenzdatei) {
    beispielbetrieb();
    einstellwerte[14] = 3;
    einstelltexte[48] = "111111111111";
    B_Massnahmen_Ereignisbericht d;
    d.laden();
    kind<QComboBox>(&d, "komschlag")->setCurrentIndex(1);
    textlauf(&d);
    vergleichemitreferenz(pfad("S_INFOS.TXT"), "ereignisbericht_S_INFOS.TXT");
}

TEST_F(EreignisberichtTest, UeberschriftUndStrichJeNachSpalten) {
    Ereignisauswahl k{};
    // Without any flag only date, kind and hints remain: 13 + 19 + 8 characters plus 20 spaces of
    // hint padding give the 60 checked below.
    EXPECT_EQ(ereignisueberschrift(k), "DATUM      | MASNAHMEN-ART    | HINWEISE" + QString(20, ' '));
    EXPECT_EQ(ereignisueberschrift(k).size(), 60);
    EXPECT_EQ(ereignisueberschrift(alle()).size(), 101);
    EXPECT_EQ(ereignisueberschrift(alle()),
              "DATUM      | JAHR | MASNAHMEN-ART    |   FLÄCHE | KOSTEN/ha |   KOSTEN | HINWEISE" + QString(20, ' '));
}

TEST_F(EreignisberichtTest, ZeilenNachDatumUndArtAufgeteiltJeSchlag) {
    beispielbetrieb();
    // A third field without any booking, so scope 1 holds three field blocks.
    schlag(3, "Zwerg");
    Ereignisauswahl k{};
    for (int i = 0; i < 6; ++i) k[i] = true;
    // The first six flags only; the crop-year column is still off here.
    const QStringList z = ereignisbericht(datenbank, schlagbedingung(1), alledaten(), k);
    // Three fields give two page breaks, and none follows the last line.
    EXPECT_EQ(z.count("#"), 2);
    EXPECT_NE(z.last(), "#");
    // a fertilising and a soil test of the same day: Düngung first
    const int duengung = z.indexOf(QRegularExpression("^01\\.03\\.2007 \\| Düngung.*"));
    const int boden = z.indexOf(QRegularExpression("^01\\.03\\.2007 \\| Nährstoffmessung.*"));
    EXPECT_GE(duengung, 0);
    EXPECT_EQ(boden, duengung + 1);
    // with the crop-year column the soil test's blank year comes first
    k[ehJahr] = true;
    const QStringList mitjahr = ereignisbericht(datenbank, schlagbedingung(1), alledaten(), k);
    const int b2 = mitjahr.indexOf(QRegularExpression("^01\\.03\\.2007 \\|      \\| Nährstoffmessung.*"));
    EXPECT_GE(b2, 0);
    EXPECT_TRUE(mitjahr.value(b2 + 1).startsWith("01.03.2007 | 2007 | Düngung"));
    // one field: no page break
    EXPECT_EQ(ereignisbericht(datenbank, schlagbedingung(5), alledaten(), k).count("#"), 0);
}

// Under option 1 the crop-year bounds (von, bis) filter the bookings by their Jahr column, while
// the date bounds (datumvon, datumbis) filter the soil tests by their Datum. The bookings are
// dated outside their crop year on purpose.
TEST_F(EreignisberichtTest, JahreGeltenFuerBuchungenDatumFuerBodenproben) {
    schlag(1, "Acker");
    // crop years 2005..2007 are 01.07.2004 to 30.06.2007
    datenbank.ausfuehren("insert into Nährstoffmessung (Datum, Nmin, Kennung) values ('2004-07-01', 1, 1)");
    datenbank.ausfuehren("insert into Nährstoffmessung (Datum, Nmin, Kennung) values ('2007-07-01', 2, 1)");
    datenbank.ausfuehren(
        "insert into Bodenbearbeitung (Datum, Jahr, Arbeitsart, Kennung) values ('2003-01-01', 2005, 'A', 1)");
    datenbank.ausfuehren(
        "insert into Bodenbearbeitung (Datum, Jahr, Arbeitsart, Kennung) values ('2007-09-01', 2008, 'B', 1)");
    Zeitauswahl z;
    z.option = 1;
    z.von = "2005";
    z.bis = "2007";
    z.datumvon = "01.07.2004";
    z.datumbis = "30.06.2007";
    Ereignisauswahl k{};
    k[ehNaehrstoffmessung] = k[ehBodenbearbeitung] = true;
    const QStringList zeilen = ereignisbericht(datenbank, schlagbedingung(1), z, k);
    // The soil test on the first day of the range is kept, so the lower date bound is inclusive;
    // the Nmin value is written with a decimal comma.
    EXPECT_TRUE(zeilen.contains(QRegularExpression("^01\\.07\\.2004 \\| Nährstoffmessung \\| Nmin=1,00 .*")));
    EXPECT_FALSE(zeilen.contains(QRegularExpression("^01\\.07\\.2007.*")));
    // Dated 2003 but booked to crop year 2005: it is kept because only Jahr counts for bookings.
    EXPECT_TRUE(zeilen.contains(QRegularExpression("^01\\.01\\.2003 \\| Bodenbearbeitung \\| A$")));
    EXPECT_FALSE(zeilen.contains(QRegularExpression(".*\\| B$")));
}

TEST_F(EreignisberichtTest, LangeZeileWirdNach200ZeichenAbgeschnitten) {
    schlag(1, "Acker");
    // Five agent names of 20 characters each push the hint text past the 200-character limit.
    datenbank.ausfuehren(
        "insert into Düngung (Datum, Jahr, Mittel_1, Menge_1, Mittel_2, Menge_2, Mittel_3, Menge_3, Mittel_4, Menge_4, "
        "Mittel_5, Menge_5, Kennung) values ('2007-03-01', 2007, 'AAAAAAAAAAAAAAAAAAAA', 1, 'BBBBBBBBBBBBBBBBBBBB', 2, "
        "'CCCCCCCCCCCCCCCCCCCC', 3, 'DDDDDDDDDDDDDDDDDDDD', 4, 'EEEEEEEEEEEEEEEEEEEE', 5, 1)");
    const QStringList z = ereignisbericht(datenbank, schlagbedingung(1), alledaten(), alle());
    const int i = z.indexOf(QRegularExpression("^01\\.03\\.2007.*"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(z[i].size(), 200);
    // The cut falls inside the fifth name, so the line still ends with E's.
    EXPECT_TRUE(z[i].endsWith("EEEEEEEEE"));
}

TEST_F(EreignisberichtTest, NichtsAngekreuztKreuztAllesAnUndBleibt) {
    schlag(1, "Acker");
    einstellwerte[14] = 3;
    // Each case pairs the stored pattern before opening with the pattern expected after "beenden".
    // An empty pattern, or one with only position 9 set, is treated as nothing ticked and becomes
    // all ones. Position 8 alone is kept as it is.
    struct Fall {
        const char* muster;
        const char* danach;
    } faelle[] = {{"", "111111111111"}, {"000000000100", "111111111111"}, {"000000001000", "000000001000"}};
    for (const Fall& f : faelle) {
        einstelltexte[48] = f.muster;
        B_Massnahmen_Ereignisbericht d;
        d.laden();
        // The report text is taken before "beenden" writes the pattern back.
        const QStringList zeilen = textlauf(&d);
        klick(&d, "beenden");
        EXPECT_EQ(einstelltexte[48], f.danach) << f.muster;
        if (QString(f.muster) == "000000001000") {
            // only the area: the field block, the heading with the area column, the rule
            EXPECT_EQ(zeilen.size(), 8);
            EXPECT_EQ(zeilen[6], "DATUM      | MASNAHMEN-ART    |   FLÄCHE | HINWEISE" + QString(20, ' '));
            EXPECT_EQ(zeilen[7], QString(71, '-'));
        }
    }
}

TEST_F(EreignisberichtTest, KeinSchlagImUmfangMeldetOhneTextfenster) {
    // Only one field, owned, and setting 6 at 8 leaves the scope without fields.
    schlag(1, "Acker", "1", 1.0f, "eigen");
    einstellwerte[6] = 8;
    B_Massnahmen_Ereignisbericht d;
    d.laden();
    // The expected message is registered before the click that should raise it.
    dialoge.meldung("Es wurden lt. den aktuellen Einstellungen keine Schläge gefunden!");
    klick(&d, "ok");
    // Neither the text file nor the output file name may appear when the scope is empty.
    EXPECT_FALSE(QFile::exists(pfad("S_INFOS.TXT")));
    EXPECT_EQ(ausgabedatei, "");
}

}  // namespace
