/*
 * Shared building blocks of the farm reports. They map column types to number-or-text and to a
 * cell format, turn database values into cell text and sum values, build the WHERE part for a year
 * or date range, and provide two list builders. detailliste selects chosen columns of a catalog
 * table with filters, sort and optional totals, while gruppenliste and gruppenzeilen sum income
 * and expenses per value of a grouping column. In both builders, table and column names in the SQL
 * text come from catalog entries, and filter values are bound as parameters.
 */
#include "farm/betriebsbericht.h"

#include "core/routinen.h"
#include "reports/berichtswerkzeug.h"

// Short and Integer share code 3 and Long and Counter share code 4. A value not covered by the
// switch reaches the final return and gets 10, the text code.
int typcode(Spaltentyp typ) {
    switch (typ) {
        case Spaltentyp::Bit:
            return 1;
        case Spaltentyp::Byte:
            return 2;
        case Spaltentyp::Short:
        case Spaltentyp::Integer:
            return 3;
        case Spaltentyp::Long:
        case Spaltentyp::Counter:
            return 4;
        case Spaltentyp::Currency:
            return 5;
        case Spaltentyp::Single:
            return 6;
        case Spaltentyp::Double:
            return 7;
        case Spaltentyp::Datetime:
            return 8;
        case Spaltentyp::Text:
            return 10;
        case Spaltentyp::Memo:
            return 12;
    }
    return 10;
}

// Codes 3 to 7 cover Short, Integer, Long, Counter, Currency, Single and Double; Bit, Byte,
// Datetime, Text and Memo are not numbers here.
bool zahlenspalte(Spaltentyp typ) {
    const int c = typcode(typ);
    return c >= 3 && c <= 7;
}

// Only Currency gets the money format and only Single gets two decimals. Double and the integer
// types are shown as their stored text.
Zellformat zellformat(Spaltentyp typ) {
    if (typ == Spaltentyp::Currency) return Zellformat::Geld;
    if (typ == Spaltentyp::Single) return Zellformat::Zwei;
    return Zellformat::Text;
}

QString geldbetrag(const Wert& wert) {
    const QString text = feldtextsql(wert);
    double zahl = 0;
    // Empty text, or text that deutschezahl cannot read, gives an empty cell rather than 0.
    if (text.isEmpty() || !deutschezahl(text, zahl)) return {};
    // Rounded from the digits the amount is written with, as every report's money cell.
    return zellewaehrung(zahl);
}

QString zelltext(const Wert& wert, Zellformat format) {
    switch (format) {
        case Zellformat::Zwei:
            return zahlformatieren(wert, 2);
        case Zellformat::Geld:
            return geldbetrag(wert);
        case Zellformat::Text:
            break;
    }
    return feldtextsql(wert);
}

// Totals are added in single precision from each value's text form.
float summand(const Wert& wert) {
    QString text = feldtextsql(wert);
    return zahlausstring(text);
}

// With jahre set, both texts must be whole numbers from 1900 to 2099; for example, "2019" and
// "2023" are bound as two ints on Jahr. Otherwise both texts must read as dates, bound on the
// given date column. On failure fehler is set, an empty condition is returned, and nothing is
// appended to werte. A von after bis is not refused here, and the condition then matches no row.
QString zeitraumbedingung(const Berichtszeitraum& zeitraum, const QString& datumspalte, Werte& werte, QString& fehler) {
    if (zeitraum.jahre) {
        bool ok1 = false, ok2 = false;
        const int von = zeitraum.von.trimmed().toInt(&ok1);
        const int bis = zeitraum.bis.trimmed().toInt(&ok2);
        if (!ok1 || !ok2 || von < 1900 || von > 2099 || bis < 1900 || bis > 2099) {
            fehler = QStringLiteral("Bitte geben Sie das Jahr als Zahl von 1900 bis 2099 ein.");
            return {};
        }
        werte << Wert(von) << Wert(bis);
        return QStringLiteral("Jahr >= ? and Jahr <= ?");
    }
    const Wert von = Wert::datum(zeitraum.von), bis = Wert::datum(zeitraum.bis);
    if (von.istNull() || bis.istNull()) {
        fehler = QStringLiteral("Der Berechnungszeitraum von... bis... ist nicht korrekt.");
        return {};
    }
    werte << von << bis;
    return QStringLiteral("\"%1\" >= ? and \"%1\" <= ?").arg(datumspalte);
}

namespace {

// The catalog's spelling of a column of the table, nullptr when it has none of that name.
const Spalte* katalogspalte(const Tabelle& t, const QString& name) { return t.spalte(name.trimmed()); }

}  // namespace

