#pragma once
// "Einsatzzeiten-Statistik": the working hours of staff, vehicles and machines in total, per
// calendar month or per crop year, optionally per hectare.
#include "reports/berichtsrahmen.h"

class QCheckBox;

class B_Statistik_Einsatzzeiten : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Statistik_Einsatzzeiten(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;
    // Any time option but the crop-year range ends the year split.
    void zeitraumgewaehlt(int index) override;

private:
    // The two splits exclude each other; the year split goes with the crop-year range.
    void aufteilunggewaehlt(int i, bool an);

    QCheckBox* konha_;
    QCheckBox* kon_[2];
};
