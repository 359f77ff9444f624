#pragma once
// The fertilising booking window: one pass with up to five fertilisers on the current field or
// spread over the marked fields, with the fertilisers' defaults, the sewage-sludge flag, the
// take-over of the planned fertilisers ("ABP") and the checks before the save.
#include "bookings/buchungsfenster.h"

class QCheckBox;

class M_Massnahmen_Duengung : public Buchungsfenster {
    Q_OBJECT
public:
    explicit M_Massnahmen_Duengung(QWidget* parent = nullptr);

protected:
    void listenfuellen() override;
    void aendernfuellen(const Datensatzgruppe& rs) override;
    bool pruefen() override;
    void zusatzwerte(Spaltenwerte& werte) override;
    void lagerabgang(int anzahl) override;
    Spaltenwerte neuesprodukt(int n, const QString& name) override;

private:
    QCheckBox* klaerschlamm_ = nullptr;
};
