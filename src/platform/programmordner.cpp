#include "platform/programmordner.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString g_ordner;
}

static QString mitschraegstrich(QString p) {
    while (p.endsWith(QLatin1Char('/')) && p.size() > 1) p.chop(1);
    return p + QLatin1Char('/');
}

void programmordnersetzen(const QString& ordner) {
    QDir().mkpath(ordner);
    g_ordner = mitschraegstrich(QFileInfo(ordner).absoluteFilePath());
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
    return a.startsWith(o + QLatin1Char('/'));
}
