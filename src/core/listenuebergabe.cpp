/*
 * Makes the head text and print settings for the list window's grid, the per-page texts of its
 * print hooks, and two exports of a finished list: padded text lines and a one-sheet workbook.
 * Every function reads the settings arrays einstellwerte and einstelltexte, and the head builders
 * also read tagesdatum, so these must be loaded before any call.
 */
#include "core/listenuebergabe.h"

#include "core/einstellung.h"
#include "core/globale.h"
#include "platform/listendatei.h"
#include "platform/raster.h"
#include "platform/tabellenblatt.h"
#include "platform/textdatei.h"

QString listenkopf() {
    QString kopf;
    if (einstellwerte[einstellung::Datumimlistenkopf] == 1) kopf = tagesdatum + QStringLiteral("   ");
    if (!einstelltexte[einstellung::Listenkopftext].isEmpty()) kopf += einstelltexte[einstellung::Listenkopftext];
    return kopf;
}

void listendruckeinstellen(Raster& gridli) {
    gridli.druck.titel = listenkopf();
    gridli.druck.zeilenjeseite = einstellwerte[einstellung::Zeilenjeseite];
    gridli.druck.seitenzahlen = einstellwerte[einstellung::Seitenzahlen] == 1;
    gridli.druck.weitereoption = true;
}

// With S[8] = 1 and seiten 5, pages 1 to 4 get "" and page 5 gets the count of zeilen.
QString fusszeileanzahl(int seite, int seiten, int zeilen) {
    if (einstellwerte[einstellung::Datenzeilenanzahl] == 1 && seite == seiten)
        return QStringLiteral("Anzahl Datensätze:  %1").arg(zeilen);
    return {};
}

// A one-page list gets no page number even when S[9] = 1.
QString seitenzahlkopf(int seite, int seiten) {
    if (einstellwerte[einstellung::Seitenzahlen] == 1 && seiten > 1)
        return QStringLiteral("Seite %1 von %2").arg(seite).arg(seiten);
    return {};
}

QStringList listentextzeilen(const Listeninhalt& liste) {
    const QString trenner = dateitext(einstelltexte[einstellung::Spaltentrenner]);
    // Columns past the 52nd are dropped from every line, headings included.
    const int n = std::min<int>(liste.spalten.size(), 52);
    QList<int> breite(n, 0);
    // Widths count the characters that reach the file (one "?" for each the code page lacks).
    for (int c = 0; c < n; ++c) {
        breite[c] = dateitext(liste.spalten[c].titel).size();
        for (const auto& z : liste.zeilen) breite[c] = std::max<int>(breite[c], dateitext(z.value(c)).size());
    }
    auto zeile = [&](const auto& zelle) {
        QStringList teile;
        for (int c = 0; c < n; ++c) {
            const QString t = dateitext(zelle(c));
            teile << (liste.spalten[c].rechtsbuendig ? t.rightJustified(breite[c]) : t.leftJustified(breite[c]));
        }
        return teile.join(trenner);
    };
    // The rule covers the widths plus one separator between each pair: widths 5 and 3 with a
    // three-character T[44] give 11 dashes, and no columns give an empty rule.
    int laenge = n > 0 ? (n - 1) * trenner.size() : 0;
    for (int b : breite) laenge += b;
    const QString strich(laenge, QLatin1Char('-'));

    QStringList aus;
    // Unlike listenkopf, the date gets its own line with the prefix "Datum: ". One blank line
    // follows the head lines only when there are any.
    if (einstellwerte[einstellung::Datumimlistenkopf] == 1) aus << QStringLiteral("Datum: ") + tagesdatum;
    if (!einstelltexte[einstellung::Listenkopftext].isEmpty()) aus << einstelltexte[einstellung::Listenkopftext];
    if (!aus.isEmpty()) aus << QString();
    aus << zeile([&](int c) { return liste.spalten[c].titel; });
    aus << strich;
    // trennzeile accepts r past the end so the loop can look one row ahead. Rows a, ".", b give a
    // rule between a and b; rows a, ".", ".", b give two blank lines; a "." as the last row also
    // gives two blank lines.
    auto trennzeile = [&](int r) { return r < liste.zeilen.size() && liste.zeilen[r].value(0) == QLatin1String("."); };
    for (int r = 0; r < liste.zeilen.size(); ++r) {
        if (!trennzeile(r)) {
            aus << zeile([&](int c) { return liste.zeilen[r].value(c); });
        } else if (r + 1 == liste.zeilen.size() || trennzeile(r + 1)) {
            aus << QString() << QString();
            ++r;  // the following separator goes with it
        } else {
            aus << strich;
        }
    }
    return aus;
}

Arbeitsmappe listenmappe(const Listeninhalt& liste) {
    Arbeitsmappe mappe;
    Tabellenblatt& b = mappe.blatt(1);
    const bool datum = einstellwerte[einstellung::Datumimlistenkopf] == 1;
    const bool text = !einstelltexte[einstellung::Listenkopftext].isEmpty();
    // Excel inserted the head rows above the finished list: two for T[1], then one or two for the date.
    const int kopf = (text ? 2 : 0) + (datum ? (text ? 1 : 2) : 0);
    const int n = liste.spalten.size();
    for (int c = 1; c <= n; ++c) b.text(kopf + 1, c, liste.spalten[c - 1].titel);
    b.zeileformatieren(kopf + 1, {.fett = true});
    for (int r = 0; r < liste.zeilen.size(); ++r)
        for (int c = 1; c <= n; ++c) {
            const QString t = liste.zeilen[r].value(c - 1);
            if (!t.isEmpty()) b.eingabe(kopf + 2 + r, c, t);
        }
    for (int c = 1; c <= std::min(n, 52); ++c)
        if (liste.spalten[c - 1].rechtsbuendig)
            b.spalteformatieren(c, {.zahlenformat = QStringLiteral("#,##0.00"), .waagerecht = Waagerecht::Rechts});
    // Widths are fitted before the head texts are written, so a long T[1] or date does not widen
    // column 1.
    b.spaltenbreitenanpassen();
    if (text) b.text(datum ? 2 : 1, 1, einstelltexte[einstellung::Listenkopftext]);
    if (datum) b.text(1, 1, tagesdatum);
    return mappe;
}
