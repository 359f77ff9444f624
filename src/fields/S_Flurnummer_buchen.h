#pragma once
// The parcel window "Flurnummern eingeben/ändern": one parcel (a Flurnummern row) of the main
// window's current field in the chosen crop year, new or changed, stored at every OK.
#include "platform/datenbank.h"
#include "core/tevfenster.h"

class Feldliste;
class QComboBox;
class QLineEdit;
class QPushButton;

class S_Flurnummer_buchen : public TevFenster {
    Q_OBJECT
public:
    // `flurliste` is the opener's parcel list (current row, cells "ID", "Flurnummer", "Größe_ha",
    // "Eigentum", "Pächter_Flurnr"), whose current row "OK + Vorheriger/Nächster" move; the
    // window places itself relative to `schlagfenster`. `eingabemodus` says "Neu" or "Ändern".
    S_Flurnummer_buchen(Feldliste* flurliste, QWidget* schlagfenster, QWidget* parent = nullptr);

    void laden() override;
    // The OK buttons: 0 "&OK", 1 "OK + &Vorheriger", 2 "OK + &Nächster".
    void speichern(int index);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void fuellen();
    bool neu() const;

    Feldliste* flurliste_;
    QWidget* schlagfenster_;
    Datensatzgruppe flurnummern_;
    QLineEdit* flurnummer_;  // t(0)
    QLineEdit* groesse_;     // tz(0)
    QComboBox* eigentum_;    // kom(0)
    QComboBox* paechter_;    // kom(1)
    QPushButton* ok_[3];
};
