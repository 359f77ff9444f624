#pragma once
// The database layer: one SQLite connection per file, handed out as handles; record sets read
// into memory and written back by ID or rowid; the old engine's assignment rules.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/wert.h"

struct sqlite3;
struct sqlite3_stmt;
struct Tabelle;
struct Spalte;

// An error of the database layer, its text German and ready to show.
class DatenbankFehler : public std::runtime_error {
public:
    // Zeile: a value the layer's checks or a table's rule refused; only that row's statement
    // failed, so an action may leave the row out and go on. Transaktionverloren: the engine gave
    // up the action's whole transaction (a full disk, an I/O error, no memory left); every later
    // statement of the action fails too and nothing of it is kept, so the action must stop.
    enum class Art { Sonstige, Zeile, Transaktionverloren };
    explicit DatenbankFehler(const QString& text, Art art = Art::Sonstige)
        : std::runtime_error(text.toStdString()), text_(text), art_(art) {}
    const QString& text() const { return text_; }
    Art art() const { return art_; }
    bool zeilenfehler() const { return art_ == Art::Zeile; }
    bool transaktionverloren() const { return art_ == Art::Transaktionverloren; }

private:
    QString text_;
    Art art_;
};

using Werte = QList<Wert>;
class Datensatzgruppe;
struct Verbindung;

class Datenbank {
public:
    Datenbank() = default;
    // A handle on the file's connection (made on first use). A file that is not a database of
    // this program is refused with a DatenbankFehler and left untouched.
    static Datenbank oeffnen(const QString& pfad);
    // Makes a new, empty database file; fails when the file exists.
    static Datenbank anlegen(const QString& pfad);
    // Closes every connection of the process ("closing the workspace").
    static void allesschliessen();
    // Closes the connection to one file; every handle on it is closed with it.
    static void dateischliessen(const QString& pfad);
    // True when the file starts like an SQLite database (an empty file counts as none).
    static bool istdatenbankdatei(const QString& pfad);
    // Writes the committed state of the database file `quelle` into the new file `ziel`, read
    // through a connection of its own: a transaction still open in this process is left out, and
    // a journal left behind by a crash is rolled back first. Throws DatenbankFehler.
    static void kopieanlegen(const QString& quelle, const QString& ziel);

    bool istOffen() const;
    QString pfad() const;
    void schliessen();  // gives this handle up; the connection stays while other handles use it

    // Runs one statement with bound values; returns the number of rows changed.
    int ausfuehren(const QString& sql, const Werte& werte = {}) const;
    // Opens a record set on a select; the rows are read at once.
    Datensatzgruppe abfrage(const QString& sql, const Werte& werte = {}) const;
    // Runs a select with bound values and hands each row to `zeile` as it is read, its values
    // read as abfrage reads them, without keeping the rows: for reports that fold many rows into
    // a few sums. `zeile` must not run the same statement text again.
    void zeilenweise(const QString& sql, const Werte& werte,
                     const std::function<void(const std::vector<Wert>&)>& zeile) const;
    // The first column of the first row, Null when there is none.
    Wert wert(const QString& sql, const Werte& werte = {}) const;
    qint64 letzteid() const;

    // Writes a compacted copy of the database into zielpfad (which must not exist).
    void verdichtenin(const QString& zielpfad) const;

    sqlite3* roh() const;  // for the benchmarks only

    bool operator==(const Datenbank& o) const { return v_ == o.v_; }

private:
    friend class Datensatzgruppe;
    friend class Transaktion;
    std::shared_ptr<Verbindung> v_;
    std::shared_ptr<Verbindung> verbindung() const;
};

// A record set in memory. Copies share the same rows and position.
class Datensatzgruppe {
public:
    Datensatzgruppe();

    bool eof() const;
    bool bof() const;
    void ersterDatensatz();
    void naechsterDatensatz();
    void vorherigerDatensatz();
    void letzterDatensatz();
    int anzahl() const;    // exact at once: the rows are read when the set opens
    int position() const;  // 0-based, -1 before the first / at eof
    void gehezu(int position);

    // Finds the first row whose column equals the value (like "ID = 5"); keinTreffer() tells.
    void findeErsten(const QString& spalte, const Wert& wert);
    bool keinTreffer() const;

    // The old engine's edit cycle: neu() or bearbeiten(), setze(...), speichern().
    void neu();
    void bearbeiten();
    void setze(const QString& spalte, const Wert& wert);  // checked against the column's type now
    void speichern();
    void abbrechen();
    void loeschen();          // the current row, at once
    qint64 letzteid() const;  // the ID (or rowid) of the last row stored

    Wert feld(const QString& spalte) const;
    Wert feld(int index) const;
    // The stored value of column `spalte` in the row at `position` (as position() counts), read
    // in place without moving the set; Null for a deleted row or one out of range. Valid until
    // the set changes.
    const Wert& gespeichert(int position, int spalte) const;
    Wert operator[](const QString& spalte) const { return feld(spalte); }
    int spaltenanzahl() const;
    QString spaltenname(int index) const;
    int spaltenindex(const QString& spalte) const;  // -1 when unknown
    QString tabelle() const;                        // the table rows are written back to
    void schliessen();

    struct Daten;

private:
    friend class Datenbank;
    std::shared_ptr<Daten> d_;
};

// One user action that writes several rows: rolls back unless bestaetigen() was called.
// Guards nest (savepoints), so a routine may open one inside another's. When the engine gives up
// the transaction while guards are open (a full disk, say), the whole action is lost: every
// statement and every new guard on the connection then throws a DatenbankFehler with
// transaktionverloren(), and bestaetigen() too, until the outermost guard is gone.
class Transaktion {
public:
    explicit Transaktion(const Datenbank& db);
    ~Transaktion();
    void bestaetigen();
    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;

private:
    std::shared_ptr<Verbindung> v_;
    QString name_;
    bool fertig_ = false;
};

// Checks a value against a catalog column as the old engine did on assignment and returns the
// value to store; throws DatenbankFehler with a German text when it is refused.
Wert wertfuerspalte(const Spalte& spalte, const Wert& wert);

// Rewrites the old date literals #mm/dd/yyyy# of an SQL text into ISO text literals.
QString sqlumschreiben(const QString& sql);

// Compares two texts like the old engine's sort order: case-blind, umlauts beside their vowel.
int deutschvergleich(const QString& a, const QString& b);
// A key per text that orders like deutschvergleich when keys are compared as strings (for
// sorting many rows without converting each text again at every comparison).
std::u32string deutschsortschluessel(const QString& text);
