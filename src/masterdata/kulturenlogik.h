#pragma once
// What the crop, fertiliser and plant-protection windows do to the bookings after their own row
// was saved: the crop's rename cascade over its two key columns, and the recalculation of
// booking costs from a date on after a price or yield changed. Plain functions on a database
// handle; the windows gather the values and ask (see kulturstammsatzfenster.h).
#include <QDate>
#include <QString>

#include "platform/datenbank.h"

// The date from which bookings are recomputed, from the answer to the question of a changed
// price or yield (completed by datumergaenzen); an invalid QDate when the answer gives no date.
QDate neuberechnungab(const QString& antwort);
// The question after a changed price per unit of an agent or a fertiliser.
QString preisaenderungsfrage(float alt, float neu);

// ---- plant-protection agents ----

// Re-prices every slot holding the agent in the plant-protection bookings dated on or after
// `ab`; returns the number of slots rewritten (a booking holding it twice counts twice).
int pfschutzkostenneuberechnen(const Datenbank& db, const QString& mittel, float preis, const QDate& ab);

// ---- crops ----

void fruchtumbenennen(const Datenbank& db, const QString& altart, const QString& altsorte, const QString& neuart,
                      const QString& neusorte);

enum class Fruchtdurchgang { Saatpreis, Erntepreis, Ertrag };
// Rewrites the sowings (seed price) or harvests (harvest price, yield) of the crop dated on or
// after `ab` with the new value; returns the number of bookings rewritten.
int fruchtbuchungenrechnen(const Datenbank& db, Fruchtdurchgang durchgang, const QString& art, const QString& sorte,
                           float wert, const QDate& ab);
// The question for the start date of one pass.
QString fruchtaenderungsfrage(Fruchtdurchgang durchgang, float alt, float neu);

// ---- fertilisers ----

int duengekostenab(const Datenbank& db, const QString& mittel, float preis, const QDate& ab);
