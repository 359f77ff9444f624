/*
 * Builds the field statistics: no field scope, one year box, three ok buttons in a single column,
 * a box for listing fields in the crop-plan overview, and a note. Button 0 lists ownership and
 * button 2 the field averages, both for the chosen crop year. Button 1 lists the crop-plan
 * overview for the typed year, with fields listed when the box is ticked.
 */
#include "reports/B_Statistik_Schlaege.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/globale.h"
#include "core/sanduhr.h"
#include "platform/dialoge.h"
#include "reports/schlagberichte.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Statistik_Schläge");
    a.titel = QStringLiteral("Schlag-Statistik");
    a.schlagauswahl = false;
    a.zeit = Zeitrahmen::nurjahre(1, Zeitrahmen::Verlassen::Ergaenzen, true);
    a.zeit.titel = QStringLiteral("WJ/Erntejahr der Anbauplanübersicht");
    // Box 0 starts at gewaehlteswj when the dialog opens, so the overview defaults to the chosen
    // crop year.
    a.zeit.wirtschaftsjahrboxen = {0};
    a.okknoepfe = {QStringLiteral("&Eigentumsverhältnisse"),
                   QStringLiteral("&Anbauplanübersicht für das WJ/Erntejahr -->"),
                   QStringLiteral("Schlag-&Durchschnittswerte")};
    a.okspalten = 1;
    return a;
}
}  // namespace

B_Statistik_Schlaege::B_Statistik_Schlaege(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {
    kon_ = new QCheckBox(QStringLiteral("In der Anbauplanübersicht die Schläge (nur Hauptfrucht) listen"), this);
    kon_->setObjectName(QStringLiteral("kon"));
    eigenbereich()->addWidget(kon_);
    auto* hinweis = new QLabel(QStringLiteral("Hinweis zur Schlagstatistik: Für die Schlagstatistik werden alle als "
                                              "bewirtschaftet markierten Schläge berücksichtigt."),
                               this);
    hinweis->setObjectName(QStringLiteral("Label1"));
    hinweis->setWordWrap(true);
    eigenbereich()->addWidget(hinweis);
}

// Unticked at every load and never registered with behalten, so the box is not kept.
void B_Statistik_Schlaege::mitgliedladen() { kon_->setChecked(false); }

void B_Statistik_Schlaege::listen(int knopf) {
    // the crop-plan overview takes the year box, the others the chosen crop year
    int jahr = gewaehlteswj.toInt();
    // This run calls no laufpruefen; the year check below is its only check, and it applies to
    // button 1 only.
    if (knopf == 1) {
        const QString t = findChild<QLineEdit*>(QStringLiteral("t(0)"))->text().trimmed();
        // Text that is not a whole number becomes 0 and fails the range check just as an
        // out-of-range year does, e.g. "19a5" → 0 → the message.
        jahr = ganzzahltext(t) ? t.toInt() : 0;
        if (jahr < 1900 || jahr > 2099) {
            meldung(QStringLiteral("Das Jahr für die Anbauplanung muß zwischen 1900 und 2099 liegen."));
            return;
        }
    }
    Berichtsliste l;
    if (!sicher([&] {
            sanduhrzeigen();
            if (knopf == 0)
                l = eigentumsstatistik(datenbankverbindung(), jahr);
            else if (knopf == 1)
                l = anbauplanuebersicht(datenbankverbindung(), jahr, kon_->isChecked());
            else
                l = schlagdurchschnittswerte(datenbankverbindung(), jahr);
        }))
        return;
    listeuebergeben(l, QStringLiteral("Es wurden keine Daten gefunden!"));
}
