#pragma once
// "Ein- und Verkäufe  listen": the purchases and sales with chosen columns, filters, sort and
// time range, and grouped by product or by customer.
#include "farm/betriebsberichtsrahmen.h"

struct Berichtszeitraum;

class V_EinVerkauf_Listen : public Betriebsberichtsrahmen {
    Q_OBJECT
public:
    explicit V_EinVerkauf_Listen(QWidget* eltern = nullptr);

protected:
    // ok(0) "&Listen" the detail list, 1 and 2 the lists grouped by product and by customer.
    void listen(int knopf) override;

private:
    // The period as the caption line shows it: crop years for options 0 and 1, else dates.
};
