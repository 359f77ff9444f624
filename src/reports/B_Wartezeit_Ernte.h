#pragma once
// "Eingehaltene Wartezeiten bei Ernten": harvests held against the waiting periods of the
// plant-protection bookings on the same field.
#include "reports/berichtsrahmen.h"

class B_Wartezeit_Ernte : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Wartezeit_Ernte(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;
};
