#pragma once
// "Deckungsbeitrag nach Schlägen": the contribution margin of every field of the scope, per
// parcel, per field or as the farm total, in amounts or per ha.
#include "reports/berichtsrahmen.h"

class QCheckBox;

class B_Deckungsbeitrag_Schlag : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Deckungsbeitrag_Schlag(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;

private:
    // The rule between the three boxes when box `index` becomes ticked.
    void zusammenfassenklick(int index);

    QCheckBox* konschlagzusammen_[3] = {nullptr, nullptr, nullptr};
};
