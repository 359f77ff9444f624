#pragma once
// The yearly and hourly costs of a vehicle or machine, worked out from the boxes of the cost
// calculator as they are shown: every result is a text with two decimals, and a step that uses
// an earlier result reads the shown, rounded text back.
#include <QString>
#include <array>

struct Maschinenkosten {
    // The input boxes t(0)..t(14) as shown; the recalculation corrects them in place.
    std::array<QString, 15> t;
    std::array<QString, 3> bezverbrauch;  // operating supplies per hour: fuel, oil, power
    std::array<QString, 7> bezjahr;       // per year: depreciation .. total
    std::array<QString, 7> bezh;          // per hour

    // The start values of every opening.
    static Maschinenkosten startwerte();
};

// Recalculates after the box t(verlassen) lost the focus: formats that box (not t(6), t(8)),
// caps the financed part and the rest value at the purchase price, raises useful life and
// yearly hours to at least 1, and fills every result.
void maschinenkostenberechnen(Maschinenkosten& m, int verlassen);
