/*
 * Gives the field-export tests a shared database, a registered main window and an example farm to
 * work on. SetUp builds the nine-column list, registers it as the main window and fills settings
 * 49 to 52; TearDown unregisters it before the base fixture is torn down. Tests call
 * beispielbetrieb (or schlag and zeile) to fill the list and tables, then markieren, since the
 * exports read marked rows and the current row. Every row goes through zeile or schlag into the
 * shared database.
 */
#pragma once
// Fixture of the field documentation exports: a main window in memory whose field list of 2007
// shows five fields, the holder's data in the settings, and a way to add rows to any table.
#include <QFile>
#include <QPair>

#include <algorithm>

#include "core/globale.h"
#include "core/hauptfenster.h"
#include "platform/tabellenblatt.h"
#include "tevtest.h"
#include "xlsxlesen.h"

class FeldexportTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        liste = std::make_unique<EinfachesHauptfenster>(QStringList{"ID", "Schlag", "Parzelle", "Schlagfläche_ha",
                                                                    "Bodenart", "Wasserschutzgebiet", "Akt_Frucht",
                                                                    "Vor_Frucht", "Nach_Frucht"});
        // Exports reach the field list only through this registration, so it must come before any
        // export call; TearDown clears it before liste is destroyed.
        hauptfenstersetzen(liste.get());
        einstelltexte[49] = "276091234567";
        // The text export cuts this to 30 characters in its "Name:" line, which keeps the next
        // column in place.
        einstelltexte[50] = "Landwirtschaftsbetrieb Mustermann-Schulz";  // 40 characters
        einstelltexte[51] = "Feldweg 3";
        einstelltexte[52] = "12345 Ackerdorf";
    }
    void TearDown() override {
        hauptfenstersetzen(nullptr);
        TevTest::TearDown();
    }

    // A row of the field list (and of Schläge, so the field exists).
    void schlag(int id, const QString& name, const QString& parzelle, const QString& flaeche,
                const QString& bodenart = "1", const QString& wsg = "N", const QString& akt = "",
                const QString& vor = "", const QString& nach = "") {
        // The values follow the nine SetUp columns in order. Soil type, water protection and crops
        // go only into the list. Schläge gets the area as a number, e.g. "3,25" becomes 3.25f.
        liste->zeileanfuegen({QString::number(id), name, parzelle, flaeche, bodenart, wsg, akt, vor, nach});
        datenbank.ausfuehren(
            "insert into Schläge (ID, Jahr, Schlag, Parzelle, Schlagfläche_ha) values (?, 2007, ?, ?, ?)",
            {Wert(id), Wert(name), Wert(parzelle), Wert(zahlausstringtest(flaeche))});
    }
    // Taken by value, so the replace leaves the caller's text alone. QString::toFloat reads only a
    // dot as the decimal point and gives 0 for text it cannot parse.
    static float zahlausstringtest(QString t) { return t.replace(',', '.').toFloat(); }

    // Adds one row; the column names are the test's own.
    static void zeile(const QString& tabelle, const QList<QPair<QString, Wert>>& werte) {
        // For {{"Kennung", 5}, {"Jahr", 2007}} this builds "insert into T (Kennung, Jahr) values
        // (?, ?)". Table and column names go into the text, while the values are bound.
        QStringList spalten, fragen;
        Werte w;
        for (const auto& [spalte, wert] : werte) {
            spalten << spalte;
            fragen << "?";
            w << wert;
        }
        datenbank.ausfuehren(
            "insert into " + tabelle + " (" + spalten.join(", ") + ") values (" + fragen.join(", ") + ")", w);
    }
    static Wert d(const char* datum) { return Wert::datum(QString::fromUtf8(datum)); }

    // Marks the rows and makes the first of them current.
    void markieren(const QList<int>& zeilen) {
        for (int z : zeilen) liste->markieren(z, true);
        // An empty list makes row 1 current. Otherwise the first given row is current even though
        // every row is marked.
        liste->setzeaktuellezeile(zeilen.isEmpty() ? 1 : zeilen.first());
    }

    // The example farm: field 5 "Großer Acker" with bookings of every kind in 2007 (and some
    // that must not show), field 2 without bookings; the list shows five fields.
    void beispielbetrieb() {
        schlag(1, "Wiese", "1", "1,5");
        // A lower-case "j" and the crop "Mais/" are kept on purpose, because the document test
        // checks how they are read.
        schlag(2, "Hinterm Hof", "7", "0,8", "0", "j", "Mais/", "Raps/Visby");
        schlag(3, "Bach", "2", "2");
        schlag(4, "Berg", "3", "4");
        schlag(5, "Großer Acker", "Nord", "3,25", "2", "J", "Winterweizen/Akteur", "Raps");

        // Senf (2006 to 2007) and Phacelia (2007 to 2008) reach into 2007 as catch crops.
        // Ölrettich, a third one of 2007, must stay out of the two-crop text.
        zeile("Anbauplanung", {{"Kennung", 5},
                               {"Jahr_von", 2006},
                               {"Jahr_bis", 2007},
                               {"Fruchtart", "Senf"},
                               {"Fruchtsorte", "Litember"},
                               {"Hauptfrucht", "N"}});
        zeile("Anbauplanung", {{"Kennung", 5},
                               {"Jahr_von", 2007},
                               {"Jahr_bis", 2007},
                               {"Fruchtart", "Winterweizen"},
                               {"Fruchtsorte", "Akteur"},
                               {"Hauptfrucht", "J"}});
        zeile("Anbauplanung", {{"Kennung", 5},
                               {"Jahr_von", 2007},
                               {"Jahr_bis", 2008},
                               {"Fruchtart", "Phacelia"},
                               {"Fruchtsorte", "Balo"},
                               {"Hauptfrucht", "N"}});
        zeile("Anbauplanung", {{"Kennung", 5},
                               {"Jahr_von", 2007},
                               {"Jahr_bis", 2007},
                               {"Fruchtart", "Ölrettich"},
                               {"Fruchtsorte", "Colonel"},
                               {"Hauptfrucht", "N"}});

        // The recognition number has 20 characters, and the text shows only its first 15.
        zeile("Saat", {{"Kennung", 5},
                       {"Jahr", 2007},
                       {"Datum", d("20.09.2006")},
                       {"Saatgut_Art", "Winterweizen"},
                       {"Saatgut_Sorte", "Akteur"},
                       {"Saatmenge_ha", 180.0f},
                       {"Anerkennungs_Nr", "DE-1234567890123456"},
                       {"Eurepgap_Nr", "EG-42"},
                       {"Kathegorie", "Z-Saatgut"},
                       {"Beizmittel", "Lordix"},
                       {"Gen_verändert", 0}});
        zeile("Saat", {{"Kennung", 5},
                       {"Jahr", 2007},
                       {"Datum", d("15.03.2007")},
                       {"Saatgut_Art", "Sommergerste"},
                       {"Saatgut_Sorte", "Bru`s Sorte"},
                       {"Saatmenge_ha", 2.5f},
                       {"Gen_verändert", 1}});
        // Crop year 2006 belongs to the previous year and must not appear.
        zeile("Saat", {{"Kennung", 5}, {"Jahr", 2006}, {"Datum", d("10.10.2005")}, {"Saatgut_Art", "Raps"}});

        zeile("Bodenbearbeitung",
              {{"Kennung", 5}, {"Jahr", 2007}, {"Datum", d("28.08.2006")}, {"Arbeitsart", "Grubbern"}});
        zeile("Bodenbearbeitung",
              {{"Kennung", 5}, {"Jahr", 2007}, {"Datum", d("18.09.2006")}, {"Arbeitsart", "Pflügen"}});
        // This row belongs to field 3, so it must not show in field 5's document.
        zeile("Bodenbearbeitung",
              {{"Kennung", 3}, {"Jahr", 2007}, {"Datum", d("18.09.2006")}, {"Arbeitsart", "Eggen"}});

        zeile("Nährstoffmessung", {{"Kennung", 5}, {"Datum", d("12.03.2003")}, {"P2O5", 12.0f}});
        // This 2008 test lies after the crop year, but it is still reported as the last soil test.
        zeile("Nährstoffmessung", {{"Kennung", 5}, {"Datum", d("05.04.2008")}, {"P2O5", 14.0f}});

        // For 2,5 dt/ha of KAS this gives 2,5 × 27 = 67,5 kg N and 2,5 × 6 = 15 kg MgO.
        zeile("StammDüngemittel", {{"Mittel", "KAS"}, {"Wert_N", 27.0f}, {"Wert_MgO", 6.0f}});
        // For 1,5 dt/ha this gives 1,5 × 60 = 90 kg K2O.
        zeile("StammDüngemittel", {{"Mittel", "Kali 60"}, {"Wert_K2O", 60.0f}});
        zeile("StammDüngemittel", {{"Mittel", "Klärschlamm"}, {"Wert_N", 3.5f}, {"Wert_P2O5", 4.0f}});
        // The sludge of crop year 2004, dated 01.10.2003, is the one reported. The 2008 row below
        // must not be.
        zeile("Düngung", {{"Kennung", 5},
                          {"Jahr", 2004},
                          {"Datum", d("01.10.2003")},
                          {"Mittel_1", "Klärschlamm"},
                          {"Menge_1_ha", 100.0f},
                          {"Klärschlamm", "J"}});
        zeile("Düngung", {{"Kennung", 5},
                          {"Jahr", 2008},
                          {"Datum", d("01.10.2007")},
                          {"Mittel_1", "Klärschlamm"},
                          {"Menge_1_ha", 100.0f},
                          {"Klärschlamm", "J"}});
        zeile("Düngung",
              {{"Kennung", 5}, {"Jahr", 2006}, {"Datum", d("01.03.2006")}, {"Mittel_1", "KAS"}, {"Menge_1_ha", 3.0f}});
        // The lower-case "kas" must still find the KAS master row. "Gülle vom Nachbarn" in slot 3
        // has no master row, so it gets no nutrients.
        zeile("Düngung", {{"Kennung", 5},
                          {"Jahr", 2007},
                          {"Datum", d("20.03.2007")},
                          {"Mittel_1", "kas"},
                          {"Menge_1_ha", 2.5f},
                          {"Mittel_3", "Gülle vom Nachbarn"},
                          {"Menge_3_ha", 12.5f},
                          {"Methode", "Schleuderstreuer"},
                          {"Anwender", "Hans"}});
        // This row is inserted later but dated earlier, so it comes first in date order. Slots 1
        // and 3 are empty, which gives two entries from one booking.
        zeile("Düngung", {{"Kennung", 5},
                          {"Jahr", 2007},
                          {"Datum", d("02.03.2007")},
                          {"Mittel_2", "Kali 60"},
                          {"Menge_2_ha", 1.5f},
                          {"Mittel_4", "Kali 60"},
                          {"Menge_4_ha", 0.5f},
                          {"Methode", "Schleuderstreuer"},
                          {"Anwender", "Eva"}});

        zeile("StammPfSchutz", {{"Mittel", "Herbi"}, {"Einheit", "l"}, {"Herbizid", "J"}});
        zeile("StammPfSchutz", {{"Mittel", "Fungo"},
                                {"Einheit", "kg"},
                                {"Fungizid", "J"},
                                {"Insektizid", "J"},
                                {"Wirkstoff_1", "Tebuconazol"},
                                {"Wirkstoff_2", "Lambda"}});
        // "Unbekannt" has no StammPfSchutz row, so it gets no agents and its text line ends early.
        // Slot 3 is left empty.
        zeile("Pflanzenschutz", {{"Kennung", 5},
                                 {"Jahr", 2007},
                                 {"Datum", d("10.04.2007")},
                                 {"Mittel_1", "Herbi"},
                                 {"Menge_1_ha", 1.5f},
                                 {"Mittel_2", "Fungo"},
                                 {"Menge_2_ha", 0.75f},
                                 {"Mittel_4", "Unbekannt"},
                                 {"Menge_4_ha", 2.0f},
                                 {"Ausbring_Grund", "Unkraut"},
                                 {"Methode", "Feldspritze"},
                                 {"Wartezeit_bis", d("10.06.2007")},
                                 {"Anwender", "Hans"}});
        zeile(
            "Pflanzenschutz",
            {{"Kennung", 5}, {"Jahr", 2006}, {"Datum", d("10.04.2006")}, {"Mittel_1", "Herbi"}, {"Menge_1_ha", 1.0f}});

        zeile("Ernte", {{"Kennung", 5},
                        {"Jahr", 2007},
                        {"Datum", d("05.08.2007")},
                        {"Erntemenge_ha", 65.25f},
                        {"Erntegut_Art", "Winterweizen"},
                        {"Erntegut_Sorte", "Akteur"}});
        // This harvest has no variety, so its line ends with "Stroh / ".
        zeile("Ernte", {{"Kennung", 5},
                        {"Jahr", 2007},
                        {"Datum", d("06.08.2007")},
                        {"Erntemenge_ha", 3.0f},
                        {"Erntegut_Art", "Stroh"}});
    }

    // Compares every sheet of a workbook, cell by cell (value, number format, bold, size,
    // alignment, grey, frame edges), its merges and page setup with a reference of tests/data.
    void vergleichemappe(const QList<Xlsxblatt>& mappe, const QString& referenz) {
        // The text form is written to the working copy named after the reference, and that file is
        // then compared with tests/data.
        QFile f(pfad(referenz));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(mappentext(mappe).toUtf8());
        f.close();
        vergleichemitreferenz(pfad(referenz), referenz);
    }

    // Created in SetUp and registered as the main window; markieren and schlag work on it.
    std::unique_ptr<EinfachesHauptfenster> liste;
};
