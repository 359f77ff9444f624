#pragma once
// Shows a file in the program the desktop uses for its kind (text editor, browser,
// spreadsheet) through the desktop's opener command `xdg-open`. Tests put a recorder in its
// place, or a stand-in opener first on PATH.
#include <QString>
#include <functional>

// True when the file is shown: the opener ended without error, or it still runs after a few
// seconds (an opener without a launcher of its own waits for the program it started). False
// when no opener could be started or it ended with an error, e.g. because no program is set up
// for the file's kind.
bool standardprogrammoeffnen(const QString& pfad);

// The message for a written file that could not be shown: what could not be opened ("Excel
// konnte nicht geöffnet werden!" for a workbook, the browser for a web page, else a program for
// the file), then the file's full path on a line of its own.
QString nichtgezeigtmeldung(const QString& pfad);

// Tests: replaces the desktop call (an empty function restores it).
void standardprogrammsetzen(std::function<bool(const QString& pfad)> oeffner);
