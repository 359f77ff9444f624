/*
 * Builds the spray-sequence list by querying each of the five agent slots of Pflanzenschutz
 * separately, joined with Schläge and with the StammPfSchutz row of that agent. Each record
 * becomes one tab-joined row, which is collected with German sort keys and the raw date; the rows
 * are then stably sorted and copied into the list.
 */
#include "reports/spritzfolge.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/routinen.h"

Berichtsliste spritzfolge(const Datenbank& db, const Sqlbedingung& umfang, const Zeitauswahl& zeit,
                          const QString& heute, const std::function<void()>& schritt) {
    Berichtsliste l;
    l.spalte(QStringLiteral("Datum"));
    l.spalte(QStringLiteral("Schlag"));
    l.spalte(QStringLiteral("Parzelle"));
    l.spalte(QStringLiteral("PfSchutzMittel"));
    l.zahlspalte(QStringLiteral("Menge/ha(l/kg)"), QStringLiteral("Menge"));
    l.zahlspalte(QStringLiteral("Wasser l/ha"), QStringLiteral("Wasser"));
    l.zahlspalte(QStringLiteral("Wartezeit"));
    l.spalte(QStringLiteral("Früh.Ernte"), QStringLiteral("Erntetermin"));
    l.spalte(QStringLiteral("Anwender"));
    l.spalte(QStringLiteral("Methode"));
    l.spalte(QStringLiteral("Begründung"));

    // Zeile keeps the sort keys apart from the written text, so sorting never parses cells.
    struct Zeile {
        std::u32string schlag, parzelle;
        QDate datum;
        QString text;
    };
    std::vector<Zeile> zeilen;
    const Sqlbedingung zeitb =
        zeitbedingung(zeit, QStringLiteral("Pflanzenschutz.Jahr"), QStringLiteral("Pflanzenschutz.Datum"));
    const QDate stichtag = datumausText(heute);
    // One pass per slot: n names both Mittel_n and Menge_n_ha, so n = 3 reads Mittel_3 and
    // Menge_3_ha.
    for (int n = 1; n <= 5; ++n) {
        const QString mittel = QStringLiteral("Pflanzenschutz.Mittel_%1").arg(n);
        Sqlbedingung b = umfang;
        b.anhaengen(zeitb);
        // An empty or NULL slot gives no row. An agent without a StammPfSchutz row of the same
        // name gives none either, since the join needs that row.
        Datensatzgruppe r =
            db.abfrage(QStringLiteral("select Schlag, Parzelle, Pflanzenschutz.Datum, %1, Pflanzenschutz.Menge_%2_ha, "
                                      "Wartezeit_bis_Ernte_Tage, Pflanzenschutz.Anwender, Pflanzenschutz.Methode, "
                                      "Pflanzenschutz.Ausbring_Grund from Schläge, Pflanzenschutz, StammPfSchutz")
                               .arg(mittel)
                               .arg(n) +
                           b.text +
                           QStringLiteral(" and %1 IS NOT NULL and %1 <> '' and Pflanzenschutz.Kennung = Schläge.ID "
                                          "and %1 = StammPfSchutz.Mittel")
                               .arg(mittel),
                       b.werte);
        for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz()) {
            const QDate datum = r.feld(2).datum();
            QString tage = feldtextsql(r.feld(5));
            // The earliest harvest is the application date plus the waiting days read as a number,
            // so "35" puts it 35 days later. An undated application counts from heute, and an
            // invalid result leaves the cell empty.
            const QDate ernte = (datum.isValid() ? datum : stichtag).addDays(static_cast<qint64>(zahlausstring(tage)));
            const QStringList zellen = {
                feldtextsql(r.feld(2)),  feldtextsql(r.feld(0)),
                feldtextsql(r.feld(1)),  feldtextsql(r.feld(3)),
                zellezahl(r.feld(4), 3), QString(),
                feldtextsql(r.feld(5)),  ernte.isValid() ? ernte.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                feldtextsql(r.feld(6)),  feldtextsql(r.feld(7)),
                feldtextsql(r.feld(8))};
            zeilen.push_back({deutschsortschluessel(feldtext(r.feld(0))), deutschsortschluessel(feldtext(r.feld(1))),
                              datum, zellen.join(QLatin1Char('\t'))});
        }
        // schritt runs five times, once per slot, not once per row.
        if (schritt) schritt();
    }
    // Rows are appended slot by slot, so for equal field and date the stable sort keeps agent 1
    // before agent 2.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) {
        if (a.schlag != b.schlag) return a.schlag < b.schlag;
        if (a.parzelle != b.parzelle) return a.parzelle < b.parzelle;
        return a.datum < b.datum;
    });
    for (const Zeile& z : zeilen) l.zeilen << z.text;
    return l;
}
