#pragma once
// The N-min update window: a date and an Nmin value for the newest soil test of every marked field.
#include "bookings/nminaktualisierung.h"
#include "core/tevfenster.h"
#include "platform/datenbank.h"

class QLineEdit;
class QCalendarWidget;

class M_Massnahmen_N_Aktualisierung : public TevFenster {
    Q_OBJECT
public:
    explicit M_Massnahmen_N_Aktualisierung(QWidget* parent = nullptr);
    void laden() override;
    void aktivieren() override;

private:
    void aktualisieren();

    Datenbank db_;
    Nminauswahl auswahl_;
    QLineEdit* t0_ = nullptr;
    QLineEdit* tz0_ = nullptr;
    QCalendarWidget* calend_ = nullptr;
};
