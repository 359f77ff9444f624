#pragma once
// The content-class editor "Düngegehaltsklassen einstellen": the upper limits of the classes
// A..F per soil class and the fertilising rule per class, of one nutrient at a time, edited in
// place in the farm's tables; built-in sets loaded on request; its close stores the tables and
// grades the newest soil tests again.
#include "core/tevfenster.h"

class QLineEdit;
class QRadioButton;

class D_Duengegehaltsklassen : public TevFenster {
    Q_OBJECT
public:
    explicit D_Duengegehaltsklassen(QWidget* parent = nullptr);

    void laden() override;
    void aktivieren() override;

    // Shows the nutrient 0 P2O5, 1 K2O, 2 MgO.
    void naehrstoffzeigen(int n);
    // Loads built-in set 1 ("Baden Württemberg", i = 0) or 0 (i = 1) after the question.
    void standardladen(int i);
    // Stores, grades again and closes.
    void beenden();
    // The editor has no cancel: closing it in any way stores what it shows.
    void reject() override { beenden(); }

private:
    void grenzeverlassen(int boden, int klasse);
    void regelverlassen(int i);
    void gezeigtesuebernehmen();

    int naehrstoff_ = 0;
    QRadioButton* opti_[3];
    QLineEdit* grenze_[4][6];  // tleicht, tmittel, tschwer, tmoor
    QLineEdit* regel_[12];     // t(0..5) factors, t(6..11) additions
};
