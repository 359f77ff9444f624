#pragma once
// "Deckungsbeitrag (Ein- und Verkäufe)": the purchases and sales per product or per customer.
#include "reports/berichtsrahmen.h"

class QRadioButton;

class B_Deckungsbeitrag_EinVerkauf : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Deckungsbeitrag_EinVerkauf(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;

private:
    QRadioButton* optigruppiert_[2] = {nullptr, nullptr};
};
