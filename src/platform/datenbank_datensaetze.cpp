// Record sets: the rows of a select read into memory at once, moved through, searched, and
// written back by ID or rowid through the old engine's edit cycle (neu or bearbeiten, setze,
// speichern), each value checked against its column (datenbank_zuweisung.cpp). Opened by
// Datenbank::abfrage.
#include <sqlite3.h>

#include <QHash>
#include <algorithm>

#include "platform/datenbank.h"
#include "platform/datenbank_intern.h"
#include "platform/katalog.h"

namespace {

const std::shared_ptr<const std::vector<Spalteninfo>>& keinespalten() {
    static const auto leer = std::make_shared<const std::vector<Spalteninfo>>();
    return leer;
}

}  // namespace

struct Datensatzgruppe::Daten {
    std::shared_ptr<Verbindung> v;
    QString sql;
    QString tabelle;
    const Tabelle* katalogtabelle = nullptr;
    std::shared_ptr<const std::vector<Spalteninfo>> spaltenteil = keinespalten();
    const std::vector<Spalteninfo>& spalten() const { return *spaltenteil; }
    QHash<QString, int> index;
    std::vector<std::vector<Wert>> zeilen;  // an added row stays empty here until it is edited
    int gelesen = 0;                        // the rows read when the set opened; added rows follow
    // How the rows added by one insert statement are read back: the set column each written
    // column went to and that table column with its catalog entry.
    struct Schreibweise {
        std::vector<int> ziele;
        std::vector<QString> spalten;
        std::vector<const Spalte*> katalog;
    };
    std::vector<Schreibweise> schreibweisen;
    // The Schreibweise of each added row (row gelesen + k at k). An added row's values are not
    // kept in memory: they are read back from its table by rowid when asked for, as stored.
    std::vector<int> hinzugefuegt;
    std::vector<qint64> rowids;
    std::vector<char> geloescht;
    int pos = -1;
    int lebend = 0;
    bool keintreffer = false;
    enum class Modus { Keiner, Neu, Bearbeiten } modus = Modus::Keiner;
    struct Eintrag {
        QString name;  // the catalog's spelling
        const Spalte* spalte = nullptr;
        Wert wert;  // checked against the column
    };
    std::vector<Eintrag> puffer;
    qint64 letzteid = 0;
    QHash<QString, int> herkunftindex;  // table column (as spelt, and lower case) -> set column
    int zaehlerspalte = -1;             // the set column of the table's counter
    // The statement of the last store, kept while the next one writes the same columns, with the
    // set column each written column lands in (-1: none).
    std::vector<const Spalte*> letztespalten;
    QString letztessql;
    sqlite3_stmt* letzterbefehl = nullptr;  // the connection's prepared letztessql
    int letzteoeffnung = -1;                // the connection's opening it was prepared in
    std::vector<int> letzteziele;
    int letzteschreibweise = -1;  // the Schreibweise of the kept insert statement
    bool letztesneu = false;
    std::vector<const Spalte*> spaltenjetzt;  // the columns of the store under way
    // The catalog columns setze() found, by the name as the caller spelt it. A name is found
    // again by the address of its characters: the entry keeps its text alive, so an equal address
    // and length is the same text (a literal's or a shared copy's).
    std::vector<std::pair<QString, const Spalte*>> gefundenespalten;
    const Spalte* katalogspalte(const QString& name) {
        for (const auto& [n, s] : gefundenespalten)
            if (n.constData() == name.constData() && n.size() == name.size()) return s;
        const Spalte* s = katalogtabelle->spalte(name);
        if (s && gefundenespalten.size() < 256) gefundenespalten.emplace_back(name, s);
        return s;
    }

