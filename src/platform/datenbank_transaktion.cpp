// One user action that writes several rows: a savepoint that is released when confirmed and
// rolled back otherwise, so guards nest. Used wherever an action writes more than one row.
//
// The engine may give up the whole transaction on its own (a full disk, an I/O error, no memory
// left) while guards are open. Then the savepoints are gone, and a later SAVEPOINT would start a
// transaction of its own that commits at once: the connection is marked lost (Verbindung::fehler
// and offenpruefen), so no statement, guard or confirmation of the action runs until the
// outermost guard ends.
#include <sqlite3.h>

#include "platform/datenbank.h"
#include "platform/datenbank_intern.h"

namespace {

int ausfuehren(sqlite3* db, const QString& sql) {
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

}  // namespace

Transaktion::Transaktion(const Datenbank& db) : v_(db.verbindung()) {
    Verbindung& v = *v_;
    v.offenpruefen();
    name_ = QStringLiteral("tev%1").arg(v.sicherungspunkte + 1);
    if (ausfuehren(v.db, QStringLiteral("SAVEPOINT %1").arg(name_)) != SQLITE_OK) v.fehler(QStringLiteral("SAVEPOINT"));
    ++v.sicherungspunkte;
}

void Transaktion::bestaetigen() {
    if (fertig_) return;
    Verbindung& v = *v_;
    if (!v.db) throw DatenbankFehler(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    v.offenpruefen();
    // A failed release leaves the guard open: its end rolls back what is left. The release of the
    // outermost guard is the commit: when it fails (a full disk, say), the whole action is rolled
    // back, and the message says so.
    if (ausfuehren(v.db, QStringLiteral("RELEASE %1").arg(name_)) != SQLITE_OK)
        v.fehler(QStringLiteral("RELEASE"), v.sicherungspunkte == 1);
    fertig_ = true;
    --v.sicherungspunkte;
}

Transaktion::~Transaktion() {
    if (fertig_ || !v_->db) return;
    Verbindung& v = *v_;
    // A lost transaction has no savepoints left to roll back to.
    const bool zurueck =
        !v.verloren && ausfuehren(v.db, QStringLiteral("ROLLBACK TO %1; RELEASE %1;").arg(name_)) == SQLITE_OK;
    --v.sicherungspunkte;
    if (v.sicherungspunkte == 0) {
        // The action is over: whatever failed on the way, no transaction of it stays open.
        if (!zurueck && !sqlite3_get_autocommit(v.db)) sqlite3_exec(v.db, "ROLLBACK", nullptr, nullptr, nullptr);
        v.verloren = false;
        v.verlust.clear();
    } else if (!v.verloren && sqlite3_get_autocommit(v.db)) {
        // The rollback itself cost the transaction of the guards still open.
        v.verlieren();
    }
}
