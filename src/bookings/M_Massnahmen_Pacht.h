#pragma once
// The lease booking window "Maßnahmen Pacht eingeben/ändern" on the booking-window base: a lease
// payment made or received for the current field or spread over the marked fields, with the
// tenant's master values taken when a known tenant is chosen, the lease period in two further
// date boxes, and a tenant missing from the master data offered after the save.
#include "bookings/buchungsfenster.h"

class M_Massnahmen_Pacht : public Buchungsfenster {
    Q_OBJECT
public:
    explicit M_Massnahmen_Pacht(QWidget* parent = nullptr);

protected:
    void listenfuellen() override;
    void neuleeren() override;
    void aendernfuellen(const Datensatzgruppe& rs) override;
    bool pruefen() override;
    QString journalbeschreibung() const override;
    void stammproduktanlegen() override;  // the tenant, before the remark joins its pick list
    Kostentafel kostentafelberechnen() const override;
    void kombigeaendert(int index) override;
};
