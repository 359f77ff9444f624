#pragma once
// Deletes a field of one crop year with every row that depends on it.
#include <QtGlobal>

class Datenbank;

// Deletes, in one transaction, the field's parcels and bookings of crop year `jahr` (with the
// observations of its plant-protection bookings), when the field has a Schläge row in this
// crop year only also its nematode findings, crop plans, notes and soil tests, and last its
// Schläge row of `jahr`. Throws DatenbankFehler; nothing is deleted then.
void schlagloeschen(const Datenbank& db, qint64 id, int jahr);
