#pragma once
// The file dialog of the manual fertiliser mix (*.MAN), replaceable in tests.
#include <QString>
#include <functional>

class QWidget;

// Asks for a *.MAN file to open (`speichern` false) or to save; "" when cancelled.
QString mischungsdateiwaehlen(QWidget* eltern, bool speichern);
// Tests: answers in place of the dialog (an empty function restores it).
void mischungsdateiwahlsetzen(std::function<QString(bool speichern)> wahl);
