#pragma once
// "Deckungsbeitrag (Abschreibungen)": the depreciation objects spread over a range of years.
#include "reports/berichtsrahmen.h"

class B_Deckungsbeitrag_Abschreibungen : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Deckungsbeitrag_Abschreibungen(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;
    // the range from three years before to eight years after the chosen crop year
    void mitgliedladen() override;
};
