// The database layer's connections: one SQLite connection per file, shared by every handle on
// it, opened with the German collation and LIKE and the journal settings; statements run on
// it (ausfuehren, wert). The rest of the layer stands beside it: datenbank_anweisungen.cpp
// (preparing statements, binding and reading values), datenbank_datensaetze.cpp (record sets),
// datenbank_zuweisung.cpp (the old engine's assignment rules), datenbank_transaktion.cpp,
// datenbank_kopie.cpp (copies and compaction), datenbank_kollation.cpp (German comparison) and
// datenbank_zeilenweise.cpp (selects walked row by row).
#include "platform/datenbank.h"

#include "platform/dateien.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "platform/datenbank_intern.h"

Fehlerursache sqliteursache(int code) {
    switch (code & 0xff) {
        case SQLITE_FULL:
            return Fehlerursache::Voll;
        case SQLITE_READONLY:
            return Fehlerursache::Schreibschutz;
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return Fehlerursache::Berechtigung;
        case SQLITE_CANTOPEN:
            return Fehlerursache::Fehlt;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Fehlerursache::Belegt;
        case SQLITE_IOERR:
            return Fehlerursache::EinAusgabe;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Fehlerursache::Beschaedigt;
        default:
            return Fehlerursache::Sonstige;
    }
}

namespace {

// Why the engine gave up a transaction, in German.
QString verlustgrund(int code) {
    switch (code & 0xff) {
        case SQLITE_NOMEM:
            return QStringLiteral("Der Arbeitsspeicher reicht nicht aus.");
        case SQLITE_INTERRUPT:
            return QStringLiteral("Der Vorgang wurde unterbrochen.");
        default:
            break;
    }
    const Fehlerursache u = sqliteursache(code);
    return u == Fehlerursache::Sonstige ? QString() : fehlerursachentext(u);
}

}  // namespace

void Verbindung::fehler(const QString& sql, bool ganzeaktion) {
    const int code = sqlite3_extended_errcode(db);
    const QString roh = QString::fromUtf8(sqlite3_errmsg(db));
    if (sicherungspunkte > 0 && !verloren && (ganzeaktion || sqlite3_get_autocommit(db))) {
        // The engine rolled the whole transaction back (it does so on a full disk, an I/O error or
        // lack of memory), or its commit failed and the outermost guard rolls it back: the action
        // has lost everything it wrote since its outermost guard.
        qWarning("Datenbankfehler %d (%s), Transaktion verworfen: %s", code, qUtf8Printable(roh), qUtf8Printable(sql));
        verlieren(verlustgrund(code));
    }
    if (verloren) verlorenmelden();
    // A table's own rule (a unique key, say) refuses the row alone; the transaction stays.
    const auto art = (code & 0xff) == SQLITE_CONSTRAINT ? DatenbankFehler::Art::Zeile : DatenbankFehler::Art::Sonstige;
    const Fehlerursache u = sqliteursache(code);
    if (u == Fehlerursache::Sonstige)
        throw DatenbankFehler(QStringLiteral("Datenbankfehler: %1\n%2").arg(roh, sql), art);
    qWarning("Datenbankfehler %d (%s): %s", code, qUtf8Printable(roh), qUtf8Printable(sql));
    throw DatenbankFehler(QStringLiteral("Die Datenbank %1 kann nicht bearbeitet werden. %2")
                              .arg(QDir::toNativeSeparators(pfad), fehlerursachentext(u)),
                          art);
}

void Verbindung::verlieren(const QString& grund) {
    verloren = true;
    const QString warum = grund.isEmpty() ? QStringLiteral("Die Datenbank meldet einen Fehler.") : grund;
    verlust = QStringLiteral(
                  "Die Datenbank %1 kann nicht bearbeitet werden. %2\r\nDer Vorgang wurde deshalb "
                  "abgebrochen; keine seiner Änderungen wurde gespeichert.")
                  .arg(QDir::toNativeSeparators(pfad), warum);
}

void Verbindung::verlorenmelden() {
    // Found lost without a statement that reported it (a guard's rollback that failed).
    if (!verloren) verlieren();
    throw DatenbankFehler(verlust, DatenbankFehler::Art::Transaktionverloren);
}

namespace {

QHash<QString, std::weak_ptr<Verbindung>>& verbindungen() {
    static QHash<QString, std::weak_ptr<Verbindung>> v;
    return v;
}

QString schluesselpfad(const QString& pfad) {
    QFileInfo fi(pfad);
    QString c = fi.canonicalFilePath();
    return c.isEmpty() ? fi.absoluteFilePath() : c;
}

}  // namespace

