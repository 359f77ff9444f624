/*
 * Builds the crop-year lists over the field register as Berichtsliste tables. Each function sends
 * SQL text plus bound Werte to Datenbank, and the order of the Werte must follow the placeholders
 * in the text. The statistics build their rows cell by cell from several queries. The grouped
 * lists take a column set from gruppenspalten by list number and turn it into one grouped query.
 * The field and parcel lists take the chosen columns in the order of a fixed offer: the field list
 * queries directly, the parcel list hands a Spaltenwahl to spaltenwahlliste.
 */
#include "reports/schlagberichte.h"

#include "core/routinen.h"
#include "platform/katalog.h"
#include "reports/spaltenwahlliste.h"

namespace {

// The literals here carry umlauts, such as Schläge and Größe_ha, so they are decoded as UTF-8.
QString u(const char* s) { return QString::fromUtf8(s); }

// The five kinds of ownership and their column captions.
const char* const eigentumsarten[] = {"eigen", "gepachtet", "verpachtet", "fremd", "getauscht"};
// The two arrays run in parallel: entry i of eigentumsarten is the value matched against Eigentum,
// and entry i of eigentumskoepfe is its column caption, so a new kind needs an entry in both.
const char* const eigentumskoepfe[] = {"Eigen", "Gepachtet", "Verpachtet", "Fremd", "Getauscht"};

// A count cell holds the value as a whole number.
QString anzahlzelle(const Wert& w) { return QString::number(w.ganzzahl()); }
// An area or share kept in single precision, written from its seven digits.
QString einzelzelle(float f, int stellen) { return zahlformatieren(Wert(f), stellen); }

}  // namespace

// The value is read as text, parsed as a number and rounded, so a stored 2 or 2.4 picks
// bodenarten[2] and 2.6 picks bodenarten[3]. Null counts as 0 and picks the first name. A result
// outside 0..size-1, such as 7 or -1 with four names, is shown as the bare number, and an empty
// name list always gives the number.
QString bodenartname(const Wert& wert, const QStringList& bodenarten) {
    const qint64 v = wert.istNull() ? 0 : qRound64(zahlausstring(feldtext(wert)));
    if (v >= 0 && v < bodenarten.size()) return bodenarten[static_cast<int>(v)];
    return QString::number(v);
}

// ---------------------------------------------------------------------------------------------
// Field statistics

