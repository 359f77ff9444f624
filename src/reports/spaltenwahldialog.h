#pragma once
// The dialogs of the column-choice lists (soil tests, nematode findings): the frame with a column
// list, a sort box and descending order, whose run lists the chosen columns of one table.
#include "reports/berichtsrahmen.h"
#include "reports/spaltenwahlliste.h"

class Spaltenwahldialog : public Berichtsrahmen {
    Q_OBJECT
public:
    // `aufbau` names the window and its kept settings; its columns and sort entries are those of `wahl`.
    Spaltenwahldialog(Berichtsaufbau aufbau, Spaltenwahl wahl, QWidget* eltern);

protected:
    void listen(int knopf) override;
    // Before the statement: a member may correct the choices (false ends the run).
    virtual bool vordemlauf() { return true; }
    virtual bool nurletzte() const { return false; }

    const Spaltenwahl wahl_;
};
