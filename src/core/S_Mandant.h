#pragma once
// "Mandanten-Verwaltung": a new client (empty or as a copy), a switch to another client, and
// the deletion of a client.
#include "core/tevfenster.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

class S_Mandant : public TevFenster {
    Q_OBJECT
public:
    explicit S_Mandant(QWidget* parent = nullptr);
    void laden() override;
    void aktivieren() override;

private:
    void neuermandant();
    void wechseln();
    void loeschen();

    QTabWidget* sstab_;
    QRadioButton* leer_;
    QRadioButton* kopie_;
    QComboBox* kom_[3];
    QLineEdit* t_;
};
