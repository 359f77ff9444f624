#pragma once
// The ten kinds of booking of the booking list (`tabellenart` 0..9) and what the list does to
// the database: the copy of a booking to another date and the delete with the upkeep of the
// field's derived columns. Plain functions on a database handle; they ask and show nothing.
#include <QString>

class Datenbank;

struct Massnahmenart {
    QString option;      // caption of the kind's option and pop-up entry
    QString tabelle;     // the table listed
    QString fenster;     // the booking window opened by "Neu" and "Ändern"
    QString sortierung;  // the column the list is sorted on
    bool kopierbar;      // "&Kopieren" offered
};

// The kind 0..9; an index outside is held within the range.
const Massnahmenart& massnahmenart(int art);

// Copies booking `id` of kind `art` to `datum` ("dd.mm.yyyy"): a new row of the same table
// with that date, Jahr (where the table has one) from `wirtschaftsjahr` of the date, and every
// other column, Kennung included, taken from the source; the counter gives the new ID. With
// `mitlager` (stock keeping on) a fertilising or plant-protection copy books its stock
// withdrawal too. All in one transaction; returns the new ID, 0 when the source is gone or the
// kind is not copied. Database errors reach the caller with nothing written.
qint64 buchungkopieren(const Datenbank& db, int art, qint64 id, const QString& datum, bool mitlager);

// Deletes booking `id` of kind `art` on field `feldid`, in one transaction: a plant-protection
// booking's observations first, then the row, then the last-operation columns of the field
// (kinds 0..3) or its crop sequence in every crop year it has a row (kind 5); a soil test sets
// einstellwerte[einstellung::Gehaltsklassenneu] so the content classes are recomputed. False when no row was deleted.
bool buchungloeschen(const Datenbank& db, int art, qint64 id, qint64 feldid);
