#pragma once
// Removes the rows that depend on a field in the chosen crop year before its Schläge row goes.
#include <QtGlobal>

// Deletes the field's parcels and bookings of `gewaehlteswj` (with the observations of its
// plant-protection bookings) and, when the field has a Schläge row in this crop year only,
// its nematode findings, crop plans, notes and soil tests. The Schläge row itself stays.
void schlagdatenloeschen(qint64 id);
