/*
 * Turns a column choice into one SQL statement over Schläge and the chosen table, and turns its
 * records into tab-separated rows with one header column per resolved name. The sort entries come
 * from Spaltenwahl, either given lists or one entry per offered column, and the caller's sort
 * index picks one. Cells are written by a Zellformat, by default spaltenwahlzelle, and
 * spaltenwahlrechts sets the alignment.
 */
#include "reports/spaltenwahlliste.h"

#include "core/routinen.h"
#include "platform/katalog.h"

QList<QStringList> Spaltenwahl::sortierspalten() const {
    if (!sortierlisten.isEmpty()) return sortierlisten;
    QList<QStringList> s;
    for (const QString& n : angebot()) s << QStringList{n};
    // Example: angebot {Schlag, Parzelle, Datum} with ersteSortierung {Schlag, Parzelle, Datum}
    // gives {Schlag, Parzelle, Datum}, {Parzelle}, {Datum}, because the compound entry takes the
    // place of the single first column.
    if (!s.isEmpty()) s[0] = ersteSortierung;
    return s;
}

QStringList Spaltenwahl::sortierungen() const {
    QStringList s;
    for (const QStringList& l : sortierspalten()) s << l.join(QStringLiteral(", "));
    return s;
}

QStringList tabellenspaltenohneid(const QString& tabelle) {
    QStringList s;
    // The ID column is skipped whatever its case, and a table the catalog does not know gives an
    // empty list.
    if (const Tabelle* t = Katalog::tabelle(tabelle))
        for (const Spalte& sp : t->spalten)
            if (sp.name.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0) s << sp.name;
    return s;
}

QString spaltenwahlzelle(const Spalte& spalte, const Wert& wert) {
    if (spalte.typ == Spaltentyp::Single) {
        const bool flaeche =
            spalte.name == QStringLiteral("Schlagfläche_ha") || spalte.name == QStringLiteral("Fläche_Bew");
        return zellezahl(wert, flaeche ? 4 : 2);
    }
    return feldtextsql(wert);
}

bool spaltenwahlrechts(const Spalte& spalte) {
    switch (spalte.typ) {
        case Spaltentyp::Short:
        case Spaltentyp::Long:
        case Spaltentyp::Integer:
        case Spaltentyp::Counter:
        case Spaltentyp::Currency:
        case Spaltentyp::Single:
        case Spaltentyp::Double:
            return true;
        default:
            return false;
    }
}

Berichtsliste spaltenwahlliste(const Datenbank& db, const Spaltenwahl& wahl, const QStringList& gewaehlt,
                               int sortierung, bool absteigend, const Sqlbedingung& umfang, const Sqlbedingung& zeitb,
                               const Zellformat& zelle, bool nurletzte, const std::function<void(int)>& beginn,
                               const std::function<void()>& schritt) {
    const QString schlaege = QStringLiteral("Schläge");
    // A name is the catalog's own, qualified with the table that offers it.
    auto qualifiziert = [&](const QString& name, const Spalte** sp) -> QString {
        // Schläge is asked first, so a name offered by both lists resolves to the Schläge column.
        if (wahl.schlagspalten.contains(name)) {
            *sp = Katalog::spalte(schlaege, name);
            return *sp ? schlaege + QLatin1Char('.') + (*sp)->name : QString();
        }
        if (wahl.tabellenspalten.contains(name)) {
            *sp = Katalog::spalte(wahl.tabelle, name);
            return *sp ? wahl.tabelle + QLatin1Char('.') + (*sp)->name : QString();
        }
        *sp = nullptr;
        // A name in neither list, or one the catalog does not know, gives an empty string and a
        // null column.
        return {};
    };

    Berichtsliste l;
    QList<const Spalte*> spalten;
    QStringList auswahl;
    for (const QString& name : gewaehlt) {
        const Spalte* sp = nullptr;
        const QString q = qualifiziert(name, &sp);
        // Unresolved names are dropped here, so the header, the select list and the cells stay in
        // step by index.
        if (q.isEmpty()) continue;
        spalten << sp;
        // The alias is the catalog's spelling, so the record's fields come back in the order of
        // spalten.
        auswahl << q + QStringLiteral(" as ") + sp->name;
        l.spalte(sp->name, sp->name, spaltenwahlrechts(*sp));
    }
    // With no resolved column the list has no header columns and no rows, and no query runs.
    if (spalten.isEmpty()) return l;

    const QList<QStringList> sortlisten = wahl.sortierspalten();
    QStringList ordnung;
    if (!sortlisten.isEmpty()) {
        // An index outside the entries falls back to the first one: -1 or 5 with three entries
        // both pick entry 0.
        const int s = sortierung >= 0 && sortierung < sortlisten.size() ? sortierung : 0;
        for (const QString& n : sortlisten[s]) {
            const Spalte* sp = nullptr;
            const QString q = qualifiziert(n, &sp);
            if (!q.isEmpty()) ordnung << q;
        }
    }
    QString order = ordnung.join(QStringLiteral(", "));
    // DESC follows only the last term, so with Schläge.Schlag, Schläge.Parzelle and a date column
    // only the date descends.
    if (absteigend && !order.isEmpty()) order += QStringLiteral(" DESC");

    Sqlbedingung b = umfang;
    b.anhaengen(zeitb);
    // The join term Kennung = Schläge.ID is added with " and " after the scope and time
    // conditions, and their bound values travel in b.werte.
    Datensatzgruppe r =
        db.abfrage(QStringLiteral("select ") + auswahl.join(QStringLiteral(", ")) + QStringLiteral(" from Schläge, ") +
                       wahl.tabelle + b.text + QStringLiteral(" and %1.Kennung = Schläge.ID").arg(wahl.tabelle) +
                       (order.isEmpty() ? QString() : QStringLiteral(" order by ") + order),
                   b.werte);
    // beginn gets the record count before the first row; schritt then runs once per record,
    // whether the row is kept or not.
    if (beginn) beginn(r.anzahl());
    QString vorige;  // the last row, held back while it may be followed by its pair's next test
    QString voriger;
    for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz()) {
        QString z;
        for (int i = 0; i < spalten.size(); ++i) z += zelle(*spalten[i], r.feld(i)) + QLatin1Char('\t');
        if (schritt) schritt();
        // Only the last row of each consecutive run with the same first two cells is kept: rows
        // A/1 x, A/1 y, B/2 z give y when B/2 arrives, and z after the loop.
        if (!nurletzte) {
            l.zeilen << z;
            continue;
        }
        // the key of the row's pair: its Schlag and Parzelle cells
        const QString schluessel = z.section(QLatin1Char('\t'), 0, 1) + QLatin1Char('\t');
        // vorige is empty only before the first row, since every row ends with a tab.
        if (!vorige.isEmpty() && schluessel != voriger) l.zeilen << vorige;
        vorige = z;
        voriger = schluessel;
    }
    // The held-back last row is written here, because no later key can release it.
    if (nurletzte && !vorige.isEmpty()) l.zeilen << vorige;
    return l;
}
