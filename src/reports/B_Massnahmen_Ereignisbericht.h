#pragma once
// "Maßnahmen listen (Ereignisbericht)": the operations of each field of the scope as a text
// report in S_INFOS.TXT, shown in the text window.
#include "reports/berichtsrahmen.h"

class B_Massnahmen_Ereignisbericht : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Massnahmen_Ereignisbericht(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;
};
