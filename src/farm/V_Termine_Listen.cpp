/*
 * Lists the appointments within a day range around the current date. aufbau() gives the report
 * frame two day boxes stored in the TermineTageVorher and TermineTageNachher settings. The
 * constructor adds a line showing the current date and a checkbox bound to TermineBeimStart.
 * listen() reads both day boxes and asks terminuebersicht for the overview. It stops with a
 * message on an empty table or when no appointment is found. A date-calculation error only warns.
 * Otherwise the grid is filled, its print settings and title are set, and the list is handed on.
 */
#include "farm/V_Termine_Listen.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/einstellung.h"
#include "core/globale.h"
#include "core/listenuebergabe.h"
#include "farm/termine.h"
#include "platform/dialoge.h"
#include "platform/raster.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("V_Termine_Listen");
    a.titel = QStringLiteral("Termine  listen");
    a.schlagauswahl = false;
    a.zeit = Zeitrahmen::tageszahlen(einstellung::TermineTageVorher, einstellung::TermineTageNachher);
    a.zeit.titel = QStringLiteral("Termine-Listbereich");
    a.zeit.boxtexte = {QStringLiteral("Tage von dem aktuellen Datum und"),
                       QStringLiteral("Tage nach dem aktuellen Datum")};
    a.zeit.boxtextname = QStringLiteral("Bezeichnung1");
    return a;
}

// The whole-number value of a day box: its leading digits, an empty box 0.
int tage(const QLineEdit* t) {
    const QString s = t ? t->text().trimmed() : QString();
    int n = 0;
    while (n < s.size() && n < 3 && s[n].isDigit() && s[n].unicode() < 128) ++n;
    return n == 0 ? 0 : s.left(n).toInt();
}
}  // namespace

// The frame's day-box container is found under "Frame1(0)" and renamed "Frame1". The date line and
// the start-up checkbox are placed in the frame's own area, and behalten ties the checkbox to the
// TermineBeimStart setting.
V_Termine_Listen::V_Termine_Listen(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {
    // The day boxes stand in the frame of its own name.
    if (auto* rahmen = findChild<QWidget*>(QStringLiteral("Frame1(0)")))
        rahmen->setObjectName(QStringLiteral("Frame1"));
    auto* zeile = new QHBoxLayout;
    auto* bez = new QLabel(QStringLiteral("Aktuelles Datum:"), this);
    bez->setObjectName(QStringLiteral("Bezeichnung1(2)"));
    bezdatum_ = new QLabel(this);
    bezdatum_->setObjectName(QStringLiteral("bezdatum"));
    zeile->addWidget(bez);
    zeile->addWidget(bezdatum_);
    zeile->addStretch();
    eigenbereich()->addLayout(zeile);
    konautoberechnen_ = new QCheckBox(QStringLiteral("Termine bei jedem Programmstart automatisch berechnen"), this);
    konautoberechnen_->setObjectName(QStringLiteral("konautoberechnen"));
    eigenbereich()->addWidget(konautoberechnen_);
    behalten(konautoberechnen_, einstellung::TermineBeimStart);
}

void V_Termine_Listen::mitgliedladen() { bezdatum_->setText(tagesdatum); }

void V_Termine_Listen::listen(int) {
    const QDate heute = QDate::fromString(tagesdatum, QStringLiteral("dd.MM.yyyy"));
    const int vorher = tage(findChild<QLineEdit*>(QStringLiteral("t(0)")));
    const int nachher = tage(findChild<QLineEdit*>(QStringLiteral("t(1)")));
    Terminuebersicht u;
    // If sicher reports that the query failed, the method stops without a list.
    if (!sicher([&] { u = terminuebersicht(datenbankverbindung(), heute, vorher, nachher); })) return;
    if (u.tabelleleer) {
        meldung(QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!"));
        return;
    }
    // A date error is only reported. The rows found are still listed if there are any.
    if (u.fehler) meldung(QStringLiteral("Bei der Datumberechnung ist ein Fehler aufgetreten."));
    if (u.liste.zeilen.isEmpty()) {
        meldung(QStringLiteral("Es wurden keine Termine gefunden!"));
        return;
    }
    Berichtsliste l;
    for (const Listenspalte& s : u.liste.spalten) l.spalte(s.titel, s.schluessel, s.rechtsbuendig);
    for (const QStringList& z : u.liste.zeilen) l.zeile(z);
    rasterfuellen(*gridli(), l);
    listendruckeinstellen(*gridli());
    gridli()->druck.titel = u.liste.titel;
    fortschrittbeenden();
    listenuebergabe(*gridli(), this);
}
