/*
 * Report window for Transportdokumentation. aufbau lays out the window with a full date range, a
 * column choice saved under Transportspalten and three sort boxes, and the constructor adds one
 * filter box per name in filterspalten. listen gathers these choices into a Transportauswahl, runs
 * transportliste, and either passes the list on or shows the error text.
 */
#include "farm/V_Transportdokumentation_Listen.h"

#include "core/einstellung.h"
#include "farm/transport.h"
#include "platform/dialoge.h"

namespace {
// This order is the filter index used in listen: filterwert(i) is paired with filterspalten[i].
const QStringList filterspalten = {
    QStringLiteral("Aktion"),       QStringLiteral("Lagerplatz"), QStringLiteral("Fruchtart"),
    QStringLiteral("Fruchtsorte"),  QStringLiteral("Fahrzeug"),   QStringLiteral("Maschine"),
    QStringLiteral("Arbeitskraft"), QStringLiteral("Lieferant"),  QStringLiteral("Lieferschein"),
    QStringLiteral("Mittel"),       QStringLiteral("Bemerkung")};

Berichtsaufbau aufbau() {
    Berichtsaufbau a = Betriebsberichtsrahmen::listenaufbau(
        QStringLiteral("V_Transportdokumentation_Listen"), QStringLiteral("Lager- und Transportdokumentation listen"),
        QStringLiteral("Transportdokumentation"), Zeitrahmen::voll(Beschriftung::Daten, true),
        einstellung::Transportspalten,
        {QStringLiteral("1. Sortierung:"), QStringLiteral("2. Sortierung:"), QStringLiteral("3. Sortierung:")});
    return a;
}
}  // namespace

V_Transportdokumentation_Listen::V_Transportdokumentation_Listen(QWidget* eltern)
    : Betriebsberichtsrahmen(
          aufbau(),
          {einstellung::Transportsortierung1, einstellung::Transportsortierung2, einstellung::Transportsortierung3},
          eltern) {
    filterbauen(QStringLiteral("Nur folgende Daten berücksichtigen, wenn..."), QStringLiteral("Transportdokumentation"),
                filterspalten, true);
}

void V_Transportdokumentation_Listen::listen(int) {
    if (!laufpruefen()) return;
    spaltenwahlspeichern();
    Transportauswahl a;
    a.spalten = angekreuztespalten();
    const Zeitauswahl z = zeitauswahl();
    // The first member false marks the range as dates rather than years; the bounds come from the
    // time choice.
    a.zeitraum = {false, z.von, z.bis};
    for (int i = 0; i < filterspalten.size(); ++i) a.filter.append({filterspalten[i], filterwert(i)});
    a.sortierung = {sortierspalte(0), sortierspalte(1), sortierspalte(2)};
    a.absteigend = absteigend();
    Listeninhalt l;
    QString fehler;
    // If sicher reports failure the window returns without listing. A returned error text is shown
    // instead of the list.
    if (!sicher([&] { l = transportliste(datenbankverbindung(), a, fehler); })) return;
    if (!fehler.isEmpty()) {
        meldung(fehler);
        return;
    }
    uebergeben(l);
}
