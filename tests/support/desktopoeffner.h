#pragma once
// A stand-in for the desktop's opener command `xdg-open`, first on PATH while it lives, so a
// test reaches the program's real opener call instead of the fixture's recorder. It notes each
// file it is given and ends with the set exit status after the set number of seconds.
#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

class Desktopoeffner {
public:
    explicit Desktopoeffner(int rueckgabe, double sekunden = 0);
    ~Desktopoeffner();  // waits for the openers still running, then PATH as before
    Desktopoeffner(const Desktopoeffner&) = delete;
    Desktopoeffner& operator=(const Desktopoeffner&) = delete;

    void setzen(int rueckgabe, double sekunden = 0);
    // The files handed to it, in order.
    QStringList aufrufe() const;
    // Runs the event loop until every stand-in started has ended and the program has taken
    // note of it (a failure has brought up its message by then).
    void abwarten();

private:
    QTemporaryDir ordner_;
    QByteArray pfadvorher_;
};
