/*
 * Builds the repair cost reports from Reperaturkosten: the detail list, the grouped totals and the
 * year-by-year balance table. The first two turn the period into a Datum condition and hand it,
 * with money formatting, to detailliste, gruppenliste or gruppenzeilen. The yearly overview reads
 * the years from free text, queries the balance per name and year itself, and adds them up into
 * rows, section sums and a grand total. Each report returns an empty list when its period or its
 * years are rejected.
 */
#include "farm/wartung.h"

#include <QHash>
#include <vector>

#include "core/routinen.h"

namespace {

const QString tabelle = QStringLiteral("Reperaturkosten");

// Formats an amount as money text through the shared cell formatting.
QString geld(float betrag) { return zelltext(Wert(betrag), Zellformat::Geld); }

// Builds a sum row for the five grouped columns: label, income, expenses, income minus expenses,
// and an empty count cell.
QStringList summenzeile(const QString& text, float ein, float aus) {
    return {text, geld(ein), geld(aus), geld(ein - aus), QString()};
}

// The number at the start of a year box, as the old 16-bit conversion read it; empty 0.
int jahrzahl(const QString& text) {
    const QString s = text.trimmed();
    int n = 0;
    while (n < s.size() && n < 6 && s[n].isDigit() && s[n].unicode() < 128) ++n;
    return n == 0 ? 0 : s.left(n).toInt();
}

}  // namespace

Listeninhalt wartungliste(const Datenbank& db, const Wartungsauswahl& auswahl, QString& fehler) {
    Detailauswahl d;
    d.tabelle = tabelle;
    d.spalten = auswahl.spalten;
    // An empty condition means the period was rejected, and nothing is queried.
    d.bedingung = zeitraumbedingung(auswahl.zeitraum, QStringLiteral("Datum"), d.werte, fehler);
    if (d.bedingung.isEmpty()) return {};
    d.filter = {{QStringLiteral("Fahrzeug"), auswahl.fahrzeug}, {QStringLiteral("Maschine"), auswahl.maschine}};
    d.sortierung = auswahl.sortierung;
    d.absteigend = auswahl.absteigend;
    // The totals of these two columns are shown in money format.
    d.summenspalten = {QStringLiteral("Einnahmen"), QStringLiteral("Ausgaben")};
    d.summenformat = Zellformat::Geld;
    return detailliste(db, d);
}

Listeninhalt wartunggruppiert(const Datenbank& db, int nach, const Berichtszeitraum& zeitraum, QString& fehler) {
    Gruppenauswahl g;
    g.tabelle = tabelle;
    g.ein = QStringLiteral("Einnahmen");
    g.aus = QStringLiteral("Ausgaben");
    g.eintitel = g.ein;
    g.austitel = g.aus;
    g.format = Zellformat::Geld;
    g.bedingung = zeitraumbedingung(zeitraum, QStringLiteral("Datum"), g.werte, fehler);
    if (g.bedingung.isEmpty()) return {};
    // Any value of nach other than 1 gives the vehicle and machine sections.
    if (nach == 1) {
        g.gruppe = QStringLiteral("Art_der_Reperatur");
        g.gruppentitel = QStringLiteral("Repteratur/Wartung");
        // every row of the range falls into a group, also one without a kind
        g.ohneleere = false;
        return gruppenliste(db, g);
    }
    Listeninhalt liste;
    liste.spalten = {{QStringLiteral("FM"), QStringLiteral("Fahrzeug/Maschine"), false},
                     {QStringLiteral("Einnahmen"), QStringLiteral("Einnahmen"), true},
                     {QStringLiteral("Ausgaben"), QStringLiteral("Ausgaben"), true},
                     {QStringLiteral("Gesamt"), QStringLiteral("Gesamt"), true},
                     {QStringLiteral("Anzahl"), QStringLiteral("Anzahl Buchungen"), true}};
    // Each section keeps its own income and expense sums, so that its sum row and the grand total
    // can be built from them; gruppenzeilen returns them through its last two arguments.
    float fein = 0, faus = 0, mein = 0, maus = 0;
    g.gruppe = QStringLiteral("Fahrzeug");
    gruppenzeilen(db, g, liste, fein, faus);
    // An empty row separates the vehicle section from the machine section.
    liste.zeilen << summenzeile(QStringLiteral("SUMME FAHRZEUGE"), fein, faus) << QStringList();
    g.gruppe = QStringLiteral("Maschine");
    gruppenzeilen(db, g, liste, mein, maus);
    liste.zeilen << summenzeile(QStringLiteral("SUMME MASCHINEN"), mein, maus) << QStringList();
    // Example: vehicles 500 income and 200 expenses, machines 100 and 300 give GESAMTSUMME 600,
    // 500 and 100.
    liste.zeilen << summenzeile(QStringLiteral("GESAMTSUMME"), fein + mein, faus + maus);
    return liste;
}

