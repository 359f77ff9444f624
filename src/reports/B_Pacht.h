#pragma once
// "Pacht-Daten": the twelve lease lists and the way to the lease bookings.
#include "reports/berichtsrahmen.h"

class B_Pacht : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Pacht(QWidget* eltern = nullptr);

    // "Pachtbuchungen": the operations list on the lease payments, with this dialog's choices.
    void pachtbuchungen();

protected:
    void listen(int knopf) override;
};
