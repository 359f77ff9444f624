/*
 * Builds the operations list for one of eight booking tables. A Spaltenwahl built from the list
 * number holds the table, the field columns joined to it and the first sort entry. The column
 * offer, the sort entries and the list itself are all taken from it. massnahmenliste adds the time
 * condition and a cell formatter, then hands the rest to spaltenwahlliste.
 */
#include "reports/massnahmenliste.h"

#include <algorithm>

#include "core/routinen.h"
#include "platform/katalog.h"
#include "reports/spaltenwahlliste.h"

namespace {

const char* const tabellen[8] = {"Saat",         "Ernte",         "Düngung", "Pflanzenschutz", "Bodenbearbeitung",
                                 "Schlagkosten", "Schlagnotizen", "Pacht"};

const QStringList schlagspalten = {QStringLiteral("Schlag"), QStringLiteral("Parzelle"),
                                   QStringLiteral("Schlagfläche_ha")};

}  // namespace

// A list number outside 0..7 is clamped to the nearest end: -1 gives Saat, 9 gives Pacht.
QString massnahmentabelle(int liste) { return QString::fromUtf8(tabellen[std::clamp(liste, 0, 7)]); }

namespace {
// Each public function rebuilds this description from the list number, so a change here reaches
// the offer, the sort entries and the list alike.
Spaltenwahl wahl(int liste) {
    Spaltenwahl w;
    w.tabelle = massnahmentabelle(liste);
    w.schlagspalten = schlagspalten;
    w.tabellenspalten = tabellenspaltenohneid(w.tabelle);
    w.ersteSortierung = {QStringLiteral("Schlag"), QStringLiteral("Parzelle"), QStringLiteral("Datum")};
    return w;
}
}  // namespace

QStringList massnahmenspalten(int liste) { return wahl(liste).angebot(); }

QStringList massnahmensortierungen(int liste) { return wahl(liste).sortierungen(); }

Berichtsliste massnahmenliste(const Datenbank& db, int liste, const QStringList& spalten, int sortierung,
                              bool absteigend, const Sqlbedingung& umfang, const Zeitauswahl& zeit,
                              const std::function<void(int)>& beginn, const std::function<void()>& schritt) {
    const Spaltenwahl w = wahl(liste);
    // the notes have no crop year: they are bounded by the dates of the range
    const Sqlbedingung zeitb =
        liste == 6 ? datumsbedingung(zeit, w.tabelle + QStringLiteral(".Datum"))
                   : zeitbedingung(zeit, w.tabelle + QStringLiteral(".Jahr"), w.tabelle + QStringLiteral(".Datum"));
    // Single columns get two decimals, area columns four. In list 3 (Pflanzenschutz), columns
    // whose name begins with Menge get three; for example, Menge_1 shows three decimals there but
    // two in list 2.
    auto zelle = [liste](const Spalte& sp, const Wert& wert) {
        if (sp.typ == Spaltentyp::Single) {
            int stellen = 2;
            if (sp.name == QStringLiteral("Schlagfläche_ha") || sp.name == QStringLiteral("Fläche_ha"))
                stellen = 4;
            else if (liste == 3 && sp.name.startsWith(QLatin1String("Menge")))
                stellen = 3;
            return zellezahl(wert, stellen);
        }
        // an empty amount stays an empty cell
        if (sp.typ == Spaltentyp::Currency) return wert.istNull() ? QString() : zellewaehrung(wert.zahl());
        return feldtextsql(wert);
    };
    return spaltenwahlliste(db, w, spalten, sortierung, absteigend, umfang, zeitb, zelle, false, beginn, schritt);
}
