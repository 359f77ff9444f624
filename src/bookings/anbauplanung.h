#pragma once
// The crop plan of a field: one planned crop (main or catch crop) for a range of crop years with
// the plant-protection agents and fertilisers it will need. What the crop-plan window computes,
// checks and writes, apart from the window: the proposed and completed years, the stepping of the
// year boxes, the overlap checks, the save with the crop sequence of the fields, and the
// master rows of a missing agent or fertiliser.
#include <QList>
#include <QString>
#include <array>

class Datenbank;

struct Anbauplan {
    int jahrvon = 0;  // 0: the box holds no year
    int jahrbis = 0;
    QString fruchtart, fruchtsorte, nutzungscode;  // as stored (feldtextsql)
    bool hauptfrucht = true;
    std::array<QString, 3> pfschutz, duengemittel;
    std::array<int, 3> pfdurchgaenge{}, duengedurchgaenge{};
};

// The crop year a new plan starts with: the year of `heute` ("dd.mm.yyyy"), the next one from
// 1 July on (whatever the crop-year setting).
QString anbaujahrvorschlag(const QString& heute);
// A year box left: a text of three characters or fewer is completed in front with the leading
// digits of the year of `heute` ("" becomes that year, "15" 2015); longer texts stay.
QString anbaujahrergaenzen(const QString& text, const QString& heute);
// A year box's text as a crop year: a whole number 1900..2099 of digits only, else 0.
int anbaujahrlesen(const QString& text);

// The two year boxes after one step (+1 or -1) of box `box` (0 Jahr von, 1 Jahr bis): clamped to
// 1900..2099 (an empty box counts as 0, so it shows 1900); Jahr von stepped above Jahr bis takes
// Jahr bis along, Jahr bis stepped below Jahr von takes Jahr von along.
struct Anbaujahre {
    QString von, bis;
};
Anbaujahre anbaujahrschritt(const QString& von, const QString& bis, int box, int schritt);

// The checks before a save, in their order; the message of the first that fails, else "". The
// overlap tests look at the plans of `feld` only and leave out the plan `ausgenommen` (the one
// being changed; 0 for a new plan).
QString anbauplanpruefen(const Datenbank& db, const Anbauplan& p, qint64 feld, qint64 ausgenommen);

// Writes the plan in one transaction: with `aenderungsid` 0 one new row for each field of
// `felder`, in order; otherwise the booking `aenderungsid` is rewritten and stays on its own
// field. Then the previous, current and next crop of every crop year of each field written.
// Returns the IDs of the rows written. A refused value or a booking that no longer exists throws
// DatenbankFehler, and nothing is written.
QList<qint64> anbauplanspeichern(const Datenbank& db, const Anbauplan& p, const QList<qint64>& felder,
                                 qint64 aenderungsid);

// Whether the master table (StammPfSchutz or StammDüngemittel) holds the agent `mittel`.
bool mittelvorhanden(const Datenbank& db, const QString& stammtabelle, const QString& mittel);
// Adds an agent or fertiliser that a plan names, with zeros and empty texts in its other values.
void pfschutzmittelanlegen(const Datenbank& db, const QString& mittel);
void duengemittelanlegen(const Datenbank& db, const QString& mittel);
