#pragma once
// Vehicles (StammFahrzeug): name, year of construction, power in PS and KW, cost rates, notes.
#include "masterdata/stammsatzfenster.h"

// The power conversions of the vehicle window, each to two decimals.
QString psinkw(const QString& ps);
QString kwinps(const QString& kw);

class V_Stammdaten_Fahrzeug : public Stammsatzfenster {
    Q_OBJECT
public:
    explicit V_Stammdaten_Fahrzeug(Stammliste* liste = nullptr, QWidget* parent = nullptr);

protected:
    void fuellenneu() override;
    void fuellenaendern(int zeile) override;
    void zahlabgeleitet(int index) override;
    void schreiben(Datensatzgruppe& rs) override;
};
