/*
 * Keeps the soil-test content classes in the two global tables and moves them between the built-in
 * sets, the text files in the program folder and the classing of a measured value. A file holds
 * one number per line: the 72 limits first, then the 36 fertilising values, each walked nutrient
 * by nutrient, then soil class or part, then class. Reading checks the whole file before it
 * changes anything. Start-up writes the missing built-in files before it loads the farm's own set.
 */
#include "core/gehaltsklassen.h"

#include <QFileInfo>
#include <QStringList>
#include <cmath>
#include <limits>

#include "core/globale.h"
#include "core/routinen.h"
#include "platform/textdatei.h"

namespace {

// Limits of the built-in sets, per nutrient and soil class, classes A to F.
constexpr qint16 grenzen0[3][4][6] = {
    {{3, 9, 18, 32, 80, 9999}, {3, 9, 18, 32, 90, 9999}, {5, 13, 24, 38, 100, 9999}, {5, 13, 24, 38, 100, 9999}},
    {{2, 5, 12, 19, 60, 9999}, {3, 9, 18, 32, 85, 9999}, {5, 13, 24, 38, 100, 9999}, {5, 13, 24, 38, 100, 9999}},
    {{1, 2, 4, 7, 9999, 9999}, {2, 3, 6, 10, 9999, 9999}, {3, 5, 9, 14, 9999, 9999}, {3, 5, 9, 14, 9999, 9999}},
};
constexpr qint16 grenzen1[3][4][6] = {
    {{10, 20, 40, 60, 9999, 9999},
     {10, 20, 40, 60, 9999, 9999},
     {10, 20, 40, 60, 9999, 9999},
     {15, 30, 45, 60, 9999, 9999}},
    {{7, 12, 25, 40, 9999, 9999},
     {11, 25, 40, 60, 9999, 9999},
     {15, 30, 50, 70, 9999, 9999},
     {15, 30, 45, 60, 9999, 9999}},
    {{3, 6, 10, 15, 9999, 9999}, {5, 12, 20, 30, 9999, 9999}, {7, 14, 25, 40, 9999, 9999}, {9, 15, 20, 30, 9999, 9999}},
};
// Set 0 lowers the need in class D below the removal (factor -0.5).
constexpr float faktoren0[6] = {1.66f, 1.33f, 1.0f, -0.5f, 0, 0};
constexpr float faktoren1[6] = {1, 1, 1, 0.5f, 0, 0};
// Set 1 adds to classes A and B, per nutrient.
constexpr float zuschlaege1[3][2] = {{90, 40}, {100, 40}, {60, 30}};

}  // namespace

// Any satz other than 0 gives set 1.
void gehaltsklassenstandard(int satz) {
    for (int n = 0; n < 3; ++n) {
        for (int s = 0; s < 4; ++s)
            for (int c = 0; c < 6; ++c)
                gehaltsklassengrenzen[n][s][c] = satz == 0 ? grenzen0[n][s][c] : grenzen1[n][s][c];
        for (int c = 0; c < 6; ++c) {
            gehaltsklassenduengung[n][0][c] = satz == 0 ? faktoren0[c] : faktoren1[c];
            // Only set 1 has additions, and only for classes A and B (c 0 and 1); every other
            // entry is 0.
            gehaltsklassenduengung[n][1][c] = (satz != 0 && c < 2) ? zuschlaege1[n][c] : 0.0f;
        }
    }
}

QString gehaltsklassendatei(int n) { return programmpfad + QStringLiteral("Gehaltsklasse_%1.tv7").arg(n); }

// The loops run in the same nesting as the reader's, so line i of the file always lands in the
// same table entry.
bool gehaltsklassendateischreiben(const QString& pfad) {
    QStringList zeilen;
    for (const auto& naehrstoff : gehaltsklassengrenzen)
        for (const auto& boden : naehrstoff)
            for (qint16 g : boden) zeilen << ganzzahlzeile(g);
    for (const auto& naehrstoff : gehaltsklassenduengung)
        for (const auto& teil : naehrstoff)
            for (float w : teil) zeilen << zahlpunkt(w);
    // The line helpers are shared with the reader, which takes the 36 values after the first 72 as
    // decimals with a point.
    return textdateischreiben(pfad, zeilen);
}