std::shared_ptr<Verbindung> Datenbank::verbindung() const {
    if (!v_ || !v_->db) throw DatenbankFehler(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    return v_;
}

bool Datenbank::istdatenbankdatei(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

static void verbindungeinrichten(Verbindung& v) {
    sqlite3_create_collation(v.db, "DE", SQLITE_UTF8, nullptr, kollation);
    sqlite3_create_function(v.db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likefunktion, nullptr,
                            nullptr);
    sqlite3_create_function(v.db, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likefunktion, nullptr,
                            nullptr);
    sqlite3_busy_timeout(v.db, 5000);
    // A page cache of up to 32 MB (SQLite's default is 2 MB): a large farm's working set of
    // fields, parcels and the newest bookings then stays in memory between the reads of an action.
    sqlite3_exec(v.db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-32768;", nullptr,
                 nullptr, nullptr);
}

Datenbank Datenbank::oeffnen(const QString& pfad) {
    const QString schluessel = schluesselpfad(pfad);
    if (auto v = verbindungen().value(schluessel).lock(); v && v->db) {
        Datenbank d;
        d.v_ = v;
        return d;
    }
    if (!QFileInfo::exists(pfad))
        throw DatenbankFehler(QStringLiteral("Die Datenbank %1 existiert nicht.").arg(QDir::toNativeSeparators(pfad)));
    if (!istdatenbankdatei(pfad))
        throw DatenbankFehler(QStringLiteral("Die Datei %1 ist keine Datenbank dieser Programmversion "
                                             "(vielleicht eine Datenbank einer älteren Version).\r\n"
                                             "Die Datei wird nicht verändert.")
                                  .arg(QDir::toNativeSeparators(pfad)));
    auto v = std::make_shared<Verbindung>();
    v->pfad = pfad;
    QByteArray b = QFile::encodeName(pfad);
    if (sqlite3_open_v2(b.constData(), &v->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        const int code = v->db ? sqlite3_extended_errcode(v->db) : SQLITE_NOMEM;
        qWarning("Datenbank %s: %s", qUtf8Printable(pfad), v->db ? sqlite3_errmsg(v->db) : "");
        const Fehlerursache u = sqliteursache(code);
        throw DatenbankFehler(QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden. %2")
                                  .arg(QDir::toNativeSeparators(pfad),
                                       u == Fehlerursache::Sonstige ? QStringLiteral("(Fehler %1)").arg(code)
                                                                    : fehlerursachentext(u)));
    }
    verbindungeinrichten(*v);
    // A file that only looks like one fails here, before anything is written.
    if (sqlite3_exec(v->db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DatenbankFehler(QStringLiteral("Die Datei %1 ist keine lesbare Datenbank.").arg(pfad));
    verbindungen().insert(schluessel, v);
    Datenbank d;
    d.v_ = v;
    return d;
}

Datenbank Datenbank::anlegen(const QString& pfad) {
    if (QFileInfo::exists(pfad))
        throw DatenbankFehler(QStringLiteral("Die Datei %1 besteht bereits.").arg(QDir::toNativeSeparators(pfad)));
    auto v = std::make_shared<Verbindung>();
    v->pfad = pfad;
    QByteArray b = QFile::encodeName(pfad);
    if (sqlite3_open_v2(b.constData(), &v->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
        throw DatenbankFehler(QStringLiteral("Die Datenbank %1 kann nicht angelegt werden.").arg(pfad));
    verbindungeinrichten(*v);
    verbindungen().insert(schluesselpfad(pfad), v);
    Datenbank d;
    d.v_ = v;
    return d;
}

void Datenbank::allesschliessen() {
    for (auto& w : verbindungen())
        if (auto v = w.lock()) v->schliessen();
    verbindungen().clear();
}

void Datenbank::dateischliessen(const QString& pfad) {
    const QString schluessel = schluesselpfad(pfad);
    if (auto v = verbindungen().value(schluessel).lock()) v->schliessen();
    verbindungen().remove(schluessel);
}

bool Datenbank::istOffen() const { return v_ && v_->db; }

QString Datenbank::pfad() const { return v_ ? v_->pfad : QString(); }

void Datenbank::schliessen() { v_.reset(); }

sqlite3* Datenbank::roh() const { return verbindung()->db; }

int Datenbank::ausfuehren(const QString& sql, const Werte& werte) const {
    auto v = verbindung();
    v->offenpruefen();
    sqlite3_stmt* st = v->befehl(sql);
    allebinden(st, werte);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE) {
        sqlite3_reset(st);
        v->fehler(sql);
    }
    int n = sqlite3_changes(v->db);
    sqlite3_reset(st);
    return n;
}

Wert Datenbank::wert(const QString& sql, const Werte& werte) const {
    Datensatzgruppe r = abfrage(sql, werte);
    if (r.eof() || r.spaltenanzahl() == 0) return {};
    return r.feld(0);
}

qint64 Datenbank::letzteid() const { return sqlite3_last_insert_rowid(verbindung()->db); }
