#pragma once
// "Nährstoffmessungen listen": the soil tests with the columns the user picks, optionally only
// the newest test of each field within the time range.
#include "reports/spaltenwahldialog.h"

class QCheckBox;

class B_Naehrstoffmessung : public Spaltenwahldialog {
    Q_OBJECT
public:
    explicit B_Naehrstoffmessung(QWidget* eltern = nullptr);

protected:
    bool vordemlauf() override;
    bool nurletzte() const override;

private:
    QCheckBox* nurletztemessung_;
};
