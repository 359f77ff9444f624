#pragma once
// "Maßnahmen listen (Schlagbezogen)": per field its data and, for each chosen kind of booking,
// a table with the chosen columns, as a text report in S_INFOS.TXT for the text window.
#include "reports/berichtsrahmen.h"

class B_Massnahmen_Schlagbezogen : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Massnahmen_Schlagbezogen(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;
};
