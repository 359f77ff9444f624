/*
 * A report dialog built on Berichtsrahmen lists crop plans over a range of crop years. Its own
 * area adds a main-crops-only box and three buttons wired to bedarfe, sollist and anbaustatistik.
 * Each list action first checks the field selection with schlagauswahlpruefen and, where a year
 * range is used, zeitraumok. It then runs its query inside sicher with the progress callbacks and
 * hands the result to listeuebergeben. When sicher returns false, the action returns without
 * handing anything over. mitgliedladen resets the box and enables the statistics button only when
 * its window can be opened.
 */
#include "reports/B_Anbauplanung.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/fensteroeffner.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "platform/dialoge.h"
#include "reports/anbauplanberichte.h"

namespace {
// The offered columns and the sort orders both come from the one anbauspalten() value w. The
// result is passed to the base constructor before any member of the dialog exists.
Berichtsaufbau aufbau() {
    const Spaltenwahl w = anbauspalten();
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Anbauplanung");
    a.titel = QStringLiteral("Anbauplanung listen");
    a.zeit = Zeitrahmen::wirtschaftsjahre(38, 3);
    a.spalten = w.angebot();
    a.spaltenwahl = 12;
    a.sortierungen = w.sortierungen();
    a.sortierwahl = {37};
    a.absteigend = true;
    return a;
}
// Shared by listen and sollist; bedarfe hands over an empty text instead.
const QString keinedaten = QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!");
}  // namespace

// The knopf lambda makes each button a child of the dialog and names it. It turns autoDefault off,
// so a focused button does not become the dialog's default button for Enter.
B_Anbauplanung::B_Anbauplanung(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {
    konhf_ = new QCheckBox(QStringLiteral("Nur Hauptfrüchte listen"), this);
    konhf_->setObjectName(QStringLiteral("konhf"));
    eigenbereich()->addWidget(konhf_);
    auto knopf = [this](const char* name, const QString& text) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QString::fromUtf8(name));
        k->setAutoDefault(false);
        eigenbereich()->addWidget(k);
        return k;
    };
    connect(knopf("bedarfe", QStringLiteral("Bedarfe Saatgut, Erntegut, Düngemittel, Pflanzenschutzmittel  lt. "
                                            "Anbauplan im Erntejahr --->")),
            &QPushButton::clicked, this, &B_Anbauplanung::bedarfe);
    connect(knopf("dupf_plan", QStringLiteral("Übersicht der erforderlichen Dünge- und Pflanzenschutz-Maßnahmen bei "
                                              "Hauptfrüchten")),
            &QPushButton::clicked, this, &B_Anbauplanung::sollist);
    // Only the statistics button is kept in a member, because mitgliedladen switches it on or off
    // at each load.
    anbaustatistik_ = knopf("anbaustatistik", QStringLiteral("Anbauplan-Schlagstatistik"));
    connect(anbaustatistik_, &QPushButton::clicked, this, &B_Anbauplanung::anbaustatistik);
}

void B_Anbauplanung::mitgliedladen() {
    // not kept: main crops only, and the requirement year on the chosen crop year
    konhf_->setChecked(true);
    // the field statistics may not exist yet
    anbaustatistik_->setEnabled(fensteroeffnerda(QStringLiteral("B_Statistik_Schläge")));
}

// Both captions are checked together by anbauzeitraumgueltig. A refused range shows the message
// and returns false, so callers only have to stop.
bool B_Anbauplanung::zeitraumok() const {
    if (anbauzeitraumgueltig(beschriftung(0), beschriftung(1))) return true;
    meldung(QStringLiteral("Der Zeitraum (Jahr von... Jahr bis...) ist nicht korrekt."));
    return false;
}

// When no column is ticked, alleauswaehlen(0) runs before any check, so the query gets whatever
// columns that leaves ticked.
void B_Anbauplanung::listen(int) {
    if (angekreuztespalten().isEmpty()) alleauswaehlen(0);
    if (!schlagauswahlpruefen() || !zeitraumok()) return;
    Berichtsliste l;
    // The years are captions 0 and 1 read with toInt, after zeitraumok has accepted them.
    if (!sicher([&] {
            l = anbauplanliste(
                datenbankverbindung(), angekreuztespalten(), sortierung(), absteigend(), konhf_->isChecked(),
                schlagbedingung(schlagumfang()), beschriftung(0).toInt(), beschriftung(1).toInt(),
                [this](int n) { fortschrittbeginnen(n); }, [this] { fortschrittweiter(); });
        }))
        return;
    listeuebergeben(l, keinedaten);
}

// The crop year comes from box t(2). zahlausstring works on the copy t, while the untouched text
// is what anbaubedarfe receives.
void B_Anbauplanung::bedarfe() {
    if (!schlagauswahlpruefen()) return;
    const QString text = findChild<QLineEdit*>(QStringLiteral("t(2)"))->text();
    QString t = text;
    const float y = zahlausstring(t);
    // The year must be a whole number from 1900 to 2099. For example, 2024.5 is refused because
    // its int cast, 2024, differs from it, and 1899 is refused as too small.
    if (y < 1900.0f || y > 2099.0f || y != static_cast<float>(static_cast<int>(y))) {
        meldung(QStringLiteral("Das Erntejahr zwischen 1900 und 2099 liegen muß."));
        return;
    }
    Berichtsliste l;
    if (!sicher([&] {
            // The progress is started here with four steps, because anbaubedarfe is only given the
            // step callback.
            fortschrittbeginnen(4);
            l = anbaubedarfe(datenbankverbindung(), static_cast<int>(y), text, [this] { fortschrittweiter(); });
        }))
        return;
    // the list opens whatever the sums are; without any master row it is empty
    listeuebergeben(l, QString());
}

// Only one crop year is listed. Option 1 requires t(0) and t(1) to hold the same text, so "2024"
// and "2024 " count as different. Option 2 is not refused but switched to option 0 after the
// message. Either way, only caption 0's year is passed on.
void B_Anbauplanung::sollist() {
    if (!schlagauswahlpruefen() || !zeitraumok()) return;
    if (zeitoption() == 1 && findChild<QLineEdit*>(QStringLiteral("t(0)"))->text() !=
                                 findChild<QLineEdit*>(QStringLiteral("t(1)"))->text()) {
        meldung(QStringLiteral(
            "Bei der gewünschten Liste darf nur ein Wirtschaftsjahr gelistet werden. Stellen Sie den Zeitbereich "
            "deshalb auf das aktuelle Wirtschaftsjahr ein oder geben Sie in den Eingabefeldern für das Wirtschaftsjahr "
            "die selben Werte ein."));
        return;
    }
    if (zeitoption() == 2) {
        meldung(
            QStringLiteral("Die gewünschte Liste kann nicht für alle Daten (ohne zeitliche Begrenzung) erstellt "
                           "werden. Deshalb wird das aktuelle Wirtschaftsjahr ausgewählt."));
        optionwaehlen(0);
    }
    Berichtsliste l;
    if (!sicher([&] {
            l = sollistliste(
                datenbankverbindung(), schlagbedingung(schlagumfang()), beschriftung(0).toInt(), sortierung(),
                absteigend(), [this](int n) { fortschrittbeginnen(n); }, [this] { fortschrittweiter(); });
        }))
        return;
    listeuebergeben(l, keinedaten);
}

void B_Anbauplanung::anbaustatistik() {
    // The wait cursor is set only when no override cursor is active, so opening the window does
    // not stack a second one.
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
    fensteroeffnen(QStringLiteral("B_Statistik_Schläge"), this);
    aktivieren();
}
