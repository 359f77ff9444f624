#pragma once
// The undo journal `buchungsverlauf`: one entry per batch of new bookings a booking window saved
// in "Neu" (date box text, table, description, then the ID of every row written, separated by
// TAB; entry 0 the newest), and the undo of an entry on the open client's database.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Datenbank;

// The nine booking tables whose batches can be undone (Saat .. Schlagkosten).
const QStringList& buchungstabellen();

// Records a saved batch as entry 0 of the journal (the older entries move one place down, the
// oldest is lost). Call it once the rows are stored, with their IDs in the order written. Writes
// nothing and returns false when no row was written or `tabelle` is no booking table. A TAB or
// line break inside the texts becomes a blank, so the entry keeps its fields and stays one line
// of the settings file.
bool buchungsverlaufeintragen(const QString& datum, const QString& tabelle, const QString& beschreibung,
                              const QList<qint64>& ids);

struct Journaleintrag {
    QString datum;
    QString tabelle;  // the catalog's spelling of the booking table
    QString beschreibung;
    QList<qint64> ids;
};

// Reads one entry; nothing when its table is no booking table or an ID is no whole number
// (such an entry must never reach a delete).
std::optional<Journaleintrag> journaleintraglesen(const QString& text);

// The fields the entry's rows lie on, each once, as "Schlag ; Parzelle", sorted by field.
QStringList journalschlaege(const Datenbank& db, const Journaleintrag& eintrag);

// Deletes the entry's rows by ID, all in one transaction; returns the number of rows deleted.
int journalrueckgaengigmachen(const Datenbank& db, const Journaleintrag& eintrag);
