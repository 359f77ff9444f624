#pragma once
// Enters one appointment (Termine) or changes the row current in the list window.
#include "farm/betriebssatzfenster.h"

class V_Termine_Buchen : public Betriebssatzfenster {
    Q_OBJECT
public:
    explicit V_Termine_Buchen(Stammliste* liste, QWidget* parent = nullptr);

    // The repetition chosen in kom(0).
    QString wiederholung() const;

protected:
    void fuellenneu() override;
    void fuellenaendern(int zeile) override;
    bool eingabenpruefen() override;
    void schreiben(Datensatzgruppe& rs) override;

private:
    QComboBox* wiederholung_;
};