    const Schreibweise* hinzu(int zeile) const {
        const size_t k = static_cast<size_t>(zeile - gelesen);
        if (zeile < gelesen || k >= hinzugefuegt.size() || hinzugefuegt[k] < 0) return nullptr;
        return &schreibweisen[static_cast<size_t>(hinzugefuegt[k])];
    }
    // The set columns `welche` of the added row `zeile` as its table holds them (Null where the
    // row or the connection is gone); the counter is the row's rowid.
    std::vector<Wert> zuruecklesen(int zeile, const std::vector<int>& welche) const {
        std::vector<Wert> aus(welche.size());
        const Schreibweise* s = hinzu(zeile);
        if (!s) return aus;
        QString namen;
        std::vector<std::pair<size_t, size_t>> gelesene;  // (index in welche, index in s)
        for (size_t w = 0; w < welche.size(); ++w) {
            if (welche[w] == zaehlerspalte && zaehlerspalte >= 0) {
                aus[w] = Wert(rowids[static_cast<size_t>(zeile)]);
                continue;
            }
            for (size_t j = 0; j < s->ziele.size(); ++j)
                if (s->ziele[j] == welche[w]) {
                    if (!namen.isEmpty()) namen += QLatin1Char(',');
                    namen += QLatin1Char('"') + s->spalten[j] + QLatin1Char('"');
                    gelesene.emplace_back(w, j);
                    break;
                }
        }
        if (gelesene.empty() || !v || !v->db) return aus;
        v->offenpruefen();
        const QString sql = QStringLiteral("SELECT %1 FROM \"%2\" WHERE rowid=?").arg(namen, tabelle);
        sqlite3_stmt* st = v->befehl(sql);
        allebinden(st, {Wert(rowids[static_cast<size_t>(zeile)])});
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            for (size_t k = 0; k < gelesene.size(); ++k)
                aus[gelesene[k].first] = spaltelesen(st, static_cast<int>(k), s->katalog[gelesene[k].second]);
        sqlite3_reset(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) v->fehler(sql);
        return aus;
    }
    Wert zeilewert(int zeile, int spalte) const {
        if (!hinzu(zeile)) return {};
        return zuruecklesen(zeile, {spalte}).front();
    }
    // An added row gets its full shape once it is edited.
    void ausbreiten(int zeile) {
        if (!zeilen[zeile].empty() || spalten().empty()) return;
        std::vector<int> alle(spalten().size());
        for (size_t k = 0; k < alle.size(); ++k) alle[k] = static_cast<int>(k);
        zeilen[zeile] = hinzu(zeile) ? zuruecklesen(zeile, alle) : std::vector<Wert>(spalten().size());
    }
};

Datensatzgruppe::Datensatzgruppe() : d_(std::make_shared<Daten>()) {}

Datensatzgruppe Datenbank::abfrage(const QString& sql, const Werte& werte) const {
    auto v = verbindung();
    v->offenpruefen();
    Vorbereitet* p = v->abfrage(sql);
    Datensatzgruppe r;
    auto& d = *r.d_;
    d.v = v;
    d.sql = sql;
    d.tabelle = p->tabelle;
    d.katalogtabelle = p->katalogtabelle;
    d.spaltenteil = p->geteiltespalten;
    d.index = p->index;
    d.herkunftindex = p->herkunftindex;
    d.zaehlerspalte = p->zaehlerspalte;
    sqlite3_stmt* st = p->stmt;
    allebinden(st, werte);
    const int n = static_cast<int>(p->spalten.size());
    const int erste = p->mitrowid ? 1 : 0;
    Lesesperre sperre(v->db);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<Wert> z;
        z.reserve(n);
        for (int i = 0; i < n; ++i) z.push_back(spaltelesen(st, i + erste, p->spalten[i].katalog));
        d.zeilen.push_back(std::move(z));
        d.rowids.push_back(p->mitrowid ? sqlite3_column_int64(st, 0) : 0);
    }
    if (rc != SQLITE_DONE) {
        sqlite3_reset(st);
        v->fehler(sql);
    }
    sqlite3_reset(st);
    d.gelesen = static_cast<int>(d.zeilen.size());
    d.geloescht.assign(d.zeilen.size(), 0);
    d.lebend = static_cast<int>(d.zeilen.size());
    d.pos = d.zeilen.empty() ? -1 : 0;
    if (d.zeilen.empty()) d.pos = 0;  // eof and bof at once
    return r;
}

bool Datensatzgruppe::eof() const { return d_->pos >= static_cast<int>(d_->zeilen.size()) || d_->lebend == 0; }

bool Datensatzgruppe::bof() const { return d_->pos < 0 || d_->lebend == 0; }

int Datensatzgruppe::anzahl() const { return d_->lebend; }

