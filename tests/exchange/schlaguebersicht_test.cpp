/*
 * Tests the Excel field overview export. The fixture adds parcels, a soil test, a sowing, a plant
 * protection product and soil cultivation bookings to the sample farm, and sets the report period
 * and units. Each test changes settings where it needs to, marks fields and calls ausfuehren. That
 * runs the export and reads the written workbook back, and the test then checks cell texts,
 * numbers, number formats and frames.
 */
#include "core/einstellung.h"
#include "exchange/feldexporte.h"
#include "feldexporttest.h"
#include "xlsxlesen.h"

namespace {
class SchlaguebersichtTest : public FeldexportTest {
protected:
    // The base SetUp runs first, then beispielbetrieb, so field 5 and the sample farm's bookings
    // exist before the rows and updates below refer to them.
    void SetUp() override {
        FeldexportTest::SetUp();
        beispielbetrieb();
        einstelltexte[45] = "0815";
        einstelltexte[einstellung::Bodenklasse2] = "Lehm";
        // Period by crop years: with crop year 2007 in B1, two years before and none after give
        // 2005 to 2007, which B18 shows as "(WJ 2005 bis 2007)".
        einstellwerte[einstellung::SchlaginfoAbDatum] = 0;
        einstellwerte[einstellung::SchlaginfoJahreDavor] = 2;
        einstellwerte[einstellung::SchlaginfoJahreDanach] = 0;
        // Oldest first and nutrients in kg; ZeitraumAbDatumAbsteigendInDt sets 1 and 2 here and
        // gets newest first and "N(dt/ha)".
        einstellwerte[einstellung::Absteigend] = 0;
        einstellwerte[einstellung::ReinnaehrstoffeInDt] = 0;
        // fifteen parcels of field 5 over two crop years, one of another field
        for (int i = 1; i <= 15; ++i)
            zeile("Flurnummern", {{"Kennung", 5},
                                  {"Jahr", i <= 8 ? 2007 : 2006},
                                  {"Flurnummer", QString("F%1").arg(i, 2, 10, QChar('0'))}});
        // A parcel of field 4, so the sheet of field 5 must show only its own fifteen parcels.
        zeile("Flurnummern", {{"Kennung", 4}, {"Jahr", 2007}, {"Flurnummer", "X1"}});
        // A later soil test of field 5; the first test still expects 12.03.2003 in C9, the oldest
        // test, whatever the period.
        zeile("Nährstoffmessung", {{"Kennung", 5}, {"Datum", d("01.06.2005")}, {"Nmin", 40.0f}});
        // Fills the sample farm's soil test of 12.03.2003 with the values that the first test
        // reads back: C12 "C", D14 45 and E11 1.5.
        datenbank.ausfuehren(
            "update Nährstoffmessung set Klasse_P2O5 = 'C', EUF_Ca1 = 45, EUF_N2 = 1.5 where Datum = '2003-03-12'");
        zeile("Saat", {{"Kennung", 5},
                       {"Jahr", 2007},
                       {"Datum", d("01.10.2006")},
                       {"Saatgut_Art", "Raps"},
                       {"Pflanzen_je_qm", 320.0f},
                       {"Gen_verändert", 1}});
        // Master row of the product: herbicide and insecticide flags give " H I" in F27, the water
        // protection flag gives "Ja" in G27, and the approval date appears in H27.
        zeile("StammPfSchutz", {{"Mittel", "Wasserfest"},
                                {"Einheit", "l"},
                                {"Herbizid", "J"},
                                {"Insektizid", "J"},
                                {"Wasserschutz_erlaubt", "J"},
                                {"Zulassung_bis", d("31.12.2009")}});
        // Only slots 2 and 5 are filled; the sheet lists them in slot order in rows 27 and 28, and
        // G28 expects "Nein" for Herbi.
        zeile("Pflanzenschutz", {{"Kennung", 5},
                                 {"Jahr", 2005},
                                 {"Datum", d("01.05.2005")},
                                 {"Stadium", "EC 31"},
                                 {"Mittel_2", "Wasserfest"},
                                 {"Menge_2_ha", 1.25f},
                                 {"Mittel_5", "Herbi"},
                                 {"Menge_5_ha", 2.0f}});
        // Crop year 2004 lies outside the period 2005 to 2007, so this booking must not appear
        // under Bodenbearbeitung.
        zeile("Bodenbearbeitung", {{"Kennung", 5}, {"Jahr", 2004}, {"Datum", d("01.09.2003")}, {"Arbeitsart", "Alt"}});
        // Gives the sample farm's Grubbern booking a vehicle, a machine and a remark with a
        // backtick, which G35 expects unchanged.
        datenbank.ausfuehren(
            "update Bodenbearbeitung set Kfz_1 = 'Fenko', Maschine_1 = 'Grubber', "
            "Bemerkung = 'Bauer`s Rat' where Arbeitsart = 'Grubbern'");
    }
    // Clears geoeffnet so that the check sees only the file this run opened. The checks do not
    // stop the test, so on a failed read it returns an empty list and callers guard with size() or
    // value(0).
    QList<Xlsxblatt> ausfuehren() {
        geoeffnet.clear();
        excelschlaguebersicht(nullptr);
        EXPECT_EQ(geoeffnet, QStringList{pfad("Schlagübersicht.xlsx")});
        QString fehler;
        const QList<Xlsxblatt> b = xlsxlesen(pfad("Schlagübersicht.xlsx"), &fehler);
        EXPECT_FALSE(b.isEmpty()) << fehler.toStdString();
        return b;
    }
    // Checks a frame only at its corners: medium left and top lines on the top-left cell, medium
    // right and bottom lines on the bottom-right cell.
    static void rahmen(const Xlsxblatt& b, const QString& links_oben, const QString& rechts_unten) {
        EXPECT_EQ(b.zelle(links_oben).links, "medium") << links_oben.toStdString();
        EXPECT_EQ(b.zelle(links_oben).oben, "medium") << links_oben.toStdString();
        EXPECT_EQ(b.zelle(rechts_unten).rechts, "medium") << rechts_unten.toStdString();
        EXPECT_EQ(b.zelle(rechts_unten).unten, "medium") << rechts_unten.toStdString();
    }
};
}  // namespace

