#pragma once
// "Schlag-Statistik": ownership of the managed fields and their parcels, the crop-plan overview
// of a year and the averages of the field attributes.
#include "reports/berichtsrahmen.h"

class QCheckBox;

class B_Statistik_Schlaege : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Statistik_Schlaege(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;
    void mitgliedladen() override;

private:
    QCheckBox* kon_;
};
