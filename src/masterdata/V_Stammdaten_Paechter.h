#pragma once
// Lessors and lessees (Pächter): name, address, bank data, lease period, receipts and payments
// per hectare; banks and remarks feed their pick lists.
#include "masterdata/stammsatzfenster.h"

class QCalendarWidget;
class QComboBox;

class V_Stammdaten_Paechter : public Stammsatzfenster {
    Q_OBJECT
public:
    explicit V_Stammdaten_Paechter(Stammliste* liste = nullptr, QWidget* parent = nullptr);

protected:
    void ladenzusatz() override;
    void fuellenneu() override;
    void fuellenaendern(int zeile) override;
    bool vorpruefen() override;
    void schreiben(Datensatzgruppe& rs) override;

private:
    void bankgewaehlt();
    void bankanbieten();
    void kombiverlassen(int k);
    void kalendertag(const QDate& tag);

    QComboBox* kom_[2] = {};
    QCalendarWidget* calend_ = nullptr;
    int kalenderfeld_ = 0;
};
