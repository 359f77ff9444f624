#pragma once
// Enters one stock article (Lagerartikel) or changes the article current in the stock window;
// a changed group or name may be carried into the movements.
#include "farm/betriebssatzfenster.h"

class V_Lagerartikel : public Betriebssatzfenster {
    Q_OBJECT
public:
    explicit V_Lagerartikel(Stammliste* liste, QWidget* parent = nullptr);

protected:
    void ladenzusatz() override;
    void fuellenneu() override;
    void fuellenaendern(int zeile) override;
    bool eingabenpruefen() override;
    bool schluesseleindeutig() override;
    void schreiben(Datensatzgruppe& rs) override;
    void nachspeichern() override;
    void umbenennen() override;
    QWidget* erstesfeld() const override;

private:
    QString altgruppe_, altartikel_;
};
