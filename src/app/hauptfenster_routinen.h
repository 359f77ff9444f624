#pragma once
// What the main window computes without its widgets: the start-up checks, the field-list query,
// the field statistics, the caption, the change list and the exit steps on files.
#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>
#include <QStringList>

#include "platform/datenbank.h"

class Feldliste;

// ---- start-up ----

// The message of the regional-settings check, lines joined by CR LF.
QString regionalmeldung();
// True when the locale reads "01.01.2001" and "01.01.1999" as dates and writes 1 with three
// decimals with a comma.
bool regionaleinstellungenok(const QLocale& locale);
// True when a currency amount of 0 in this locale ends with "DM".
bool waehrungistdm(const QLocale& locale);
// The crop year chosen at start from today ("dd.mm.yyyy") and S[12].
QString startwirtschaftsjahr(const QString& heute, int s12);
// Read-only files directly in the folder.
QStringList schreibgeschuetztedateien(const QString& ordner);
// The write-protection message for `anzahl` files.
QString schreibschutzmeldung(int anzahl);

// ---- field list and statistics ----

// The query of the list with its bound values.
struct Listenabfrage {
    QString sql;
    Werte werte;
};
Listenabfrage feldlistenabfrage(const QStringList& spalten, const QString& jahr, bool nurbewirtschaftet);

// The four labels of the statistics panel (empty for 0).
struct Schlagstatistik {
    QString schlaege, flurnummern, schlagflaeche, flurflaeche;
};
// `umfang` 0..7 is the scope option (6 = the marked rows of `liste`).
Schlagstatistik schlagstatistikberechnen(const Datenbank& db, const QString& jahr, int umfang,
                                         bool bewirtschaftetflaeche, const Feldliste* liste);

// "TEV 7.065  -  Die Schlagkartei für Landwirte" with the client part.
QString hauptfenstertitel(const QString& datenbankpfad, const QString& programmpfad);

// ---- change list ----

// The 27 tables of the change list, in their order.
const QStringList& aenderungstabellen();
// Table name and highest ID ("0" when empty) for each of the 27 tables.
QList<QPair<QString, QString>> startstandermitteln(const Datenbank& db);
// The rows of the change list (TAB-separated) of the rows added since `startstand`.
QStringList aenderungslistezeilen(const Datenbank& db, const QList<QPair<QString, QString>>& startstand);

// ---- exit ----

// Deletes report-*.htm in the folder in one pass; a file that cannot be deleted is left.
void berichtsdateienloeschen(const QString& ordner);
// The reminder text of the backup question ("" when none is due). An invalid T[31] is emptied.
QString sicherungserinnerung(QString& t31, const QString& heute, int s77);

// ---- crop-plan extension ----

// The year typed into the input box, when it is a whole year 1900..2099; 0 otherwise.
int verlaengerungsjahr(const QString& eingabe);
