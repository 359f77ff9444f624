#pragma once
// Controls of the balance windows made by name, as the tests and the window code find them.
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <functional>

// A button that never acts as the default button and runs `aktion` when clicked.
inline QPushButton* bilanzknopf(QObject* fenster, const QString& name, const QString& text,
                                std::function<void()> aktion) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, fenster, std::move(aktion));
    return b;
}

inline QLabel* bilanzlabel(const QString& name, const QString& text = QString()) {
    auto* l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

// Runs `aktion` for every character typed into the boxes it watches, also one that a box's key
// filter then swallows (a typed key closes a date box's calendar).
class Tastenbeobachter : public QObject {
public:
    Tastenbeobachter(QObject* eltern, std::function<void()> aktion) : QObject(eltern), aktion_(std::move(aktion)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (!k->text().isEmpty() && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) aktion_();
        return false;
    }

private:
    std::function<void()> aktion_;
};
