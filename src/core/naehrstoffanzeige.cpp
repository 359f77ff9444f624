/*
 * Holds the calculation in a function-local static that naehrstoffanzeigeberechnen calls; each
 * call to naehrstoffanzeigerechnersetzen replaces the previous one.
 */
#include "core/naehrstoffanzeige.h"

namespace {
Naehrstoffanzeigerechner& rechner() {
    static Naehrstoffanzeigerechner r;
    return r;
}
}  // namespace

void naehrstoffanzeigerechnersetzen(Naehrstoffanzeigerechner r) { rechner() = std::move(r); }

Naehrstoffanzeige naehrstoffanzeigeberechnen(const Datenbank& db, qint64 schlagid, const QString& planjahr) {
    return rechner() ? rechner()(db, schlagid, planjahr) : Naehrstoffanzeige{};
}
