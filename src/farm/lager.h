#pragma once
// The stock without a window: the delete of a movement with its stock correction, the
// take-over of the master fertilisers and agents as articles, the duplicate check and rename
// of articles, and the rows of the stock reports.
#include <QString>

#include "farm/betriebsbericht.h"
#include "platform/datenbank.h"

// Deletes the movement `id` and takes its quantities back out of its article's level (not
// below 0), in one transaction. A movement whose article is gone is deleted alone.
void lagerbuchungloeschen(const Datenbank& db, qint64 id);
// Adds every fertiliser (group "Düngemittel") and agent ("Pflanzenschutzmittel") of the master
// data that is no article yet, with level 0; one transaction. Returns how many were added.
int lagerartikeluebernehmen(const Datenbank& db);
// True when another article than `ausserid` (0: none left out) has the pair.
bool lagerartikelvorhanden(const Datenbank& db, const QString& warengruppe, const QString& artikel, qint64 ausserid);
// Gives every movement of the old pair the new pair; one transaction.
void lagerbuchungenumbenennen(const Datenbank& db, const QString& altgruppe, const QString& altartikel,
                              const QString& neugruppe, const QString& neuartikel);

// The choices of the movement list.
struct Lagerbuchungsauswahl {
    QStringList spalten;
    QString von, bis;              // the dates of the time range, "dd.mm.yyyy"
    QString warengruppe, artikel;  // filters; empty: none
    QString sortierung;
    bool absteigend = false;
};
// The movement list: the chosen columns, quantities with two decimals, and when one is listed
// an empty row and "GESAMT" with the sums in and out.
Listeninhalt lagerbuchungsliste(const Datenbank& db, const Lagerbuchungsauswahl& auswahl, QString& fehler);
// The movements grouped by goods group (nach = 0) or by article (1) within the dates.
Listeninhalt lagergruppiert(const Datenbank& db, int nach, const QString& von, const QString& bis, QString& fehler);
// Every article (unterschritten false) or those with a minimum above 0 and a level below it.
Listeninhalt lagerbestandsliste(const Datenbank& db, bool unterschritten);
