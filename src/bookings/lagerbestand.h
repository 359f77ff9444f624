#pragma once
// The stock level of an article (Lagerartikel, identified by Warengruppe and Artikel): the one
// routine every writer of a stock change uses (stock movements, their deletes, the stock
// withdrawals of bookings), so the level never goes below 0. Asks and shows nothing; database
// errors reach the caller, whose transaction then rolls back.
#include <QString>

#include "platform/datenbank.h"

struct Lagerstand {
    bool gefunden = false;  // an article has the pair
    float bestand = 0;      // the level stored
    float mindestbestand = 0;
};

// Adds `menge` (negative: takes away) to the level of the first article with the pair; a
// result below 0 is stored as 0. An empty level counts as 0. Nothing when no article has it.
Lagerstand lagerbestandaendern(const Datenbank& db, const QString& warengruppe, const QString& artikel, float menge);
// The first article with the pair, without changing it.
Lagerstand lagerstand(const Datenbank& db, const QString& warengruppe, const QString& artikel);
// Adds the article with level 0, minimum 0 and no supplier when no article has the pair;
// true when it was added.
bool lagerartikelanlegen(const Datenbank& db, const QString& warengruppe, const QString& artikel);
