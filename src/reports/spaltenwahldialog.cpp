/*
 * Builds a column-choice dialog on the report frame, which gets the Spaltenwahl's offered columns
 * and sort entries. A run checks the settings, builds the list inside sicher, and hands the list
 * on together with a no-data message.
 */
#include "reports/spaltenwahldialog.h"

#include "platform/dialoge.h"

namespace {
Berichtsaufbau mitspalten(Berichtsaufbau a, const Spaltenwahl& w) {
    a.spalten = w.angebot();
    a.sortierungen = w.sortierungen();
    // The aufbau's absteigend flag is set to true for every such dialog, whatever the caller
    // passed.
    a.absteigend = true;
    return a;
}
}  // namespace

Spaltenwahldialog::Spaltenwahldialog(Berichtsaufbau aufbau, Spaltenwahl wahl, QWidget* eltern)
    : Berichtsrahmen(mitspalten(std::move(aufbau), wahl), eltern), wahl_(std::move(wahl)) {}

void Spaltenwahldialog::listen(int) {
    // vordemlauf runs only after laufpruefen has passed; either returning false ends the run
    // before any query.
    if (!laufpruefen() || !vordemlauf()) return;
    const Zeitauswahl zeit = zeitauswahl();
    Berichtsliste l;
    if (!sicher([&] {
            l = spaltenwahlliste(
                datenbankverbindung(), wahl_, angekreuztespalten(), sortierung(), absteigend(),
                schlagbedingung(schlagumfang()),
                zeitbedingung(zeit, wahl_.tabelle + QStringLiteral(".Jahr"), wahl_.tabelle + QStringLiteral(".Datum")),
                spaltenwahlzelle, nurletzte(), [this](int n) { fortschrittbeginnen(n); },
                [this] { fortschrittweiter(); });
        }))
        return;
    listeuebergeben(l, QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!"));
}
