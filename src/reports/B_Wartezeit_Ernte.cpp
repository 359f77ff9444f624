/*
 * Configures the harvest waiting-period report: the full time frame, one check box that is not
 * kept, and no progress bar. The run passes the box's state to wartezeitenernte together with the
 * scope and the time range.
 */
#include "reports/B_Wartezeit_Ernte.h"

#include "reports/wartezeitberichte.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Wartezeit_Ernte");
    a.titel = QStringLiteral("Eingehaltene Wartezeiten bei Ernten");
    a.schlagauswahltitel = QStringLiteral("Schlagauswahl (nur aktuelles Wirtschaftsjahr)");
    a.zeit = Zeitrahmen::voll(Beschriftung::Jahre);
    a.zeit.titel = QStringLiteral("Zeitbereich (für Ernten und Pflanzenschutz)");
    // the check box is not kept: it starts unticked at every opening
    a.haken = {QStringLiteral("Nur Ernten listen, bei denen die Wartezeit nicht eingehalten wurde")};
    // With hakenarray false the single box is named `kon` rather than kon(0); the run still reads
    // it as haken(0).
    a.hakenarray = false;
    // No progress bar, so the run makes no fortschritt calls.
    a.fortschritt = false;
    return a;
}
}  // namespace

B_Wartezeit_Ernte::B_Wartezeit_Ernte(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {}

void B_Wartezeit_Ernte::listen(int) {
    if (!laufpruefen()) return;
    Berichtsliste l;
    if (!sicher([&] {
            l = wartezeitenernte(datenbankverbindung(), schlagbedingung(schlagumfang()), zeitauswahl(), haken(0));
        }))
        return;
    listeuebergeben(l, QStringLiteral("Es wurden keine Daten gefunden!"));
}
