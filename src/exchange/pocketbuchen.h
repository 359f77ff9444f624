#pragma once
// The booking of the lines of the handheld exchange file that the handheld marked as new: each
// kind (DUEN fertilising, PFLA plant protection, SAAT sowing, ERNT harvest, BODE soil
// cultivation, TRAN storage and transport) becomes one new row of its table, completed from the
// master data (the field's area, the defaults of the product's master row, the rates of
// vehicles, machines and staff) and priced like a booking made in the field record.
//
// Every routine takes the line's fields as the import split them (the kind cut off field 0),
// trims them and cuts names to their columns in place, and works on the counters of the run:
// - a line whose mark field (or any field after it) is not exactly "N" is passed over and
//   counted nowhere;
// - a marked line that lacks what its kind needs (a date, a product, a whole-number field ID,
//   numbers within range) or has another number of fields than its kind (its values shifted) is
//   refused and counted in pocketfehlerhaft, as is a line with fewer fields; a field ID that
//   names no field books the line with the area 0 (unless the line gives one) and that ID in
//   Kennung;
// - a booked line adds one row and is counted in pocketneu.
// Names without a master row are stored as they are and find no rates. Nothing is asked or
// shown, no master row or pick-list value is added, no existing row is changed. Database errors
// reach the caller; the import rolls back what such a line began.
#include <QString>
#include <QStringList>

class Datenbank;

// The counters of one import run.
struct Pocketzaehler {
    int pocketneu = 0;         // rows inserted
    int pocketgeaendert = 0;   // rows changed: the import changes none
    int pocketfehlerhaft = 0;  // lines marked new but refused
};

void pocketduengungbuchen(const Datenbank& db, QStringList& zeilenteile, Pocketzaehler& zaehler);
void pocketpfschutzbuchen(const Datenbank& db, QStringList& zeilenteile, Pocketzaehler& zaehler);
void pocketsaatbuchen(const Datenbank& db, QStringList& zeilenteile, Pocketzaehler& zaehler);
void pocketerntebuchen(const Datenbank& db, QStringList& zeilenteile, Pocketzaehler& zaehler);
void pocketbodenbuchen(const Datenbank& db, QStringList& zeilenteile, Pocketzaehler& zaehler);
void pockettransportbuchen(const Datenbank& db, QStringList& zeilenteile, Pocketzaehler& zaehler);

// The booking of a line kind ("DUEN", "PFLA", "SAAT", "ERNT", "BODE", "TRAN", compared exactly);
// nullptr for every other kind.
using Pocketbuchung = void (*)(const Datenbank&, QStringList&, Pocketzaehler&);
Pocketbuchung pocketbuchungfuer(const QString& art);
