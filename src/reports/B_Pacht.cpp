/*
 * Builds the "Pacht-Daten" dialog with twelve list buttons and a button for lease bookings. The
 * constructor places every list button itself, in two columns divided by a line. listen sends
 * button 1 to the lessee statistics over the time range. Buttons 6 and 7 go to the missing
 * payments or income. Buttons 8 to 11 go to cross tables and the rest to pachtliste. Apart from
 * the statistics, every list is for the crop year in gewaehlteswj. pachtbuchungen saves the shared
 * settings and opens "B_Maßnahmen" on its lease-payment list.
 */
#include "reports/B_Pacht.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/fensteroeffner.h"
#include "core/globale.h"
#include "platform/dialoge.h"
#include "reports/pachtberichte.h"
#include "core/einstellung.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Pacht");
    a.titel = QStringLiteral("Pacht-Daten");
    a.zeit = Zeitrahmen::voll(Beschriftung::Jahre);
    // The button index given to listen is the position in this list, from 0 to 11.
    a.okknoepfe = {QStringLiteral("Pächterverwaltung"),
                   QStringLiteral("Pächterstatistik nach Pachtzahlungen"),
                   QStringLiteral("Gepachtete Schläge"),
                   QStringLiteral("Verpachtete Schläge"),
                   QStringLiteral("Gepachtete Flurnummern"),
                   QStringLiteral("Verpachtete Flurnummern"),
                   QStringLiteral("Fehlende Pachtzahlungen"),
                   QStringLiteral("Fehlende Pachteinnahmen"),
                   QStringLiteral("Schläge gruppiert nach Pachtverhältnis"),
                   QStringLiteral("Flurnummern gruppiert nach Pachtverhältnis"),
                   QStringLiteral("Schlagpacht gruppiert nach Pachtverhältnis"),
                   QStringLiteral("Flurnr-Pacht gruppiert nach Pachtverhältnis")};
    // The buttons are placed by the constructor below rather than in a default row.
    a.okselbst = true;
    return a;
}
const QString keinedaten = QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!");
}  // namespace

B_Pacht::B_Pacht(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {
    auto* k = new QPushButton(QStringLiteral("Pachtbuchungen"), this);
    k->setObjectName(QStringLiteral("okbuchungen"));
    // With autoDefault off, Enter does not trigger the bookings button.
    k->setAutoDefault(false);
    connect(k, &QPushButton::clicked, this, &B_Pacht::pachtbuchungen);
    auto gruppe = [this](int i, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QStringLiteral("bez(%1)").arg(i));
        return l;
    };
    // two columns parted by a line: the lists of the time range and the global one on the
    // left, the lists of the chosen crop year on the right
    auto* links = new QVBoxLayout;
    links->addWidget(gruppe(1, QStringLiteral("Zeitabhängige Auswertungen")));
    links->addWidget(okknopf(1));
    links->addWidget(k);
    links->addSpacing(12);
    links->addWidget(gruppe(2, QStringLiteral("Globale Auswertungen")));
    links->addWidget(okknopf(0));
    links->addStretch();
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(gruppe(3, QStringLiteral("Auswertungen im aktuellen Jahr")));
    // This order puts each grouped list next to its counterpart and the missing payments last. It
    // places the ten buttons that remain after 0 and 1.
    for (int i : {8, 9, 2, 3, 4, 5, 10, 11, 6, 7}) rechts->addWidget(okknopf(i));
    rechts->addStretch();
    auto* linie = new QFrame(this);
    linie->setFrameShape(QFrame::VLine);
    linie->setFrameShadow(QFrame::Sunken);
    auto* spalten = new QHBoxLayout;
    spalten->addLayout(links, 1);
    spalten->addWidget(linie);
    spalten->addLayout(rechts, 1);
    eigenbereich()->addLayout(spalten);
}

void B_Pacht::listen(int knopf) {
    // the lessee statistics covers every field: no scope check
    if (knopf != 1 && !schlagauswahlpruefen()) return;
    // Every button checks the time range, even the ones whose lists only use the crop year.
    if (!zeitraumpruefen()) return;
    const int jahr = gewaehlteswj.toInt();
    if (knopf == 6 || knopf == 7) {
        const QString eintrag =
            knopf == 6 ? QStringLiteral("Gepachtete Schläge") : QStringLiteral("Verpachtete Schläge");
        // The note appears when the field scope shown in komschlag does not match the list, and
        // the list is built anyway.
        if (findChild<QComboBox*>(QStringLiteral("komschlag"))->currentText() != eintrag)
            meldung(QStringLiteral("Hinweis") + zeilenumbruch + zeilenumbruch +
                    (knopf == 6 ? QStringLiteral("Die fehlenden Pachtzahlungen machen eigentlich nur bei den "
                                                 "gepachteten Schlägen Sinn. Die Liste wird trotzdem erstellt.")
                                : QStringLiteral("Die fehlenden Pachteinnahmen machen eigentlich nur bei den "
                                                 "verpachteten Schlägen Sinn. Die Liste wird trotzdem erstellt.")));
        std::optional<Berichtsliste> l;
        if (!sicher([&] {
                // The flag knopf == 7 picks the income side, and false picks the payment side.
                l = fehlendepacht(
                    datenbankverbindung(), knopf == 7, schlagbedingung(schlagumfang()), jahr, zeitauswahl(),
                    [this](int n) { fortschrittbeginnen(n); }, [this] { fortschrittweiter(); });
            }))
            return;
        // No value means no field was found. An empty list is handled by listeuebergeben with its
        // own message.
        if (!l) {
            fortschrittbeenden();
            meldung(keinedaten);
            return;
        }
        listeuebergeben(*l, QStringLiteral("Es wurden keine Daten gefunden!"));
        return;
    }
    Berichtsliste l;
    if (!sicher([&] {
            // Button 1 ignores the field scope and uses only the time range. Buttons 8 to 11 and
            // buttons 0 and 2 to 5 pass knopf on, so their functions choose the list by that
            // number.
            if (knopf == 1)
                l = paechterstatistik(datenbankverbindung(), zeitauswahl());
            else if (knopf >= 8)
                l = eigentumskreuztabelle(datenbankverbindung(), knopf, jahr);
            else
                l = pachtliste(datenbankverbindung(), knopf, schlagbedingung(schlagumfang()), jahr);
        }))
        return;
    listeuebergeben(l, keinedaten);
}

void B_Pacht::pachtbuchungen() {
    // The shared settings and the list number are written before the window opens, so the
    // operations dialog starts with them.
    gemeinsamespeichern();
    einstellwerte[einstellung::Massnahmenlistenart] = 7;  // the list "Pachtzahlungen"
    // Setting the wait cursor only when none is active avoids stacking a second override cursor,
    // since Qt keeps these cursors on a stack.
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
    fensteroeffnen(QStringLiteral("B_Maßnahmen"), this);
    aktivieren();
}