Berichtsliste eigentumsstatistik(const Datenbank& db, int jahr) {
    // The list has eight columns: a caption cell, the five kinds in eigentumsarten order, then
    // Gesamt and Anzahl. Every row that block adds fills all eight.
    Berichtsliste l;
    l.spalte(u("Hinweise"));
    for (const char* k : eigentumskoepfe) l.zahlspalte(u(k));
    l.zahlspalte(u("Gesamt"));
    l.zahlspalte(u("Anzahl"));

    // One block: the total area and count, then the same per kind of ownership.
    auto block = [&](const QString& flaeche, const QString& von, const QString& eigentum, const Werte& werte,
                     const QString& name, bool leerzeile) {
        // kopf ends with `von`, whose placeholders take `werte`. The per-kind query appends " and
        // <eigentum> = ?" after it, which is why the kind value is pushed after the copied werte.
        const QString kopf = u("select SUM(%1), COUNT(*) ").arg(flaeche) + von;
        Datensatzgruppe r = db.abfrage(kopf, werte);
        const float gesamt = r.feld(0).single();
        const Wert anzahl = r.feld(1);
        // A zero total adds no rows and no empty line. With no managed area in either table, the
        // list keeps only its column heads; the check also keeps the share division below away
        // from zero.
        if (gesamt == 0.0f) return false;
        QStringList ha = {u("Eigentum %1 in ha").arg(name)}, prozent = {u("Eigentum %1 in %").arg(name)},
                    stueck = {u("Eigentum %1 (Anzahl)").arg(name)};
        // Each kind is a separate query with the same filter. Rows whose ownership is none of the
        // five count in Gesamt and Anzahl but in no kind column, so the five shares can add up to
        // less than 100.
        for (const char* art : eigentumsarten) {
            Werte w = werte;
            w << Wert(u(art));
            Datensatzgruppe a = db.abfrage(kopf + u(" and ") + eigentum + u(" = ?"), w);
            const float f = a.feld(0).single();
            ha << einzelzelle(f, 4);
            // The share is a percentage of the total: 12.5 ha of 50 ha gives 25, written with two
            // decimals.
            prozent << einzelzelle(f * 100.0f / gesamt, 2);
            stueck << anzahlzelle(a.feld(1));
        }
        // The ha row closes with the total area and the count. The % row closes with a fixed
        // 100,00 and an empty count cell. The count row closes with an empty area cell and the
        // count.
        ha << einzelzelle(gesamt, 4) << anzahlzelle(anzahl);
        prozent << u("100,00") << QString();
        stueck << QString() << anzahlzelle(anzahl);
        l.zeile(ha);
        l.zeile(prozent);
        l.zeile(stueck);
        if (leerzeile) l.leerzeile();
        return true;
    };
    // The fields' own area and Eigentum over the managed rows of the year, with one bound year;
    // the empty line follows only when this block produced rows.
    block(u("Schlagfläche_ha"), u("from Schläge where Bewirtschaftet = 'J' and Jahr = ?"), u("Eigentum"), {Wert(jahr)},
          u("Schläge"), true);
    // the parcels of managed fields of the year, by the parcel's own ownership
    block(u("Flurnummern.Größe_ha"),
          u("from Flurnummern, Schläge where Flurnummern.Jahr = ? and Flurnummern.Kennung = Schläge.ID and "
            "Schläge.Jahr = ? and Schläge.Bewirtschaftet = 'J'"),
          u("Flurnummern.Eigentum"), {Wert(jahr), Wert(jahr)}, u("Flurnummern"), false);
    return l;
}

