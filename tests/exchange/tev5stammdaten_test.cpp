/*
 * Checks the step that reads the version-5 settings file into the master tables and the settings.
 * Each test fills a Tev5Einstellungsdatei, and einlesen writes it into the version-5 folder and
 * runs tev5einstellungenuebernehmen on the fixture's run. The tests then read the client tables
 * back through zeile and spalte, the run's list names, the collected log and the settings arrays.
 * The last test also runs the same step on an empty folder.
 */
#include "core/einstellung.h"
#include "tev5test.h"

namespace {

// einlesen must come after the test has filled the file, because it writes the lines and runs the
// step in one go.
class Tev5StammdatenTest : public Tev5Test {
protected:
    void einlesen(const Tev5Einstellungsdatei& e) {
        alt.text("einstell.tv5", e.zeilen());  // found whatever its letter case
        // The protection-agent Gruppe is found by its index in these nine names, so their order
        // decides which group the tests expect.
        lauf->pfschutzgruppen = {"Beizmittel", "Fungizide",   "Insektizide",         "Herbizide", "Molluskizide",
                                 "Nematizide", "Rodentizide", "Sonstige Wirkstoffe", "Haftmittel"};
        // The step returns false here, and it does the same when the file is missing.
        EXPECT_FALSE(tev5einstellungenuebernehmen(*lauf));
    }
};

TEST_F(Tev5StammdatenTest, FahrzeugeMaschinenPersonalUndBemerkungen) {
    Tev5Einstellungsdatei e;
    // Text goes in fixed columns: the name at 1, the year at 27, numbers right-aligned in 32–38,
    // 40–46, 48–54 and 56–62, and notes from 64. "##" becomes CR LF and a decimal point becomes a
    // comma, so "77.2" is read back as "77,2".
    e.fahrzeuge[0] = Tev5Zeile()
                         .setze(1, "Schlepper 1")
                         .setze(27, "1990")
                         .rechts(32, 38, "105")
                         .rechts(40, 46, "77.2")
                         .rechts(48, 54, "12.5")
                         .rechts(56, 62, "30")
                         .setze(64, "Reifen neu##Ölwechsel");
    // The apostrophe is stored as a blank and the semicolon as a colon, giving "Fahrer s Wahl:
    // neu".
    e.fahrzeuge[1] = Tev5Zeile().setze(1, "Ulmtra").setze(64, "Fahrer's Wahl; neu");
    // Slot 3 is used on purpose, so that work type 0, whose machine index is 3, shows the index
    // pointing straight at a list slot.
    e.maschinen[3] = Tev5Zeile()
                         .setze(1, "Pflug")
                         .setze(27, "2001")
                         .rechts(32, 38, "3.5")
                         .rechts(40, 46, "20")
                         .setze(56, "Schar##Scheibe");
    // Anzahl_Personen is not in the line, yet it reads back as 1. The employment letter sits at
    // column 67.
    e.personal[0] =
        Tev5Zeile().setze(1, "Meier").setze(22, "Landwirt").rechts(38, 44, "15.5").setze(46, "Aushilfe").setze(67, "F");
    e.personal[1] = Tev5Zeile().setze(1, "Huber").setze(46, "Aushilfe");  // shorter than 67 characters
    // The empty slots 1 to 4 give no rows, so only two comments come back. The 40 b's are cut to
    // 30.
    e.bemerkungen[0] = "Aushilfe";
    e.bemerkungen[5] = QString(40, 'b');
    // The fields are name, vehicle index and machine index. -1 leaves Fahrzeug_1 empty, and 3
    // gives "Pflug".
    e.arbeitsarten[0] = {"Pflügen", -1, 3};
    // Vehicle 1 gives "Ulmtra", and an index to an empty slot gives an empty name rather than
    // dropping the row.
    e.arbeitsarten[1] = {"Eggen", 1, 50};  // machine 50 is empty
    einlesen(e);

    EXPECT_EQ(zeile("StammFahrzeug", {"Fahrzeug", "Baujahr", "PS", "KW", "Kosten_ha", "Kosten_h", "Hinweise"}),
              "Fahrzeug=Schlepper 1|Baujahr=1990|PS=105|KW=77,2|Kosten_ha=12,5|Kosten_h=30|"
              "Hinweise=Reifen neu\r\nÖlwechsel");
    EXPECT_EQ(spalte("StammFahrzeug", "Hinweise"), (QStringList{"Reifen neu\r\nÖlwechsel", "Fahrer s Wahl: neu"}));
    EXPECT_EQ(zeile("StammMaschine", {"Maschine", "Baujahr", "Arbeitsbreite_m", "Kosten_ha", "Hinweise"}),
              "Maschine=Pflug|Baujahr=2001|Arbeitsbreite_m=3,5|Kosten_ha=20|Hinweise=Schar\r\nScheibe");
    EXPECT_EQ(zeile("StammPersonal", {"Name_Person", "Beruf", "Lohn_h", "Anzahl_Personen", "Anstellung", "Bemerkung"}),
              "Name_Person=Meier|Beruf=Landwirt|Lohn_h=15,5|Anzahl_Personen=1|Anstellung=F|Bemerkung=Aushilfe");
    EXPECT_EQ(spalte("StammPersonal", "Anstellung"), (QStringList{"F", ""}));
    EXPECT_EQ(spalte("Liste_Bemerkungen", "Inhalt"), (QStringList{"Aushilfe", QString(30, 'b')}));
    EXPECT_EQ(zeile("StammArbeitsart", {"Arbeitsart", "Fahrzeug_1", "Maschine_1", "Fahrzeug_2", "Personal_1"}),
              "Arbeitsart=Pflügen|Fahrzeug_1=|Maschine_1=Pflug|Fahrzeug_2=|Personal_1=");
    EXPECT_EQ(spalte("StammArbeitsart", "Fahrzeug_1"), (QStringList{"", "Ulmtra"}));
    EXPECT_EQ(spalte("StammArbeitsart", "Maschine_1"), (QStringList{"Pflug", ""}));
    // names taken from a list are the master rows' names
    EXPECT_EQ(lauf->listenname(Tev5Liste::Fahrzeuge, 0), "Schlepper 1");
    EXPECT_EQ(lauf->listenname(Tev5Liste::Personal, 0), "Meier");
    // 101 is past the slots 0 to 100 and gives an empty name.
    EXPECT_EQ(lauf->listenname(Tev5Liste::Maschinen, 101), "");

    // Every master-data part logs a begin line and an end line in this fixed order. The words must
    // match exactly, spelling included.
    const QStringList erwartet = {"Die Einstellungen wurden korrekt eingelesen.",
                                  "Die ausgelesenen Einstellungen werden in die Datenbasis von TEV übertragen.",
                                  "Die Stammdaten Fahrzeuge werden in die Datenbasis übertragen.",
                                  "Die Stammdaten Fahrzeuge wurden in die Datenbasis übertragen.",
                                  "Die Stammdaten Maschinen werden in die Datenbasis übertragen.",
                                  "Die Stammdaten Maschinen wurden in die Datenbasis übertragen.",
                                  "Die Stammdaten Personal werden in die Datenbasis übertragen.",
                                  "Die Stammdaten Personal wurden in die Datenbasis übertragen.",
                                  "Die Stammdaten Komentare werden in die Datenbasis übertragen.",
                                  "Die Stammdaten Komentare wurden in die Datenbasis übertragen.",
                                  "Die Stammdaten Arbeitsarten werden in die Datenbasis übertragen.",
                                  "Die Stammdaten Arbeitsarten wurden in die Datenbasis übertragen.",
                                  "Die Stammdaten Früchte werden in die Datenbasis übertragen.",
                                  "Die Stammdaten Früchte wurden in die Datenbasis übertragen.",
                                  "Die Stammdaten Pflanzenschutz werden in die Datenbasis übertragen.",
                                  "Die Stammdaten Pflanzenschutz wurden in die Datenbasis übertragen.",
                                  "Die Stammdaten Düngemittel werden in die Datenbasis übertragen.",
                                  "Die Stammdaten Düngemittel wurden in die Datenbasis übertragen."};
    EXPECT_EQ(protokoll, erwartet);
}

TEST_F(Tev5StammdatenTest, FruechteMittelUndDuenger) {
    Tev5Einstellungsdatei e;
    // The name ends before column 27, so the vehicle is named "Schlepper".
    e.fahrzeuge[2] = Tev5Zeile().setze(1, "Schlepper").setze(27, "1990");
    // A plain string with no columns serves as a machine name.
    e.maschinen[0] = "Drille";
    // A blank Sorte becomes "x". Of the four indexes 2,0,-1,-1, vehicle 2 gives "Schlepper",
    // machine 0 gives "Drille" and -1 gives an empty Erntefahrzeug_1. The supplement
    // "14,1.5,12.5,0.25,0,3" fills Feuchte through N_Bindung, and "Ja" becomes "J".
    e.fruechte[0] = {
        "Weizen", "  ",   "10.5,120,18,1.8,75,48,350,2,0,-1,-1,2.1,0.5,0.8,0,0.6,0,0.2,0,0,0", "14,1.5,12.5,0.25,0,3",
        "Ja",     "Arena"};
    // Its Sorte is lost with the row.
    e.fruechte[1] = {"", "Tabea"};
    // The Art is cut to "Sommergerste mit lan", and the Sorte comes back as "Marthe ".
    e.fruechte[2] = {"Sommergerste mit langem Namen", "Marthe'"};
    e.pfschutzmittel[0] = {"Kalmex", "0.075,300,22.5,1,2,2,0"};
    // The out-of-range indexes 9 and 101 leave Gruppe and Fahrzeug_1 empty, and
    // Wasserschutz_erlaubt reads "N".
    e.pfschutzmittel[1] = {"Mittel Neun", "0,0,0,0,9,101,-1"};
    e.pfschutzmittel[2] = {"Mittel Minus", "0,0,0,0,-1,-1,-1"};
    // The kinds 1, 2, 0 and 5 come back as Mineralisch "O", "S", "M" and "M".
    for (int j = 0; j < 4; ++j) e.duengemittel[j] = {std::array{1, 2, 0, 5}[j], QString("Dünger %1").arg(j)};
    // 25.5 is Kosten_dt, indexes 2 and 0 name "Schlepper" and "Drille", and 27 is Wert_N. The
    // menge "3.5" comes from the supplement block, which shares its lines with the crops.
    e.duengemittel[0].werte = "25.5,2,0,27,0,0,0,0";
    e.duengemittel[0].menge = "3.5";
    einlesen(e);

    EXPECT_EQ(zeile("Stammfrüchte", {"Art",
                                     "Sorte",
                                     "Saatkosten_dt",
                                     "Zuschuss_ha",
                                     "Ernteeinnahmen_dt",
                                     "Saatmenge_ha_dt",
                                     "Erntemenge_ha_dt",
                                     "TKG",
                                     "Anz_Pflanzen_qm",
                                     "Saatfahrzeug_1",
                                     "Saatmaschine_1",
                                     "Erntefahrzeug_1",
                                     "Entzug_N",
                                     "Zugabe_N",
                                     "Entzug_P2O5",
                                     "Entzug_K2O",
                                     "Entzug_MgO",
                                     "Feuchte",
                                     "Durchschn_Wertgehalt",
                                     "Eiweiß",
                                     "Geldabweichung_je_dt",
                                     "Zucker",
                                     "N_Bindung",
                                     "Zwischenfrucht",
                                     "Beizmittel",
                                     "Gentechn_verändert",
                                     "WJ_Wechsel",
                                     "Nutzungscode"}),
              "Art=Weizen|Sorte=x|Saatkosten_dt=10,5|Zuschuss_ha=120|Ernteeinnahmen_dt=18|Saatmenge_ha_dt=1,8|"
              "Erntemenge_ha_dt=75|TKG=48|Anz_Pflanzen_qm=350|Saatfahrzeug_1=Schlepper|Saatmaschine_1=Drille|"
              "Erntefahrzeug_1=|Entzug_N=2,1|Zugabe_N=0,5|Entzug_P2O5=0,8|Entzug_K2O=0,6|Entzug_MgO=0,2|Feuchte=14|"
              "Durchschn_Wertgehalt=1,5|Eiweiß=12,5|Geldabweichung_je_dt=0,25|Zucker=0|N_Bindung=3|"
              "Zwischenfrucht=J|Beizmittel=Arena|Gentechn_verändert=N|WJ_Wechsel=01.07.|Nutzungscode=<Null>");
    // a blank Art gives no row; names are cut to 20 characters, apostrophes become blanks
    EXPECT_EQ(spalte("Stammfrüchte", "Art"), (QStringList{"Weizen", "Sommergerste mit lan"}));
    EXPECT_EQ(spalte("Stammfrüchte", "Sorte"), (QStringList{"x", "Marthe "}));

    EXPECT_EQ(zeile("StammPfSchutz",
                    {"Mittel", "Menge_ha", "Einheit", "Kosten_kg", "Kosten_ha", "Fahrzeug_1", "Maschine_1", "Gruppe",
                     "Zulassung_bis", "Herbizid", "Kategorie", "Wasserschutz_erlaubt", "Naturschutz_erlaubt"}),
              "Mittel=Kalmex|Menge_ha=0,075|Einheit=kg|Kosten_kg=300|Kosten_ha=22,5|Fahrzeug_1=Schlepper|"
              "Maschine_1=Drille|Gruppe=Insektizide|Zulassung_bis=<Null>|Herbizid=N|Kategorie=A|"
              "Wasserschutz_erlaubt=J|Naturschutz_erlaubt=J");
    EXPECT_EQ(spalte("StammPfSchutz", "Gruppe"), (QStringList{"Insektizide", "", ""}));
    EXPECT_EQ(spalte("StammPfSchutz", "Fahrzeug_1"), (QStringList{"Schlepper", "", ""}));
    EXPECT_EQ(spalte("StammPfSchutz", "Wasserschutz_erlaubt"), (QStringList{"J", "N", "N"}));

    EXPECT_EQ(spalte("StammDüngemittel", "Mineralisch"), (QStringList{"O", "S", "M", "M"}));
    EXPECT_EQ(zeile("StammDüngemittel", {"Mittel", "Menge_ha", "Kosten_dt", "Kosten_ha", "Wert_N", "Fahrzeug_1",
                                         "Maschine_1", "Klärschlamm", "Wasserschutz_erlaubt"}),
              "Mittel=Dünger 0|Menge_ha=3,5|Kosten_dt=25,5|Kosten_ha=0|Wert_N=27|Fahrzeug_1=Schlepper|"
              "Maschine_1=Drille|Klärschlamm=N|Wasserschutz_erlaubt=J");
}

TEST_F(Tev5StammdatenTest, EinstellungenUndFehlendeDatei) {
    // Entry 2 of the file holds 7, but setting 2 stays 3, so that entry is not taken over.
    einstellwerte[2] = 3;
    einstellwerte[einstellung::Wirtschaftsjahrwechsel] = 0;
    Tev5Einstellungsdatei e;
    e.einstellungen[2] = {7, "x"};
    e.einstellungen[12] = {1, ""};
    e.einstellungen[20] = {1, ""};
    // The text is kept with its blanks, while the unset entry before it clears ZeitraumJahrVon.
    e.einstellungen[33] = {0, "  2005  "};
    e.einstellungen[40] = {5, "egal"};
    einlesen(e);
    EXPECT_EQ(einstellwerte[einstellung::Wirtschaftsjahrwechsel], 1);
    EXPECT_EQ(einstellwerte[einstellung::Selektionleeren], 1);
    EXPECT_EQ(einstellwerte[2], 3);
    EXPECT_EQ(einstelltexte[einstellung::ZeitraumJahrBis], "  2005  ");
    EXPECT_EQ(einstelltexte[einstellung::ZeitraumJahrVon], "");

    // without the file: nothing read, no master rows, only the step's first line
    Tev5Testordner leer;
    // A second run on a fresh empty folder, sharing the same database and settings.
    Tev5Lauf ohne(datenbank, leer.pfad());
    QStringList zeilen;
    ohne.protokollzeile = [&](const QString& z) { zeilen << z; };
    datenbank.ausfuehren("delete from StammFahrzeug");
    // Only the settings step runs; the test writes its begin line itself, as the full take-over
    // would.
    for (const Tev5Schritt& s : tev5schritte())
        if (s.anfang.startsWith("Die Einstellungen")) {
            ohne.protokollieren(s.anfang);
            EXPECT_FALSE(s.arbeit(ohne));
        }
    // The step adds no line of its own when the file is absent.
    EXPECT_EQ(zeilen, QStringList{"Die Einstellungen werden eingelesen und in verschiedenen Variablen gespeichert."});
    // The value read earlier stays, so a missing file resets no setting.
    EXPECT_EQ(einstellwerte[einstellung::Wirtschaftsjahrwechsel], 1);
}

}  // namespace
