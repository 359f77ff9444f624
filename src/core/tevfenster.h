#pragma once
// The base of every window: a modal dialog with the object name of the old window, Enter moving
// on as Tab does (a multi-line box keeps Enter), the text of a box selected when it is entered,
// and leave handlers that run only when the focus moves to another control of the same window.
#include <QDialog>
#include <QHash>
#include <functional>

#include "platform/modal.h"

class TevFenster : public QDialog, public Aktivierbar {
    Q_OBJECT
public:
    explicit TevFenster(const QString& name, QWidget* parent = nullptr);

    // Form_Load: the window fills itself. Called by whoever opens it, before zeigemodal.
    virtual void laden() {}

    // Runs `handler` when `steuerelement` loses the focus to another control of this window.
    void beimverlassen(QWidget* steuerelement, std::function<void()> handler);
    // Gives every child the window's key and focus rules; call once the controls exist.
    void steuerelementeeinrichten();

    // A child by its object name ("Text1", "kon(4)"), nullptr when there is none.
    template <typename T = QWidget>
    T* element(const QString& name) const {
        return findChild<T*>(name);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    QHash<QWidget*, std::function<void()>> verlassen_;
};
