/*
 * A dialog lists the contribution margin per field of the scope. Three boxes in its own area
 * choose merging, farm total only and per-ha figures, and a rule keeps conflicting boxes from
 * staying ticked together. listen gathers scope, time, ticked components and the boxes into a
 * Schlagdeckungsauswahl. It then runs deckungsbeitragschlag under sicher, passing a note the query
 * may show, and hands over the result or a not-found message.
 */
#include "reports/B_Deckungsbeitrag_Schlag.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "core/einstellung.h"
#include "core/globale.h"
#include "platform/dialoge.h"
#include "reports/deckungsbeitraege.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Deckungsbeitrag_Schlag");
    a.titel = QStringLiteral("Deckungsbeitrag nach Schlägen");
    a.zeit = Zeitrahmen::voll(Beschriftung::Jahre);
    a.spalten = deckungsbeitragskomponenten();
    a.spaltenwahl = einstellung::DeckungsbeitragSchlagspalten;
    return a;
}
}  // namespace

B_Deckungsbeitrag_Schlag::B_Deckungsbeitrag_Schlag(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {
    const QString texte[3] = {QStringLiteral("Schläge zusammenfassen (ohne Parzellenaufteilung)"),
                              QStringLiteral("Gesamt-Deckungsbeitrag (ohne Schlagliste)"),
                              QStringLiteral("Berechnung umrechnen je ha")};
    for (int i = 0; i < 3; ++i) {
        auto* k = new QCheckBox(texte[i], this);
        k->setObjectName(QStringLiteral("konschlagzusammen(%1)").arg(i));
        // The rule runs only when a box becomes ticked; unticking changes no other box.
        connect(k, &QCheckBox::toggled, this, [this, i](bool an) {
            if (an) zusammenfassenklick(i);
        });
        konschlagzusammen_[i] = k;
        eigenbereich()->addWidget(k);
    }
    // restored in this order, the rule applying as to a click; the per-ha box is not kept
    behalten(konschlagzusammen_[0], einstellung::DeckungsbeitragSchlaegezusammen);
    // If both boxes were stored ticked, restoring this one unticks box 0, so the total-only choice
    // wins.
    behalten(konschlagzusammen_[1], einstellung::DeckungsbeitragNurSumme);
}

// Ticking box 0 unticks box 1. Ticking box 1 unticks boxes 0 and 2. Ticking box 2 touches nothing,
// so box 2 ticked after box 1 leaves both ticked.
void B_Deckungsbeitrag_Schlag::zusammenfassenklick(int index) {
    if (index == 0) konschlagzusammen_[1]->setChecked(false);
    if (index == 1) {
        konschlagzusammen_[0]->setChecked(false);
        konschlagzusammen_[2]->setChecked(false);
    }
}

void B_Deckungsbeitrag_Schlag::listen(int) {
    if (!laufpruefen()) return;
    Schlagdeckungsauswahl a;
    a.umfang = schlagbedingung(schlagumfang());
    a.zeit = zeitauswahl();
    // Entry i of komponenten takes the tick of column i, for as many entries as komponenten holds.
    for (int i = 0; i < static_cast<int>(a.komponenten.size()); ++i) a.komponenten[i] = spalteangekreuzt(i);
    a.zusammenfassen = konschlagzusammen_[0]->isChecked();
    a.nursumme = konschlagzusammen_[1]->isChecked();
    a.jeha = konschlagzusammen_[2]->isChecked();
    // The note is passed as a callable, and deckungsbeitragschlag decides whether to show it.
    const auto hinweis = [] {
        meldung(QStringLiteral("Hinweis:") + zeilenumbruch + zeilenumbruch +
                QStringLiteral("Sie haben für die Deckungsbeitragsberechnung die Bereiche Reperaturkosten / Ein- und "
                               "Verkäufe (oder Teile davon) ausgewählt. Diese Buchungen lassen sich nicht geziehlt "
                               "einzelnen Schlägen zuordnen. Deshalb werden die Einnahmen und Ausgaben aus diesen "
                               "Bereichen prozentual zur Schlagfläche den Schlägen zugeordnet."));
    };
    const QString keinedaten = QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!");
    std::optional<Berichtsliste> l;
    if (!sicher([&] {
            l = deckungsbeitragschlag(
                datenbankverbindung(), a, hinweis, [this](int n) { fortschrittbeginnen(n); },
                [this] { fortschrittweiter(); });
        }))
        return;
    // No list means nothing was found. The progress is ended by hand before the message, since
    // listeuebergeben is not reached.
    if (!l) {
        fortschrittbeenden();
        meldung(keinedaten);
        return;
    }
    listeuebergeben(*l, keinedaten);
}
