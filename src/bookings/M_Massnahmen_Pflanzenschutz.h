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
    // anbauplanuebernehmen: the agents of the field's main-crop plan (button "ABP").
    void anbauplanuebernehmen();

protected:
    void listenfuellen() override;
    void produktuebernehmen(int index) override;
    Kostenzeile produktkosten() const override;
    void neuleeren() override;
    void datumverlassen() override { wartezeitberechnen(); }
    bool pruefen() override;
    void zusatzwerte(Spaltenwerte& werte) override;
    QString journalbeschreibung() const override;
    void lagerabgang(int anzahl) override;
    void fehlendeprodukte() override;
    void nachspeichern() override;

private:
    std::array<QString, 5> mittel() const;
    // The field-dependent checks for every field that receives a row.
    bool schlagpruefungen();
};