int Datensatzgruppe::position() const { return (bof() || eof()) ? -1 : d_->pos; }

void Datensatzgruppe::ersterDatensatz() {
    auto& d = *d_;
    d.pos = 0;
    while (d.pos < static_cast<int>(d.zeilen.size()) && d.geloescht[d.pos]) ++d.pos;
}

void Datensatzgruppe::naechsterDatensatz() {
    auto& d = *d_;
    if (d.pos >= static_cast<int>(d.zeilen.size())) throw DatenbankFehler(QStringLiteral("Kein aktueller Datensatz."));
    do ++d.pos;
    while (d.pos < static_cast<int>(d.zeilen.size()) && d.geloescht[d.pos]);
}

void Datensatzgruppe::vorherigerDatensatz() {
    auto& d = *d_;
    if (d.pos < 0) throw DatenbankFehler(QStringLiteral("Kein aktueller Datensatz."));
    do --d.pos;
    while (d.pos >= 0 && d.geloescht[d.pos]);
}

void Datensatzgruppe::letzterDatensatz() {
    auto& d = *d_;
    d.pos = static_cast<int>(d.zeilen.size()) - 1;
    while (d.pos >= 0 && d.geloescht[d.pos]) --d.pos;
    if (d.pos < 0) d.pos = static_cast<int>(d.zeilen.size());
}

void Datensatzgruppe::gehezu(int p) { d_->pos = p; }

int Datensatzgruppe::spaltenindex(const QString& spalte) const {
    auto it = d_->index.constFind(spalte);
    if (it != d_->index.constEnd()) return it.value();
    return d_->index.value(spalte.toLower(), -1);
}

void Datensatzgruppe::findeErsten(const QString& spalte, const Wert& wert) {
    auto& d = *d_;
    int i = spaltenindex(spalte);
    if (i < 0) throw DatenbankFehler(QStringLiteral("Das Feld '%1' ist in der Abfrage nicht enthalten.").arg(spalte));
    for (int p = 0; p < static_cast<int>(d.zeilen.size()); ++p) {
        if (d.geloescht[p]) continue;
        const Wert w = d.zeilen[p].empty() ? d.zeilewert(p, i) : d.zeilen[p][i];
        bool gleich = (w.art() == Wert::Art::Text && wert.art() == Wert::Art::Text)
                          ? deutschvergleich(w.text(), wert.text()) == 0
                          : w == wert;
        if (gleich) {
            d.pos = p;
            d.keintreffer = false;
            return;
        }
    }
    d.keintreffer = true;  // the position stays where it was
}

bool Datensatzgruppe::keinTreffer() const { return d_->keintreffer; }

int Datensatzgruppe::spaltenanzahl() const { return static_cast<int>(d_->spalten().size()); }

QString Datensatzgruppe::spaltenname(int i) const { return d_->spalten().at(i).name; }

QString Datensatzgruppe::tabelle() const { return d_->tabelle; }

qint64 Datensatzgruppe::letzteid() const { return d_->letzteid; }

Wert Datensatzgruppe::feld(int i) const {
    const auto& d = *d_;
    if (i < 0 || i >= static_cast<int>(d.spalten().size()))
        throw DatenbankFehler(QStringLiteral("Das Feld Nummer %1 gibt es in der Abfrage nicht.").arg(i));
    if (d.modus != Daten::Modus::Keiner) {
        const Spalteninfo& si = d.spalten()[i];
        const QString& n = si.herkunft.isEmpty() ? si.name : si.herkunft;
        for (const auto& e : d.puffer)
            if (e.name.compare(n, Qt::CaseInsensitive) == 0) return e.wert;
        if (d.modus == Daten::Modus::Neu) return {};
    }
    if (d.pos < 0 || d.pos >= static_cast<int>(d.zeilen.size()) || d.geloescht[d.pos])
        throw DatenbankFehler(QStringLiteral("Kein aktueller Datensatz."));
    if (d.zeilen[d.pos].empty()) return d_->zeilewert(d.pos, i);
    return d.zeilen[d.pos][i];
}

