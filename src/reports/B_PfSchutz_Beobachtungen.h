#pragma once
// "Pflanzenschutzmaßnahmen (Beobachtungen) listen": the observations of the plant-protection
// bookings, under their bookings.
#include "reports/berichtsrahmen.h"

class B_PfSchutz_Beobachtungen : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_PfSchutz_Beobachtungen(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;
};
