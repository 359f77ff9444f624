#pragma once
// The defaults of a new field, S_Schlageingabe.TV7 in the program folder: 27 lines, CR LF.
// Reading: a line missing, or not a number where one belongs, stays empty here, so the window
// keeps its cleared value for it.
#include <QString>
#include <array>
#include <optional>

struct Schlagvorgaben {
    std::optional<QString> gemarkung;     // line 1
    std::optional<QString> gemarkungsnr;  // line 2
    std::optional<int> eigentum;          // line 3: list position 0 "eigen" .. 4 "getauscht"
    std::optional<int> bodenart;          // line 4: list position 0..3
    // Lines 5 to 10: Bodeneigenschaft, Staunässe, Pflugsohle, Stichwort, Pächter, Geogr. Lage.
    std::array<std::optional<QString>, 6> combos;
    // Lines 11 to 23: the number boxes tz(2) to tz(14) as shown.
    std::array<std::optional<QString>, 13> zahlen;
    // Lines 24 to 27: Tallage, Windlage, Wasserschutzgebiet, Naturschutzgebiet (0 or 1).
    std::array<std::optional<int>, 4> lagen;
};

QString schlagvorgabendatei();
// False when the file is missing or unreadable (then nothing is set).
bool schlagvorgabenlesen(const QString& pfad, Schlagvorgaben& v);
bool schlagvorgabenschreiben(const QString& pfad, const Schlagvorgaben& v);
