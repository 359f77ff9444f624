#pragma once
// The fertiliser proposal dialog "Düngevorschläge berechnen": options of the need calculation,
// five list kinds over the fields of a scope, handed to the list window; the reference tables
// and the explanation in the text window.
#include "core/tevfenster.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class Raster;

class D_Duengevorschlag : public TevFenster {
    Q_OBJECT
public:
    explicit D_Duengevorschlag(QWidget* parent = nullptr);

    void laden() override;
    void aktivieren() override;

    // "&Listen": builds the chosen list and shows it in the list window.
    void listen();
    // "&Schließen": stores the options and closes.
    void beenden();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void showEvent(QShowEvent* e) override;

private:
    void prozentpruefen(int i);

    QComboBox* komschlag_;
    QComboBox* kom_;
    QRadioButton* optiauswahl_[5];
    QRadioButton* optizeit_[2];
    QRadioButton* optiberechnung_[2];
    QCheckBox* konberueck_[4];
    QCheckBox* kondbfaktor_;
    QCheckBox* kongruen_;
    QCheckBox* konkg_;
    QCheckBox* konstickstoffreduzierung_;
    QCheckBox* konoptimal_;
    QLineEdit* t_[2];
    QProgressBar* meter_;
    Raster* gridli_;
};
