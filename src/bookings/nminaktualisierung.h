#pragma once
// The N-min update: the newest soil test of each marked field gets a new date and Nmin; every
// other value of the test stays.
#include <QList>
#include <QPair>
#include <QString>

class Datenbank;

// The soil tests as the window reads them once at load: (test ID, field ID), newest date first.
using Nminauswahl = QList<QPair<qint64, qint64>>;
Nminauswahl nminauswahllesen(const Datenbank& db);

// For each field, the first test of the selection that belongs to it gets Datum and Nmin; a
// field without a test is skipped. One transaction; returns the number of tests changed.
int nminaktualisieren(const Datenbank& db, const Nminauswahl& auswahl, const QList<qint64>& feldids,
                      const QString& datum, float nmin);
