#pragma once
// Pieces the small windows of the booking core share: the date box's calendar and the question
// for the date a marked row is copied to.
#include <QString>
#include <functional>

#include "core/tastendruck.h"

class TevFenster;
class QWidget;
class QLineEdit;
class QToolButton;
class QCalendarWidget;

// The calendar button `calender(0)` and the month calendar `calend` (a pop-up, hidden, set to
// today) of a date box: the button shows the calendar beside the box or hides it, a picked date
// goes completed into the box, every character key typed into the box hides the calendar (also
// one its filter swallows), leaving the box completes its date (an invalid one empties it) and
// then runs `nachverlassen`. The caller places the button.
struct Datumskalender {
    QToolButton* knopf;
    QCalendarWidget* kalender;
};
Datumskalender datumskalender(TevFenster* fenster, QWidget* eltern, QLineEdit* datum,
                              std::function<void()> nachverlassen = {});

// The copy of the marked row to a new date, as the booking list and the observation list do it:
// without a marked row its message; the question for the date (an empty answer ends quietly, no
// date gives "Die markierte Buchung wurde nicht kopiert."); `kopieren` writes the copy and returns
// its new ID (0: not copied, the same message); then the tone, `danach` (the list read again) and
// the message naming the date.
void markiertkopieren(bool markiert, const std::function<qint64(const QString& datum)>& kopieren,
                      const std::function<void()>& danach);
