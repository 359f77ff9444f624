#pragma once
// Purchases and sales (Ein_Verkauf) without a window: the copy to another date.
#include <QString>

#include "platform/datenbank.h"
#include "farm/betriebsbericht.h"

// Copies the row `id` to the date `datum` ("dd.mm.yyyy"): a new row with its own ID, every
// other column (the crop year included) as in the source. False when the source row is gone.
bool einverkaufkopieren(const Datenbank& db, qint64 id, const QString& datum);
// The same for a row of any farm record `tabelle` (a name of the schema) with a column Datum.
bool satzkopieren(const Datenbank& db, const QString& tabelle, qint64 id, const QString& datum);

// The choices of the purchase and sale report.
struct Einverkaufauswahl {
    QStringList spalten;  // the listed columns, in list order
    Berichtszeitraum zeitraum;
    QString produkt;  // filters; empty: none
    QString kunde;
    QStringList sortierung;  // up to three columns; empty entries are skipped
    bool absteigend = false;
};
// The detail list: one row per purchase or sale with the chosen columns; an empty row and the
// totals row when Einnahmen or Ausgaben is listed. No rows when nothing matches; `fehler` is
// set when the period cannot be used.
Listeninhalt einverkaufliste(const Datenbank& db, const Einverkaufauswahl& auswahl, QString& fehler);
// The list grouped by product (nach = 0) or by customer (1).
Listeninhalt einverkaufgruppiert(const Datenbank& db, int nach, const Berichtszeitraum& zeitraum, QString& fehler);
