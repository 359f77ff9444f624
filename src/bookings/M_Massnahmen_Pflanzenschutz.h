#pragma once
// The plant-protection booking window: one pass with up to five agents on the current field or
// spread over the marked fields, with the agents' defaults, the waiting time, the take-over of
// the planned agents ("ABP") and the legal checks before the save.
#include "bookings/buchungsfenster.h"

class M_Massnahmen_Pflanzenschutz : public Buchungsfenster {
    Q_OBJECT
public:
    explicit M_Massnahmen_Pflanzenschutz(QWidget* parent = nullptr);

    // wartezeitberechnen: t(2) becomes the latest end of the agents' waiting times.
    void wartezeitberechnen();

protected:
    void listenfuellen() override;
    void produktuebernehmen(int index) override;
    void neuleeren() override;
    void datumverlassen() override { wartezeitberechnen(); }
    bool pruefen() override;
    void lagerabgang(int anzahl) override;
    Spaltenwerte neuesprodukt(int n, const QString& name) override;

private:
    std::array<QString, 5> mittel() const;
};
