/*
 * Builds the three farm-gate overviews as a Bilanzliste of TAB-separated text rows under a fixed
 * column set. Art 0 sums each category and adds the balance of supply minus removal, art 1 lists
 * the categories with a subtotal per product, and any other art lists every single booking under a
 * header per category. Per-hectare values divide the kg sums by the area parsed from the area
 * text. The category number of each booking indexes the tables and headings directly.
 */
#include "fertiliser/hoftoruebersicht.h"

#include <array>

#include "core/routinen.h"

namespace {

// Headings for art 1, indexed by category number.
const char* const ueberschriften[] = {"ABFUHR TIERISCHE PRODUKTE",
                                      "ABFUHR PFLANZLICHE PRODUKTE",
                                      "VERKAUF WIRTSCHAFTSDÜNGER",
                                      "N-VERLUSTE (TIERART)",
                                      "ZUFUHR TIERE",
                                      "ZUFUHR FUTTERMITTEL",
                                      "ZUFUHR WIRTSCHAFTSDÜNGER",
                                      "ZUFUHR MINERALDÜNGER",
                                      "ZUFUHR SONDERDÜNGER",
                                      "ZUFUHR LEGUMINOSEN"};

using Naehrstoffe = std::array<float, 4>;

// Every number cell is formatted with two decimals.
QString zahl(float v) { return zahlformatieren(Wert(v), 2); }

// Cells each followed by a TAB.
class Zeile {
public:
    // Each cell is followed by a TAB, so a row also ends with one.
    Zeile& operator<<(const QString& zelle) {
        text_ += zelle + QLatin1Char('\t');
        return *this;
    }
    Zeile& operator<<(float v) { return *this << zahl(v); }
    operator QString() const { return text_; }

private:
    QString text_;
};

// Categories 3 and 9 carry nitrogen only.
bool nurstickstoff(int kategorie) { return kategorie == 3 || kategorie == 9; }

// Per hectare first, then the totals; categories 3 and 9 show N only.
QString naehrstoffzeile(const QString& text, int kategorie, const Naehrstoffe& w, float flaeche) {
    Zeile z;
    z << text;
    if (nurstickstoff(kategorie)) {
        // The three empty cells keep the N total in the fifth number column, the "N Gesamt"
        // column.
        z << w[0] / flaeche << QString() << QString() << QString() << w[0];
    } else {
        for (float v : w) z << v / flaeche;
        for (float v : w) z << v;
    }
    return z;
}

void gesamtuebersicht(Bilanzliste& l, const QList<Hoftorbuchung>& buchungen, float flaeche) {
    // Rows 0..9 are the categories, row 10 the balance; the category number is used as the index
    // without further checks.
    std::array<Naehrstoffe, 11> tabelle{};
    for (const Hoftorbuchung& b : buchungen)
        for (int k = 0; k < 4; ++k) tabelle[b.kategorienummer()][k] += b.summe[k];
    for (int k = 0; k < 4; ++k) {
        float zufuhr = 0, abfuhr = 0;
        // Balance = supply rows 4..9 minus removal rows 0..3, e.g. N supply 120 and removal 100
        // give 20.
        for (int r = 4; r <= 9; ++r) zufuhr += tabelle[r][k];
        for (int r = 0; r <= 3; ++r) abfuhr += tabelle[r][k];
        tabelle[10][k] = zufuhr - abfuhr;
    }
    for (int r = 0; r <= 10; ++r) {
        Zeile z;
        z << (r < 10 ? hoftorkategorien[r] : QStringLiteral("NÄHRSTOFF-VERGLEICH"));
        for (float v : tabelle[r]) z << v / flaeche;
        for (float v : tabelle[r]) z << v;
        l.zeilen << z;
        // Blank rows separate the removal block, the supply block and the balance.
        if (r == 3 || r == 9) l.zeilen << QString();
    }
}

// Expects bookings grouped by category. A category that appears in two separate runs gets two
// headings, and its second SUMME includes the first run, because tabelle[c] keeps accumulating. An
// empty list adds no rows.
void buchungsuebersicht(Bilanzliste& l, const QList<Hoftorbuchung>& buchungen, float flaeche) {
    std::array<Naehrstoffe, 10> tabelle{};
    Naehrstoffe produkt{};
    int aktuell = -1;
    auto abschliessen = [&] {
        l.zeilen << naehrstoffzeile(QStringLiteral("SUMME"), aktuell, tabelle[aktuell], flaeche) << QString();
    };
    const int n = static_cast<int>(buchungen.size());
    for (int i = 0; i < n; ++i) {
        const Hoftorbuchung& b = buchungen[i];
        const int c = b.kategorienummer();
        if (c != aktuell) {
            // Closes the previous category first; at i = 0 there is none yet, since aktuell is
            // still -1.
            if (i > 0) abschliessen();
            aktuell = c;
            l.zeilen << QString::fromUtf8(ueberschriften[c]);
        }
        for (int k = 0; k < 4; ++k) {
            tabelle[c][k] += b.summe[k];
            produkt[k] += b.summe[k];
        }
        const bool letzte = i == n - 1;
        // Consecutive bookings with the same product text and category merge into one row; letzte
        // is tested first, so buchungen[i + 1] is never read past the end.
        if (letzte || buchungen[i + 1].produkt != b.produkt || buchungen[i + 1].kategorienummer() != c) {
            l.zeilen << naehrstoffzeile(b.produkt.trimmed(), c, produkt, flaeche);
            produkt = {};
        }
        if (letzte) abschliessen();
    }
}

// Every category 0..9 gets its header row and a trailing blank row, even without bookings.
void einzelbuchungen(Bilanzliste& l, const QList<Hoftorbuchung>& buchungen) {
    const QStringList naehrstoffe = {QStringLiteral("N/dt"),       QStringLiteral("P2O5/dt"),
                                     QStringLiteral("K2O/dt"),     QStringLiteral("MgO/dt"),
                                     QStringLiteral("N GESAMT"),   QStringLiteral("P2O5 GESAMT"),
                                     QStringLiteral("K2O GESAMT"), QStringLiteral("MgO GESAMT")};
    const QString datum = QStringLiteral("DATUM");
    const QString menge = QStringLiteral("MENGE(dt)");
    const QStringList tier = {datum, QStringLiteral("ANZAHL TIERE"), QStringLiteral("GEWICHT(dt)"),
                              QStringLiteral("GESAMT(dt)")};
    const QList<QStringList> koepfe = {
        QStringList{QStringLiteral("ABFUHR TIERISCHE PRODUKTE")} + tier + naehrstoffe,
        QStringList{QStringLiteral("ABFUHR PFLANZLICHE PRODUKTE"), datum, QStringLiteral("ANBAU(ha)"),
                    QStringLiteral("ERTRAG/ha"), QStringLiteral("ERTRAG")} +
            naehrstoffe,
        QStringList{QStringLiteral("VERKAUF WIRTSCHAFTSDÜNGER"), datum, menge} + naehrstoffe,
        {QStringLiteral("N-VERLUSTE (TIERART)"), datum, QStringLiteral("ANZAHL"), QStringLiteral("LAGERr"),
         QStringLiteral("AUSBR."), QStringLiteral("N/ANZAHL"), QStringLiteral("N GESAMT")},
        QStringList{QStringLiteral("ZUFUHR TIERE")} + tier + naehrstoffe,
        QStringList{QStringLiteral("ZUFUHR FUTTERMITTEL"), QStringLiteral("Datum"), menge} + naehrstoffe,
        QStringList{QStringLiteral("ZUFUHR WIRTSCHAFTSDÜNGER"), QStringLiteral("Datum"), menge} + naehrstoffe,
        QStringList{QStringLiteral("ZUFUHR MINERALDÜNGER"), QStringLiteral("Datum"), menge} + naehrstoffe,
        QStringList{QStringLiteral("ZUFUHR SONDERDÜNGER"), QStringLiteral("Datum"), menge} + naehrstoffe,
        {QStringLiteral("Zufuhr Leguminosen"), datum, QStringLiteral("ANBAU(ha)"), QStringLiteral("ERTRAG/ha"),
         QStringLiteral("ERTRAG"), QStringLiteral("N/dt"), QStringLiteral("N GESAMT")}};
    for (int c = 0; c <= 9; ++c) {
        Zeile kopf;
        for (const QString& t : koepfe[c]) kopf << t;
        l.zeilen << kopf;
        for (const Hoftorbuchung& b : buchungen) {
            if (b.kategorienummer() != c) continue;
            Zeile z;
            z << b.produkt.trimmed() << b.datum.trimmed();
            // Categories 2 and 5..8 show one quantity, the others three; with 8 nutrient cells a
            // row has at most 13 cells.
            const bool einemenge = c == 2 || (c >= 5 && c <= 8);
            z << b.menge[0];
            if (!einemenge) z << b.menge[1] << b.menge[2];
            if (nurstickstoff(c)) {
                z << b.gehalt[0] << b.summe[0];
            } else {
                for (float v : b.gehalt) z << v;
                for (float v : b.summe) z << v;
            }
            l.zeilen << z;
        }
        l.zeilen << QString();
    }
}

}  // namespace

