#pragma once
// "Max. Dünge- und Pflanzenschutzmittel (je Jahr und ha) listen": the amounts per ha of one
// agent or fertiliser booked on each field in a crop year against its yearly maximum.
#include "reports/berichtsrahmen.h"

class B_Max_Du_PfMittel : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Max_Du_PfMittel(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;
    void mitgliedladen() override;

private:
    QComboBox* mittel_[2];
};