Berichtsliste anbauplanuebersicht(const Datenbank& db, int jahr, bool schlaege) {
    Berichtsliste l;
    l.spalte(u("Früchte"));
    if (schlaege) {
        l.spalte(u("Schlag"));
        l.spalte(u("Parzelle"));
        l.spalte(u("Größe"));
    }
    // The six number columns carry ids and follow the order of the six cells built by zahlen: main
    // crop (Hauptfrucht 'J') area, share and count, then the same for catch crop ('N').
    l.zahlspalte(u("HF Fläche ha"), u("HFFlächeha"));
    l.zahlspalte(u("HF Fläche %"), u("HFFlächeP"));
    l.zahlspalte(u("Anzahl HF"), u("HFAnzahl"));
    l.zahlspalte(u("ZF Fläche ha"), u("ZFFlächeha"));
    l.zahlspalte(u("ZF Fläche %"), u("ZFFlächeP"));
    l.zahlspalte(u("Anzahl ZF"), u("ZFAnzahl"));

    // A plan row counts in every year of its range in which its field has a managed row.
    const QString von =
        u(" from Anbauplanung, Schläge where Schläge.Bewirtschaftet = 'J' and "
          "Anbauplanung.Jahr_von <= ? and Anbauplanung.Jahr_bis >= ? and "
          "Anbauplanung.Kennung = Schläge.ID and Schläge.Jahr = ?");
    // von has three placeholders, all bound to the crop year: Jahr_von, Jahr_bis and Schläge.Jahr.
    const Werte jahre = {Wert(jahr), Wert(jahr), Wert(jahr)};
    const QString haupt = u(" and Anbauplanung.Hauptfrucht = ?");
    // Returns the total managed area of the year's plans with Hauptfrucht = hf; this is the
    // denominator of the shares.
    auto gesamt = [&](const char* hf) {
        Werte w = jahre;
        w << Wert(u(hf));
        return db.abfrage(u("select SUM(Schläge.Fläche_Bew)") + von + haupt, w).feld(0).single();
    };
    // These totals are set only in the first section and are read by both, so the second call of
    // abschnitt reuses the first call's values.
    float hfgesamt = 0.0f, zfgesamt = 0.0f;

    // Adds one section, per crop and variety when sorten is set, else per crop. Returns false and
    // adds nothing when the year has no plan row.
    auto abschnitt = [&](bool sorten) {
        const QString fruchtspalten =
            sorten ? u("Anbauplanung.Fruchtart, Anbauplanung.Fruchtsorte") : u("Anbauplanung.Fruchtart");
        Datensatzgruppe fruechte =
            db.abfrage(u("select distinct ") + fruchtspalten + von + u(" order by ") + fruchtspalten, jahre);
        if (fruechte.eof()) return false;
        if (sorten) {
            hfgesamt = gesamt("J");
            zfgesamt = gesamt("N");
        }
        for (fruechte.ersterDatensatz(); !fruechte.eof(); fruechte.naechsterDatensatz()) {
            // The crop filter comes last in every query below, so its values fw follow the three
            // year values and the Hauptfrucht value.
            QString frucht = u(" and Anbauplanung.Fruchtart = ?");
            Werte fw = {fruechte.feld(0)};
            QString name = feldtext(fruechte.feld(0));
            if (sorten) {
                frucht += u(" and Anbauplanung.Fruchtsorte = ?");
                fw << fruechte.feld(1);
                name += QLatin1Char('/') + feldtext(fruechte.feld(1));
            }
            // Returns area, share of summe and count for one Hauptfrucht value; a zero summe gives
            // share 0 instead of a division. For example, 6 ha of a main-crop total of 24 ha gives
            // 25.
            auto zahlen = [&](const char* hf, float summe) {
                Werte w = jahre;
                w << Wert(u(hf));
                w += fw;
                Datensatzgruppe r = db.abfrage(u("select SUM(Schläge.Fläche_Bew), COUNT(*)") + von + haupt + frucht, w);
                const float f = r.feld(0).single();
                return QStringList{einzelzelle(f, 4), einzelzelle(summe == 0.0f ? 0.0f : f * 100.0f / summe, 2),
                                   anzahlzelle(r.feld(1))};
            };
            // Six cells: the main-crop figures first, then the catch-crop figures.
            const QStringList werte = zahlen("J", hfgesamt) + zahlen("N", zfgesamt);
            if (!schlaege) {
                l.zeile(QStringList{name} + werte);
                continue;
            }
            // the fields of the main crop, the crop's figures on the first of them
            Werte w = jahre;
            w << Wert(u("J"));
            w += fw;
            // Only main-crop rows ('J') are listed as fields, ordered by Schlag and Parzelle. A
            // crop planned only as catch crop gets no line here, only the empty line below, so its
            // figures do not appear in this layout.
            Datensatzgruppe felder = db.abfrage(u("select Schläge.Fläche_Bew, Schläge.Schlag, Schläge.Parzelle") + von +
                                                    haupt + frucht + u(" order by Schläge.Schlag, Schläge.Parzelle"),
                                                w);
            bool erste = true;
            for (felder.ersterDatensatz(); !felder.eof(); felder.naechsterDatensatz()) {
                // The crop name and its six figures stand on the first field line only; later
                // lines leave those seven cells blank, so every line has ten cells.
                QStringList z = {erste ? name : QString(), feldtext(felder.feld(1)), feldtext(felder.feld(2)),
                                 zellezahl(felder.feld(0), 4)};
                z += erste ? werte : QStringList(6, QString());
                l.zeile(z);
                erste = false;
            }
            l.leerzeile();
        }
        return true;
    };

    // section 1 per crop and variety; when it has no crop, section 2 has none either
    if (!abschnitt(true)) return l;
    // With schlaege, each crop already ends in an empty line; one or two more lines separate the
    // sections.
    l.leerzeile();
    if (schlaege) l.leerzeile();
    // section 2 per crop over all its varieties
    abschnitt(false);
    return l;
}

