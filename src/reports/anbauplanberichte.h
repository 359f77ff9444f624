#pragma once
// The crop-plan reports: the crop plans overlapping a range of crop years with chosen columns,
// the requirements of the plans in force in one year, and required against booked passes.
#include <QStringList>
#include <functional>

#include "reports/berichtswerkzeug.h"
#include "reports/spaltenwahlliste.h"

// What the crop-plan list offers: Schlag, Parzelle, Schlagfläche_ha and every column of
// Anbauplanung but ID; its sort entries ("Schlag, Parzelle, Jahr_von, Jahr_bis", ...).
Spaltenwahl anbauspalten();

// True when both range years are whole numbers of four digits and the first is not later.
bool anbauzeitraumgueltig(const QString& von, const QString& bis);
// The plans overlapping the years von..bis (bound), main crops only with `nurhauptfrucht`.
Sqlbedingung anbauueberlappung(int von, int bis, bool nurhauptfrucht);

// The crop-plan list.
Berichtsliste anbauplanliste(const Datenbank& db, const QStringList& spalten, int sortierung, bool absteigend,
                             bool nurhauptfrucht, const Sqlbedingung& umfang, int von, int bis,
                             const std::function<void(int anzahl)>& beginn = {},
                             const std::function<void()>& schritt = {});

// Seed, harvest, fertilisers and agents that the plans in force in `jahr` need, on every field
// with a row in that year; `jahrtext` as typed heads the two columns.
Berichtsliste anbaubedarfe(const Datenbank& db, int jahr, const QString& jahrtext,
                           const std::function<void()>& schritt = {});

// Every main-crop plan in force in `jahr` on the fields of the scope, with a "Soll/Ist" row of
// its required passes against the field's bookings of that year.
Berichtsliste sollistliste(const Datenbank& db, const Sqlbedingung& umfang, int jahr, int sortierung, bool absteigend,
                           const std::function<void(int anzahl)>& beginn = {},
                           const std::function<void()>& schritt = {});
