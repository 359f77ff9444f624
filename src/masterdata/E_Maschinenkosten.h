#pragma once
// The cost calculator of vehicles and machines: yearly and hourly costs from purchase price,
// loan, rest value, interest, fixed costs, useful life, repairs, hours of use and operating
// supplies. "Schließen und &Kosten je h übernehmen" hands the total per hour back through
// `uebergabetext`.
#include <QList>

#include "masterdata/maschinenkosten.h"
#include "core/tevfenster.h"

class QLabel;
class QLineEdit;

class E_Maschinenkosten : public TevFenster {
    Q_OBJECT
public:
    explicit E_Maschinenkosten(QWidget* parent = nullptr);
    void laden() override;
    // Every activation (the first showing, the return from the help window) recalculates and
    // forgets an earlier hand-over.
    void aktivieren() override;
    void neuberechnen(int verlassen);

private:
    QList<QLineEdit*> t_;
    QList<QLabel*> bezverbrauch_, bezjahr_, bezh_;
};
