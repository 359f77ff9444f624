#pragma once
// Appointments (Termine) without a window: the due dates of a window of days around today,
// every repeating appointment expanded into its dates, and the removal of the past one-time
// appointments.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/datenbank.h"
#include "platform/listendatei.h"

// The repetitions the entry window offers, in the order of its list.
QStringList terminwiederholungen();

// The due dates of one appointment stored on `datum` with repetition `wiederholung` that fall
// from `von` to `bis` (both included). "Einmalig" gives the stored date when it lies inside; a
// repeating one gives the dates one, two, ... steps after the stored date, each counted from
// the stored date (a month's missing day becomes its last), up to the first one on or after
// `bis`. Any other repetition gives none. `fehler` is set when a date leaves the calendar.
QList<QDate> termindaten(const QDate& datum, const QString& wiederholung, const QDate& von, const QDate& bis,
                         bool& fehler);

// The appointment overview: the due appointments from `heute` minus `vorher` days to `heute`
// plus `nachher` days, columns "Datum", "Termin", "Wiederholung", rows sorted by date, title
// "Termine vom <von> bis <bis>". `tabelleleer` tells that Termine holds no row at all;
// `fehler` that a date computation failed (those dates are left out).
struct Terminuebersicht {
    Listeninhalt liste;
    bool tabelleleer = false;
    bool fehler = false;
};
Terminuebersicht terminuebersicht(const Datenbank& db, const QDate& heute, int vorher, int nachher);

// Deletes the one-time appointments dated before `heute`, in one transaction; today's and
// every repeating appointment stay. Returns the number deleted.
int altetermineloeschen(const Datenbank& db, const QDate& heute);
