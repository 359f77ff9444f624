#pragma once
// "Dünge-Verordnung (Feld-Stall-Bilanz)": inputs by mineral and organic fertilisers against the
// removals by harvest, per field and over all fields, and the hints on the ordinance.
#include "fertiliser/bilanzdialog.h"

class D_Feldstallbilanz_DVO : public Bilanzdialog {
    Q_OBJECT
public:
    explicit D_Feldstallbilanz_DVO(QWidget* eltern = nullptr);
};
