#pragma once
// The column catalog the database layer enforces values with. The platform defines its
// shape; the program's own schema is data that core registers.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

enum class Spaltentyp { Text, Memo, Byte, Short, Long, Integer, Counter, Single, Double, Currency, Datetime, Bit };

struct Spalte {
    QString name;
    Spaltentyp typ;
    int groesse = 0;     // characters of a TEXT column
    QStringList indexe;  // the catalog names of the indexes on this column
};

struct Tabelle {
    Tabelle(QString n, std::vector<Spalte> s) : name(std::move(n)), spalten(std::move(s)) {}
    QString name;
    std::vector<Spalte> spalten;
    mutable QHash<QString, int> verzeichnis_;         // lower-case column name -> index, built on first use
    const Spalte* spalte(const QString& name) const;  // case-blind like the old engine
    bool hatZaehler() const;                          // a COUNTER column `ID`
};

class Katalog {
public:
    static void setzen(const std::vector<Tabelle>* tabellen);
    static const std::vector<Tabelle>& tabellen();
    static const Tabelle* tabelle(const QString& name);  // case-blind; nullptr when unknown
    static const Spalte* spalte(const QString& tabelle, const QString& spalte);
};

// The type's old name as the table definitions write it ("TEXT (30)", "SINGLE", ...).
QString typname(const Spalte& s);
// The column declaration SQLite gets for it.
QString sqlitetyp(const Spalte& s);
bool istganzzahltyp(Spaltentyp t);
bool istzahltyp(Spaltentyp t);
bool isttexttyp(Spaltentyp t);
