#pragma once
// The lease lists: lessors and lessees, leased and let fields and parcels, lease payments per
// lessee, fields without a payment in a time range, and areas grouped by ownership.
#include <QStringList>
#include <functional>
#include <optional>

#include "reports/berichtswerkzeug.h"

// Lists 0 "Pächterverwaltung", 2 "Gepachtete Schläge", 3 "Verpachtete Schläge",
// 4 "Gepachtete Flurnummern", 5 "Verpachtete Flurnummern" (scope and crop year `jahr`).
Berichtsliste pachtliste(const Datenbank& db, int liste, const Sqlbedingung& umfang, int jahr);
// List 1: the lease bookings of all fields in the time range, summed per lessee.
Berichtsliste paechterstatistik(const Datenbank& db, const Zeitauswahl& zeit);
// Lists 6 (payments of leased fields) and 7 (receipts of let fields): the fields of the scope
// and crop year without a booking of a non-zero amount in the range. No value when the scope
// holds no such field.
std::optional<Berichtsliste> fehlendepacht(const Datenbank& db, bool einnahmen, const Sqlbedingung& umfang, int jahr,
                                           const Zeitauswahl& zeit, const std::function<void(int anzahl)>& beginn = {},
                                           const std::function<void()>& schritt = {});
// Lists 8..11: fields (8) or parcels (9) of every year per crop year, fields (10) or parcels (11)
// of crop year `jahr` per lessee, with one area column per kind of ownership.
Berichtsliste eigentumskreuztabelle(const Datenbank& db, int liste, int jahr);
