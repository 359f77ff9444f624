#include <QDir>
#include <QFile>

#include "core/einstellung.h"
#include "core/excelanwendung.h"
#include "desktopoeffner.h"
#include "exchange/feldexporte.h"
#include "feldexporttest.h"
#include "platform/standardprogramm.h"
#include "xlsxlesen.h"

namespace {
class EurepgapExcelTest : public FeldexportTest {
protected:
    // Runs the export; the workbook handed to the spreadsheet program, read back.
    QList<Xlsxblatt> ausfuehren() {
        geoeffnet.clear();
        eurepgapschlagexcel(nullptr);
        EXPECT_EQ(geoeffnet, QStringList{pfad("Eurepgap_Schlag.xlsx")});
        QString fehler;
        const QList<Xlsxblatt> b = xlsxlesen(pfad("Eurepgap_Schlag.xlsx"), &fehler);
        EXPECT_FALSE(b.isEmpty()) << fehler.toStdString();
        return b;
    }
    static void rahmen(const Xlsxblatt& b, const QString& links_oben, const QString& rechts_unten) {
        EXPECT_EQ(b.zelle(links_oben).links, "medium") << links_oben.toStdString();
        EXPECT_EQ(b.zelle(links_oben).oben, "medium") << links_oben.toStdString();
        EXPECT_EQ(b.zelle(rechts_unten).rechts, "medium") << rechts_unten.toStdString();
        EXPECT_EQ(b.zelle(rechts_unten).unten, "medium") << rechts_unten.toStdString();
    }
};
}  // namespace

// Marked rows 2, 4 and 5: sheets in list order, each named by field and parcel.
TEST_F(EurepgapExcelTest, BlaetterInListenfolge) {
    beispielbetrieb();
    markieren({2, 4, 5});
    const QList<Xlsxblatt> b = ausfuehren();
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(b[0].name, "Hinterm Hof 7");
    EXPECT_EQ(b[1].name, "Berg 3");
    EXPECT_EQ(b[2].name, "Großer Acker Nord");
    vergleichemappe(b, "Eurepgap_Schlag_xlsx.txt");
    EXPECT_EQ(blattnamevon("Ackerschlag am Waldrand", "Nord/Ost 1"), "Ackerschlag am  NordOst 1");
}

