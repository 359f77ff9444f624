/*
 * Limits typing in a line box: an event filter owned by the box swallows printable keys without
 * Ctrl that would make the text longer than the limit.
 */
#include "core/tippgrenze.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
class Tippgrenze : public QObject {
public:
    Tippgrenze(QLineEdit* box, int zeichen) : QObject(box), box_(box), zeichen_(zeichen) {}

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (obj == box_ && ev->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(ev);
            const QString t = k->text();
            if (!t.isEmpty() && t.at(0).isPrint() && !(k->modifiers() & Qt::ControlModifier)) {
                // The selection is replaced: 5 characters with 2 selected and one typed give 4,
                // which is allowed at a limit of 4.
                const qsizetype danach = box_->text().size() - box_->selectedText().size() + t.size();
                if (danach > zeichen_) return true;
            }
        }
        return false;
    }

private:
    QLineEdit* box_;
    int zeichen_;
};
}  // namespace

void tippgrenzesetzen(QLineEdit* box, int zeichen) { box->installEventFilter(new Tippgrenze(box, zeichen)); }
