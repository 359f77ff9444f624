#pragma once
// Enters one purchase or sale (Ein_Verkauf) or changes the row current in the list window.
#include "farm/betriebssatzfenster.h"

class V_EinVerkauf_Buchen : public Betriebssatzfenster {
    Q_OBJECT
public:
    explicit V_EinVerkauf_Buchen(Stammliste* liste, QWidget* parent = nullptr);

protected:
    void ladenzusatz() override;
    void fuellenneu() override;
    void fuellenaendern(int zeile) override;
    bool eingabenpruefen() override;
    void schreiben(Datensatzgruppe& rs) override;
    void nachspeichern() override;
};
