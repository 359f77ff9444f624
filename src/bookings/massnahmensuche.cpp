/*
 * Builds the master lists and result lists of the booking search for kinds 0..4, each kind index
 * clamped into that range. massnahmensuchen assembles its SQL from the scope condition of
 * schlagfilter, a kind criterion, a time piece and a join-and-order tail, binding values in the
 * same order as their placeholders. zeilenanfuegen then turns each result row into display texts
 * using the catalogue type of each column.
 */
#include "bookings/massnahmensuche.h"

#include <algorithm>

#include "core/routinen.h"
#include "core/zeitraum.h"
#include "platform/datenbank.h"
#include "platform/katalog.h"
#include "platform/listendatei.h"

namespace {

// The order matches Suchauftrag.art and the master queries of suchstammliste.
const char* tabellen[5] = {"Saat", "Ernte", "Düngung", "Pflanzenschutz", "Bodenbearbeitung"};

void spalte(Listeninhalt& l, const QString& name, bool rechts) { l.spalten.append({name, name, rechts, -1}); }

// Appends the rows of one query, each cell as the list shows it.
void zeilenanfuegen(Listeninhalt& l, Datensatzgruppe s, const QString& tabelle, bool pflanzenschutz) {
    for (; !s.eof(); s.naechsterDatensatz()) {
        QStringList zeile;
        for (int i = 0; i < s.spaltenanzahl(); ++i) {
            const QString name = s.spaltenname(i);
            const Spalte* sp = Katalog::spalte(tabelle, name);
            // Single columns get fixed decimals: Fläche_ha 4, plant-protection columns starting
            // with Menge (such as Menge_2_ha) 3, all others 2; every other type goes through
            // feldtextsql.
            if (sp && sp->typ == Spaltentyp::Single) {
                const int stellen = name.compare(QStringLiteral("Fläche_ha"), Qt::CaseInsensitive) == 0 ? 4
                                    : pflanzenschutz && name.startsWith(QLatin1String("Menge"), Qt::CaseInsensitive)
                                        ? 3
                                        : 2;
                zeile << zahlformatieren(s.feld(i), stellen);
            } else {
                zeile << feldtextsql(s.feld(i));
            }
        }
        l.zeilen.append(zeile);
    }
}

}  // namespace

// Out-of-range kinds are clamped: 7 gives Bodenbearbeitung, -1 Saat.
QString suchtabelle(int art) { return QString::fromUtf8(tabellen[std::clamp(art, 0, 4)]); }

Listeninhalt suchstammliste(const Datenbank& db, int art) {
    // Saat and Ernte share the crop list, so stamm holds Art and Sorte for both.
    static const char* abfragen[5] = {"select Art, Sorte from Stammfrüchte order by Art, Sorte",
                                      "select Art, Sorte from Stammfrüchte order by Art, Sorte",
                                      "select Mittel from StammDüngemittel order by Mittel",
                                      "select Mittel from StammPfSchutz order by Mittel",
                                      "select Arbeitsart from StammArbeitsart order by Arbeitsart"};
    Listeninhalt l;
    Datensatzgruppe s = db.abfrage(QString::fromUtf8(abfragen[std::clamp(art, 0, 4)]));
    // The columns follow the query, all left-aligned.
    for (int i = 0; i < s.spaltenanzahl(); ++i) spalte(l, s.spaltenname(i), false);
    for (; !s.eof(); s.naechsterDatensatz()) {
        QStringList zeile;
        for (int i = 0; i < s.spaltenanzahl(); ++i) zeile << feldtext(s.feld(i));
        l.zeilen.append(zeile);
    }
    return l;
}

