#pragma once
// The spreadsheet program the workbook exports (field overview, EUREPGAP field and storage
// documentation) drive: a workbook kept in memory with its sheets, the sheet being written and the current
// selection, with the operations the exports call on them. Formatting is done as in the
// spreadsheet program: select a range, then set a property on the selection. "Making it
// visible" writes the workbook into the program folder and opens it with the desktop's program
// for spreadsheets; the program never keeps the file for itself.
#include <QString>
#include <optional>

#include "platform/tabellenblatt.h"

class Excelanwendung {
public:
    // Workbooks.Add: a new workbook with one empty sheet; it replaces the one of the last run.
    Arbeitsmappe& neuemappe();

    // Sheets(1).Select and Worksheets(1): the first sheet becomes the sheet being written.
    Tabellenblatt& erstesblattwaehlen();
    // Sheets.Add: a new sheet in front of the first one.
    void blatthinzufuegen();
    // The sheet being written.
    Tabellenblatt& tabelle();

    // Cells(row, column) := value, one cell at a time.
    void text(int zeile, int spalte, const QString& text);
    // A single goes in as the decimal it is shown as (9,36f is the cell value 9.36).
    void zahl(int zeile, int spalte, float zahl);
    // A text as typed into a cell: a number with a decimal comma becomes a number.
    void eingabe(int zeile, int spalte, const QString& text);

    // Range(address).Select; an address of rows and column letters ("A6:H12", "B3").
    void auswaehlen(const QString& adresse);
    void auswaehlen(int zeile1, int spalte1, int zeile2, int spalte2);
    // Cells.Select: the whole sheet (its cells in use).
    void allesauswaehlen();

    // Properties set on the selection.
    void fett();
    void schriftgroesse(double punkte);
    void zahlenformat(const QString& format);
    void waagerecht(Waagerecht ausrichtung);
    void senkrecht(Senkrecht ausrichtung);
    void grau();
    void verbinden();
    // A medium frame around the selection; no vertical lines inside it.
    void umrahmen();
    // Cells.EntireColumn.AutoFit.
    void spaltenbreitenanpassen();
    // Landscape, one page wide, no limit of pages down.
    void querformateinpassen();

    // Visible := True: writes the workbook as programmpfad + `datei` and opens it. False with a
    // German text naming the file in `fehler` when it cannot be written or no opener can be
    // started; an opener that fails later brings up that text by itself.
    bool sichtbarmachen(const QString& datei, QString* fehler);

private:
    std::optional<Arbeitsmappe> mappe_;
    Tabellenblatt* tabelle_ = nullptr;
    Bereich auswahl_;
};

// The one spreadsheet program of the process and the hand-over flag of its start.
inline Excelanwendung excelanwendung;

// Makes the spreadsheet program ready; `uebergabetext` is "" afterwards, or "xyz" after the
// message "Excel konnte nicht geöffnet werden!" when it cannot be had.
void excelstarten();

// The shared sheet routines of the workbook exports, each on the current selection.
// The heading shade: bold on a solid light grey.
void kopfformatieren();
// Merges the selection into one cell, aligned left and at the bottom.
void zellenverbinden();
// A medium frame around the selection.
void rahmenziehen();
// Ends a sheet: columns fitted to their contents, cursor in A1, landscape one page wide.
void blattabschliessen();

// "A6:H12" of row and column numbers.
QString zellbereich(int zeile1, int spalte1, int zeile2, int spalte2);

// The name of a field's sheet: the first 15 characters of each of field and parcel, each kept to
// letters, digits, "_" and blanks, joined by one blank.
QString blattnamevon(const QString& schlag, const QString& parzelle);
