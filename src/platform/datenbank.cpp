#include "platform/datenbank.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/katalog.h"

// ---------------------------------------------------------------------------------------------
// German comparison: case-blind, an umlaut sorts beside its vowel and only after it when the
// texts are otherwise equal, "ß" as "ss".

namespace {

struct Schluessel {
    std::u32string primaer;
    std::u32string sekundaer;
};

inline void faltezeichen(char32_t c, Schluessel& k) {
    if (c < 0x80) {
        if (c >= 'A' && c <= 'Z') c += 32;
        k.primaer.push_back(c);
        k.sekundaer.push_back(0);
        return;
    }
    char32_t basis = 0, akzent = 0;
    switch (c) {
        case U'ä':
        case U'Ä':
            basis = 'a';
            akzent = 1;
            break;
        case U'à':
        case U'À':
            basis = 'a';
            akzent = 2;
            break;
        case U'á':
        case U'Á':
            basis = 'a';
            akzent = 3;
            break;
        case U'â':
        case U'Â':
            basis = 'a';
            akzent = 4;
            break;
        case U'ã':
        case U'Ã':
            basis = 'a';
            akzent = 5;
            break;
        case U'å':
        case U'Å':
            basis = 'a';
            akzent = 6;
            break;
        case U'ç':
        case U'Ç':
            basis = 'c';
            akzent = 1;
            break;
        case U'è':
        case U'È':
            basis = 'e';
            akzent = 2;
            break;
        case U'é':
        case U'É':
            basis = 'e';
            akzent = 3;
            break;
        case U'ê':
        case U'Ê':
            basis = 'e';
            akzent = 4;
            break;
        case U'ë':
        case U'Ë':
            basis = 'e';
            akzent = 1;
            break;
        case U'ì':
        case U'Ì':
            basis = 'i';
            akzent = 2;
            break;
        case U'í':
        case U'Í':
            basis = 'i';
            akzent = 3;
            break;
        case U'î':
        case U'Î':
            basis = 'i';
            akzent = 4;
            break;
        case U'ï':
        case U'Ï':
            basis = 'i';
            akzent = 1;
            break;
        case U'ñ':
        case U'Ñ':
            basis = 'n';
            akzent = 5;
            break;
        case U'ö':
        case U'Ö':
            basis = 'o';
            akzent = 1;
            break;
        case U'ò':
        case U'Ò':
            basis = 'o';
            akzent = 2;
            break;
        case U'ó':
        case U'Ó':
            basis = 'o';
            akzent = 3;
            break;
        case U'ô':
        case U'Ô':
            basis = 'o';
            akzent = 4;
            break;
        case U'õ':
        case U'Õ':
            basis = 'o';
            akzent = 5;
            break;
        case U'ø':
        case U'Ø':
            basis = 'o';
            akzent = 6;
            break;
        case U'ü':
        case U'Ü':
            basis = 'u';
            akzent = 1;
            break;
        case U'ù':
        case U'Ù':
            basis = 'u';
            akzent = 2;
            break;
        case U'ú':
        case U'Ú':
            basis = 'u';
            akzent = 3;
            break;
        case U'û':
        case U'Û':
            basis = 'u';
            akzent = 4;
            break;
        case U'ý':
        case U'Ý':
        case U'ÿ':
            basis = 'y';
            akzent = 3;
            break;
        case U'ß':
            k.primaer.push_back('s');
            k.primaer.push_back('s');
            k.sekundaer.push_back(1);
            k.sekundaer.push_back(1);
            return;
        default: {
            QString s = QString::fromUcs4(&c, 1).toCaseFolded();
            basis = s.isEmpty() ? c : s.toUcs4().value(0, c);
        }
    }
    k.primaer.push_back(basis);
    k.sekundaer.push_back(akzent);
}

void schluesselaus(const unsigned char* p, int n, Schluessel& k) {
    k.primaer.clear();
    k.sekundaer.clear();
    const unsigned char* e = p + n;
    while (p < e) {
        char32_t c = *p++;
        if (c >= 0x80) {
            int mehr = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;
            c &= (mehr == 3) ? 0x07 : (mehr == 2) ? 0x0F : 0x1F;
            while (mehr-- > 0 && p < e) c = (c << 6) | (*p++ & 0x3F);
        }
        faltezeichen(c, k);
    }
}

int vergleichschluessel(const Schluessel& a, const Schluessel& b) {
    int r = a.primaer.compare(b.primaer);
    if (r != 0) return r < 0 ? -1 : 1;
    r = a.sekundaer.compare(b.sekundaer);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int vergleichutf8(const void* a, int na, const void* b, int nb) {
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    // Most texts are ASCII: compare them letter by letter, case-blind, and stop at the first
    // difference. Every character yields at least one base letter and ASCII carries no accent,
    // so an equal ASCII start leaves the comparison to the rest of both texts.
    const int n = std::min(na, nb);
    int i = 0;
    for (; i < n; ++i) {
        unsigned char x = pa[i], y = pb[i];
        if ((x | y) & 0x80) break;
        if (x == y) continue;
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) return x < y ? -1 : 1;
    }
    if (i == n && (i == na || i == nb)) return na == nb ? 0 : (na < nb ? -1 : 1);
    thread_local Schluessel ka, kb;
    schluesselaus(pa + i, na - i, ka);
    schluesselaus(pb + i, nb - i, kb);
    return vergleichschluessel(ka, kb);
}

int kollation(void*, int na, const void* a, int nb, const void* b) { return vergleichutf8(a, na, b, nb); }

// LIKE with % and _, case-blind for every letter (SQLite's own is blind for ASCII only).
bool passt(const std::u32string& m, size_t i, const std::u32string& t, size_t j, char32_t esc) {
    while (i < m.size()) {
        char32_t c = m[i];
        if (esc && c == esc && i + 1 < m.size()) {
            if (j >= t.size() || t[j] != m[i + 1]) return false;
            i += 2;
            ++j;
            continue;
        }
        if (c == '%') {
            while (i < m.size() && m[i] == '%') ++i;
            if (i == m.size()) return true;
            for (size_t k = j; k <= t.size(); ++k)
                if (passt(m, i, t, k, esc)) return true;
            return false;
        }
        if (j >= t.size()) return false;
        if (c != '_' && c != t[j]) return false;
        ++i;
        ++j;
    }
    return j == t.size();
}

void likefunktion(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto lesen = [](sqlite3_value* v) {
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QString::fromUtf8(p, sqlite3_value_bytes(v)).toCaseFolded().toStdU32String();
    };
    std::u32string muster = lesen(argv[0]), text = lesen(argv[1]);
    char32_t esc = 0;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        std::u32string e = lesen(argv[2]);
        if (!e.empty()) esc = e[0];
    }
    sqlite3_result_int(ctx, passt(muster, 0, text, 0, esc) ? 1 : 0);
}

}  // namespace

