#pragma once
// The handheld exchange file Pocket_TEV7_Daten.DAT in the program folder: written for the
// handheld companion program and read back with the bookings made on the handheld.
//
// One record a line (Windows-1252, CR LF after every line): the four-character kind, directly
// followed by the first value, every further value after one TAB. Field lines (SCHL) of the
// chosen crop year, crop plans (ANBA), lease rows (PACH), the bookings (DUEN, PFLA, SAAT, ERNT,
// BODE, TRAN) and sixteen pick lists. A booking line ends with a TAB: its last field is the
// new-booking mark, empty as written; the handheld writes "N" into it for a booking made there.
#include <QString>
#include <QStringList>

class Datenbank;

inline const QString pocketdateiname = QStringLiteral("Pocket_TEV7_Daten.DAT");

// The lines of an export: the fields of crop year `jahr`, the crop plans whose Jahr_bis reaches
// the year of `startdatum` ("dd.mm.yyyy", a valid date), lease rows and bookings dated on or
// after it, then the pick lists. A TAB or line break inside a value becomes a blank, so no value
// shifts or splits its line. Database errors reach the caller.
QStringList pocketexportzeilen(const Datenbank& db, const QString& jahr, const QString& startdatum);

// Writes the export as the file `pfad` (an existing file is replaced whole, a failed write keeps
// it). False on a write failure, `fehler` then holds the German reason. Database errors reach
// the caller, and no file is touched then.
bool pocketexportschreiben(const Datenbank& db, const QString& jahr, const QString& startdatum, const QString& pfad,
                           QString* fehler = nullptr);

// One line of the file as the import reads it: split at every TAB, the kind taken from the first
// four characters of the first piece, field 0 its characters 5 to 34.
struct Pocketzeile {
    QString art;
    QStringList teile;
};
Pocketzeile pocketzeilezerlegen(const QString& zeile);
