#pragma once
// Taking fields over from another crop year into the chosen one: the fields of a year as the
// window lists them, and the copy of the marked fields with their parcels.
#include <QList>
#include <QString>

// One field of the source year, kept with its list line so the take-over never reads the
// line back.
struct Schlageintrag {
    qint64 id = 0;
    QString schlag;
    QString parzelle;
    float flaeche = 0;
};

// The crop years that have fields, in ascending order.
QList<qint64> schlagjahre();
// The fields of one crop year in the order the database returns them.
QList<Schlageintrag> schlaegedesjahres(qint64 jahr);
// The list line: Schlag and Parzelle in 31 characters each, the area in 8, two blanks, the ID.
QString schlaglistenzeile(const Schlageintrag& schlag);
// The heading above the list, its words over the columns of the lines.
QString schlaglistenkopf();

// A typed year: a whole number from 1900 to 2099; false for anything else.
bool jahrlesen(const QString& text, qint64& jahr);

struct Uebernahmeergebnis {
    int uebernommen = 0;
    int uebersprungen = 0;
};

// Copies each field of `von` into `nach` with its parcels, unless `nach` already has a field
// of the same name (Schlag and Parzelle) or the same ID; then recomputes the last-operation
// and crop-sequence columns of every field of `nach` (the chosen crop year). One transaction:
// a failure leaves the database as it was and throws DatenbankFehler.
Uebernahmeergebnis schlaegeuebernehmen(const QList<Schlageintrag>& schlaege, qint64 von, qint64 nach);
// The summary of a run.
QString uebernahmemeldung(const Uebernahmeergebnis& ergebnis, qint64 von, qint64 nach);
