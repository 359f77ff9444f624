#pragma once
// "Nährstoffgaben durch Düngungen": the pure nutrients the fertilising bookings of a period
// brought to each field of the scope.
#include "fertiliser/bilanzdialog.h"

class D_Naehrstoffgaben : public Bilanzdialog {
    Q_OBJECT
public:
    explicit D_Naehrstoffgaben(QWidget* eltern = nullptr);
};