int deutschvergleich(const QString& a, const QString& b) {
    QByteArray x = a.toUtf8(), y = b.toUtf8();
    return vergleichutf8(x.constData(), x.size(), y.constData(), y.size());
}

std::u32string deutschsortschluessel(const QString& text) {
    const QByteArray u = text.toUtf8();
    Schluessel k;
    schluesselaus(reinterpret_cast<const unsigned char*>(u.constData()), static_cast<int>(u.size()), k);
    // The base letters decide first, the accents only between equal bases.
    return k.primaer + U'\0' + k.sekundaer;
}

// ---------------------------------------------------------------------------------------------

struct Spalteninfo {
    QString name;      // as the statement names it
    QString herkunft;  // the table column it comes from, empty for an expression
    const Spalte* katalog = nullptr;
};

struct Vorbereitet {
    sqlite3_stmt* stmt = nullptr;
    QString tabelle;                          // the single table the rows come from, empty when read-only
    const Tabelle* katalogtabelle = nullptr;  // its catalog entry, looked up once
    bool mitrowid = false;                    // the first result column is the rowid
    std::vector<Spalteninfo> spalten;
    // The same columns, shared by the record sets of the statement (and kept alive by them).
    std::shared_ptr<const std::vector<Spalteninfo>> geteiltespalten;
    QHash<QString, int> index;
    QHash<QString, int> herkunftindex;  // built once per statement, shared by its record sets
    int zaehlerspalte = -1;
};

