#pragma once
// Kinds of work (StammArbeitsart): rates, working time and depth, and the usual staff, vehicles
// and machines; a resource the master data lack is added after a question.
#include <array>

#include "masterdata/stammsatzfenster.h"

class QComboBox;

class V_Stammdaten_Arbeitsart : public Stammsatzfenster {
    Q_OBJECT
public:
    explicit V_Stammdaten_Arbeitsart(Stammliste* liste = nullptr, QWidget* parent = nullptr);

protected:
    void ladenzusatz() override;
    void fuellenneu() override;
    void fuellenaendern(int zeile) override;
    void schreiben(Datensatzgruppe& rs) override;

private:
    void personenfolgen(int k);
    void ressourceverlassen(int k);
    std::array<QComboBox*, 6> kom_{};
};
