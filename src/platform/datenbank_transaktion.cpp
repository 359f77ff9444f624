// One user action that writes several rows: a savepoint that is released when confirmed and
// rolled back otherwise, so guards nest. Used wherever an action writes more than one row.
#include <sqlite3.h>

#include "platform/datenbank.h"
#include "platform/datenbank_intern.h"

Transaktion::Transaktion(const Datenbank& db) : v_(db.verbindung()) {
    name_ = QStringLiteral("tev%1").arg(++v_->sicherungspunkte);
    if (sqlite3_exec(v_->db, QStringLiteral("SAVEPOINT %1").arg(name_).toUtf8().constData(), nullptr, nullptr,
                     nullptr) != SQLITE_OK)
        v_->fehler(QStringLiteral("SAVEPOINT"));
}

void Transaktion::bestaetigen() {
    if (fertig_) return;
    fertig_ = true;
    --v_->sicherungspunkte;
    if (sqlite3_exec(v_->db, QStringLiteral("RELEASE %1").arg(name_).toUtf8().constData(), nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        v_->fehler(QStringLiteral("RELEASE"));
}

Transaktion::~Transaktion() {
    if (fertig_ || !v_->db) return;
    --v_->sicherungspunkte;
    QByteArray s = QStringLiteral("ROLLBACK TO %1; RELEASE %1;").arg(name_).toUtf8();
    sqlite3_exec(v_->db, s.constData(), nullptr, nullptr, nullptr);
}
