#pragma once
// The farm-gate balance files in the program folder, shared by all clients:
//   <Jahr>.hof   the bookings of a crop year, fixed records of 83 bytes (hoftorbuchung)
//   <Jahr>.ho1   two lines: the number of valid records and the farmed area as the window shows it
//   0.hof..9.hof the product catalogues, one 58-character line per product (no 6.hof: 2.hof)
//   VHOFTOR.ST6  the last category and the position of the last crop year of the booking window
// Every file is written through a temporary file and a rename; a year file is never shortened,
// only its count says how many records are valid.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include "fertiliser/bilanzliste.h"

// Errors are thrown as Bilanzfehler with a message naming the file.
inline constexpr int hoftorsatzlaenge = 83;
inline constexpr int hoftorproduktlaenge = 25;
inline constexpr int hoftordatumlaenge = 10;

// One booking of the farm-gate balance.
struct Hoftorbuchung {
    float kategorie = 0;            // 0..9, stored as a number
    QString produkt;                // 25 characters, blank-padded
    QString datum;                  // 10 characters as entered, blank-padded
    std::array<float, 3> menge{};   // quantities 1..3
    std::array<float, 4> gehalt{};  // N, P2O5, K2O, MgO per unit
    std::array<float, 4> summe{};   // N, P2O5, K2O, MgO in kg

    int kategorienummer() const { return static_cast<int>(kategorie); }
};

// The record as its 83 bytes (little-endian singles, Windows-1252 texts) and back.
QByteArray hoftorsatz(const Hoftorbuchung& b);
Hoftorbuchung hoftorbuchung(const QByteArray& satz);

// The ten category captions, index = category.
extern const QStringList hoftorkategorien;

// Paths in the program folder.
QString hoftorjahresdatei(const QString& jahr);  // <Jahr>.hof
QString hoftorzaehldatei(const QString& jahr);   // <Jahr>.ho1
QString hoftorkatalogdatei(int kategorie);       // c.hof, 2.hof for category 6
QString hoftorzustandsdatei();                   // VHOFTOR.ST6

// ---- count file ----
struct Hoftorzaehlung {
    int anzahl = 0;
    bool flaechegelesen = false;  // a second line was there
    QString flaeche;              // the second line as written
};
// Reads the count file of a year. Throws when the first line is no whole number of 0 or more,
// or when the year file holds fewer records than the count says.
Hoftorzaehlung hoftorzaehlunglesen(const QString& jahr);
void hoftorzaehlungschreiben(const QString& jahr, int anzahl, const QString& flaeche);

// ---- year file ----
// Records 1..anzahl in file order. Throws when the file holds fewer records or a record's
// category is not a whole number 0..9.
QList<Hoftorbuchung> hoftorbuchungenlesen(const QString& jahr, int anzahl);
// Writes record n (from 1), creating the file when it does not exist; other records stay.
void hoftorbuchungschreiben(const QString& jahr, int n, const Hoftorbuchung& b);
// Removes record k of 1..anzahl: later records move down by one, the last one stays where it
// was, then the count file gets anzahl - 1 (records first, so a crash never leaves a count that
// names a missing record).
void hoftorbuchungloeschen(const QString& jahr, int k, int anzahl, const QString& flaeche);

// Sort keys: 0 by date (year with four digits, month, day; a blank date first), 1 by category
// and the 25 stored characters of the product. Compared by character code, equal keys keep
// their order.
QByteArray hoftorsortierschluessel(const Hoftorbuchung& b, int schluessel);
// Sorts records 1..anzahl of the year file in place (nothing with fewer than two).
void hoftorbuchungensortieren(const QString& jahr, int anzahl, int schluessel);

// ---- catalogues ----
// A catalogue line: the name (first 25 characters, blank-padded), a blank, and the four values
// with two decimals and a decimal point in 8 columns each.
QString hoftorkatalogzeile(const QString& name, const std::array<float, 4>& werte);
// The value of a catalogue line's field 0..3 (N, P2O5, K2O, MgO) as its text, "" when short.
QString hoftorkatalogfeld(const QString& zeile, int feld);
// The lines of a category's catalogue; none when the file does not exist.
QStringList hoftorkatalogzeilen(int kategorie);
void hoftorkatalogspeichern(int kategorie, const QStringList& zeilen);
// The default lines of a catalogue file 0..9 (none for 6).
QStringList hoftorstandardkatalog(int datei);
// Writes each of 0.hof..5.hof, 7.hof..9.hof that does not exist with its default lines.
void hoftorstandardkataloganlegen();

// ---- window state ----
struct Hoftorzustand {
    int kategorie = 0;
    int jahrposition = 0;  // 0 = 1990
};
// False when the file does not exist. Values out of range are brought into it.
bool hoftorzustandlesen(Hoftorzustand& z);
void hoftorzustandschreiben(const Hoftorzustand& z);
