#pragma once
// Column-choice lists: a booking table joined with its fields' rows of the chosen crop year,
// with the columns the user ticks, sorted by a chosen entry. The soil tests, the nematode
// findings and the operations list stand on it; the names come from the schema catalog only.
#include <QStringList>
#include <functional>

#include "reports/berichtswerkzeug.h"

struct Spalte;

// What a column-choice list offers.
struct Spaltenwahl {
    QString tabelle;              // the joined table ("Nährstoffmessung")
    QStringList schlagspalten;    // columns of Schläge offered first
    QStringList tabellenspalten;  // columns of the table offered after them
    QStringList ersteSortierung;  // the columns of the compound first sort entry
    // The sort entries as column lists; empty: the compound first entry, then the list entries
    // from the second on.
    QList<QStringList> sortierlisten;
    // the list entries: schlagspalten, then tabellenspalten
    QStringList angebot() const { return schlagspalten + tabellenspalten; }
    QList<QStringList> sortierspalten() const;
    // the sort entries as the sort box shows them ("Schlag, Parzelle, Datum", "Parzelle", ...)
    QStringList sortierungen() const;
};

// Every column of the table but ID, in the table's order (from the schema catalog).
QStringList tabellenspaltenohneid(const QString& tabelle);

// How a cell is written: the catalog column and its value.
using Zellformat = std::function<QString(const Spalte& spalte, const Wert& wert)>;
// The usual cells of the column-choice lists: areas (Schlagfläche_ha, Fläche_Bew) with four
// decimals, other singles with two, the rest as trimmed text.
QString spaltenwahlzelle(const Spalte& spalte, const Wert& wert);
// Number columns are right-aligned (integers, counters, money, singles, doubles).
bool spaltenwahlrechts(const Spalte& spalte);

// The rows: every cell followed by a TAB. The chosen entries that are not offered are left out.
// `zeitb` bounds the table's rows (zeitbedingung / datumsbedingung on qualified names).
// `nurletzte` keeps of each pair of Schlag and Parzelle only its last row (the rows must begin
// with the Schlag and Parzelle cells).
Berichtsliste spaltenwahlliste(const Datenbank& db, const Spaltenwahl& wahl, const QStringList& gewaehlt,
                               int sortierung, bool absteigend, const Sqlbedingung& umfang, const Sqlbedingung& zeitb,
                               const Zellformat& zelle = spaltenwahlzelle, bool nurletzte = false,
                               const std::function<void(int anzahl)>& beginn = {},
                               const std::function<void()>& schritt = {});
