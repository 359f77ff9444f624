#pragma once
// Working a window's controls as the user does: typing into a box and leaving it, clicking a
// button.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// Types into a box (or a combo's text) as the user does and leaves it for the control `nach`.
inline void eintippen(QWidget* w, const QString& feld, const QString& text, const QString& nach) {
    QWidget* box = w->findChild<QWidget*>(feld);
    ASSERT_NE(box, nullptr) << feld.toStdString();
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QLineEdit* e = qobject_cast<QLineEdit*>(box);
    if (auto* k = qobject_cast<QComboBox*>(box)) e = k->lineEdit();
    e->selectAll();
    e->del();
    QTest::keyClicks(e, text);
    w->findChild<QWidget*>(nach)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

inline void knopfklicken(QWidget* w, const QString& name) {
    auto* k = w->findChild<QAbstractButton*>(name);
    ASSERT_NE(k, nullptr) << name.toStdString();
    k->click();
    QApplication::processEvents();
}
