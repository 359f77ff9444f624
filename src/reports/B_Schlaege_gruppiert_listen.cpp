/*
 * Builds the dialog that groups the fields of the chosen crop year. There is one button per
 * grouping from gruppierungen, set out in three columns. The index of the pressed button is passed
 * as knopf to gruppierteliste. The soil-class texts from the settings and the year from
 * gewaehlteswj go with it. The result is handed to the list window.
 */
#include "reports/B_Schlaege_gruppiert_listen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/einstellung.h"
#include "core/globale.h"
#include "reports/schlagberichte.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Schläge_gruppiert_listen");
    a.titel = QStringLiteral("Schläge listen nach Gruppierungen");
    a.okknoepfe = gruppierungen();
    // The grouping buttons are arranged in three columns.
    a.okspalten = 3;
    return a;
}
}  // namespace

B_Schlaege_gruppiert_listen::B_Schlaege_gruppiert_listen(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {
    auto* bez = new QLabel(QStringLiteral("Schläge/Parzellen gruppieren nach..."), this);
    bez->setObjectName(QStringLiteral("bez(1)"));
    eigenbereich()->addWidget(bez);
}

void B_Schlaege_gruppiert_listen::listen(int knopf) {
    if (!schlagauswahlpruefen()) return;
    QStringList bodenarten;
    // The soil-class texts are taken from the settings from Bodenklasse0 to Bodenklasse3
    // inclusive, in that order.
    for (int i = einstellung::Bodenklasse0; i <= einstellung::Bodenklasse3; ++i) bodenarten << einstelltexte[i];
    Berichtsliste l;
    if (!sicher([&] {
            l = gruppierteliste(datenbankverbindung(), knopf, schlagbedingung(schlagumfang()), gewaehlteswj.toInt(),
                                bodenarten);
        }))
        return;
    listeuebergeben(l, QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Schläge gefunden!"));
}
