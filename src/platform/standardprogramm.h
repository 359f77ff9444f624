#pragma once
// Shows a file in the program the desktop uses for its kind (text editor, browser,
// spreadsheet). Tests put a recorder in its place.
#include <QString>
#include <functional>

// False when no program could be started for the file.
bool standardprogrammoeffnen(const QString& pfad);

// Tests: replaces the desktop call (an empty function restores it).
void standardprogrammsetzen(std::function<bool(const QString& pfad)> oeffner);