TEST_F(EurepgapExcelTest, KopfFruechteUndAbschnitteEinesSchlags) {
    beispielbetrieb();
    markieren({5});
    const QList<Xlsxblatt> bl = ausfuehren();
    ASSERT_EQ(bl.size(), 1);
    const Xlsxblatt& b = bl[0];
    // head
    EXPECT_EQ(b.zelle("A1").text, "Schlagdokumentation EUREPGAP");
    EXPECT_TRUE(b.zelle("A1").fett);
    EXPECT_DOUBLE_EQ(b.zelle("A1").schriftgroesse, 20);
    EXPECT_TRUE(b.verbunden.contains("A1:I1"));
    EXPECT_EQ(b.zelle("A3").text, "Betrieb");
    EXPECT_TRUE(b.zelle("A3").grau);
    EXPECT_EQ(b.zelle("B5").text, "Landwirtschaftsbetrieb Mustermann-Schulz");
    EXPECT_TRUE(b.verbunden.contains("B5:C5"));
    EXPECT_EQ(b.zelle("D3").text, "Schladaten");
    EXPECT_TRUE(b.zelle("E6").istzahl);
    EXPECT_FLOAT_EQ(b.zelle("E6").zahl, 3.25f);
    EXPECT_EQ(b.zelle("E6").zahlenformat, "#,##0.0000");
    EXPECT_EQ(b.zelle("E7").text, "Ja");
    EXPECT_EQ(b.zelle("H5").text, "2007");
    EXPECT_DOUBLE_EQ(b.zelle("H5").schriftgroesse, 20);
    EXPECT_TRUE(b.verbunden.contains("H5:H6"));
    rahmen(b, "A3", "C7");
    rahmen(b, "D3", "F7");
    rahmen(b, "G3", "I7");
    // crops: previous crop without "/" leaves its values empty; two catch crops of three
    EXPECT_EQ(b.zelle("B9").text, "Winterweizen");
    EXPECT_EQ(b.zelle("B10").text, "Akteur");
    EXPECT_EQ(b.zelle("E9").text, "");
    EXPECT_TRUE(b.verbunden.contains("E9:F9"));
    EXPECT_EQ(b.zelle("G9").text, "Senf / Litember");
    EXPECT_EQ(b.zelle("G10").text, "Phacelia / Balo");
    rahmen(b, "G8", "I10");

    // sowings 11..15: two rows and the empty one
    EXPECT_EQ(b.zelle("A11").text, "Aussaten / Pflanzungen");
    EXPECT_TRUE(b.zelle("A12").grau && b.zelle("A12").fett);
    EXPECT_EQ(b.zelle("D12").waagerecht, "right");
    EXPECT_EQ(b.zelle("A13").text, "20.09.2006");
    EXPECT_FLOAT_EQ(b.zelle("D13").zahl, 180.0f);
    EXPECT_EQ(b.zelle("D15").zahlenformat, "#,##0.00");
    EXPECT_EQ(b.zelle("E13").text, "DE-1234567890123456");
    EXPECT_EQ(b.zelle("I13").text, "Nein");
    EXPECT_EQ(b.zelle("I14").text, "Ja");
    rahmen(b, "A11", "I15");
    // soil cultivation 16..20 with the box of the last soil test and sewage sludge beside it
    EXPECT_EQ(b.zelle("A16").text, "Bodenbearbeitungen");
    EXPECT_TRUE(b.verbunden.contains("A16:E16"));
    EXPECT_EQ(b.zelle("B19").text, "Pflügen");
    EXPECT_TRUE(b.verbunden.contains("B20:E20"));
    EXPECT_EQ(b.zelle("F16").text, "Letzte Bodenuntersuchung:");
    EXPECT_FALSE(b.zelle("F16").fett);
    EXPECT_EQ(b.zelle("I16").text, "05.04.2008");
    EXPECT_EQ(b.zelle("I17").text, "01.10.2003");
    rahmen(b, "A16", "E20");
    rahmen(b, "F16", "I20");
    // fertilising 21..27
    EXPECT_EQ(b.zelle("A21").text, "Düngungen seit Ernte Vorfrucht");
    EXPECT_EQ(b.zelle("C22").waagerecht, "right");
    EXPECT_EQ(b.zelle("B23").text, "Kali 60");
    EXPECT_FLOAT_EQ(b.zelle("C23").zahl, 1.5f);
    EXPECT_FLOAT_EQ(b.zelle("F23").zahl, 90.0f);
    EXPECT_FLOAT_EQ(b.zelle("D25").zahl, 67.5f);
    EXPECT_FLOAT_EQ(b.zelle("G25").zahl, 15.0f);
    EXPECT_EQ(b.zelle("D25").zahlenformat, "#,##0.00");
    EXPECT_FALSE(b.zelle("D26").istzahl);  // no master row: no nutrients
    EXPECT_EQ(b.zelle("H26").text, "Schleuderstreuer");
    EXPECT_EQ(b.zelle("I26").text, "Hans");
    rahmen(b, "A21", "I27");
    // plant protection 28..33
    EXPECT_EQ(b.zelle("A28").text, "Pflanzenschutzmaßnahmen seit Ernte Vorfrucht");
    EXPECT_EQ(b.zelle("H29").text, "Wirkstoffe");
    EXPECT_FLOAT_EQ(b.zelle("C31").zahl, 0.75f);
    EXPECT_EQ(b.zelle("C33").zahlenformat, "#,##0.000");
    EXPECT_EQ(b.zelle("C31").waagerecht, "right");
    EXPECT_EQ(b.zelle("F30").text, "10.06.2007");
    EXPECT_EQ(b.zelle("H30").text, "H ");
    EXPECT_EQ(b.zelle("H31").text, "F I Tebuconazol Lambda ");
    EXPECT_TRUE(b.verbunden.contains("H31:I31"));
    EXPECT_EQ(b.zelle("B32").text, "Unbekannt");
    EXPECT_EQ(b.zelle("H32").text, "");
    EXPECT_FALSE(b.verbunden.contains("H32:I32"));
    EXPECT_TRUE(b.verbunden.contains("H33:I33"));
    rahmen(b, "A28", "I33");
    // harvests 34..38: the quantity with its decimal comma becomes a number
    EXPECT_EQ(b.zelle("A34").text, "Ernten");
    EXPECT_TRUE(b.zelle("B36").istzahl);
    EXPECT_FLOAT_EQ(b.zelle("B36").zahl, 65.25f);
    EXPECT_EQ(b.zelle("B36").zahlenformat, "#,##0.00");
    EXPECT_EQ(b.zelle("C37").text, "Stroh / ");
    EXPECT_TRUE(b.verbunden.contains("C38:I38"));
    rahmen(b, "A34", "I38");
    // signature three rows under the harvest frame, the last row of the sheet
    EXPECT_EQ(b.zelle("A41").text, "Datum:_____________");
    EXPECT_EQ(b.zelle("D41").text, "Unterschrift:________________________________________");
    EXPECT_TRUE(b.verbunden.contains("D41:I41"));
    EXPECT_FALSE(b.zelle("A41").fett);
    // end of the sheet
    EXPECT_TRUE(b.quer);
    EXPECT_TRUE(b.einpassen);
    EXPECT_EQ(b.seitenbreit, 1);
    EXPECT_EQ(b.seitenhoch, 0);
    EXPECT_TRUE(b.breiten.contains(1));
}

