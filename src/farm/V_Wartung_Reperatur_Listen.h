#pragma once
// "Wartungs- und Reparaturkosten  listen": the repair costs with chosen columns, filters, sort
// and time range, grouped by vehicle and machine or by kind of repair, and the yearly overview.
#include "farm/betriebsberichtsrahmen.h"

struct Berichtszeitraum;

class V_Wartung_Reperatur_Listen : public Betriebsberichtsrahmen {
    Q_OBJECT
public:
    explicit V_Wartung_Reperatur_Listen(QWidget* eltern = nullptr);

protected:
    // 0 "&Listen", 1 and 2 grouped by vehicle and machine and by kind, 3 the yearly overview.
    void listen(int knopf) override;

private:
};
