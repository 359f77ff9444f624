/*
 * Computes the work block's cost rows from plain numbers and builds the panel, whose total adds
 * each row as rounded for display. einzelkosten gives the per-resource totals that a booking
 * stores.
 */
#include "bookings/einsatzkosten.h"

#include <QString>

#include "core/routinen.h"

float angezeigt(float wert) {
    // Through the label's own text, so the total adds exactly what the labels show.
    QString t = zahlformatieren(Wert(wert), 2);
    return zahlausstring(t);
}

Kostenzeile fahrzeugkosten(const Einsatzwerte& e) {
    // Example: rates per ha 10 and 5, per h 20 and 0, 0.5 h per ha, 4 ha and 2.5 h in total give
    // 15 + 20 × 0.5 = 25 per ha and 15 × 4 + 20 × 2.5 = 110 in total, not 25 × 4.
    const double ha = double(e.fahrzeugha[0]) + e.fahrzeugha[1];
    const double h = double(e.fahrzeugh[0]) + e.fahrzeugh[1];
    return {float(ha + double(e.fahrzeugh[0]) * e.arbeitszeitha + double(e.fahrzeugh[1]) * e.arbeitszeitha),
            float(ha * e.flaeche + h * e.arbeitszeit)};
}

Kostenzeile maschinenkosten(const Einsatzwerte& e) {
    const double ha = double(e.maschineha[0]) + e.maschineha[1];
    const double h = double(e.maschineh[0]) + e.maschineh[1];
    return {float(ha + double(e.maschineh[0]) * e.arbeitszeitha + double(e.maschineh[1]) * e.arbeitszeitha),
            float(ha * e.flaeche + h * e.arbeitszeit)};
}

Kostenzeile arbeitskosten(const Einsatzwerte& e) {
    const double a1 = double(e.anzahl[0]) * e.lohn[0];
    const double a2 = double(e.anzahl[1]) * e.lohn[1];
    return {float(a1 * e.arbeitszeitha + a2 * e.arbeitszeitha), float(a1 * e.arbeitszeit + a2 * e.arbeitszeit)};
}

Kostentafel kostentafel(Kostenzeile produkt, const Einsatzwerte& e, std::initializer_list<Kostenzeile> weitere) {
    Kostentafel k;
    k.zeilen[0] = produkt;
    k.zeilen[1] = fahrzeugkosten(e);
    k.zeilen[2] = maschinenkosten(e);
    k.zeilen[3] = arbeitskosten(e);
    double jeha = 0, gesamt = 0;
    // Rounding before adding keeps the total equal to the sum of the labels: two rows of 1.004
    // show 1.00 each and total 2.00, not 2.01.
    auto addieren = [&](const Kostenzeile& z) {
        jeha += angezeigt(z.jeha);
        gesamt += angezeigt(z.gesamt);
    };
    for (int i = 0; i < 4; ++i) addieren(k.zeilen[i]);
    // Further rows count toward the total but are not stored in the panel.
    for (const Kostenzeile& z : weitere) addieren(z);
    k.zeilen[4] = {float(jeha), float(gesamt)};
    return k;
}

Einzelkosten einzelkosten(const Einsatzwerte& e) {
    Einzelkosten k;
    for (int n = 0; n < 2; ++n) {
        k.fahrzeug[n] = float(double(e.fahrzeugha[n]) * e.flaeche + double(e.fahrzeugh[n]) * e.arbeitszeit);
        k.maschine[n] = float(double(e.maschineha[n]) * e.flaeche + double(e.maschineh[n]) * e.arbeitszeit);
        k.arbeit[n] = float(double(e.anzahl[n]) * e.lohn[n] * e.arbeitszeit);
    }
    return k;
}
