#pragma once
// Bookings of the selected fields copied from one crop year into one up to two years before or after.
#include "core/tevfenster.h"
#include "platform/datenbank.h"

class QLineEdit;
class QLabel;
class QCheckBox;
class QProgressBar;

class M_Buchungen_aus_Vorjahr : public TevFenster {
    Q_OBJECT
public:
    explicit M_Buchungen_aus_Vorjahr(QWidget* parent = nullptr);
    void laden() override;
    void aktivieren() override;

private:
    void jahrverlassen(int i);
    void unterschied();
    void starten();

    Datenbank db_;
    QLineEdit* t_[2] = {};
    QLabel* bez0_ = nullptr;
    QCheckBox* kon_[7] = {};
    QProgressBar* meter_ = nullptr;
};
