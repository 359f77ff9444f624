#pragma once
// "Termine  listen": the appointments due in a window of days around today, every repeating
// appointment expanded into its dates; also shown by the main window at start-up when set.
#include "reports/berichtsrahmen.h"

class QCheckBox;
class QLabel;

class V_Termine_Listen : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit V_Termine_Listen(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;
    void mitgliedladen() override;

private:
    QCheckBox* konautoberechnen_;
    QLabel* bezdatum_;
};
