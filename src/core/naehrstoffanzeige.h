#pragma once
// The fertiliser need that the fertilising window shows beside its boxes: for one field and one
// planned crop year, per hectare in kg, the Soll, Ist and Rest of N, P2O5, K2O, MgO, Kalk and
// Schwefel. The calculation belongs to the fertiliser planning, which sits above the booking
// windows; the application hands it to this table at start.
#include <QString>
#include <array>
#include <functional>

class Datenbank;

struct Naehrstoffanzeige {
    std::array<float, 6> soll{};
    std::array<float, 6> ist{};
    std::array<float, 6> rest{};
};

using Naehrstoffanzeigerechner =
    std::function<Naehrstoffanzeige(const Datenbank& db, qint64 schlagid, const QString& planjahr)>;

void naehrstoffanzeigerechnersetzen(Naehrstoffanzeigerechner rechner);
// All zero while no calculation is set; database errors reach the caller.
Naehrstoffanzeige naehrstoffanzeigeberechnen(const Datenbank& db, qint64 schlagid, const QString& planjahr);