struct Verbindung {
    sqlite3* db = nullptr;
    QString pfad;
    QHash<QString, Vorbereitet*> abfragen;
    QHash<QString, sqlite3_stmt*> befehle;
    int sicherungspunkte = 0;

    ~Verbindung() { schliessen(); }
    void schliessen() {
        for (auto* v : abfragen) {
            sqlite3_finalize(v->stmt);
            delete v;
        }
        abfragen.clear();
        for (auto* s : befehle) sqlite3_finalize(s);
        befehle.clear();
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
    [[noreturn]] void fehler(const QString& sql) const {
        throw DatenbankFehler(
            QStringLiteral("Datenbankfehler: %1\n%2").arg(QString::fromUtf8(sqlite3_errmsg(db)), sql));
    }
    sqlite3_stmt* befehl(const QString& sql);
    Vorbereitet* abfrage(const QString& sql);
};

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

// The UTF-8 bytes of a text into `aus`; false (and `aus` unusable) when the text holds a surrogate,
// which QString::toUtf8 has to convert.
bool utf8ohnesurrogat(const QString& t, std::string& aus) {
    aus.resize(static_cast<size_t>(t.size()) * 3);
    char* p = aus.data();
    for (const QChar qc : t) {
        const char16_t c = qc.unicode();
        if (c < 0x80) {
            *p++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *p++ = static_cast<char>(0xC0 | (c >> 6));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            return false;
        } else {
            *p++ = static_cast<char>(0xE0 | (c >> 12));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    aus.resize(static_cast<size_t>(p - aus.data()));
    return true;
}

// A date as "YYYY-MM-DD" into `aus` (11 bytes); false for a year outside 0..9999, which
// Wert::isodatum writes.
bool isotag(const QDate& d, char* aus) {
    int j = 0, m = 0, t = 0;
    d.getDate(&j, &m, &t);
    if (j < 0 || j > 9999) return false;
    const int teile[3] = {j, m, t};
    const int stellen[3] = {4, 2, 2};
    char* p = aus;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) *p++ = '-';
        for (int z = stellen[k] - 1, w = teile[k]; z >= 0; --z, w /= 10) p[z] = static_cast<char>('0' + w % 10);
        p += stellen[k];
    }
    *p = 0;
    return true;
}

void binden(sqlite3_stmt* st, int i, const Wert& w) {
    switch (w.art()) {
        case Wert::Art::Null:
            sqlite3_bind_null(st, i);
            break;
        case Wert::Art::Ganzzahl:
            sqlite3_bind_int64(st, i, w.ganzzahl());
            break;
        case Wert::Art::Single:
        case Wert::Art::Double:
        case Wert::Art::Waehrung:
            sqlite3_bind_double(st, i, w.zahl());
            break;
        case Wert::Art::Text: {
            // Converted into one buffer kept between calls; SQLite copies the bytes.
            thread_local std::string puffer;
            const QString t = w.text();
            if (utf8ohnesurrogat(t, puffer)) {
                sqlite3_bind_text(st, i, puffer.data(), static_cast<int>(puffer.size()), SQLITE_TRANSIENT);
            } else {
                const QByteArray b = t.toUtf8();
                sqlite3_bind_text(st, i, b.constData(), b.size(), SQLITE_TRANSIENT);
            }
            break;
        }
        case Wert::Art::Datum:
        case Wert::Art::Datumzeit: {
            char tag[11];
            if (w.art() == Wert::Art::Datum && isotag(w.datum(), tag)) {
                sqlite3_bind_text(st, i, tag, 10, SQLITE_TRANSIENT);
                break;
            }
            const QByteArray b = w.isodatum().toUtf8();
            sqlite3_bind_text(st, i, b.constData(), b.size(), SQLITE_TRANSIENT);
            break;
        }
    }
}

void allebinden(sqlite3_stmt* st, const Werte& werte) {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    for (int i = 0; i < werte.size(); ++i) binden(st, i + 1, werte[i]);
}

inline int ziffern(const unsigned char* p, int n) {
    int r = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return -1;
        r = r * 10 + (p[i] - '0');
    }
    return r;
}

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" as a date value; Null when the text is none.
Wert isolesen(const unsigned char* p, int n) {
    if (n != 10 && n != 19) return {};
    if (p[4] != '-' || p[7] != '-') return {};
    int j = ziffern(p, 4), m = ziffern(p + 5, 2), t = ziffern(p + 8, 2);
    if (j < 0 || m < 0 || t < 0) return {};
    QDate d(j, m, t);
    if (!d.isValid()) return {};
    if (n == 10) return Wert(d);
    int h = ziffern(p + 11, 2), mi = ziffern(p + 14, 2), s = ziffern(p + 17, 2);
    if (h < 0 || mi < 0 || s < 0) return Wert(d);
    return Wert(QDateTime(d, QTime(h, mi, s)));
}

