#pragma once
// The field-cost booking window "Maßnahmen Schlagbezogene Kosten eingeben/ändern" on the
// booking-window base: insurance, drying, interest, other expenses and incomes and the
// compensation payment of a crop year for the current field or spread over the marked fields;
// the compensation payment per ha can be taken from the field's main-crop plan.
#include "bookings/buchungsfenster.h"

class M_Massnahmen_Schlagkosten : public Buchungsfenster {
    Q_OBJECT
public:
    explicit M_Massnahmen_Schlagkosten(QWidget* parent = nullptr);

    // "Ausgleichszahlung lt. Anbau-Planung".
    void ausgleichuebernehmen();

protected:
    void listenfuellen() override;
    bool pruefen() override;
    QString journalbeschreibung() const override;
    Kostentafel kostentafelberechnen() const override;

private:
    QString journalkosten_;  // Kosten Gesamt as shown when OK was pressed
};
