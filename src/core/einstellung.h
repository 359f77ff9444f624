#pragma once
// The indexes of the settings arrays by name: S[einstellung::Schlagumfang] for einstellwerte,
// T[einstellung::Listenkopftext] for einstelltexte, and the one table of their defaults and
// ranges. A value kept by a window is written back when that window closes.
#include <QString>
#include <QtGlobal>
#include <span>

namespace einstellung {

// Integer settings, indexes into einstellwerte (S[]).
enum Wert : int {
    Datumimlistenkopf = 1,  // the print header starts with today's date (0, 1)
    Transportsortierung1 = 2,
    Transportsortierung2 = 3,
    Transportsortierung3 = 4,
    Gehaltsklassenneu = 5,  // content classes of the soil tests must be recomputed (1 pending)
    Schlagumfang = 6,       // field scope of the report dialogs, index into schlagauswahltexte (0..8)
    Schlaglistesortierung = 7,
    Datenzeilenanzahl = 8,        // record count below the last page (0, 1)
    Seitenzahlen = 9,             // "Seite x von y" in list headers (0, 1)
    Textrand = 10,                // left margin of the text window's print in characters (0..20)
    Textfett = 11,                // text window prints bold
    Wirtschaftsjahrwechsel = 12,  // 0 on 1 July, 1 on 1 January
    Textkursiv = 13,              // text window prints italic
    Zeitraumart = 14,             // time-range option of the report dialogs (0..3)
    Lagerbuchung = 15,            // fertiliser and agent bookings go against the stock
    Textquerformat = 18,          // text window prints landscape
    Unbenutzt19 = 19,             // read by no routine; the load turns 0 into 70
    Selektionleeren = 20,         // a field selection first clears the old selection
    Zeilenjeseite = 21,           // data rows per printed page (30..999)
    Flurnummernsortierung = 24,
    Nematodensortierung = 25,
    Massnahmenlistenart = 27,   // list kind of the operations list (0..7)
    Massnahmensortierung = 28,  // 28..35: starting sort entry for list kinds 0..7
    Absteigend = 36,            // sort descending
    Anbauplanungsortierung = 37,
    Anbauplanungzeit = 38,  // 0 current crop year, 1 range, 2 all
    Naehrstoffsortierung = 39,
    Naehrstoffnurletzte = 40,
    DeckungsbeitragSchlaegezusammen = 41,
    DeckungsbeitragNurSumme = 42,
    DeckungsbeitragFruchtzeit = 43,  // 0 current, 1 last crop year, 2 the year of S[44]
    DeckungsbeitragFruchtjahr = 44,
    VerbrauchMitKosten = 45,
    EinsatzzeitenJeHa = 46,
    EinsatzzeitenNachMonaten = 47,
    EinsatzzeitenNachJahren = 48,
    DuengevorschlagJeSchlag = 49,  // 0 dt per ha, 1 dt per field
    DuengevorschlagFolgejahr = 50,
    DuengevorschlagMengen = 51,
    Textgroesse = 52,           // font size of the text window (8..48, default 10)
    DuengevorschlagListe = 53,  // 0..4
    DuengevorschlagAbfuhr = 54,
    DuengevorschlagZufuhr = 55,
    DuengevorschlagVorduengung = 56,
    DuengevorschlagNBindung = 57,
    OrganischNProzent = 58,  // percent of organic N that counts (default 70)
    DuengevorschlagDBFaktor = 59,
    DuengevorschlagKalkGruenland = 60,
    DuengevorschlagKg = 61,
    DuengevorschlagNReduzieren = 62,
    DuengevorschlagNReduktionProzent = 63,
    Wartungsortierung1 = 64,
    Wartungsortierung2 = 65,
    Wartungsortierung3 = 66,
    EinVerkaufsortierung1 = 67,
    EinVerkaufsortierung2 = 68,
    EinVerkaufsortierung3 = 69,
    Lagersortierung = 70,
    Abschreibungsortierung = 71,
    AbschreibungVon = 72,
    AbschreibungBis = 73,
    TermineTageVorher = 74,
    TermineTageNachher = 75,
    TermineBeimStart = 76,         // the appointment list opens at the first activation
    Sicherungsabstand = 77,        // days between backups (3 or more, default 14)
    Hauptlistesortierspalte = 78,  // sort column of the main field list, from 1
    Hauptlistesortierart = 79,     // 0 unsorted, 1 and 2 the two directions
    ReinnaehrstoffeInDt = 80,      // pure nutrients in dt (0: in kg)
    Hauptlistebreite = 81,         // 0 two thirds of the window, 1 one third
    Quittungston = 83,             // acknowledge tone after every booked row (default 1)
    Aenderungsliste = 84,          // list the rows added since start at exit (default 1)
    Buchungswirtschaftsjahr = 85,  // crop year of a booking: 0 chosen, 1 of the date, 2 by crop change
    Schlaginfoinhalt = 86,         // field information: 0 operations, 1 event report, 2 both
    LagerdokumentationAbJahr = 87,
    LagerdokumentationJahr = 88,    // 1900..2099
    Hauptlisteansicht = 89,         // "Alle" 0, "Bewirtsch." 1
    Hauptlistestatus = 90,          // status option of the field statistics (0..7)
    Spaltenbreiteautomatisch = 91,  // list window sizes its columns itself
    Loeschenbestaetigen = 92,       // a question comes before a record is deleted
    DeckungsbeitragNurFrucht = 93,
    SchlaginfoAbDatum = 94,  // period of the field information: 0 years around, 1 from T[46]
    SchlaginfoJahreDanach = 95,
    SchlaginfoJahreDavor = 96,
};

// Text settings, indexes into einstelltexte (T[]).
enum Text : int {
    Schlaglistespalten = 0,
    Listenkopftext = 1,  // header text of every printed list
    Flurnummernspalten = 2,
    Nematodenspalten = 3,
    Massnahmenspalten = 4,  // 4..11: column lists of the operations list for list kinds 0..7
    Anbauplanungspalten = 12,
    Naehrstoffspalten = 13,
    PfSchutzBeobachtungspalten = 14,
    DeckungsbeitragSchlagspalten = 15,
    DeckungsbeitragFruchtspalten = 16,
    Hauptlisteabfrage = 18,  // "select <columns> from Schläge" (core/hauptlisteabfrage.h)
    Transportspalten = 19,
    Wartungspalten = 20,
    EinVerkaufspalten = 21,
    Lagerspalten = 22,
    Abschreibungspalten = 23,
    SelektionSchlag = 24,
    SelektionJahr = 25,
    SelektionFrucht = 26,
    SelektionSorte = 27,
    SelektionFlurnummer = 28,
    LetzteSicherung = 31,  // "dd.mm.yyyy"
    ZeitraumJahrVon = 32,
    ZeitraumJahrBis = 33,
    ZeitraumDatumVon = 34,
    ZeitraumDatumBis = 35,
    Bodenklasse0 = 40,  // 40..43: names of the soil classes 0..3
    Bodenklasse1 = 41,
    Bodenklasse2 = 42,
    Bodenklasse3 = 43,
    Spaltentrenner = 44,  // column separator of text output (default " | ")
    Betriebsnummer = 45,
    SchlaginfoStartdatum = 46,  // default "01.01.1900"
    MassnahmenSchlagbezogenKaestchen = 47,
    EreignisberichtKaestchen = 48,
    EurepgapBetriebsnummer = 49,
    Inhabername = 50,
    Inhaberstrasse = 51,
    InhaberOrt = 52,
    LagerdokumentationKaestchen = 53,
    GisOrdner = 54,
};

// When a value is brought into its range: as the file is read, or when the window that keeps
// it loads (those are left as stored until then, so the file keeps them).
enum class Anwendung { BeimLesen, ImFenster };

// A range of an integer setting: a value below `von` becomes `darunter`, above `bis` becomes
// `darueber`.
struct Wertbereich {
    Wert index;
    int von, bis;
    qint16 darunter, darueber;
    Anwendung anwendung;
};

// A text setting: empty (or, with `datum`, not a date "dd.mm.yyyy") becomes `vorgabe`.
struct Textvorgabe {
    Text index;
    const char* vorgabe;  // UTF-8
    bool datum;
};

std::span<const Wertbereich> wertbereiche();
std::span<const Textvorgabe> textvorgaben();

// The values a fresh settings array holds before the file is read (S[83], S[84] = 1).
void grundwertesetzen();
// Brings every value of `anwendung` into its range, in the table's order.
void bereicheanwenden(Anwendung anwendung = Anwendung::BeimLesen);
// Brings the one value into its range (a window does it as it loads).
void bereichanwenden(Wert index);

}  // namespace einstellung
