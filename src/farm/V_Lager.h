#pragma once
// The stock ("Lagerverwaltung"): the movements and the articles on two tabs, each grid with its
// entry window, delete and pop-up menu; the take-over of the master fertilisers and agents as
// articles; the stock reports.
#include <QList>

#include "core/tevfenster.h"
#include "platform/datenbank.h"

class Betriebsraster;
class QPushButton;
class QTabWidget;
class Raster;

class V_Lager : public TevFenster {
    Q_OBJECT
public:
    explicit V_Lager(QWidget* parent = nullptr);

    void laden() override;
    void aktivieren() override;

    void listeeinlesen();
    // The movements (tab "Lager-Buchungen").
    void neu();
    void aendern();
    void loeschen();
    // The articles (tab "Lager-Artikel").
    void neuartikel();
    void aendernartikel();
    void loeschenartikel();
    void uebernehmen();

    Raster* li() const;
    Raster* liartikel() const;

private:
    void knoepfesperren(bool gesperrt);

    Datenbank db_;
    QTabWidget* sstab_;
    Betriebsraster* buchungen_;
    Betriebsraster* artikel_;
    QList<QPushButton*> knoepfe_;
    QPushButton* listen_ = nullptr;
};
