#pragma once
// Yearly maximum doses: per field the amount per ha of one agent or fertiliser booked in a crop
// year against its yearly maximum per ha from the master data.
#include <QStringList>
#include <functional>
#include <optional>

#include "reports/berichtswerkzeug.h"

// art 0: plant-protection agent (Pflanzenschutz, StammPfSchutz); 1: fertiliser (Düngung, StammDüngemittel).
QStringList maxmittelliste(const Datenbank& db, int art);
// The yearly maximum per ha of the agent; 0 when it has none.
float jahresmaximum(const Datenbank& db, int art, const QString& mittel);
// One row per field of the scope (only those over the maximum with `nurueber`); no value when
// the scope holds no field.
std::optional<Berichtsliste> maxmengenliste(const Datenbank& db, int art, const QString& mittel, float maximum,
                                            const Sqlbedingung& umfang, int jahr, bool nurueber,
                                            const std::function<void(int anzahl)>& beginn = {},
                                            const std::function<void()>& schritt = {});
