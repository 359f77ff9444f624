#pragma once
// Working a master window as the user does: typing into boxes and moving the focus on.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/globale.h"
#include "tevtest.h"

class Stammfenstertest : public TevTest {
protected:
    // Shows the window and makes it the active one, so focus changes reach its leave handlers.
    static void zeigen(QWidget* w) {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }
    // Puts the focus into `feld`, replaces its text by typing and leaves it for `nach`.
    static void tippen(QWidget* feld, const QString& text, QWidget* nach) {
        feld->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (auto* e = qobject_cast<QLineEdit*>(feld)) {
            e->selectAll();
            e->del();
            QTest::keyClicks(e, text);
        } else if (auto* k = qobject_cast<QComboBox*>(feld)) {
            k->lineEdit()->selectAll();
            k->lineEdit()->del();
            QTest::keyClicks(k->lineEdit(), text);
        }
        nach->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    template <typename T = QLineEdit>
    static T* kind(QWidget* w, const QString& name) {
        T* k = w->findChild<T*>(name);
        EXPECT_NE(k, nullptr) << name.toStdString();
        return k;
    }
    static QString text(QWidget* w, const QString& name) {
        if (auto* e = w->findChild<QLineEdit*>(name)) return e->text();
        if (auto* k = w->findChild<QComboBox*>(name)) return k->currentText();
        ADD_FAILURE() << "kein Feld " << name.toStdString();
        return {};
    }
    static void klick(QWidget* w, const QString& name) {
        auto* k = w->findChild<QAbstractButton*>(name);
        ASSERT_NE(k, nullptr) << name.toStdString();
        k->click();
        QApplication::processEvents();
    }
    int anzahl(const QString& sql, const Werte& werte = {}) {
        return static_cast<int>(datenbank.wert(sql, werte).ganzzahl());
    }
};
