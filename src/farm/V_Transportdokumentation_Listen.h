#pragma once
// "Lager- und Transportdokumentation listen": the storage and transport records with chosen
// columns, eleven filters, sort and a range of dates.
#include "farm/betriebsberichtsrahmen.h"

class V_Transportdokumentation_Listen : public Betriebsberichtsrahmen {
    Q_OBJECT
public:
    explicit V_Transportdokumentation_Listen(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;
};
