#pragma once
// The fertilising reference text DUTABELL.TXT that the text window shows.
#include <QStringList>

// Writes DUTABELL.TXT into the current directory (the program folder) when it is missing; a
// file that exists, even an edited or empty one, stays untouched. False when it cannot be written.
bool duengetabellenanlegen();

// The lines of the reference text as the program writes them.
QStringList duengetabellenzeilen();
