#pragma once
// "Stammdaten importieren": lists the records of one import file (crops, fertilisers or agents),
// the user marks the wanted ones and takes them into the master data.
#include <QList>
#include <QStringList>

#include "platform/datenbank.h"
#include "masterdata/stammdatenimport.h"
#include "core/tevfenster.h"

class QRadioButton;
class QTableWidget;

class V_Stammdaten_Import : public TevFenster {
    Q_OBJECT
public:
    explicit V_Stammdaten_Import(QWidget* parent = nullptr);

    void laden() override;
    void aktivieren() override { fuellen(); }

    // Fills the list from the file of the chosen kind.
    void fuellen();
    // Takes the marked records into the master data.
    void importieren();

private:
    Importart gewaehlt() const;

    Datenbank db_;
    QList<QRadioButton*> opti_;
    QTableWidget* li_;
    QList<QStringList> datensaetze_;  // the rows of the list, in its order
    int fehlerhaft_ = 0;              // lines of the file that could not be read
};
