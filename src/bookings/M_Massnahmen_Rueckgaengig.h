#pragma once
// The undo window: lists the undo journal, newest entry first, and undoes a chosen entry by
// deleting exactly the rows whose IDs it holds. Closing after undoing rewrites the journal and
// opens the data-update window.
#include "core/tevfenster.h"

class QListWidget;
class QCheckBox;

class M_Massnahmen_Rueckgaengig : public TevFenster {
    Q_OBJECT
public:
    explicit M_Massnahmen_Rueckgaengig(QWidget* parent = nullptr);
    void laden() override;
    void aktivieren() override;

private:
    void rueckgaengig();
    void schliessen();

    QListWidget* li_ = nullptr;
    QCheckBox* kon_ = nullptr;
    int ladeanzahl_ = 0;
    bool schliesst_ = false;
};
