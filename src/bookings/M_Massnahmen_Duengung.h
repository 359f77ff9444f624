#pragma once
// The fertilising booking window: one pass with up to five fertilisers on the current field or
// spread over the marked fields, with the fertilisers' defaults, the sewage-sludge flag, the
// take-over of the planned fertilisers ("ABP"), the checks before the save, and beside the boxes
// the field's fertiliser need in the chosen crop year.
#include <array>

#include "bookings/buchungsfenster.h"

class QCheckBox;
class QLabel;

class M_Massnahmen_Duengung : public Buchungsfenster {
    Q_OBJECT
public:
    explicit M_Massnahmen_Duengung(QWidget* parent = nullptr);
    void aktivieren() override;

protected:
    void listenfuellen() override;
    void aendernfuellen(const Datensatzgruppe& rs) override;
    bool pruefen() override;
    void zusatzwerte(Spaltenwerte& werte) override;
    void lagerabgang(int anzahl) override;
    Spaltenwerte neuesprodukt(int n, const QString& name) override;

private:
    // The nutrient panel: Soll, Ist and Rest of the current field in kg per ha.
    void duengebedarfanzeigen();

    QCheckBox* klaerschlamm_ = nullptr;
    std::array<QLabel*, 27> bezd_{};
};
