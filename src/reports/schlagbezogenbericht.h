#pragma once
// The field-related operations report: for every field of the scope its data, optionally its
// crops and parcels, and for each chosen kind of booking a fixed-width table of its bookings in
// the time range; the lines of S_INFOS.TXT.
#include <QStringList>
#include <array>
#include <functional>

#include "reports/berichtswerkzeug.h"

// The 37 check boxes kon(0..36) of the dialog: 0..8 the booking kinds (Anbauplanung,
// Nährstoffmessung, Saat, Ernte, Düngung, Pflanzenschutz, Bodenbearbeitung, Pacht,
// Schlagkosten), 9 the crops, 10 the parcels, 11..34 the columns, 35 costs per ha, 36 newest first.
using Schlagbezogenauswahl = std::array<bool, 37>;

// The lines (without line ends) for the fields of the scope, by Schlag and Parzelle; an empty
// list when the scope holds no field. `schritt` runs after each field.
QStringList schlagbezogenbericht(const Datenbank& db, const Sqlbedingung& umfang, const Zeitauswahl& zeit,
                                 const Schlagbezogenauswahl& kon, const std::function<void()>& schritt = {});
