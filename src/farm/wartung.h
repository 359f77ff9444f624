#pragma once
// Maintenance and repair costs (Reperaturkosten) without a window: the detail list, the totals
// grouped by vehicle and machine or by kind of repair, and the yearly overview per vehicle and
// machine.
#include <QString>
#include <QStringList>

#include "farm/betriebsbericht.h"
#include "platform/datenbank.h"

// The choices of the repair cost list.
struct Wartungsauswahl {
    QStringList spalten;  // the listed columns, in list order
    Berichtszeitraum zeitraum;
    QString fahrzeug;  // filters; empty: none
    QString maschine;
    QStringList sortierung;  // up to three columns; empty entries are skipped
    bool absteigend = false;
};
// One row per cost with the chosen columns; an empty row and the totals row when Einnahmen or
// Ausgaben is listed. No rows when nothing matches; `fehler` is set when the period cannot be
// used.
Listeninhalt wartungliste(const Datenbank& db, const Wartungsauswahl& auswahl, QString& fehler);

// Grouped by vehicle and machine (nach = 0): a section per kind with its sum row ("SUMME
// FAHRZEUGE", "SUMME MASCHINEN") and the grand sum "GESAMTSUMME"; by kind of repair (nach = 1)
// one group per kind and "GESAMT".
Listeninhalt wartunggruppiert(const Datenbank& db, int nach, const Berichtszeitraum& zeitraum, QString& fehler);

// The balance (income minus expenses) per vehicle and per machine for each crop year from the
// number at the start of `vontext` to that of `bistext`: at most 10 years from 1900 to 2099,
// otherwise no list and the message in `fehler`. Every vehicle and machine of the table has
// its row, with the row sum, the section sums and "SUMME GESAMT".
Listeninhalt wartungjahresuebersicht(const Datenbank& db, const QString& vontext, const QString& bistext,
                                     QString& fehler);
