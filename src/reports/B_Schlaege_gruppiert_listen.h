#pragma once
// "Schläge listen nach Gruppierungen": the fields or parcels of the chosen crop year grouped by
// one attribute, or the averages of the fields' attributes.
#include "reports/berichtsrahmen.h"

class B_Schlaege_gruppiert_listen : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Schlaege_gruppiert_listen(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;
};
