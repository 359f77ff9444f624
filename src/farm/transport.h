#pragma once
// Storage and transport records (Transportdokumentation) without a window: what the save of
// an action expects, and the list of chosen columns.
#include <QString>
#include <QStringList>

#include "farm/betriebsbericht.h"
#include "platform/datenbank.h"

// The five actions, in the order of the entry window's list.
QStringList transportaktionen();

// What a record of an action should hold, for the question before the save: the inputs of the
// record as the entry window has them.
struct Transporteingabe {
    QString aktion, lagerplatz, frucht, sorte, fahrzeug, maschine, lieferant, lieferschein, mittel;
};
// The text naming the missing inputs of the action, empty for a complete record.
QString transportfehlend(const Transporteingabe& e);

// The choices of the record list: columns, dates, eleven filters (column, value) and sort.
struct Transportauswahl {
    QStringList spalten;
    Berichtszeitraum zeitraum;  // always dates
    QList<QPair<QString, QString>> filter;
    QStringList sortierung;
    bool absteigend = false;
};
// One row per record with the chosen columns, no totals; no rows when nothing matches;
// `fehler` set when the period cannot be used.
Listeninhalt transportliste(const Datenbank& db, const Transportauswahl& auswahl, QString& fehler);
