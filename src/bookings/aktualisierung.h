#pragma once
// The bulk rebuild of the fields' derived columns: last operations per field and kind, the crop
// sequence of every field row of every crop year, and the shift of all crop plans by one year.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class Datenbank;

// Crop sequence of every row of Schläge in every crop year.
void fruchtfolgeallerschlaege(const Datenbank& db);

// For each field ID (the main list's rows) the last-operation columns of the ticked kinds
// 0..3 (sowing, harvest, fertilising, plant protection); then, with arten[4], the crop sequence
// of all fields. One transaction; `schritt` is called once per field (a progress bar).
void datenaktualisieren(const Datenbank& db, const QStringList& feldids, const std::array<bool, 5>& arten,
                        const std::function<void()>& schritt = {});

// Moves Jahr_von and Jahr_bis of every crop plan by `richtung` (+1 or -1) and rebuilds the crop
// sequence of all fields, in one transaction.
void anbauplanungverschieben(const Datenbank& db, int richtung);
