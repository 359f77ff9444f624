#pragma once
// The automatic fertiliser-mix calculation: up to five fertilisers, six targets and a lead
// nutrient; the cheapest single cover of the lead nutrient, then a tolerance adjustment over all
// chosen fertilisers; the result handed to the manual calculation.
#include <array>

#include "core/tevfenster.h"
#include "fertiliser/duengemischung.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class D_AutomatischeDuengeberechnung : public TevFenster {
    Q_OBJECT
public:
    explicit D_AutomatischeDuengeberechnung(QWidget* parent = nullptr);

    void laden() override;
    void aktivieren() override;

    void mischungzuruecksetzen();
    void mischungoptimieren();
    void sollwerteeinlesen();
    void weitermitmanuell();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void ergebnisanzeigen();

    bool listenbereit_ = false;
    int eingabegeaendert_ = -1;
    Mischungsergebnis ergebnis_;
    std::array<Mischungsslot, 5> slots_{};
    QComboBox* kom_[5];
    QLabel* bezkost_[5];
    QLabel* bezmenge_[5];
    QLabel* bezgeskost_[5];
    QLabel* naehrstoff_[5][6];
    QLabel* bezsumme_[9];
    QLineEdit* t_[6];
    QLabel* beztoleranz_[6];
    QComboBox* komduopti_;
    QCheckBox* konabgleich_;
    QPushButton* sollnaehrstoffeladen_;
    QPushButton* weitermitmanuell_;
    QList<QPushButton*> druckknoepfe_;
};
