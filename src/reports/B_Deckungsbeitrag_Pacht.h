#pragma once
// "Deckungsbeitrag (Pacht)": lease receipts and payments per field or per lessee.
#include "reports/berichtsrahmen.h"

class B_Deckungsbeitrag_Pacht : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Deckungsbeitrag_Pacht(QWidget* eltern = nullptr);

protected:
    // ok(0) per field, ok(1) per lessee
    void listen(int knopf) override;
};
