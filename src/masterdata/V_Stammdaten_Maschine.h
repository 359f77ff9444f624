#pragma once
// Machines (StammMaschine): name, year of construction, cost rates, working width, notes.
#include "masterdata/stammsatzfenster.h"

class V_Stammdaten_Maschine : public Stammsatzfenster {
    Q_OBJECT
public:
    explicit V_Stammdaten_Maschine(Stammliste* liste = nullptr, QWidget* parent = nullptr);

protected:
    void fuellenneu() override;
    void fuellenaendern(int zeile) override;
    void schreiben(Datensatzgruppe& rs) override;
};
