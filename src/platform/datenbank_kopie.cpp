// Copies and compaction of a database file: a copy of the committed state through a connection of
// its own (the client copy, the backup) and the compacted copy VACUUM INTO writes.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/datenbank.h"
#include "platform/datenbank_intern.h"

void Datenbank::kopieanlegen(const QString& quelle, const QString& ziel) {
    // The cause in German, as every message of the layer gives it; the engine's own words go to
    // the log.
    const auto meldung = [&](Fehlerursache u) {
        return DatenbankFehler(QStringLiteral("Die Datenbank %1 kann nicht kopiert werden. %2")
                                   .arg(QDir::toNativeSeparators(quelle), fehlerursachentext(u)));
    };
    const auto fehler = [&](sqlite3* db, int code) {
        qWarning("Datenbankfehler %d (%s) beim Kopieren von %s", code, db ? sqlite3_errmsg(db) : "",
                 qUtf8Printable(quelle));
        return meldung(sqliteursache(code));
    };
    if (!istdatenbankdatei(quelle))
        throw meldung(QFileInfo::exists(quelle) ? Fehlerursache::Beschaedigt : Fehlerursache::Fehlt);
    if (QFileInfo::exists(ziel))
        throw DatenbankFehler(QStringLiteral("Die Datei %1 besteht bereits.").arg(QDir::toNativeSeparators(ziel)));
    sqlite3* von = nullptr;
    sqlite3* nach = nullptr;
    const auto schliessen = [&] {
        sqlite3_close_v2(von);
        sqlite3_close_v2(nach);
    };
    if (const int rc = sqlite3_open_v2(QFile::encodeName(quelle).constData(), &von, SQLITE_OPEN_READWRITE, nullptr);
        rc != SQLITE_OK) {
        const DatenbankFehler f = fehler(von, rc);
        schliessen();
        throw f;
    }
    sqlite3_busy_timeout(von, 5000);
    if (const int rc = sqlite3_open_v2(QFile::encodeName(ziel).constData(), &nach,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        rc != SQLITE_OK) {
        const DatenbankFehler f = fehler(nach, rc);
        schliessen();
        QFile::remove(ziel);
        throw f;
    }
    sqlite3_exec(nach, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    // One step copies every page under one read lock, so the copy is one committed state.
    sqlite3_backup* b = sqlite3_backup_init(nach, "main", von, "main");
    int rc = b ? sqlite3_backup_step(b, -1) : sqlite3_extended_errcode(nach);
    if (b) {
        const int ende = sqlite3_backup_finish(b);
        if (rc == SQLITE_DONE) rc = ende;
    }
    if (!b || (rc != SQLITE_DONE && rc != SQLITE_OK)) {
        const DatenbankFehler f = fehler(nach, rc);  // the backup reports on the target connection
        schliessen();
        QFile::remove(ziel);
        QFile::remove(ziel + QStringLiteral("-journal"));
        throw f;
    }
    const bool zu = sqlite3_close_v2(nach) == SQLITE_OK;
    nach = nullptr;
    schliessen();
    if (!zu) {
        QFile::remove(ziel);
        throw meldung(Fehlerursache::Sonstige);
    }
}

void Datenbank::verdichtenin(const QString& zielpfad) const {
    ausfuehren(QStringLiteral("VACUUM INTO ?"), {Wert(zielpfad)});
}
