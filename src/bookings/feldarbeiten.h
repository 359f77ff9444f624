#pragma once
// What the sowing, harvest and soil-cultivation windows compute and look up apart from their
// boxes: the cost lines of the product and the work block, the plant-protection waiting time a
// harvest must keep, and the crop plan a sowing may extend.
#include <QString>
#include <array>

#include "bookings/einsatzkosten.h"
#include "platform/datenbank.h"

enum class Feldarbeit { Saat, Ernte, Bodenbearbeitung };

// The numbers of the boxes tz(0) to tz(20) as zahlausstring reads them (single precision).
using Feldarbeitszahlen = std::array<float, 21>;

// Row 0 of the cost panel: the seed (price per dt × quantity), the harvest's revenue as a
// negative cost, or the work's expenses less its income, each per ha and per hour.
Kostenzeile feldarbeitsprodukt(Feldarbeit art, const Feldarbeitszahlen& n);
// The harvest's quality adjustment (row 5): the deviation of the value content in steps of
// 0.1 % times the money per step and dt times the harvest; above the average it is income.
Kostenzeile qualitaetsabweichung(const Feldarbeitszahlen& n);
// The work block of the boxes tz(0), tz(4) to tz(17).
Einsatzwerte feldarbeitseinsatz(const Feldarbeitszahlen& n);

// The whole panel as the window shows it: rows 0 to 4, for the harvest row 5 and the revenue
// (row 4 times -1); the total adds the rows as shown (two decimals).
struct Feldarbeitskosten {
    std::array<Kostenzeile, 6> zeilen{};
    Kostenzeile einnahme;
};
Feldarbeitskosten feldarbeitskosten(Feldarbeit art, const Feldarbeitszahlen& n);

// The latest end of a waiting time ("dd.mm.yyyy") among the field's plant-protection bookings
// dated on or before the harvest date ("dd.mm.yyyy"); "" when there is none.
QString wartezeitbis(const Datenbank& db, qint64 feldid, const QString& erntedatum);

// Whether the field's crop plan holds the crop and variety (stored form) for the year.
bool anbauplanhat(const Datenbank& db, qint64 feldid, const QString& art, const QString& sorte, qint64 jahr);
// Adds the crop to the field's crop plan for the year: as main crop unless the field has one for
// that year already. Returns the row's `Hauptfrucht`.
QString anbauplanergaenzen(const Datenbank& db, qint64 feldid, const QString& art, const QString& sorte, qint64 jahr);
// Brings the crop sequence of the field's rows of every crop year up to date.
void fruchtfolgenaktualisieren(const Datenbank& db, qint64 feldid);