// Crop years 2005 to 2007, oldest first, nutrients in kg: every block of the field's sheet.
TEST_F(SchlaguebersichtTest, BlattNachWirtschaftsjahren) {
    // Only field 5 is marked, so the workbook holds exactly one sheet, named after the field.
    markieren({5});
    const QList<Xlsxblatt> bl = ausfuehren();
    ASSERT_EQ(bl.size(), 1);
    const Xlsxblatt& b = bl[0];
    EXPECT_EQ(b.name, "Großer Acker Nord");
    // head
    EXPECT_EQ(b.zelle("A1").text, "Wirtschaftsjahr:");
    EXPECT_TRUE(b.zelle("A1").fett);
    EXPECT_EQ(b.zelle("B1").text, "2007");
    EXPECT_EQ(b.zelle("D1").text, "0815");
    EXPECT_EQ(b.zelle("F1").text, "Landwirtschaftsbetrieb Mustermann-Schulz");
    EXPECT_EQ(b.zelle("H1").text, "15.03.2007");
    rahmen(b, "G1", "H1");
    EXPECT_EQ(b.zelle("B3").text, "Großer Acker");
    EXPECT_FLOAT_EQ(b.zelle("B5").zahl, 3.25f);
    // The area is written as a number with four decimals, not as text.
    EXPECT_EQ(b.zelle("B5").zahlenformat, "#,##0.0000");
    EXPECT_EQ(b.zelle("C5").text, "Winterweizen");
    EXPECT_EQ(b.zelle("D5").text, "Akteur");
    EXPECT_EQ(b.zelle("E5").text, "");  // "Raps" without "/"
    EXPECT_TRUE(b.zelle("H4").fett);
    rahmen(b, "E3", "F5");
    // fifteen parcels of every crop year, seven to a row
    EXPECT_EQ(b.zelle("A6").text, "Flurnummern:");
    EXPECT_EQ(b.zelle("B6").text, "F01");
    EXPECT_EQ(b.zelle("H6").text, "F07");
    EXPECT_EQ(b.zelle("B7").text, "F08");
    EXPECT_EQ(b.zelle("B8").text, "F15");
    // Fifteen parcels at seven per row fill rows 6 and 7 and leave only B8, so C8 is missing or
    // empty.
    EXPECT_FALSE(b.hat("C8") && !b.zelle("C8").text.isEmpty());
    rahmen(b, "A6", "H8");
    // soil test from row 9: the oldest, whatever the period; soil class of the field
    EXPECT_EQ(b.zelle("A9").text, "Bodenunters.");
    EXPECT_EQ(b.zelle("C9").text, "12.03.2003");
    EXPECT_EQ(b.zelle("E9").text, "Lehm");  // the name of Bodenart 2 as the user set it
    EXPECT_EQ(b.zelle("B10").text, "Messung mg/100g");
    EXPECT_EQ(b.zelle("B10").waagerecht, "center");
    EXPECT_FLOAT_EQ(b.zelle("B12").zahl, 12.0f);
    // With no sulphur value the cell still holds the number 0 rather than an empty text.
    EXPECT_TRUE(b.zelle("B15").istzahl);  // no sulphur: 0
    EXPECT_EQ(b.zelle("B15").zahlenformat, "#,##0.00");
    EXPECT_EQ(b.zelle("C12").text, "C");
    EXPECT_FLOAT_EQ(b.zelle("D14").zahl, 45.0f);  // Ca beside the MgO label
    EXPECT_FLOAT_EQ(b.zelle("E11").zahl, 1.5f);
    EXPECT_FALSE(b.zelle("D16").istzahl);
    rahmen(b, "A9", "E17");
    // last sowing beside it: the earliest of the period (10.10.2005 of crop year 2006)
    EXPECT_EQ(b.zelle("F9").text, "Letzte Saat");
    EXPECT_EQ(b.zelle("G10").text, "10.10.2005");
    EXPECT_EQ(b.zelle("G11").text, "Raps");
    EXPECT_EQ(b.zelle("G17").text, "Nein");
    rahmen(b, "F9", "H17");
    // fertilising from row 18: one row per product, in slot order
    EXPECT_EQ(b.zelle("A18").text, "Düngungen");
    EXPECT_EQ(b.zelle("B18").text, "(WJ 2005 bis 2007)");
    EXPECT_EQ(b.zelle("E19").text, "N(kg/ha)");
    EXPECT_EQ(b.zelle("H19").text, "MgO/S/K(kg/ha)");
    EXPECT_EQ(b.zelle("A20").text, "01.03.2006");
    EXPECT_FLOAT_EQ(b.zelle("D20").zahl, 3.0f);
    EXPECT_FLOAT_EQ(b.zelle("E20").zahl, 81.0f);
    EXPECT_EQ(b.zelle("H20").text, "18,00 / 0,00 / 0,00");
    EXPECT_FLOAT_EQ(b.zelle("G21").zahl, 90.0f);
    EXPECT_FLOAT_EQ(b.zelle("G22").zahl, 30.0f);
    EXPECT_EQ(b.zelle("C23").text, "kas");
    EXPECT_EQ(b.zelle("C24").text, "Gülle vom Nachbarn");
    EXPECT_FALSE(b.zelle("E24").istzahl);
    EXPECT_EQ(b.zelle("G24").zahlenformat, "#,##0.00");
    rahmen(b, "A18", "H24");
    // plant protection directly under it
    EXPECT_EQ(b.zelle("A25").text, "Pflanzenschutz");
    EXPECT_EQ(b.zelle("F26").text, "Herb Fung Insekt");
    EXPECT_EQ(b.zelle("A27").text, "01.05.2005");
    EXPECT_EQ(b.zelle("B27").text, "EC 31");
    EXPECT_EQ(b.zelle("C27").text, "Wasserfest");
    EXPECT_FLOAT_EQ(b.zelle("D27").zahl, 1.25f);
    // Plant protection quantities use three decimals, fertiliser values two (G24).
    EXPECT_EQ(b.zelle("D27").zahlenformat, "#,##0.000");
    EXPECT_EQ(b.zelle("F27").text, " H I");
    EXPECT_EQ(b.zelle("G27").text, "Ja");
    EXPECT_EQ(b.zelle("H27").text, "31.12.2009");
    EXPECT_EQ(b.zelle("C28").text, "Herbi");
    EXPECT_EQ(b.zelle("G28").text, "Nein");
    EXPECT_EQ(b.zelle("C32").text, "Unbekannt");
    EXPECT_FALSE(b.hat("E32") && !b.zelle("E32").text.isEmpty());
    rahmen(b, "A25", "H32");
    // soil cultivation, the booking of 2004 outside the period left out
    EXPECT_EQ(b.zelle("A33").text, "Bodenbearbeitung");
    EXPECT_EQ(b.zelle("G34").text, "Bemerkung");
    EXPECT_EQ(b.zelle("B35").text, "Grubbern");
    EXPECT_EQ(b.zelle("C35").text, "Fenko");
    EXPECT_EQ(b.zelle("E35").text, "Grubber");
    EXPECT_EQ(b.zelle("G35").text, "Bauer`s Rat");
    EXPECT_EQ(b.zelle("B36").text, "Pflügen");
    // Nothing follows the two cultivation rows, so row 37 stays empty.
    EXPECT_EQ(b.zelle("A37").text, "");
    rahmen(b, "A33", "H36");
    // The sheet is set to landscape, and seitenhoch 0 is expected.
    EXPECT_TRUE(b.quer);
    EXPECT_EQ(b.seitenhoch, 0);
}