// Unknown columns are dropped, and if none are left the list is empty. Filters are joined to the
// caller's bedingung with "and", skipping unknown columns and empty values. Their values are
// appended after the caller's werte, so the placeholders keep their order.
Listeninhalt detailliste(const Datenbank& db, const Detailauswahl& auswahl) {
    Listeninhalt liste;
    const Tabelle* t = Katalog::tabelle(auswahl.tabelle);
    if (!t) return liste;
    QList<const Spalte*> spalten;
    for (const QString& n : auswahl.spalten)
        if (const Spalte* s = katalogspalte(*t, n)) spalten << s;
    if (spalten.isEmpty()) return liste;

    QStringList namen;
    for (const Spalte* s : spalten) namen << QStringLiteral("\"%1\"").arg(s->name);
    QString sql = QStringLiteral("select %1 from \"%2\"").arg(namen.join(QStringLiteral(", ")), t->name);
    QString bedingung = auswahl.bedingung;
    Werte werte = auswahl.werte;
    for (const auto& [spalte, wert] : auswahl.filter) {
        const Spalte* s = katalogspalte(*t, spalte);
        if (!s || wert.isEmpty()) continue;
        if (!bedingung.isEmpty()) bedingung += QStringLiteral(" and ");
        bedingung += QStringLiteral("\"%1\" = ?").arg(s->name);
        werte << wert;
    }
    if (!bedingung.isEmpty()) sql += QStringLiteral(" where ") + bedingung;
    QStringList ordnung;
    // The same direction applies to every sort column.
    for (const QString& n : auswahl.sortierung)
        if (const Spalte* s = katalogspalte(*t, n))
            ordnung
                << QStringLiteral("\"%1\"%2").arg(s->name, auswahl.absteigend ? QStringLiteral(" DESC") : QString());
    if (!ordnung.isEmpty()) sql += QStringLiteral(" order by ") + ordnung.join(QStringLiteral(", "));

    Datensatzgruppe rs = db.abfrage(sql, werte);
    if (rs.eof()) return liste;

    QList<Zellformat> formate;
    QList<int> summenindex;  // per listed column: its place among the sum columns, or -1
    for (const Spalte* s : spalten) {
        liste.spalten.append({s->name, s->name, zahlenspalte(s->typ)});
        formate << zellformat(s->typ);
        int k = -1;
        // Names are compared case-insensitively; if a name appears twice in summenspalten, the
        // last index wins.
        for (int i = 0; i < auswahl.summenspalten.size(); ++i)
            if (auswahl.summenspalten[i].compare(s->name, Qt::CaseInsensitive) == 0) k = i;
        summenindex << k;
    }
    std::vector<float> summen(auswahl.summenspalten.size(), 0.0f);
    for (; !rs.eof(); rs.naechsterDatensatz()) {
        QStringList zeile;
        for (int i = 0; i < spalten.size(); ++i) {
            // Cells are read by position, which matches the select list built from spalten.
            const Wert w = rs.feld(i);
            zeile << zelltext(w, formate[i]);
            if (summenindex[i] >= 0) summen[summenindex[i]] += summand(w);
        }
        liste.zeilen << zeile;
    }
    // A totals row is added only when at least one listed column is summed, and a first column
    // that is not summed carries GESAMT. Sum columns that are not listed stay 0 and are never
    // shown.
    bool summiert = false;
    for (int k : summenindex) summiert = summiert || k >= 0;
    if (summiert) {
        liste.zeilen << QStringList();
        QStringList gesamt;
        for (int i = 0; i < spalten.size(); ++i) {
            if (summenindex[i] >= 0)
                gesamt << zelltext(Wert(summen[summenindex[i]]), auswahl.summenformat);
            else
                gesamt << (i == 0 ? QStringLiteral("GESAMT") : QString());
        }
        liste.zeilen << gesamt;
    }
    return liste;
}

