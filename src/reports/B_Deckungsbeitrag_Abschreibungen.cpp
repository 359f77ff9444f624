/*
 * A dialog without field selection lists depreciation over a range of years. mitgliedladen fills
 * the two year boxes around the chosen crop year, and listen reads them back and checks the range.
 * It then runs deckungsbeitragabschreibungen under sicher. If a list comes back, it is handed
 * over; if none does, the progress is ended and a message shown.
 */
#include "reports/B_Deckungsbeitrag_Abschreibungen.h"

#include <QLineEdit>
#include <algorithm>
#include <cmath>

#include "core/globale.h"
#include "core/routinen.h"
#include "platform/dialoge.h"
#include "reports/deckungsbeitraege.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Deckungsbeitrag_Abschreibungen");
    a.titel = QStringLiteral("Deckungsbeitrag (Abschreibungen)");
    a.schlagauswahl = false;
    a.zeit = Zeitrahmen::nurjahre(2, Zeitrahmen::Verlassen::Ergaenzen, true);
    a.zeit.vortext = QStringLiteral("Abschreibungszeitraum:");
    return a;
}

// A year box read as a whole number of 16 bits; an empty box reads 0.
int jahrlesen(const QString& text) {
    // The number is rounded to nearest and held to the 16-bit range. For example, 2023.6 gives
    // 2024 and 40000 gives 32767.
    return static_cast<int>(std::clamp(std::nearbyint(static_cast<double>(zahlausstring(text))), -32768.0, 32767.0));
}
}  // namespace

B_Deckungsbeitrag_Abschreibungen::B_Deckungsbeitrag_Abschreibungen(QWidget* eltern)
    : Berichtsrahmen(aufbau(), eltern) {}

void B_Deckungsbeitrag_Abschreibungen::mitgliedladen() {
    // With the chosen crop year 2024, the boxes get 2021 and 2032.
    const int jahr = gewaehlteswj.toInt();
    findChild<QLineEdit*>(QStringLiteral("t(0)"))->setText(QString::number(jahr - 3));
    findChild<QLineEdit*>(QStringLiteral("t(1)"))->setText(QString::number(jahr + 8));
}

void B_Deckungsbeitrag_Abschreibungen::listen(int) {
    const int von = jahrlesen(findChild<QLineEdit*>(QStringLiteral("t(0)"))->text());
    const int bis = jahrlesen(findChild<QLineEdit*>(QStringLiteral("t(1)"))->text());
    // The message describes the rule, but the check itself is abschreibungszeitraumgueltig's.
    if (!abschreibungszeitraumgueltig(von, bis)) {
        meldung(
            QStringLiteral("Das Jahr von... darf nicht größer sein als das Jahr bis... und der Zeitbereich "
                           "zwischen den beiden Jahresangaben darf 30 Jahre nicht überschreiten!"));
        return;
    }
    std::optional<Berichtsliste> l;
    if (!sicher([&] {
            l = deckungsbeitragabschreibungen(
                datenbankverbindung(), von, bis, [this](int n) { fortschrittbeginnen(n); },
                [this] { fortschrittweiter(); });
        }))
        return;
    const QString keine = QStringLiteral("Es wurden keine Abschreibungen gefunden!");
    // No list means nothing was found. On this path listeuebergeben is not reached, so the
    // progress is ended by hand before the message.
    if (!l) {
        fortschrittbeenden();
        meldung(keine);
        return;
    }
    listeuebergeben(*l, keine);
}
