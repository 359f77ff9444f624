#pragma once
// "Schläge selektieren": sets and clears Selektiert of fields by criteria. Stays open for any
// number of selections; every button asks the main window to re-read its list.
#include "platform/datenbank.h"
#include "core/tevfenster.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class S_Schlag_selektieren : public TevFenster {
    Q_OBJECT
public:
    explicit S_Schlag_selektieren(QWidget* eltern = nullptr);
    void laden() override;

    // entselekt(0..2): clear all, select all, invert (the last only in the chosen crop year).
    void entselekt(int index);
    // selektpacht(0..7): by ownership (0..3, 7), main field (4), crop plan (5), parcel (6).
    void selektpacht(int index);
    // Keeps the check box and the combo texts in the settings, then closes.
    void schliessen();
    // Esc closes as "Schließen" does, so the settings are always kept.
    void reject() override { schliessen(); }

private:
    // Marks the chosen crop year's rows of the given field IDs.
    void selektiereids(const QString& sql, const Werte& werte);

    QCheckBox* kon_;
    QComboBox* komschlag_;
    QComboBox* komanbau_[3];
    QComboBox* komflur_;
};
