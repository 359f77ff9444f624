#pragma once
// The up and down arrows beside a year box: a click steps by one (+1 up, -1 down) through the
// callback; the arrows take no focus, so the focus stays in the box being edited.
#include <QAbstractSpinBox>
#include <functional>

class Aufab : public QAbstractSpinBox {
public:
    Aufab(std::function<void(int)> schritt, QWidget* eltern);
    void stepBy(int schritte) override;

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    std::function<void(int)> schritt_;
};
