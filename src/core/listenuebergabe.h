#pragma once
// The list hand-over: every report fills a hidden grid, gives it the print settings of every
// list and hands it to the list window A_Zwischenliste through gridli.txt. Also the list
// window's outputs as plain functions: LISTE.TXT, the Excel sheet and the print hooks.
//
// A maker does, after checking that its list has rows:
//     listendruckeinstellen(*gridli);          // or a title of its own afterwards
//     listenuebergabe(*gridli, this);
#include <QString>
#include <QStringList>

class Arbeitsmappe;
class QWidget;
class Raster;
struct Listeninhalt;

// The list head: `tagesdatum` and three blanks when S[1] = 1, then T[1] (empty when neither).
QString listenkopf();
// The print settings every list gets: title listenkopf(), S[21] rows per page, page numbers
// when S[9] = 1, the further print option on.
void listendruckeinstellen(Raster& gridli);
// Saves the grid as programmpfad + "gridli.txt" and shows the list window modally. False
// (after a message) when the file cannot be written; the window is then not shown. It lives
// beside the list window (A_Zwischenliste.cpp).
bool listenuebergabe(const Raster& gridli, QWidget* oeffner);

// Print hooks of the list window.
// "Anzahl Datensätze:  37" on the last page when S[8] = 1, else "".
QString fusszeileanzahl(int seite, int seiten, int zeilen);
// "Seite 2 von 5" when S[9] = 1 and there is more than one page, else "".
QString seitenzahlkopf(int seite, int seiten);

// The lines of LISTE.TXT (without line ends): head lines by S[1] and T[1], headings, rule line,
// rows padded to the column widths and joined by T[44]; at most 52 columns; a row whose first
// cell is "." is a separator.
QStringList listentextzeilen(const Listeninhalt& liste);
// The list as the first sheet of a new workbook: head rows by S[1] and T[1], bold headings,
// cells as numbers or texts by zellzahl, right-aligned columns (up to AZ) right-aligned with
// "#,##0.00", widths fitted before the head rows are added.
Arbeitsmappe listenmappe(const Listeninhalt& liste);
