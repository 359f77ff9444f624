#pragma once
// The data update: rebuilds the last-operation columns of the main list's fields and the crop
// sequence of every field, and shifts all crop plans by one crop year.
#include "core/tevfenster.h"
#include "platform/datenbank.h"

class QCheckBox;
class QProgressBar;

class M_Aktualisierungen : public TevFenster {
    Q_OBJECT
public:
    explicit M_Aktualisierungen(QWidget* parent = nullptr);
    void laden() override;
    void aktivieren() override;
    // The boxes of the kinds 0..4 (Saaten .. Anbauplanungen).
    QCheckBox* art(int i) const { return kon_[i]; }

private:
    void starten();
    void verschieben(int index);

    Datenbank db_;
    QCheckBox* kon_[5] = {};
    QProgressBar* meter_ = nullptr;
};