const Wert& Datensatzgruppe::gespeichert(int position, int spalte) const {
    static const Wert leer;
    auto& d = *d_;
    if (position < 0 || position >= static_cast<int>(d.zeilen.size()) || d.geloescht[position] || spalte < 0 ||
        spalte >= static_cast<int>(d.spalten().size()))
        return leer;
    d.ausbreiten(position);
    return d.zeilen[position][spalte];
}

Wert Datensatzgruppe::feld(const QString& spalte) const {
    int i = spaltenindex(spalte);
    if (i < 0) {
        if (d_->modus != Daten::Modus::Keiner)
            for (const auto& e : d_->puffer)
                if (e.name.compare(spalte, Qt::CaseInsensitive) == 0) return e.wert;
        throw DatenbankFehler(QStringLiteral("Das Feld '%1' ist in der Abfrage nicht enthalten.").arg(spalte));
    }
    return feld(i);
}

static void schreibbarpruefen(const Datensatzgruppe::Daten& d) {
    if (d.tabelle.isEmpty() || !d.v || !d.v->db)
        throw DatenbankFehler(QStringLiteral("Diese Abfrage kann nicht geändert werden."));
}

void Datensatzgruppe::neu() {
    schreibbarpruefen(*d_);
    d_->modus = Daten::Modus::Neu;
    d_->puffer.clear();
}

void Datensatzgruppe::bearbeiten() {
    schreibbarpruefen(*d_);
    if (position() < 0) throw DatenbankFehler(QStringLiteral("Kein aktueller Datensatz."));
    d_->ausbreiten(d_->pos);
    d_->modus = Daten::Modus::Bearbeiten;
    d_->puffer.clear();
}

void Datensatzgruppe::abbrechen() {
    d_->modus = Daten::Modus::Keiner;
    d_->puffer.clear();
}

void Datensatzgruppe::setze(const QString& spalte, const Wert& wert) {
    auto& d = *d_;
    if (d.modus == Daten::Modus::Keiner)
        throw DatenbankFehler(QStringLiteral("Der Datensatz ist nicht zum Bearbeiten geöffnet."));
    if (d.katalogtabelle) {
        const Spalte* s = d.katalogspalte(spalte);
        if (!s)
            throw DatenbankFehler(
                QStringLiteral("Das Feld '%1' gibt es in der Tabelle '%2' nicht.").arg(spalte, d.tabelle));
        Wert w = wertfuerspalte(*s, wert);
        // The catalog's columns are unique: the same column is the same entry.
        for (auto& alt : d.puffer)
            if (alt.spalte == s) {
                alt.wert = std::move(w);
                return;
            }
        d.puffer.push_back({s->name, s, std::move(w)});
        return;
    }
    for (auto& alt : d.puffer)
        if (alt.name == spalte) {
            alt.wert = wert;
            return;
        }
    d.puffer.push_back({spalte, nullptr, wert});
}

