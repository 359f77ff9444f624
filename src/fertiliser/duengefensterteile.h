#pragma once
// Pieces the fertiliser-planning windows share: number labels and column heads of the mix
// tables, the keypad's decimal key, the fertiliser names of the lists, and the grading of the
// newest soil tests with its message.
#include <QString>
#include <QStringList>

class QEvent;
class QLabel;
class QObject;

// A right-aligned label for a number, named as the control.
QLabel* zahlfeld(const QString& name, int mindestbreite);
// A centred column head.
QLabel* spaltenkopf(const QString& text);
// The keypad's decimal key types a point into the box; true when the key was taken.
bool dezimalpunkt(QObject* box, QEvent* ev);
// A key press that types into a box: a character key or Enter, even one the box's filter then
// swallows; not Tab, which only moves the focus on, and not a key that types nothing.
bool tipptaste(QEvent* ev);
// Every Mittel of StammDüngemittel in name order, in its stored form.
QStringList duengemittelnamen();
// Grades the newest soil tests of the chosen crop year again when due; a failure is reported.
void gehaltsklassenaktualisieren();
