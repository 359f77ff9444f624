/*
 * Grabs shown windows as pictures after a 300 ms wait, taking the screen area of the frame so that
 * a title bar and border drawn by a window manager are included.
 */
#include "fensterbild.h"

#include <QScreen>
#include <QTest>
#include <QWidget>

QPixmap fensterbild(QWidget* w) {
    w->raise();
    w->activateWindow();
    QTest::qWait(300);
    const QRect rahmen = w->frameGeometry();
    // Equal geometries mean nothing drew a frame, so the widget's own contents are grabbed
    // instead.
    if (rahmen == w->geometry() || !w->screen()) return w->grab();
    return w->screen()->grabWindow(0, rahmen.x(), rahmen.y(), rahmen.width(), rahmen.height());
}

QPixmap fensterbild(QWidget* w, QWidget* popup) {
    QTest::qWait(300);
    const QRect bereich = w->frameGeometry().united(popup->frameGeometry());
    return w->screen()->grabWindow(0, bereich.x(), bereich.y(), bereich.width(), bereich.height());
}
