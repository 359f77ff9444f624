#pragma once
// "Nemathoden listen": the nematode findings with the columns the user picks.
#include "reports/spaltenwahldialog.h"

class B_Nemathoden_listen : public Spaltenwahldialog {
    Q_OBJECT
public:
    explicit B_Nemathoden_listen(QWidget* eltern = nullptr);
};
