/*
 * Builds the lease lists from the lease, field and parcel tables. Most lists are one statement:
 * Pachtspalte entries name each selected expression, its column name and its kind of cell.
 * abfrageliste turns these into the select clause, the columns and one formatted row per record.
 * fehlendepacht runs one query per field, while eigentumskreuztabelle reads all rows once and
 * groups them in memory.
 */
#include "reports/pachtberichte.h"

#include <map>
#include <set>
#include <string>

#include "core/routinen.h"

namespace {

// Turns the UTF-8 literals, many with umlauts, into QString.
QString u(const char* s) { return QString::fromUtf8(s); }

// The kinds of ownership; an area column named after one of them gets four decimals.
const QStringList eigentumsarten = {u("eigen"), u("gepachtet"), u("verpachtet"), u("fremd"), u("getauscht")};

// The kinds of cell of the lease lists.
enum class Art { Text, Flaeche, Waehrung, Ganzzahl };
struct Pachtspalte {
    QString ausdruck;  // as the statement reads it
    QString name;      // key and caption
    Art art;
};

// Area cells get four decimals when the name starts with Fläche or is a kind of ownership, and two
// otherwise; for example, Flächeha in paechterstatistik shows four. Text and whole-number cells
// show the field's text.
QString zelle(const Pachtspalte& s, const Wert& w) {
    switch (s.art) {
        case Art::Flaeche:
            return zellezahl(w, s.name.startsWith(u("Fläche")) || eigentumsarten.contains(s.name) ? 4 : 2);
        case Art::Waehrung:
            // an empty amount stays an empty cell
            return w.istNull() ? QString() : zellewaehrung(w.zahl());
        default:
            return feldtextsql(w);
    }
}

// Each expression is selected under its column name, so field i of a row belongs to entry i of
// spalten. `rest` supplies the from, where and order clauses, and `werte` fills its placeholders
// in order.
Berichtsliste abfrageliste(const Datenbank& db, const QList<Pachtspalte>& spalten, const QString& rest,
                           const Werte& werte) {
    Berichtsliste l;
    QStringList auswahl;
    for (const Pachtspalte& s : spalten) {
        auswahl << s.ausdruck + u(" as ") + s.name;
        l.spalte(s.name, s.name, s.art != Art::Text);
    }
    Datensatzgruppe r = db.abfrage(u("select ") + auswahl.join(u(", ")) + rest, werte);
    for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz()) {
        QStringList z;
        for (int i = 0; i < spalten.size(); ++i) z << zelle(spalten[i], r.feld(i));
        l.zeilemittab(z);
    }
    return l;
}

}  // namespace

