#pragma once
// The manual fertiliser-mix calculation "Manuelle Düngemittelberechnung": up to five fertilisers
// with their quantities, costs and nutrients, the targets of the last proposal beside them;
// the mix saved to and loaded from *.MAN files.
#include <array>

#include "core/tevfenster.h"
#include "fertiliser/duengemischung.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class D_ManuelleDuengeberechnung : public TevFenster {
    Q_OBJECT
public:
    explicit D_ManuelleDuengeberechnung(QWidget* parent = nullptr);

    void laden() override;
    void aktivieren() override;

    // "&Neu": empty rows, or the mix handed over by the automatic calculation.
    void neu();
    void speichern();
    void oeffnen();
    void beenden();

    // The automatic calculation sets the targets it worked with.
    void sollwertesetzen(const std::array<QString, 6>& texte);

    // Every way of closing runs the close with its question.
    void reject() override { beenden(); }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void waehlen(int i, int position);
    void mittelwahl(int i);
    void mengepruefen(int i);
    void laufgeaendert(int i, int p);
    void maximumpruefen();
    void zeileberechnen(int i);
    void summenberechnen();
    void uebernehmen(const Mischungsdatei& m);

    int eingabegeaendert_ = -1;
    bool geschlossen_ = false;
    std::array<std::array<float, 6>, 5> gehalte_{};
    QComboBox* kom_[5];
    QLabel* bezkost_[5];
    QLineEdit* tmenge_[5];
    QSlider* lauf_[5];
    QLabel* bezgeskost_[5];
    QLabel* naehrstoff_[5][6];
    QLabel* bezsumme_[9];
    QLineEdit* t_;
    QGroupBox* ziele_;
    QLabel* beztoleranz_[6];
    QList<QPushButton*> knoepfe_;
};
