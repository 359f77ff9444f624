#pragma once
// "Deckungsbeitrag nach Früchten": the contribution margin of every main crop of a harvest year.
#include "reports/berichtsrahmen.h"

class B_Deckungsbeitrag_Frucht : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Deckungsbeitrag_Frucht(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;
};
