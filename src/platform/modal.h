#pragma once
// Every window of the program is a modal QDialog shown through zeigemodal. After the child
// closes, the opener's aktivieren() runs, as the old activation event did.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

// A window whose activation step runs when a modal child it opened has closed.
class Aktivierbar {
public:
    virtual ~Aktivierbar() = default;
    virtual void aktivieren() {}
};

// Gives the window at least the size its layout asks, within the screen (zeigemodal does it).
void fenstergroessepruefen(QDialog* kind);

// Shows `kind` modally and returns its result; then calls the opener's aktivieren().
int zeigemodal(QDialog* kind, QWidget* oeffner);

// Tests: handlers that receive each modal window in turn, work it by its controls' names and
// close it (accept/reject/close). A window nobody expects is recorded and rejected at once.
class Modalskript {
public:
    using Behandler = std::function<void(QDialog*)>;
    // `name` is the window's object name; empty accepts any window.
    Modalskript& dann(const QString& name, Behandler behandler);

    QStringList fehler;
    QStringList gezeigt;  // object names of the windows shown
    bool alleverbraucht() const { return naechste_ >= schritte_.size(); }
    QStringList offen() const;

    // internal
    bool behandle(QDialog* kind);

private:
    QList<QPair<QString, Behandler>> schritte_;
    int naechste_ = 0;
};

void modalskriptsetzen(Modalskript* skript);
Modalskript* modalskript();
