/*
 * Holds the range table and the text defaults for the settings and applies them to the global
 * settings arrays. The integer ranges act either when the file is read or later, one at a time,
 * when the window that uses the value loads it.
 */
#include "core/einstellung.h"

#include <limits>

#include "core/globale.h"
#include "platform/wert.h"

namespace einstellung {

namespace {
// When `von` is the qint16 minimum, no value can fall below it, so only the upper check acts. For
// example, Textrand {kleinst, 20, 0, 20} turns 35 into 20 but leaves negative values untouched.
constexpr int kleinst = std::numeric_limits<qint16>::min();
constexpr int groesst = std::numeric_limits<qint16>::max();
constexpr Anwendung lesen = Anwendung::BeimLesen;
constexpr Anwendung fenster = Anwendung::ImFenster;

constexpr Wertbereich bereiche[] = {
    {Unbenutzt19, 1, groesst, 70, 70, lesen},
    {Sicherungsabstand, 3, groesst, 14, 14, lesen},
    {Schlagumfang, 0, 8, 0, 0, lesen},
    {Zeilenjeseite, 30, 999, 30, 999, lesen},
    {Textrand, kleinst, 20, 0, 20, fenster},
    {Textgroesse, 8, 48, 10, 10, fenster},
    {OrganischNProzent, 50, groesst, 70, 70, fenster},
    {Hauptlistesortierart, kleinst, 2, 0, 0, fenster},
};

constexpr Textvorgabe vorgaben[] = {
    {Spaltentrenner, " | ", false},  {Bodenklasse0, "Leicht", false},    {Bodenklasse1, "Mittel", false},
    {Bodenklasse2, "Schwer", false}, {Bodenklasse3, "Moorboden", false}, {SchlaginfoStartdatum, "01.01.1900", true},
};

// Rewrites the value in place in einstellwerte. For example, Zeilenjeseite 25 becomes 30 and 1200
// becomes 999, while 500 stays.
void anwenden(const Wertbereich& b) {
    qint16& w = einstellwerte[b.index];
    if (w < b.von)
        w = b.darunter;
    else if (w > b.bis)
        w = b.darueber;
}
}  // namespace

std::span<const Wertbereich> wertbereiche() { return bereiche; }
std::span<const Textvorgabe> textvorgaben() { return vorgaben; }

// Every array is cleared first; Quittungston and Aenderungsliste are the only integer settings
// whose default is not 0.
void grundwertesetzen() {
    einstellwerte.fill(0);
    einstellzahlen.fill(0);
    einstelltexte.fill(QString());
    buchungsverlauf.fill(QString());
    einstellwerte[Quittungston] = 1;
    einstellwerte[Aenderungsliste] = 1;
}

void bereicheanwenden(Anwendung anwendung) {
    for (const Wertbereich& b : bereiche)
        if (b.anwendung == anwendung) anwenden(b);
    // Text defaults are applied only on the read path, never in a window.
    if (anwendung != Anwendung::BeimLesen) return;
    for (const Textvorgabe& v : vorgaben) {
        QString& t = einstelltexte[v.index];
        // A date entry is replaced when datumausText does not yield a valid date; any other text
        // entry is replaced only when it is empty.
        if (v.datum ? !datumausText(t).isValid() : t.isEmpty()) t = QString::fromUtf8(v.vorgabe);
    }
}

// Applies the range of this one index whatever its Anwendung.
void bereichanwenden(Wert index) {
    for (const Wertbereich& b : bereiche)
        if (b.index == index) anwenden(b);
}

}  // namespace einstellung
