#pragma once
// What the detail windows of the master data read from and do to the master-data window's list
// `li`: rows counted from 1 (0 = none), a cell by column name as text, the current row.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/datenbank.h"

class Raster;

class Stammliste {
public:
    virtual ~Stammliste() = default;
    virtual int zeilenanzahl() const = 0;
    virtual int aktuellezeile() const = 0;
    virtual void setzeaktuellezeile(int zeile) = 0;
    // The cell as text ("" for an unknown column or row): numbers with the decimal comma,
    // dates "dd.mm.yyyy", texts trimmed.
    virtual QString zelle(const QString& spalte, int zeile) const = 0;
    // Reads one row's stored values again (after a detail window saved it), so a window that
    // steps back to that row shows what is stored.
    virtual void zeileneulesen(int zeile) = 0;
};

// The list of the open master-data window; nullptr while none is open.
Stammliste* stammdatenliste();
void stammdatenlistesetzen(Stammliste* liste);

// A whole master table in memory, in a given order; serves the master-data window and tests.
class Tabellenliste : public Stammliste {
public:
    // `tabelle` and `sortierung` are names of the schema written in our code, never outside text.
    Tabellenliste(const Datenbank& db, const QString& tabelle, const QString& sortierung);
    void neulesen();

    int zeilenanzahl() const override { return static_cast<int>(zeilen_.size()); }
    int aktuellezeile() const override { return aktuell_; }
    void setzeaktuellezeile(int zeile) override { aktuell_ = (zeile >= 1 && zeile <= zeilenanzahl()) ? zeile : 0; }
    QString zelle(const QString& spalte, int zeile) const override;
    void zeileneulesen(int zeile) override;

    Wert wert(const QString& spalte, int zeile) const;
    // Removes a row from the list only (the caller deleted it from the table).
    void zeileentfernen(int zeile);

private:
    Datenbank db_;
    QString tabelle_;
    QString sortierung_;
    QStringList spalten_;
    std::vector<QList<Wert>> zeilen_;
    int aktuell_ = 0;
};

// The list of a window's grid as its detail window reads it: the grid's rows and current row,
// and rows the detail window saved read again from the table (the grid itself keeps showing
// its last read until the window reads it anew).
class Rasterliste : public Stammliste {
public:
    explicit Rasterliste(Raster* li) : li_(li) {}
    // The table the grid shows (a name of the schema written in our code) and the connection
    // a saved row is read again through; forgets the rows read again.
    void setzequelle(const Datenbank& db, const QString& tabelle);
    void vergessen() { frisch_.clear(); }

    int zeilenanzahl() const override;
    int aktuellezeile() const override;
    void setzeaktuellezeile(int zeile) override;
    QString zelle(const QString& spalte, int zeile) const override;
    void zeileneulesen(int zeile) override;

private:
    Raster* li_;
    Datenbank db_;
    QString tabelle_;
    // Rows a detail window saved while the grid still shows its last read.
    QHash<int, QHash<QString, QString>> frisch_;
};
