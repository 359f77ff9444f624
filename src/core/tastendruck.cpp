/*
 * Runs a callback on each text-producing key press in a box through an event filter that the box
 * owns.
 */
#include "core/tastendruck.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

class Tastendruck : public QObject {
public:
    Tastendruck(QObject* eltern, std::function<void()> handler) : QObject(eltern), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        // Keys without text, such as arrows, are skipped; returning the base result lets the key
        // through.
        if (ev->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(ev)->text().isEmpty()) handler_();
        return QObject::eventFilter(obj, ev);
    }

private:
    std::function<void()> handler_;
};

}  // namespace

void beitastendruck(QWidget* box, std::function<void()> handler) {
    if (box) box->installEventFilter(new Tastendruck(box, std::move(handler)));
}
