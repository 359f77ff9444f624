/*
 * Runs a function, or a restore with step hooks, in a forked child and reports how it ended
 * through the exit code, so the parent can inspect what an abrupt stop at a chosen step leaves on
 * disk.
 */
#include "rueckgewinnungsabbruch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>

#include "exchange/datensicherung.h"
#include "platform/dateien.h"

// _exit skips destructors, atexit handlers and stream flushing, just as a killed process would.
void prozessabbrechen() { _exit(9); }

int abbrechbarerlauf(const std::function<void()>& lauf) {
    const pid_t kind = fork();
    if (kind < 0) return -1;
    if (kind == 0) {
        try {
            lauf();
        } catch (...) {
            _exit(3);
        }
        _exit(0);
    }
    int status = 0;
    // A failed wait, or a child ended by a signal, gives -1.
    if (waitpid(kind, &status, 0) != kind || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

int rueckgewinnungabbrechen(const QString& archiv, const QString& ordner,
                            const std::function<bool(const QString& schritt)>& halt) {
    return abbrechbarerlauf([&] {
        sicherungsschritt = [&](const QString& schritt) {
            if (halt(schritt)) prozessabbrechen();
        };
        // A file written whole (the journal, a settings file) complete under its temporary name.
        zwischendateischritt = [&](const QString& ziel) {
            if (halt(QStringLiteral("zwischendatei ") + QFileInfo(ziel).fileName())) prozessabbrechen();
        };
        rueckgewinnen(archiv, ordner);
    });
}
