#pragma once
// The settings file beside each client database: S[], the number settings, T[] and the undo
// journal, one value per line (224 lines, Windows-1252, CR LF).
#include <QDate>
#include <QString>

// The settings file of the open client database: its path without ".mdb" + "_Einstell.tv7".
QString einstellungsdatei();

// Resets the four arrays, reads the file (writing it first when it is missing), applies the
// defaults and corrections, and sets aenderungslisteaktiv. A file that cannot be read to its
// end (or holds journal entries that name no table of the database) is kept as a copy
// "<file>.bak" before anything is written again. Gives the message for the user then (or when
// a missing file could not be written), "" otherwise.
QString einstellungeneinlesen();

// Enters `datum` as the date of the last backup into the settings file `datei` (of any client),
// unless the file already holds a later one; the other lines stay as they are. False when the
// file cannot be read as a settings file or not be written.
bool letztesicherungeintragen(const QString& datei, const QDate& datum);

// Writes the four arrays to the settings file, through a temporary file and a rename.
// Gives "" when written, else the message for the user (a warning).
QString einstellungenspeichern();
// The same into the file `datei` (a take-over keeps the settings it took over aside until the
// database holds its data).
QString einstellungenspeichern(const QString& datei);

// Makes room for a new batch at entry 0 of the undo journal: entry a-1 moves to a, the
// oldest (50) is lost, entry 0 keeps its text until the caller overwrites it.
void buchungsverlaufschieben();
