#pragma once
// Crop years, the time range of a report and the field scope of a report.
#include <QString>
#include <QStringList>

#include "platform/datenbank.h"

// The booking's crop year. `datum` (as typed) is rewritten to "dd.mm.yyyy" or emptied, `jahr`
// (the year box) is reduced to its digits or takes the chosen crop year (S[85] = 0), `modus` is
// "X" when the planned crop's change date may shift the year back, or a later date that
// replaces `datum`. The result is the crop year ("2007"), or "" when there is neither date nor year.
QString wirtschaftsjahr(QString& datum, QString& jahr, QString& modus);
// The same for the booking of field `schlagid`, whose crop plan the change date comes from, in `db`.
// The form above reads the client database and the main window's current field.
QString wirtschaftsjahr(const Datenbank& db, qint64 schlagid, QString& datum, QString& jahr, QString& modus);

// Fills `berechnungszeitraum` from a report dialog's time option (0 current crop year, 1 range
// of crop years, 2 range of dates, 3 all data) and its four boxes; an unusable range leaves
// its German message in berechnungszeitraum.fehlertext.
void zeitraumermitteln(int modus, const QString& jahrvon, const QString& jahrbis, const QString& datumvon,
                       const QString& datumbis);

// The captions of the field scopes 0..8, in the order of every report dialog's scope box.
extern const QStringList schlagauswahltexte;

// A condition on Schläge with its bound values, to append to a query on Schläge.
struct Schlagbedingung {
    QString bedingung;  // " where Schläge.Jahr = ?" and the scope's condition
    Werte werte;        // the values of its "?" in order
};
// The fields of the chosen crop year in the scope 0..8 (see schlagauswahltexte). Scope 3 is the
// main window's current field; without one it selects no field.
Schlagbedingung schlagfilter(int umfang);
