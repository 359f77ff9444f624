#pragma once
// A field's Schläge row of one crop year as the field window shows and saves it: reading, the
// input check and the save, without the window.
#include <QString>
#include <array>
#include <optional>

#include "platform/datenbank.h"

// The number columns in the order of the window's number boxes tz(0) to tz(14).
extern const char* const schlagzahlspalten[15];

struct Schlagdaten {
    QString schlag;
    QString parzelle;
    QString gemarkung;
    QString gemarkungsnr;
    QString anmerkungen;  // saved as typed
    QString eigentum;
    QString paechter;
    QString bodeneigenschaft;
    QString staunaesse;
    QString pflugsohle;
    QString stichwort;
    QString lage;                 // Geogr_Lage
    int bodenart = -1;            // 0..3; -1 for none or a stored value outside
    std::array<Wert, 15> zahlen;  // in the order of schlagzahlspalten
    bool bewirtschaftet = true;
    bool tallage = false;
    bool windlage = false;
    bool wasserschutzgebiet = false;
    bool naturschutzgebiet = false;
    QString grafikdatei;  // saved as typed
    // Read only: L_Saat, L_Ernte, L_Düngung, L_PfSchutz, L_Saatgut, L_Erntegut.
    std::array<QString, 6> letzte;
};

// The row of field `id` in crop year `jahr`; nothing when there is none. Texts trimmed as the
// window shows them.
std::optional<Schlagdaten> schlagdatenlesen(const Datenbank& db, qint64 id, qint64 jahr);

// The message that refuses the input, "" when it may be saved. `gefunden`: in mode "Ändern",
// whether the field's row of the year exists.
QString schlagdatenpruefen(const Schlagdaten& daten, bool neu, bool gefunden);

// Stores the row in one transaction: a new field (id 0) gets the next field ID and empty
// selection and crop columns, an existing one has its row of `jahr` updated. Names are stored
// trimmed with apostrophes as backticks; a Geogr. Lage not yet in its pick list joins it.
// Returns the field's ID; throws DatenbankFehler and leaves the database as it was.
qint64 schlagdatenspeichern(const Datenbank& db, const Schlagdaten& daten, qint64 id, qint64 jahr);