Listeninhalt massnahmensuchen(const Datenbank& db, const Suchauftrag& a) {
    const int art = std::clamp(a.art, 0, 4);
    const QString t = suchtabelle(art);
    Listeninhalt l;
    for (const char* s : {"Schlag", "Parzelle", "Datum", "Jahr"}) spalte(l, QString::fromUtf8(s), false);
    spalte(l, QStringLiteral("Fläche_ha"), true);

    // The time piece compares the booking's own Jahr for year ranges, its Datum for date ranges.
    QString zeit;
    Werte zeitwerte;
    // Modes 2 and 3 compare Datum; any other mode reads von and bis as whole years.
    if (a.zeitmodus == 2 || a.zeitmodus == 3) {
        zeit = QStringLiteral("Datum >= ? and Datum <= ?");
        zeitwerte << Wert::datum(a.von) << Wert::datum(a.bis);
    } else {
        bool ok1 = false, ok2 = false;
        const qint64 von = a.von.trimmed().toLongLong(&ok1), bis = a.bis.trimmed().toLongLong(&ok2);
        // Jahr is qualified with the booking table because Schläge has a Jahr column too.
        zeit = QStringLiteral("%1.Jahr >= ? and %1.Jahr <= ?").arg(t);
        zeitwerte << Wert(von) << Wert(bis);
        // A year that is not a whole number gives the column headers with no rows.
        if (!ok1 || !ok2) return l;
    }
    // The scope condition follows the from list directly and must open the where clause that each
    // later " and " piece extends.
    const Schlagbedingung w = schlagfilter(a.umfang);
    const QString schluss = QStringLiteral(" and %1.Kennung = Schläge.ID order by Schlag, Datum").arg(t);

    if (art == 2 || art == 3) {
        for (const char* s : {"Mittel", "Menge_ha", "Menge", "ID"})
            spalte(l, QString::fromUtf8(s), QLatin1String(s) != QLatin1String("Mittel"));
        // One query per product slot, each sorted on its own, so the rows of slot 1 come before
        // those of slot 2; a booking holding the product in slots 1 and 3 appears twice.
        for (int n = 1; n <= 5; ++n) {
            const QString sql = QStringLiteral(
                                    "select Schlag, Parzelle, Datum, %1.Jahr as Jahr, Fläche_ha, Mittel_%2, "
                                    "Menge_%2_ha, Menge_%2, %1.ID as ID from Schläge, %1")
                                    .arg(t)
                                    .arg(n) +
                                w.bedingung + QStringLiteral(" and Mittel_%1 = ? and ").arg(n) + zeit + schluss;
            // The binding order follows the placeholders: scope values, product, then the two time
            // values.
            Werte werte = w.werte;
            werte << Wert(a.stamm.value(0));
            werte << zeitwerte;
            zeilenanfuegen(l, db.abfrage(sql, werte), t, art == 3);
        }
        return l;
    }

    QString spalten, kriterium;
    Werte werte = w.werte;
    if (art == 4) {
        spalten = QStringLiteral("Arbeitsart, Bodenbearbeitung.ID as ID");
        kriterium = QStringLiteral(" and Arbeitsart = ?");
        werte << Wert(a.stamm.value(0));
        for (const char* s : {"Arbeitsart", "ID"})
            spalte(l, QString::fromUtf8(s), QLatin1String(s) == QLatin1String("ID"));
    } else {
        // For kind 1 this selects Erntegut_Art, Erntegut_Sorte, Erntemenge_ha and Erntemenge,
        // shown under the headers Erntegut_Art, Erntegut_Sorte, Menge_ha and Menge.
        const QString gut = art == 0 ? QStringLiteral("Saatgut") : QStringLiteral("Erntegut");
        const QString menge = art == 0 ? QStringLiteral("Saatmenge") : QStringLiteral("Erntemenge");
        spalten = QStringLiteral("%1_Art, %1_Sorte, %2_ha, %2, %3.ID as ID").arg(gut, menge, t);
        kriterium = QStringLiteral(" and %1_Art = ? and %1_Sorte = ?").arg(gut);
        werte << Wert(a.stamm.value(0)) << Wert(a.stamm.value(1));
        spalte(l, gut + QStringLiteral("_Art"), false);
        spalte(l, gut + QStringLiteral("_Sorte"), false);
        for (const char* s : {"Menge_ha", "Menge", "ID"}) spalte(l, QString::fromUtf8(s), true);
    }
    // The time values come after the kind values because the time piece follows the criterion in
    // the SQL.
    werte << zeitwerte;
    const QString sql = QStringLiteral("select Schlag, Parzelle, Datum, %1.Jahr as Jahr, Fläche_ha, ").arg(t) +
                        spalten + QStringLiteral(" from Schläge, ") + t + w.bedingung + kriterium +
                        QStringLiteral(" and ") + zeit + schluss;
    // These quantities are never plant-protection ones, so they get 2 decimals.
    zeilenanfuegen(l, db.abfrage(sql, werte), t, false);
    return l;
}