// List 0 reads the lessee table alone, with no scope or year. Lists 2 and 4 look for leased rows;
// 3, 5 and any other number look for let rows.
Berichtsliste pachtliste(const Datenbank& db, int liste, const Sqlbedingung& umfang, int jahr) {
    if (liste == 0)
        return abfrageliste(db,
                            {{u("Pächter"), u("Pächter"), Art::Text},
                             {u("Bank"), u("Bank"), Art::Text},
                             {u("BLZ"), u("BLZ"), Art::Text},
                             {u("Konto"), u("Konto"), Art::Text},
                             {u("Anschrift"), u("Anschrift"), Art::Text},
                             {u("Pachtdauer_von"), u("Pachtdauer_von"), Art::Text},
                             {u("Pachtdauer_bis"), u("Pachtdauer_bis"), Art::Text},
                             {u("Einnahmen_ha"), u("Einnahmen_ha"), Art::Waehrung},
                             {u("Ausgaben_ha"), u("Ausgaben_ha"), Art::Waehrung},
                             {u("Bemerkung"), u("Bemerkung"), Art::Text}},
                            u(" from Pächter order by Pächter"), {});
    const QString eigentum = (liste == 2 || liste == 4) ? u("gepachtet") : u("verpachtet");
    // The scope's values come first because its text precedes the ownership placeholder. That text
    // is followed by " and", so it must carry its own where clause.
    Werte werte = umfang.werte;
    werte << Wert(eigentum);
    if (liste == 2 || liste == 3)
        return abfrageliste(
            db,
            {{u("Schläge.Schlag"), u("Schlag"), Art::Text},
             {u("Schläge.Parzelle"), u("Parzelle"), Art::Text},
             {u("Schläge.Schlagfläche_ha"), u("Fläche_Gesamt"), Art::Flaeche},
             {u("Schläge.Fläche_Bew"), u("Fläche_Bew"), Art::Flaeche},
             {u("Schläge.Eigentum"), u("Eigentum"), Art::Text}},
            u(" from Schläge") + umfang.text + u(" and Schläge.Eigentum = ? order by Schläge.Schlag, Schläge.Parzelle"),
            werte);
    // The parcel lists (4, 5 and any other number not handled above) bind the crop year after the
    // ownership, in placeholder order. Each parcel is joined to its field by Kennung.
    werte << Wert(jahr);
    return abfrageliste(db,
                        {{u("Flurnummern.Flurnummer"), u("Flurnummer"), Art::Text},
                         {u("Flurnummern.Größe_ha"), u("Fläche_ha"), Art::Flaeche},
                         {u("Schläge.Schlag"), u("Schlag"), Art::Text},
                         {u("Schläge.Parzelle"), u("Parzelle"), Art::Text},
                         {u("Flurnummern.Eigentum"), u("Eigentum"), Art::Text}},
                        u(" from Schläge, Flurnummern") + umfang.text +
                            u(" and Flurnummern.Eigentum = ? and Flurnummern.Kennung = Schläge.ID and "
                              "Flurnummern.Jahr = ? order by Schläge.Schlag, Schläge.Parzelle, Flurnummern.Flurnummer"),
                        werte);
}

Berichtsliste paechterstatistik(const Datenbank& db, const Zeitauswahl& zeit) {
    // The range condition follows where 1 = 1, so its leading and needs no special case. Bookings
    // of all fields are summed, with no scope.
    const Sqlbedingung b = zeitbedingung(zeit, u("Pacht.Jahr"), u("Pacht.Datum"));
    return abfrageliste(db,
                        {{u("Pächter"), u("Pächter"), Art::Text},
                         {u("SUM(Fläche_ha)"), u("Flächeha"), Art::Flaeche},
                         {u("SUM(Pachteinnahmen)"), u("Einnahmen"), Art::Waehrung},
                         {u("SUM(Pachtausgaben)"), u("Ausgaben"), Art::Waehrung},
                         {u("SUM(Kosten_G)"), u("Gesamt"), Art::Waehrung},
                         {u("COUNT(*)"), u("Anzahl"), Art::Ganzzahl}},
                        u(" from Pacht where 1 = 1") + b.text + u(" group by Pächter"), b.werte);
}

std::optional<Berichtsliste> fehlendepacht(const Datenbank& db, bool einnahmen, const Sqlbedingung& umfang, int jahr,
                                           const Zeitauswahl& zeit, const std::function<void(int)>& beginn,
                                           const std::function<void()>& schritt) {
    // einnahmen checks let fields and their receipts; otherwise leased fields and their payments
    // are checked.
    Werte werte = umfang.werte;
    werte << Wert(einnahmen ? u("verpachtet") : u("gepachtet")) << Wert(jahr);
    Datensatzgruppe schlaege =
        db.abfrage(u("select Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, ID from Schläge") + umfang.text +
                       u(" and Schläge.Eigentum = ? and Schläge.Jahr = ? order by Schlag, "
                         "Parzelle"),
                   werte);
    if (schlaege.eof()) return std::nullopt;
    if (beginn) beginn(schlaege.anzahl());
    Berichtsliste l;
    l.spalte(u("Schlag"));
    l.spalte(u("Parzelle"));
    l.zahlspalte(u("Schlagfläche_ha"));
    l.zahlspalte(u("Fläche_Bew"));
    const QString betrag = einnahmen ? u("Pachteinnahmen") : u("Pachtausgaben");
    const Sqlbedingung b = zeitbedingung(zeit, u("Jahr"), u("Datum"));
    for (schlaege.ersterDatensatz(); !schlaege.eof(); schlaege.naechsterDatensatz()) {
        // The step runs before the check, so skipped fields advance the progress too.
        if (schritt) schritt();
        Werte w{schlaege.feld(4)};
        w += b.werte;
        // The field's ID is bound first, then the range's values. A booking whose amount is Null
        // fails <> 0, so it counts as missing, like a zero.
        const Datensatzgruppe r = db.abfrage(
            u("select ") + betrag + u(" from Pacht where Kennung = ? and ") + betrag + u(" <> 0") + b.text, w);
        if (!r.eof()) continue;
        l.zeilemittab({feldtextsql(schlaege.feld(0)), feldtextsql(schlaege.feld(1)), zellezahl(schlaege.feld(2), 4),
                       zellezahl(schlaege.feld(3), 4)});
    }
    return l;
}

