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
// A line whose booking fails on one of its values is undone alone and counted as refused.
Pocketzaehler pocketimportieren(const Datenbank& db, const QStringList& zeilen);

// The closing summary of an import.
QString pocketimportmeldung(const Pocketzaehler& zaehler);

// "Datenexport an PDA (Pocket-PC)": asks the start date and writes the exchange file.
void pocketexport(QWidget* oeffner);
// "Datenimport von PDA (Pocket-PC)": books the returned file and, when it booked rows, deletes
// the file and offers a new export.
void pocketimport(QWidget* oeffner);
