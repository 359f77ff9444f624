#pragma once
// The appointments ("Termine"): every row of Termine, and the removal of the past one-time
// appointments.
#include "farm/betriebslistenfenster.h"

class V_Termine : public Betriebslistenfenster {
    Q_OBJECT
public:
    explicit V_Termine(QWidget* parent = nullptr);

protected:
    // "&Einmalige alte Termine löschen".
    void zusatz() override;
};
