/*
 * Depreciation arithmetic for the entry window and the depreciation report. fuehrendezahl reads a
 * year or period from a box's text, and the small helpers convert between rate, period, amount per
 * year and last year. abschreibungsjahrefehler checks a year range, and abschreibungsliste builds
 * the report rows, spreading each object's yearly amount over the years it covers and totalling
 * them.
 */
#include "farm/abschreibung.h"

#include <algorithm>
#include <cmath>

#include "core/routinen.h"
#include "farm/betriebsbericht.h"
#include "platform/katalog.h"
#include "masterdata/fehlendestammdaten.h"

int fuehrendezahl(const QString& text) {
    const double z = zahlamanfang(text);
    // Non-finite values become 0, and the value is clamped to ±1e9 before truncation so the cast
    // to int stays in range. A leading 2024,9 gives 2024.
    return std::isfinite(z) ? static_cast<int>(std::trunc(std::clamp(z, -1e9, 1e9))) : 0;
}

int abschreibungsdauer(float rate) {
    // The test !(rate > 0) also catches NaN. The quotient is capped at 1e9 before floor so that
    // the int cast stays in range.
    if (!(rate > 0)) return 0;
    const float quotient = 100.0f / rate;
    return static_cast<int>(std::floor(std::min(quotient, 1e9f)));
}

QString abschreibungsrate(int dauer) { return zahlformatieren(Wert(100.0 / std::max(dauer, 1)), 2); }

QString abschreibungjejahr(float preis, int dauer) {
    return zahlformatieren(Wert(static_cast<double>(preis) / std::max(dauer, 1)), 2);
}

QString letztesabschreibungsjahr(const QString& erstesjahr, int dauer) {
    // The sum is widened to qint64 so that a large first year plus a large period cannot overflow
    // int. For example, "2020" with 5 gives "2024".
    return QString::number(static_cast<qint64>(fuehrendezahl(erstesjahr)) + dauer - 1);
}

QString abschreibungsjahrefehler(const QString& von, const QString& bis) {
    if (von.isEmpty() || bis.isEmpty()) return {};
    const int v = fuehrendezahl(von), b = fuehrendezahl(bis);
    // The range 2015 to 2026 is 11 years apart and fails. The von > bis test compares the texts,
    // which for four-digit years follows numeric order, so "2020" to "2018" also fails.
    if (b - v > 10 || v < 1900 || v > 2099 || b < 1900 || b > 2099 || von > bis)
        return QStringLiteral(
            "Wenn Zeiträume eingegeben werden, dann dürfen diese max. 10 Jahre auseinander liegen, müssen zwischen "
            "1900 und 2099 liegen und das Jahr von... muß kleiner sein als das Jahr bis...!");
    return {};
}

Listeninhalt abschreibungsliste(const Datenbank& db, const Abschreibungsauswahl& a) {
    Listeninhalt liste;
    const Tabelle* t = Katalog::tabelle(QStringLiteral("Abschreibungen"));
    if (!t) return liste;
    QList<const Spalte*> spalten;
    for (const QString& n : a.spalten)
        if (const Spalte* s = t->spalte(n.trimmed())) spalten << s;
    if (spalten.isEmpty()) return liste;
    const bool jahre = !a.jahrvon.isEmpty() && !a.jahrbis.isEmpty();
    // Without a range, bis is von - 1, so the year loops run zero times and no year columns
    // appear.
    const int von = fuehrendezahl(a.jahrvon), bis = jahre ? fuehrendezahl(a.jahrbis) : von - 1;

    // One query gives the listed cells and the year cells of the same object.
    QString sql = QStringLiteral("select * from Abschreibungen");
    // An unknown sort column falls back to ordering by ID; ID also breaks ties within the chosen
    // sort.
    const Spalte* ordnung = a.sortierung.isEmpty() ? nullptr : t->spalte(a.sortierung.trimmed());
    if (ordnung)
        sql += QStringLiteral(" order by \"%1\"%2, ID")
                   .arg(ordnung->name, a.absteigend ? QStringLiteral(" DESC") : QString());
    else
        sql += QStringLiteral(" order by ID");
    Datensatzgruppe rs = db.abfrage(sql);
    // With no rows the list comes back empty, without even column headings.
    if (rs.eof()) return liste;

    for (const Spalte* s : spalten) liste.spalten.append({s->name, s->name, zahlenspalte(s->typ)});
    for (int j = von; j <= bis; ++j)
        liste.spalten.append({QString::number(j), QStringLiteral("Abschr. %1").arg(j), true});

    std::vector<float> summen(std::max(0, bis - von + 1), 0.0f);
    for (; !rs.eof(); rs.naechsterDatensatz()) {
        QStringList zeile;
        for (const Spalte* s : spalten) zeile << zelltext(rs.feld(s->name), zellformat(s->typ));
        const QString erstes = feldtextsql(rs.feld(QStringLiteral("Erstes_Abschreibungsjahr")));
        const QString letztes = feldtextsql(rs.feld(QStringLiteral("Letztes_Abschreibungsjahr")));
        const Wert betrag = rs.feld(QStringLiteral("Abschreibung_je_Jahr"));
        for (int j = von; j <= bis; ++j) {
            const QString jahr = QString::number(j);
            // The first and last years are compared as text with year j. For example, first 2019
            // and last 2023 over the range 2022 to 2025 give the amount in 2022 and 2023 and 0 in
            // 2024 and 2025.
            if (erstes <= jahr && letztes >= jahr) {
                zeile << geldbetrag(betrag);
                summen[j - von] += summand(betrag);
            } else {
                zeile << geldbetrag(Wert(0));
            }
        }
        liste.zeilen << zeile;
    }
    if (jahre && liste.zeilen.size() >= 2) {
        liste.zeilen << QStringList();
        QStringList gesamt{QStringLiteral("GESAMT")};
        // The GESAMT cell plus the empty cells fill as many places as there are listed columns, so
        // the totals line up under the year columns.
        for (int i = 1; i < spalten.size(); ++i) gesamt << QString();
        for (float s : summen) gesamt << geldbetrag(Wert(s));
        liste.zeilen << gesamt;
    }
    return liste;
}
