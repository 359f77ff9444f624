#pragma once
// The spray sequence (EUREPGAP): one row per agent of every plant-protection application of the
// fields in the scope, with the agent's waiting time and the earliest harvest date.
#include <functional>

#include "reports/berichtswerkzeug.h"

// Rows sorted by Schlag and Parzelle (German order) and the application date (by value).
// `heute` stands in for an application without a date; `schritt` runs after each agent slot.
Berichtsliste spritzfolge(const Datenbank& db, const Sqlbedingung& umfang, const Zeitauswahl& zeit,
                          const QString& heute, const std::function<void()>& schritt = {});
