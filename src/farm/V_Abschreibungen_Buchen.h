#pragma once
// Enters one depreciation object (Abschreibungen) or changes the row current in the list
// window; rate, period, amount per year and last year are worked out from one another.
#include "farm/betriebssatzfenster.h"

class V_Abschreibungen_Buchen : public Betriebssatzfenster {
    Q_OBJECT
public:
    explicit V_Abschreibungen_Buchen(Stammliste* liste, QWidget* parent = nullptr);

protected:
    void fuellenneu() override;
    void fuellenaendern(int zeile) override;
    bool eingabenpruefen() override;
    void schreiben(Datensatzgruppe& rs) override;
    void datumabgeleitet(int index) override;
    void zahlabgeleitet(int index) override;
    QWidget* erstesfeld() const override;

private:
    int dauer() const;
    void jahrbetragsetzen();
    void letztesjahrsetzen();
};
