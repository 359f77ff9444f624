#pragma once
// What a user must see of a month calendar opened with its button: the whole calendar, on the
// screen, beside its date box, with the box holding the focus of its window.
#include <QString>
#include <string>

class QCalendarWidget;
class QWidget;

// Empty when the shown calendar is a window of its own (no dialog cuts it) at its full size,
// wholly on the screen's free area, right below or above `datum`, and `datum` has its window's
// focus; else what is wrong (as text gtest shows).
std::string kalenderfehler(const QCalendarWidget* kalender, const QWidget* datum);

// Types `text` as a user does: into whatever has the keyboard (an open calendar has it).
void nutzertippt(const QString& text);
