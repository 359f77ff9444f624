/*
 * Entry window for one purchase or sale: date and year, income, spending and quantity, and product
 * and customer in choice boxes filled from the values already in Ein_Verkauf. ladenzusatz fills
 * the choices, fuellenneu or fuellenaendern fill the boxes, eingabenpruefen checks them and
 * schreiben writes the record. After saving, nachspeichern adds the names just used to the
 * choices.
 */
#include "farm/V_EinVerkauf_Buchen.h"

#include <QLineEdit>

#include "core/globale.h"
#include "core/routinen.h"

V_EinVerkauf_Buchen::V_EinVerkauf_Buchen(Stammliste* liste, QWidget* parent)
    : Betriebssatzfenster(QStringLiteral("V_EinVerkauf_Buchen"), QStringLiteral("Ein- und Verkäufe eingeben"),
                          QStringLiteral("Einkauf / Verkauf"), QStringLiteral("Ein_Verkauf"), liste, parent) {
    // Box t(0) takes the date and t(1) the year, as fuellenaendern and schreiben show.
    datumundjahr();
    zahlfeld(0, QStringLiteral("Einnahmen:"));
    zahlfeld(1, QStringLiteral("Ausgaben:"));
    zahlfeld(2, QStringLiteral("Menge:"));
    auswahlfeld(0, QStringLiteral("Produkt:"), 20);
    auswahlfeld(1, QStringLiteral("Kunde:"), 30);
}

void V_EinVerkauf_Buchen::ladenzusatz() {
    auswahlfuellen(0, QStringLiteral("select distinct Produkt from Ein_Verkauf"));
    auswahlfuellen(1, QStringLiteral("select distinct Kunde from Ein_Verkauf"));
}

void V_EinVerkauf_Buchen::fuellenneu() {
    // A date left in box 0 stays; the year and both names are cleared and all three amounts start
    // at "0,00".
    if (t(0).isEmpty()) setzet(0, tagesdatum);
    setzet(1, QString());
    for (int i = 0; i < 3; ++i) setzetz(i, QStringLiteral("0,00"));
    setzekom(0, QString());
    setzekom(1, QString());
}

void V_EinVerkauf_Buchen::fuellenaendern(int) {
    setzet(0, zelle(QStringLiteral("Datum")));
    setzet(1, zelle(QStringLiteral("Jahr")));
    setzetz(0, zahlformatieren(Wert(zelle(QStringLiteral("Einnahmen"))), 2));
    setzetz(1, zahlformatieren(Wert(zelle(QStringLiteral("Ausgaben"))), 2));
    setzetz(2, zahlformatieren(Wert(zelle(QStringLiteral("Menge"))), 2));
    setzekom(0, zelle(QStringLiteral("Produkt")));
    setzekom(1, zelle(QStringLiteral("Kunde")));
}

// The checks run product, date, then amounts; income and spending may not both be "0,00", but
// either one alone may be.
bool V_EinVerkauf_Buchen::eingabenpruefen() {
    if (kom(0).trimmed().isEmpty()) {
        meldung(QStringLiteral("Das Produkt muß eingegeben werden."));
        return false;
    }
    if (t(0).trimmed().isEmpty()) {
        meldung(QStringLiteral("Das Datum muß eingegeben werden."));
        return false;
    }
    if (tz(0) == QStringLiteral("0,00") && tz(1) == QStringLiteral("0,00")) {
        meldung(QStringLiteral("Die Einnahmen und/oder Ausgaben müssen angegeben werden."));
        return false;
    }
    return true;
}

void V_EinVerkauf_Buchen::schreiben(Datensatzgruppe& rs) {
    rs.setze(QStringLiteral("Datum"), tstamm(0));
    rs.setze(QStringLiteral("Jahr"), tstamm(1));
    rs.setze(QStringLiteral("Einnahmen"), tzzahl(0));
    rs.setze(QStringLiteral("Ausgaben"), tzzahl(1));
    rs.setze(QStringLiteral("Menge"), tzzahl(2));
    rs.setze(QStringLiteral("Produkt"), feldtextsql(Wert(kom(0))));
    rs.setze(QStringLiteral("Kunde"), feldtextsql(Wert(kom(1))));
}

void V_EinVerkauf_Buchen::nachspeichern() {
    for (int i = 0; i < 2; ++i)
        if (!kom(i).isEmpty()) auswahlergaenzen(i);
}
