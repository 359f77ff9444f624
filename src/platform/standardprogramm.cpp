#include "platform/standardprogramm.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {
std::function<bool(const QString&)> g_oeffner;
}

bool standardprogrammoeffnen(const QString& pfad) {
    if (g_oeffner) return g_oeffner(pfad);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(pfad).absoluteFilePath()));
}

void standardprogrammsetzen(std::function<bool(const QString&)> oeffner) { g_oeffner = std::move(oeffner); }
