#pragma once
// The reports per resource: costs, revenues and booking counts per kind of work, fertiliser,
// plant-protection agent, crop as harvested or sown, vehicle, machine and person; the working
// hours of staff, vehicles and machines; the consumption of fertilisers (with their pure
// nutrients) and of plant-protection agents.
//
// Every report walks the items of a master table and sums what the bookings that name an item
// add up to on the fields of the scope within the time range. Sums are single precision, added
// field by field in the order of the field set, as the reports always kept them.
#include <QString>
#include <functional>

#include "reports/berichtswerkzeug.h"

// The result of a run: the list, or the message that ends the run instead (an empty master
// table, a year range the report cannot split).
struct Berichtslauf {
    Berichtsliste liste;
    QString meldung;
};

using Laufbeginn = std::function<void(int anzahl)>;
using Laufschritt = std::function<void()>;

// ---- cost report per resource ----

// The eight report modes by their texts: "Arbeiten", "Düngekosten", "Pflanzenschutzkosten",
// "Ernteeinnahmen", "Saat-Kosten", "Kfz-Kosten", "Maschinenkosten", "Personalkosten". Compared
// exactly; an unknown mode runs no block and gives an empty list.
bool kostenmodusbekannt(const QString& modus);
// One row per item with at least one booking, an empty row and the row "Gesamt-DB". `beginn`
// gets the number of items, `schritt` is called once per item.
Berichtslauf kostenliste(const Datenbank& db, const QString& modus, const Sqlbedingung& umfang, const Zeitauswahl& zeit,
                         const Laufbeginn& beginn = {}, const Laufschritt& schritt = {});

// The per-ha value of a sum S over N counted bookings with the summed booked area F:
// S / F * N in double precision, 0 when F is 0.
double jehagebucht(float summe, float flaeche, qint32 anzahl);

// ---- working-hours statistics ----

enum class Einsatzart { Arbeitskraefte, Fahrzeuge, Maschinen };
enum class Aufsplittung { Keine, Monate, Jahre };

// The hours per person, vehicle or machine: "Zeiten" and, with a split, one column per month or
// per crop year from `jahrvon` to `jahrbis` (at most twelve); per hectare of booked area when
// `jeha`. Ends with an empty row and "Gesamt".
Berichtslauf einsatzzeitenliste(const Datenbank& db, Einsatzart art, Aufsplittung split, bool jeha, int jahrvon,
                                int jahrbis, const Sqlbedingung& umfang, const Zeitauswahl& zeit,
                                const Laufbeginn& beginn = {}, const Laufschritt& schritt = {});

// ---- consumption statistics ----

// The quantities per fertiliser (with the six pure nutrients, in dt when `naehrstoffeindt`, else
// in kg) or per plant-protection agent, with the cost columns when `mitkosten`. An empty list
// when no agent has a booking.
Berichtslauf verbrauchsliste(const Datenbank& db, bool pflanzenschutz, bool mitkosten, bool naehrstoffeindt,
                             const Sqlbedingung& umfang, const Zeitauswahl& zeit, const Laufbeginn& beginn = {},
                             const Laufschritt& schritt = {});
