/*
 * Edits one machine record. The constructor lays out name, year, five number boxes and notes;
 * fuellenneu or fuellenaendern fill them, and schreiben stores them, with number box i mapped to
 * zahlspalten[i].
 */
#include "masterdata/V_Stammdaten_Maschine.h"

#include <QLineEdit>

#include "core/routinen.h"

namespace {
// Number boxes 0 to 4 in order; the loops in fuellenaendern and schreiben run over exactly these
// five.
const char* const zahlspalten[] = {"Kosten_ha", "Kosten_h", "Zinskosten_Jahr", "Abschreibung_Jahr", "Arbeitsbreite_m"};
}  // namespace

// The rename entries come from ressourcenumbenennung, given the Reperaturkosten and Abschreibungen
// tables with their columns.
V_Stammdaten_Maschine::V_Stammdaten_Maschine(Stammliste* liste, QWidget* parent)
    : Stammsatzfenster({QStringLiteral("V_Stammdaten_Maschine"), QStringLiteral("Stammdaten Maschinen eingeben/ändern"),
                        QStringLiteral("Maschinen"), QStringLiteral("StammMaschine"), QStringLiteral("Maschine"),
                        QStringLiteral("Die Maschine muß eingegeben werden."),
                        QStringLiteral("Die Maschine existiert bereits."), QStringLiteral("Die Maschine wurde von "),
                        ressourcenumbenennung(QStringLiteral("Maschine"),
                                              {{QStringLiteral("Reperaturkosten"), QStringLiteral("Maschine"), {}},
                                               {QStringLiteral("Abschreibungen"), QStringLiteral("Objekt"), {}}},
                                              QStringLiteral("maschine"), QStringLiteral("Maschine"))},
                       liste, parent) {
    textfeld(0, QStringLiteral("Maschine:"), 20);
    QLineEdit* baujahr = textfeld(1, QString(), 4);
    // The year takes digits only, with a spinner from 1900 to 2099; the hourly cost row gets its
    // kostenknopf button.
    tastenfiltersetzen(baujahr, Tastenfilter::Ziffern);
    zeile(QStringLiteral("Baujahr:"), baujahr, {zaehler(0, baujahr, 1900, 2099)});
    zahlfeld(0, QStringLiteral("Kosten je ha:"));
    QLineEdit* stunde = zahlfeld(1, QString());
    zeile(QStringLiteral("Kosten je Stunde:"), stunde, kostenknopf(1));
    zahlfeld(2, QStringLiteral("Zinskosten je Jahr:"));
    zahlfeld(3, QStringLiteral("Abschreibung je Jahr:"));
    zahlfeld(4, QStringLiteral("Arbeitsbreite in Meter:"));
    memofeld(2, QStringLiteral("Hinweise:"));
}

// Name, year and notes are cleared, and all five numbers are set to 0.
void V_Stammdaten_Maschine::fuellenneu() {
    for (int i : {0, 1, 2}) setzet(i, QString());
    for (int i = 0; i <= 4; ++i) setzetzverlassen(i, QStringLiteral("0"));
}

void V_Stammdaten_Maschine::fuellenaendern(int) {
    setzet(0, listenzelle(QStringLiteral("Maschine")));
    setzet(1, listenzelle(QStringLiteral("Baujahr")));
    setzet(2, listenzelle(QStringLiteral("Hinweise")));
    for (int i = 0; i <= 4; ++i) setzetzverlassen(i, listenzelle(QString::fromUtf8(zahlspalten[i])));
}

// The year is stored as text through tstamm; the numbers go through tzzahl.
void V_Stammdaten_Maschine::schreiben(Datensatzgruppe& rs) {
    rs.setze(QStringLiteral("Maschine"), tstamm(0));
    rs.setze(QStringLiteral("Baujahr"), tstamm(1));
    for (int i = 0; i <= 4; ++i) rs.setze(QString::fromUtf8(zahlspalten[i]), tzzahl(i));
    rs.setze(QStringLiteral("Hinweise"), tstamm(2));
}
