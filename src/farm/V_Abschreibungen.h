#pragma once
// The depreciation objects ("Abschreibungs-Objekte"): every row of Abschreibungen.
#include "farm/betriebslistenfenster.h"

class V_Abschreibungen : public Betriebslistenfenster {
    Q_OBJECT
public:
    explicit V_Abschreibungen(QWidget* parent = nullptr);
};
