/*
 * Works out the cost calculator's results from its fifteen input texts. startwerte gives the texts
 * of a fresh opening. maschinenkostenberechnen formats the box just left, corrects the limits and
 * then fills bezverbrauch, bezjahr and bezh in that order, because each later group reads the
 * shown two-decimal texts of the earlier one back.
 */
#include "masterdata/maschinenkosten.h"

#include "masterdata/fehlendestammdaten.h"
#include "core/routinen.h"

// t(6) and t(8) start as whole numbers, since their boxes are never formatted to two decimals;
// every other start text carries two decimals.
Maschinenkosten Maschinenkosten::startwerte() {
    Maschinenkosten m;
    m.t = {QStringLiteral("10000,00"), QStringLiteral("0,00"),   QStringLiteral("5000,00"), QStringLiteral("8,00"),
           QStringLiteral("3,00"),     QStringLiteral("100,00"), QStringLiteral("12"),      QStringLiteral("100,00"),
           QStringLiteral("300"),      QStringLiteral("1,00"),   QStringLiteral("0,60"),    QStringLiteral("0,10"),
           QStringLiteral("2,00"),     QStringLiteral("0,00"),   QStringLiteral("0,00")};
    return m;
}

namespace {
// A shown number read back as the window reads it (single precision, decimal comma); the
// text itself stays as shown.
float zahl(const QString& text) { return zahlausstring(text); }
// A number shown with two decimals.
QString zwei(double wert) { return zahlformatieren(Wert(wert), 2); }
}  // namespace

void maschinenkostenberechnen(Maschinenkosten& m, int verlassen) {
    auto& t = m.t;
    // An index outside 0..14, such as -1, only recalculates and formats nothing. t(6) and t(8) are
    // skipped because they hold whole counts that are read with zahlamanfang.
    if (verlassen >= 0 && verlassen < 15 && verlassen != 6 && verlassen != 8) {
        QString w = t[verlassen];
        t[verlassen] = zahlformatieren(w, 2);
    }
    // Each supply per hour is the product of a pair: t(9)*t(10), t(11)*t(12) and t(13)*t(14). With
    // the start values this gives 1,00 * 0,60 = 0,60, then 0,10 * 2,00 = 0,20, then 0,00.
    m.bezverbrauch[0] = zwei(zahl(t[9]) * zahl(t[10]));
    m.bezverbrauch[1] = zwei(zahl(t[11]) * zahl(t[12]));
    m.bezverbrauch[2] = zwei(zahl(t[13]) * zahl(t[14]));

    // The caps come before the yearly values, so the differences t(0) - t(2) and t(0) - t(1) below
    // are never negative when t(0) is not.
    if (zahl(t[1]) > zahl(t[0])) t[1] = t[0];
    if (zahl(t[2]) > zahl(t[0])) t[2] = t[0];
    // Raising both counts to at least 1 keeps the divisions by jahre and stunden away from zero
    // and negative divisors.
    if (zahlamanfang(t[6]) < 1) t[6] = QStringLiteral("1");
    if (zahlamanfang(t[8]) < 1) t[8] = QStringLiteral("1");
    const double jahre = zahlamanfang(t[6]);
    const double stunden = zahlamanfang(t[8]);

    // Start values: (10000 - 5000) / 12 = 416,67.
    m.bezjahr[0] = zwei((zahl(t[0]) - zahl(t[2])) / jahre);
    m.bezjahr[1] = zwei(zahl(t[1]) * zahl(t[3]) / 100.0f);
    // Start values: (10000 - 0) * 3 / 100 = 300,00.
    m.bezjahr[2] = zwei((zahl(t[0]) - zahl(t[1])) * zahl(t[4]) / 100.0f);
    m.bezjahr[3] = t[5];
    m.bezjahr[4] = t[7];
    // The three rounded supply texts are summed and multiplied by the yearly hours. Start values:
    // (0,60 + 0,20 + 0,00) * 300 = 240,00.
    m.bezjahr[5] = zwei((zahl(m.bezverbrauch[1]) + zahl(m.bezverbrauch[0]) + zahl(m.bezverbrauch[2])) * stunden);
    float summe = 0;
    // The total adds the six rounded texts, not the unrounded values. Start values: 416,67 + 0,00
    // + 300,00 + 100,00 + 100,00 + 240,00 = 1156,67.
    for (int k = 0; k < 6; ++k) summe += zahl(m.bezjahr[k]);
    m.bezjahr[6] = zwei(summe);
    // Each hourly value is the yearly text divided by the yearly hours. For example, 1156,67 / 300
    // = 3,86.
    for (int k = 0; k < 7; ++k) m.bezh[k] = zwei(zahl(m.bezjahr[k]) / stunden);
}
