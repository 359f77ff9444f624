#pragma once
// The purchases and sales ("Ein- und Verkäufe"): every row of Ein_Verkauf, with the copy of a
// row to another date.
#include "farm/betriebslistenfenster.h"

class V_EinVerkauf : public Betriebslistenfenster {
    Q_OBJECT
public:
    explicit V_EinVerkauf(QWidget* parent = nullptr);

protected:
    void kopieren() override;
};
