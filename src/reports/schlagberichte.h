#pragma once
// The lists over the field register of a crop year: the field statistics (ownership of fields
// and parcels, the crop-plan overview, the averages of the field attributes), the grouped field
// and parcel lists, and the field list and parcel list with the columns the user picks.
#include <QStringList>
#include <functional>

#include "reports/berichtswerkzeug.h"

// ---- field statistics (the managed fields of a crop year) ----

// Areas, shares and counts per kind of ownership of the fields and of their parcels. Empty when
// neither the fields nor the parcels have an area.
Berichtsliste eigentumsstatistik(const Datenbank& db, int jahr);
// The planned main and catch crops per crop and variety, then per crop; with `schlaege` the
// fields of each main crop as lines of their own.
Berichtsliste anbauplanuebersicht(const Datenbank& db, int jahr, bool schlaege);
// Average, minimum and maximum of fifteen field attributes: always fifteen rows.
Berichtsliste schlagdurchschnittswerte(const Datenbank& db, int jahr);

// ---- grouped lists ----

// The captions of the nine grouped lists, in the order of their buttons.
QStringList gruppierungen();
// List `liste` (0..8) of the fields of the scope, or of every parcel of crop year `jahr`
// (lists 5 and 6). The soil class shows the names in `bodenarten` (the settings' four names).
Berichtsliste gruppierteliste(const Datenbank& db, int liste, const Sqlbedingung& umfang, int jahr,
                              const QStringList& bodenarten);

// ---- field list and parcel list with chosen columns ----

// The columns of Schläge on offer (every column but ID, in the table's order) and the sort
// entries ("Schlag, Parzelle" in place of "Schlag").
QStringList schlaglistenspalten();
QStringList schlaglistensortierungen();
// The fields of the scope with the chosen columns (names of the offer; others are left out),
// sorted by sort entry `sortierung`, its last column descending with `absteigend`.
Berichtsliste schlagdatenliste(const Datenbank& db, const QStringList& gewaehlt, int sortierung, bool absteigend,
                               const Sqlbedingung& umfang, const QStringList& bodenarten,
                               const std::function<void(int)>& beginn = {}, const std::function<void()>& schritt = {});

// The fifteen columns of the parcel list and its sort entries.
QStringList flurnummernspalten();
QStringList flurnummernsortierungen();
// The parcels of crop year `jahr` of the fields of the scope (selected by the field's
// ownership), with the chosen columns; Eigentum is the parcel's.
Berichtsliste flurnummernliste(const Datenbank& db, const QStringList& gewaehlt, int sortierung, bool absteigend,
                               const Sqlbedingung& umfang, int jahr, const std::function<void(int)>& beginn = {},
                               const std::function<void()>& schritt = {});

// The name of soil class `wert` (0..3; an empty value counts 0); another number stands as it is.
QString bodenartname(const Wert& wert, const QStringList& bodenarten);
