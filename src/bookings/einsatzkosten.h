#pragma once
// The cost arithmetic of the work block (`Einsatzblock`) that every booking window shares: the
// vehicle, machine and staff costs per hectare and in total, the cost panel with its total row,
// and the single costs a booking stores per vehicle, machine and person.
#include <array>
#include <initializer_list>

// The numbers of a work block as the boxes hold them.
struct Einsatzwerte {
    float flaeche = 0;        // treated area, ha
    float arbeitszeitha = 0;  // working time per ha, h
    float arbeitszeit = 0;    // working time in total, h
    std::array<float, 2> fahrzeugha{}, fahrzeugh{};
    std::array<float, 2> maschineha{}, maschineh{};
    std::array<float, 2> anzahl{}, lohn{};
};

// One row of the cost panel: per hectare and in total.
struct Kostenzeile {
    float jeha = 0;
    float gesamt = 0;
};

// Rows 0 (the window's product), 1 vehicles, 2 machines, 3 staff and 4 the total.
struct Kostentafel {
    std::array<Kostenzeile, 5> zeilen{};
};

// A value rounded to the two decimals the cost labels show.
float angezeigt(float wert);

// Vehicles and machines cost their rate per ha (times the area for the total) plus their rate
// per hour times the working time per ha (for the total: the total working time); staff cost
// persons times wage times working time. The totals use the area and the total working time as
// entered, not the per-ha figures times the area.
Kostenzeile fahrzeugkosten(const Einsatzwerte& e);
Kostenzeile maschinenkosten(const Einsatzwerte& e);
Kostenzeile arbeitskosten(const Einsatzwerte& e);

// The panel: the product row as the window computed it, the three work-block rows, and the
// total row, which adds the rows as shown (rounded to two decimals), together with any further
// rows of a window (the harvest's quality adjustment).
Kostentafel kostentafel(Kostenzeile produkt, const Einsatzwerte& e, std::initializer_list<Kostenzeile> weitere = {});

// The costs stored per resource: vehicle n = rate per ha × area + rate per h × working time;
// person n = count × wage × working time.
struct Einzelkosten {
    std::array<float, 2> fahrzeug{}, maschine{}, arbeit{};
};
Einzelkosten einzelkosten(const Einsatzwerte& e);
