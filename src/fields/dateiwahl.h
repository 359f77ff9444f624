#pragma once
// The open-file dialog of the field window, replaceable in tests.
#include <QString>
#include <functional>

class QWidget;

// Asks for an existing picture file starting in `ordner`; "" when cancelled.
QString grafikdateiwaehlen(QWidget* eltern, const QString& ordner);
// Tests: answers in place of the dialog (an empty function restores it).
void grafikdateiwahlsetzen(std::function<QString()> wahl);
