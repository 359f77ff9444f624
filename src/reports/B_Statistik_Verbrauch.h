#pragma once
// "Verbrauchs-Statistik": the consumption of fertilisers, with their pure nutrients, and of
// plant-protection agents, optionally with costs.
#include "reports/berichtsrahmen.h"

class QCheckBox;

class B_Statistik_Verbrauch : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Statistik_Verbrauch(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;

private:
    QCheckBox* konmitkosten_;
};
