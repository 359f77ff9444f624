#pragma once
// Enters one maintenance or repair cost or income (Reperaturkosten) of a vehicle or a machine,
// or changes the row current in the list window.
#include "farm/betriebssatzfenster.h"

class V_WartungReperatur_Buchen : public Betriebssatzfenster {
    Q_OBJECT
public:
    explicit V_WartungReperatur_Buchen(Stammliste* liste, QWidget* parent = nullptr);

    // A kind of repair picked from its list: the amounts, vehicle, machine and remark of the
    // newest row of that kind.
    void artgewaehlt();

protected:
    void ladenzusatz() override;
    void fuellenneu() override;
    void fuellenaendern(int zeile) override;
    QWidget* erstesfeld() const override;
    bool eingabenpruefen() override;
    void schreiben(Datensatzgruppe& rs) override;
    void nachspeichern() override;

private:
    QComboBox* art_;
};
