#pragma once
// The fertiliser mixes: the cost-led search of the automatic calculation with its tolerance
// adjustment, the master values of a chosen fertiliser, the saved manual mix (*.MAN) and the
// hand-over file from the automatic to the manual calculation (TEV_Auto_an_Manuell.txt).
#include <QString>
#include <QStringList>
#include <array>

class Datenbank;

// One of the five fertiliser plaetze: chosen (its list text is not empty), price per dt and
// contents in kg per dt (0 when the name is not in the master data).
struct Mischungsslot {
    bool gewaehlt = false;
    float kostenjedt = 0;
    std::array<float, 6> gehalte{};
};

// The price and contents of a fertiliser as the mix windows read them; false when the master
// data do not hold the name (the slot then keeps 0).
bool mischungsslotlesen(const Datenbank& db, const QString& mittel, Mischungsslot& slot);

struct Mischungsergebnis {
    std::array<float, 5> mengen{};                           // dt of each slot
    std::array<float, 5> gesamtkosten{};                     // mengen times price
    std::array<std::array<float, 6>, 5> naehrstoffmengen{};  // kg per slot and nutrient
    std::array<float, 6> zufuhr{};                           // kg of the whole mix
    std::array<float, 6> abweichungen{};                     // per cent of the target
    std::array<int, 6> guenstigstesmittel{};                 // cheapest single-cover slot per nutrient, -1 none
};

// Doses the slot that meets the lead nutrient's target (dt) alone at the lowest cost and, with
// `abgleich`, shifts all chosen plaetze step by step so that the signed sum of the percentage
// deviations comes as near 0 as the steps allow. All in single precision.
Mischungsergebnis mischungoptimieren(const std::array<float, 6>& sollwerte, const std::array<Mischungsslot, 5>& plaetze,
                                     int leitnaehrstoff, bool abgleich);

// A mix as the two windows exchange and store it: the maximum per row, and per row the list
// position of the fertiliser (-1 none, 0 the empty entry, k the k-th fertiliser) and the quantity
// text as shown.
struct Mischungsdatei {
    QString maximum;
    std::array<int, 5> positionen{};
    std::array<QString, 5> mengen;
};

// "TEV_Auto_an_Manuell.txt" in the program folder.
QString uebergabedatei();
// The hand-over file: maximum, then per slot position and quantity.
bool uebergabeschreiben(const Mischungsdatei& m);
// A saved manual mix: maximum, then per row quantity and position.
bool mandateischreiben(const QString& pfad, const Mischungsdatei& m);

// Readers of both files. A file that is missing, too short, holds a text where a number belongs
// or a position outside -1..`eintraege` (the fertilisers in the list) gives false with a German
// reason in `fehler`; `m` is then left as it was.
bool uebergabelesen(const QString& pfad, int eintraege, Mischungsdatei& m, QString& fehler);
bool mandateilesen(const QString& pfad, int eintraege, Mischungsdatei& m, QString& fehler);

// The number at the start of a text read with the decimal point only (a comma ends it), as the
// mix windows read their own boxes and labels.
float punktzahl(const QString& text);
