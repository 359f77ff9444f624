#pragma once
// The two waiting-time reports: the fields that may not be harvested yet, and the harvests held
// against the waiting periods of the plant-protection bookings on the same field.
#include "reports/berichtswerkzeug.h"

// Fields of crop year `jahr` with a plant-protection booking whose waiting period ends on or
// after `heute` ("dd.mm.yyyy"), by Schlag and Parzelle. Bookings of any crop year count.
Berichtsliste schlaegeinwartezeit(const Datenbank& db, const QString& jahr, const QString& heute);

// Every pair of a harvest and a plant-protection booking with a waiting period on a field of the
// scope, both within the time range, newest harvest first; "Überschritten" in the last cell when
// the waiting period ends on or after the harvest day. `nurueberschritten` keeps only those.
Berichtsliste wartezeitenernte(const Datenbank& db, const Sqlbedingung& umfang, const Zeitauswahl& zeit,
                               bool nurueberschritten);
