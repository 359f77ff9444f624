#pragma once
// Pieces that every booking window shows and handles alike, whether it stands on the
// booking-window base or, without work block and costs, on the plain window base: the head with
// the current field, the calendar beside the date, the OK buttons and the move of the booking
// list after a save in "Ändern".
#include <QColor>
#include <QPalette>
#include <array>
#include <functional>

class QCalendarWidget;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

struct Schlagkopf {
    QGroupBox* rahmen = nullptr;
    std::array<QLabel*, 7> bezschlag{};  // Schlag, Parzelle, Größe, Bewirtschaftet, the three crops
};
Schlagkopf schlagkopfbauen(QWidget* eltern);
// Fills the head from the current row of the main window's field list.
void schlagkopffuellen(const std::array<QLabel*, 7>& bezschlag);

struct Okknoepfe {
    std::array<QPushButton*, 3> ok{};  // "&OK", "OK + &Vorheriger", "OK + &Nächster"
    QPushButton* abbrechen = nullptr;
};
// The buttons, added to `zeile` as ok(1), ok(2), ok(0), abbrechen; `speichern` gets the index.
Okknoepfe okknoepfebauen(QWidget* eltern, QHBoxLayout* zeile, const std::function<void(int)>& speichern);

// The month calendar (a pop-up, hidden; monatskalenderumschalten shows it beside its box): a
// click on a date writes it completed into the box `datum` returns, hides the calendar and puts
// the focus into the box.
QCalendarWidget* kalenderbauen(QWidget* eltern, const std::function<QLineEdit*()>& datum);

// After a save in "Ändern": the booking list reads its list again and moves on (knopf 2) or back
// (knopf 1), wrapping at both ends.
void buchungslistebewegen(int knopf);

// Sets one colour of a widget's palette (the blue of the boxes, the colours of the cost rows).
void farbesetzen(QWidget* w, QPalette::ColorRole rolle, const QColor& farbe);
