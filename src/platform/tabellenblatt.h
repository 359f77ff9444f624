#pragma once
// Spreadsheets for the Excel exports: a workbook with its sheets is built in memory (cells,
// formats of cells, rows and columns, frames, merges, column widths, page setup) and then
// written as .xlsx through libxlsxwriter. Rows and columns count from 1, as in Excel.
#include <QList>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// A rectangle of cells, e.g. from the address "A6:H12" or "B3".
struct Bereich {
    int zeile1 = 1, spalte1 = 1, zeile2 = 1, spalte2 = 1;
    static Bereich adresse(const QString& a);  // an unreadable address gives A1
    bool enthaelt(int zeile, int spalte) const {
        return zeile >= zeile1 && zeile <= zeile2 && spalte >= spalte1 && spalte <= spalte2;
    }
};

// The letters of a sheet column: 1 → "A", 27 → "AA".
QString spaltenbuchstaben(int spalte);

enum class Waagerecht { Links, Mitte, Rechts };
enum class Senkrecht { Oben, Mitte, Unten };
enum class Rand { Keiner, Mittel };

// The properties one formatting step sets; what is left empty stays as it was.
struct Zellformat {
    std::optional<bool> fett = {};
    std::optional<double> schriftgroesse = {};
    std::optional<QString> zahlenformat = {};  // Excel's notation, e.g. "#,##0.00"
    std::optional<Waagerecht> waagerecht = {};
    std::optional<Senkrecht> senkrecht = {};
    std::optional<bool> grau = {};  // grey solid background
    std::optional<Rand> links = {}, oben = {}, unten = {}, rechts = {};

    // Sets every property `o` has over this one.
    void uebernehmen(const Zellformat& o);
    bool operator==(const Zellformat& o) const = default;
};

// The rule by which the list exports put a cell text into a sheet: a text without a point whose
// first comma, turned into a point, makes a number is that number ("12,50" → 12.5, "-3,2" → -3.2);
// every other text ("1.234,56", "01.02.2007", "12 ha", "") stays text.
std::optional<double> zellzahl(const QString& text);

class Tabellenblatt {
public:
    struct Zelle {
        enum class Art { Leer, Text, Zahl } art = Art::Leer;
        QString text;
        double zahl = 0;
        Zellformat format;  // the cell's own format (row and column formats lie beneath it)
    };

    QString name;

    void text(int zeile, int spalte, const QString& text);  // always text, also "=A1"
    void zahl(int zeile, int spalte, double zahl);
    // A number or a text by zellzahl.
    void eingabe(int zeile, int spalte, const QString& text);
    Zelle zelle(int zeile, int spalte) const;
    // The format the cell shows: column, then row, then the cell's own.
    Zellformat wirksamesformat(int zeile, int spalte) const;
    int letztezeile() const;  // 0 when empty
    int letztespalte() const;

    // Sets the format's properties on every cell of the range.
    void formatieren(const Bereich& b, const Zellformat& f);
    // Whole rows and columns: the cells that are there and those written later.
    void zeileformatieren(int zeile, const Zellformat& f);
    void spalteformatieren(int spalte, const Zellformat& f);
    // A medium frame around the range; no vertical lines inside it, the lines between its rows
    // stay as they are.
    void umrahmen(const Bereich& b);
    void verbinden(const Bereich& b);
    const QList<Bereich>& verbindungen() const { return verbunden_; }

    // Every column as wide as its widest content (merged cells do not count), like Excel's
    // AutoFit; columns without content keep their width. Cells written later do not widen them.
    void spaltenbreitenanpassen();
    void spaltenbreite(int spalte, double breite);  // in Excel's character units
    std::optional<double> breite(int spalte) const;

    // Page setup.
    bool querformat = false;
    int seitenbreit = 0;  // fit to this many pages wide (0: no fitting)
    int seitenhoch = 0;   // and this many tall (0: no limit)

private:
    friend class Arbeitsmappe;
    QMap<QPair<int, int>, Zelle> zellen_;
    QMap<int, Zellformat> zeilenformat_, spaltenformat_;
    QMap<int, double> breiten_;
    QList<Bereich> verbunden_;
};

class Arbeitsmappe {
public:
    Arbeitsmappe();  // one sheet, "Tabelle1"
    Arbeitsmappe(Arbeitsmappe&&) = default;
    Arbeitsmappe& operator=(Arbeitsmappe&&) = default;
    Tabellenblatt& blatt(int nummer);  // from 1
    const Tabellenblatt& blatt(int nummer) const;
    // A new sheet in front of the others, as Excel's Sheets.Add puts it before the active first sheet.
    Tabellenblatt& blattvorne();
    Tabellenblatt& blatthinten();

    // Writes the workbook as .xlsx (through a temporary file in the same folder). Sheet names
    // are made valid for Excel (no []:*?/\, at most 31 characters, no two alike). False with a
    // German text in `fehler` when it cannot be written.
    bool speichern(const QString& pfad, QString* fehler = nullptr) const;

private:
    std::vector<std::unique_ptr<Tabellenblatt>> blaetter_;  // sheets keep their place in memory
    int neuername_ = 1;
};
