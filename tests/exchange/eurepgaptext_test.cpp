#include <QDialog>
#include <QFile>

#include "exchange/eurepgapdokumentation.h"
#include "exchange/feldexporte.h"
#include "feldexporttest.h"
#include "platform/textdatei.h"

namespace {
class EurepgapTextTest : public FeldexportTest {
protected:
    // Runs the export and returns the lines of the file the text window showed.
    QStringList ausfuehren() {
        fenster.dann("A_Textausgabe", [](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "Listen-Ausgabe Eurepgap_Schlag.txt");
            d->reject();
        });
        eurepgapschlagtext(nullptr);
        EXPECT_EQ(ausgabedatei, "Eurepgap_Schlag.txt");
        QStringList z;
        EXPECT_TRUE(textdateilesen(pfad("Eurepgap_Schlag.txt"), z));
        return z;
    }
    Eurepgapdokument dokument(int zeile) { return eurepgapdokument(datenbank, *liste, zeile, "2007"); }
};
}  // namespace

// Two marked fields, rows 2 and 5: the document of row 5, "#", the document of row 2; every
// line as the layout sets it, in Windows-1252 with CR LF.
TEST_F(EurepgapTextTest, ZweiMarkierteSchlaegeWieDieReferenz) {
    beispielbetrieb();
    markieren({2, 5});
    ausfuehren();
    vergleichemitreferenz(pfad("Eurepgap_Schlag.txt"), "Eurepgap_Schlag.txt");
}

TEST_F(EurepgapTextTest, SpaltenDerZeilen) {
    beispielbetrieb();
    markieren({5});
    const QStringList z = ausfuehren();
    ASSERT_FALSE(z.isEmpty());
    EXPECT_FALSE(z.contains("#"));
    auto zeilemit = [&](const QString& anfang) {
        for (const QString& s : z)
            if (s.startsWith(anfang)) return s;
        ADD_FAILURE() << "keine Zeile " << anfang.toStdString();
        return QString();
    };
    // the holder's name of 40 characters is cut to 30; "Schlag:" still starts in column 45
    const QString name = zeilemit("Name:");
    EXPECT_EQ(name.mid(12, 32), "Landwirtschaftsbetrieb Musterm  ");
    EXPECT_EQ(zeilemit("Betriebsnr:").mid(44), "Schlag:       Großer Acker");
    EXPECT_EQ(zeilemit("Straße:").mid(44), "Größe ha:     3,2500");
    EXPECT_EQ(zeilemit("PLZ + Ort:").mid(44), "Wasserschutz: Ja");
    EXPECT_EQ(zeilemit("HAUPTFRUCHT:"), "HAUPTFRUCHT:     Winterweizen         Akteur");
    EXPECT_EQ(zeilemit("VORFRUCHT:"), "VORFRUCHT:       ");
    // only the first two catch crops; the second's variety under the first's
    const int zw = z.indexOf(zeilemit("ZWISCHENFRÜCHTE:"));
    EXPECT_EQ(z[zw], "ZWISCHENFRÜCHTE: Senf                 Litember");
    EXPECT_EQ(z[zw + 1], "Phacelia                              Balo");
    EXPECT_TRUE(z[zw + 2].isEmpty());
    // sowing: 20 characters of recognition number show their first 15
    const QString saat = zeilemit("20.09.2006");
    EXPECT_EQ(saat.mid(54, 8), "  180,00");
    EXPECT_EQ(saat.mid(62, 17), " DE-123456789012 ");
    EXPECT_EQ(saat.mid(137), "Nein");
    EXPECT_EQ(zeilemit("15.03.2007").mid(137), "Ja");
    // fertilising: 2,5 dt/ha KAS (found case-blind) gives 67,5 kg N; 12,5 of a product without
    // master row stands in 34-43 and the method follows from column 45
    const QString kas = zeilemit("20.03.2007  kas");
    EXPECT_EQ(kas.mid(33, 10), "      2,50");
    EXPECT_EQ(kas.mid(43, 11), "      67,50");
    EXPECT_EQ(kas.mid(76, 11), "      15,00");
    EXPECT_EQ(kas.mid(87), " Schleuderstreuer     Hans");
    const QString guelle = zeilemit("20.03.2007  Gülle");
    EXPECT_EQ(guelle.mid(33, 10), "     12,50");
    EXPECT_EQ(guelle.mid(43), " Schleuderstreuer     Hans");
    // plant protection: 1,5 with four decimals in 34-41; the agent text; a missing agent ends
    // its line after the person
    const QString herbi = zeilemit("10.04.2007  Herbi");
    EXPECT_EQ(herbi.mid(33, 9), "  1,5000 ");
    EXPECT_EQ(herbi.mid(84, 11), "10.06.2007 ");
    EXPECT_EQ(herbi.mid(116), "H ");
    EXPECT_EQ(zeilemit("10.04.2007  Fungo").mid(116), "F I Tebuconazol Lambda ");
    const QString fehlt = zeilemit("10.04.2007  Unbekannt");
    EXPECT_EQ(fehlt.size(), 116);
    // harvest of 65,25 in columns 13-20; one without variety
    EXPECT_EQ(zeilemit("05.08.2007"), "05.08.2007     65,25  Winterweizen / Akteur");
    EXPECT_EQ(zeilemit("06.08.2007"), "06.08.2007      3,00  Stroh / ");
    // the soil test after the crop year, the sewage sludge of 2004 and not that of 2008
    EXPECT_EQ(zeilemit("Letzte Bodenuntersuchung:").mid(35), "05.04.2008");
    EXPECT_EQ(zeilemit("Letzte Klärschl./Bioabf.-Düngung:").mid(35), "01.10.2003");
    EXPECT_EQ(z.last(), "Datum:_____________   Unterschrift:________________________________________");
    EXPECT_EQ(z.last().size(), 75);
}

