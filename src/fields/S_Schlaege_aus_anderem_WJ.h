#pragma once
// The window "Schläge aus einem anderen WJ übernehmen": copies marked fields of another crop
// year with their parcels into the chosen crop year.
#include "fields/schlaegeuebernehmen.h"
#include "core/tevfenster.h"

class QComboBox;
class QListWidget;

class S_Schlaege_aus_anderem_WJ : public TevFenster {
    Q_OBJECT
public:
    explicit S_Schlaege_aus_anderem_WJ(QWidget* parent = nullptr);
    void laden() override;

private:
    // Fills the list with the fields of the year in the year box.
    void schlaglistefuellen();
    void uebernehmen();

    QComboBox* kom_;
    QListWidget* li_;
    bool laedt_ = false;
    QString listenjahr_;  // the year the list shows, "" when it is empty
};
