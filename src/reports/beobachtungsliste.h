#pragma once
// The plant-protection observations: every plant-protection booking of the fields in the scope
// with its observations in the time range, one row per observation.
#include <QStringList>
#include <functional>
#include <optional>

#include "reports/berichtswerkzeug.h"

// The observation columns offered: every column of PfSchutz_Beobachtungen but ID.
QStringList beobachtungsspalten();

// The rows under the five booking columns and the chosen observation columns (names not
// offered are left out). No value when the scope holds no plant-protection booking; a list
// without rows when no booking has an observation in the range. `beginn` gets the number of
// bookings, `schritt` runs after each.
std::optional<Berichtsliste> beobachtungsliste(const Datenbank& db, const QStringList& spalten,
                                               const Sqlbedingung& umfang, const Zeitauswahl& zeit,
                                               const std::function<void(int anzahl)>& beginn = {},
                                               const std::function<void()>& schritt = {});