// Period from a date, newest first, nutrients in dt.
TEST_F(SchlaguebersichtTest, ZeitraumAbDatumAbsteigendInDt) {
    // Switches the period from crop years to a start date; B18 then reads "(ab 01.01.2007)", and a
    // booking of crop year 2008 counts by its date.
    einstellwerte[einstellung::SchlaginfoAbDatum] = 1;
    einstelltexte[einstellung::SchlaginfoStartdatum] = "01.01.2007";
    einstellwerte[einstellung::Absteigend] = 1;
    einstellwerte[einstellung::ReinnaehrstoffeInDt] = 2;
    markieren({5});
    // value(0) yields an empty sheet when nothing was read, so the cell checks fail instead of
    // indexing past the end.
    const Xlsxblatt b = ausfuehren().value(0);
    EXPECT_EQ(b.zelle("C9").text, "05.04.2008");  // the newest soil test
    EXPECT_EQ(b.zelle("G10").text, "15.03.2007");
    EXPECT_EQ(b.zelle("G17").text, "Ja");
    EXPECT_EQ(b.zelle("B18").text, "(ab 01.01.2007)");
    EXPECT_EQ(b.zelle("E19").text, "N(dt/ha)");
    // the sludge booking of crop year 2008 falls in the period by its date
    EXPECT_EQ(b.zelle("A20").text, "01.10.2007");
    EXPECT_FLOAT_EQ(b.zelle("E20").zahl, 3.5f);
    EXPECT_EQ(b.zelle("A21").text, "20.03.2007");
    // In dt the amounts are a hundredth of those in kg, so the N cell holds 0.675.
    EXPECT_FLOAT_EQ(b.zelle("E21").zahl, 0.675f);
    EXPECT_EQ(b.zelle("H21").text, "0,15 / 0,00 / 0,00");
    EXPECT_EQ(b.zelle("A23").text, "02.03.2007");
}

