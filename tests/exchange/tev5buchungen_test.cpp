/*
 * Writes booking files of the version-5 format into the old data folder and checks the rows, lists
 * and log lines that the booking step makes from them. satz lays out one record's items as text
 * lines, using the kind strings below, and Se5 puts six sections of such records behind each
 * section's highest index. The fixture fills the master lists and a single field so that the
 * indexes and the file name used in the records point to known entries. Each test fills `datei` or
 * its own lines and writes them as a `.se5` file, runs the step, and reads the tables back through
 * zeile, spalte and anzahl. Damaged input must throw UebernahmeFehler with a fixed message.
 */
#include <QRegularExpression>
#include <array>
#include <map>
#include <vector>

#include "exchange/tev5buchungen.h"
#include "tev5test.h"

namespace {

// The item kinds of the six sections' records: L a line, N a number, W a whole number.
QString mal(const char* s, int n) { return QString(s).repeated(n); }
// Twenty-one items, which satz turns into four lines: the date, items 2 to 18 on one line, the
// remark (item 19), and items 20 and 21. In the tests, item 20 holds the area, and items 15 to 18
// hold the indexes of the staff member, vehicle, work kind and machine.
const QString kboden = "L" + mal("N", 13) + "WWWW" + "L" + "NN";
// Thirty-three items: five slots of amount, price and fertiliser index at items 16 to 30, the
// remark at 31 and the area at 32.
const QString kduengung = "L" + mal("N", 11) + "WWW" + mal("NNW", 5) + "L" + "NN";
// Thirty-one items: the fruit index is item 21, the remark item 24 and the area item 30; items 25
// to 31 follow the remark on one line.
const QString kernte = "L" + mal("N", 18) + "WWWW" + "L" + mal("N", 7);
// Eighteen items with no area item, so these records take the field's area from the field list:
// the date, ten numbers, then seven text lines (remark 12, lease from 13, lease to 14, tenant 18).
const QString kkosten = "L" + mal("N", 10) + mal("L", 7);
// Like the fertiliser layout with three more items and twelve text lines after the area: items 34
// to 45 carry the observation, starting with the growth stage.
const QString kpfschutz = "L" + mal("N", 11) + "WWW" + mal("NNW", 5) + "L" + "NN" + mal("L", 12);
// Twenty-six items: the fruit index is item 21, the remark item 24 and the area item 25.
const QString ksaat = "L" + mal("N", 18) + "WWWW" + "L" + "NN";

// One record: its items by number, the others 0, -1 for a whole number, "" for a line. Numbers
// between two lines share one comma-separated line, as version 5 wrote them.
QStringList satz(const QString& art, const std::map<int, QString>& werte) {
    // `zeilen` is the result; `zahlen` gathers number items until the next line item or the end
    // closes them into one line.
    QStringList zeilen, zahlen;
    // Items are counted from 1, as in the tests' maps, so art[i - 1] is the kind of item i.
    for (int i = 1; i <= art.size(); ++i) {
        const QChar k = art[i - 1];
        const QString w = werte.count(i) ? werte.at(i) : k == 'L' ? "" : k == 'W' ? "-1" : "0";
        // A line item first closes the numbers before it. For kboden this gives "01.02.1999", then
        // "0,…,-1,-1,-1,-1" for items 2 to 18, the remark, then items 20 and 21.
        if (k == 'L') {
            if (!zahlen.isEmpty()) zeilen << zahlen.join(',');
            // Cleared so that the numbers just written do not appear again on the next numbers
            // line.
            zahlen.clear();
            zeilen << w;
        } else {
            zahlen << w;
        }
    }
    // Numbers after the last line item, such as items 20 and 21 of kboden, have no later line item
    // to close them.
    if (!zahlen.isEmpty()) zeilen << zahlen.join(',');
    return zeilen;
}

// A booking file: the six sections, each its highest record index and its records.
struct Se5 {
    // In the tests, index 0 is tillage, 1 fertiliser, 2 harvest, 3 cost records, 4 crop protection
    // and 5 sowing.
    std::array<std::vector<QStringList>, 6> abschnitte;
    QStringList zeilen() const {
        QStringList z;
        for (const auto& a : abschnitte) {
            // The highest index is the count minus one, so an empty section writes "-1" and a
            // single record writes "0"; the damaged-file test edits exactly this line.
            z << QString::number(static_cast<int>(a.size()) - 1);
            // Records follow one another with no separator, so a reader can only find where one
            // ends from its kind string.
            for (const QStringList& s : a) z << s;
        }
        return z;
    }
};

// A year-index line of the field list: name, area in columns 53 to 59, record number in 62 to 66.
QString feldzeile(const QString& name, const QString& flaeche, const QString& nummer) {
    // Tests name a booking file by the year followed by this number: "199917.se5" books into field
    // 17 for 1999, and its rows get Kennung 17.
    return Tev5Zeile().setze(1, name).rechts(53, 59, flaeche).rechts(62, 66, nummer);
}

// Prepares the run state directly, so buchen can run the booking step alone without reading a
// settings file.
class Tev5BuchungenTest : public Tev5Test {
protected:
    void SetUp() override {
        Tev5Test::SetUp();
        // The indexes match the ones the records use: vehicle 0, machine 1, staff 2, work kind 0,
        // fruits 3 and 4, agent 0 and fertiliser 5. Indexes outside these give empty names.
        Tev5Stammlisten& l = lauf->stammlisten;
        l.fahrzeuge[0] = Tev5Zeile().setze(1, "Schlepper 1").rechts(27, 30, "1990").rechts(32, 38, "105");
        l.maschinen[1] = Tev5Zeile().setze(1, "Grubber").rechts(27, 30, "1995");
        l.personal[2] = Tev5Zeile().setze(1, "Hans Meier").setze(22, "Landwirt");
        l.arbeitsarten[0].name = "Pflügen";
        l.fruechte[3].art = "Weizen";
        l.fruechte[3].sorte = "x";
        l.fruechte[4].art = "Gerste";
        // Longer than 20 characters, so the harvest test can see the variety cut to "Sorte mit
        // einem über".
        l.fruechte[4].sorte = "Sorte mit einem überlangen Namen";
        l.pfschutzmittel[0].name = "Mittel A";
        l.duengemittel[5].name = "KAS";
        // A single field with 10 ha and number 17. Only the cost records take their area from
        // here; the other sections use their own area item.
        lauf->lischlaege = {feldzeile("Acker", "10.00", "17")};
        // With the range 1999 to 1999, only files for 1999 are read.
        lauf->niedrigstesjahr = lauf->hoechstesjahr = 1999;
    }
    // Runs only the booking step on what SetUp put into `lauf`; GanzerLauf uses uebernehmen to
    // include the settings file and the year index.
    void buchen() { tev5buchungenuebernehmen(*lauf); }

