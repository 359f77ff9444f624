#include <QFile>
#include <QFileInfo>

#include "app/fensteroeffner_app.h"
#include "core/fensteroeffner.h"
#include "exchange/pocketaustausch.h"
#include "exchange/pocketdatei.h"
#include "platform/textdatei.h"
#include "pockettest.h"

namespace {

const QString exportfrage = "Die Exportdatei Pocket_TEV7_Daten.DAT wurde erstellt";
const QString kopierwerkzeug = "Die Datei cecopy.exe fehlt.";
const QString startfrage = "Bitte tragen Sie das Datum ein, ab welchem die Daten (Maßnahmen) exportiert werden sollen.";

class PocketAustauschTest : public PocketTest {
protected:
    // The messages of an import that booked `neu` lines, refused `fehlerhaft` and kept lines in
    // the file `rest`, and the question for a new export, answered No.
    void importmitrestdatei(int neu, int fehlerhaft, const QString& rest) {
        dialoge.meldung(kopierwerkzeug)
            .meldung(QStringLiteral("Es wurden insgesamt %1 Datensätze neu eingefügt und 0 Datensätze geändert."
                                    "\r\n\r\nEs waren %2 Datensätze dabei die nicht korrekt waren und deshalb nicht "
                                    "übernommen wurden!\r\n\r\nDie nicht übernommenen Zeilen bleiben in der Datei %3 "
                                    "erhalten.")
                         .arg(neu)
                         .arg(fehlerhaft)
                         .arg(rest))
            .meldung("WICHTIG!!!")
            .frage("Soll jetzt gleich eine neue Export-Datei", Antwort::Nein);
    }
    // A farm with something for every kind of line, around the start date 01.01.2007.
    void beispielbetrieb() {
        zeile("Schläge", {{"ID", 5},
                          {"Jahr", 2007},
                          {"Schlag", "Großer Acker"},
                          {"Parzelle", "Nord"},
                          {"Schlagfläche_ha", 2.5f},
                          {"Fläche_Bew", 2.25f},
                          {"Eigentum", "Pacht"}});
        zeile("Schläge", {{"ID", 2}, {"Jahr", 2007}, {"Schlag", "bach"}, {"Parzelle", "1"}, {"Eigentum", "Eigen"}});
        zeile("Schläge", {{"ID", 9}, {"Jahr", 2006}, {"Schlag", "Alte Weide"}, {"Schlagfläche_ha", 4.0f}});
        zeile("Anbauplanung", {{"Jahr_von", 2006}, {"Jahr_bis", 2006}, {"Fruchtart", "Raps"}, {"Kennung", 9}});
        zeile("Anbauplanung", {{"Jahr_von", 2007},
                               {"Jahr_bis", 2008},
                               {"Fruchtart", "Winterweizen"},
                               {"Fruchtsorte", "Akteur"},
                               {"Hauptfrucht", "J"},
                               {"Kennung", 5}});
        zeile("Anbauplanung",
              {{"Jahr_von", 2006}, {"Jahr_bis", 2007}, {"Fruchtart", "Senf"}, {"Hauptfrucht", "N"}, {"Kennung", 2}});
        zeile("Pacht", {{"Datum", d("31.12.2006")}, {"Fläche_ha", 1.0f}, {"Pächter", "Alt"}, {"Kennung", 5}});
        zeile("Pacht", {{"Datum", d("15.01.2007")},
                        {"Fläche_ha", 2.5f},
                        {"Pächter", "Meier"},
                        {"Pachteinnahmen", Wert::waehrung(120.5)},
                        {"Pachtausgaben", Wert::waehrung(0)},
                        {"Kennung", 5}});
        zeile("Düngung", {{"Datum", d("30.12.2006")}, {"Mittel_1", "Alt"}, {"Kennung", 5}});
        zeile("Düngung", {{"Datum", d("10.03.2007")},
                          {"Jahr", 2007},
                          {"Fläche_ha", 2.5f},
                          {"Arbeitszeit", 1.0f},
                          {"Mittel_1", "KAS"},
                          {"Menge_1_ha", 3.5f},
                          {"Kfz_1", "Fenko"},
                          {"Klärschlamm", "N"},
                          {"Methode", "Breitverteiler"},
                          {"Bemerkung", "mit\tTAB"},
                          {"Kennung", 5}});
        zeile("Pflanzenschutz", {{"Datum", d("20.04.2007")},
                                 {"Fläche_ha", 2.25f},
                                 {"Mittel_1", "Agent A"},
                                 {"Menge_1_ha", 1.25f},
                                 {"Ausbring_Grund", "Unkraut"},
                                 {"Methode", "Feldspritze"},
                                 {"Wartezeit_bis", d("04.05.2007")},
                                 {"Kennung", 5}});
        zeile("Pflanzenschutz", {{"Datum", d("02.05.2007")}, {"Mittel_1", "Agent B"}, {"Kennung", 5}});
        zeile("Saat", {{"Datum", d("01.04.2007")},
                       {"Fläche_ha", 2.5f},
                       {"Saatgut_Art", "Sommergerste"},
                       {"Saatgut_Sorte", "Barke"},
                       {"Saatmenge_ha", 1.8f},
                       {"Beizmittel", "Lordix"},
                       {"Eurepgap_Nr", "EG-1"},
                       {"Bemerkung", "gut"},
                       {"Kennung", 5}});
        zeile("Ernte", {{"Datum", d("01.08.2007")},
                        {"Fläche_ha", 2.5f},
                        {"Erntegut_Art", "Weizen"},
                        {"Erntegut_Sorte", "Bru's Sorte"},
                        {"Erntemenge_ha", 72.5f},
                        {"Kennung", 5}});
        // a booking of a field that has no row in the chosen crop year is exported all the same
        zeile("Bodenbearbeitung", {{"Datum", d("05.02.2007")}, {"Arbeitsart", "Pflügen"}, {"Kennung", 9}});
        zeile("Transportdokumentation", {{"Aktion", "Transport"},
                                         {"Datum", d("01.09.2007")},
                                         {"Lagerplatz", "Halle 1"},
                                         {"Mittel", "Weizen"},
                                         {"Temperatur", 7.5f},
                                         {"Feuchtigkeit", 14.0f},
                                         {"Belüftung", "X"}});
        zeile("Transportdokumentation", {{"Aktion", "Lagerung"}, {"Datum", d("01.08.2007")}, {"Lagerplatz", "Silo"}});
        zeile("Stammfrüchte", {{"Art", "Weizen"}, {"Sorte", "Akteur"}});
        zeile("Stammfrüchte", {{"Art", "Ölrettich"}, {"Sorte", "Colonel"}});
        zeile("Stammfrüchte", {{"Art", "weizen"}, {"Sorte", "Batis"}});
        zeile("StammDüngemittel", {{"Mittel", "KAS"}});
        zeile("StammFahrzeug", {{"Fahrzeug", "Fenko"}});
        zeile("StammPersonal", {{"Name_Person", "Hans"}});
    }

