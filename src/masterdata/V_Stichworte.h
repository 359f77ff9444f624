#pragma once
// The ten keyword pick lists: chosen by a button, kept in a grid bound to the list's table
// (added, changed in place and deleted at once), printed through the list window.
#include "platform/datenbank.h"
#include "core/tevfenster.h"

class QButtonGroup;
class QMenu;
class QProgressBar;
class QPushButton;
class Raster;

class V_Stichworte : public TevFenster {
    Q_OBJECT
public:
    explicit V_Stichworte(QWidget* parent = nullptr);

    void laden() override;
    void aktivieren() override;

    void stichworteeinlesen();
    void neu();
    void aendern();
    void loeschen();
    void listen();
    int art() const;

private:
    bool pruefen(int spalte, QString& text);

    Datenbank db_;
    Raster* li_;
    QButtonGroup* opti_;
    QMenu* popupliste_;
    QProgressBar* meter_;
    QList<QPushButton*> knoepfe_;
    int neuezeile_ = 0;  // the row "Neu" added, until its first value is typed
};
