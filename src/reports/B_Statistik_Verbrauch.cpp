/*
 * Builds the consumption statistics with two run buttons and a kept cost box. The box, the shared
 * pure-nutrient setting, the scope and the time range go to verbrauchsliste. Button 1 lists
 * plant-protection agents, and button 0 lists fertilisers.
 */
#include "reports/B_Statistik_Verbrauch.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "core/einstellung.h"
#include "core/globale.h"
#include "core/sanduhr.h"
#include "platform/dialoge.h"
#include "reports/ressourcenberichte.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Statistik_Verbrauch");
    a.titel = QStringLiteral("Verbrauchs-Statistik");
    a.zeit = Zeitrahmen::voll(Beschriftung::Jahre);
    a.okknoepfe = {QStringLiteral("Verbrauchsstatistik &Düngemittel"),
                   QStringLiteral("Verbrauchsstatistik &Pflanzenschutzmittel")};
    return a;
}
}  // namespace

B_Statistik_Verbrauch::B_Statistik_Verbrauch(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {
    konmitkosten_ = new QCheckBox(QStringLiteral("Kosten mitberechnen"), this);
    konmitkosten_->setObjectName(QStringLiteral("konmitkosten"));
    eigenbereich()->addWidget(konmitkosten_);
    behalten(konmitkosten_, einstellung::VerbrauchMitKosten);
}

void B_Statistik_Verbrauch::listen(int knopf) {
    if (!laufpruefen()) return;
    Berichtslauf lauf;
    if (!sicher([&] {
            // knopf == 1 selects plant protection, and any non-zero value of the
            // ReinnaehrstoffeInDt setting counts as true.
            lauf = verbrauchsliste(
                datenbankverbindung(), knopf == 1, konmitkosten_->isChecked(),
                einstellwerte[einstellung::ReinnaehrstoffeInDt] != 0, schlagbedingung(schlagumfang()), zeitauswahl(),
                [this](int n) {
                    fortschrittbeginnen(n);
                    sanduhrzeigen();
                },
                [this] { fortschrittweiter(); });
        }))
        return;
    // A message from verbrauchsliste is shown in place of the list, once the pointer is set back
    // from the hourglass.
    if (!lauf.meldung.isEmpty()) {
        normalzeiger();
        meldung(lauf.meldung);
        return;
    }
    listeuebergeben(lauf.liste, QStringLiteral("Es wurden keine Daten gefunden!"));
}