Berichtsliste schlagdurchschnittswerte(const Datenbank& db, int jahr) {
    // Each entry pairs a table column with its row caption; the array order is the row order.
    static const char* const merkmale[][2] = {
        {"Schlagfläche_ha", "Schlagfläche (ha)"},
        {"Fläche_Bew", "Schlagfläche bewirtschaftet (ha)"},
        {"DB_Faktor", "DB-Faktor"},
        {"Krumentiefe_cm", "Krumentiefe (cm)"},
        {"Waldschatten_P", "Waldschatten %"},
        {"Humusgehalt_P", "Humusgehalt %"},
        {"Sandgehalt_P", "Sandgehalt %"},
        {"Tongehalt_P", "Tongehalt %"},
        {"Steinbesatz_P", "Steinbesatz %"},
        {"Hofentfernung_km", "Hofentfernung (km)"},
        {"Höhe_NN_m", "Höhe über NN (m)"},
        {"Feldlänge_m", "Feldlänge (m)"},
        {"Feldbreite_m", "Feldbreite (m)"},
        {"Hangneigung_P", "Hangneigung %"},
        {"Gewässerabstand_m", "Gewässerabstand (m)"},
    };
    Berichtsliste l;
    l.spalte(u("Schlagwerte"));
    l.zahlspalte(u("Durchschnitt"));
    l.zahlspalte(u("Min"));
    l.zahlspalte(u("Max"));
    QStringList auswahl;
    // There are three aggregates per attribute in one select, so attribute m occupies fields 3m,
    // 3m+1 and 3m+2. DB_Faktor, the third entry, reads fields 6, 7 and 8.
    for (const auto& m : merkmale) auswahl << u("AVG(%1), MIN(%1), MAX(%1)").arg(u(m[0]));
    Datensatzgruppe r =
        db.abfrage(u("select ") + auswahl.join(u(", ")) + u(" from Schläge where Bewirtschaftet = 'J' and Jahr = ?"),
                   {Wert(jahr)});
    // i runs across all attributes and advances together with k, so it is not reset per row.
    int i = 0;
    for (const auto& m : merkmale) {
        QStringList z = {u(m[1])};
        // fields without a value are left out; none at all reads 0. The average is a double,
        // the minimum and maximum are values of the single column.
        for (int k = 0; k < 3; ++k, ++i) {
            const Wert w = r.feld(i);
            z << zahlformatieren(k == 0 || w.istNull() ? w : Wert(static_cast<float>(w.zahl())), 4);
        }
        l.zeile(z);
    }
    return l;
}

// ---------------------------------------------------------------------------------------------
// Grouped lists

