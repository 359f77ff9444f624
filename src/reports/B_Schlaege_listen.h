#pragma once
// "Schläge listen": the fields of the chosen crop year with the columns and the sort the user
// picks.
#include "reports/berichtsrahmen.h"

class B_Schlaege_listen : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Schlaege_listen(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;
};
