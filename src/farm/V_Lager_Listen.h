#pragma once
// "Lagerbuchungen  listen": the stock movements with chosen columns, filters, sort and time
// range, grouped by goods group or by article, and the stock articles (all, or those below
// their minimum stock).
#include "farm/betriebsberichtsrahmen.h"

class V_Lager_Listen : public Betriebsberichtsrahmen {
    Q_OBJECT
public:
    explicit V_Lager_Listen(QWidget* eltern = nullptr);

protected:
    // ok "Buchungen &Listen" (0), okgruppiert(0) and (1) (1, 2), lagerbestandlisten(0) and (1) (3, 4).
    void listen(int knopf) override;
};
