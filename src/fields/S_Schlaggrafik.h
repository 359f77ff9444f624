#pragma once
// The picture window "Schlag-Grafik": shows and prints the picture file whose path is in
// `uebergabetext`, headed by the main window's current field.
#include "core/tevfenster.h"

class QLabel;

class S_Schlaggrafik : public TevFenster {
    Q_OBJECT
public:
    explicit S_Schlaggrafik(QWidget* parent = nullptr);
    void laden() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLabel* label_[2];
    QLabel* bild_;
    qint64 dateilaenge_ = 0;
};
