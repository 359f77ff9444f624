#pragma once
// The exchange with the handheld from the main window's menu: the export of the exchange file
// and the import of the bookings made on the handheld.
#include <QString>
#include <QStringList>

#include "exchange/pocketbuchen.h"

class Datenbank;
class QWidget;

// Books the lines of the exchange file, each by its kind; other kinds are passed over. All rows
// land in one transaction: a database error rolls the whole import back and reaches the caller.
// A line whose booking fails on one of its values (DatenbankFehler::zeilenfehler) is undone
// alone and counted as refused; any other error (a full disk) ends the import with nothing kept.
// `nichtuebernommen`, when given, receives every line marked new that was not booked, as it
// stands in the file: the refused lines and those of a kind the import does not know.
Pocketzaehler pocketimportieren(const Datenbank& db, const QStringList& zeilen,
                                QStringList* nichtuebernommen = nullptr);

// Beside the exchange file in the program folder: the lines an import did not book, kept when
// the exchange file is deleted (added to what earlier imports kept there).
inline const QString pocketrestdateiname = QStringLiteral("Pocket_TEV7_nicht_uebernommen.DAT");

// The closing summary of an import; `restdatei`, when not empty, is named as the file that
// keeps the lines not taken over.
QString pocketimportmeldung(const Pocketzaehler& zaehler, const QString& restdatei = QString());

// "Datenexport an PDA (Pocket-PC)": asks the start date and writes the exchange file.
void pocketexport(QWidget* oeffner);
// "Datenimport von PDA (Pocket-PC)": books the returned file and, when it booked rows, keeps the
// lines it did not book in pocketrestdateiname, deletes the file and offers a new export.
void pocketimport(QWidget* oeffner);
