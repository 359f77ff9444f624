#pragma once
// The sowing booking window: crop and variety with the seed, its price and its delivery data on
// the current field or spread over the marked fields, the crop's defaults, the take-over of the
// planned main crop ("ABP"), and with the save the crop plan and crop sequence of every field
// sown and a crop the master data lack.
#include "bookings/buchungsfenster.h"

class QCheckBox;

class M_Massnahmen_Saat : public Buchungsfenster {
    Q_OBJECT
public:
    explicit M_Massnahmen_Saat(QWidget* parent = nullptr);

    // The take-over of the field's main crop planned for the year in the year box.
    void anbauplanuebernehmen();

protected:
    void listenfuellen() override;
    void produktuebernehmen(int index) override;
    Kostenzeile produktkosten() const override;
    void neuleeren() override;
    void aendernfuellen(const Datensatzgruppe& rs) override;
    bool pruefen() override;
    void zusatzwerte(Spaltenwerte& werte) override;
    QString journalbeschreibung() const override;
    void imspeichern() override;
    void stammproduktanlegen() override;
    // The main list shows the booked fields' crop sequence as the save left it.
    void nachspeichern() override;

private:
    QCheckBox* kongen_ = nullptr;
    bool planergaenzen_ = false;  // the answer to the crop-plan question of this save
};
