#pragma once
// The month calendar of a window's date boxes. It opens as a pop-up window of its own beside the
// box it fills, so no dialog, however small, cuts it, and it always lies whole on the screen.
class QCalendarWidget;
class QToolButton;
class QWidget;

// The button "..." beside date box `index` that opens and closes the calendar: `calender(index)`,
// never taking the focus from the box.
QToolButton* kalenderknopf(QWidget* eltern, int index = 0);

// The hidden calendar `calend` of `eltern`'s window. A character typed while it is open closes
// it and goes to the box that has the focus, as typing into a date box does; Escape or a click
// outside closes it.
QCalendarWidget* monatskalender(QWidget* eltern);

// Gives `datum` the focus and shows the calendar at its full size just below the box, or above
// it where the screen ends below; moved sideways or up as far as needed to lie on the screen.
void monatskalenderzeigen(QCalendarWidget* kalender, QWidget* datum);

// The click of a calendar button: shows a hidden calendar beside `datum`, hides a shown one.
void monatskalenderumschalten(QCalendarWidget* kalender, QWidget* datum);
