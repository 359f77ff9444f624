/*
 * Builds the "Maßnahmen listen (Ereignisbericht)" dialog with twelve check boxes and a pair of
 * Alle/Keine buttons that span boxes 0 to 11. listen first fills in a default when none of the
 * leading boxes is ticked. It then copies the twelve boxes into an Ereignisauswahl and reads the
 * time range once. Finally it passes a callback to textberichtzeigen. That callback gives
 * ereignisbericht the scope condition and the step function it receives, and returns the report
 * text.
 */
#include "reports/B_Massnahmen_Ereignisbericht.h"

#include "reports/ereignisbericht.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Maßnahmen_Ereignisbericht");
    a.titel = QStringLiteral("Maßnahmen listen (Ereignisbericht)");
    a.zeit = Zeitrahmen::voll(Beschriftung::Jahre);
    a.haken = {QStringLiteral("Nährstoffmessung"),
               QStringLiteral("Saat"),
               QStringLiteral("Ernte"),
               QStringLiteral("Düngung"),
               QStringLiteral("Pflanzenschutz"),
               QStringLiteral("Bodenbearbeitung"),
               QStringLiteral("Vorfrucht, aktuelle Frucht, Nachfrucht"),
               QStringLiteral("Flurnummern (Nummer, Größe, Eigentum)"),
               QStringLiteral("Bewirtschaftete Fläche bei Maßnahmen"),
               QStringLiteral("Jahresangabe der Maßnahmen"),
               QStringLiteral("Maßnahmenkosten je ha"),
               QStringLiteral("Maßnahmenkosten")};
    a.hakentitel = QStringLiteral("Ereignisbericht-Einstellungen");
    a.hakenmuster = 48;
    a.alleknoepfe = {{QStringLiteral("&Alle"), true, 0, 11}, {QStringLiteral("&Keine"), false, 0, 11}};
    return a;
}
}  // namespace

B_Massnahmen_Ereignisbericht::B_Massnahmen_Ereignisbericht(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {}

void B_Massnahmen_Ereignisbericht::listen(int) {
    // Nothing to list among the kinds, blocks and area: every box is ticked. The three
    // column boxes after them do not count.
    bool etwas = false;
    for (int i = 0; i <= ehFlaeche; ++i) etwas = etwas || haken(i);
    if (!etwas) alleauswaehlen(0);
    if (!laufpruefen()) return;

    Ereignisauswahl kon{};
    // The Ereignisauswahl takes the boxes by position, so the order in aufbau's haken list is the
    // order the report reads them in.
    for (int i = 0; i < 12; ++i) kon[i] = haken(i);
    // The time range is read before the callback is built, and the callback uses this copy by
    // reference.
    const Zeitauswahl zeit = zeitauswahl();
    textberichtzeigen(QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Schläge gefunden!"),
                      [&](const Sqlbedingung& umfang, const std::function<void()>& schritt) {
                          return ereignisbericht(datenbankverbindung(), umfang, zeit, kon, schritt);
                      });
}