    // Starts with six empty sections. Each test fills the ones it needs and writes the whole file.
    Se5 datei;
};

// The first record sets every number; items 15 to 18 give staff 2, vehicle 0, work kind 0 and
// machine 1.
TEST_F(Tev5BuchungenTest, BodenbearbeitungMitEinsatzblockUndAuswahlDerSaetze) {
    const QString lang = "  Bemerkung, die länger als dreißig Zeichen ist  ";
    auto& s = datei.abschnitte[0];
    s.push_back(
        satz(kboden, {{1, "01.02.1999"}, {2, "6"},  {3, "10"},    {4, "100"}, {5, "40"},  {6, "60"}, {7, "50"},
                      {8, "20"},         {9, "80"}, {10, "15.5"}, {11, "12"}, {12, "30"}, {13, "7"}, {14, "25"},
                      {15, "2"},         {16, "0"}, {17, "0"},    {18, "1"},  {19, lang}, {20, "3"}, {21, "99"}}));
    // Skipped because its area item is 0; its text "x" and negative number never reach a row.
    s.push_back(satz(kboden, {{1, "02.02.1999"}, {3, "-5"}, {4, "x"}, {19, lang}, {20, "0"}}));  // no area
    // 31 February is no date, so the record is skipped even with an area.
    s.push_back(satz(kboden, {{1, "31.02.1999"}, {20, "2"}}));                                   // no date
    s.push_back(satz(kboden, {{1, ""}, {20, "2"}}));                                             // empty date
    // "3.3.1999" is read as 3 March, "x" as 0 and "1.5" as income 1,5.
    s.push_back(satz(kboden, {{1, "3.3.1999"}, {3, "0"}, {4, "x"}, {5, "1.5"}, {19, lang}, {20, "2"}}));
    alt.text("199917.se5", datei.zeilen());
    buchen();

    // Only the first and the last of the five records are booked.
    ASSERT_EQ(anzahl("Bodenbearbeitung"), 2);
    // Totals are divided by the record's area of 3: expenses 100 / 3 = 33,33 and costs 60 / 3 =
    // 20. The expected Jahr is one above the booking's year, as in every test here.
    EXPECT_EQ(zeile("Bodenbearbeitung",
                    {"Datum", "Jahr", "Fläche_ha", "Arbeitsart", "Ausgaben_ha", "Ausgaben", "Ausgaben_h",
                     "Einnahmen_ha", "Einnahmen", "Einnahmen_h", "Kosten_ha", "Kosten_G", "Arbeitstiefe", "Kennung"}),
              "Datum=01.02.1999|Jahr=2000|Fläche_ha=3|Arbeitsart=Pflügen|Ausgaben_ha=33,33|Ausgaben=100|"
              "Ausgaben_h=0|Einnahmen_ha=13,33|Einnahmen=40|Einnahmen_h=0|Kosten_ha=20|Kosten_G=60|"
              "Arbeitstiefe=0|Kennung=17");
    // The vehicle's per-hectare rate is taken as written: KfzKosten_ha is 12, not 50 / 3 = 16,67.
    EXPECT_EQ(zeile("Bodenbearbeitung",
                    {"Kfz_1", "Kfz_1_Kost_je_ha", "Kfz_1_Kost_je_h", "Kfz_1_Kosten", "Kfz_2", "Kfz_2_Kost_je_ha",
                     "Kfz_2_Kost_je_h", "Kfz_2_Kosten", "KfzKosten_ha", "KfzKosten_G"}),
              "Kfz_1=Schlepper 1|Kfz_1_Kost_je_ha=12|Kfz_1_Kost_je_h=30|Kfz_1_Kosten=50|Kfz_2=|"
              "Kfz_2_Kost_je_ha=0|Kfz_2_Kost_je_h=0|Kfz_2_Kosten=0|KfzKosten_ha=12|KfzKosten_G=50");
    // The same holds for the machine: the per-hectare value is 7 although the machine costs are 20
    // over 3 ha.
    EXPECT_EQ(zeile("Bodenbearbeitung",
                    {"Maschine_1", "Masch_1_Kost_je_ha", "Masch_1_Kost_je_h", "Masch_1_Kosten", "Maschine_2",
                     "Masch_2_Kost_je_ha", "Masch_2_Kost_je_h", "Masch_2_Kosten", "MaschKosten_ha", "Maschkosten_G"}),
              "Maschine_1=Grubber|Masch_1_Kost_je_ha=7|Masch_1_Kost_je_h=25|Masch_1_Kosten=20|Maschine_2=|"
              "Masch_2_Kost_je_ha=0|Masch_2_Kost_je_h=0|Masch_2_Kosten=0|MaschKosten_ha=7|Maschkosten_G=20");
    // Working time is 6 / 3 = 2 and total costs 80 / 3 = 26,67. The remark loses its leading
    // blanks and is cut to 30 characters.
    EXPECT_EQ(zeile("Bodenbearbeitung",
                    {"Arbeitszeit_ha", "Arbeitszeit", "Arbeitskraft_1", "Lohn_1_je_h", "Anzahl_1", "Arbeitskosten_1",
                     "Arbeitskraft_2", "Lohn_2_je_h", "Anzahl_2", "Arbeitskosten_2", "Arbeitskosten_ha",
                     "Arbeitskosten_G", "Gesamtkosten_ha", "Gesamtkosten", "Bemerkung"}),
              "Arbeitszeit_ha=2|Arbeitszeit=6|Arbeitskraft_1=Hans Meier|Lohn_1_je_h=15,5|Anzahl_1=1|"
              "Arbeitskosten_1=10|Arbeitskraft_2=|Lohn_2_je_h=0|Anzahl_2=0|Arbeitskosten_2=0|Arbeitskosten_ha=3,33|"
              "Arbeitskosten_G=10|Gesamtkosten_ha=26,67|Gesamtkosten=80|Bemerkung=Bemerkung, die länger als drei");
    // the record after the skipped ones: a number that is none reads 0, indexes -1 leave names
    // empty, staff costs of 0 count one person
    EXPECT_EQ(
        zeile("Bodenbearbeitung",
              {"Datum", "Arbeitsart", "Kfz_1", "Maschine_1", "Arbeitskraft_1", "Anzahl_1", "Ausgaben", "Einnahmen"},
              "where Datum = '1999-03-03'"),
        "Datum=03.03.1999|Arbeitsart=|Kfz_1=|Maschine_1=|Arbeitskraft_1=|Anzahl_1=1|Ausgaben=0|Einnahmen=1,5");
    // The remark is listed once, although the two booked records both carry it.
    EXPECT_EQ(spalte("Liste_Bemerkungen", "Inhalt"), QStringList{"Bemerkung, die länger als drei"});
}

// One booked record fills all five fertiliser slots, including slots whose input is odd.
TEST_F(Tev5BuchungenTest, DuengungSchreibtAlleFuenfPlaetze) {
    datei.abschnitte[1].push_back(satz(kduengung, {{1, "15.04.1999"},
                                                   {3, "-1"},
                                                   {6, "123"},
                                                   {7, "200"},
                                                   {13, "2"},
                                                   {14, "0"},
                                                   {16, "4"},
                                                   {17, "12.5"},
                                                   {18, "5"},  // slot 1: KAS
                                                   {19, "0"},
                                                   {20, "7"},
                                                   {21, "5"},  // slot 2: a price without an amount
                                                   {22, "-2"},
                                                   {23, "3"},
                                                   {24, "-1"},  // slot 3: a negative amount without a fertiliser
                                                   {25, "1"},
                                                   {26, "1"},
                                                   {27, "101"},  // slot 4: an index beyond the list
                                                   {32, "8"}}));
    // Its area, item 32, is 0, so it is not booked even though it has an amount.
    datei.abschnitte[1].push_back(satz(kduengung, {{1, "16.04.1999"}, {16, "9"}, {32, "0"}}));
    alt.text("199917.se5", datei.zeilen());
    buchen();

    ASSERT_EQ(anzahl("Düngung"), 1);
    // Builds the column list for the five slots in the same order as the expected string.
    QStringList spalten{"Datum", "Jahr", "Fläche_ha"};
    for (int s = 1; s <= 5; ++s)
        for (const char* f : {"Mittel_%1", "Menge_%1_ha", "Menge_%1", "Kosten_%1_dt", "Kosten_%1"})
            spalten << QString(f).arg(s);
    // Slot 1: 4 over 8 ha is 0,5 and 4 × 12,5 is 50. Slot 2: the price 7 becomes 0 when the amount
    // is 0. Slot 3: index -1 gives no name but keeps -2 × 3 = -6. Slot 4: index 101 gives no name,
    // and 1 / 8 rounds to 0,13.
    EXPECT_EQ(zeile("Düngung", spalten),
              "Datum=15.04.1999|Jahr=2000|Fläche_ha=8|"
              "Mittel_1=KAS|Menge_1_ha=0,5|Menge_1=4|Kosten_1_dt=12,5|Kosten_1=50|"
              "Mittel_2=KAS|Menge_2_ha=0|Menge_2=0|Kosten_2_dt=0|Kosten_2=0|"
              "Mittel_3=|Menge_3_ha=-0,25|Menge_3=-2|Kosten_3_dt=3|Kosten_3=-6|"
              "Mittel_4=|Menge_4_ha=0,13|Menge_4=1|Kosten_4_dt=1|Kosten_4=1|"
              "Mittel_5=|Menge_5_ha=0|Menge_5=0|Kosten_5_dt=0|Kosten_5=0");
    // the fertiliser costs are the record's own, not the sum of the slots
    EXPECT_EQ(zeile("Düngung", {"Düngekosten_ha", "Düngekosten_G", "Gesamtkosten_ha", "Arbeitskraft_1", "Anzahl_1",
                                "Kfz_1", "Stadium", "Klärschlamm", "Methode", "Anwender", "Bemerkung", "Kennung"}),
              "Düngekosten_ha=15,38|Düngekosten_G=123|Gesamtkosten_ha=25|Arbeitskraft_1=Hans Meier|Anzahl_1=0|"
              "Kfz_1=Schlepper 1|Stadium=|Klärschlamm=N|Methode=|Anwender=|Bemerkung=|Kennung=17");
    // Neither record has a remark, so nothing is added to the remark list.
    EXPECT_EQ(anzahl("Liste_Bemerkungen"), 0);
}

// Harvest records: one with every value set, then fruit indexes that hit, miss or fall outside the
// list, then a record with no date.
TEST_F(Tev5BuchungenTest, ErnteMitFruchtUndQualitaet) {
    auto& s = datei.abschnitte[2];
    s.push_back(satz(kernte, {{1, "20.07.1999"},
                              {4, "18.5"},
                              {5, "-3000"},
                              {10, "250"},
                              {15, "48"},
                              {16, "12.5"},
                              {17, "0"},
                              {18, "86"},
                              {19, "3"},
                              {21, "3"},
                              {24, "Silo"},
                              {25, "14.5"},
                              {26, "1.1"},
                              {27, "1.3"},
                              {28, "2"},
                              {29, "150"},
                              {30, "4"}}));
    // Fruit 4 has the long variety that must be cut.
    s.push_back(satz(kernte, {{1, "21.07.1999"}, {21, "4"}, {30, "1"}}));
    s.push_back(satz(kernte, {{1, "22.07.1999"}, {21, "-1"}, {30, "1"}}));
    // Index 50 lies inside the accepted range but is unset, so both names come out empty.
    s.push_back(satz(kernte, {{1, "23.07.1999"}, {21, "50"}, {30, "1"}}));  // an empty entry
    // An empty date skips the record, whatever else it carries.
    s.push_back(satz(kernte, {{1, ""}, {10, "250"}, {30, "4"}}));
    alt.text("199917.se5", datei.zeilen());
    buchen();

    // Over 4 ha: 250 gives 62,5, -3000 gives -750 and 150 gives 37,5. The values after the remark
    // (items 25 to 29) fill moisture, the two value contents and the difference per dt.
    EXPECT_EQ(zeile("Ernte", {"Datum",
                              "Jahr",
                              "Fläche_ha",
                              "Erntegut_Art",
                              "Erntegut_Sorte",
                              "Erntemenge_ha",
                              "Erntemenge",
                              "Ernteguteinnahmen_dt",
                              "Erntegutkosten_ha",
                              "Erntegutkosten",
                              "Durchschn_Wertgehalt",
                              "Tatsächl_Wertgehalt",
                              "Geldabweichung_je_dt",
                              "Geldabweichung_ha",
                              "Geldabweichung_G",
                              "TKG",
                              "Eiweiß",
                              "Zucker",
                              "Trockensubstanz",
                              "Feuchte",
                              "Sonstiges",
                              "Geliefert_an",
                              "Lieferschein",
                              "Bemerkung",
                              "Kennung"}),
              "Datum=20.07.1999|Jahr=2000|Fläche_ha=4|Erntegut_Art=Weizen|Erntegut_Sorte=x|Erntemenge_ha=62,5|"
              "Erntemenge=250|Ernteguteinnahmen_dt=18,5|Erntegutkosten_ha=-750|Erntegutkosten=-3000|"
              "Durchschn_Wertgehalt=1,1|Tatsächl_Wertgehalt=1,3|Geldabweichung_je_dt=2|Geldabweichung_ha=37,5|"
              "Geldabweichung_G=150|TKG=48|Eiweiß=12,5|Zucker=0|Trockensubstanz=86|Feuchte=14,5|Sonstiges=3|"
              "Geliefert_an=|Lieferschein=|Bemerkung=Silo|Kennung=17");
    // Four of the five records are booked, in the order of the file.
    EXPECT_EQ(spalte("Ernte", "Erntegut_Art"), (QStringList{"Weizen", "Gerste", "", ""}));
    // The variety is cut to 20 characters.
    EXPECT_EQ(spalte("Ernte", "Erntegut_Sorte"), (QStringList{"x", "Sorte mit einem über", "", ""}));
}

// One cost record can make a lease row, a field-cost row, both, or neither, depending on which
// numbers are set.
TEST_F(Tev5BuchungenTest, KostensaetzeWerdenPachtUndSchlagkosten) {
    // One case: the record's items and the two rows that zeile should return for it.
    struct Fall {
        std::map<int, QString> werte;
        QString pacht, schlagkosten;  // the row asked, or "<keine Zeile>"
    };
    const QString keine = "<keine Zeile>";
    const QStringList pachtspalten{"Datum",
                                   "Jahr",
                                   "Fläche_ha",
                                   "Pächter",
                                   "Pachteinnahmen_ha",
                                   "Pachteinnahmen",
                                   "Pachtausgaben_ha",
                                   "Pachtausgaben",
                                   "Pachtdauer_von",
                                   "Pachtdauer_bis",
                                   "Kosten_ha",
                                   "Kosten_G",
                                   "Bemerkung",
                                   "Kennung"};
    const QStringList kostenspalten{"Fläche_ha",
                                    "Versicherung_ha",
                                    "Versicherung",
                                    "Trocknung_ha",
                                    "Trocknung",
                                    "Zinsen_ha",
                                    "Zinsen",
                                    "Sonstige_Ausgaben_ha",
                                    "Sonstige_Ausgaben",
                                    "Ausgleichszahlung_ha",
                                    "Ausgleichszahlung",
                                    "Sonstige_Einnahmen_ha",
                                    "Sonstige_Einnahmen",
                                    "Kosten_ha",
                                    "Kosten_G",
                                    "Bemerkung"};
    // Case 2 traced: field costs 100 + 20 + 5 + 1 − 6 = 120, so 12 per ha over the listed 10 ha.
    // The tenant is trimmed, quotes become blanks, the semicolon becomes a colon, and the text is
    // cut to 30 characters. A lease start that is no date gives two nulls.
    const std::vector<Fall> faelle = {
        // only lease income: the costs are its negative
        {{{1, "01.10.1999"},
          {2, "500"},
          {3, "7"},
          {5, "7"},
          {11, "7"},
          {13, "01.10.1995"},
          {14, "30.9.2005"},
          {18, "Bauer Müller"}},
         "Datum=01.10.1999|Jahr=2000|Fläche_ha=10|Pächter=Bauer Müller|Pachteinnahmen_ha=50|Pachteinnahmen=500|"
         "Pachtausgaben_ha=0|Pachtausgaben=0|Pachtdauer_von=01.10.1995|Pachtdauer_bis=30.09.2005|Kosten_ha=-50|"
         "Kosten_G=-500|Bemerkung=|Kennung=17",
         keine},
        // a lease expense and insurance: both rows with the same remark
        {{{1, "02.10.1999"},
          {4, "100"},
          {6, "100"},
          {7, "20"},
          {8, "5"},
          {9, "1"},
          {10, "6"},
          {12, "Vertrag;neu"},
          {13, "kein Datum"},
          {18, " Ein Pächter mit 'Namen'; länger als dreißig "}},
         "Datum=02.10.1999|Jahr=2000|Fläche_ha=10|Pächter=Ein Pächter mit  Namen : länge|Pachteinnahmen_ha=0|"
         "Pachteinnahmen=0|Pachtausgaben_ha=10|Pachtausgaben=100|Pachtdauer_von=<Null>|Pachtdauer_bis=<Null>|"
         "Kosten_ha=10|Kosten_G=100|Bemerkung=Vertrag:neu|Kennung=17",
         "Fläche_ha=10|Versicherung_ha=10|Versicherung=100|Trocknung_ha=2|Trocknung=20|Zinsen_ha=0,5|Zinsen=5|"
         "Sonstige_Ausgaben_ha=0,1|Sonstige_Ausgaben=1|Ausgleichszahlung_ha=0|Ausgleichszahlung=0|"
         "Sonstige_Einnahmen_ha=0,6|Sonstige_Einnahmen=6|Kosten_ha=12|Kosten_G=120|Bemerkung=Vertrag:neu"},
        // only other income: negative costs
        {{{1, "03.10.1999"}, {10, "33"}},
         keine,
         "Fläche_ha=10|Versicherung_ha=0|Versicherung=0|Trocknung_ha=0|Trocknung=0|Zinsen_ha=0|Zinsen=0|"
         "Sonstige_Ausgaben_ha=0|Sonstige_Ausgaben=0|Ausgleichszahlung_ha=0|Ausgleichszahlung=0|"
         "Sonstige_Einnahmen_ha=3,3|Sonstige_Einnahmen=33|Kosten_ha=-3,3|Kosten_G=-33|Bemerkung="},
        // nothing to book, whatever the texts
        {{{1, "04.10.1999"}, {12, "Notiz"}, {13, "01.01.1999"}, {18, "Meier"}}, keine, keine},
        // no date
        {{{1, "kein Datum"}, {2, "500"}, {6, "100"}}, keine, keine},
    };
    // The two tables are emptied before each case so that zeile sees that case's row alone. The
    // remark list is not emptied, so its check at the end covers all cases.
    for (const Fall& f : faelle) {
        datenbank.ausfuehren("delete from Pacht");
        datenbank.ausfuehren("delete from Schlagkosten");
        // Section 3 is replaced by this one record; the other sections stay empty.
        datei.abschnitte[3] = {satz(kkosten, f.werte)};
        alt.text("199917.se5", datei.zeilen());
        buchen();
        // The date item is added to a failure message to show which case failed.
        const QString was = f.werte.at(1);
        EXPECT_EQ(zeile("Pacht", pachtspalten), f.pacht) << was.toStdString();
        EXPECT_EQ(zeile("Schlagkosten", kostenspalten), f.schlagkosten) << was.toStdString();
    }
    // Only case 2 books anything with a remark, and it appears once although both rows carry it.
    // Case 4's "Notiz" is not listed because that case books nothing.
    EXPECT_EQ(spalte("Liste_Bemerkungen", "Inhalt"), QStringList{"Vertrag:neu"});
}

// A field with no area in the list still gets its cost records booked.
TEST_F(Tev5BuchungenTest, KostensaetzeEinesSchlagesOhneFlaeche) {
    // The area columns of this field line are left empty.
    lauf->lischlaege = {feldzeile("Acker", "", "17")};
    datei.abschnitte[3] = {satz(kkosten, {{1, "01.10.1999"}, {4, "100"}, {6, "40"}})};
    alt.text("199917.se5", datei.zeilen());
    buchen();
    // With area 0, every per-hectare value is 0 while the totals stay. By contrast, a record of
    // another section whose own area item is 0 is skipped.
    EXPECT_EQ(zeile("Pacht", {"Fläche_ha", "Pachtausgaben_ha", "Pachtausgaben", "Kosten_ha", "Kosten_G"}),
              "Fläche_ha=0|Pachtausgaben_ha=0|Pachtausgaben=100|Kosten_ha=0|Kosten_G=100");
    EXPECT_EQ(zeile("Schlagkosten", {"Fläche_ha", "Versicherung_ha", "Versicherung", "Kosten_ha", "Kosten_G"}),
              "Fläche_ha=0|Versicherung_ha=0|Versicherung=40|Kosten_ha=0|Kosten_G=40");
}

// Crop-protection passes with agents, costs and the twelve observation lines.
TEST_F(Tev5BuchungenTest, PflanzenschutzMitBeobachtungen) {
    auto& s = datei.abschnitte[4];
    s.push_back(satz(kpfschutz, {{1, "10.05.1999"},
                                 {2, "1"},
                                 {3, "20"},
                                 {4, "8"},
                                 {5, "6"},
                                 {6, "99"},
                                 {7, "140"},
                                 {9, "4"},
                                 {11, "3"},
                                 {13, "2"},
                                 {14, "0"},
                                 {15, "1"},
                                 {16, "2.5"},
                                 {17, "12"},
                                 {18, "0"},  // Mittel A
                                 {19, "5"},
                                 {20, "4"},
                                 {21, "-1"},  // no agent named
                                 {22, "0"},
                                 {23, "9"},
                                 {24, "0"},  // a price without an amount
                                 {31, "Spritzung"},
                                 {32, "2"},
                                 {33, "5"},
                                 {34, " EC 31 "},
                                 {35, "12 Tage"},
                                 {36, "Behandlung"},
                                 {37, "Unkraut"},
                                 {38, "Wirkung sehr gut und lange anhaltend"},
                                 {39, "300 l je ha"},
                                 {40, "18.5"},
                                 {41, "abc"},
                                 {42, "Nordnordwest"},
                                 {43, "Tau"},
                                 {44, ""},
                                 {45, "bewölkt"}}));
    s.push_back(satz(kpfschutz, {{1, "11.05.1999"}, {32, "0"}, {34, "EC 32"}}));  // no area: no observation
    s.push_back(satz(kpfschutz, {{1, "12.05.1999"}, {3, "-4"}, {32, "4"}, {35, "7"}, {38, "gut"}}));  // no stage
    // A stage is given again and a temperature too large for a whole number, to test the stage
    // list and the empty temperature.
    s.push_back(satz(kpfschutz, {{1, "13.05.1999"}, {32, "4"}, {34, "EC 31"}, {40, "99999"}, {43, "Tau"}}));
    alt.text("199917.se5", datei.zeilen());
    buchen();

    // The pass with area 0 is skipped, so three of the four are booked.
    ASSERT_EQ(anzahl("Pflanzenschutz"), 3);
    QStringList spalten{"Datum", "Jahr", "Fläche_ha"};
    for (int i = 1; i <= 3; ++i)
        for (const char* f : {"Mittel_%1", "Menge_%1_ha", "Menge_%1", "Kosten_%1_kg", "Kosten_%1"})
            spalten << QString(f).arg(i);
    spalten << "PfSchutzKosten_ha"
            << "PfSchutzKosten_G"
            << "KfzKosten_ha"
            << "Kfz_1_Kost_je_ha"
            << "MaschKosten_ha"
            << "Masch_1_Kost_je_ha"
            << "Arbeitszeit_ha"
            << "Anzahl_1"
            << "Arbeitskosten_ha"
            << "Gesamtkosten_ha"
            << "Bemerkung"
            << "Stadium"
            << "Ausbring_Grund"
            << "Methode"
            << "Anwender"
            << "Wartezeit_bis"
            << "Kennung";
    // Over 2 ha: slot 1 costs 2,5 × 12 = 30, slot 2 costs 5 × 4 = 20 with no agent, and slot 3's
    // price 9 is dropped. The pass's cost is its own 99 / 2 = 49,5. The pass's Stadium stays empty
    // because the stage goes to the observation.
    EXPECT_EQ(zeile("Pflanzenschutz", spalten),
              "Datum=10.05.1999|Jahr=2000|Fläche_ha=2|"
              "Mittel_1=Mittel A|Menge_1_ha=1,25|Menge_1=2,5|Kosten_1_kg=12|Kosten_1=30|"
              "Mittel_2=|Menge_2_ha=2,5|Menge_2=5|Kosten_2_kg=4|Kosten_2=20|"
              "Mittel_3=Mittel A|Menge_3_ha=0|Menge_3=0|Kosten_3_kg=0|Kosten_3=0|"
              "PfSchutzKosten_ha=49,5|PfSchutzKosten_G=99|KfzKosten_ha=4|Kfz_1_Kost_je_ha=4|MaschKosten_ha=3|"
              "Masch_1_Kost_je_ha=3|Arbeitszeit_ha=0,5|Anzahl_1=1|Arbeitskosten_ha=10|Gesamtkosten_ha=70|"
              "Bemerkung=Spritzung|Stadium=|Ausbring_Grund=|Methode=|Anwender=|Wartezeit_bis=<Null>|Kennung=17");
    // The pass with staff costs -4 gets 0 persons. In these tests Anzahl_1 is 0 only where item 3
    // is negative.
    EXPECT_EQ(spalte("Pflanzenschutz", "Anzahl_1"), (QStringList{"1", "0", "1"}));

    // one observation per pass with a growth stage, each owned by its own pass
    const QStringList ids = spalte("Pflanzenschutz", "ID");
    EXPECT_EQ(spalte("PfSchutz_Beobachtungen", "Kennung"), (QStringList{ids[0], ids[2]}));
    // The stage is trimmed, "12 Tage" is read as 12 and 18.5 as 18, "abc" becomes 0, and the texts
    // are cut: effect to 20 characters, water and wind direction to 10.
    EXPECT_EQ(zeile("PfSchutz_Beobachtungen",
                    {"Datum", "Stadium", "Alter_Tage", "Art_der_Maßnahme", "Ziel_der_Maßnahme", "Wirkung",
                     "Wasseraufwand", "Temperatur", "Windstärke", "Windrichtung", "Sonst_1", "Sonst_2", "Sonst_3"}),
              "Datum=10.05.1999|Stadium=EC 31|Alter_Tage=12|Art_der_Maßnahme=Behandlung|Ziel_der_Maßnahme=Unkraut|"
              "Wirkung=Wirkung sehr gut und|Wasseraufwand=300 l je h|Temperatur=18|Windstärke=0|"
              "Windrichtung=Nordnordwe|Sonst_1=Tau|Sonst_2=|Sonst_3=bewölkt");
    // a temperature beyond a whole-number column is left empty
    EXPECT_EQ(spalte("PfSchutz_Beobachtungen", "Temperatur"), (QStringList{"18", "<Null>"}));
    // The 12 May pass has no stage and so no observation.
    EXPECT_EQ(spalte("PfSchutz_Beobachtungen", "Datum"), (QStringList{"10.05.1999", "13.05.1999"}));
    // "EC 31" is listed once, although two observations carry it.
    EXPECT_EQ(spalte("Liste_Stadium", "Inhalt"), QStringList{"EC 31"});
    // "Tau" is listed once and the empty item 44 adds nothing.
    EXPECT_EQ(spalte("Liste_Sonstigesbeobacht", "Inhalt"), (QStringList{"Tau", "bewölkt"}));
}

// Sowing records: one with every value set, one with no fruit, and one with no area.
TEST_F(Tev5BuchungenTest, SaatMitSaatgutUndEinzelheiten) {
    auto& s = datei.abschnitte[5];
    s.push_back(
        satz(ksaat, {{1, "25.09.1999"}, {2, "3"},  {3, "30"},      {4, "55"},    {5, "160"}, {6, "11"},  {7, "12"},
                     {8, "250"},        {9, "10"}, {10, "3.2"},    {11, "21"},   {12, "22"}, {13, "23"}, {14, "24"},
                     {15, "45"},        {16, "3"}, {17, "350"},    {18, "12.5"}, {19, "2"},  {20, "2"},  {21, "3"},
                     {22, "0"},         {23, "1"}, {24, "Saat 1"}, {25, "2"},    {26, "8"}}));
    s.push_back(satz(ksaat, {{1, "26.09.1999"}, {21, "-1"}, {25, "1"}}));
    // Area 0: not booked despite seed costs.
    s.push_back(satz(ksaat, {{1, "27.09.1999"}, {5, "100"}, {21, "3"}, {25, "0"}}));  // no area
    alt.text("199917.se5", datei.zeilen());
    buchen();

    // Over 2 ha: 3,2 gives 1,6 and 160 gives 80. KfzKosten_ha is the record's own 21, not 11 / 2 =
    // 5,5, and MaschKosten_ha is likewise 23.
    EXPECT_EQ(zeile("Saat", {"Datum",
                             "Jahr",
                             "Fläche_ha",
                             "Saatgut_Art",
                             "Saatgut_Sorte",
                             "Saatmenge_ha",
                             "Saatmenge",
                             "Saatgutkosten_dt",
                             "Saatgutkosten_ha",
                             "Saatgutkosten",
                             "Kfz_1",
                             "KfzKosten_ha",
                             "KfzKosten_G",
                             "Maschine_1",
                             "MaschKosten_ha",
                             "Maschkosten_G",
                             "Arbeitszeit_ha",
                             "Arbeitskraft_1",
                             "Lohn_1_je_h",
                             "Anzahl_1",
                             "Arbeitskosten_ha",
                             "Gesamtkosten_ha",
                             "Bemerkung",
                             "TK_Gewicht",
                             "Saattiefe",
                             "Pflanzen_je_qm",
                             "Reihenabstand",
                             "Saatabstand",
                             "Geliefert_von",
                             "Lieferschein",
                             "Kathegorie",
                             "Anerkennungs_Nr",
                             "Beizmittel",
                             "Eurepgap_Nr",
                             "Gen_verändert",
                             "Kennung"}),
              "Datum=25.09.1999|Jahr=2000|Fläche_ha=2|Saatgut_Art=Weizen|Saatgut_Sorte=x|Saatmenge_ha=1,6|"
              "Saatmenge=3,2|Saatgutkosten_dt=55|Saatgutkosten_ha=80|Saatgutkosten=160|Kfz_1=Schlepper 1|"
              "KfzKosten_ha=21|KfzKosten_G=11|Maschine_1=Grubber|MaschKosten_ha=23|Maschkosten_G=12|"
              "Arbeitszeit_ha=1,5|Arbeitskraft_1=Hans Meier|Lohn_1_je_h=10|Anzahl_1=1|Arbeitskosten_ha=15|"
              "Gesamtkosten_ha=125|Bemerkung=Saat 1|TK_Gewicht=45|Saattiefe=3|Pflanzen_je_qm=350|"
              "Reihenabstand=12,5|Saatabstand=2|Geliefert_von=|Lieferschein=|Kathegorie=|Anerkennungs_Nr=|"
              "Beizmittel=|Eurepgap_Nr=|Gen_verändert=0|Kennung=17");
    // Two rows: the record with area 0 adds none, and fruit index -1 leaves both names empty.
    EXPECT_EQ(spalte("Saat", "Saatgut_Art"), (QStringList{"Weizen", ""}));
    EXPECT_EQ(spalte("Saat", "Saatgut_Sorte"), (QStringList{"x", ""}));
}

// Several fields and years, with file names that the step must accept or ignore.
TEST_F(Tev5BuchungenTest, JahreUndSchlaegeDerSchlagliste) {
    // Kennung comes from the number after the year in the file name, which must match a field
    // number here.
    lauf->lischlaege = {feldzeile("Acker", "2.00", "17"), feldzeile("Wiese", "1.00", "3"),
                        feldzeile("Koppel", "1.00", "8")};
    lauf->niedrigstesjahr = 1998;
    lauf->hoechstesjahr = 2000;
    // Builds a file with one tillage record of area 1 on the given date.
    auto bodendatei = [](const QString& datum) {
        Se5 d;
        d.abschnitte[0].push_back(satz(kboden, {{1, datum}, {20, "1"}}));
        return d.zeilen();
    };
    alt.text("199817.se5", bodendatei("01.03.1998"));
    alt.text("19983.SE5", bodendatei("02.03.1998"));  // letter case aside
    alt.text("200017.se5", bodendatei("03.03.2000"));
    // This name has no year in front of the field number, so its 2000 record is never booked.
    alt.text("17.se5", bodendatei("04.03.2000"));                 // no year: not a booking file
    // Six sections, each with highest index -1: the file is read but books nothing.
    alt.text("19998.se5", {"-1", "-1", "-1", "-1", "-1", "-1"});  // every section empty
    buchen();

    // Files are booked year by year, from the lowest year to the highest.
    EXPECT_EQ(spalte("Bodenbearbeitung", "Datum"), (QStringList{"01.03.1998", "02.03.1998", "03.03.2000"}));
    // Each Jahr is one above the booking's year: 1998 gives 1999 and 2000 gives 2001.
    EXPECT_EQ(spalte("Bodenbearbeitung", "Jahr"), (QStringList{"1999", "1999", "2001"}));
    EXPECT_EQ(spalte("Bodenbearbeitung", "Kennung"), (QStringList{"17", "3", "17"}));
    // Each year in the range logs a start and an end line, including 1999, which has only the
    // empty file.
    EXPECT_EQ(protokoll, (QStringList{"Schlagbuchungen für das Wirtschaftsjahr 1998 werden übernommen.",
                                      "Schlagbuchungen für das Wirtschaftsjahr 1998 wurden übernommen.",
                                      "Schlagbuchungen für das Wirtschaftsjahr 1999 werden übernommen.",
                                      "Schlagbuchungen für das Wirtschaftsjahr 1999 wurden übernommen.",
                                      "Schlagbuchungen für das Wirtschaftsjahr 2000 werden übernommen.",
                                      "Schlagbuchungen für das Wirtschaftsjahr 2000 wurden übernommen."}));

    // without any year index file the range is 0 to 0 and nothing is read
    protokoll.clear();
    // With an empty field list and both years at 0, only year 0 is visited.
    lauf->lischlaege.clear();
    lauf->niedrigstesjahr = lauf->hoechstesjahr = 0;
    buchen();
    EXPECT_EQ(protokoll, (QStringList{"Schlagbuchungen für das Wirtschaftsjahr 0 werden übernommen.",
                                      "Schlagbuchungen für das Wirtschaftsjahr 0 wurden übernommen."}));
}

// Each damaged file must stop the step with its own message.
TEST_F(Tev5BuchungenTest, BeschaedigteDateienHaltenDieUebernahmeAn) {
    // The messages name the file with its full path in the old folder.
    const QString name = alt.pfad() + "199917.se5";
    Se5 voll;
    voll.abschnitte[0].push_back(satz(kboden, {{1, "01.02.1999"}, {20, "1"}}));
    // Keeps the section count and the date but cuts the record off after its first numbers line,
    // before the remark and area lines.
    QStringList kurz = voll.zeilen();
    kurz = kurz.mid(0, 3);  // the first record ends after its first numbers
    QStringList zuviele = voll.zeilen();
    // The highest allowed index is 100, so 101 must be rejected.
    zuviele[0] = "101";
    QStringList grosszahl = voll.zeilen();
    // Puts 40000 into item 15, the first whole number of the record, which is outside the 16-bit
    // range.
    grosszahl[2].replace(QRegularExpression(",-1,-1,-1,-1$"), ",40000,-1,-1,-1");
    const std::vector<std::pair<QStringList, QString>> faelle = {
        {kurz, "Die Datei " + name + " endet vorzeitig."},
        {zuviele, "Die Buchungsdatei " + name +
                      " aus TEV 5.0 ist beschädigt: Abschnitt 1 nennt 101 als höchste Buchungsnummer, möglich sind "
                      "-1 bis 100."},
        {QStringList{"-1", "-1", "-1", "-1", "-2"},
         "Die Buchungsdatei " + name +
             " aus TEV 5.0 ist beschädigt: Abschnitt 5 nennt -2 als höchste Buchungsnummer, möglich sind -1 bis 100."},
        {grosszahl, "In der Datei " + name +
                        " steht die Zahl 40000, wo eine ganze Zahl von -32768 bis 32767 "
                        "erwartet wird."},
    };
    // Each case overwrites the same file. Finishing without an exception is itself a failure.
    for (const auto& [zeilen, meldung] : faelle) {
        alt.text("199917.se5", zeilen);
        try {
            buchen();
            ADD_FAILURE() << "kein Fehler: " << meldung.toStdString();
        } catch (const UebernahmeFehler& f) {
            EXPECT_EQ(f.text(), meldung);
        }
    }
}

// The whole run: names of the bookings equal the master rows taken over from the settings file,
// and a damaged booking file leaves the client as it was.
TEST_F(Tev5BuchungenTest, GanzerLauf) {
    // A settings file written in the old layout, so the master rows come from the run rather than
    // from SetUp.
    Tev5Einstellungsdatei e;
    e.fahrzeuge[0] = Tev5Zeile().setze(1, "Schlepper 1").rechts(27, 30, "1990").rechts(32, 38, "105");
    e.personal[2] = Tev5Zeile().setze(1, "Hans Meier").setze(22, "Landwirt").rechts(38, 44, "15");
    e.arbeitsarten[0] = {"Pflügen", 0, -1};
    alt.text("EINSTELL.TV5", e.zeilen());
    // A year index for 1999: two header lines, then field 17 with 3 ha.
    alt.text("TEV1999.5", {"Kopf", "Kopf", feldzeile("Acker", "3.00", "17")});
    Se5 d;
    // Area 3 with staff 2, vehicle 0 and work kind 0, matching the entries in the settings file.
    d.abschnitte[0].push_back(satz(kboden, {{1, "01.02.1999"}, {15, "2"}, {16, "0"}, {17, "0"}, {20, "3"}}));
    alt.text("199917.se5", d.zeilen());
    // The full run, including the settings file and the year index.
    uebernehmen();
    EXPECT_EQ(zeile("Bodenbearbeitung", {"Arbeitsart", "Kfz_1", "Arbeitskraft_1", "Jahr", "Kennung"}),
              "Arbeitsart=Pflügen|Kfz_1=Schlepper 1|Arbeitskraft_1=Hans Meier|Jahr=2000|Kennung=17");
    // The vehicle named in the booking exists once in the master table.
    EXPECT_EQ(anzahl("StammFahrzeug", "where Fahrzeug = 'Schlepper 1'"), 1);
    EXPECT_EQ(anzahl("StammPersonal", "where Name_Person = 'Hans Meier'"), 1);
    EXPECT_EQ(spalte("Schläge", "ID"), QStringList{"17"});
    EXPECT_TRUE(protokoll.contains("Schlagbuchungen für das Wirtschaftsjahr 1999 wurden übernommen."));

    // A sowing record with only a date and a short numbers line.
    d.abschnitte[5].push_back(QStringList{"01.03.1999", "1,2,3"});  // the sowing ends early
    alt.text("199917.se5", d.zeilen());
    // The second run must fail on the broken sowing record.
    EXPECT_THROW(uebernehmen(), UebernahmeFehler);
    // Still one tillage row: the failed run added no second booking.
    EXPECT_EQ(anzahl("Bodenbearbeitung"), 1);
    EXPECT_EQ(spalte("Schläge", "ID"), QStringList{"17"});
}

}  // namespace
