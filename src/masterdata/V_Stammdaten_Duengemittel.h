#pragma once
// A fertiliser (StammDüngemittel) with its group, nutrient contents, price and the staff,
// vehicles and machines that usually spread it. A changed name reaches crop plans, fertilising
// bookings and stock; a changed price re-prices the bookings from a date on.
#include <array>

#include "masterdata/kulturstammsatzfenster.h"

class QCheckBox;

class V_Stammdaten_Duengemittel : public Kulturstammsatzfenster {
    Q_OBJECT
public:
    explicit V_Stammdaten_Duengemittel(Stammliste* liste = nullptr, QWidget* parent = nullptr);

protected:
    void ladenzusatz() override;
    void fuellenneu() override;
    void fuellenaendern(int zeile) override;
    void zahlabgeleitet(int index) override;
    void schreiben(Datensatzgruppe& rs) override;
    void nachumbenennen() override;

private:
    std::array<QComboBox*, 10> kom_{};
    QCheckBox* wasserschutz_ = nullptr;
    QCheckBox* naturschutz_ = nullptr;
    QCheckBox* klaerschlamm_ = nullptr;
    float altpreis_ = 0;
};
