#include "platform/standardprogramm.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {
std::function<bool(const QString&)> g_oeffner;

// How long the opener may take to report; one still running then has started the program.
constexpr int wartezeit_ms = 3000;
}  // namespace

bool standardprogrammoeffnen(const QString& pfad) {
    if (g_oeffner) return g_oeffner(pfad);
    auto* oeffner = new QProcess;
    oeffner->setProgram(QStringLiteral("xdg-open"));
    oeffner->setArguments({QFileInfo(pfad).absoluteFilePath()});
    oeffner->setStandardOutputFile(QProcess::nullDevice());
    oeffner->setStandardErrorFile(QProcess::nullDevice());
    oeffner->start();
    if (!oeffner->waitForStarted(wartezeit_ms)) {
        delete oeffner;
        return false;
    }
    if (oeffner->waitForFinished(wartezeit_ms)) {
        const bool gezeigt = oeffner->exitStatus() == QProcess::NormalExit && oeffner->exitCode() == 0;
        delete oeffner;
        return gezeigt;
    }
    // It waits for the program it started; the process object goes when that one is closed.
    QObject::connect(oeffner, &QProcess::finished, oeffner, &QObject::deleteLater);
    return true;
}

QString nichtgezeigtmeldung(const QString& pfad) {
    const QString endung = QFileInfo(pfad).suffix().toLower();
    QString kopf;
    if (endung == QLatin1String("xlsx") || endung == QLatin1String("xls"))
        kopf = QStringLiteral("Excel konnte nicht geöffnet werden!");
    else if (endung == QLatin1String("htm") || endung == QLatin1String("html"))
        kopf = QStringLiteral("Es konnte kein Browser geöffnet werden!");
    else
        kopf = QStringLiteral("Es konnte kein Programm zum Anzeigen der Datei geöffnet werden!");
    return kopf + QStringLiteral("\r\n\r\nDie Datei wurde gespeichert unter:\r\n") +
           QDir::toNativeSeparators(QFileInfo(pfad).absoluteFilePath());
}

void standardprogrammsetzen(std::function<bool(const QString&)> oeffner) { g_oeffner = std::move(oeffner); }
