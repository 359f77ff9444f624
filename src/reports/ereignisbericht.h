#pragma once
// The event report: for every field of the scope a block with the field's data, optionally its
// parcels, and one table of its bookings of up to six kinds, merged into date order; the lines
// of S_INFOS.TXT.
#include <QStringList>
#include <array>
#include <functional>

#include "reports/berichtswerkzeug.h"

// The twelve check boxes kon(0..11) of the event report dialog.
enum Ereignishaken {
    ehNaehrstoffmessung,  // kinds 0..5: the booking tables listed
    ehSaat,
    ehErnte,
    ehDuengung,
    ehPflanzenschutz,
    ehBodenbearbeitung,
    ehFruchtfolge,  // previous, current and next crop in the field block
    ehFlurnummern,  // the parcel block
    ehFlaeche,      // the area column
    ehJahr,         // the crop-year column
    ehKostenjeha,   // the cost-per-hectare column
    ehKosten,       // the total-cost column
};
using Ereignisauswahl = std::array<bool, 12>;

// The heading of the booking table and its rule have the same length (60 to 101 characters).
QString ereignisueberschrift(const Ereignisauswahl& kon);

// The lines of the report (without line ends) for the fields of the scope, by Schlag and
// Parzelle; an empty list when the scope holds no field. `schritt` runs after each field.
QStringList ereignisbericht(const Datenbank& db, const Sqlbedingung& umfang, const Zeitauswahl& zeit,
                            const Ereignisauswahl& kon, const std::function<void()>& schritt = {});
