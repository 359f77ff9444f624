/*
 * Checks an opened month calendar against its date box and collects each broken condition as
 * German text joined by semicolons, so an empty string means every check passed; nutzertippt sends
 * keystrokes to whatever widget currently takes keyboard input.
 */
#include "kalenderpruefung.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QScreen>
#include <QTest>

std::string kalenderfehler(const QCalendarWidget* kalender, const QWidget* datum) {
    if (!kalender || !datum) return "kein Kalender oder kein Datumsfeld";
    if (!kalender->isVisible()) return "nicht offen";
    QStringList f;
    // A calendar that is not a top-level window sits inside another window that can clip it; the
    // message names that window's objectName.
    if (!kalender->isWindow())
        f << QStringLiteral("liegt im Fenster %1, das ihn beschneidet").arg(kalender->window()->objectName());
    const QSize noetig = kalender->sizeHint();
    if (kalender->width() < noetig.width() || kalender->height() < noetig.height())
        f << QStringLiteral("kleiner als nötig: %1x%2 < %3x%4")
                 .arg(kalender->width())
                 .arg(kalender->height())
                 .arg(noetig.width())
                 .arg(noetig.height());
    const QRect rahmen = kalender->frameGeometry();
    const QRect schirm = datum->screen()->availableGeometry();
    if (!schirm.contains(rahmen))
        f << QStringLiteral("nicht ganz auf dem Schirm: %1,%2 %3x%4")
                 .arg(rahmen.x())
                 .arg(rahmen.y())
                 .arg(rahmen.width())
                 .arg(rahmen.height());
    const QRect feld(datum->mapToGlobal(QPoint(0, 0)), datum->size());
    // The frame must overlap the box horizontally and touch it vertically, with its top right
    // under the box or its bottom right over it. Example: a box at y 100 with height 24 has bottom
    // 123, so a calendar below it must start at y 124.
    const bool nebeneinander = rahmen.left() <= feld.right() && rahmen.right() >= feld.left();
    if (!nebeneinander || (rahmen.top() != feld.bottom() + 1 && rahmen.bottom() != feld.top() - 1))
        f << QStringLiteral("nicht am Datumsfeld: %1,%2 neben %3,%4 %5x%6")
                 .arg(rahmen.x())
                 .arg(rahmen.y())
                 .arg(feld.x())
                 .arg(feld.y())
                 .arg(feld.width())
                 .arg(feld.height());
    if (datum->window()->focusWidget() != datum)
        f << QStringLiteral("den Fokus hat %1")
                 .arg(datum->window()->focusWidget() ? datum->window()->focusWidget()->objectName()
                                                     : QStringLiteral("niemand"));
    return f.join(QStringLiteral("; ")).toStdString();
}

void nutzertippt(const QString& text) {
    QWidget* ziel = QApplication::focusWidget();
    // The order of choice is the focused widget, then an active popup, then the active window;
    // with none of them the text is dropped.
    if (!ziel) ziel = QApplication::activePopupWidget();
    if (!ziel) ziel = QApplication::activeWindow();
    if (ziel) QTest::keyClicks(ziel, text);
}
