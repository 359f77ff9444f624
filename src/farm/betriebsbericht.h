#pragma once
// What the reports of the farm records share: the cell formats by column type, the sums of
// the totals rows, the period of a time range as a condition, the detail list of chosen
// columns and the lists grouped by one column. Each returns the finished list that a report
// dialog hands to the list window.
#include <QString>
#include <QStringList>

#include "platform/datenbank.h"
#include "platform/katalog.h"
#include "platform/listendatei.h"

enum class Zellformat { Text, Zwei, Geld };

// The old engine's type code of a column: 1 bit, 2 byte, 3 integer, 4 long (counters too),
// 5 currency, 6 single, 7 double, 8 date, 10 text, 12 memo.
int typcode(Spaltentyp typ);
// A number column (type codes 3 to 7), right-aligned in the lists.
bool zahlenspalte(Spaltentyp typ);
// Currency as money, single with two decimals, everything else as text.
Zellformat zellformat(Spaltentyp typ);

// An amount in the currency format of the German regional settings ("1.234,50 €"); the
// value is taken as its text first, as the totals are. Null (or an empty text) gives "".
QString geldbetrag(const Wert& wert);
// A cell: text through feldtextsql (a date as dd.mm.yyyy), two decimals through
// zahlformatieren (Null gives "0,00"), or money.
QString zelltext(const Wert& wert, Zellformat format);
// What an amount adds to a sum: its text read back through zahlausstring (Null adds 0).
float summand(const Wert& wert);

// The period of a report: the crop years (`Jahr`) or the dates (`datumspalte`) between the
// two texts its time range shows.
struct Berichtszeitraum {
    bool jahre = false;
    QString von;
    QString bis;
};
// The condition " <spalte> >= ? and <spalte> <= ?" with its values appended to `werte`. A year
// that is no whole number from 1900 to 2099, or a date that is none, gives "" and the message
// in `fehler`.
QString zeitraumbedingung(const Berichtszeitraum& zeitraum, const QString& datumspalte, Werte& werte, QString& fehler);

// The detail list: the chosen columns of one table (names of the schema; others are left out)
// in their order, with a condition of our own code and an order by chosen columns. When one
// of the sum columns is listed: an empty row and the totals row, "GESAMT" in the first column
// unless it is a sum column, the sums under the sum columns.
struct Detailauswahl {
    QString tabelle;
    QStringList spalten;
    QString bedingung;  // "where ..." with "?" for `werte`, or empty
    Werte werte;
    // Further conditions "<column> = value", a column of the table each; an empty value adds none.
    QList<QPair<QString, QString>> filter;
    QStringList sortierung;
    bool absteigend = false;
    QStringList summenspalten;
    Zellformat summenformat = Zellformat::Geld;
};
Listeninhalt detailliste(const Datenbank& db, const Detailauswahl& auswahl);

// The list grouped by one column: per group the sums of the two amounts, their difference,
// optionally the sum of a quantity, and the number of rows, then an empty row and "GESAMT".
// Rows without a group are left out of the groups and of the sums.
struct Gruppenauswahl {
    QString tabelle;
    QString gruppe;              // the grouping column, also the caption of its column "FM"
    QString gruppentitel;        // another caption of the column "FM"; empty: the column's name
    QString ein, aus;            // the two amount columns
    QString eintitel, austitel;  // the captions of the columns "Einnahmen" and "Ausgaben"
    QString menge;               // a quantity summed as "Menge", or empty
    QString bedingung;           // the period, "?" for `werte`
    Werte werte;
    Zellformat format = Zellformat::Geld;  // of the amounts and the sums
    bool ohneleere = true;                 // rows with an empty or Null group value are left out
};
Listeninhalt gruppenliste(const Datenbank& db, const Gruppenauswahl& auswahl);
// Only the group rows of such a list, appended to `liste`; the two amounts summed into `ein`
// and `aus`. The columns are the caller's.
void gruppenzeilen(const Datenbank& db, const Gruppenauswahl& auswahl, Listeninhalt& liste, float& ein, float& aus);

// The columns of a table in table order, without `ID`, as the column lists offer them.
QStringList berichtsspalten(const QString& tabelle);
// The chosen columns as the settings keep them: ";" and each name followed by ";".
QString spaltentext(const QStringList& spalten);