float hoftorflaeche(const QString& text) {
    QString t = text;
    // zahlausstring gets a local copy, so the caller's text stays as it is whatever the call does
    // with its argument.
    return zahlausstring(t);
}

Bilanzliste hoftoruebersicht(int art, const QList<Hoftorbuchung>& buchungen, const QString& jahr,
                             const QString& flaechentext) {
    Bilanzliste l;
    auto spalte = [&l](const QString& schluessel, const QString& titel, bool rechts) {
        l.spalten << Listenspalte{schluessel, titel, rechts};
    };
    // Thirteen columns for the single-booking rows: product, date, up to three quantities and
    // eight nutrient cells.
    if (art == 2) {
        spalte(QStringLiteral("Art"), QStringLiteral("Einzelbuchungs-Liste"), false);
        spalte(QStringLiteral("2"), QString(), false);
        for (int i = 3; i <= 13; ++i) spalte(QString::number(i), QString(), true);
    } else {
        spalte(QStringLiteral("Art"), QStringLiteral("Abfuhr/Zufuhr - Hinweise"), false);
        const QStringList n = {QStringLiteral("N"), QStringLiteral("P2O5"), QStringLiteral("K2O"),
                               QStringLiteral("MgO")};
        for (const QString& s : n) spalte(s, s + QStringLiteral(" je ha"), true);
        for (const QString& s : n) spalte(s + QLatin1Char('1'), s + QStringLiteral(" Gesamt"), true);
    }
    // Three leading rows: the title with the year, the area as typed, and a blank.
    l.zeilen << QStringLiteral("Nährstoffbilanz ") + jahr
             << QStringLiteral("Bew. Fläche ") + flaechentext.trimmed() + QStringLiteral(" ha") << QString();
    const float flaeche = hoftorflaeche(flaechentext);
    // Art 0 gives totals, 1 the grouped list, any other value the single bookings.
    if (art == 0)
        gesamtuebersicht(l, buchungen, flaeche);
    else if (art == 1)
        buchungsuebersicht(l, buchungen, flaeche);
    else
        einzelbuchungen(l, buchungen);
    return l;
}
