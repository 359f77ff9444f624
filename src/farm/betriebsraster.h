#pragma once
// One grid of a farm-record list window (purchases and sales, depreciation objects, the two
// grids of the stock): bound to its list query, read anew whenever the window becomes active,
// its column widths kept per grid, its pop-up menu, and the list its entry window reads.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/datenbank.h"

class QAction;
class QMenu;
class QWidget;
class Raster;
class Rasterliste;

class Betriebsraster : public QObject {
    Q_OBJECT
public:
    struct Art {
        QString name;        // the grid's object name ("li")
        QString tabelle;     // the table it shows, a name of the schema
        QString sortierung;  // the list query's order, columns of that table
        QString abschnitt;   // per-user section of the column widths
        QString popupname;   // the pop-up menu's object name and title
        QString popuptitel;
        QString popzeile;      // object name of the menu entries, "popzeile" → popzeile(i)
        QStringList poptexte;  // "-" is a separator line
    };

    Betriebsraster(Art art, QWidget* fenster);
    ~Betriebsraster() override;

    Raster* li() const { return li_; }
    Rasterliste* liste() const { return liste_.get(); }
    QAction* popzeile(int i) const;

    // Reads the grid anew from the table: every row of the list query, the stored widths.
    // The current row is left as the grid sets it.
    void einlesen(const Datenbank& db);
    // The last row becomes current (none in an empty grid).
    void letztezeile();
    // The start of "Ändern": `eingabemodus` := "Ändern"; without a current row the message and
    // false.
    bool aendernmoeglich() const;
    // The start of a delete: without a current row the message and 0; else the delete question
    // (when deletions are confirmed); 0 on any answer but Yes, else the row to delete.
    int loeschzeile() const;

signals:
    void doppelgeklickt();

private:
    Art art_;
    Raster* li_;
    QMenu* popup_;
    std::unique_ptr<Rasterliste> liste_;
};
