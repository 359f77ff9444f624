#pragma once
// The take-over of version-5 data: the client database is emptied and filled from the data
// files of a version-5 folder, one step after the other in the order of the step table. Every
// step works on the run's context: the database, the folder, the log, the master lists read
// from the settings file, the field list and the range of crop years. Everything written is
// one transaction: a failure leaves the client database and the settings as they were.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "exchange/tev5lesen.h"
#include "exchange/uebernahmedateien.h"
#include "exchange/uebernahmehilfen.h"
#include "platform/datenbank.h"

// The version-5 master lists, entries 0 to 100 each, in file order. An index -1 means none.
struct Tev5Stammlisten {
    static constexpr int eintraege = 101;

    struct Arbeitsart {
        QString name;
        int fahrzeug = -1, maschine = -1;
    };
    struct Frucht {
        QString art, sorte;  // sorte is "x" when blank while art is not
        float saatkosten_dt = 0, zuschuss_ha = 0, ernteeinnahmen_dt = 0, saatmenge_ha_dt = 0, erntemenge_ha_dt = 0,
              tkg = 0, anz_pflanzen_qm = 0;
        int saatfahrzeug = -1, saatmaschine = -1, erntefahrzeug = -1, erntemaschine = -1;
        std::array<float, 5> entzug{}, zugabe{};  // N, P2O5, K2O, MgO, Kalk
        float feuchte = 0, wertgehalt = 0, eiweiss = 0, geldabweichung_je_dt = 0, zucker = 0, n_bindung = 0;
        QString zwischenfrucht, beizmittel;
    };
    struct Pfschutzmittel {
        QString name;
        float menge_ha = 0, kosten_kg = 0, kosten_ha = 0;
        int wasserschutz = 0, gruppe = -1, fahrzeug = -1, maschine = -1;
    };
    struct Duengemittel {
        int art = 0;
        QString name;
        float kosten_dt = 0;
        int fahrzeug = -1, maschine = -1;
        std::array<float, 5> gehalt{};  // N, P2O5, K2O, MgO, Kalk
        float menge_ha = 0;
    };

    std::array<QString, eintraege> fahrzeuge, maschinen, personal, bemerkungen;  // whole lines
    std::array<Arbeitsart, eintraege> arbeitsarten;
    std::array<Frucht, eintraege> fruechte;
    std::array<Pfschutzmittel, eintraege> pfschutzmittel;
    std::array<Duengemittel, eintraege> duengemittel;
};

// The lists a version-5 index names an entry of.
enum class Tev5Liste {
    Fahrzeuge,
    Maschinen,
    Personal,
    Arbeitsarten,
    Fruchtarten,
    Fruchtsorten,
    Pfschutzmittel,
    Duengemittel
};

// The run's context, shared by every step.
struct Tev5Lauf {
    Datenbank db;                                        // the client database; rows and pick-list values all go here
    QString ordner;                                      // the version-5 folder, ending in "/"
    QString programmordner;                              // where field pictures and the copied files go, ending in "/"
    std::function<void(const QString&)> protokollzeile;  // the window's log

    Tev5Stammlisten stammlisten;
    // One year-index line per version-5 field, the record number in characters 62 to 66.
    QStringList lischlaege;
    int niedrigstesjahr = 0;  // lowest and highest version-5 year with a year index file
    int hoechstesjahr = 0;
    std::array<QString, 9> pfschutzgruppen;
    std::array<QString, 5> bewertungstexte;

    explicit Tev5Lauf(const Datenbank& datenbank, const QString& v5ordner = QString(),
                      const QString& programm = QString());
    ~Tev5Lauf();
    Tev5Lauf(const Tev5Lauf&) = delete;
    Tev5Lauf& operator=(const Tev5Lauf&) = delete;

    // Appends one line to the log.
    void protokollieren(const QString& zeile) const;
    // The path of a file of the version-5 folder, the letter case aside; empty when none.
    QString datei(const QString& name) const;
    // The row writer of a client table, one per table for the whole run.
    Zeilenschreiber& tabelle(const QString& name);
    // Adds a value to a pick list (a Liste_ table with the column Inhalt) unless it holds it
    // already, in any letter case.
    void listeneintrag(const QString& wert, const QString& liste);
    // The name a row takes from entry k of a list: the first 20 characters of trimok of the
    // entry's name; for vehicles, machines and staff of the name column, so that it equals the
    // master row's name. "" for an index outside 0 to 100 and for an empty entry.
    QString listenname(Tev5Liste liste, int k) const;

    // Takes the version-5 file `quelle` for the file `zielname` of the program folder: it is
    // copied now into a hidden work folder there (a failure is an UebernahmeFehler) and put in
    // place by dateieneinsetzen once the database holds the take-over, so a run that fails
    // leaves the program folder's files as they were.
    void dateivormerken(const QString& quelle, const QString& zielname);
    // Before the commit: the settings arrays as the client's new settings file, the plan of
    // the files and its token in the database (Uebernahmedateien::festschreiben).
    void dateienfestschreiben();
    // Renames the files taken so far over those of the program folder; a file that cannot be
    // replaced is logged and waits for the next start.
    void dateieneinsetzen();
    // Drops the files taken so far (the run failed); the program folder's files stay.
    void dateienverwerfen();

    // The record number of a field-list line: characters 62 to 66 as the nearest whole number.
    int satznummer(const QString& zeile) const;
    // The same characters without blanks at either end, as they name the field's files.
    static QString satznummertext(const QString& zeile);

private:
    mutable std::unique_ptr<Ordnerdateien> dateien_;
    Uebernahmedateien neuedateien_;
    std::map<QString, std::unique_ptr<Zeilenschreiber>> schreiber_;
};

// One step of the run: the first line is logged before the work, the last after it when the
// work returns true (a step that ends early without its last line returns false).
struct Tev5Schritt {
    QString anfang;
    QString ende;
    std::function<bool(Tev5Lauf&)> arbeit;
};

// The steps in the order the run performs them.
const std::vector<Tev5Schritt>& tev5schritte();

// The whole take-over after the confirmations: sets the two name tables, logs the start,
// empties the tables, runs every step, all in one transaction. The settings taken over live in
// the settings arrays afterwards; they and the files taken into the program folder are put in
// place after the commit (a start after a kill in between finishes that). On failure the
// database, the files and the settings arrays are as before and the exception
// (UebernahmeFehler or DatenbankFehler, with a German text) is passed on.
void tev5uebernehmen(Tev5Lauf& lauf);

// The single steps (each also reachable through the step table).
bool tev5einstellungenuebernehmen(Tev5Lauf& lauf);
bool tev5schlaegeuebernehmen(Tev5Lauf& lauf);
bool tev5anbauplanunguebernehmen(Tev5Lauf& lauf);
bool tev5paechteruebernehmen(Tev5Lauf& lauf);
bool tev5notizenuebernehmen(Tev5Lauf& lauf);
bool tev5reparaturenuebernehmen(Tev5Lauf& lauf);
bool tev5einverkaeufeuebernehmen(Tev5Lauf& lauf);
bool tev5messungenuebernehmen(Tev5Lauf& lauf);
bool tev5termineuebernehmen(Tev5Lauf& lauf);
bool tev5abschreibungenuebernehmen(Tev5Lauf& lauf);
bool tev5lageruebernehmen(Tev5Lauf& lauf);
bool tev5gehaltsklassenuebernehmen(Tev5Lauf& lauf);
bool tev5hoftordateienuebernehmen(Tev5Lauf& lauf);