TEST_F(SchlaguebersichtTest, HinweisZumStartdatumUndBlattfolge) {
    einstellwerte[einstellung::SchlaginfoAbDatum] = 1;
    einstelltexte[einstellung::SchlaginfoStartdatum] = "01.01.1900";
    markieren({2, 5});
    // The hint for a start date of 01.01.1900 is queued as the expected message before the export
    // runs.
    dialoge.meldung(
        "Hinweis\r\n\r\nIn den Einstellungen (Register Berichte/Listen) ist angegeben, daß die Daten ab "
        "dem 01.01.1900 gelistet werden sollen.");
    const QList<Xlsxblatt> b = ausfuehren();
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b[0].name, "Hinterm Hof 7");
    EXPECT_EQ(b[1].name, "Großer Acker Nord");
    // Compares the whole workbook, both sheets, with the stored text file.
    vergleichemappe(b, "Schlaguebersicht_xlsx.txt");
    // a field without parcels, soil test or bookings: fixed texts, frames, empty values
    const Xlsxblatt& leer = b[0];
    rahmen(leer, "A6", "H6");
    EXPECT_EQ(leer.zelle("A7").text, "Bodenunters.");
    EXPECT_EQ(leer.zelle("E7").text, "");
    EXPECT_EQ(leer.zelle("G15").text, "");
    EXPECT_EQ(leer.zelle("C5").text, "Mais");
    EXPECT_EQ(leer.zelle("E5").text, "Raps");
    EXPECT_EQ(leer.zelle("F5").text, "Visby");
    EXPECT_EQ(leer.zelle("A16").text, "Düngungen");
    rahmen(leer, "A16", "H17");
    EXPECT_EQ(leer.zelle("A18").text, "Pflanzenschutz");
    EXPECT_EQ(leer.zelle("A20").text, "Bodenbearbeitung");
    rahmen(leer, "A20", "H21");

    // no current row: only the message
    liste->setzeaktuellezeile(0);
    geoeffnet.clear();
    dialoge.meldung("Bitte markieren Sie erst den Schlag, von dem Sie die Schlagdaten in Excel anzeigen möchten.");
    excelschlaguebersicht(nullptr);
    EXPECT_TRUE(geoeffnet.isEmpty());
}
