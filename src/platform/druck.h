#pragma once
// Printing through QPrinter: the print dialog (a PDF file is always one of its choices), plain
// lines of text, and lists of columns with title, page header and footer.
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
class QWidget;
struct Listeninhalt;

// Shows the print dialog for `drucker`; false when the user cancels.
bool druckerwaehlen(QPrinter& drucker, QWidget* eltern);
// Tests: replaces the print dialog (e.g. by a PDF file); an empty function restores it.
void druckerwahlsetzen(std::function<bool(QPrinter& drucker)> wahl);

// The fonts a print can use: the installed families, and "Courier New" when the font
// configuration stands a fixed-pitch font in for it (the text reports are laid out for it).
QStringList druckerschriften();

// Prints the lines one below the other in `schrift`; a line for which `seitenumbruch` is true
// is not printed but starts a new page; a full page goes on on the next one. `vorsatz` (a
// margin of blanks) goes before every printed line. No line is cut: when the widest is wider
// than the page, the page is turned across, then the font made smaller down to 7 points (or
// the given size when that is smaller); a line still too wide goes on in the next lines. The
// page keeps at least 10 mm free on every side. False when the printer cannot start.
bool zeilendrucken(QPrinter& drucker, const QStringList& zeilen, const QFont& schrift,
                   const std::function<bool(const QString&)>& seitenumbruch, const QString& vorsatz = QString());

// Per-page texts asked while a list prints; the page counts from 1.
struct Listendruckhaken {
    std::function<QString(int seite, int seiten)> kopfzeile;
    std::function<QString(int seite, int seiten, int zeilen)> fusszeile;
};

// Prints the list: on every page its title, the header text, the column headings and at most
// `zeilenjeseite` rows (fewer when the page is full), the footer text at the bottom. Without a
// header hook, numbered lists carry "Seite x von y" when they have more than one page.
bool listedrucken(QPrinter& drucker, const Listeninhalt& liste, const Listendruckhaken& haken = {});

// Prints the window's image as it shows now, landscape, scaled to the page. False when the
// print was cancelled or the printer could not start.
bool fensterbilddrucken(QWidget* fenster);
