/*
 * Tests the TEV 5.0 field import and crop-plan import against yearly index files TEV<year>.5 and
 * the binary record files SCHLAGRE.TV5 and ANBAU.TV5 written into a test folder. Each index line
 * is fixed-column text whose record number picks the matching binary record. Every year file
 * becomes rows for the following year in the database. The field import keeps the lowest and
 * highest year and one index line per field in lischlaege. tev5anbauplanunguebernehmen reads that
 * list, so the crop-plan tests either run the field import first or fill the list directly.
 */
#include <QFile>

#include "tev5test.h"

namespace {

// Builds an index line: name from column 1, parcel from 27, area right-aligned in 53 to 59, a
// two-character flag at 60 and the record number right-aligned in 62 to 66.
QString indexzeile(const QString& schlag, int nummer, const QString& flaeche = "1.00",
                   const QString& kennzeichen = "  ", const QString& parzelle = QString()) {
    return Tev5Zeile()
        .setze(1, schlag)
        .setze(27, parzelle)
        .rechts(53, 59, flaeche)
        .setze(60, kennzeichen)
        .rechts(62, 66, QString::number(nummer))
        .rechts(67, 76, "0");
}

class Tev5SchlaegeTest : public Tev5Test {
protected:
    void SetUp() override {
        Tev5Test::SetUp();
        // Rating values index this list, so 0 gives "sehr gut" (as for the empty record 9) and 4
        // gives "sehr schlecht".
        lauf->bewertungstexte = {"sehr gut", "gut", "mittelmäßig", "schlecht", "sehr schlecht"};
    }
    void jahr(int y, const QStringList& zeilen) {
        // Every year file starts with two head lines that the reader skips.
        alt.text(QString("TEV%1.5").arg(y), QStringList{"Kopf 1", "Kopf 2"} + zeilen);
    }
    bool schlaege() { return tev5schlaegeuebernehmen(*lauf); }
    std::map<int, Tev5Satzbauer> saetze;
};

TEST_F(Tev5SchlaegeTest, JahreFeldlisteUndSchlagzeilen) {
    jahr(1998, {indexzeile("Alter Name", 7), indexzeile("Nur 1998", 9)});
    jahr(2001, {indexzeile("Acker's; Nord", 7, "12.35", "*G", "Teil A"), indexzeile("Wiese", 12, "3.5", " v"),
                indexzeile("Wiese", 12, "3.5", " V")});
    // A file with only head lines still counts as a year, so the highest year is 2003 though it
    // adds no rows.
    jahr(2003, {});  // only the two head lines
    saetze.emplace(7, Tev5Satzbauer(647)
                          .text(120, 200, "  steinig ")
                          .ganzzahl(320, 2)
                          .ganzzahl(322, 1)
                          .ganzzahl(324, 4)
                          .ganzzahl(326, -1)
                          .ganzzahl(328, 3)
                          .zahl(330, 1.25f)
                          .zahl(334, 2.5f)
                          .zahl(350, 30)
                          .zahl(374, 4.5f)
                          .ganzzahl(418, 1)
                          .ganzzahl(422, 2)
                          .text(632, 15, " 0815 "));
    saetze.emplace(12, Tev5Satzbauer(647).ganzzahl(328, 8));
    alt.saetze("SCHLAGRE.TV5", 647, saetze);
    // The lower-case picture file is found and listed under the upper-case name in the program
    // folder.
    alt.roh("tev7.jpg", "bild");
    ASSERT_TRUE(schlaege());

    EXPECT_EQ(lauf->niedrigstesjahr, 1998);
    EXPECT_EQ(lauf->hoechstesjahr, 2003);
    // the line of the highest year, once per record number; years from the highest down
    ASSERT_EQ(lauf->lischlaege.size(), 3);
    // The 2001 line wins over 1998's "Alter Name" for record 7; trimok turns "Acker's; Nord" into
    // "Acker s: Nord".
    EXPECT_EQ(trimok(tev5spalten(lauf->lischlaege[0], 1, 25)), "Acker s: Nord");
    EXPECT_EQ(trimok(tev5spalten(lauf->lischlaege[2], 1, 25)), "Nur 1998");

    // Each year gives rows for the following year, 1998 to 1999 and 2001 to 2002; both 2001 lines
    // for record 12 become rows.
    EXPECT_EQ(spalte("Schläge", "Jahr"), (QStringList{"1999", "1999", "2002", "2002", "2002"}));
    EXPECT_EQ(spalte("Schläge", "ID"), (QStringList{"7", "9", "7", "12", "12"}));
    const QString bild = programmpfad + "TEV7.JPG";
    // Traced from record 7: rating 1 is "gut", 4 is "sehr schlecht", -1 leaves Pflugsohle empty,
    // and the flag "*G" gives Selektiert=X and gepachtet; the floats at 330, 334, 350 and 374 fill
    // DB_Faktor, humus, depth and slope.
    EXPECT_EQ(zeile("Schläge", {"Schlag",         "Parzelle",         "Schlagfläche_ha",
                                "Fläche_Bew",     "DB_Faktor",        "Gemarkung",
                                "Gemarkungsnr",   "Eigentum",         "Selektiert",
                                "Bewirtschaftet", "L_Saat",           "Akt_Frucht",
                                "Bodenart",       "Bodeneigenschaft", "Staunässe",
                                "Pflugsohle",     "Geogr_Lage",       "Humusgehalt_P",
                                "Krumentiefe_cm", "Hangneigung_P",    "Gewässerabstand_m",
                                "Tallage",        "Windlage",         "Wasserschutzgebiet",
                                "Anmerkungen",    "Naturschutzgebiet"},
                    "where Jahr = 2002 and ID = 7"),
              "Schlag=Acker s: Nord|Parzelle=Teil A|Schlagfläche_ha=12,35|Fläche_Bew=12,35|DB_Faktor=1,25|Gemarkung=|"
              "Gemarkungsnr=0815|Eigentum=gepachtet|Selektiert=X|Bewirtschaftet=J|L_Saat=<Null>|Akt_Frucht=|"
              "Bodenart=2|Bodeneigenschaft=gut|Staunässe=sehr schlecht|Pflugsohle=|Geogr_Lage=Süd-Ost|"
              "Humusgehalt_P=2,5|Krumentiefe_cm=30|Hangneigung_P=4,5|Gewässerabstand_m=0|Tallage=J|Windlage=N|"
              "Wasserschutzgebiet=N|Anmerkungen=steinig|Naturschutzgebiet=<Null>");
    EXPECT_EQ(spalte("Schläge", "Grafikdatei", "where ID = 7"), (QStringList{bild, bild}));
    EXPECT_EQ(spalte("Schläge", "Grafikdatei", "where ID <> 7"), (QStringList{"", "", ""}));
    lauf->dateieneinsetzen();  // the run puts the taken files in place after its commit
    QFile kopie(bild);
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    EXPECT_EQ(kopie.readAll(), "bild");
    // lower-case ownership is own land; aspect 8 is none and adds nothing to the pick list
    EXPECT_EQ(spalte("Schläge", "Eigentum", "where ID = 12"), (QStringList{"eigen", "verpachtet"}));
    EXPECT_EQ(spalte("Schläge", "Geogr_Lage", "where ID = 12"), (QStringList{"", ""}));
    EXPECT_EQ(anzahl("Liste_Geogr_Lage", "where Inhalt = 'Süd-Ost'"), 1);
    // record 9 lies beyond the file: an empty record
    EXPECT_EQ(zeile("Schläge", {"Bodeneigenschaft", "Geogr_Lage", "Anmerkungen"}, "where ID = 9"),
              "Bodeneigenschaft=sehr gut|Geogr_Lage=Nord|Anmerkungen=");
    EXPECT_EQ(protokoll,
              (QStringList{"Die Schläge wurden eingelesen.",
                           "Die Schläge mit Nemathoden und Flurnummern werden in die Datenbasis übertragen."}));
}

TEST_F(Tev5SchlaegeTest, NematodenNurImErstenJahrFlurnummernInJedem) {
    jahr(2003, {indexzeile("Acker", 4, "1", " G"), indexzeile("Feld", 5)});
    jahr(2005, {indexzeile("Acker", 4), indexzeile("Neu", 6)});
    Tev5Satzbauer acker(647);
    // The first finding has a valid date and is kept; "kein Datum" is no date, so the second is
    // skipped. The remark " Zysten'" is trimmed and its apostrophe replaced, giving "Zysten ".
    acker.text(0, 10, "12.05.2002").text(10, 50, " Zysten'").text(60, 10, "kein Datum").text(70, 50, "x");
    acker.text(442, 15, "  123/4  ").zahl(592, 1.5f).text(442 + 15, 15, "   ").zahl(596, 2.5f);
    acker.text(442 + 9 * 15, 15, "99").zahl(592 + 36, 0.25f);
    // Parcel numbers sit in 15-character slots from byte 442, with their areas as floats from byte
    // 592, four bytes apart; the blank second slot is skipped and the tenth is still read.
    saetze.emplace(4, acker);
    saetze.emplace(6, Tev5Satzbauer(647).text(60, 10, "01.02.2004").text(442, 15, "7"));
    alt.saetze("SCHLAGRE.TV5", 647, saetze);
    ASSERT_TRUE(schlaege());

    EXPECT_EQ(lauf->niedrigstesjahr, 2003);
    // 2003 and 2005 become 2004 and 2006.
    EXPECT_EQ(spalte("Schläge", "Jahr"), (QStringList{"2004", "2004", "2006", "2006"}));
    // field 6 is not listed in the lowest year's file: no findings
    EXPECT_EQ(zeile("Nemathoden", {"Datum", "Bemerkung", "Kennung"}), "Datum=12.05.2002|Bemerkung=Zysten |Kennung=4");
    EXPECT_EQ(anzahl("Nemathoden"), 1);
    // Parcel numbers are written for every year: record 4 in both years, record 6 only in 2005's.
    EXPECT_EQ(spalte("Flurnummern", "Flurnummer"), (QStringList{"123/4", "99", "123/4", "99", "7"}));
    EXPECT_EQ(spalte("Flurnummern", "Jahr"), (QStringList{"2004", "2004", "2006", "2006", "2006"}));
    // Ownership follows each year's flag: " G" in 2003 gives gepachtet, the blank default in 2005
    // gives eigen.
    EXPECT_EQ(spalte("Flurnummern", "Eigentum"), (QStringList{"gepachtet", "gepachtet", "eigen", "eigen", "eigen"}));
    EXPECT_EQ(zeile("Flurnummern", {"Größe_ha", "Kennung", "Pächter_Flurnr"}),
              "Größe_ha=1,5|Kennung=4|Pächter_Flurnr=");
}

TEST_F(Tev5SchlaegeTest, OhneJahresdateienKeineSchlaege) {
    // Both files lie outside the years the import reads, so nothing is found and both year bounds
    // stay 0.
    jahr(1989, {indexzeile("Zu alt", 1)});
    jahr(2011, {indexzeile("Zu neu", 2)});
    ASSERT_TRUE(schlaege());
    EXPECT_EQ(lauf->niedrigstesjahr, 0);
    EXPECT_EQ(lauf->hoechstesjahr, 0);
    EXPECT_TRUE(lauf->lischlaege.isEmpty());
    EXPECT_EQ(anzahl("Schläge"), 0);
}

TEST_F(Tev5SchlaegeTest, LueckenZwischenDenJahren) {
    jahr(1998, {indexzeile("A", 1)});
    jahr(2001, {indexzeile("A", 1)});
    ASSERT_TRUE(schlaege());
    EXPECT_EQ(lauf->niedrigstesjahr, 1998);
    EXPECT_EQ(lauf->hoechstesjahr, 2001);
    // The missing years 1999 and 2000 are skipped without error.
    EXPECT_EQ(spalte("Schläge", "Jahr"), (QStringList{"1999", "2002"}));
}

TEST_F(Tev5SchlaegeTest, SatznummerAndersAusgerichtetGibtZweiEintraege) {
    // Record number "5" is set left-aligned at column 62 instead of right-aligned in 62 to 66.
    jahr(2000, {Tev5Zeile().setze(1, "Links").setze(62, "5")});
    jahr(2001, {indexzeile("Rechts", 5)});
    std::map<int, Tev5Satzbauer> anbau;
    anbau.emplace(5, Tev5Satzbauer(102).text(0, 4, "2001").ganzzahl(40, 0).ganzzahl(60, -1).ganzzahl(80, -1));
    alt.saetze("ANBAU.TV5", 102, anbau);
    lauf->stammlisten.fruechte[0] = {"Raps", "Sorte"};
    ASSERT_TRUE(schlaege());
    // The two spellings of record 5 stay apart, giving two index entries.
    ASSERT_EQ(lauf->lischlaege.size(), 2);
    EXPECT_EQ(trimok(tev5spalten(lauf->lischlaege[1], 1, 25)), "Links");
    EXPECT_EQ(spalte("Schläge", "ID"), (QStringList{"5", "5"}));
    // the field's crop plan comes once per entry
    ASSERT_TRUE(tev5anbauplanunguebernehmen(*lauf));
    EXPECT_EQ(spalte("Anbauplanung", "Kennung"), (QStringList{"5", "5"}));
}

TEST_F(Tev5SchlaegeTest, Anbauplanung) {
    lauf->stammlisten.fruechte[0] = {"Winterweizen", "Ritmo"};
    lauf->stammlisten.fruechte[1] = {"Zuckerrüben mit O'Namen", "Sorte B"};
    // field 3: single years 1998 to 2000, 2099 and 1900 skipped; field 4: from 2001 on to 2099
    Tev5Satzbauer a(102), b(102);
    // Years are four-character text in ten slots; blank slots give no row.
    const QStringList jahre = {"1998", "1999", "2000", "2099", "1900", "    ", "", "", "", ""};
    for (int j = 0; j < 10; ++j) {
        a.text(4 * j, 4, jahre[j]);
        // The crop index of each slot sits at 40 plus twice the slot; index 0 is Winterweizen.
        a.ganzzahl(40 + 2 * j, j < 5 ? 0 : 1);
        a.ganzzahl(60 + 2 * j, -1);
        // Only slot 1 (1999) has a second crop, index 1, which becomes a row with Hauptfrucht N.
        a.ganzzahl(80 + 2 * j, j == 1 ? 1 : -1);
    }
    b.text(0, 4, "2001").text(4, 4, "2005").ganzzahl(40, 1).ganzzahl(60, 0).ganzzahl(80, -1).ganzzahl(42, 0);
    b.ganzzahl(100, 1);
    std::map<int, Tev5Satzbauer> anbau;
    anbau.emplace(3, a);
    anbau.emplace(4, b);
    alt.saetze("ANBAU.TV5", 102, anbau);
    lauf->lischlaege = {indexzeile("A", 3), indexzeile("B", 4), indexzeile("C", 40)};  // 40: beyond the file
    ASSERT_TRUE(tev5anbauplanunguebernehmen(*lauf));

    // Record 40 lies beyond the file and adds no rows.
    EXPECT_EQ(spalte("Anbauplanung", "Kennung"), (QStringList{"3", "3", "3", "3", "4", "4"}));
    // Years shift by one, as for fields: 1998, 1999 and 2000 give 1999, 2000 (main and second
    // crop) and 2001.
    EXPECT_EQ(spalte("Anbauplanung", "Jahr_von"), (QStringList{"1999", "2000", "2000", "2001", "2002", "2002"}));
    EXPECT_EQ(spalte("Anbauplanung", "Jahr_bis"), (QStringList{"1999", "2000", "2000", "2001", "2099", "2099"}));
    EXPECT_EQ(spalte("Anbauplanung", "Hauptfrucht"), (QStringList{"J", "J", "N", "J", "J", "N"}));
    // Fruchtart is cut to 20 characters after trimok, so "Zuckerrüben mit O'Namen" becomes
    // "Zuckerrüben mit O Na".
    EXPECT_EQ(spalte("Anbauplanung", "Fruchtart"),
              (QStringList{"Winterweizen", "Winterweizen", "Zuckerrüben mit O Na", "Winterweizen",
                           "Zuckerrüben mit O Na", "Winterweizen"}));
    EXPECT_EQ(zeile("Anbauplanung", {"Fruchtsorte", "Nutzungscode", "Erf_PfSchutz_1", "Pf_Durchgänge_3",
                                     "Erf_Düngemittel_2", "Dünge_Durchgänge_1"}),
              "Fruchtsorte=Ritmo|Nutzungscode=|Erf_PfSchutz_1=|Pf_Durchgänge_3=0|Erf_Düngemittel_2=|"
              "Dünge_Durchgänge_1=0");
}

}  // namespace
