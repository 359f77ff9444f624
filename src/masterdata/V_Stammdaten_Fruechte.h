#pragma once
// A crop (Stammfrüchte), keyed by Art and Sorte, with its sowing and harvest defaults, nutrient
// removal and addition, seed data, humus values and its own change date of the crop year. A
// changed name reaches crop plans, sowings and harvests; a changed seed price, harvest price
// or yield re-computes the bookings from a date on.
#include <array>

#include "masterdata/kulturstammsatzfenster.h"

class QCheckBox;

class V_Stammdaten_Fruechte : public Kulturstammsatzfenster {
    Q_OBJECT
public:
    explicit V_Stammdaten_Fruechte(Stammliste* liste = nullptr, QWidget* parent = nullptr);

protected:
    void ladenzusatz() override;
    void fuellenneu() override;
    void fuellenaendern(int zeile) override;
    bool schluesselda() override;
    bool schluesseleindeutig() override;
    void schreiben(Datensatzgruppe& rs) override;
    void umbenennen() override;
    void nachumbenennen() override;

private:
    std::array<QComboBox*, 16> kom_{};
    std::array<QCheckBox*, 2> kon_{};
    // What the "Ändern" fill showed.
    QString altart_, altsorte_;
    float altsaatpreis_ = 0, alterntepreis_ = 0, altertrag_ = 0;
};
