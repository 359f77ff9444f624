#pragma once
// The legal and plausibility checks of a plant-protection booking (and the protection-area and
// yearly-maximum checks of a fertilising booking) and the waiting time, on the master rows of
// the products. Each check returns its offending list (one entry a line, each ended
// by CR LF), empty when nothing offends; the booking window turns a list into its question.
// The agents are the five slots as typed; agents missing from the master data are skipped.
#include <QString>
#include <array>

#include "platform/datenbank.h"

using Mittelslots = std::array<QString, 5>;

// Agents that need more distance to water than the field's (its cell "Gewässerabstand_m" as
// the list shows it; an empty or unreadable cell counts as 0 metres).
QString wasserabstandliste(const Datenbank& db, const Mittelslots& mittel, const QString& abstandzelle);

// The crop of the field's newest sowing in any year; false when the field was never sown.
bool letztesaat(const Datenbank& db, qint64 feldid, QString& frucht);
// Agents not approved for the crop.
QString fruchtzulassungliste(const Datenbank& db, const Mittelslots& mittel, const QString& frucht);

// Products that the protection area forbids: `stammtabelle` is StammPfSchutz or StammDüngemittel,
// `spalte` "Wasserschutz_erlaubt" or "Naturschutz_erlaubt"; a product whose flag is exactly "N"
// is listed.
QString schutzgebietliste(const Datenbank& db, const QString& stammtabelle, const Mittelslots& mittel,
                          const QString& spalte);

// Agents whose approval ended before the booking date ("dd.mm.yyyy").
QString zulassungliste(const Datenbank& db, const Mittelslots& mittel, const QString& datum);

// Products whose amount per ha in the crop year on the field (booked in `buchungstabelle`), with
// the amount now entered per slot, exceeds their yearly maximum; each entry ends in `einheit`
// (" (kg/l)").
QString jahresmaxliste(const Datenbank& db, const QString& stammtabelle, const QString& buchungstabelle,
                       const QString& einheit, const Mittelslots& mittel, const std::array<float, 5>& mengeha,
                       qint64 jahr, qint64 feldid);

// The latest end of a waiting time of the agents from the date ("dd.mm.yyyy"), "" when no agent
// has a positive waiting time.
QString wartezeitende(const Datenbank& db, const Mittelslots& mittel, const QString& datum);
