#pragma once
// Grades the newest soil test of every field of a crop year again after the content-class
// limits, a soil class or the soil tests changed.
#include <QString>

class Datenbank;

// Only while the recomputation flag (setting 5) is 1: clears it, then gives the newest soil test
// of every field of the crop year (managed or not) the classes of its P2O5, K2O and MgO for the
// field's soil class, lowered by one where the site is favourable. One transaction; throws
// DatenbankFehler when a write fails (nothing is changed then, the flag stays set).
void gehaltsklassenberechnen(const Datenbank& db, const QString& wirtschaftsjahr);
