#pragma once
// "Abschreibungen  listen": the depreciation objects with chosen columns and one sort key, and
// for a range of up to eleven years what each object writes off per year, with their totals.
#include "farm/betriebsberichtsrahmen.h"

class V_Abschreibungen_Listen : public Betriebsberichtsrahmen {
    Q_OBJECT
public:
    explicit V_Abschreibungen_Listen(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;
    void mitgliedladen() override;
};