// Appends one row per value of the grouping column to liste without clearing it, and adds each
// group's Ein and Aus to the running totals, which the caller must initialise. A missing table or
// column adds nothing. Cell order is group, income, expenses, income minus expenses, the optional
// quantity, then the count, matching the headings of gruppenliste.
void gruppenzeilen(const Datenbank& db, const Gruppenauswahl& a, Listeninhalt& liste, float& einsumme,
                   float& aussumme) {
    const Tabelle* t = Katalog::tabelle(a.tabelle);
    if (!t) return;
    const Spalte* g = t->spalte(a.gruppe);
    const Spalte* ein = t->spalte(a.ein);
    const Spalte* aus = t->spalte(a.aus);
    const Spalte* menge = a.menge.isEmpty() ? nullptr : t->spalte(a.menge);
    if (!g || !ein || !aus) return;

    QString sql = QStringLiteral(
                      "select \"%1\", count(*) as Anzahl, sum(\"%2\") as Ein, sum(\"%3\") as Aus, "
                      "sum(\"%2\"-\"%3\") as Gesamt")
                      .arg(g->name, ein->name, aus->name);
    if (menge) sql += QStringLiteral(", sum(\"%1\") as Meng").arg(menge->name);
    sql += QStringLiteral(" from \"%1\"").arg(t->name);
    QStringList bedingungen;
    if (!a.bedingung.isEmpty()) bedingungen << a.bedingung;
    // Rows whose group is the empty string are dropped, and so are NULL groups, since <> '' is not
    // true for NULL.
    if (a.ohneleere) bedingungen << QStringLiteral("\"%1\" <> ''").arg(g->name);
    if (!bedingungen.isEmpty()) sql += QStringLiteral(" where ") + bedingungen.join(QStringLiteral(" and "));
    sql += QStringLiteral(" group by \"%1\"").arg(g->name);

    for (Datensatzgruppe rs = db.abfrage(sql, a.werte); !rs.eof(); rs.naechsterDatensatz()) {
        QStringList zeile{feldtextsql(rs.feld(0)), zelltext(rs.feld(QStringLiteral("Ein")), a.format),
                          zelltext(rs.feld(QStringLiteral("Aus")), a.format),
                          zelltext(rs.feld(QStringLiteral("Gesamt")), a.format)};
        if (menge) zeile << zahlformatieren(rs.feld(QStringLiteral("Meng")), 2);
        zeile << feldtextsql(rs.feld(QStringLiteral("Anzahl")));
        einsumme += summand(rs.feld(QStringLiteral("Ein")));
        aussumme += summand(rs.feld(QStringLiteral("Aus")));
        liste.zeilen << zeile;
    }
}

// The headings are added here only when the table and columns exist. gruppenzeilen then adds the
// group rows, followed by an empty row and the totals.
Listeninhalt gruppenliste(const Datenbank& db, const Gruppenauswahl& a) {
    Listeninhalt liste;
    const Tabelle* t = Katalog::tabelle(a.tabelle);
    if (!t) return liste;
    const Spalte* g = t->spalte(a.gruppe);
    const Spalte* menge = a.menge.isEmpty() ? nullptr : t->spalte(a.menge);
    if (!g || !t->spalte(a.ein) || !t->spalte(a.aus)) return liste;

    liste.spalten.append({QStringLiteral("FM"), a.gruppentitel.isEmpty() ? g->name : a.gruppentitel, false});
    liste.spalten.append({QStringLiteral("Einnahmen"), a.eintitel, true});
    liste.spalten.append({QStringLiteral("Ausgaben"), a.austitel, true});
    liste.spalten.append({QStringLiteral("Gesamt"), QStringLiteral("Gesamt"), true});
    if (menge) liste.spalten.append({QStringLiteral("Menge"), QStringLiteral("Menge"), true});
    liste.spalten.append({QStringLiteral("Anzahl"), QStringLiteral("Anzahl Buchungen"), true});

    float einsumme = 0, aussumme = 0;
    gruppenzeilen(db, a, liste, einsumme, aussumme);
    liste.zeilen << QStringList();
    // The totals row has four cells and no quantity or count; for example, income 500 and expenses
    // 200 give 300.
    liste.zeilen << QStringList{QStringLiteral("GESAMT"), zelltext(Wert(einsumme), a.format),
                                zelltext(Wert(aussumme), a.format), zelltext(Wert(einsumme - aussumme), a.format)};
    return liste;
}

// Returns every catalog column of the table except ID (in any letter case), in catalog order; an
// unknown table gives an empty list.
QStringList berichtsspalten(const QString& tabelle) {
    QStringList namen;
    if (const Tabelle* t = Katalog::tabelle(tabelle))
        for (const Spalte& s : t->spalten)
            if (s.name.compare(QStringLiteral("ID"), Qt::CaseInsensitive) != 0) namen << s.name;
    return namen;
}

// Each name is followed by a semicolon after a leading one, so {A, B} gives ";A;B;" and an empty
// list gives ";".
QString spaltentext(const QStringList& spalten) {
    QString text = QStringLiteral(";");
    for (const QString& s : spalten) text += s + QLatin1Char(';');
    return text;
}
