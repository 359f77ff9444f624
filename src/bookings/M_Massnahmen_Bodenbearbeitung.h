#pragma once
// The soil-cultivation booking window, for any other field work too: a kind of work with its
// expenses and income per ha, in total and per hour, the working depth and a remark, on the
// current field or spread over the marked fields by costs; the kind of work's defaults, and a
// kind of work the master data lack.
#include "bookings/buchungsfenster.h"

class M_Massnahmen_Bodenbearbeitung : public Buchungsfenster {
    Q_OBJECT
public:
    explicit M_Massnahmen_Bodenbearbeitung(QWidget* parent = nullptr);

protected:
    void listenfuellen() override;
    void produktuebernehmen(int index) override;
    Kostenzeile produktkosten() const override;
    bool pruefen() override;
    QString journalbeschreibung() const override;
    void stammproduktanlegen() override;
};