void Datensatzgruppe::speichern() {
    auto& d = *d_;
    if (d.modus == Daten::Modus::Keiner)
        throw DatenbankFehler(QStringLiteral("Der Datensatz ist nicht zum Bearbeiten geöffnet."));
    schreibbarpruefen(d);
    auto v = d.v;
    v->offenpruefen();
    const bool neu = d.modus == Daten::Modus::Neu;
    // A counter is the engine's: a copied row gets a fresh one.
    const auto geschrieben = [neu](const Daten::Eintrag& e) {
        return !(neu && e.spalte && e.spalte->typ == Spaltentyp::Counter);
    };
    std::vector<const Spalte*>& spalten = d.spaltenjetzt;
    spalten.clear();
    for (const auto& e : d.puffer)
        if (geschrieben(e)) spalten.push_back(e.spalte);
    if (!neu && spalten.empty()) {
        d.modus = Daten::Modus::Keiner;
        return;
    }
    // Rows stored one after the other usually set the same columns: keep the statement.
    const bool gleich = d.letztesneu == neu && d.letzterbefehl && v->db && d.letzteoeffnung == v->oeffnungen && spalten == d.letztespalten &&
                        std::find(spalten.begin(), spalten.end(), nullptr) == spalten.end();
    if (!gleich) {
        QString sql;
        if (neu && spalten.empty()) {
            sql = QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(d.tabelle);
        } else if (neu) {
            QString namen, fragen;
            for (const auto& e : d.puffer) {
                if (!geschrieben(e)) continue;
                if (!namen.isEmpty()) {
                    namen += QLatin1Char(',');
                    fragen += QLatin1Char(',');
                }
                namen += QLatin1Char('"') + e.name + QLatin1Char('"');
                fragen += QLatin1Char('?');
            }
            sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(d.tabelle, namen, fragen);
        } else {
            QString satz;
            for (const auto& e : d.puffer) {
                if (!geschrieben(e)) continue;
                if (!satz.isEmpty()) satz += QLatin1Char(',');
                satz += QLatin1Char('"') + e.name + QStringLiteral("\"=?");
            }
            sql = QStringLiteral("UPDATE \"%1\" SET %2 WHERE rowid=?").arg(d.tabelle, satz);
        }
        d.letzterbefehl = nullptr;
        d.letzterbefehl = v->befehl(sql);
        d.letzteoeffnung = v->oeffnungen;
        d.letztessql = sql;
        d.letztespalten = spalten;
        d.letztesneu = neu;
        // The set column each written column is kept in.
        d.letzteziele.clear();
        Daten::Schreibweise weise;
        for (const auto& e : d.puffer) {
            if (!geschrieben(e)) continue;
            auto it = d.herkunftindex.constFind(e.name);
            if (it == d.herkunftindex.constEnd()) it = d.herkunftindex.constFind(e.name.toLower());
            const int ziel = it == d.herkunftindex.constEnd() ? -1 : it.value();
            d.letzteziele.push_back(ziel);
            if (ziel < 0) continue;
            weise.ziele.push_back(ziel);
            weise.spalten.push_back(e.name);
            weise.katalog.push_back(e.spalte);
        }
        d.letzteschreibweise = -1;
        if (neu) {
            d.schreibweisen.push_back(std::move(weise));
            d.letzteschreibweise = static_cast<int>(d.schreibweisen.size()) - 1;
        }
    }
    // Every parameter is bound anew below, so the old bindings need no clearing.
    sqlite3_stmt* st = d.letzterbefehl;
    sqlite3_reset(st);
    int i = 1;
    for (const auto& e : d.puffer)
        if (geschrieben(e)) binden(st, i++, e.wert);
    if (!neu) sqlite3_bind_int64(st, i, d.rowids[d.pos]);
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) v->fehler(d.letztessql);

    // The stored values go into the set's row; the buffer is emptied below.
    if (neu) {
        qint64 rowid = sqlite3_last_insert_rowid(v->db);
        d.letzteid = rowid;
        // The new row joins the set at its end; the position stays where it was.
        d.zeilen.emplace_back();
        d.hinzugefuegt.push_back(d.letzteschreibweise);
        d.rowids.push_back(rowid);
        d.geloescht.push_back(0);
        ++d.lebend;
    } else {
        d.ausbreiten(d.pos);
        std::vector<Wert>& zeile = d.zeilen[d.pos];
        size_t k = 0;
        for (auto& e : d.puffer) {
            if (!geschrieben(e)) continue;
            const int ziel = d.letzteziele[k++];
            if (ziel >= 0) zeile[ziel] = std::move(e.wert);
        }
        d.letzteid = d.rowids[d.pos];
        if (d.katalogtabelle && d.katalogtabelle->hatZaehler()) {
            int id = spaltenindex(QStringLiteral("ID"));
            if (id >= 0) d.letzteid = d.zeilen[d.pos][id].ganzzahl();
        }
    }
    d.modus = Daten::Modus::Keiner;
    d.puffer.clear();
}

void Datensatzgruppe::loeschen() {
    auto& d = *d_;
    schreibbarpruefen(d);
    if (position() < 0) throw DatenbankFehler(QStringLiteral("Kein aktueller Datensatz."));
    d.v->offenpruefen();
    const QString sql = QStringLiteral("DELETE FROM \"%1\" WHERE rowid=?").arg(d.tabelle);
    sqlite3_stmt* st = d.v->befehl(sql);
    allebinden(st, {Wert(d.rowids[d.pos])});
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) d.v->fehler(sql);
    d.geloescht[d.pos] = 1;
    --d.lebend;
}

void Datensatzgruppe::schliessen() { d_ = std::make_shared<Daten>(); }