namespace {

// Text and Bodenart columns go into the group by. Anzahl and Summe are aggregates shown as
// numbers. Bodenart is shown through bodenartname.
enum class Gruppenart { Text, Anzahl, Summe, Bodenart };
// One column of a grouped list: the selected SQL expression, the alias that also serves as caption
// and column id, and how the column is grouped and shown.
struct Gruppenspalte {
    const char* ausdruck;
    const char* name;
    Gruppenart art;
};

// Returns the column set of list `liste`, numbered like the captions of gruppierungen; any other
// number gives an empty set.
QList<Gruppenspalte> gruppenspalten(int liste) {
    const QList<Gruppenspalte> summen = {{"COUNT(*)", "Anzahl", Gruppenart::Anzahl},
                                         {"SUM(Schlagfläche_ha)", "Schlagfläche", Gruppenart::Summe},
                                         {"SUM(Fläche_Bew)", "Fläche_Bewirtsch", Gruppenart::Summe}};
    const QList<Gruppenspalte> flursummen = {{"COUNT(*)", "Anzahl", Gruppenart::Anzahl},
                                             {"SUM(Größe_ha)", "Fläche", Gruppenart::Summe}};
    switch (liste) {
        case 0:
            return QList<Gruppenspalte>{{"Schlag", "Schlag", Gruppenart::Text}} + summen;
        case 1:
            return QList<Gruppenspalte>{{"Gemarkung", "Gemarkung", Gruppenart::Text},
                                        {"Gemarkungsnr", "Gemarkungsnr", Gruppenart::Text}} +
                   summen;
        case 2:
            return QList<Gruppenspalte>{{"Eigentum", "Eigentum", Gruppenart::Text}} + summen;
        case 3:
            return QList<Gruppenspalte>{{"Wasserschutzgebiet", "Wasserschutzgebiet", Gruppenart::Text}} + summen;
        case 4:
            return QList<Gruppenspalte>{{"Bodenart", "Bodenart", Gruppenart::Bodenart}} + summen;
        case 5:
            return QList<Gruppenspalte>{{"Flurnummer", "Flurnummer", Gruppenart::Text}} + flursummen;
        case 6:
            return QList<Gruppenspalte>{{"Eigentum", "Eigentum", Gruppenart::Text}} + flursummen;
        case 7:
            // The averages list has no grouping column, so the query aggregates the whole scope
            // into a single row. Its averages count as Summe for number formatting.
            return {{"COUNT(*)", "Anzahl", Gruppenart::Anzahl},
                    {"AVG(Schlagfläche_ha)", "Schlagfläche", Gruppenart::Summe},
                    {"AVG(DB_Faktor)", "DB-Faktor", Gruppenart::Summe},
                    {"AVG(Krumentiefe_cm)", "Krumentiefe", Gruppenart::Summe},
                    {"AVG(Waldschatten_P)", "Waldschatten", Gruppenart::Summe},
                    {"AVG(Humusgehalt_P)", "Humusgehalt", Gruppenart::Summe},
                    {"AVG(Sandgehalt_P)", "Sandgehalt", Gruppenart::Summe},
                    {"AVG(Tongehalt_P)", "Tongehalt", Gruppenart::Summe},
                    {"AVG(Steinbesatz_P)", "Steinbesatz", Gruppenart::Summe},
                    {"AVG(Hofentfernung_km)", "Hofentfernung", Gruppenart::Summe},
                    {"AVG(Höhe_NN_m)", "Höhe_NN", Gruppenart::Summe},
                    {"AVG(Hangneigung_P)", "Hangneigung", Gruppenart::Summe}};
        case 8:
            return QList<Gruppenspalte>{{"Naturschutzgebiet", "Naturschutzgebiet", Gruppenart::Text}} + summen;
        default:
            return {};
    }
}

}  // namespace

QStringList gruppierungen() {
    return {u("Schläge"),          u("Gemarkung"),   u("Eigentum Schläge"),     u("Wasserschutzgebiet"),
            u("Bodenart"),         u("Flurnummern"), u("Eigentum Flurnummern"), u("Durchschnittswerte Schläge"),
            u("Naturschutzgebiet")};
}