    // The export from the menu with the start date typed.
    void exportieren(const QString& eingabe, Antwort kopieren = Antwort::Nein) {
        dialoge.eingabe(startfrage, eingabe).frage(exportfrage, kopieren);
        if (kopieren == Antwort::Ja) dialoge.meldung(kopierwerkzeug);
        pocketexport(nullptr);
    }
    QStringList dateizeilen() {
        QStringList z;
        EXPECT_TRUE(textdateilesen(pfad(pocketdateiname), z));
        return z;
    }
    void dateischreiben(const QStringList& zeilen) {
        QString fehler;
        ASSERT_TRUE(textdateischreiben(pfad(pocketdateiname), zeilen, &fehler)) << fehler.toStdString();
    }
};

// The file as the handheld gets it, line by line and byte by byte.
TEST_F(PocketAustauschTest, ExportWieDieReferenz) {
    beispielbetrieb();
    exportieren("1.1.07");
    vergleichemitreferenz(pfad(pocketdateiname), "Pocket_TEV7_Daten.DAT");
    const QString frage = dialoge.gezeigt.at(1).text;
    EXPECT_TRUE(frage.contains("unter " + programmpfad + "Pocket_TEV7_Daten.DAT abgelegt.")) << frage.toStdString();
    EXPECT_TRUE(frage.contains("kopieren.\r\n\r\nWICHTIG!!! Wenn Sie zuvor")) << frage.toStdString();
}

// A start date after every booking: fields, the crop plans that reach its year, the pick lists.
// A second export replaces the first; Yes to the copy shows that the copy tool is missing.
TEST_F(PocketAustauschTest, StartdatumNachAllenBuchungen) {
    beispielbetrieb();
    exportieren("01.01.2008", Antwort::Ja);
    QStringList arten;
    for (const QString& z : dateizeilen()) arten << z.left(4);
    arten.removeDuplicates();
    EXPECT_EQ(arten, QStringList({"SCHL", "ANBA", "FART", "FSOR", "DUMI", "KFZ ", "PERS", "LAGE", "MITT", "GRUN",
                                  "METD", "METP"}));
    EXPECT_TRUE(dateizeilen().contains("ANBA2007\t2008\tWinterweizen\tAkteur\tJ\t5"));
    EXPECT_FALSE(dateizeilen().contains("ANBA2006\t2007\tSenf\t\tN\t2"));
}

// No date, a wrong one, Cancel: the message, and the file stays as it was.
TEST_F(PocketAustauschTest, ExportOhneGueltigesDatum) {
    dateischreiben({"SCHLalt"});
    for (const QString& eingabe : {QString(), QString("31.02.2007"), QString("abc")}) {
        dialoge.eingabe(startfrage, eingabe)
            .meldung(
                "Der Export wird nicht ausgeführt, weil das Datum nicht eingegeben wurde oder nicht korrekt ist! "
                "Geben Sie das Datum ggf. 10-stellig, z.B. 01.01.2005, ein.");
        pocketexport(nullptr);
    }
    EXPECT_EQ(dateizeilen(), QStringList({"SCHLalt"}));
}

TEST_F(PocketAustauschTest, ImportOhneDatei) {
    dialoge.meldung(kopierwerkzeug + " Diese wird durch die Installation")
        .meldung(
            "Die Datei Pocket_TEV7_Daten.DAT existiert nicht. Diese muß zuerst vom Installationsverzeichnis "
            "des Pocket-PC's in den Home-PC kopiert werden!");
    // the main window's menu entry reaches the import through the window openers
    fensteroeffnerallesregistrieren();
    EXPECT_TRUE(fensteroeffnerda("pocketexport"));
    EXPECT_TRUE(fensteroeffnen("pocketimport", nullptr));
    EXPECT_TRUE(dialoge.gezeigt.at(0).text.endsWith("\r\n\r\nDer Import wird jetzt trotzdem weiter ausgeführt."));
}

// Export, the handheld adds its bookings marked "N", import: only those are booked, the file is
// deleted and a new export is offered; what came back unchanged is not booked twice.
TEST_F(PocketAustauschTest, HinUndZurueck) {
    beispielbetrieb();
    zeile("StammPfSchutz", {{"Mittel", "Agent A"}, {"Menge_ha", 1.5f}, {"Kosten_kg", Wert::waehrung(20)}});
    exportieren("01.01.2007");
    QStringList datei = dateizeilen();
    const int buchungenvorher = anzahl("Düngung") + anzahl("Pflanzenschutz") + anzahl("Saat") + anzahl("Ernte") +
                                anzahl("Bodenbearbeitung") + anzahl("Transportdokumentation");
    for (int i = 0; i < 3; ++i)
        datei << dateizeile("PFLA", 27, {{0, QString("0%1.06.2007").arg(i + 1)}, {3, "Agent A"}, {24, "5"}, {26, "N"}});
    datei << dateizeile("PFLA", 27, {{3, "Agent A"}, {24, "5"}, {26, "N"}});  // no date
    datei << dateizeile("DUEN", 26, {{0, "01.06.2007"}, {3, "KAS"}, {23, "5"}, {25, "N"}})
          << dateizeile("SAAT", 18, {{0, "01.06.2007"}, {3, "Hafer"}, {4, "Flocke"}, {12, "neu"}, {15, "5"}, {17, "N"}})
          << dateizeile("ERNT", 16, {{0, "01.08.2007"}, {3, "Weizen"}, {4, "Akteur"}, {13, "5"}, {15, "N"}})
          << dateizeile("BODE", 14, {{0, "01.09.2007"}, {3, "Grubbern"}, {11, "5"}, {13, "N"}})
          << dateizeile("TRAN", 17, {{0, "Reinigung"}, {1, "02.09.2007"}, {16, "N"}}) << "pfla01.02.2010\t\t\tAgent A"
          << ""
          << "XXXX\tN";
    dateischreiben(datei);

    dialoge.meldung(kopierwerkzeug)
        .meldung(
            "Es wurden insgesamt 8 Datensätze neu eingefügt und 0 Datensätze geändert.\r\n\r\nEs waren 1 "
            "Datensätze dabei die nicht korrekt waren und deshalb nicht übernommen wurden!")
        .meldung("WICHTIG!!!\r\n\r\nDie Daten dürfen nur einmal importiert werden")
        .frage("Soll jetzt gleich eine neue Export-Datei für den PDA erstellt werden (empfohlen)?", Antwort::Nein);
    pocketimport(nullptr);
    EXPECT_FALSE(QFileInfo::exists(pfad(pocketdateiname)));
    EXPECT_EQ(anzahl("Düngung") + anzahl("Pflanzenschutz") + anzahl("Saat") + anzahl("Ernte") +
                  anzahl("Bodenbearbeitung") + anzahl("Transportdokumentation"),
              buchungenvorher + 8);
    EXPECT_EQ(int(datenbank.wert("select count(*) from Pflanzenschutz where Datum >= ?", {d("01.06.2007")}).ganzzahl()),
              3);
    EXPECT_EQ(datenbank.wert("select Bemerkung from Saat where Saatgut_Art = 'Hafer'").text(), "neu");

    // Yes to the last question writes a new export at once
    datei = {dateizeile("BODE", 14, {{0, "01.10.2007"}, {3, "Grubbern"}, {11, "5"}, {13, "N"}})};
    dateischreiben(datei);
    dialoge.meldung(kopierwerkzeug)
        .meldung("Es wurden insgesamt 1 Datensätze neu eingefügt und 0 Datensätze geändert.\r\n\r\nEs waren 0 ")
        .meldung("WICHTIG!!!")
        .frage("Soll jetzt gleich eine neue Export-Datei", Antwort::Ja)
        .eingabe(startfrage, "01.10.2007")
        .frage(exportfrage, Antwort::Nein);
    pocketimport(nullptr);
    // the new file carries the booking just imported, with an empty mark
    EXPECT_TRUE(dateizeilen().contains("BODE01.10.2007\t2,25\t0\tGrubbern\t\t\t\t\t\t\t\t5\t" +
                                       datenbank.wert("select max(ID) from Bodenbearbeitung").text() + "\t"));
}

// The exchange file goes after a run that booked rows, but the lines marked new that it did not
// book stay in a file beside it, in the same line format, named in the summary; a later run
// adds its own. Lines the handheld did not mark are not kept.
TEST_F(PocketAustauschTest, NichtUebernommeneZeilenBleibenErhalten) {
    beispielbetrieb();
    const QString gut = dateizeile("BODE", 14, {{0, "01.09.2007"}, {3, "Grubbern"}, {11, "5"}, {13, "N"}});
    const QStringList abgelehnt = {
        dateizeile("BODE", 14, {{0, "31.02.2007"}, {3, "Grubbern"}, {11, "5"}, {13, "N"}}),  // no valid date
        dateizeile("SAAT", 18, {{0, "01.06.2007"}, {3, "Hafer"}, {4, "Flocke"}, {15, "x7"}, {17, "N"}}),  // no number
        "XXXX01.06.2007\tneu\tN",  // a kind the import does not know
        // a TAB inside the note: two fields more, the mark not where its kind has it
        dateizeile("DUEN", 28,
                   {{0, "01.06.2007"}, {3, "KAS"}, {22, "erst"}, {23, "dann"}, {24, "zuletzt"}, {25, "5"}, {27, "N"}}),
    };
    dateischreiben(QStringList{"SCHLGroßer Acker\tNord", gut} + abgelehnt +
                   QStringList{dateizeile("BODE", 14, {{3, "Grubbern"}, {11, "5"}})});
    const QString rest = pfad(pocketrestdateiname);
    importmitrestdatei(1, 3, rest);
    pocketimport(nullptr);
    EXPECT_TRUE(dialoge.fehler.isEmpty()) << dialoge.fehler.join("\n").toStdString();
    EXPECT_FALSE(QFileInfo::exists(pfad(pocketdateiname)));
    QStringList behalten;
    ASSERT_TRUE(textdateilesen(rest, behalten));
    EXPECT_EQ(behalten, abgelehnt);

    // the next run adds its refused line; a run without refused lines names no file
    dateischreiben({gut, abgelehnt[0]});
    dialoge.meldung(kopierwerkzeug).meldung("Es waren 1 ").meldung("WICHTIG!!!").frage("Soll jetzt", Antwort::Nein);
    pocketimport(nullptr);
    ASSERT_TRUE(textdateilesen(rest, behalten));
    EXPECT_EQ(behalten, abgelehnt + QStringList{abgelehnt[0]});
    dateischreiben({gut});
    dialoge.meldung(kopierwerkzeug).meldung("Es waren 0 ").meldung("WICHTIG!!!").frage("Soll jetzt", Antwort::Nein);
    pocketimport(nullptr);
    EXPECT_FALSE(dialoge.gezeigt.at(dialoge.gezeigt.size() - 3).text.contains(pocketrestdateiname));
    EXPECT_TRUE(dialoge.fehler.isEmpty()) << dialoge.fehler.join("\n").toStdString();
}

// A handheld that closes every line with a TAB: the empty field after the mark is ignored, so
// its new lines are booked, the others passed over, and nothing is kept as refused.
TEST_F(PocketAustauschTest, ZeilenMitTabAmEndeWerdenGebucht) {
    beispielbetrieb();
    const QStringList zeilen = {
        dateizeile("BODE", 14, {{0, "01.09.2007"}, {3, "Grubbern"}, {11, "5"}, {13, "N"}}) + "\t",
        dateizeile("SAAT", 18, {{0, "01.06.2007"}, {3, "Hafer"}, {4, "Flocke"}, {15, "5"}, {17, "N"}}) + "\t\t",
        dateizeile("BODE", 14, {{0, "02.09.2007"}, {3, "Pflügen"}, {11, "5"}}) + "\t",  // not new
        "XXXX01.06.2007\tneu\tN\t",  // a kind the import does not know, marked new
    };
    dateischreiben(QStringList{"SCHLGroßer Acker\tNord\t"} + zeilen);
    const int boden = anzahl("Bodenbearbeitung");
    const int saat = anzahl("Saat");
    const QString rest = pfad(pocketrestdateiname);
    importmitrestdatei(2, 0, rest);
    pocketimport(nullptr);
    EXPECT_TRUE(dialoge.fehler.isEmpty()) << dialoge.fehler.join("\n").toStdString();
    EXPECT_EQ(anzahl("Bodenbearbeitung"), boden + 1);
    EXPECT_EQ(anzahl("Saat"), saat + 1);
    QStringList behalten;
    ASSERT_TRUE(textdateilesen(rest, behalten));
    EXPECT_EQ(behalten, QStringList{zeilen.last()});
}

// A file with nothing to book keeps its place; a line whose value a column refuses is undone
// alone and counted, the other lines of the file are booked.
TEST_F(PocketAustauschTest, NichtsGebuchtDateiBleibt) {
    beispielbetrieb();
    dateischreiben({"SCHLGroßer Acker\tNord\t2,5000\t2,2500\tPacht\t5", "FARTWeizen",
                    dateizeile("BODE", 14, {{0, "05.02.2007"}, {3, "Pflügen"}, {11, "9"}, {12, "17"}})});
    dialoge.meldung(kopierwerkzeug)
        .meldung("Es wurden insgesamt 0 Datensätze neu eingefügt und 0 Datensätze geändert.\r\n\r\nEs waren 0 ");
    pocketimport(nullptr);
    EXPECT_TRUE(QFileInfo::exists(pfad(pocketdateiname)));

    zeile("StammDüngemittel", {{"Mittel", "Teuer"}, {"Menge_ha", 1.0f}, {"Kosten_dt", Wert::waehrung(1e14)}});
    const Pocketzaehler z = pocketimportieren(
        datenbank,
        {dateizeile("DUEN", 26, {{0, "01.06.2007"}, {1, "1" + QString(20, '0')}, {3, "Teuer"}, {23, "5"}, {25, "N"}}),
         dateizeile("DUEN", 26, {{0, "01.06.2007"}, {3, "KAS"}, {23, "5"}, {25, "N"}})});
    EXPECT_EQ(z.pocketneu, 1);
    EXPECT_EQ(z.pocketfehlerhaft, 1);
    EXPECT_EQ(int(datenbank.wert("select count(*) from Düngung where Datum = ?", {d("01.06.2007")}).ganzzahl()), 1);
}

}  // namespace
