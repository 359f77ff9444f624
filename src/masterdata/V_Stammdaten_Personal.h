#pragma once
// Staff (StammPersonal): name, profession, wage per hour, usual number of persons, employment
// and a remark.
#include "masterdata/stammsatzfenster.h"

class QComboBox;

class V_Stammdaten_Personal : public Stammsatzfenster {
    Q_OBJECT
public:
    explicit V_Stammdaten_Personal(Stammliste* liste = nullptr, QWidget* parent = nullptr);

protected:
    void fuellenneu() override;
    void fuellenaendern(int zeile) override;
    bool nachpruefen() override;
    void schreiben(Datensatzgruppe& rs) override;

private:
    QComboBox* kom_;
};
