#pragma once
// The take-over of version-6 data into the client database: the client's tables are emptied
// and filled table by table from the old database, the booking crop years are carried over
// into the client's numbering, the farm-gate balance files are taken into the program folder,
// and on request the fields are spread over the crop years in which they have bookings.
// Everything written into the client database is one transaction: a failure leaves the client
// as it was (the window tells the user). The field pictures, farm-gate files and the settings
// file wait in a work folder and replace those of the program folder only once the client
// database holds the take-over (Uebernahmedateien). The old database is only read.
#include <QString>
#include <QStringList>
#include <functional>

#include "exchange/tev6quelle.h"
#include "platform/datenbank.h"
#include "core/einstellung.h"

struct Tev6Uebernahme {
    QString ordner;           // the version-6 folder, ending in "/"
    QString programmordner;   // where the farm-gate files and field pictures go, ending in "/"
    int wirtschaftsjahr = 0;  // the main window's chosen crop year

    // One line of the log, as each step begins and ends.
    std::function<void(const QString&)> protokollzeile;
    // Called once when the old booking tables lack the crop year and it is taken from the dates.
    std::function<void()> anpassunghinweis;
    // Asked after the tables and files are taken over: spread the fields over earlier crop years?
    std::function<bool()> schlaegeverteilenfragen;
    // Told after the spreading with the first and the last crop year it looked at.
    std::function<void(int, int)> schlaegeverteilt;
};

// The tables emptied at the start, in their order.
const QStringList& tev6geleertetabellen();

// The whole take-over. Sets einstellwerte[einstellung::Buchungswirtschaftsjahr] (the crop year
// of a booking from its date) to 1 and leaves it so, and writes the settings file with it. The
// files taken are put in place after the commit; one that cannot be replaced is logged and
// waits for the next start (a start after a kill in between finishes the same). On failure the
// setting is set back and the client database and the program folder's files are unchanged.
// Throws UebernahmeFehler or DatenbankFehler with a German text. Gives the field pictures that
// lie in the version-6 folder by their path but are not there: their fields keep the path as
// it stood.
QStringList tev6uebernehmen(const Datenbank& ziel, const Tev6Quelle& quelle, const Tev6Uebernahme& ablauf);

// The crop year of a booking of the old database before the client's numbering: the crop year
// of its date less one; Null when the value is no date.
Wert tev6buchungsjahr(const Wert& datum);
