#pragma once
// The window "Schläge zusammenfügen": merges the two marked fields of the main window's list
// into one new field of the chosen crop year.
#include "core/tevfenster.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class S_Schlag_zusammenfuegen : public TevFenster {
    Q_OBJECT
public:
    explicit S_Schlag_zusammenfuegen(QWidget* parent = nullptr);
    void laden() override;
    // "Schlagzusammen&führung starten".
    void zusammenfuehren();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    QLabel* bez_[10];
    QLineEdit* t_[2];
    QLineEdit* tz_[3];
    QCheckBox* kon_;
    qint64 ids_[2] = {0, 0};
};
