#pragma once
// Shows a file in the program the desktop uses for its kind (text editor, browser,
// spreadsheet) through the desktop's opener command `xdg-open`. Tests put a recorder in its
// place, or a stand-in opener first on PATH.
#include <QString>
#include <functional>

// Hands the file to the opener and returns at once; the program never waits for it, since an
// opener without a program for the kind tries one browser after another and reports its failure
// only after several seconds, and one with a launcher of its own runs as long as the program it
// started. False when no opener could be started: the caller reports that. An opener that ends
// with an error later, whenever that is, brings up nichtgezeigtmeldung(pfad) through `meldung`;
// one that ends without error, or keeps running, has shown the file.
bool standardprogrammoeffnen(const QString& pfad);

// The message for a written file that could not be shown: what could not be opened ("Excel
// konnte nicht geöffnet werden!" for a workbook, the browser for a web page, else a program for
// the file), then the file's full path on a line of its own.
QString nichtgezeigtmeldung(const QString& pfad);

// Tests: replaces the desktop call (an empty function restores it).
void standardprogrammsetzen(std::function<bool(const QString& pfad)> oeffner);
// Tests: the openers started and not yet ended, whose failure may still bring up a message.
int laufendeoeffner();
