#pragma once
// "Spritzfolge (EUREPGAP) listen": the spray sequence of the fields in the scope.
#include "reports/berichtsrahmen.h"

class B_Spritzfolge : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Spritzfolge(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;
};
