#pragma once
// "Deckungsbeitrag (...)": the cost report per resource in the mode the menu entry handed over
// (kinds of work, fertilisers, agents, crops harvested or sown, vehicles, machines, persons).
#include "reports/berichtsrahmen.h"

class B_Deckungsbeitrag_Arbeitsart : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Deckungsbeitrag_Arbeitsart(QWidget* eltern = nullptr);

protected:
    void listen(int knopf) override;

private:
    // The mode is taken when the dialog opens: the list window's Excel export empties the
    // hand-over text, and a second run must still list the same mode.
    QString modus_;
};
