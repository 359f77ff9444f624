#include "rueckgewinnungsabbruch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>

#include "exchange/datensicherung.h"
#include "platform/dateien.h"

int rueckgewinnungabbrechen(const QString& archiv, const QString& ordner,
                            const std::function<bool(const QString& schritt)>& halt) {
    const pid_t kind = fork();
    if (kind < 0) return -1;
    if (kind == 0) {
        sicherungsschritt = [&](const QString& schritt) {
            if (halt(schritt)) _exit(9);
        };
        // A file written whole (the journal, a settings file) complete under its temporary name.
        zwischendateischritt = [&](const QString& ziel) {
            if (halt(QStringLiteral("zwischendatei ") + QFileInfo(ziel).fileName())) _exit(9);
        };
        try {
            rueckgewinnen(archiv, ordner);
        } catch (...) {
            _exit(3);
        }
        _exit(0);
    }
    int status = 0;
    if (waitpid(kind, &status, 0) != kind || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
