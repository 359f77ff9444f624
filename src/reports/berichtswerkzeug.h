#pragma once
// What every report builds its rows with, apart from any window: the list a report hands to the
// list window (columns and rows), the cells of numbers, areas and money, the time range of a
// query as a condition with bound values, single-precision sums and per-hectare values.
//
// A report's rows come from a plain function that takes the database and the dialog's choices
// and returns a Berichtsliste; the dialog (see berichtsrahmen.h) only hands it over:
//
//     Berichtsliste l;
//     l.spalte("Schlag");
//     l.spalte("Fläche_ha", "Fläche", true);        // caption, key, right-aligned
//     Sqlbedingung b = zeitbedingung(zeit, "Ernte.Jahr", "Ernte.Datum");
//     for (each row) l.zeile({zelletext(v1), zelleflaeche(v2)});
//     l.leerzeile();                                // the empty row before a total
//     l.zeile({"Gesamt", zellezahl(summe.wert, 2)});
#include <QString>
#include <QStringList>

#include "core/zeitraum.h"
#include "platform/datenbank.h"
#include "platform/wert.h"

class Raster;

// One column of a report list: the heading, the key cells are addressed by, alignment.
struct Berichtsspalte {
    QString ueberschrift;
    QString schluessel;
    bool rechts = false;  // number columns: cells and heading right-aligned
};

// A report's list as the list window receives it. Rows are TAB-joined cell texts; an empty text
// is an empty row.
struct Berichtsliste {
    QList<Berichtsspalte> spalten;
    QStringList zeilen;

    // Adds a column; the key is the caption when none is given.
    void spalte(const QString& ueberschrift, const QString& schluessel = QString(), bool rechts = false);
    void zahlspalte(const QString& ueberschrift, const QString& schluessel = QString()) {
        spalte(ueberschrift, schluessel, true);
    }
    // Adds a row from its cells (joined by TAB).
    void zeile(const QStringList& zellen) { zeilen << zellen.join(QLatin1Char('\t')); }
    // Adds a row whose every cell is followed by a TAB (the column-choice lists and the margin
    // reports write their rows so).
    void zeilemittab(const QStringList& zellen);
    // The empty row that stands before a total row.
    void leerzeile() { zeilen << QString(); }
    int zeilenanzahl() const { return static_cast<int>(zeilen.size()); }
    bool leer() const { return zeilen.isEmpty(); }
};

// Fills the hidden report grid from the list: cleared, drawing suspended, columns, rows.
void rasterfuellen(Raster& gridli, const Berichtsliste& liste);

// ---- cells ----

// A text column: trimmed, "" for Null (feldtext).
QString zelletext(const Wert& w);
// A number column: the value's text read as a single (zahlausstring), written with `stellen`
// decimals and the decimal comma (zahlformatieren) from its seven digits; Null gives 0.
QString zellezahl(const Wert& w, int stellen = 2);
QString zellezahl(double zahl, int stellen = 2);
// An area in ha: four decimals.
inline QString zelleflaeche(const Wert& w) { return zellezahl(w, 4); }
// A money amount in the regional currency format of the German settings: "1.234,50 €",
// "-12,50 €". It is rounded from the digits the value is written with: fifteen for a double,
// seven for a single (a single sum of 1.005 shows 1,01 €).
QString zellewaehrung(double betrag);
QString zellewaehrung(float betrag);

// ---- sums ----

// A running sum in single precision, as the reports kept their totals.
struct Einzelsumme {
    float wert = 0.0f;
    void add(float zahl) { wert += zahl; }
    void add(const Wert& w) { wert += w.single(); }
};
// An amount per hectare; 0 when the area is 0 (never an infinite or undefined number).
float jeha(float betrag, float flaeche);

// ---- time range ----

// The time range a report run uses, as the dialog's caption line and `berechnungszeitraum`
// showed it when the run started.
struct Zeitauswahl {
    int option = 0;                  // the ticked time option 0..3
    bool jahresbeschriftung = true;  // the member's captions show crop years for options 0 and 1
    bool nurjahre = false;           // the captions are crop years in every option (crop-year frames)
    QString von, bis;                // the captions bezdatum(0) and bezdatum(1)
    QString datumvon, datumbis;      // berechnungszeitraum elements 0 and 1 ("dd.mm.yyyy")

    // True when the captions are crop-year numbers (options 0 and 1 of a year-caption member).
    bool jahre() const { return nurjahre || (jahresbeschriftung && (option == 0 || option == 1)); }
};

// A condition with bound values, to append to a query (" and ..."; the field scope starts the
// where clause: " where Schläge.Jahr = ? ...").
struct Sqlbedingung {
    QString text;
    Werte werte;
    void anhaengen(const Sqlbedingung& b) {
        text += b.text;
        werte += b.werte;
    }
};

// The time range on a table: with year captions the crop-year column between the two years,
// otherwise the date column between the two caption dates. The column names are the caller's
// fixed names ("Ernte.Jahr"), never text from a control.
Sqlbedingung zeitbedingung(const Zeitauswahl& zeit, const QString& jahrspalte, const QString& datumspalte);
// The date column between berechnungszeitraum's two dates (the crop years' date range under
// options 0 and 1).
Sqlbedingung datumsbedingung(const Zeitauswahl& zeit, const QString& datumspalte);
// The field scope (schlagfilter) in the same form: " where Schläge.Jahr = ?" and the scope's
// condition, to follow "from Schläge" or the list of tables directly.
Sqlbedingung schlagbedingung(int umfang);

// How many fields the scope holds.
int schlaegeimumfang(const Datenbank& db, const Sqlbedingung& umfang);

// True when the text is a whole number (digits, at most one leading minus): a typed year must
// be one before it reaches a query.
bool ganzzahltext(const QString& text);
