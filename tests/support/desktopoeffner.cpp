/*
 * Implements the test double for xdg-open. The constructor saves PATH, calls
 * standardprogrammsetzen with an empty value, puts the temporary folder first on PATH and writes
 * the script there. Each run of the script appends its argument to aufrufe.txt, sleeps, appends a
 * line to beendet.txt and exits with the set status. abwarten compares the two files' line counts
 * and also waits for laufendeoeffner() to reach 0. The destructor waits this way before putting
 * PATH back. setzen may be called again to rewrite the script between calls.
 */
#include "desktopoeffner.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "platform/standardprogramm.h"

namespace {
// A missing file gives an empty list, and blank lines are skipped.
QStringList zeilen(const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
}  // namespace

Desktopoeffner::Desktopoeffner(int rueckgabe, double sekunden) : pfadvorher_(qgetenv("PATH")) {
    standardprogrammsetzen({});
    // The ':' separator assumes a Unix-style PATH.
    qputenv("PATH", ordner_.path().toLocal8Bit() + ':' + pfadvorher_);
    setzen(rueckgabe, sekunden);
}

Desktopoeffner::~Desktopoeffner() {
    abwarten();
    qputenv("PATH", pfadvorher_);
}

void Desktopoeffner::setzen(int rueckgabe, double sekunden) {
    QFile skript(ordner_.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(skript.open(QIODevice::WriteOnly | QIODevice::Truncate));
    skript.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\nsleep %2\necho x >> '%3'\nexit %4\n")
                     .arg(ordner_.filePath(QStringLiteral("aufrufe.txt")))
                     .arg(sekunden)
                     .arg(ordner_.filePath(QStringLiteral("beendet.txt")))
                     .arg(rueckgabe)
                     .toLocal8Bit());
    skript.close();
    // Marks the script executable for its owner, which the shell needs to run it through PATH.
    skript.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList Desktopoeffner::aufrufe() const { return zeilen(ordner_.filePath(QStringLiteral("aufrufe.txt"))); }

void Desktopoeffner::abwarten() {
    const QString beendet = ordner_.filePath(QStringLiteral("beendet.txt"));
    // Polls for up to 30 seconds. The line counts alone are not enough, since the program must
    // also have noted each opener's end.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return zeilen(beendet).size() >= aufrufe().size() && laufendeoeffner() == 0; }, 30000))
        << "der Öffner läuft noch";
}
