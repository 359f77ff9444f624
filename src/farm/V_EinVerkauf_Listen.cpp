/*
 * Report dialog for purchases and sales with three OK buttons: the detail list, and lists grouped
 * by product or by customer. The detail list uses the column choice, the time range, the product
 * and customer filters and three sort keys; the grouped lists use only the time range.
 */
#include "farm/V_EinVerkauf_Listen.h"

#include "core/einstellung.h"
#include "core/globale.h"
#include "farm/einverkauf.h"
#include "platform/dialoge.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a = Betriebsberichtsrahmen::listenaufbau(
        QStringLiteral("V_EinVerkauf_Listen"), QStringLiteral("Ein- und Verkäufe  listen"),
        QStringLiteral("Ein_Verkauf"), Zeitrahmen::voll(Beschriftung::Jahre),
        einstellung::EinVerkaufspalten,
        {QStringLiteral("1. Sortierung:"), QStringLiteral("2. Sortierung:"), QStringLiteral("3. Sortierung:")});
    a.okknoepfe = {QStringLiteral("&Listen"), QStringLiteral("Ein- und Verkäufe gruppiert nach Produkten"),
                   QStringLiteral("Ein- und Verkäufe gruppiert nach Kunden")};
    // The names follow the button order, so okgruppiert(0) is knopf 1 and okgruppiert(1) is knopf
    // 2.
    a.oknamen = {QStringLiteral("ok"), QStringLiteral("okgruppiert(0)"), QStringLiteral("okgruppiert(1)")};
    a.okspalten = 3;
    return a;
}
}  // namespace

V_EinVerkauf_Listen::V_EinVerkauf_Listen(QWidget* eltern)
    : Betriebsberichtsrahmen(
          aufbau(),
          {einstellung::EinVerkaufsortierung1, einstellung::EinVerkaufsortierung2, einstellung::EinVerkaufsortierung3},
          eltern) {
    filterbauen(QStringLiteral("Nur folgende Daten berücksichtigen, wenn..."), QStringLiteral("Ein_Verkauf"),
                {QStringLiteral("Produkt"), QStringLiteral("Kunde")});
}

void V_EinVerkauf_Listen::listen(int knopf) {
    Listeninhalt l;
    QString fehler;
    if (knopf == 0) {
        if (!laufpruefen()) return;
        spaltenwahlspeichern();
        Einverkaufauswahl a;
        a.spalten = angekreuztespalten();
        a.zeitraum = zeitraum();
        a.produkt = filterwert(0);
        a.kunde = filterwert(1);
        a.sortierung = {sortierspalte(0), sortierspalte(1), sortierspalte(2)};
        a.absteigend = absteigend();
        if (!sicher([&] { l = einverkaufliste(datenbankverbindung(), a, fehler); })) return;
    } else {
        if (!zeitraumpruefen()) return;
        // knopf - 1 turns button 1 into grouping 0 (product) and button 2 into 1 (customer).
        if (!sicher([&] { l = einverkaufgruppiert(datenbankverbindung(), knopf - 1, zeitraum(), fehler); })) return;
    }
    // A text that either builder left in fehler is shown instead of the list, and the list is not
    // handed over.
    if (!fehler.isEmpty()) {
        meldung(fehler);
        return;
    }
    uebergeben(l);
}
