/*
 * Holds one program folder for the whole process: programmordnereinrichten takes it from "--ordner
 * DIR" or the home folder and passes it to programmordnersetzen, which creates it, normalizes it
 * and makes it the current directory, and improgrammordner then tests paths against it.
 */
#include "platform/programmordner.h"

#include <QDir>
#include <QFileInfo>

#include "platform/dateien.h"

namespace {
QString g_ordner;
}

void programmordnersetzen(const QString& ordner) {
    QDir().mkpath(ordner);
    // The folder ends in exactly one "/", however many the caller gave.
    g_ordner = mitschraegstrich(QDir::cleanPath(QFileInfo(ordner).absoluteFilePath()));
    QDir::setCurrent(g_ordner);
}

QString programmordnereinrichten(const QStringList& argumente) {
    QString ordner;
    int i = argumente.indexOf(QStringLiteral("--ordner"));
    if (i >= 0 && i + 1 < argumente.size()) ordner = argumente.at(i + 1);
    if (ordner.isEmpty()) ordner = QDir::homePath() + QStringLiteral("/TEV7/");
    programmordnersetzen(ordner);
    return g_ordner;
}

QString programmordner() { return g_ordner; }

bool improgrammordner(const QString& pfad) {
    if (g_ordner.isEmpty()) return false;
    QString a = QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
    QString o = QDir::cleanPath(g_ordner);
    // The appended "/" stops a sibling folder whose name merely starts the same from matching, and
    // the folder itself does not count as inside.
    return a.startsWith(o + QLatin1Char('/'));
}
