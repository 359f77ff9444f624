#pragma once
// The maintenance and repair costs ("Wartung und Reparaturen"): every row of Reperaturkosten,
// with the copy of a row to another date.
#include "farm/betriebslistenfenster.h"

class V_WartungReperatur : public Betriebslistenfenster {
    Q_OBJECT
public:
    explicit V_WartungReperatur(QWidget* parent = nullptr);

protected:
    void kopieren() override;
};
