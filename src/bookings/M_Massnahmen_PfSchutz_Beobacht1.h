#pragma once
// Entry of one observation of the booking list's current plant-protection booking, new or the
// observation list's current one, with save and step on.
#include "core/tevfenster.h"
#include "platform/datenbank.h"

class M_Massnahmen_PfSchutz_Beobacht;
class QLineEdit;
class QComboBox;
class QCalendarWidget;
class QPushButton;

class M_Massnahmen_PfSchutz_Beobacht1 : public TevFenster {
    Q_OBJECT
public:
    explicit M_Massnahmen_PfSchutz_Beobacht1(M_Massnahmen_PfSchutz_Beobacht* liste);
    void laden() override;
    void aktivieren() override { fuellen(); }

private:
    void fuellen();
    void datumverlassen();
    void kombiverlassen(int i);
    void speichern(int index);
    int tageseit(const QString& datum) const;

    M_Massnahmen_PfSchutz_Beobacht* liste_;
    Datenbank db_;
    QLineEdit* t0_ = nullptr;
    QLineEdit* tz_[3] = {};
    QComboBox* kom_[9] = {};
    QCalendarWidget* calend_ = nullptr;
    QPushButton* ok_[3] = {};
};
