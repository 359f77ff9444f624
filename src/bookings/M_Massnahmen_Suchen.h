#pragma once
// The booking search window: a master entry of a kind in the left grid, the bookings that name
// it on the fields of a scope within a time range in the right grid; a found booking opens in
// the booking list, the found list goes to the list window.
#include "core/tevfenster.h"
#include "platform/datenbank.h"

class QComboBox;
class QRadioButton;
class QLineEdit;
class QLabel;
class QCalendarWidget;
class Raster;

class M_Massnahmen_Suchen : public TevFenster {
    Q_OBJECT
public:
    explicit M_Massnahmen_Suchen(QWidget* parent = nullptr);
    void laden() override;
    void aktivieren() override;

    void zeitraumanzeigen();
    void massnahmensuchen();
    void massnahmeoeffnen();

private:
    void stammlisteladen(int art);
    void zeitoptionsetzen(int i);  // ticks option i; a change acts like a click on it
    void zeitoptiongeklickt(int i);
    void jahrverlassen(int i);
    void listen();
    void schliessen();
    int zeitmodus() const;
    int art() const;

    Datenbank db_;
    QComboBox* komschlag_ = nullptr;
    QRadioButton* optizeit_[4] = {};
    QLineEdit* t_[4] = {};
    QLabel* bezdatum_[2] = {};
    QCalendarWidget* calend_ = nullptr;
    QRadioButton* optilist_[5] = {};
    Raster* gridre_ = nullptr;
    Raster* gridli_ = nullptr;
    int kalenderziel_ = 2;
    bool laedt_ = false;
};
