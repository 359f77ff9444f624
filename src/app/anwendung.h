#pragma once
// The application object of the program: an error of the database layer (or any other
// exception) that reaches the event loop is shown as a message, and the program goes on.
#include <QApplication>
#include <functional>

class Anwendung : public QApplication {
    Q_OBJECT
public:
    using QApplication::QApplication;
    bool notify(QObject* empfaenger, QEvent* ereignis) override;
};

// Runs one step of the start or of an event; an exception it throws is shown as a German
// message instead of ending the program. False when the step failed that way.
bool sicherausfuehren(const std::function<void()>& schritt);
