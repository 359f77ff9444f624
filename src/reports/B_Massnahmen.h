#pragma once
// "Maßnahmen listen": the bookings of one booking table with the columns the user picks.
#include "reports/berichtsrahmen.h"

class QRadioButton;

class B_Massnahmen : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Massnahmen(QWidget* eltern = nullptr);

    int listenwahl() const;  // the ticked optilist, 0..7

protected:
    void listen(int knopf) override;
    void mitgliedladen() override;

private:
    void listewaehlen(int liste);

    QList<QRadioButton*> optilist_;
    bool geladen_ = false;
};
