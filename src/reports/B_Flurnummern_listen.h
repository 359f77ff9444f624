#pragma once
// "Flurnummern listen": the parcels of the chosen crop year with data of their fields, with the
// columns and the sort the user picks.
#include "reports/berichtsrahmen.h"

class B_Flurnummern_listen : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Flurnummern_listen(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;
};
