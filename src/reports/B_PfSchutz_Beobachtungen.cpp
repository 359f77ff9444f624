/*
 * Builds the dialog that lists the observations of plant-protection bookings, with columns from
 * beobachtungsspalten and the column choice kept under setting 14. listen calls beobachtungsliste
 * inside sicher and ends progress once. The result is then handled in one of three ways: no value
 * means no booking in the range, an empty list means bookings without observations, and any other
 * list goes to the list window as usual.
 */
#include "reports/B_PfSchutz_Beobachtungen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/listenuebergabe.h"
#include "platform/dialoge.h"
#include "platform/raster.h"
#include "reports/beobachtungsliste.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_PfSchutz_Beobachtungen");
    a.titel = QStringLiteral("Pflanzenschutzmaßnahmen (Beobachtungen) listen");
    a.zeit = Zeitrahmen::voll(Beschriftung::Daten);
    a.spalten = beobachtungsspalten();
    a.spaltenwahl = 14;
    return a;
}
}  // namespace

B_PfSchutz_Beobachtungen::B_PfSchutz_Beobachtungen(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {
    auto* hinweis = new QLabel(
        QStringLiteral("HINWEIS: Wenn Sie die Beobachtungen bezogen auf eine bestimmte Fruchtart listen möchten, dann "
                       "selektieren Sie die Schläge nach der Anbauplanung und wählen Sie bei der Schlagauswahl die "
                       "selektierten Schläge aus."),
        this);
    hinweis->setWordWrap(true);
    eigenbereich()->addWidget(hinweis);
}

void B_PfSchutz_Beobachtungen::listen(int) {
    if (!laufpruefen()) return;
    std::optional<Berichtsliste> l;
    if (!sicher([&] {
            l = beobachtungsliste(
                datenbankverbindung(), angekreuztespalten(), schlagbedingung(schlagumfang()), zeitauswahl(),
                [this](int n) { fortschrittbeginnen(n); }, [this] { fortschrittweiter(); });
        }))
        return;
    // Progress ends here for all three results, before any message is shown.
    fortschrittbeenden();
    // No value means that no plant-protection booking lies in the range, so no list window opens.
    if (!l) {
        meldung(QStringLiteral(
            "Es wurden lt. den aktuellen Einstellungen keine Pflanzenschutzmaßnahmen gefunden! Die "
            "Pflanzenschutzbeobachtungen können nur von Pflanzenschutzmaßnahmen gelistet werden, die im angegebenen "
            "Zeitraum durchgeführt wurden."));
        return;
    }
    if (l->leer()) {
        // bookings, but no observation in the range: the message, then the list window with the
        // empty grid, given neither title nor print settings
        meldung(QStringLiteral("Es wurdenkeine Pflanzenschutz-Beobachtungen gefunden."));
        rasterfuellen(*gridli(), *l);
        listenuebergabe(*gridli(), this);
        return;
    }
    // No message for an empty result is needed, because the list is known to have rows at this
    // point.
    listeuebergeben(*l, QString());
}
