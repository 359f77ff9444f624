// Datenbank::zeilenweise: a select walked row by row on its cached statement, nothing kept.
#include <sqlite3.h>

#include "platform/datenbank.h"
#include "platform/datenbank_intern.h"

void Datenbank::zeilenweise(const QString& sql, const Werte& werte,
                            const std::function<void(const std::vector<Wert>&)>& zeile) const {
    auto v = verbindung();
    v->offenpruefen();
    Vorbereitet* p = v->abfrage(sql);
    sqlite3_stmt* st = p->stmt;
    // the statement is ready for its next use however the walk ends (a callback may throw)
    struct Zuruecksetzen {
        sqlite3_stmt* st;
        ~Zuruecksetzen() { sqlite3_reset(st); }
    } zuruecksetzen{st};
    allebinden(st, werte);
    const size_t n = p->spalten.size();
    const int erste = p->mitrowid ? 1 : 0;
    std::vector<Wert> z(n);
    Lesesperre sperre(v->db);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (size_t i = 0; i < n; ++i) z[i] = spaltelesen(st, static_cast<int>(i) + erste, p->spalten[i].katalog);
        zeile(z);
    }
    if (rc != SQLITE_DONE) {
        sqlite3_reset(st);
        v->fehler(sql);
    }
}
