/*
 * Report window for Reperaturkosten with four buttons: the plain list, two grouped lists and the
 * yearly overview. aufbau builds the layout with a year-based time range, the saved column choice
 * and three sort boxes, and names the four buttons. The constructor adds filters for vehicle and
 * machine. listen dispatches on the button index: each branch fills a Listeninhalt and an error
 * text, and the shared end shows the error or passes the list on.
 */
#include "farm/V_Wartung_Reperatur_Listen.h"

#include <QLineEdit>

#include "core/einstellung.h"
#include "core/globale.h"
#include "farm/wartung.h"
#include "platform/dialoge.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a = Betriebsberichtsrahmen::listenaufbau(
        QStringLiteral("V_Wartung_Reperatur_Listen"), QStringLiteral("Wartungs- und Reparaturkosten  listen"),
        QStringLiteral("Reperaturkosten"), Zeitrahmen::voll(Beschriftung::Jahre, true),
        einstellung::Wartungspalten,
        {QStringLiteral("1. Sortierung:"), QStringLiteral("2. Sortierung:"), QStringLiteral("3. Sortierung:")});
    // The button order is the knopf index read in listen: 0 is the plain list, 1 and 2 are the two
    // groupings, and 3 is the yearly overview. oknamen pairs with these texts by position.
    a.okknoepfe = {QStringLiteral("&Listen"), QStringLiteral("Reparaturkosten gruppiert nach Fahrzeugen und Maschinen"),
                   QStringLiteral("Reparaturkosten gruppiert nach Reperaturart"),
                   QStringLiteral("Reparatur-Jahreskostenübersicht für Fahrzeuge und Maschinen für bis zu 10 Jahren")};
    a.oknamen = {QStringLiteral("ok"), QStringLiteral("okgruppiert(0)"), QStringLiteral("okgruppiert(1)"),
                 QStringLiteral("okjahresübersicht")};
    a.okspalten = 2;
    return a;
}
}  // namespace

V_Wartung_Reperatur_Listen::V_Wartung_Reperatur_Listen(QWidget* eltern)
    : Betriebsberichtsrahmen(
          aufbau(), {einstellung::Wartungsortierung1, einstellung::Wartungsortierung2, einstellung::Wartungsortierung3},
          eltern) {
    filterbauen(QStringLiteral("Nur folgende Daten berücksichtigen, wenn..."), QStringLiteral("Reperaturkosten"),
                {QStringLiteral("Fahrzeug"), QStringLiteral("Maschine")}, true);
}

void V_Wartung_Reperatur_Listen::listen(int knopf) {
    Listeninhalt l;
    QString fehler;
    if (knopf == 0) {
        if (!laufpruefen()) return;
        spaltenwahlspeichern();
        Wartungsauswahl a;
        a.spalten = angekreuztespalten();
        a.zeitraum = zeitraum();
        // filterwert(0) and filterwert(1) follow the filter order Fahrzeug, Maschine set up in the
        // constructor.
        a.fahrzeug = filterwert(0);
        a.maschine = filterwert(1);
        a.sortierung = {sortierspalte(0), sortierspalte(1), sortierspalte(2)};
        a.absteigend = absteigend();
        if (!sicher([&] { l = wartungliste(datenbankverbindung(), a, fehler); })) return;
    } else if (knopf < 3) {
        if (!zeitraumpruefen()) return;
        // knopf - 1 turns button 1 into grouping 0 (vehicles and machines) and button 2 into
        // grouping 1 (kind of repair).
        if (!sicher([&] { l = wartunggruppiert(datenbankverbindung(), knopf - 1, zeitraum(), fehler); })) return;
    } else {
        // The overview needs time option 1 and reads the raw texts of boxes t(0) and t(1) instead
        // of zeitraum().
        if (zeitoption() != 1) {
            meldung(
                QStringLiteral("Die Jahresübersicht kann nur erstellt werden, wenn Sie den Zeitraum "
                               "'Wirtschaftsjahr von... bis...' ausgewählt haben."));
            return;
        }
        const QString von = findChild<QLineEdit*>(QStringLiteral("t(0)"))->text();
        const QString bis = findChild<QLineEdit*>(QStringLiteral("t(1)"))->text();
        if (!sicher([&] { l = wartungjahresuebersicht(datenbankverbindung(), von, bis, fehler); })) return;
    }
    if (!fehler.isEmpty()) {
        meldung(fehler);
        return;
    }
    uebergeben(l);
}
