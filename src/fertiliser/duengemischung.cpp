/*
 * Computes and stores fertiliser mixes of five slots. mischungoptimieren first finds, for each
 * nutrient, the chosen slot that covers the target alone at the lowest cost, and doses the lead
 * nutrient's slot. It can then refine all quantities with a shrinking step search. summenberechnen
 * recomputes costs, nutrient amounts and deviations after every quantity change. The file
 * functions write and read one Mischungsdatei layout in two line orders, and check every number
 * and position before the caller's struct is replaced.
 */
#include "fertiliser/duengemischung.h"

#include <cmath>

#include "core/globale.h"
#include "core/routinen.h"
#include "platform/datenbank.h"
#include "platform/textdatei.h"

namespace {

// The sum is signed, so a surplus of one nutrient can cancel a shortfall of another. A result of 0
// does not mean every nutrient is met.
float abweichungssumme(const std::array<float, 6>& a) {
    float s = 0;
    for (float w : a) s += w;
    return s;
}

void summenberechnen(const std::array<float, 6>& soll, const std::array<Mischungsslot, 5>& plaetze,
                     Mischungsergebnis& e) {
    e.zufuhr.fill(0);
    for (int i = 0; i < 5; ++i) {
        // Every slot is recomputed, chosen or not. An unchosen slot normally has quantity 0 and so
        // adds nothing.
        e.gesamtkosten[i] = plaetze[i].kostenjedt * e.mengen[i];
        for (int n = 0; n < 6; ++n) {
            e.naehrstoffmengen[i][n] = e.mengen[i] * plaetze[i].gehalte[n];
            e.zufuhr[n] += e.naehrstoffmengen[i][n];
        }
    }
    // A nutrient without target or without supply keeps the deviation it had.
    for (int n = 0; n < 6; ++n)
        if (soll[n] != 0 && e.zufuhr[n] != 0) {
            // Supply is quantity times content, which is 100 times the target's scale. It is
            // therefore divided by 100 first. Example: target 50 and supply 6000 give a surplus of
            // 10 and a deviation of 20 per cent.
            const float ueberschuss = e.zufuhr[n] / 100.0f - soll[n];
            e.abweichungen[n] = ueberschuss * 100.0f / soll[n];
        }
}

// A whole number standing alone on its line: "-1 ", " 3 ".
bool ganzzahllesen(const QString& zeile, int& wert) {
    bool ok = false;
    // trimmed() lets the padded form pass. A fraction or any text makes toInt fail.
    wert = zeile.trimmed().toInt(&ok);
    return ok;
}

// A number as the windows write it ("  10.00"); a comma is read as the decimal mark.
bool zahllesen(const QString& zeile) {
    QString t = zeile.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    // Only whether the text is a number matters. The value itself is discarded, because the
    // quantity is kept as text.
    t.toDouble(&ok);
    return ok;
}

QString positionszeile(int p) { return ganzzahlzeile(p); }

// Both files hold the maximum in line 1 and two lines per row; only the order of quantity and
// position within a row differs.
bool mischunglesen(const QString& pfad, int eintraege, bool mengezuerst, Mischungsdatei& m, QString& fehler) {
    QStringList zeilen;
    if (!textdateilesen(pfad, zeilen)) {
        fehler = QStringLiteral("Die Datei ") + pfad + QStringLiteral(" kann nicht gelesen werden.");
        return false;
    }
    const QString kaputt = QStringLiteral("Die Datei ") + pfad +
                           QStringLiteral(" ist keine gültige Düngemittelmischung und wurde nicht geladen.");
    // Eleven lines are the maximum plus two lines for each of the five rows. Any lines after them
    // are ignored.
    if (zeilen.size() < 11 || !zahllesen(zeilen[0])) {
        fehler = kaputt;
        return false;
    }
    // Parsing into a local copy means `m` is only assigned once all five rows have passed. A bad
    // row therefore leaves the caller's mix as it was.
    Mischungsdatei neu;
    neu.maximum = zeilen[0];
    for (int i = 0; i < 5; ++i) {
        const QString& mengenzeile = zeilen[1 + 2 * i + (mengezuerst ? 0 : 1)];
        const QString& positionszeile = zeilen[1 + 2 * i + (mengezuerst ? 1 : 0)];
        int p = 0;
        if (!zahllesen(mengenzeile) || !ganzzahllesen(positionszeile, p) || p < -1 || p > eintraege) {
            fehler = kaputt;
            return false;
        }
        neu.mengen[i] = mengenzeile;
        neu.positionen[i] = p;
    }
    m = neu;
    return true;
}

}  // namespace

float punktzahl(const QString& text) {
    QString t = text;
    // The comma becomes a semicolon, which is what ends the reading there. So "1,5" gives 1, not
    // 1.5.
    t.replace(QLatin1Char(','), QLatin1Char(';'));
    return zahlausstring(t);
}

