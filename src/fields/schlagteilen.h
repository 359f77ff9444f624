#pragma once
// Splitting one field of the chosen crop year into two new fields: the input checks, and the
// run that stores the two new Schläge rows, shares the old field's rows out between them and
// removes the old field from that year.
#include <QString>
#include <functional>

// One of the two new fields as typed in the split window.
struct Teilschlag {
    QString schlag;
    QString parzelle;
    float flaeche = 0;     // Schlagfläche_ha
    float flaechebew = 0;  // Fläche_Bew
    float dbfaktor = 1;    // DB_Faktor
};

// The reasons why the split cannot run, one line each ending in CR LF; "" when it can.
// altflaeche and altflaechebew are the old field's areas as its labels show them.
QString schlagteilungpruefen(const Teilschlag& eins, const Teilschlag& zwei, float altflaeche, float altflaechebew);
// The refusal shown for the reasons above.
QString schlagteilungsablehnung(const QString& gruende);

// Called after each step of a split with its number (1 for the parcels, 2 to 12 for the
// copies, 13 after the deletions); a test throws from it to see the split fail half-way.
using Teilungsschritt = std::function<void(int schritt)>;

struct Teilungsergebnis {
    qint64 id1 = 0;
    qint64 id2 = 0;
};

// The whole split of field `altid` in crop year `jahr`: the two new Schläge rows (copies of
// the old row with the typed names, areas and factors, IDs from neueschlagid), then
// schlagzeilenteilen with each new field's share of altflaechebew. One transaction: a failure
// leaves the database as it was and throws DatenbankFehler.
Teilungsergebnis schlagteilen(qint64 altid, const Teilschlag& eins, const Teilschlag& zwei, float altflaechebew,
                              qint64 jahr, const Teilungsschritt& nachschritt = {});

// Carries the rows hanging on the old field over to the two new ones: its parcels of `jahr`
// move to field 1 (the old field keeps none of them); notes and nematode findings are copied
// to field 1; crop plans and soil tests to both; every booking of
// every crop year to both, its totals scaled by the field's share, with the observations of
// plant-protection bookings. Then deletes the old field's bookings of `jahr`, their
// observations and its Schläge row of `jahr`. Runs on `datenbank`, inside the caller's
// transaction.
void schlagzeilenteilen(qint64 altid, qint64 id1, qint64 id2, float anteil1, float anteil2, qint64 jahr,
                        const Teilungsschritt& nachschritt = {});
