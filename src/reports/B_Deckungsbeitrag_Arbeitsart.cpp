/*
 * A dialog lists costs per resource in a mode taken from uebergabetext. The mode is read once for
 * the title and copied into modus_ when the dialog is built. listen runs kostenliste under sicher.
 * A run that carries a message shows it in place of the list.
 */
#include "reports/B_Deckungsbeitrag_Arbeitsart.h"

#include "core/globale.h"
#include "core/sanduhr.h"
#include "platform/dialoge.h"
#include "reports/ressourcenberichte.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Deckungsbeitrag_Arbeitsart");
    a.titel = QStringLiteral("Deckungsbeitrag (") + uebergabetext + QStringLiteral(")");
    a.zeit = Zeitrahmen::voll(Beschriftung::Jahre);
    return a;
}
}  // namespace

B_Deckungsbeitrag_Arbeitsart::B_Deckungsbeitrag_Arbeitsart(QWidget* eltern)
    : Berichtsrahmen(aufbau(), eltern), modus_(uebergabetext) {}

void B_Deckungsbeitrag_Arbeitsart::listen(int) {
    if (!laufpruefen()) return;
    Berichtslauf lauf;
    if (!sicher([&] {
            lauf = kostenliste(
                datenbankverbindung(), modus_, schlagbedingung(schlagumfang()), zeitauswahl(),
                [this](int n) {
                    // Starting the progress also shows the hourglass, so the wait is visible from
                    // the query's first step.
                    fortschrittbeginnen(n);
                    sanduhrzeigen();
                },
                [this] { fortschrittweiter(); });
        }))
        return;
    if (!lauf.meldung.isEmpty()) {
        // The normal pointer is restored before the message, since no list is handed over on this
        // path.
        normalzeiger();
        meldung(lauf.meldung);
        return;
    }
    listeuebergeben(lauf.liste, QStringLiteral("Es wurden keine Daten gefunden!"));
}
