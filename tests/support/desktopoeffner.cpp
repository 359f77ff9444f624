#include "desktopoeffner.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/standardprogramm.h"

Desktopoeffner::Desktopoeffner(int rueckgabe, int sekunden) : pfadvorher_(qgetenv("PATH")) {
    standardprogrammsetzen({});
    qputenv("PATH", ordner_.path().toLocal8Bit() + ':' + pfadvorher_);
    setzen(rueckgabe, sekunden);
}

Desktopoeffner::~Desktopoeffner() { qputenv("PATH", pfadvorher_); }

void Desktopoeffner::setzen(int rueckgabe, int sekunden) {
    QFile skript(ordner_.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(skript.open(QIODevice::WriteOnly | QIODevice::Truncate));
    skript.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\nsleep %2\nexit %3\n")
                     .arg(ordner_.filePath(QStringLiteral("aufrufe.txt")))
                     .arg(sekunden)
                     .arg(rueckgabe)
                     .toLocal8Bit());
    skript.close();
    skript.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList Desktopoeffner::aufrufe() const {
    QFile f(ordner_.filePath(QStringLiteral("aufrufe.txt")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