Berichtsliste eigentumskreuztabelle(const Datenbank& db, int liste, int jahr) {
    // Lists 9 and 11 read parcels, the others fields. Lists 8 and 9 group every year by crop year;
    // other numbers take one crop year grouped by lessee.
    const bool flur = liste == 9 || liste == 11;
    const bool jeJahr = liste == 8 || liste == 9;
    const QString tabelle = flur ? u("Flurnummern") : u("Schläge");
    const QString flaeche = flur ? u("Größe_ha") : u("Schlagfläche_ha");
    const QString kopf = jeJahr ? u("Jahr") : (flur ? u("Pächter_Flurnr") : u("Pächter_Schlag"));
    Datensatzgruppe r = db.abfrage(u("select ") + kopf + u(", Eigentum, ") + flaeche + u(" from ") + tabelle +
                                       (jeJahr ? QString() : u(" where Jahr = ?")),
                                   jeJahr ? Werte{} : Werte{Wert(jahr)});
    // groups in ascending order of the heading (years by number, names in German order)
    struct Gruppe {
        QString kopf;
        qint64 anzahl = 0;
        double flaeche = 0.0;
        std::map<std::u32string, double> jeeigentum;
    };
    // A year heading is keyed by its number, and an empty heading by -1, so it comes first. A
    // lessee is keyed by its German sort key; names with equal keys share one group, which shows
    // the spelling of its last row.
    std::map<std::pair<qint64, std::u32string>, Gruppe> gruppen;
    // emplace keeps the first spelling read for each sort key.
    std::map<std::u32string, QString> eigentuemer;  // the ownership columns, ascending
    for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz()) {
        const QString k = feldtextsql(r.feld(0));
        const auto schluessel = jeJahr
                                    ? std::make_pair(k.isEmpty() ? qint64(-1) : r.feld(0).ganzzahl(), std::u32string())
                                    : std::make_pair(qint64(0), deutschsortschluessel(k));
        Gruppe& g = gruppen[schluessel];
        g.kopf = k;
        const QString e = feldtext(r.feld(1));
        const std::u32string es = deutschsortschluessel(e);
        eigentuemer.emplace(es, e);
        const double a = r.feld(2).zahl();
        ++g.anzahl;
        g.flaeche += a;
        g.jeeigentum[es] += a;
    }
    Berichtsliste l;
    l.spalte(kopf, kopf, jeJahr);
    l.zahlspalte(u("Anzahl"));
    l.zahlspalte(u("Fläche"));
    // the column of rows without an ownership is headed "(ohne)"
    for (const auto& [es, e] : eigentuemer) l.zahlspalte(e.isEmpty() ? u("(ohne)") : e);
    for (const auto& [s, g] : gruppen) {
        QStringList z = {g.kopf, QString::number(g.anzahl), zellezahl(g.flaeche, 4)};
        for (const auto& [es, e] : eigentuemer) {
            const auto it = g.jeeigentum.find(es);
            // A group without area of an ownership shows 0. Example: 2021 with an eigen row of 1.5
            // ha and a gepachtet row of 2.25 ha gives Anzahl 2 and Fläche 3.75, with 1.5 and 2.25
            // in those two columns.
            z << zellezahl(it == g.jeeigentum.end() ? 0.0 : it->second, eigentumsarten.contains(e) ? 4 : 2);
        }
        l.zeilemittab(z);
    }
    return l;
}
