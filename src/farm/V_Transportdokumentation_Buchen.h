#pragma once
// Enters one storage or transport record (Transportdokumentation) or changes the row current
// in the list window. The chosen action decides which boxes are offered and which the save
// expects; a gap only draws a question.
#include "farm/betriebssatzfenster.h"

class QCheckBox;
class QLabel;

class V_Transportdokumentation_Buchen : public Betriebssatzfenster {
    Q_OBJECT
public:
    explicit V_Transportdokumentation_Buchen(Stammliste* liste, QWidget* parent = nullptr);

    // The selected action.
    QString aktion() const;
    // aktionsfelderzeigen: every box shown, then those the action does not use emptied and hidden.
    void aktionsfelderzeigen();
    // A crop picked from its list: the sorts of that crop, the only one taken at once.
    void fruchtgewaehlt();
    bool belueftet() const;

protected:
    void ladenzusatz() override;
    void fuellenneu() override;
    void fuellenaendern(int zeile) override;
    bool eingabenpruefen() override;
    void schreiben(Datensatzgruppe& rs) override;

private:
    void zeigen(QWidget* feld, bool sichtbar);
    QComboBox* aktion_;
    QComboBox* sorte_;
    QCheckBox* kon_;
};