TEST_F(EurepgapTextTest, InhaltDerBuchungen) {
    beispielbetrieb();
    const Eurepgapdokument d = dokument(5);
    // bookings of the previous crop year never appear
    ASSERT_EQ(d.aussaaten.size(), 2);
    ASSERT_EQ(d.duengungen.size(), 4);
    // by date; within a booking in slot order, empty slots between filled ones give nothing
    EXPECT_EQ(d.duengungen[0].mittel, "Kali 60");
    EXPECT_EQ(d.duengungen[0].menge, "1,5");
    EXPECT_FLOAT_EQ(d.duengungen[0].naehrstoffe->k2o, 90.0f);
    EXPECT_EQ(d.duengungen[1].menge, "0,5");
    EXPECT_EQ(d.duengungen[1].methode, "Schleuderstreuer");
    EXPECT_EQ(d.duengungen[2].mittel, "kas");
    EXPECT_FALSE(d.duengungen[3].naehrstoffe.has_value());
    ASSERT_EQ(d.pflanzenschutz.size(), 3);
    EXPECT_EQ(d.pflanzenschutz[2].mittel, "Unbekannt");
    EXPECT_FALSE(d.pflanzenschutz[2].wirkstoffe.has_value());
    EXPECT_EQ(d.aussaaten[1].sorte, "Bru`s Sorte");

    // a field without bookings: complete, with empty lists; "Mais/" gives an empty variety;
    // a lower-case "j" is no water-protection area
    const Eurepgapdokument leer = dokument(2);
    EXPECT_TRUE(leer.aussaaten.isEmpty() && leer.duengungen.isEmpty() && leer.ernten.isEmpty());
    ASSERT_TRUE(leer.hauptfrucht.has_value());
    EXPECT_EQ(leer.hauptfrucht->art, "Mais");
    EXPECT_EQ(leer.hauptfrucht->sorte, "");
    EXPECT_FALSE(leer.wasserschutz);
    const QStringList z = eurepgaptextzeilen(leer);
    EXPECT_TRUE(z.contains("Letzte Bodenuntersuchung:          "));
    EXPECT_TRUE(z.contains("BODENBEARBEITUNGEN"));

    // agent texts
    ASSERT_EQ(fruchtangabe("a/b/c")->sorte, "b");
    EXPECT_FALSE(fruchtangabe("Raps").has_value());
}

TEST_F(EurepgapTextTest, OhneAktuelleZeileKeineDatei) {
    beispielbetrieb();
    liste->setzeaktuellezeile(0);
    dialoge.meldung("Bitte markieren Sie erst den Schlag, von dem Sie die Schlagdaten in Excel anzeigen möchten.");
    eurepgapschlagtext(nullptr);
    EXPECT_FALSE(QFile::exists(pfad("Eurepgap_Schlag.txt")));
}

TEST_F(EurepgapTextTest, OhneMarkierungLeereDateiUndZweiterLaufErsetzt) {
    beispielbetrieb();
    markieren({5});
    EXPECT_GT(ausfuehren().size(), 30);
    liste->markieren(5, false);
    EXPECT_TRUE(ausfuehren().isEmpty());
    EXPECT_EQ(QFile(pfad("Eurepgap_Schlag.txt")).size(), 0);
}

TEST_F(EurepgapTextTest, UngueltigesJahrUndUnschreibbareDateiMelden) {
    beispielbetrieb();
    markieren({5});
    gewaehlteswj = "20x7";
    dialoge.meldung("Das gewählte Wirtschaftsjahr \"20x7\" ist ungültig.");
    eurepgapschlagtext(nullptr);
    gewaehlteswj = "2007";
    // a folder in the file's place: the message names the file, no text window
    ASSERT_TRUE(QDir(programmpfad).mkdir("Eurepgap_Schlag.txt"));
    dialoge.meldung("Die Datei " + pfad("Eurepgap_Schlag.txt") + " konnte nicht geschrieben werden.");
    eurepgapschlagtext(nullptr);
}

// A field list that does not show the columns the document needs: they come from the field's
// row of the crop year.
TEST_F(EurepgapTextTest, SpaltenDieDieListeNichtZeigtAusDemSchlag) {
    EinfachesHauptfenster schmal(QStringList{"ID", "Schlag"});
    schmal.zeileanfuegen({"9", "Koppel"});
    datenbank.ausfuehren(
        "insert into Schläge (ID, Jahr, Schlag, Parzelle, Schlagfläche_ha, Wasserschutzgebiet, Akt_Frucht) "
        "values (9, 2007, 'Koppel', 'Süd', 1.5, 'J', 'Hafer/Max')");
    datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag, Parzelle) values (9, 2006, 'Koppel', 'Alt')");
    const Eurepgapdokument d = eurepgapdokument(datenbank, schmal, 1, "2007");
    EXPECT_EQ(d.schlag, "Koppel");
    EXPECT_EQ(d.parzelle, "Süd");
    EXPECT_FLOAT_EQ(d.flaeche, 1.5f);
    EXPECT_TRUE(d.wasserschutz);
    ASSERT_TRUE(d.hauptfrucht.has_value());
    EXPECT_EQ(d.hauptfrucht->sorte, "Max");
}
