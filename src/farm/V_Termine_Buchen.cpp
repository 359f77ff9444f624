#include "farm/V_Termine_Buchen.h"

#include <QComboBox>

#include "core/globale.h"
#include "core/routinen.h"
#include "farm/termine.h"
#include "platform/dialoge.h"

V_Termine_Buchen::V_Termine_Buchen(Stammliste* liste, QWidget* parent)
    : Betriebssatzfenster(QStringLiteral("V_Termine_Buchen"), QStringLiteral("Termine verwalten"),
                          QStringLiteral("Termineingabe"), QStringLiteral("Termine"), liste, parent) {
    datumfeld(0, QStringLiteral("Datum:"));
    textfeld(1, QStringLiteral("Termin:"), 30);
    wiederholung_ = kombifeld(0, QStringLiteral("Wiederholung:"), true, false);
    wiederholung_->addItems(terminwiederholungen());
    wiederholung_->setCurrentIndex(0);
}

QString V_Termine_Buchen::wiederholung() const { return wiederholung_->currentText(); }

// Date, text and repetition of the appointment saved just before stay for the next one.
void V_Termine_Buchen::fuellenneu() {
    if (t(0).isEmpty()) setzet(0, tagesdatum);
}

void V_Termine_Buchen::fuellenaendern(int) {
    setzet(0, zelle(QStringLiteral("Datum")));
    setzet(1, zelle(QStringLiteral("Termin")));
    // A repetition the list does not offer stays as stored, so a save does not change it.
    festwahl(wiederholung_, zelle(QStringLiteral("Wiederholung")));
}

bool V_Termine_Buchen::eingabenpruefen() {
    if (t(1).trimmed().isEmpty() || t(0).trimmed().isEmpty()) {
        meldung(QStringLiteral("Das Datum und der Termin muß eingegeben werden."));
        return false;
    }
    return true;
}

void V_Termine_Buchen::schreiben(Datensatzgruppe& rs) {
    rs.setze(QStringLiteral("Datum"), tstamm(0));
    rs.setze(QStringLiteral("Termin"), tstamm(1));
    rs.setze(QStringLiteral("Wiederholung"), wiederholung());
}
