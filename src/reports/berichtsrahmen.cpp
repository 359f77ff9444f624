// The report frame's life: building at construction, the steps of laden() in their order,
// activation, help and the close that keeps the choices. The parts live beside it:
// berichtsrahmen_aufbau.cpp (the controls), berichtsrahmen_zeitraum.cpp (time range and
// calendar), berichtsrahmen_einstellungen.cpp (the kept choices), berichtsrahmen_spalten.cpp
// (columns, sort and check boxes) and berichtsrahmen_lauf.cpp (the run to the list window).
#include "reports/berichtsrahmen.h"

#include <QCalendarWidget>
#include <QProgressBar>

#include "core/H_Hilfe.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "core/sanduhr.h"

Berichtsrahmen::Berichtsrahmen(Berichtsaufbau aufbau, QWidget* eltern)
    : TevFenster(aufbau.name, eltern), aufbau_(std::move(aufbau)) {
    setWindowTitle(aufbau_.titel);
    aufbauen();
}

Berichtsrahmen::~Berichtsrahmen() = default;

void Berichtsrahmen::laden() {
    steuerelementeeinrichten();
    // 1. the dialog's own connection to the client database
    try {
        db_ = Datenbank::oeffnen(datenbankpfad);
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
    // 2. to 4. field scope, time option and boxes as the last report dialog left them
    gemeinsameladen();
    // 5. the member's steps, then its kept choices
    mitgliedladen();
    wahlenladen();
    // 6. the caption line; 7. the calendar on today
    zeitraumanzeigen();
    if (calend_) {
        const QDate heute = datumausText(tagesdatum);
        if (heute.isValid()) calend_->setSelectedDate(heute);
    }
}

void Berichtsrahmen::aktivieren() {
    normalzeiger();
    if (meter_) meter_->setValue(0);
}

void Berichtsrahmen::hilfeanzeigen() {
    sanduhrzeigen();
    hilfezeigen(aufbau_.name, this);
    normalzeiger();
}

void Berichtsrahmen::berichtschliessen() {
    if (!geschlossen_) {
        geschlossen_ = true;
        wahlenspeichern();
        gemeinsamespeichern();
        db_.schliessen();
    }
    QDialog::accept();
}

void Berichtsrahmen::reject() { berichtschliessen(); }
