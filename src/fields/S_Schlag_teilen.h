#pragma once
// The window "Schläge teilen": splits the main list's current field into two new fields.
#include "fields/schlagteilen.h"
#include "core/tevfenster.h"

class QLabel;
class QLineEdit;
class QPushButton;

class S_Schlag_teilen : public TevFenster {
    Q_OBJECT
public:
    explicit S_Schlag_teilen(QWidget* parent = nullptr);
    // Shows the current field of the main list in the labels.
    void laden() override;

    // Tests: called after each step of the split (see schlagteilen).
    void teilungsschrittsetzen(Teilungsschritt schritt) { nachschritt_ = std::move(schritt); }

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void starten();
    void schliessen();

    QLabel* bez_[5];
    QLineEdit* t_[4];
    QLineEdit* tz_[6];
    Teilungsschritt nachschritt_;
};