Wert spaltelesen(sqlite3_stmt* st, int i, const Spalte* k) {
    int typ = sqlite3_column_type(st, i);
    if (typ == SQLITE_NULL) return {};
    if (k) {
        switch (k->typ) {
            case Spaltentyp::Single: {
                // A number another program stored beyond the single range reads as 0.
                const double d = sqlite3_column_double(st, i);
                return Wert(std::fabs(d) > std::numeric_limits<float>::max() ? 0.0f : static_cast<float>(d));
            }
            case Spaltentyp::Double:
                return Wert(sqlite3_column_double(st, i));
            case Spaltentyp::Currency:
                return Wert::waehrung(sqlite3_column_double(st, i));
            case Spaltentyp::Datetime: {
                const unsigned char* p = sqlite3_column_text(st, i);
                Wert w = isolesen(p, sqlite3_column_bytes(st, i));
                if (!w.istNull()) return w;
                return Wert(QString::fromUtf8(reinterpret_cast<const char*>(p), sqlite3_column_bytes(st, i)));
            }
            case Spaltentyp::Text:
            case Spaltentyp::Memo:
                if (typ == SQLITE_TEXT)
                    return Wert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                                  sqlite3_column_bytes(st, i)));
                break;
            default:
                if (typ == SQLITE_INTEGER) return Wert(static_cast<qint64>(sqlite3_column_int64(st, i)));
                break;
        }
    }
    switch (typ) {
        case SQLITE_INTEGER:
            return Wert(static_cast<qint64>(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT:
            return Wert(sqlite3_column_double(st, i));
        default: {
            const unsigned char* p = sqlite3_column_text(st, i);
            int n = sqlite3_column_bytes(st, i);
            if (!k && (n == 10 || n == 19)) {
                // an expression over a date column (max(Datum)) still reads as a date
                Wert w = isolesen(p, n);
                if (!w.istNull()) return w;
            }
            return Wert(QString::fromUtf8(reinterpret_cast<const char*>(p), n));
        }
    }
}

const QRegularExpression& selectanfang() {
    static const QRegularExpression re(QStringLiteral("^\\s*select\\s+"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

}  // namespace

QString sqlumschreiben(const QString& sql) {
    if (!sql.contains(QLatin1Char('#'))) return sql;
    static const QRegularExpression re(QStringLiteral("#(\\d{1,2})/(\\d{1,2})/(\\d{4})#"));
    QString s = sql;
    auto it = re.globalMatch(sql);
    QList<QRegularExpressionMatch> treffer;
    while (it.hasNext()) treffer.append(it.next());
    for (int k = treffer.size() - 1; k >= 0; --k) {
        const auto& m = treffer[k];
        QString iso = QStringLiteral("'%1-%2-%3'")
                          .arg(m.captured(3))
                          .arg(m.captured(1).toInt(), 2, 10, QLatin1Char('0'))
                          .arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0'));
        s.replace(m.capturedStart(), m.capturedLength(), iso);
    }
    return s;
}

sqlite3_stmt* Verbindung::befehl(const QString& sql) {
    if (!db) throw DatenbankFehler(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    auto it = befehle.find(sql);
    if (it != befehle.end()) return it.value();
    QByteArray b = sqlumschreiben(sql).toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db, b.constData(), b.size(), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        fehler(sql);
    if (!st) throw DatenbankFehler(QStringLiteral("Datenbankfehler: leere Anweisung"));
    befehle.insert(sql, st);
    return st;
}

Vorbereitet* Verbindung::abfrage(const QString& sql) {
    if (!db) throw DatenbankFehler(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    auto it = abfragen.find(sql);
    if (it != abfragen.end()) return it.value();
    const QString umgeschrieben = sqlumschreiben(sql);
    QByteArray b = umgeschrieben.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db, b.constData(), b.size(), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        fehler(sql);
    if (!st) throw DatenbankFehler(QStringLiteral("Datenbankfehler: leere Anweisung"));
    auto* v = new Vorbereitet;
    const int n = sqlite3_column_count(st);
    QString tabelle;
    bool eine = n > 0;
    for (int i = 0; i < n; ++i) {
        const char* t = sqlite3_column_table_name(st, i);
        const char* o = sqlite3_column_origin_name(st, i);
        if (!t || !o) {
            eine = false;
            continue;
        }
        QString tn = QString::fromUtf8(t);
        if (tabelle.isEmpty())
            tabelle = tn;
        else if (tabelle.compare(tn, Qt::CaseInsensitive) != 0)
            eine = false;
    }
    static const QRegularExpression nurlesen(QStringLiteral("^\\s*select\\s+distinct\\b|\\bgroup\\s+by\\b|\\bunion\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (eine && nurlesen.match(umgeschrieben).hasMatch()) eine = false;
    if (eine) {
        // Read the rowid along, so rows can be written back.
        QString mit = umgeschrieben;
        auto m = selectanfang().match(mit);
        if (m.hasMatch()) {
            QString q = QStringLiteral("\"%1\".rowid AS \"__rowid\", ").arg(tabelle);
            mit.insert(m.capturedEnd(), q);
            QByteArray b2 = mit.toUtf8();
            sqlite3_stmt* st2 = nullptr;
            if (sqlite3_prepare_v3(db, b2.constData(), b2.size(), SQLITE_PREPARE_PERSISTENT, &st2, nullptr) !=
                SQLITE_OK) {
                mit.replace(m.capturedEnd(), q.size(), QStringLiteral("rowid AS \"__rowid\", "));
                b2 = mit.toUtf8();
                if (sqlite3_prepare_v3(db, b2.constData(), b2.size(), SQLITE_PREPARE_PERSISTENT, &st2, nullptr) !=
                    SQLITE_OK)
                    st2 = nullptr;
            }
            if (st2) {
                sqlite3_finalize(st);
                st = st2;
                v->mitrowid = true;
                v->tabelle = tabelle;
            }
        }
    }
    v->stmt = st;
    const int erste = v->mitrowid ? 1 : 0;
    for (int i = erste; i < sqlite3_column_count(st); ++i) {
        Spalteninfo si;
        si.name = QString::fromUtf8(sqlite3_column_name(st, i));
        const char* t = sqlite3_column_table_name(st, i);
        const char* o = sqlite3_column_origin_name(st, i);
        if (t && o) {
            si.herkunft = QString::fromUtf8(o);
            si.katalog = Katalog::spalte(QString::fromUtf8(t), si.herkunft);
        }
        const int idx = static_cast<int>(v->spalten.size());
        if (!v->index.contains(si.name)) v->index.insert(si.name, idx);
        QString klein = si.name.toLower();
        if (!v->index.contains(klein)) v->index.insert(klein, idx);
        v->spalten.push_back(si);
    }
    for (int i = 0; i < static_cast<int>(v->spalten.size()); ++i) {
        const QString& h = v->spalten[i].herkunft;
        if (h.isEmpty()) continue;
        if (!v->herkunftindex.contains(h)) v->herkunftindex.insert(h, i);
        if (!v->herkunftindex.contains(h.toLower())) v->herkunftindex.insert(h.toLower(), i);
        if (v->spalten[i].katalog && v->spalten[i].katalog->typ == Spaltentyp::Counter) v->zaehlerspalte = i;
    }
    v->geteiltespalten = std::make_shared<const std::vector<Spalteninfo>>(v->spalten);
    v->katalogtabelle = v->tabelle.isEmpty() ? nullptr : Katalog::tabelle(v->tabelle);
    abfragen.insert(sql, v);
    return v;
}

// ---------------------------------------------------------------------------------------------

std::shared_ptr<Verbindung> Datenbank::verbindung() const {
    if (!v_ || !v_->db) throw DatenbankFehler(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    return v_;
}

bool Datenbank::istdatenbankdatei(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

void Datenbank::kopieanlegen(const QString& quelle, const QString& ziel) {
    const auto fehler = [&](sqlite3* db) {
        const QString grund = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        return DatenbankFehler(QStringLiteral("Die Datenbank %1 kann nicht kopiert werden: %2")
                                   .arg(QDir::toNativeSeparators(quelle), grund));
    };
    if (!istdatenbankdatei(quelle)) throw fehler(nullptr);
    if (QFileInfo::exists(ziel))
        throw DatenbankFehler(QStringLiteral("Die Datei %1 besteht bereits.").arg(QDir::toNativeSeparators(ziel)));
    sqlite3* von = nullptr;
    sqlite3* nach = nullptr;
    const auto schliessen = [&] {
        sqlite3_close_v2(von);
        sqlite3_close_v2(nach);
    };
    if (sqlite3_open_v2(QFile::encodeName(quelle).constData(), &von, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const DatenbankFehler f = fehler(von);
        schliessen();
        throw f;
    }
    sqlite3_busy_timeout(von, 5000);
    if (sqlite3_open_v2(QFile::encodeName(ziel).constData(), &nach, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const DatenbankFehler f = fehler(nach);
        schliessen();
        QFile::remove(ziel);
        throw f;
    }
    sqlite3_exec(nach, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    // One step copies every page under one read lock, so the copy is one committed state.
    sqlite3_backup* b = sqlite3_backup_init(nach, "main", von, "main");
    int rc = b ? sqlite3_backup_step(b, -1) : SQLITE_ERROR;
    if (b) {
        const int ende = sqlite3_backup_finish(b);
        if (rc == SQLITE_DONE) rc = ende;
    }
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        const DatenbankFehler f = fehler(nach);  // the backup reports on the target connection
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
        throw fehler(nullptr);
    }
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
        QString t = v->db ? QString::fromUtf8(sqlite3_errmsg(v->db)) : QString();
        throw DatenbankFehler(QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: %2").arg(pfad, t));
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

void Datenbank::verdichtenin(const QString& zielpfad) const {
    ausfuehren(QStringLiteral("VACUUM INTO ?"), {Wert(zielpfad)});
}

// ---------------------------------------------------------------------------------------------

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
    // The set columns of each added row (row gelesen + k at k), kept sparse.
    std::vector<std::vector<std::pair<int, Wert>>> hinzugefuegt;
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
    std::vector<int> letzteziele;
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

    const std::vector<std::pair<int, Wert>>* duenn(int zeile) const {
        const size_t k = static_cast<size_t>(zeile - gelesen);
        return zeile >= gelesen && k < hinzugefuegt.size() ? &hinzugefuegt[k] : nullptr;
    }
    Wert zeilewert(int zeile, int spalte) const {
        if (const auto* z = duenn(zeile))
            for (const auto& [k, w] : *z)
                if (k == spalte) return w;
        return {};
    }
    // An added row gets its full shape once it is edited.
    void ausbreiten(int zeile) {
        if (!zeilen[zeile].empty() || spalten().empty()) return;
        std::vector<Wert> z(spalten().size());
        if (auto* d = const_cast<std::vector<std::pair<int, Wert>>*>(duenn(zeile))) {
            for (auto& [k, w] : *d) z[k] = std::move(w);
            std::vector<std::pair<int, Wert>>().swap(*d);
        }
        zeilen[zeile] = std::move(z);
    }
};

Datensatzgruppe::Datensatzgruppe() : d_(std::make_shared<Daten>()) {}

Datensatzgruppe Datenbank::abfrage(const QString& sql, const Werte& werte) const {
    auto v = verbindung();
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
    const bool gleich = d.letztesneu == neu && d.letzterbefehl && spalten == d.letztespalten &&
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
        d.letztessql = sql;
        d.letztespalten = spalten;
        d.letztesneu = neu;
        // The set column each written column is kept in.
        d.letzteziele.clear();
        for (const auto& e : d.puffer) {
            if (!geschrieben(e)) continue;
            auto it = d.herkunftindex.constFind(e.name);
            if (it == d.herkunftindex.constEnd()) it = d.herkunftindex.constFind(e.name.toLower());
            d.letzteziele.push_back(it == d.herkunftindex.constEnd() ? -1 : it.value());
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
        std::vector<std::pair<int, Wert>> zeile;
        zeile.reserve(spalten.size() + 1);
        size_t k = 0;
        for (auto& e : d.puffer) {
            if (!geschrieben(e)) continue;
            const int ziel = d.letzteziele[k++];
            if (ziel >= 0) zeile.emplace_back(ziel, std::move(e.wert));
        }
        if (d.zaehlerspalte >= 0) zeile.emplace_back(d.zaehlerspalte, Wert(rowid));
        // The new row joins the set at its end; the position stays where it was.
        d.zeilen.emplace_back();
        d.hinzugefuegt.push_back(std::move(zeile));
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

// ---------------------------------------------------------------------------------------------

Wert wertfuerspalte(const Spalte& s, const Wert& wert) {
    if (wert.istNull()) return {};
    auto bereichsfehler = [&](const QString& t) {
        return DatenbankFehler(
            QStringLiteral("Der Wert '%1' passt nicht in das Feld '%2' (%3).").arg(t, s.name, typname(s)));
    };
    auto alszahl = [&](double& d) -> bool {
        if (wert.istZahl()) {
            d = wert.zahl();
            return true;
        }
        if (wert.istDatum()) {
            d = wert.zahl();
            return true;
        }
        const QString t = wert.text().trimmed();
        if (t.isEmpty()) return false;
        if (!deutschezahl(t, d))
            throw DatenbankFehler(QStringLiteral("'%1' ist keine Zahl (Feld '%2').").arg(t, s.name));
        return true;
    };
    switch (s.typ) {
        case Spaltentyp::Text: {
            QString t = wert.text();
            if (t.size() > s.groesse)
                throw DatenbankFehler(
                    QStringLiteral("Der Text '%1' ist zu lang für das Feld '%2' (höchstens %3 Zeichen).")
                        .arg(t, s.name)
                        .arg(s.groesse));
            return Wert(t);
        }
        case Spaltentyp::Memo:
            return Wert(wert.text());
        case Spaltentyp::Byte:
        case Spaltentyp::Short:
        case Spaltentyp::Long:
        case Spaltentyp::Integer:
        case Spaltentyp::Counter:
        case Spaltentyp::Bit: {
            double d = 0;
            if (!alszahl(d)) return {};
            double g = std::nearbyint(d);
            double lo = -2147483648.0, hi = 2147483647.0;
            if (s.typ == Spaltentyp::Byte) lo = 0, hi = 255;
            if (s.typ == Spaltentyp::Short) lo = -32768, hi = 32767;
            if (s.typ == Spaltentyp::Bit) lo = -1, hi = 1;
            if (!(g >= lo && g <= hi)) throw bereichsfehler(wert.text());
            return Wert(static_cast<qint64>(g));
        }
        case Spaltentyp::Single: {
            double d = 0;
            if (!alszahl(d)) return {};
            if (std::fabs(d) > std::numeric_limits<float>::max()) throw bereichsfehler(wert.text());
            return Wert(static_cast<float>(d));
        }
        case Spaltentyp::Double: {
            double d = 0;
            if (!alszahl(d)) return {};
            return Wert(d);
        }
        case Spaltentyp::Currency: {
            double d = 0;
            if (!alszahl(d)) return {};
            if (std::fabs(d) > 922337203685477.0) throw bereichsfehler(wert.text());
            return Wert::waehrung(d);
        }
        case Spaltentyp::Datetime: {
            if (wert.istDatum()) return wert;
            if (wert.art() == Wert::Art::Text) {
                const QString t = wert.text().trimmed();
                if (t.isEmpty()) return {};
                QDate dd = datumausText(t);
                if (!dd.isValid())
                    throw DatenbankFehler(QStringLiteral("'%1' ist kein gültiges Datum (Feld '%2').").arg(t, s.name));
                static const QRegularExpression zeit(QStringLiteral("(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
                auto m = zeit.match(t);
                if (m.hasMatch())
                    return Wert(
                        QDateTime(dd, QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt())));
                return Wert(dd);
            }
            throw DatenbankFehler(QStringLiteral("'%1' ist kein gültiges Datum (Feld '%2').").arg(wert.text(), s.name));
        }
    }
    return wert;
}

// ---------------------------------------------------------------------------------------------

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
