#pragma once
// The three overviews of a crop year's farm-gate balance: 0 the total overview (every category
// per hectare and in total, and the nutrient comparison), 1 the bookings summed per product in
// each category (the bookings must come sorted by category and product), 2 every single booking.
#include <QList>
#include <QString>

#include "fertiliser/bilanzliste.h"
#include "fertiliser/hoftorbilanz.h"

// The farmed area of the area box: a decimal comma or point; empty or no number gives 0.
float hoftorflaeche(const QString& text);

// The list of overview `art` (0..2) of the bookings 1..n of the year `jahr`, the farmed area
// as the area box shows it (values per hectare are divided by hoftorflaeche of it).
Bilanzliste hoftoruebersicht(int art, const QList<Hoftorbuchung>& buchungen, const QString& jahr,
                             const QString& flaechentext);
