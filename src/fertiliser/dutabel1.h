#pragma once
// The explanation of the fertiliser proposal, DUTABEL1.TXT, that the proposal dialog writes
// afresh at every click of "Düngehinweise" and shows in the text window.
#include <QStringList>

// The 107 lines of the explanation.
QStringList duengehinweiszeilen();
// Writes them into DUTABEL1.TXT in the current directory (the program folder), replacing the
// file whole; false when it cannot be written.
bool duengehinweiseschreiben();