// A field without bookings: every section keeps its title, heads and empty row.
TEST_F(EurepgapExcelTest, LeereAbschnitte) {
    beispielbetrieb();
    markieren({2});
    const Xlsxblatt b = ausfuehren().value(0);
    EXPECT_EQ(b.zelle("B9").text, "Mais");
    EXPECT_EQ(b.zelle("B10").text, "");
    EXPECT_EQ(b.zelle("E10").text, "Visby");
    EXPECT_EQ(b.zelle("E7").text, "Nein");  // "j" is not "J"
    rahmen(b, "A11", "I13");
    EXPECT_EQ(b.zelle("D13").zahlenformat, "General");
    EXPECT_EQ(b.zelle("D12").waagerecht, "");
    EXPECT_EQ(b.zelle("A14").text, "Bodenbearbeitungen");
    rahmen(b, "F14", "I16");
    EXPECT_EQ(b.zelle("A17").text, "Düngungen seit Ernte Vorfrucht");
    EXPECT_EQ(b.zelle("C19").zahlenformat, "#,##0.00");
    EXPECT_EQ(b.zelle("A20").text, "Pflanzenschutzmaßnahmen seit Ernte Vorfrucht");
    EXPECT_TRUE(b.verbunden.contains("H22:I22"));
    EXPECT_EQ(b.zelle("A23").text, "Ernten");
    rahmen(b, "A23", "I25");
    EXPECT_EQ(b.zelle("A28").text, "Datum:_____________");
}

TEST_F(EurepgapExcelTest, OhneAktuelleZeileOhneMarkierungUndNichtSchreibbar) {
    beispielbetrieb();
    liste->setzeaktuellezeile(0);
    dialoge.meldung("Bitte markieren Sie erst den Schlag, von dem Sie die Schlagdaten in Excel anzeigen möchten.");
    eurepgapschlagexcel(nullptr);
    EXPECT_TRUE(geoeffnet.isEmpty());
    // a current row but none marked: an empty workbook is shown
    liste->setzeaktuellezeile(1);
    const QList<Xlsxblatt> b = ausfuehren();
    ASSERT_EQ(b.size(), 1);
    EXPECT_TRUE(b[0].zellen.isEmpty() || b[0].zelle("A1").text.isEmpty());
    // the file cannot be written: the message names it, nothing is opened
    ASSERT_TRUE(QFile::remove(pfad("Eurepgap_Schlag.xlsx")));
    ASSERT_TRUE(QDir(programmpfad).mkdir("Eurepgap_Schlag.xlsx"));
    geoeffnet.clear();
    dialoge.meldung("Die Datei " + pfad("Eurepgap_Schlag.xlsx") + " konnte nicht geschrieben werden");
    eurepgapschlagexcel(nullptr);
    EXPECT_TRUE(geoeffnet.isEmpty());
}

// A workbook the desktop's opener cannot show (it ends with an error, as when no program is set
// up for workbooks) is written; the message names its full path on a line of its own, also when
// the opener fails only after seconds of trying browsers, long after the export has ended.
TEST_F(EurepgapExcelTest, KeinProgrammZumOeffnen) {
    beispielbetrieb();
    markieren({5});
    einstellwerte[einstellung::SchlaginfoAbDatum] = 0;  // the overview without its hint
    const struct {
        void (*ausfuehren)(QWidget*);
        const char* datei;
    } exporte[] = {{eurepgapschlagexcel, "Eurepgap_Schlag.xlsx"}, {excelschlaguebersicht, "Schlagübersicht.xlsx"}};
    for (const double sekunden : {0.0, 3.2}) {
        SCOPED_TRACE(testing::Message() << "Fehler nach " << sekunden << " s");
        Desktopoeffner oeffner(3, sekunden);
        dialoge.gezeigt.clear();
        QStringList erwartet, dateien;
        for (const auto& e : exporte) {
            erwartet << "Excel konnte nicht geöffnet werden!\r\n\r\nDie Datei wurde gespeichert unter:\r\n" +
                            pfad(e.datei);
            dateien << pfad(e.datei);
            dialoge.meldung();
            e.ausfuehren(nullptr);
            EXPECT_FALSE(xlsxlesen(pfad(e.datei)).isEmpty()) << e.datei;
        }
        oeffner.abwarten();
        QStringList aufrufe = oeffner.aufrufe();
        aufrufe.sort();
        dateien.sort();
        EXPECT_EQ(aufrufe, dateien);
        QStringList gezeigt;
        for (const Dialogaufruf& a : dialoge.gezeigt) gezeigt << a.text;
        gezeigt.sort();
        erwartet.sort();
        EXPECT_EQ(gezeigt, erwartet);
    }
}
