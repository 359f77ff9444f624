/*
 * Pushes and pops the wait cursor on Qt's override-cursor stack.
 */
#include "core/sanduhr.h"

#include <QGuiApplication>

Sanduhr::Sanduhr() : an_(true) { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

Sanduhr::~Sanduhr() { beenden(); }

void Sanduhr::beenden() {
    // An early beenden clears the flag, so the destructor does not pop a second time.
    if (!an_) return;
    an_ = false;
    QGuiApplication::restoreOverrideCursor();
}

void sanduhrzeigen() {
    if (!QGuiApplication::overrideCursor()) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void normalzeiger() {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}
