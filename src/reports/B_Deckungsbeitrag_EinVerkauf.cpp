/*
 * A dialog without field selection lists purchases and sales over the chosen time, grouped by
 * product or by customer. Two radio buttons in the dialog's own area pick the grouping, and the
 * product button is ticked at every opening. listen passes the customer choice to
 * deckungsbeitrageinverkauf under sicher. If a list comes back, it is handed over; if none does,
 * the progress is ended and a message shown.
 */
#include "reports/B_Deckungsbeitrag_EinVerkauf.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/globale.h"
#include "platform/dialoge.h"
#include "reports/deckungsbeitraege.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Deckungsbeitrag_EinVerkauf");
    a.titel = QStringLiteral("Deckungsbeitrag (Ein- und Verkäufe)");
    a.schlagauswahl = false;
    a.zeit = Zeitrahmen::voll(Beschriftung::Jahre);
    return a;
}
}  // namespace

B_Deckungsbeitrag_EinVerkauf::B_Deckungsbeitrag_EinVerkauf(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {
    // Both radio buttons share this group box as parent, so Qt keeps them mutually exclusive.
    auto* rahmen = new QGroupBox(this);
    auto* zeile = new QHBoxLayout(rahmen);
    const QString texte[2] = {QStringLiteral("Gruppiert nach Produkten"), QStringLiteral("Gruppiert nach Kunden")};
    for (int i = 0; i < 2; ++i) {
        optigruppiert_[i] = new QRadioButton(texte[i], rahmen);
        optigruppiert_[i]->setObjectName(QStringLiteral("optigruppiert(%1)").arg(i));
        zeile->addWidget(optigruppiert_[i]);
    }
    zeile->addStretch();
    // the grouping is not kept: by product at every opening
    optigruppiert_[0]->setChecked(true);
    eigenbereich()->addWidget(rahmen);
}

void B_Deckungsbeitrag_EinVerkauf::listen(int) {
    if (!laufpruefen()) return;
    std::optional<Berichtsliste> l;
    if (!sicher([&] {
            // Only the second button is read: ticked means grouping by customer, otherwise by
            // product.
            l = deckungsbeitrageinverkauf(
                datenbankverbindung(), optigruppiert_[1]->isChecked(), zeitauswahl(),
                [this](int n) { fortschrittbeginnen(n); }, [this] { fortschrittweiter(); });
        }))
        return;
    const QString keine = QStringLiteral("Es wurden keine Ein- und Verkäufe gefunden!");
    // No list means nothing was found. The progress is ended here because listeuebergeben is not
    // reached.
    if (!l) {
        fortschrittbeenden();
        meldung(keine);
        return;
    }
    listeuebergeben(*l, keine);
}
