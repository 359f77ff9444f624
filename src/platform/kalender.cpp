#include "platform/kalender.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>
#include <algorithm>

namespace {

// Passes a character typed into the open calendar on to the box with the focus, after closing
// the calendar; the calendar keeps the keys that move through its days and Escape.
class Zeichenweitergabe : public QObject {
public:
    explicit Zeichenweitergabe(QCalendarWidget* kalender) : QObject(kalender), kalender_(kalender) {}

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() != QEvent::KeyPress) return QObject::eventFilter(obj, ev);
        auto* k = static_cast<QKeyEvent*>(ev);
        const bool zeichen = !k->text().isEmpty() && (k->text().at(0).isPrint() || k->key() == Qt::Key_Backspace ||
                                                      k->key() == Qt::Key_Delete);
        QWidget* eltern = kalender_->parentWidget();
        if (!zeichen || !eltern) return QObject::eventFilter(obj, ev);
        kalender_->hide();
        if (QWidget* ziel = eltern->window()->focusWidget()) {
            QKeyEvent weiter(QEvent::KeyPress, k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
            QApplication::sendEvent(ziel, &weiter);
        }
        return true;
    }

private:
    QCalendarWidget* kalender_;
};

}  // namespace

QCalendarWidget* monatskalender(QWidget* eltern) {
    auto* kalender = new QCalendarWidget(eltern);
    kalender->setObjectName(QStringLiteral("calend"));
    kalender->setWindowFlags(Qt::Popup);
    kalender->hide();
    // The days' table takes the keys, and the calendar those none of its parts wanted; the year
    // box of the heading keeps its digits.
    auto* weitergabe = new Zeichenweitergabe(kalender);
    kalender->installEventFilter(weitergabe);
    if (auto* tage = kalender->findChild<QAbstractItemView*>()) tage->installEventFilter(weitergabe);
    return kalender;
}

void monatskalenderzeigen(QCalendarWidget* kalender, QWidget* datum) {
    datum->setFocus(Qt::OtherFocusReason);
    kalender->resize(kalender->sizeHint().expandedTo(kalender->minimumSizeHint()));
    // Shown first: a window's frame, which the screen must hold too, is known only then.
    kalender->show();
    const QRect feld(datum->mapToGlobal(QPoint(0, 0)), datum->size());
    QScreen* bildschirm = QGuiApplication::screenAt(feld.center());
    if (!bildschirm) bildschirm = datum->screen();
    const QRect schirm = bildschirm->availableGeometry();
    const QSize groesse = kalender->frameGeometry().size();
    QPoint stelle(feld.left(), feld.bottom() + 1);
    if (stelle.y() + groesse.height() > schirm.bottom() + 1 && feld.top() - groesse.height() >= schirm.top())
        stelle.setY(feld.top() - groesse.height());
    stelle.setX(std::clamp(stelle.x(), schirm.left(), std::max(schirm.left(), schirm.right() + 1 - groesse.width())));
    stelle.setY(std::clamp(stelle.y(), schirm.top(), std::max(schirm.top(), schirm.bottom() + 1 - groesse.height())));
    kalender->move(stelle);  // a window's place is that of its frame
    kalender->raise();
    kalender->setFocus(Qt::PopupFocusReason);  // its days, for the arrow keys
}

void monatskalenderumschalten(QCalendarWidget* kalender, QWidget* datum) {
    if (kalender->isVisible())
        kalender->hide();
    else
        monatskalenderzeigen(kalender, datum);
}

QToolButton* kalenderknopf(QWidget* eltern, int index) {
    auto* knopf = new QToolButton(eltern);
    knopf->setObjectName(QStringLiteral("calender(%1)").arg(index));
    knopf->setText(QStringLiteral("..."));
    knopf->setFocusPolicy(Qt::NoFocus);
    return knopf;
}
