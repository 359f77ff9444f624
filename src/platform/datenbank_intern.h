#pragma once
// What the units of the database layer share and nobody outside it sees: a connection with its
// prepared statements, the columns of a prepared select, binding and reading values, and the
// German collation and LIKE every connection installs. Only src/platform/datenbank*.cpp include it.
#include <sqlite3.h>

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "platform/dateien.h"
#include "platform/datenbank.h"
#include "platform/katalog.h"

// The common cause of an engine's result code, told in German by fehlerursachentext; SQLite's
// own text and the statement go to the log only.
Fehlerursache sqliteursache(int code);

struct Spalteninfo {
    QString name;      // as the statement names it
    QString herkunft;  // the table column it comes from, empty for an expression
    const Spalte* katalog = nullptr;
};

struct Vorbereitet {
    sqlite3_stmt* stmt = nullptr;
    QString tabelle;                          // the single table the rows come from, empty when read-only
    const Tabelle* katalogtabelle = nullptr;  // its catalog entry, looked up once
    bool mitrowid = false;                    // the first result column is the rowid
    std::vector<Spalteninfo> spalten;
    // The same columns, shared by the record sets of the statement (and kept alive by them).
    std::shared_ptr<const std::vector<Spalteninfo>> geteiltespalten;
    QHash<QString, int> index;
    QHash<QString, int> herkunftindex;  // built once per statement, shared by its record sets
    int zaehlerspalte = -1;
};

// Holds the connection's own lock while a select's rows are read: SQLite takes it again (it is
// recursive) for every value read, which then costs no atomic operation.
class Lesesperre {
public:
    explicit Lesesperre(sqlite3* db) : m_(db ? sqlite3_db_mutex(db) : nullptr) { sqlite3_mutex_enter(m_); }
    ~Lesesperre() { sqlite3_mutex_leave(m_); }
    Lesesperre(const Lesesperre&) = delete;
    Lesesperre& operator=(const Lesesperre&) = delete;

private:
    sqlite3_mutex* m_;
};

struct Verbindung {
    sqlite3* db = nullptr;
    QString pfad;
    QHash<QString, Vorbereitet*> abfragen;
    QHash<QString, sqlite3_stmt*> befehle;
    int sicherungspunkte = 0;  // the guards open on the connection
    // The engine rolled back the transaction of the open guards: `verlust` is the message every
    // later statement throws until the outermost guard ends.
    bool verloren = false;
    QString verlust;
    int oeffnungen = 0;  // counts the closings: a kept statement of an earlier opening is gone

    ~Verbindung() { schliessen(); }
    // Before every statement: once the transaction of the open guards is gone, nothing more of
    // the action may run, or it would land in a transaction of its own and be kept.
    void offenpruefen() {
        if (sicherungspunkte > 0 && (verloren || sqlite3_get_autocommit(db))) verlorenmelden();
    }
    [[noreturn]] void verlorenmelden();
    // Marks the transaction lost, with the German reason (a general one when none is given).
    void verlieren(const QString& grund = QString());
    void schliessen() {
        sicherungspunkte = 0;
        verloren = false;
        for (auto* v : abfragen) {
            sqlite3_finalize(v->stmt);
            delete v;
        }
        abfragen.clear();
        for (auto* s : befehle) sqlite3_finalize(s);
        befehle.clear();
        ++oeffnungen;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
    // Throws the DatenbankFehler of the statement that just failed. With `ganzeaktion` the
    // failure costs the action everything it wrote (the commit of the outermost guard failed).
    [[noreturn]] void fehler(const QString& sql, bool ganzeaktion = false);
    sqlite3_stmt* befehl(const QString& sql);
    Vorbereitet* abfrage(const QString& sql);
};

// datenbank_anweisungen.cpp
void binden(sqlite3_stmt* st, int i, const Wert& w);
void allebinden(sqlite3_stmt* st, const Werte& werte);
Wert spaltelesen(sqlite3_stmt* st, int i, const Spalte* k);

// datenbank_kollation.cpp
int kollation(void*, int na, const void* a, int nb, const void* b);
void likefunktion(sqlite3_context* ctx, int argc, sqlite3_value** argv);
