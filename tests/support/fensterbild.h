#pragma once
// Pictures of windows for docs/, taken under a real display (xvfb-run, QT_QPA_PLATFORM=xcb).
#include <QPixmap>

class QWidget;

// A shown window as the screen shows it: with its title bar and frame when a window manager drew
// them (for instance openbox running on the Xvfb display), the window's own area otherwise.
QPixmap fensterbild(QWidget* w);
// The window together with an open pop-up of it (its month calendar), which may reach beyond
// the window: the screen's area that holds both.
QPixmap fensterbild(QWidget* w, QWidget* popup);