Berichtsliste gruppierteliste(const Datenbank& db, int liste, const Sqlbedingung& umfang, int jahr,
                              const QStringList& bodenarten) {
    Berichtsliste l;
    const QList<Gruppenspalte> spalten = gruppenspalten(liste);
    // An unknown list number returns an empty list without columns.
    if (spalten.isEmpty()) return l;
    QStringList auswahl, gruppe;
    for (const Gruppenspalte& s : spalten) {
        // Each expression gets its caption as a quoted alias.
        auswahl << u(s.ausdruck) + u(" as \"") + u(s.name) + QLatin1Char('"');
        if (s.art == Gruppenart::Text || s.art == Gruppenart::Bodenart) gruppe << u(s.ausdruck);
    }
    // Lists 5 and 6 read parcels; the others read fields.
    const bool flur = liste == 5 || liste == 6;
    QString sql = u("select ") + auswahl.join(u(", "));
    Werte werte;
    if (flur) {
        // every parcel of the crop year, whatever the scope
        sql += u(" from Flurnummern where Jahr = ?");
        werte << Wert(jahr);
    } else {
        // The scope's condition text and values follow the table name unchanged.
        sql += u(" from Schläge") + umfang.text;
        werte = umfang.werte;
    }
    if (!gruppe.isEmpty()) sql += u(" group by ") + gruppe.join(u(", "));
    Datensatzgruppe r = db.abfrage(sql, werte);
    // No rows gives a list without column heads. An aggregate query without group by, such as list
    // 7, still yields one row over an empty scope.
    if (r.eof()) return l;
    for (const Gruppenspalte& s : spalten)
        l.spalte(u(s.name), u(s.name), s.art == Gruppenart::Anzahl || s.art == Gruppenart::Summe);
    for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz()) {
        QStringList z;
        for (int i = 0; i < spalten.size(); ++i) {
            const Wert w = r.feld(i);
            switch (spalten[i].art) {
                case Gruppenart::Summe:
                    // Captions containing "läche" match both Schlagfläche and Fläche, so area sums
                    // get four decimals. Averages such as DB-Faktor get two. Counts take the
                    // default branch.
                    z << zahlformatieren(w, u(spalten[i].name).contains(u("läche")) ? 4 : 2);
                    break;
                case Gruppenart::Bodenart:
                    z << bodenartname(w, bodenarten);
                    break;
                default:
                    z << feldtextsql(w);
            }
        }
        l.zeilemittab(z);
    }
    return l;
}

// ---------------------------------------------------------------------------------------------
// Field list and parcel list

QStringList schlaglistenspalten() { return tabellenspaltenohneid(u("Schläge")); }

// This list has the same length and positions as schlaglistenspalten, so a sort index chosen here
// addresses the same column of the offer.
QStringList schlaglistensortierungen() {
    QStringList s = schlaglistenspalten();
    for (QString& e : s)
        if (e == u("Schlag")) e = u("Schlag, Parzelle");
    return s;
}

Berichtsliste schlagdatenliste(const Datenbank& db, const QStringList& gewaehlt, int sortierung, bool absteigend,
                               const Sqlbedingung& umfang, const QStringList& bodenarten,
                               const std::function<void(int)>& beginn, const std::function<void()>& schritt) {
    const QString tabelle = u("Schläge");
    const QStringList angebot = schlaglistenspalten();
    Berichtsliste l;
    QList<const Spalte*> spalten;
    QStringList auswahl;
    // the chosen names in the order of the offer, each the catalog's own
    for (const QString& name : angebot) {
        if (!gewaehlt.contains(name)) continue;
        // Names the catalog does not know are dropped. The select list and the cell loop use the
        // same index, so feld(i) always belongs to spalten[i].
        const Spalte* sp = Katalog::spalte(tabelle, name);
        if (!sp) continue;
        spalten << sp;
        auswahl << u("Schläge.") + sp->name;
        l.spalte(sp->name, sp->name, spaltenwahlrechts(*sp));
    }
    // With no chosen column, the list returns without columns and no query runs.
    if (spalten.isEmpty()) return l;
    // An out-of-range sort index, such as -1 or one past the end, falls back to the first offered
    // column. The sort column need not be among the chosen ones.
    const QString sortname = angebot.value(sortierung >= 0 && sortierung < angebot.size() ? sortierung : 0);
    QString ordnung = sortname == u("Schlag") ? u("Schläge.Schlag, Schläge.Parzelle") : u("Schläge.") + sortname;
    if (absteigend) ordnung += u(" DESC");
    Datensatzgruppe r =
        db.abfrage(u("select ") + auswahl.join(u(", ")) + u(" from Schläge") + umfang.text + u(" order by ") + ordnung,
                   umfang.werte);
    // With no rows, a fresh empty list is returned, which drops the column heads set above.
    if (r.eof()) return Berichtsliste{};
    // beginn receives the row count once, before the loop; schritt is called once per row.
    if (beginn) beginn(r.anzahl());
    for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz()) {
        if (schritt) schritt();
        QStringList z;
        for (int i = 0; i < spalten.size(); ++i) {
            const Spalte& sp = *spalten[i];
            // The soil column is matched by name and shown through bodenartname; every other
            // column goes through spaltenwahlzelle.
            if (sp.name == u("Bodenart"))
                z << bodenartname(r.feld(i), bodenarten);
            else
                z << spaltenwahlzelle(sp, r.feld(i));
        }
        l.zeilemittab(z);
    }
    return l;
}