bool mischungsslotlesen(const Datenbank& db, const QString& mittel, Mischungsslot& slot) {
    Datensatzgruppe r = db.abfrage(QStringLiteral("select Kosten_dt, Wert_N, Wert_P2O5, Wert_K2O, Wert_MgO, Wert_Kalk,"
                                                  " Wert_Schwefel from StammDüngemittel where Mittel = ?"),
                                   {Wert(mittel)});
    // An unknown name returns false before anything is written, so the slot keeps its previous
    // values.
    if (r.eof()) return false;
    QString t = feldtextsql(r.feld(0));
    slot.kostenjedt = zahlausstring(t);
    for (int n = 0; n < 6; ++n) {
        t = feldtextsql(r.feld(n + 1));
        slot.gehalte[n] = zahlausstring(t);
    }
    return true;
}

Mischungsergebnis mischungoptimieren(const std::array<float, 6>& soll, const std::array<Mischungsslot, 5>& plaetze,
                                     int leit, bool abgleich) {
    Mischungsergebnis e;
    // -1 marks a nutrient that no chosen slot can cover on its own.
    e.guenstigstesmittel.fill(-1);
    std::array<std::array<float, 6>, 5> deckung{};
    for (int i = 0; i < 5; ++i) {
        if (!plaetze[i].gewaehlt) continue;
        for (int n = 0; n < 6; ++n)
            if (soll[n] != 0 && plaetze[i].gehalte[n] != 0) {
                const float anteil = plaetze[i].gehalte[n] / 100.0f;
                deckung[i][n] = soll[n] / anteil;
            }
    }
    for (int n = 0; n < 6; ++n) {
        float bestkosten = 0;
        for (int i = 0; i < 5; ++i) {
            if (!(deckung[i][n] > 0)) continue;
            const float kosten = deckung[i][n] * plaetze[i].kostenjedt;
            // The first usable slot is always taken, and later only a strictly cheaper one
            // replaces it. With equal costs, the lower slot index stays.
            if (e.guenstigstesmittel[n] < 0 || kosten < bestkosten) {
                e.guenstigstesmittel[n] = i;
                bestkosten = kosten;
            }
        }
    }
    // Only the lead nutrient's cheapest slot gets a quantity; all others stay at 0. Without
    // abgleich the result is therefore a single fertiliser. If no slot covers the lead nutrient,
    // every quantity is 0.
    if (leit >= 0 && leit < 6 && e.guenstigstesmittel[leit] >= 0) {
        const int k = e.guenstigstesmittel[leit];
        e.mengen[k] = deckung[k][leit];
    }
    summenberechnen(soll, plaetze, e);
    if (!abgleich) return e;

    // At each stage the step is 5, 4, 3, 2, then 1 per cent of the current total quantity, with
    // ten passes over all chosen slots. If the total is 0, the step is 0 and nothing moves.
    for (int stufe = 5; stufe >= 1; --stufe) {
        float summe = 0;
        for (float m : e.mengen) summe += m;
        const float schritt = summe * static_cast<float>(stufe) / 100.0f;
        for (int durchgang = 0; durchgang < 10; ++durchgang)
            for (int i = 0; i < 5; ++i) {
                if (!plaetze[i].gewaehlt) continue;
                const float a = e.mengen[i];
                const float hoch = a + schritt;
                float runter = a - schritt;
                if (runter < 0) runter = 0;
                const float d0 = abweichungssumme(e.abweichungen);
                e.mengen[i] = hoch;
                summenberechnen(soll, plaetze, e);
                const float dhoch = abweichungssumme(e.abweichungen);
                e.mengen[i] = runter;
                summenberechnen(soll, plaetze, e);
                const float drunter = abweichungssumme(e.abweichungen);
                e.mengen[i] = a;
                // Down is tested after up. When both improve on the current mix, the lower
                // quantity wins, even if up came nearer 0.
                if (std::fabs(d0) > std::fabs(dhoch)) e.mengen[i] = hoch;
                if (std::fabs(d0) > std::fabs(drunter)) e.mengen[i] = runter;
                // Recomputed so that the deviations match the quantity actually kept before the
                // next slot is tried.
                summenberechnen(soll, plaetze, e);
            }
    }
    // The search measures with the deviations a tried step left behind; what is shown belongs to
    // the mix found, in which a nutrient without supply has no deviation.
    for (int n = 0; n < 6; ++n)
        if (soll[n] == 0 || e.zufuhr[n] == 0) e.abweichungen[n] = 0;
    return e;
}

QString uebergabedatei() { return programmpfad + QStringLiteral("TEV_Auto_an_Manuell.txt"); }

bool uebergabeschreiben(const Mischungsdatei& m) {
    QStringList z{m.maximum};
    // Position comes before quantity here. mandateischreiben writes them the other way round,
    // which is what the false and true passed to mischunglesen below expect.
    for (int i = 0; i < 5; ++i) z << positionszeile(m.positionen[i]) << m.mengen[i];
    return textdateischreiben(uebergabedatei(), z);
}

bool mandateischreiben(const QString& pfad, const Mischungsdatei& m) {
    QStringList z{m.maximum};
    for (int i = 0; i < 5; ++i) z << m.mengen[i] << positionszeile(m.positionen[i]);
    return textdateischreiben(pfad, z);
}

bool uebergabelesen(const QString& pfad, int eintraege, Mischungsdatei& m, QString& fehler) {
    return mischunglesen(pfad, eintraege, false, m, fehler);
}

bool mandateilesen(const QString& pfad, int eintraege, Mischungsdatei& m, QString& fehler) {
    return mischunglesen(pfad, eintraege, true, m, fehler);
}
