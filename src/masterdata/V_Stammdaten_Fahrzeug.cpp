/*
 * Edits one vehicle record. The constructor lays out name, year, two power boxes, cost boxes and
 * notes; fuellenneu or fuellenaendern fill them, and schreiben copies them into the record set.
 * Power in PS (box 0) and KW (box 1) are kept in step by zahlabgeleitet, which recomputes the
 * other box from the one just changed.
 */
#include "masterdata/V_Stammdaten_Fahrzeug.h"

#include <QLineEdit>

#include "core/routinen.h"
#include "masterdata/stammliste.h"

namespace {
// Reads the number, multiplies it by faktor and formats the product with two decimals; e.g. "100"
// with 0.7353 gives 73.53. The read value is a float, widened to double only for the product.
QString umrechnen(const QString& text, double faktor) {
    const float wert = zahlausstring(text);
    return zahlformatieren(Wert(static_cast<double>(wert) * faktor), 2);
}
}  // namespace

QString psinkw(const QString& ps) { return umrechnen(ps, 0.7353); }
QString kwinps(const QString& kw) { return umrechnen(kw, 1.36); }

V_Stammdaten_Fahrzeug::V_Stammdaten_Fahrzeug(Stammliste* liste, QWidget* parent)
    : Stammsatzfenster({QStringLiteral("V_Stammdaten_Fahrzeug"), QStringLiteral("Stammdaten Fahrzeuge eingeben/ändern"),
                        QStringLiteral("Fahrzeuge"), QStringLiteral("StammFahrzeug"), QStringLiteral("Fahrzeug"),
                        QStringLiteral("Das Fahrzeug muß eingegeben werden."),
                        QStringLiteral("Das Fahrzeug existiert bereits."), QStringLiteral("Das Fahrzeug wurde von "),
                        ressourcenumbenennung(QStringLiteral("Kfz"),
                                              {{QStringLiteral("Reperaturkosten"), QStringLiteral("Fahrzeug"), {}},
                                               {QStringLiteral("Abschreibungen"), QStringLiteral("Objekt"), {}}},
                                              QStringLiteral("fahrzeug"), QStringLiteral("Fahrzeug"))},
                       liste, parent) {
    // Text boxes 0 to 2 hold name, year and notes; number boxes 0 to 5 follow the column order
    // used in fuellenaendern.
    textfeld(0, QStringLiteral("Fahrzeug:"), 20);
    QLineEdit* baujahr = textfeld(1, QString(), 4);
    // The year takes digits only, and its spinner runs from 1900 to 2099.
    tastenfiltersetzen(baujahr, Tastenfilter::Ziffern);
    zeile(QStringLiteral("Baujahr:"), baujahr, {zaehler(0, baujahr, 1900, 2099)});
    zahlfeld(0, QStringLiteral("Leistung (PS):"));
    zahlfeld(1, QStringLiteral("Leistung (KW):"));
    zahlfeld(2, QStringLiteral("Kosten je ha:"));
    QLineEdit* stunde = zahlfeld(3, QString());
    zeile(QStringLiteral("Kosten je Stunde:"), stunde, kostenknopf(3));
    zahlfeld(4, QStringLiteral("Zinskosten je Jahr:"));
    zahlfeld(5, QStringLiteral("Abschreibung je Jahr:"));
    memofeld(2, QStringLiteral("Hinweise:"));
}

void V_Stammdaten_Fahrzeug::fuellenneu() {
    for (int i : {0, 1, 2}) setzet(i, QString());
    for (int i = 0; i <= 5; ++i) setzetzverlassen(i, QStringLiteral("0"));
}

void V_Stammdaten_Fahrzeug::fuellenaendern(int) {
    setzet(0, listenzelle(QStringLiteral("Fahrzeug")));
    setzet(1, listenzelle(QStringLiteral("Baujahr")));
    setzet(2, listenzelle(QStringLiteral("Hinweise")));
    const char* spalten[] = {"PS", "KW", "Kosten_ha", "Kosten_h", "Zinskosten_Jahr", "Abschreibung_Jahr"};
    for (int i = 0; i <= 5; ++i) setzetzverlassen(i, listenzelle(QString::fromUtf8(spalten[i])));
}

// Editing box 0 rewrites box 1 from it, and editing box 1 rewrites box 0; any other index changes
// nothing.
void V_Stammdaten_Fahrzeug::zahlabgeleitet(int index) {
    if (index == 0)
        setzetz(1, psinkw(tz(0)));
    else if (index == 1)
        setzetz(0, kwinps(tz(1)));
}

void V_Stammdaten_Fahrzeug::schreiben(Datensatzgruppe& rs) {
    rs.setze(QStringLiteral("Fahrzeug"), tstamm(0));
    rs.setze(QStringLiteral("Baujahr"), tstamm(1));
    rs.setze(QStringLiteral("PS"), tzzahl(0));
    rs.setze(QStringLiteral("KW"), tzzahl(1));
    rs.setze(QStringLiteral("Kosten_ha"), tzzahl(2));
    rs.setze(QStringLiteral("Kosten_h"), tzzahl(3));
    rs.setze(QStringLiteral("Zinskosten_Jahr"), tzzahl(4));
    rs.setze(QStringLiteral("Abschreibung_Jahr"), tzzahl(5));
    rs.setze(QStringLiteral("Hinweise"), tstamm(2));
}
