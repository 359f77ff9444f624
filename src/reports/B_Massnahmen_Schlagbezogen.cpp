/*
 * Builds the "Maßnahmen listen (Schlagbezogen)" dialog with 37 check boxes in two groups. Boxes 0
 * to 8 choose the kinds of booking, 9 to 34 the data fields, and 35 and 36 are two list settings.
 * listen substitutes a default when no kind is ticked. It then copies all 37 boxes into a
 * Schlagbezogenauswahl and reads the time range once. Finally it lets textberichtzeigen run
 * schlagbezogenbericht with the scope condition and step function that textberichtzeigen supplies.
 */
#include "reports/B_Massnahmen_Schlagbezogen.h"

#include "reports/schlagbezogenbericht.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Maßnahmen_Schlagbezogen");
    a.titel = QStringLiteral("Maßnahmen listen (Schlagbezogen)");
    a.zeit = Zeitrahmen::voll(Beschriftung::Jahre, true);
    a.haken = {QStringLiteral("Anbauplanung"),
               QStringLiteral("Nährstoffmessung"),
               QStringLiteral("Saat"),
               QStringLiteral("Ernte"),
               QStringLiteral("Düngung"),
               QStringLiteral("Pflanzenschutz"),
               QStringLiteral("Bodenbearbeitung"),
               QStringLiteral("Pacht"),
               QStringLiteral("Schlagkosten"),
               QStringLiteral("Vorfrucht, aktuelle Frucht, Nachfrucht"),
               QStringLiteral("Flurnummern (Nummer, Größe, Eigentum)"),
               QStringLiteral("Bewirtschaftete Fläche bei Maßnahmen"),
               QStringLiteral("Jahresangabe der Maßnahmen"),
               QStringLiteral("Saat- und Erntegut (Art)"),
               QStringLiteral("Saat- und Erntegut (Sorte)"),
               QStringLiteral("Saat- und Erntemengen je ha"),
               QStringLiteral("Saatkosten und Ernteeinnahmen"),
               QStringLiteral("Dünge- und Pflanzenschutzmittel 1"),
               QStringLiteral("Dünge- und Pflanzenschutzmittel 2"),
               QStringLiteral("Dünge- und Pflanzenschutzmittel 3"),
               QStringLiteral("Dünge- und Pflanzenschutzmittel 4 bis 5"),
               QStringLiteral("Dünge- und Pflanzenschutzkosten"),
               QStringLiteral("Arbeitsart für Bodenbearbeitung"),
               QStringLiteral("Fahrzeug 1"),
               QStringLiteral("Fahrzeug 2"),
               QStringLiteral("Fahrzeugkosten"),
               QStringLiteral("Maschine 1"),
               QStringLiteral("Maschine 2"),
               QStringLiteral("Maschinenkosten"),
               QStringLiteral("Arbeitskraft 1"),
               QStringLiteral("Arbeitskraft 2"),
               QStringLiteral("Personalkosten"),
               QStringLiteral("Gesamtkosten je ha"),
               QStringLiteral("Gesamtkosten"),
               QStringLiteral("Bemerkungen"),
               QStringLiteral("Alle Kostenpunkte bezogen je ha ausweisen statt tatsächliche Kosten"),
               QStringLiteral("Die Datumbezogenen Buchungen mit absteigendem Datum sortieren")};
    // The second group runs to box 36, so it holds the data fields and also the two settings for
    // per-ha costs and descending date.
    a.hakengruppen = {{QStringLiteral("Maßnahmen-Gruppen"), 0, 8},
                      {QStringLiteral("Zu listende Datenfelder / Listeneinstellungen"), 9, 36}};
    a.hakenmuster = 47;
    // The first pair stops at box 34, so Alle and Keine on the data fields leave the two settings
    // 35 and 36 as the user set them. The second pair covers the nine kinds of booking.
    a.alleknoepfe = {{QStringLiteral("&Alle"), true, 9, 34},
                     {QStringLiteral("&Keine"), false, 9, 34},
                     {QStringLiteral("&Alle"), true, 0, 8},
                     {QStringLiteral("&Keine"), false, 0, 8}};
    return a;
}
}  // namespace

B_Massnahmen_Schlagbezogen::B_Massnahmen_Schlagbezogen(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {}

void B_Massnahmen_Schlagbezogen::listen(int) {
    // No kind of booking: the field heads with every data field.
    bool art = false;
    // Only boxes 0 to 8 are kinds of booking; a ticked data field alone does not count.
    for (int i = 0; i <= 8; ++i) art = art || haken(i);
    if (!art) alleauswaehlen(0);
    if (!laufpruefen()) return;
    Schlagbezogenauswahl kon{};
    // All 37 boxes are passed, the two settings included, in the order of aufbau's haken list.
    for (int i = 0; i < 37; ++i) kon[i] = haken(i);
    const Zeitauswahl zeit = zeitauswahl();
    textberichtzeigen(QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!"),
                      [&](const Sqlbedingung& umfang, const std::function<void()>& schritt) {
                          return schlagbezogenbericht(datenbankverbindung(), umfang, zeit, kon, schritt);
                      });
}
