#pragma once
// Controls of the balance windows made by name, as the tests and the window code find them.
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