QString gehaltsklassendateilesen(const QString& pfad) {
    QStringList zeilen;
    std::vector<double> werte;
    bool ok = textdateilesen(pfad, zeilen);
    // All 108 values are parsed and range-checked into werte first, so a file that fails part way
    // leaves both tables as they were; lines after the 108th are ignored.
    for (int i = 0; ok && i < 108; ++i) {
        if (i >= zeilen.size()) {
            ok = false;
            break;
        }
        bool gelesen = false;
        const double d = zeilen[i].trimmed().toDouble(&gelesen);
        // Lines 1 to 72 are whole numbers (-32768..32767), the rest singles.
        ok = gelesen && std::isfinite(d) &&
             (i >= 72 ? std::fabs(d) <= std::numeric_limits<float>::max() : (d >= -32768 && d <= 32767));
        werte.push_back(d);
    }
    if (!ok)
        return QStringLiteral("Die Datei ") + pfad +
               QStringLiteral(" mit den Düngegehaltsklassen ist fehlerhaft und wurde nicht eingelesen.");
    int i = 0;
    for (auto& naehrstoff : gehaltsklassengrenzen)
        for (auto& boden : naehrstoff)
            for (qint16& g : boden) g = static_cast<qint16>(std::nearbyint(werte[i++]));
    for (auto& naehrstoff : gehaltsklassenduengung)
        for (auto& teil : naehrstoff)
            for (float& w : teil) w = static_cast<float>(werte[i++]);
    return {};
}

bool gehaltsklassenspeichern() { return gehaltsklassendateischreiben(gehaltsklassendatei(2)); }

QString gehaltsklassenanlegen() {
    // Each set is loaded before its file is written, so a missing file gets that set's values; a
    // write that fails is not reported.
    for (int satz = 0; satz <= 1; ++satz) {
        gehaltsklassenstandard(satz);
        if (!QFileInfo::exists(gehaltsklassendatei(satz))) gehaltsklassendateischreiben(gehaltsklassendatei(satz));
    }
    // The tables now hold set 1, the farm's set until it has a file of its own.
    if (QFileInfo::exists(gehaltsklassendatei(2))) return gehaltsklassendateilesen(gehaltsklassendatei(2));
    // The result of the write is not checked; start-up still reports success.
    gehaltsklassenspeichern();
    return {};
}

// Worked case: with limits 3, 9, 18, 32, ..., a value of 10 lies in (9, 18], so k = 2 and the
// result is "C"; with abstufen 1 it is "B".
QString gehaltsklasseermitteln(int naehrstoff, float messwert, int bodenklasse, int abstufen) {
    int k = 0;
    // A nutrient or soil class out of range leaves k at 0, so the result is "A".
    if (naehrstoff >= 0 && naehrstoff < 3 && bodenklasse >= 0 && bodenklasse < 4) {
        const auto& grenzen = gehaltsklassengrenzen[naehrstoff][bodenklasse];
        for (int i = 0; i < 6; ++i) {
            // Class A starts above 0, so a value of 0 or below matches no class and gives "A".
            const float unten = i == 0 ? 0.0f : static_cast<float>(grenzen[i - 1]);
            const float oben = static_cast<float>(grenzen[i]);
            // The bounds are checked in full for every class, not cut off at the first match, so
            // with limits that do not rise the last class that matches wins.
            if (unten < messwert && messwert <= oben) k = i;
        }
    }
    // An "A" stays "A" because k is lowered only when it is above 0.
    if (abstufen == 1 && k > 0) --k;
    return QString(QLatin1Char("ABCDEF"[k]));
}
