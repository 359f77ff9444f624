#pragma once
// Enters one stock movement (Lagerbuchungen) or changes the movement current in the stock
// window; every save brings the article's level up to date in the same transaction, warns
// below the minimum and offers to create a missing article.
#include "bookings/lagerbestand.h"
#include "farm/betriebssatzfenster.h"

class V_Lagerbuchungen : public Betriebssatzfenster {
    Q_OBJECT
public:
    explicit V_Lagerbuchungen(Stammliste* liste, QWidget* parent = nullptr);

    // A group picked from the list of kom(0): when exactly one article has it, that article
    // goes into kom(1).
    void gruppegewaehlt();

protected:
    void ladenzusatz() override;
    void fuellenneu() override;
    void fuellenaendern(int zeile) override;
    void uebergabe() override;
    bool eingabenpruefen() override;
    bool nachpruefen() override;
    void schreiben(Datensatzgruppe& rs) override;
    void mitschreiben(Datensatzgruppe& rs) override;
    void nachspeichern() override;

private:
    QString altgruppe_, altartikel_;
    float altein_ = 0, altaus_ = 0;
    bool anlegen_ = false;  // the article is missing and the user wants it created
    bool angelegt_ = false;
    Lagerstand stand_;
};
