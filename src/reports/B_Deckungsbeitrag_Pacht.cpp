/*
 * A dialog lists lease receipts and payments over the chosen time and field scope. It has two OK
 * buttons, one per field and one per lessee. listen maps the pressed button to a flag and runs
 * deckungsbeitragpacht under sicher. The result is handed over, or a not-found message is shown
 * that matches the evaluation.
 */
#include "reports/B_Deckungsbeitrag_Pacht.h"

#include "core/globale.h"
#include "platform/dialoge.h"
#include "reports/deckungsbeitraege.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Deckungsbeitrag_Pacht");
    a.titel = QStringLiteral("Deckungsbeitrag (Pacht)");
    a.zeit = Zeitrahmen::voll(Beschriftung::Jahre);
    a.okknoepfe = {QStringLiteral("Schlagbezogene &Auswertung"), QStringLiteral("&Pächterbezogene Auswertung")};
    return a;
}
}  // namespace

B_Deckungsbeitrag_Pacht::B_Deckungsbeitrag_Pacht(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {}

void B_Deckungsbeitrag_Pacht::listen(int knopf) {
    if (!laufpruefen()) return;
    // Button 1 means per lessee; any other button number gives the per-field evaluation.
    const bool jepaechter = knopf == 1;
    std::optional<Berichtsliste> l;
    if (!sicher([&] {
            l = deckungsbeitragpacht(
                datenbankverbindung(), jepaechter, schlagbedingung(schlagumfang()), zeitauswahl(),
                [this](int n) { fortschrittbeginnen(n); }, [this] { fortschrittweiter(); });
        }))
        return;
    // The not-found text follows the evaluation, so an empty per-field run speaks of fields.
    const QString keine = jepaechter ? QStringLiteral("Es wurden keine Pächter/Verpächter gefunden!")
                                     : QStringLiteral("Es wurden keine passenden Schläge gefunden!");
    // No list means nothing matched. The progress is ended here because listeuebergeben is not
    // reached.
    if (!l) {
        fortschrittbeenden();
        meldung(keine);
        return;
    }
    listeuebergeben(*l, keine);
}
