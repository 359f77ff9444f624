#pragma once
// The version-6 database as the take-over reads it: the rows of a named table as values. The
// old database is a Jet file, read through libmdb (read only); tests hand the take-over the
// same tables held in memory.
#include <QHash>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

#include "exchange/uebernahmehilfen.h"
#include "platform/datenbank.h"

// One table of the old database, read whole: its column names in their order and its rows in
// the order the file holds them.
struct Quelltabelle {
    QString name;
    QStringList spalten;
    std::vector<Werte> zeilen;
    QStringList janein;  // the Yes/No columns (their values are -1 and 0)

    // True for a Yes/No column of the old database.
    bool istjanein(const QString& spaltenname) const { return janein.contains(spaltenname); }

    // The position of a column by its exact name (letter case counts), -1 when there is none.
    int spalte(const QString& spaltenname) const { return spalten.indexOf(spaltenname); }
    // The value of a named column of a row; throws when the table has no such column.
    Wert wert(const Werte& zeile, const QString& spaltenname) const;
};

class Tev6Quelle {
public:
    virtual ~Tev6Quelle() = default;
    // The table of that name (found regardless of letter case); throws UebernahmeFehler when
    // the old database has none.
    virtual Quelltabelle tabelle(const QString& name) const = 0;
};

// Tables held in memory.
class Speicherquelle : public Tev6Quelle {
public:
    // `janein` names the columns that are Yes/No columns in the old database.
    void tabellesetzen(const QString& name, const QStringList& spalten, const std::vector<Werte>& zeilen = {},
                       const QStringList& janein = {});
    Quelltabelle tabelle(const QString& name) const override;

private:
    QHash<QString, Quelltabelle> tabellen_;  // by lower-case name
};

// A Jet database file (".mdb") read through libmdb. The constructor refuses a missing file and
// a file that is no Jet database with a UebernahmeFehler; the file is never written.
class Mdbquelle : public Tev6Quelle {
public:
    explicit Mdbquelle(const QString& pfad);
    ~Mdbquelle() override;
    Mdbquelle(const Mdbquelle&) = delete;
    Mdbquelle& operator=(const Mdbquelle&) = delete;
    Quelltabelle tabelle(const QString& name) const override;

private:
    QString pfad_;
    void* mdb_ = nullptr;  // the libmdb handle
};

// One cell as libmdb hands it over: the column's libmdb type, the text libmdb bound for it and
// whether the row holds Null there. An empty text stays an empty text, only Null is Null; a
// Yes/No value is -1 or 0; pictures and other binary data give Null.
Wert mdbzelle(int mdbtyp, const QByteArray& text, bool null);

// True when the file begins like a Jet (or ACE) database.
bool istjetdatei(const QString& pfad);
