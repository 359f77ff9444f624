/*
 * Staff master-record window built on Stammsatzfenster. The constructor hands the base the table
 * StammPersonal, its key column Name_Person and the key messages, then lays out three text fields,
 * a wage box, a count box with a counter from 0 to 999, and an employment combo with three fixed
 * entries. fuellenneu and fuellenaendern fill the boxes for a new record or the chosen list row.
 * nachpruefen checks the count, and schreiben copies the boxes into the record set, storing the
 * employment as a single letter.
 */
#include "masterdata/V_Stammdaten_Personal.h"

#include <QComboBox>
#include <QLineEdit>
#include <cmath>

#include "platform/dialoge.h"
#include "masterdata/fehlendestammdaten.h"
#include "core/routinen.h"

V_Stammdaten_Personal::V_Stammdaten_Personal(Stammliste* liste, QWidget* parent)
    : Stammsatzfenster({QStringLiteral("V_Stammdaten_Personal"), QStringLiteral("Stammdaten Personal eingeben/ändern"),
                        QStringLiteral("Personal"), QStringLiteral("StammPersonal"), QStringLiteral("Name_Person"),
                        QStringLiteral("Der Name muß eingegeben werden."),
                        QStringLiteral("Der Name existiert bereits."), QStringLiteral("Der Name wurde von "),
                        ressourcenumbenennung(QStringLiteral("Arbeitskraft"), {}, QStringLiteral("personal"),
                                              QStringLiteral("Personal"))},
                       liste, parent) {
    textfeld(0, QStringLiteral("Name:"), 20);
    textfeld(1, QStringLiteral("Beruf:"), 20);
    zahlfeld(0, QStringLiteral("Lohn je Stunde:"));
    QLineEdit* anzahl = ganzzahlfeld(1, QString(), 10);
    // The count box is created without a label; zeile gives it one and places the counter for the
    // same box beside it.
    zeile(QStringLiteral("Übliche Anzahl Personen:"), anzahl, {zaehler(0, anzahl, 0, 999)});
    kom_ = kombifeld(0, QStringLiteral("Anstellung:"), true, true);
    kom_->setObjectName(QStringLiteral("kom"));
    // The column keeps only the first letter (D, A, F), so the entries must keep distinct first
    // letters for festwahl to find them again.
    for (const char* e : {"Dauer", "Aushilfe", "Familienmitglied"}) eintraghinzufuegen(kom_, QString::fromUtf8(e));
    // Index 2 preselects "Familienmitglied".
    kom_->setCurrentIndex(2);
    textfeld(2, QStringLiteral("Bemerkung:"), 30);
}

void V_Stammdaten_Personal::fuellenneu() {
    for (int i : {0, 1, 2}) setzet(i, QString());
    // A new person starts with wage 0 and a count of 1.
    setzetzverlassen(0, QStringLiteral("0"));
    setzetz(1, QStringLiteral("1"));
}

void V_Stammdaten_Personal::fuellenaendern(int) {
    setzet(0, listenzelle(QStringLiteral("Name_Person")));
    setzet(1, listenzelle(QStringLiteral("Beruf")));
    setzet(2, listenzelle(QStringLiteral("Bemerkung")));
    setzetzverlassen(0, listenzelle(QStringLiteral("Lohn_h")));
    setzetz(1, listenzelle(QStringLiteral("Anzahl_Personen")));
    const QString anstellung = listenzelle(QStringLiteral("Anstellung"));
    // The stored letter is compared with each entry's first letter, so "A" selects "Aushilfe".
    festwahl(kom_, anstellung, [&](const QString& eintrag) { return eintrag.left(1) == anstellung; });
}

bool V_Stammdaten_Personal::nachpruefen() {
    // The column holds a 16-bit number; a longer typed number must not overflow it.
    const double anzahl = zahlamanfang(tz(1));
    // For example, "40000" reads as 40000 and is refused. 32767.4 rounds to 32767 and passes.
    if (std::llround(anzahl) > 32767) {
        meldung(QStringLiteral("Die übliche Anzahl Personen darf höchstens 32767 betragen."));
        return false;
    }
    return true;
}

void V_Stammdaten_Personal::schreiben(Datensatzgruppe& rs) {
    rs.setze(QStringLiteral("Name_Person"), tstamm(0));
    rs.setze(QStringLiteral("Beruf"), tstamm(1));
    rs.setze(QStringLiteral("Lohn_h"), tzzahl(0));
    // The count is read with zahlamanfang, as in nachpruefen, so the value written is the value
    // that was checked.
    rs.setze(QStringLiteral("Anzahl_Personen"), zahlamanfang(tz(1)));
    rs.setze(QStringLiteral("Anstellung"), kom_->currentText().left(1));
    rs.setze(QStringLiteral("Bemerkung"), tstamm(2));
}
