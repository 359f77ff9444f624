/*
 * Expands the stored appointments into their due dates inside a window of days and builds the
 * overview list from them. termindaten turns one Termine row into dates: "Einmalig" is checked
 * once, and other repetitions are looked up through schritt and stepped from the stored date until
 * the window's end or the end of the calendar. terminuebersicht runs it over every row and
 * stable-sorts the collected rows by date. The error flag is shared by all rows, and the dates a
 * failing row produced before the failure are still listed.
 */
#include "farm/termine.h"

#include <algorithm>

#include "core/routinen.h"

namespace {

struct Schritt {
    int monate = 0;  // calendar months per step
    int tage = 0;    // days per step
};

// The step of a repetition; false for "Einmalig" and for texts the overview does not know.
bool schritt(const QString& wiederholung, Schritt& s) {
    // Monthly and longer kinds step in calendar months, the weekly kinds in days;
    // "Zweiwöchentlich" and "2-Wöchentlich" both give 14 days. A text not listed here, "Einmalig"
    // included, leaves `s` untouched and makes schritt return false.
    static const QList<QPair<QString, Schritt>> schritte = {
        {QStringLiteral("Jährlich"), {12, 0}},      {QStringLiteral("2-Jährlich"), {24, 0}},
        {QStringLiteral("Halbjährlich"), {6, 0}},   {QStringLiteral("Vierteljährlich"), {3, 0}},
        {QStringLiteral("Monatlich"), {1, 0}},      {QStringLiteral("Zweiwöchentlich"), {0, 14}},
        {QStringLiteral("2-Wöchentlich"), {0, 14}}, {QStringLiteral("Wöchentlich"), {0, 7}},
    };
    for (const auto& [text, gefunden] : schritte)
        if (text == wiederholung) {
            s = gefunden;
            return true;
        }
    return false;
}

// Upper bound for generated dates; a step that goes past it or gives an invalid date ends the
// expansion and sets the error flag.
const QDate letztesdatum(9999, 12, 31);

}  // namespace

QStringList terminwiederholungen() {
    return {QStringLiteral("Einmalig"),      QStringLiteral("2-Jährlich"),      QStringLiteral("Jährlich"),
            QStringLiteral("Halbjährlich"),  QStringLiteral("Vierteljährlich"), QStringLiteral("Monatlich"),
            QStringLiteral("2-Wöchentlich"), QStringLiteral("Wöchentlich")};
}

QList<QDate> termindaten(const QDate& datum, const QString& wiederholung, const QDate& von, const QDate& bis,
                         bool& fehler) {
    QList<QDate> daten;
    if (!datum.isValid()) return daten;
    // Keeps only dates from von to bis, with both ends included.
    auto pruefen = [&](const QDate& d) {
        if (d >= von && d <= bis) daten << d;
    };
    if (wiederholung == QStringLiteral("Einmalig")) {
        pruefen(datum);
        return daten;
    }
    Schritt s;
    // An unknown repetition yields no dates and does not set `fehler`.
    if (!schritt(wiederholung, s)) return daten;
    // k starts at 1, so a repeating appointment never lists its stored date itself; k is qint64 so
    // that k * s.tage cannot overflow int.
    for (qint64 k = 1;; ++k) {
        // Always counted from the stored date, so the 31st comes back in every month that has one.
        const QDate d = s.monate ? datum.addMonths(static_cast<int>(k * s.monate)) : datum.addDays(k * s.tage);
        if (!d.isValid() || d > letztesdatum) {
            fehler = true;
            break;
        }
        pruefen(d);
        // The first date on or after bis is still added if it equals bis, and then ends the loop.
        // Example: stored 31.01.2024, "Monatlich", window 01.02 to 30.04.2024: k=1 gives 29.02,
        // k=2 gives 31.03, k=3 gives 30.04, which is kept and stops the loop.
        if (d >= bis) break;
    }
    return daten;
}

Terminuebersicht terminuebersicht(const Datenbank& db, const QDate& heute, int vorher, int nachher) {
    Terminuebersicht u;
    // Example: heute 10.05, vorher 7, nachher 14 gives a window from 03.05 to 24.05.
    const QDate von = heute.addDays(-vorher), bis = heute.addDays(nachher);
    const QString format = QStringLiteral("dd.MM.yyyy");
    u.liste.titel =
        QStringLiteral("Termine vom ") + von.toString(format) + QStringLiteral(" bis ") + bis.toString(format);
    u.liste.spalten = {{QStringLiteral("datum"), QStringLiteral("Datum")},
                       {QStringLiteral("termin"), QStringLiteral("Termin")},
                       {QStringLiteral("wiederholung"), QStringLiteral("Wiederholung")}};
    Datensatzgruppe rs = db.abfrage(QStringLiteral("select Datum, Termin, Wiederholung from Termine"));
    // An empty table is reported on its own; a window without due dates leaves tabelleleer false
    // and the list empty.
    if (rs.eof()) {
        u.tabelleleer = true;
        return u;
    }
    QList<QPair<QDate, QStringList>> zeilen;
    for (; !rs.eof(); rs.naechsterDatensatz()) {
        const QDate datum = rs.feld(0).datum();
        const QString termin = feldtextsql(rs.feld(1));
        const QString wiederholung = feldtextsql(rs.feld(2));
        // u.fehler is passed by reference to every call, so once any row fails it stays true.
        for (const QDate& d : termindaten(datum, wiederholung, von, bis, u.fehler))
            zeilen.append({d, {d.toString(format), termin, wiederholung}});
    }
    // By date; rows of one date keep the table's order.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& z : zeilen) u.liste.zeilen << z.second;
    return u;
}

int altetermineloeschen(const Datenbank& db, const QDate& heute) {
    Transaktion tr(db);
    // Only one-time rows strictly before heute are deleted; the count is what ausfuehren returns.
    const int n = db.ausfuehren(QStringLiteral("delete from Termine where Wiederholung = ? and Datum < ?"),
                                {Wert(QStringLiteral("Einmalig")), Wert(heute)});
    tr.bestaetigen();
    return n;
}
