#pragma once
// The harvest booking window: crop and variety with yield, revenue and quality on the current
// field or spread over the marked fields, the quality adjustment and the revenue in the cost
// panel, the crop's defaults, the take-over of the latest sowing ("LS"), the check against the
// waiting times of the plant protection, and a crop the master data lack.
#include "bookings/buchungsfenster.h"

class M_Massnahmen_Ernte : public Buchungsfenster {
    Q_OBJECT
public:
    explicit M_Massnahmen_Ernte(QWidget* parent = nullptr);

    // The take-over of the crop of the current field's latest sowing.
    void letztesaatuebernehmen();

protected:
    void listenfuellen() override;
    void produktuebernehmen(int index) override;
    Kostenzeile produktkosten() const override;
    Kostenzeile zeile5kosten() const override;
    void neuleeren() override;
    bool pruefen() override;
    QString journalbeschreibung() const override;
    void stammproduktanlegen() override;

private:
    bool wartezeitfragen();
};
