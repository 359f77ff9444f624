#pragma once
// The older storage and transport records ("Lager- und Transportdokumentation"): every row of
// Transportdokumentation, with the copy of a row to another date.
#include "farm/betriebslistenfenster.h"

class V_Transportdokumentation : public Betriebslistenfenster {
    Q_OBJECT
public:
    explicit V_Transportdokumentation(QWidget* parent = nullptr);

protected:
    void kopieren() override;
};