Listeninhalt wartungjahresuebersicht(const Datenbank& db, const QString& vontext, const QString& bistext,
                                     QString& fehler) {
    const int von = jahrzahl(vontext), bis = jahrzahl(bistext);
    // Rejects a reversed or out-of-range pair, such as 2010 to 2008 or 1899 to 1905; unreadable
    // text reads as 0 and fails here as well.
    if (bis < von || von < 1900 || von > 2099 || bis < 1900 || bis > 2099) {
        fehler = QStringLiteral("Die Jahreszahlen 'Wirtschaftsjahr von... bis...' sind nicht korrekt.");
        return {};
    }
    // At most ten years: 2010 to 2019 passes (difference 9), but 2010 to 2020 does not.
    if (bis - von > 9) {
        fehler = QStringLiteral(
            "Der Zeitunterschied zwischen dem Wirtschaftsjahr von... und Wirtschaftsjahr bis... darf max. 10 "
            "Jahre betragen.");
        return {};
    }
    // jahre is the number of year columns; year y sits at index y - von in every vector below.
    const int jahre = bis - von + 1;
    Listeninhalt liste;
    liste.spalten.append({QStringLiteral("FM"), QStringLiteral("Fahrzeug/Maschine"), false});
    for (int y = von; y <= bis; ++y)
        liste.spalten.append({QString::number(y), QStringLiteral("Jahr ") + QString::number(y), true});
    liste.spalten.append({QStringLiteral("Gesamt"), QStringLiteral("Gesamt"), true});

    // Per-year column sums over both sections, used for "SUMME GESAMT".
    std::vector<float> gesamt(jahre, 0.0f);
    // Appends a row: the label, one money cell per year, then the sum of those years in the Gesamt
    // column.
    auto zeileanfuegen = [&](const QString& text, const std::vector<float>& summen) {
        QStringList zeile{text};
        float alle = 0;
        for (float s : summen) {
            zeile << geld(s);
            alle += s;
        }
        zeile << geld(alle);
        liste.zeilen << zeile;
    };
    for (const QString& spalte : {QStringLiteral("Fahrzeug"), QStringLiteral("Maschine")}) {
        // The balances of the range per name and year in one pass; a year without costs is 0.
        QHash<QString, std::vector<float>> salden;
        // The column name is written into the SQL text and the years are passed as parameters; the
        // query leaves out rows with an empty name.
        const QString sql = QStringLiteral(
                                "select \"%1\", Jahr, sum(Einnahmen-Ausgaben) from Reperaturkosten "
                                "where Jahr >= ? and Jahr <= ? and \"%1\" <> '' group by \"%1\", Jahr")
                                .arg(spalte);
        for (Datensatzgruppe rs = db.abfrage(sql, {Wert(von), Wert(bis)}); !rs.eof(); rs.naechsterDatensatz()) {
            const int y = static_cast<int>(rs.feld(1).ganzzahl());
            auto& zeile = salden[feldtextsql(rs.feld(0))];
            // A name's first row creates its zero-filled vector, so years without bookings stay 0.
            if (zeile.empty()) zeile.assign(jahre, 0.0f);
            // The year check guards the index, although the query already limits Jahr to the
            // range.
            if (y >= von && y <= bis) zeile[y - von] = summand(rs.feld(2));
        }
        std::vector<float> abschnitt(jahre, 0.0f);
        // The names come from the whole table, not just the range, so a vehicle without costs in
        // these years still gets a row of zeros.
        const QString namen = QStringLiteral("select distinct \"%1\" from Reperaturkosten order by \"%1\"").arg(spalte);
        for (Datensatzgruppe rs = db.abfrage(namen); !rs.eof(); rs.naechsterDatensatz()) {
            const QString name = feldtextsql(rs.feld(0));
            // An empty name gets no row, matching the balance query that leaves '' out.
            if (name.isEmpty()) continue;
            // value() gives a zero vector for a name that has no balances in the range, without
            // adding it to the hash.
            const std::vector<float> werte = salden.value(name, std::vector<float>(jahre, 0.0f));
            for (int i = 0; i < jahre; ++i) abschnitt[i] += werte[i];
            zeileanfuegen(name, werte);
        }
        zeileanfuegen(spalte == QStringLiteral("Fahrzeug") ? QStringLiteral("SUMME FAHRZEUGE")
                                                           : QStringLiteral("SUMME MASCHINEN"),
                      abschnitt);
        // Adds an empty row after each section's sum row.
        liste.zeilen << QStringList();
        for (int i = 0; i < jahre; ++i) gesamt[i] += abschnitt[i];
    }
    zeileanfuegen(QStringLiteral("SUMME GESAMT"), gesamt);
    return liste;
}
