/*
 * A dialog lists the contribution margin of the main crops for one harvest year. Its layout has a
 * single-year time frame, component columns and one tick box, and the column choice and the box
 * are kept in settings. A note in its own area explains which bookings count. listen collects the
 * harvest year, the chosen crop year, the box and the ticked components into a
 * Fruchtdeckungsauswahl. It then runs deckungsbeitragfrucht under sicher and hands over the result
 * or shows the not-found message.
 */
#include "reports/B_Deckungsbeitrag_Frucht.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/einstellung.h"
#include "core/globale.h"
#include "platform/dialoge.h"
#include "reports/deckungsbeitraege.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Deckungsbeitrag_Frucht");
    a.titel = QStringLiteral("Deckungsbeitrag nach Früchten");
    a.schlagauswahl = false;
    // Both the time option and the year of the single-year frame are tied to their own settings
    // keys.
    a.zeit = Zeitrahmen::einzeljahr(einstellung::DeckungsbeitragFruchtzeit, einstellung::DeckungsbeitragFruchtjahr);
    a.spalten = fruchtkomponenten();
    a.spaltenwahl = einstellung::DeckungsbeitragFruchtspalten;
    a.haken = {QStringLiteral("Auswertung nur nach Fruchtart (ohne Sorte)")};
    // One tick box, which is not made an array.
    a.hakenarray = false;
    return a;
}
}  // namespace

B_Deckungsbeitrag_Frucht::B_Deckungsbeitrag_Frucht(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {
    auto* hinweis = new QLabel(
        QStringLiteral("Hinweise zu den Deckungsbeiträgen nach Früchten: Bei diesem Deckungsbeitrag werden nur "
                       "Früchte berücksichtigt, die als Hauptfrucht in der Anbauplanung enthalten sind und die in den "
                       "Stammdaten stehen. Alle schlagbezogenen Buchungen eines Wirtschaftsjahres (Saat, Ernte, "
                       "Düngung, Pflanzenschutz, Bodenbearbeitung, Kosten, Pacht) werden der Hauptfrucht zugeordnet. "
                       "Zwischenfrüchte werden nicht berücksichtigt. Nicht schlagbezogen Buchungen (Ein- und "
                       "Verkäufe, Reperaturkosten etc.) werden nicht berücksichtigt."),
        this);
    hinweis->setObjectName(QStringLiteral("hinweis"));
    hinweis->setWordWrap(true);
    eigenbereich()->addWidget(hinweis);
    // The child named kon is looked up after the base has built the layout and tied to the setting
    // DeckungsbeitragNurFrucht.
    behalten(findChild<QCheckBox*>(QStringLiteral("kon")), einstellung::DeckungsbeitragNurFrucht);
}

void B_Deckungsbeitrag_Frucht::listen(int) {
    // no scope and no range to check: the harvest year is the caption's
    if (angekreuztespalten().isEmpty()) alleauswaehlen(0);
    Fruchtdeckungsauswahl a;
    // The harvest year is caption 1, trimmed and read with toInt. For example, " 2024 " gives
    // 2024, and text that is not a number gives 0.
    a.erntejahr = beschriftung(1).trimmed().toInt();
    // The crop year is the globally chosen one, not a field of this dialog.
    a.wirtschaftsjahr = gewaehlteswj.toInt();
    a.nurart = haken(0);
    // Entry i of komponenten takes the tick of column i, for as many entries as komponenten holds.
    for (int i = 0; i < static_cast<int>(a.komponenten.size()); ++i) a.komponenten[i] = spalteangekreuzt(i);
    std::optional<Berichtsliste> l;
    if (!sicher([&] {
            l = deckungsbeitragfrucht(
                datenbankverbindung(), a, [this](int n) { fortschrittbeginnen(n); }, [this] { fortschrittweiter(); });
        }))
        return;
    const QString keine = QStringLiteral("Es wurden keine Früchte in den Stammdaten gefunden!");
    // No list is reported as no crops in the master data. The progress is ended by hand because
    // listeuebergeben is not reached.
    if (!l) {
        fortschrittbeenden();
        meldung(keine);
        return;
    }
    listeuebergeben(*l, keine);
}
