#pragma once
// A plant-protection agent (StammPfSchutz) with its legal data: approval date, waiting time,
// category, yearly maximum, distance to waters and the protection-area flags. A changed name
// reaches crop plans, bookings and stock; a changed price re-prices bookings from a date on.
#include <array>

#include "masterdata/kulturstammsatzfenster.h"

class QCheckBox;

class V_Stammdaten_PfSchutz : public Kulturstammsatzfenster {
    Q_OBJECT
public:
    explicit V_Stammdaten_PfSchutz(Stammliste* liste = nullptr, QWidget* parent = nullptr);

protected:
    void ladenzusatz() override;
    void fuellenneu() override;
    void fuellenaendern(int zeile) override;
    void zahlabgeleitet(int index) override;
    bool nachpruefen() override;
    void schreiben(Datensatzgruppe& rs) override;
    void nachumbenennen() override;

private:
    std::array<QComboBox*, 19> kom_{};
    std::array<QCheckBox*, 5> kon_{};
    float altpreis_ = 0;
};
