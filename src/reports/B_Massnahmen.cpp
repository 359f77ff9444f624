/*
 * Builds the "Maßnahmen listen" dialog, where eight radio buttons choose one of eight booking
 * lists and each list keeps its own columns and sort entry. Ticking a button calls listewaehlen,
 * which loads that list's column set from T[4 + i] and its sort entry from S[28 + i].
 * mitgliedladen restores the list last used from S[27], and the close handler writes the sort and
 * the list back. listen checks the choices, saves the ticked columns and builds the list through
 * massnahmenliste inside sicher before handing it to the list window.
 */
#include "reports/B_Massnahmen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/globale.h"
#include "platform/dialoge.h"
#include "reports/massnahmenliste.h"

namespace {
constexpr int einstellungliste = 27;  // S[27] the list 0..7
constexpr int einstellungsort = 28;   // S[28 + i] the sort entry of list i
constexpr int einstellungwahl = 4;    // T[4 + i] the columns of list i

Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Maßnahmen");
    a.titel = QStringLiteral("Maßnahmen listen");
    a.zeit = Zeitrahmen::voll(Beschriftung::Jahre, true);
    a.spaltenwahl = einstellungwahl;
    a.spaltenwahlbeimlauf = true;
    a.sortierungen = {QStringLiteral("Schlag, Parzelle, Datum")};
    a.absteigend = true;
    return a;
}
}  // namespace

B_Massnahmen::B_Massnahmen(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {
    auto* rahmen = new QGroupBox(QStringLiteral("Listen-Auswahl"), this);
    auto* gitter = new QGridLayout(rahmen);
    const QStringList texte = {QStringLiteral("Saat"),
                               QStringLiteral("Ernte"),
                               QStringLiteral("Düngung"),
                               QStringLiteral("Pflanzenschutz"),
                               QStringLiteral("Bodenbearbeitung"),
                               QStringLiteral("Schlagbezogene Kosten"),
                               QStringLiteral("Schlagnotizen "),
                               QStringLiteral("Pachtzahlungen")};
    for (int i = 0; i < texte.size(); ++i) {
        auto* o = new QRadioButton(texte[i], rahmen);
        o->setObjectName(QStringLiteral("optilist(%1)").arg(i));
        connect(o, &QRadioButton::toggled, this, [this, i](bool an) {
            if (an) listewaehlen(i);
        });
        optilist_ << o;
        // Two columns of four rows: for example i = 5 goes to row 1, column 1.
        gitter->addWidget(o, i % 4, i / 4);
    }
    eigenbereich()->addWidget(rahmen);
    // the sort entry of the list ticked at the close
    behalten([] {},
             [this] {
                 // listenwahl gives 0 when no button is ticked, so the sort is then stored for
                 // list 0.
                 einstellwerte[einstellungsort + listenwahl()] = static_cast<qint16>(sortierung());
                 einstellwerte[einstellungliste] = static_cast<qint16>(listenwahl());
             });
}

int B_Massnahmen::listenwahl() const {
    for (int i = 0; i < optilist_.size(); ++i)
        if (optilist_[i]->isChecked()) return i;
    return 0;
}

void B_Massnahmen::mitgliedladen() {
    // The clamp keeps a stored value outside 0..7 usable as an index: 12 becomes 7 and -1 becomes
    // 0.
    const int i = std::clamp<int>(einstellwerte[einstellungliste], 0, 7);
    // setChecked on a button that is already ticked fires no toggled signal, so the list is loaded
    // directly in that case.
    if (optilist_[i]->isChecked())
        listewaehlen(i);
    else
        optilist_[i]->setChecked(true);
}

void B_Massnahmen::listewaehlen(int liste) {
    // the column list and the sort entry of the list, from what was kept for it
    spaltenlistesetzen(massnahmenspalten(liste), einstellungwahl + liste);
    sortierlistesetzen(massnahmensortierungen(liste), einstellwerte[einstellungsort + liste]);
}

void B_Massnahmen::listen(int) {
    if (!laufpruefen()) return;
    spaltenwahlspeichern();
    const int liste = listenwahl();
    Berichtsliste l;
    // When sicher reports a failure, nothing is handed over and the dialog stays as it is.
    if (!sicher([&] {
            l = massnahmenliste(
                datenbankverbindung(), liste, angekreuztespalten(), sortierung(), absteigend(),
                schlagbedingung(schlagumfang()), zeitauswahl(), [this](int n) { fortschrittbeginnen(n); },
                [this] { fortschrittweiter(); });
        }))
        return;
    listeuebergeben(l, QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!"));
}
