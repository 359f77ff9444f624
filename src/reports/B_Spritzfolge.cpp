/*
 * Configures the spray-sequence dialog with the full time frame, with a step of the up-down arrows
 * putting the focus back on the year box. After the frame's checks, spritzfolge reads the rows
 * inside sicher and steps a five-step progress bar, and the list goes to the list window.
 */
#include "reports/B_Spritzfolge.h"

#include "core/globale.h"
#include "platform/dialoge.h"
#include "reports/spritzfolge.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Spritzfolge");
    a.titel = QStringLiteral("Spritzfolge (EUREPGAP) listen");
    a.zeit = Zeitrahmen::voll(Beschriftung::Jahre, true);
    return a;
}
}  // namespace

B_Spritzfolge::B_Spritzfolge(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {}

void B_Spritzfolge::listen(int) {
    if (!laufpruefen()) return;
    Berichtsliste l;
    if (!sicher([&] {
            // The bar is sized to five up front, and the callback passed to spritzfolge advances
            // it; fortschrittweiter keeps the bar within that range.
            fortschrittbeginnen(5);
            l = spritzfolge(datenbankverbindung(), schlagbedingung(schlagumfang()), zeitauswahl(), tagesdatum,
                            [this] { fortschrittweiter(); });
        }))
        return;
    fortschrittbeenden();
    listeuebergeben(l, QStringLiteral("Es wurden keine Daten gefunden!"));
}
