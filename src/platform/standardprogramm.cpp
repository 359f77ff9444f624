/*
 * Hands a file to the desktop opener and returns once the opener has started, never waiting for it
 * to end. A function set through standardprogrammsetzen replaces the whole call; then nothing is
 * started or counted. Each started process lives on the heap until its finished signal. That
 * signal lowers g_laufend, schedules the process's deletion and, on a failed exit, shows
 * nichtgezeigtmeldung.
 */
#include "platform/standardprogramm.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "platform/dialoge.h"

namespace {
std::function<bool(const QString&)> g_oeffner;
int g_laufend = 0;

// How long the opener may take to be started; only its start is awaited, never its end.
constexpr int startzeit_ms = 3000;
}  // namespace

bool standardprogrammoeffnen(const QString& pfad) {
    if (g_oeffner) return g_oeffner(pfad);
    // The process has no parent, so it outlives this call. It is deleted either right away when it
    // fails to start or in the finished handler.
    auto* oeffner = new QProcess;
    oeffner->setProgram(QStringLiteral("xdg-open"));
    oeffner->setArguments({QFileInfo(pfad).absoluteFilePath()});
    // The opener's output is discarded.
    oeffner->setStandardOutputFile(QProcess::nullDevice());
    oeffner->setStandardErrorFile(QProcess::nullDevice());
    oeffner->start();
    // A start that is not confirmed within startzeit_ms deletes the process and returns false,
    // leaving the count unchanged.
    if (!oeffner->waitForStarted(startzeit_ms)) {
        delete oeffner;
        return false;
    }
    ++g_laufend;
    // Using oeffner as the context object ties the connection to the process object's life.
    QObject::connect(oeffner, &QProcess::finished, oeffner,
                     [oeffner, pfad](int code, QProcess::ExitStatus status) {
                         const QString datei = pfad;  // the message may outlive the process object
                         oeffner->deleteLater();
                         --g_laufend;
                         // A crash counts as a failure, and so does any non-zero exit code.
                         if (status != QProcess::NormalExit || code != 0) meldung(nichtgezeigtmeldung(datei));
                     });
    return true;
}

QString nichtgezeigtmeldung(const QString& pfad) {
    // The suffix is compared case-blind, so "Liste.XLSX" gets the workbook message.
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

// An empty function makes g_oeffner test false, which restores the desktop call.
void standardprogrammsetzen(std::function<bool(const QString&)> oeffner) { g_oeffner = std::move(oeffner); }

int laufendeoeffner() { return g_laufend; }
