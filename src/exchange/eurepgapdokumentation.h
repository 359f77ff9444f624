#pragma once
// The EUREPGAP field documentation of one field and crop year: holder, field, crops, sowings,
// soil cultivation, last soil test and sewage-sludge fertilising, fertilisings and
// plant-protection measures of the crop year, harvests. Both renderings (the text file
// Eurepgap_Schlag.txt and the workbook) read the same content from here; the text rendering's
// lines come from eurepgaptextzeilen.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/datenbank.h"

class Feldliste;

// A crop as the field list shows it, "Winterweizen/Akteur": present only when the text holds a
// "/"; the text after a second "/" is dropped.
struct Fruchtangabe {
    QString art;
    QString sorte;
};
std::optional<Fruchtangabe> fruchtangabe(const QString& zelle);

struct Eurepgapaussaat {
    QString datum, art, sorte, menge, anerkennungsnr, eurepgapnr, kathegorie, beizmittel;
    bool genveraendert = false;
};

struct Eurepgapbodenbearbeitung {
    QString datum, arbeitsart;
};

struct Naehrstoffmengen {
    float n = 0, p2o5 = 0, k2o = 0, mgo = 0;
};

struct Eurepgapduengung {
    QString datum, mittel, menge, methode, anwender;
    std::optional<Naehrstoffmengen> naehrstoffe;  // none when the fertiliser has no master row
};

struct Eurepgappflanzenschutz {
    QString datum, mittel, menge, grund, methode, wartezeit, anwender;
    std::optional<QString> wirkstoffe;  // none when the agent has no master row
};

struct Eurepgapernte {
    QString datum, menge, art, sorte;
};

struct Eurepgapdokument {
    QString jahr;
    QString betriebsnr, inhaber, strasse, ort;  // whole, as the settings keep them
    QString schlag, parzelle;
    float flaeche = 0;
    bool wasserschutz = false;
    std::optional<Fruchtangabe> hauptfrucht, vorfrucht;
    QList<Fruchtangabe> zwischenfruechte;  // at most two
    QList<Eurepgapaussaat> aussaaten;
    QList<Eurepgapbodenbearbeitung> bodenbearbeitungen;
    QString letztebodenuntersuchung, letzteklaerschlammduengung;
    QList<Eurepgapduengung> duengungen;
    QList<Eurepgappflanzenschutz> pflanzenschutz;
    QList<Eurepgapernte> ernten;
};

// "" when the text is a whole year 1900..2099, else the German message.
QString jahrpruefen(const QString& jahr);

// The field's ID of a list cell as the value bound into queries.
Wert schlagidwert(const QString& id);

// A cell of the field-list row; when the list does not show that column, the value is read from
// the field's Schläge row of the crop year.
QString schlagzelle(const Datenbank& db, const Feldliste& liste, int zeile, const QString& spalte, const QString& jahr);

// The marked rows of the list as a set of row numbers.
QSet<int> markiertezeilen(const Feldliste& liste);

// The agent text of a plant-protection agent's master row: "H ", "F ", "I " for the groups
// flagged "J", then the active ingredients, each but the last followed by a blank.
QString wirkstofftext(const Datensatzgruppe& stamm);

// The master rows of fertilisers or agents, found by name as the database compares texts
// (case-blind); the first row of a name counts.
class Stammsuche {
public:
    Stammsuche(const Datenbank& db, const QString& tabelle);
    // True when a row of the name exists; the record set then stands on it.
    bool finde(const QString& mittel);
    const Datensatzgruppe& zeile() const { return stamm_; }
    void schliessen() { stamm_.schliessen(); }

private:
    Datensatzgruppe stamm_;
    QHash<QString, int> position_;  // by the comparison key of the name
};

// The nutrient amounts of a quantity per hectare (its stored text) of a fertiliser whose master
// row is current: quantity times content, without unit change (kg per ha).
Naehrstoffmengen naehrstoffmengen(const QString& menge, const Datensatzgruppe& stamm);
// One amount: the quantity text read as a double with the decimal comma, times the content,
// divided by `teiler` (100 for dt instead of kg).
float naehrstoffmenge(const QString& menge, float gehalt, double teiler = 1);

// The document of the list row `zeile` for the crop year `jahr` (checked by jahrpruefen).
// Throws DatenbankFehler.
Eurepgapdokument eurepgapdokument(const Datenbank& db, const Feldliste& liste, int zeile, const QString& jahr);

// The lines of the text rendering of one document (without the "#" between documents).
QStringList eurepgaptextzeilen(const Eurepgapdokument& d);

// The whole text file of the marked rows, visited from the last row to the first, a line "#"
// between two documents. Throws DatenbankFehler.
QStringList eurepgaptext(const Datenbank& db, const Feldliste& liste, const QString& jahr);
