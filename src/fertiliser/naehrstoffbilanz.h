#pragma once
// The three balances computed from the bookings, each as the rows of its list: the nutrient
// inputs by fertilising, the field-stall balance (inputs against the removals by harvest) and
// the humus balance; and the two hint pages. They read the database only. Amounts are formed in
// single precision from unrounded values and rounded only when shown.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "fertiliser/bilanzliste.h"
#include "platform/datenbank.h"

struct Bilanzoptionen {
    int umfang = 0;                // field scope 0..8 of the chosen crop year
    QString von, bis;              // first and last day "dd.mm.yyyy", or first and last crop year (humus)
    QString prozent;               // the organic-N percentage box
    bool einzelbuchungen = false;  // nutrient inputs: every application as a row of its own
    bool aufsplitten = false;      // humus: formation and decay per year
    // Called once per field with the number of fields done and of all fields.
    std::function<void(int, int)> fortschritt;
};

// The organic-N percentage the balances count: the box's leading number, 0 for an empty box
// (the box holds 50..100 once it has been left).
float organischerstickstoffanteil(const QString& boxtext);

// The rows of each list. Throw Bilanzfehler for: scope 3 without a current field, a wrong
// period, no field in the scope. An empty list means "no data".
Bilanzliste naehrstoffgaben(const Datenbank& db, const Bilanzoptionen& o);
Bilanzliste feldstallbilanz(const Datenbank& db, const Bilanzoptionen& o);
Bilanzliste humusbilanz(const Datenbank& db, const Bilanzoptionen& o);

// The hint pages of the field-stall and the humus balance (36 and 62 lines).
QStringList duengeverordnunghinweise();
QStringList humushinweise();
// Writes a hint page into the program folder (Windows-1252, CR LF); returns its full path.
// Throws Bilanzfehler when it cannot be written.
QString hinweisdateischreiben(const QString& name, const QStringList& zeilen);
