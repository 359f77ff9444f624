#pragma once
// "Globale Einstellungen": the program-wide settings on three tabs, written to the settings
// file when the window is closed with its button.
#include <QString>

#include "core/tevfenster.h"

// The button "Buchungen neu zuordnen": recomputes the crop year of every booking from its
// date (with `bestaetigen` = 1 after the question) and tells the user how it went.
void jahreneuzuordnen(qint16 bestaetigen);

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;

// The separator entries of the combo box and what each puts into the separator box; the first
// ("Keine Änderung") changes nothing.
struct Trennzeichen {
    QString eintrag;
    QString zeichen;
};
extern const Trennzeichen tabellentrennzeichen[9];

class E_Einstellungen : public TevFenster {
    Q_OBJECT
public:
    explicit E_Einstellungen(QWidget* parent = nullptr);
    void laden() override;
    void aktivieren() override;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void jahreneuzuordnenklick();
    void verschieben(int richtung);
    void kalenderumschalten();
    void beenden();

    QTabWidget* tab_;
    QLineEdit* t_[16];
    QCheckBox* kon_[7];
    QRadioButton* optiwjwechsel_[2];
    QRadioButton* optijahrwechsel_[3];
    QRadioButton* optitext1feld_[2];
    QRadioButton* optiinfos_[3];
    QCheckBox* sortierungaufab_;
    QCheckBox* konreinnaehrstoff_;
    QComboBox* kom_;
    QListWidget* li_;
    QCalendarWidget* calend_;

    qint16 lagerbeimladen_ = 0;  // S[15] when the window opened
    QString abfragebeimladen_;   // T[18] when the window opened
};
