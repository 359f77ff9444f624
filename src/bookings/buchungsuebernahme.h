#pragma once
// Bookings taken from another crop year: every booking of the chosen kinds of the given fields
// whose Jahr is the source year (and that has a Datum) is copied as a new row with Jahr = the
// target year and Datum moved by the difference of the years; everything else stays as it was.
#include <QList>
#include <array>
#include <functional>

class Datenbank;

// The seven kinds in the order of their boxes: Saat, Ernte, Düngung, Pflanzenschutz, Pacht,
// Schlagkosten, Bodenbearbeitung.
using Uebernahmearten = std::array<bool, 7>;
using Uebernahmezaehler = std::array<int, 7>;

// Copies in the step order Saat, Ernte, Pacht, Schlagkosten, Bodenbearbeitung, Düngung,
// Pflanzenschutz per field, all in one transaction (nothing is written when a row fails).
// `schritt` is called once per field. Returns the rows written per kind.
Uebernahmezaehler buchungenuebernehmen(const Datenbank& db, const QList<qint64>& feldids, int quelljahr, int zieljahr,
                                       const Uebernahmearten& arten, const std::function<void()>& schritt = {});
