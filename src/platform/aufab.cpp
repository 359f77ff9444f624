/*
 * Forwards every arrow step to the callback as +1 or -1, however large the step; the read-only box
 * shows no text.
 */
#include "platform/aufab.h"

#include <QLineEdit>

Aufab::Aufab(std::function<void(int)> schritt, QWidget* eltern)
    : QAbstractSpinBox(eltern), schritt_(std::move(schritt)) {
    setFocusPolicy(Qt::NoFocus);
    setFixedWidth(18);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    lineEdit()->setReadOnly(true);
}

void Aufab::stepBy(int schritte) {
    if (schritte != 0) schritt_(schritte > 0 ? 1 : -1);
}
