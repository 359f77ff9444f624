/*
 * Builds the working-hours statistics with three run buttons (staff, vehicles and machines), a
 * per-hectare box and two split boxes that exclude each other. Ticking one split box unticks the
 * other, and the year split also ticks time option 1. zeitraumgewaehlt drops the year split when
 * any other option is chosen. All three boxes are kept as settings, and the run passes them with
 * both year boxes to einsatzzeitenliste.
 */
#include "reports/B_Statistik_Einsatzzeiten.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/einstellung.h"
#include "core/globale.h"
#include "core/sanduhr.h"
#include "platform/dialoge.h"
#include "reports/ressourcenberichte.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Statistik_Einsatzzeiten");
    a.titel = QStringLiteral("Einsatzzeiten-Statistik");
    a.zeit = Zeitrahmen::voll(Beschriftung::Jahre);
    a.okknoepfe = {QStringLiteral("&Arbeitskräfte"), QStringLiteral("&Fahrzeuge"), QStringLiteral("&Maschinen")};
    return a;
}
}  // namespace

B_Statistik_Einsatzzeiten::B_Statistik_Einsatzzeiten(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {
    konha_ = new QCheckBox(QStringLiteral("Berechnung je ha"), this);
    konha_->setObjectName(QStringLiteral("konha"));
    kon_[0] = new QCheckBox(QStringLiteral("Mit Monats-Aufsplittung"), this);
    kon_[1] = new QCheckBox(QStringLiteral("Mit Jahres-Aufsplittung"), this);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(konha_);
    for (int i = 0; i < 2; ++i) {
        kon_[i]->setObjectName(QStringLiteral("kon(%1)").arg(i));
        // Each box passes its own index, so aufteilunggewaehlt knows which one changed; unticking
        // also emits toggled, with false.
        connect(kon_[i], &QCheckBox::toggled, this, [this, i](bool an) { aufteilunggewaehlt(i, an); });
        zeile->addWidget(kon_[i]);
    }
    zeile->addStretch();
    eigenbereich()->addLayout(zeile);
    // in this order, so a kept year split wins over a kept month split
    behalten(konha_, einstellung::EinsatzzeitenJeHa);
    behalten(kon_[0], einstellung::EinsatzzeitenNachMonaten);
    behalten(kon_[1], einstellung::EinsatzzeitenNachJahren);
}

void B_Statistik_Einsatzzeiten::aufteilunggewaehlt(int i, bool an) {
    if (!an) return;
    // 1 - i picks the other box: 0 unticks 1, and 1 unticks 0. Its toggled(false) returns at once
    // above, so the two boxes never call each other in a loop.
    kon_[1 - i]->setChecked(false);
    // optionwaehlen counts as the user's choice, so zeitraumgewaehlt(1) follows and leaves the
    // year split ticked.
    if (i == 1) optionwaehlen(1);
}

void B_Statistik_Einsatzzeiten::zeitraumgewaehlt(int index) {
    if (index != 1) kon_[1]->setChecked(false);
}

void B_Statistik_Einsatzzeiten::listen(int knopf) {
    if (!laufpruefen()) return;
    // The year split is tested first and wins, though aufteilunggewaehlt keeps at most one box
    // ticked.
    const Aufsplittung split = kon_[1]->isChecked()   ? Aufsplittung::Jahre
                               : kon_[0]->isChecked() ? Aufsplittung::Monate
                                                      : Aufsplittung::Keine;
    // the year split goes with the crop-year range, whose boxes the range check has found to
    // be whole years
    const int von = findChild<QLineEdit*>(QStringLiteral("t(0)"))->text().trimmed().toInt();
    const int bis = findChild<QLineEdit*>(QStringLiteral("t(1)"))->text().trimmed().toInt();
    Berichtslauf lauf;
    if (!sicher([&] {
            // The index of the pressed ok button is cast directly to Einsatzart.
            lauf = einsatzzeitenliste(
                datenbankverbindung(), static_cast<Einsatzart>(knopf), split, konha_->isChecked(), von, bis,
                schlagbedingung(schlagumfang()), zeitauswahl(),
                [this](int n) {
                    // Gets the row count once the run knows it, sizes the bar and shows the
                    // hourglass.
                    fortschrittbeginnen(n);
                    sanduhrzeigen();
                },
                [this] { fortschrittweiter(); });
        }))
        return;
    // A message from the run replaces the list; the pointer is set back from the hourglass before
    // it is shown.
    if (!lauf.meldung.isEmpty()) {
        normalzeiger();
        meldung(lauf.meldung);
        return;
    }
    listeuebergeben(lauf.liste, QStringLiteral("Es wurden keine Daten gefunden!"));
}
