/*
 * Gives each window a modal dialog and one event filter shared by its controls.
 * steuerelementeeinrichten installs that filter on line, combo, spin and check-type boxes for the
 * Enter and select-on-entry rules. beimverlassen installs it on any control it is given and stores
 * that control's leave handler in verlassen_. eventFilter then handles the key presses, focus
 * gains and focus losses of all of them.
 */
#include "core/tevfenster.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTextEdit>
#include <QTimer>

TevFenster::TevFenster(const QString& name, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    setModal(true);
}

void TevFenster::beimverlassen(QWidget* steuerelement, std::function<void()> handler) {
    verlassen_.insert(steuerelement, std::move(handler));
    // A second call for the same control replaces its handler in the hash.
    steuerelement->installEventFilter(this);
}

void TevFenster::steuerelementeeinrichten() {
    const auto kinder = findChildren<QWidget*>();
    for (QWidget* w : kinder) {
        // A pop-up of its own (the month calendar) keeps its keys: Enter there sets its year.
        if (w->window() != window()) continue;
        // Enter moves on from every kind of control but a button, which it presses.
        const bool knopf = qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w);
        // Check and radio boxes pass this test; push and tool buttons do not.
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            (qobject_cast<QAbstractButton*>(w) && !knopf))
            w->installEventFilter(this);
    }
}

bool TevFenster::eventFilter(QObject* obj, QEvent* ev) {
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w) return QDialog::eventFilter(obj, ev);
    if (ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const bool mehrzeilig = qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
        // The Enter key of the number pad counts alike (it carries the keypad flag).
        if (enter && !mehrzeilig && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // An open drop-down takes Enter for its choice.
            if (auto* c = qobject_cast<QComboBox*>(w); c && c->view() && c->view()->isVisible())
                return QDialog::eventFilter(obj, ev);
            // Returning true keeps Enter from the box and from the dialog's default button.
            focusNextChild();
            return true;
        }
    } else if (ev->type() == QEvent::FocusIn) {
        auto* f = static_cast<QFocusEvent*>(ev);
        if (f->reason() != Qt::PopupFocusReason) {
            QLineEdit* le = qobject_cast<QLineEdit*>(w);
            if (!le)
                if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) le = c->lineEdit();
            // The zero timer selects only after the box has finished its own handling of the focus
            // change.
            if (le) QTimer::singleShot(0, le, [le] { le->selectAll(); });
        }
    } else if (ev->type() == QEvent::FocusOut) {
        auto* f = static_cast<QFocusEvent*>(ev);
        auto it = verlassen_.find(w);
        // Focus lost to a pop-up or to another window is no leave, so the handler waits for a move
        // inside this dialog.
        if (it != verlassen_.end() && f->reason() != Qt::PopupFocusReason &&
            f->reason() != Qt::ActiveWindowFocusReason) {
            QWidget* neu = QApplication::focusWidget();
            // A move into a child of the control, such as a combo's own line edit, is no leave
            // either.
            if (neu && neu != w && neu->window() == this && !w->isAncestorOf(neu)) {
                // The handler is copied before it runs, so it may change verlassen_ itself.
                auto handler = it.value();
                handler();
            }
        }
    }
    return QDialog::eventFilter(obj, ev);
}
