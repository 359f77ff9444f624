/*
 * Stores the open booking list in one file-local pointer; nullptr means none.
 */
#include "bookings/buchungsliste.h"

namespace {
Buchungsliste* offene = nullptr;
}

Buchungsliste* offenebuchungsliste() { return offene; }
void offenebuchungslistesetzen(Buchungsliste* liste) { offene = liste; }
