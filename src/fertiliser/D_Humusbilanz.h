#pragma once
// "Humusbilanz": humus formed and decayed by the planned crops and formed by fertilising, per
// field and crop year over up to ten years, and the hints on the humus balance.
#include "fertiliser/bilanzdialog.h"

class D_Humusbilanz : public Bilanzdialog {
    Q_OBJECT
public:
    explicit D_Humusbilanz(QWidget* eltern = nullptr);
};
