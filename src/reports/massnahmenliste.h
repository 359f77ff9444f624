#pragma once
// The operations list: the bookings of one booking table with the columns the user picks,
// joined with their field's row of the chosen crop year, sorted by a chosen column.
#include <QStringList>
#include <functional>

#include "reports/berichtswerkzeug.h"

// The eight lists: 0 Saat, 1 Ernte, 2 Düngung, 3 Pflanzenschutz, 4 Bodenbearbeitung,
// 5 Schlagkosten, 6 Schlagnotizen, 7 Pacht.
QString massnahmentabelle(int liste);
// The columns offered: Schlag, Parzelle, Schlagfläche_ha, then every column of the table but ID,
// in the table's order (from the schema catalog).
QStringList massnahmenspalten(int liste);
// The sort entries: "Schlag, Parzelle, Datum", then the offered columns from Parzelle on.
QStringList massnahmensortierungen(int liste);

// The list of the chosen columns (names not offered are left out), sorted by entry `sortierung`
// of massnahmensortierungen (with `absteigend` the last sort column descends).
Berichtsliste massnahmenliste(const Datenbank& db, int liste, const QStringList& spalten, int sortierung,
                              bool absteigend, const Sqlbedingung& umfang, const Zeitauswahl& zeit,
                              const std::function<void(int anzahl)>& beginn = {},
                              const std::function<void()>& schritt = {});
