#pragma once
// Pieces the small windows of the booking core share: the date box's calendar and the question
// for the date a marked row is copied to.
#include <QString>
#include <functional>

class TevFenster;
class QWidget;
class QLineEdit;
class QPushButton;
class QCalendarWidget;

// The calendar button `calender(0)` and the month calendar `calend` (hidden, set to today) of a
// date box: the button shows or hides the calendar, a picked date goes completed into the box,
// typing hides the calendar, leaving the box completes its date (an invalid one empties it) and
// then runs `nachverlassen`. The caller places both widgets.
struct Datumskalender {
    QPushButton* knopf;
    QCalendarWidget* kalender;
};
Datumskalender datumskalender(TevFenster* fenster, QWidget* eltern, QLineEdit* datum,
                              std::function<void()> nachverlassen = {});

// Asks for the new date of a copy: the completed date, or "" when the answer was empty (nothing
// said) or no date ("Die markierte Buchung wurde nicht kopiert." shown).
QString kopierdatumerfragen();
