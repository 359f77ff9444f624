#pragma once
// What the crop, fertiliser and plant-protection windows do to the bookings after their own row
// was saved: the crop's rename cascade over its two key columns, and the recalculation of
// booking costs from a date on after a price or yield changed. Plain functions on a database
// handle; the windows gather the values.
#include <QDate>
#include <QString>

#include "platform/datenbank.h"

// Asks for the date from which bookings are recomputed (input box, completed by
// datumergaenzen); an invalid QDate when the answer gives no date.
QDate neuberechnungab(const QString& frage);

// ---- plant-protection agents ----

// Re-prices every slot holding the agent in the plant-protection bookings dated on or after
// `ab`; returns the number of slots rewritten (a booking holding it twice counts twice).
int pfschutzkostenneuberechnen(const Datenbank& db, const QString& mittel, float preis, const QDate& ab);

// Asks for the start date after the agent's price changed, re-prices and reports the count.
void pfschutzpreisneuberechnen(const Datenbank& db, const QString& mittel, float altpreis, float neupreis);

// ---- crops ----

void fruchtumbenennen(const Datenbank& db, const QString& altart, const QString& altsorte, const QString& neuart,
                      const QString& neusorte);

enum class Fruchtdurchgang { Saatpreis, Erntepreis, Ertrag };
// Rewrites the sowings (seed price) or harvests (harvest price, yield) of the crop dated on or
// after `ab` with the new value; returns the number of bookings rewritten.
int fruchtbuchungenrechnen(const Datenbank& db, Fruchtdurchgang durchgang, const QString& art, const QString& sorte,
                           float wert, const QDate& ab);
// One pass with its question for the start date and its count message.
void fruchtbuchungenneuberechnen(const Datenbank& db, Fruchtdurchgang durchgang, const QString& art,
                                 const QString& sorte, float alt, float neu);

// ---- fertilisers ----

// Asks for the start date, re-prices the fertilising bookings and reports the count.
void duengekostenneuberechnen(const Datenbank& db, const QString& mittel, float altpreis, float neupreis);
int duengekostenab(const Datenbank& db, const QString& mittel, float preis, const QDate& ab);
