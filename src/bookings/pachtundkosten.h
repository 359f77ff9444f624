#pragma once
// What the lease and field-cost booking windows compute and look up apart from the window: the
// rows of their cost panels, the tenant's master row, and the compensation payment that the
// field's main-crop plan brings from the crop master data.
#include <QString>
#include <array>

#include "bookings/einsatzkosten.h"

class Datenbank;

// The lease panel: row 0 the expenses, row 1 the receipts with their sign turned, row 2 the sum
// of rows 0 and 1 as shown (rounded to two decimals): a net cost above 0, a net income below.
std::array<Kostenzeile, 3> pachtkosten(float ausgabenha, float ausgaben, float einnahmenha, float einnahmen);

// The field-cost panel's one row from the six pairs (per ha, total) in the window's order:
// insurance, drying, interest and other expenses count as costs, other income and the
// compensation payment against them. The total is the sum of the totals, not per ha × area.
Kostenzeile schlagkosten(const std::array<float, 12>& betraege);

// The master row of a tenant or landlord (Pächter) as a lease booking adds it.
struct Paechterstamm {
    QString name;       // as stored (feldtextsql)
    QString bemerkung;  // as stored
    QString von, bis;   // the lease period, "dd.mm.yyyy" or "" (stored as Null)
    float einnahmenha = 0;
    float ausgabenha = 0;
};
bool paechtervorhanden(const Datenbank& db, const QString& name);
void paechteranlegen(const Datenbank& db, const Paechterstamm& p);

// The compensation payment per ha of the field's main crop planned for the crop year `jahr`: the
// crop and variety of the first such plan and Zuschuss_ha of that crop (0 when the crop or its
// payment is missing).
struct Ausgleichszahlung {
    bool plangefunden = false;
    QString fruchtart, fruchtsorte;
    float jeha = 0;
};
Ausgleichszahlung ausgleichszahlungsuchen(const Datenbank& db, qint64 feld, qint64 jahr);