namespace {
// The 11 schlagspalten and 4 tabellenspalten together are the 15 names of flurnummernspalten.
// sortierlisten gets one entry per name in that order, with Schlag sorting by Schlag then
// Parzelle, so sort index i matches entry i of flurnummernsortierungen.
Spaltenwahl flurnummernwahl() {
    Spaltenwahl w;
    w.tabelle = u("Flurnummern");
    w.schlagspalten = {u("Schlag"),      u("Parzelle"),           u("Schlagfläche_ha"),  u("Fläche_Bew"),
                       u("Gemarkung"),   u("Gemarkungsnr"),       u("Vor_Frucht"),       u("Akt_Frucht"),
                       u("Nach_Frucht"), u("Wasserschutzgebiet"), u("Naturschutzgebiet")};
    w.tabellenspalten = {u("Flurnummer"), u("Größe_ha"), u("Eigentum"), u("Pächter_Flurnr")};
    for (const QString& s : flurnummernspalten())
        w.sortierlisten << (s == u("Schlag") ? QStringList{u("Schlag"), u("Parzelle")} : QStringList{s});
    return w;
}
}  // namespace

QStringList flurnummernspalten() {
    return {u("Schlag"),       u("Parzelle"),   u("Schlagfläche_ha"), u("Fläche_Bew"),         u("Gemarkung"),
            u("Gemarkungsnr"), u("Flurnummer"), u("Größe_ha"),        u("Eigentum"),           u("Pächter_Flurnr"),
            u("Vor_Frucht"),   u("Akt_Frucht"), u("Nach_Frucht"),     u("Wasserschutzgebiet"), u("Naturschutzgebiet")};
}

QStringList flurnummernsortierungen() {
    QStringList s = flurnummernspalten();
    // Index 0 of flurnummernspalten is "Schlag".
    s[0] = u("Schlag, Parzelle");
    return s;
}

Berichtsliste flurnummernliste(const Datenbank& db, const QStringList& gewaehlt, int sortierung, bool absteigend,
                               const Sqlbedingung& umfang, int jahr, const std::function<void(int)>& beginn,
                               const std::function<void()>& schritt) {
    QStringList inordnung;
    // Collects the chosen names in the order of the fixed fifteen; unknown names are dropped.
    for (const QString& s : flurnummernspalten())
        if (gewaehlt.contains(s)) inordnung << s;
    Sqlbedingung zeitb;
    // This extra condition limits the parcels to the crop year, with one bound value.
    zeitb.text = u(" and Flurnummern.Jahr = ?");
    zeitb.werte << Wert(jahr);
    // Single-precision columns get four decimals for the three area columns and two otherwise;
    // every other type is shown as SQL text.
    auto zelle = [](const Spalte& sp, const Wert& w) {
        if (sp.typ == Spaltentyp::Single) {
            const bool flaeche =
                sp.name == u("Größe_ha") || sp.name == u("Fläche_Bew") || sp.name == u("Schlagfläche_ha");
            return zellezahl(w, flaeche ? 4 : 2);
        }
        return feldtextsql(w);
    };
    Berichtsliste l = spaltenwahlliste(db, flurnummernwahl(), inordnung, sortierung, absteigend, umfang, zeitb, zelle,
                                       false, beginn, schritt);
    // A list with no rows is returned fresh, without column heads.
    if (l.zeilen.isEmpty()) return Berichtsliste{};
    return l;
}
