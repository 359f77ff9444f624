#pragma once
// A list of fields as windows read and move it: the main window's list `datali` (through
// Hauptfenster) or a grid of a window. Rows are numbered from 1; 0 means no row.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Feldliste {
public:
    virtual ~Feldliste() = default;
    virtual int zeilenanzahl() const = 0;
    virtual int aktuellezeile() const = 0;
    virtual void setzeaktuellezeile(int zeile) = 0;
    // The cell's value as text, "" for an unknown column or row.
    virtual QString zelle(const QString& spalte, int zeile) const = 0;
    virtual int markiertanzahl() const = 0;
    // The row number of the i-th marked row, i from 0.
    virtual int markiertezeile(int i) const = 0;
    virtual void markieren(int zeile, bool an) = 0;
    // Removes the row from the list; what is stored stays (deleting is the caller's).
    virtual void zeileentfernen(int zeile) = 0;
    virtual int spaltenanzahl() const = 0;
    virtual QString spaltenname(int spalte) const = 0;  // 1-based

    // The current field: the "ID" cell of the current row, 0 when there is none.
    qint64 aktuelleid() const;
    // The IDs of the marked rows in marking order.
    QList<qint64> markierteids() const;
    // The first row from `ab` on for which `bedingung(zeile)` holds; 0 when none does.
    int erstezeile(const std::function<bool(int zeile)>& bedingung, int ab = 1) const;
    // The first row whose cell in `spalte` equals `wert`; 0 when none does.
    int erstezeile(const QString& spalte, const QString& wert, int ab = 1) const;
};

// The main window and its in-memory stand-in build on this.
#include "core/hauptfenster.h"
