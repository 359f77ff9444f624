// The statements of a connection: the old date literals rewritten, statements prepared once and
// kept, a select's columns matched to the catalog (with the rowid read along where its rows can
// be written back), values bound as parameters and read back by their column's type. Used by
// the connection (datenbank.cpp) and the record sets (datenbank_datensaetze.cpp).
#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "platform/datenbank.h"
#include "platform/datenbank_intern.h"
#include "platform/katalog.h"

// The UTF-8 bytes of a text into `aus`; false (and `aus` unusable) when the text holds a surrogate,
// which QString::toUtf8 has to convert.
static bool utf8ohnesurrogat(const QString& t, std::string& aus) {
    // Three bytes per UTF-16 unit is the most any non-surrogate unit needs, so the loop writes
    // through `p` without ever growing the buffer: a unit below 0x80 takes one byte, one below
    // 0x800 takes two, and any other takes three.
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
            // A surrogate half stops the fast path. binden then falls back to QString::toUtf8,
            // which turns a pair into one four-byte sequence.
            return false;
        } else {
            *p++ = static_cast<char>(0xE0 | (c >> 12));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    // Shrinks the buffer to the bytes written, so the size given to SQLite leaves out the spare
    // room.
    aus.resize(static_cast<size_t>(p - aus.data()));
    return true;
}

// A date as "YYYY-MM-DD" into `aus` (11 bytes); false for a year outside 0..9999, which
// Wert::isodatum writes.
static bool isotag(const QDate& d, char* aus) {
    int j = 0, m = 0, t = 0;
    d.getDate(&j, &m, &t);
    // A negative or five-digit year would not fit the four digits, so the caller falls back to
    // Wert::isodatum.
    if (j < 0 || j > 9999) return false;
    const int teile[3] = {j, m, t};
    const int stellen[3] = {4, 2, 2};
    char* p = aus;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) *p++ = '-';
        // Fills each part from its last digit backwards and pads with zeros. A year of 812 becomes
        // "0812" and a month of 3 becomes "03".
        for (int z = stellen[k] - 1, w = teile[k]; z >= 0; --z, w /= 10) p[z] = static_cast<char>('0' + w % 10);
        p += stellen[k];
    }
    *p = 0;
    return true;
}

// Binds one value at the 1-based parameter `i` by its kind. Whole numbers go in as 64-bit
// integers, the three fractional kinds as doubles, and texts and dates as UTF-8 text.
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
            // Only a plain date with a year in 0..9999 uses the stack buffer. A date with a time,
            // or a year outside that range, goes through Wert::isodatum.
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
    // Statements are cached and reused, so the old state is cleared first. A parameter that
    // `werte` leaves out then binds as NULL instead of keeping the value of the previous call.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    for (int i = 0; i < werte.size(); ++i) binden(st, i + 1, werte[i]);
}

namespace {

// Reads `n` decimal digits as a number. It gives -1 when any byte is not a digit, so a caller
// checks every part with one sign test.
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
    // Only the two exact lengths count. An 8-byte text with unpadded month and day stays text.
    if (n != 10 && n != 19) return {};
    if (p[4] != '-' || p[7] != '-') return {};
    int j = ziffern(p, 4), m = ziffern(p + 5, 2), t = ziffern(p + 8, 2);
    if (j < 0 || m < 0 || t < 0) return {};
    QDate d(j, m, t);
    // QDate refuses impossible values such as month 13, so such a text reads as Null and its
    // caller keeps it as text.
    if (!d.isValid()) return {};
    if (n == 10) return Wert(d);
    int h = ziffern(p + 11, 2), mi = ziffern(p + 14, 2), s = ziffern(p + 17, 2);
    // A broken time part drops only the time; the valid date is still returned.
    if (h < 0 || mi < 0 || s < 0) return Wert(d);
    return Wert(QDateTime(d, QTime(h, mi, s)));
}

}  // namespace

// Reads column `i` as a Wert, guided by the catalog column `k` when there is one. The catalog type
// decides the conversion first, and any case it does not settle falls through to SQLite's own
// storage class below.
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
                // A date column that holds text in any other shape returns that text unchanged
                // rather than Null.
                return Wert::ausutf8(reinterpret_cast<const char*>(p), sqlite3_column_bytes(st, i));
            }
            case Spaltentyp::Text:
            case Spaltentyp::Memo:
                if (typ == SQLITE_TEXT)
                    return Wert::ausutf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                         sqlite3_column_bytes(st, i));
                // A text column that holds a number or a blob falls through and is read by its
                // storage class.
                break;
            default:
                // Every other catalog type takes a stored integer as it is.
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
            // Only without a catalog column: a real text column's content stays text even when it
            // looks like a date.
            if (!k && (n == 10 || n == 19)) {
                // an expression over a date column (max(Datum)) still reads as a date
                Wert w = isolesen(p, n);
                if (!w.istNull()) return w;
            }
            return Wert::ausutf8(reinterpret_cast<const char*>(p), n);
        }
    }
}

namespace {

const QRegularExpression& selectanfang() {
    static const QRegularExpression re(QStringLiteral("^\\s*select\\s+"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

}  // namespace

QString sqlumschreiben(const QString& sql) {
    // Without a '#' nothing can match, so the text is returned as given.
    if (!sql.contains(QLatin1Char('#'))) return sql;
    static const QRegularExpression re(QStringLiteral("#(\\d{1,2})/(\\d{1,2})/(\\d{4})#"));
    QString s = sql;
    auto it = re.globalMatch(sql);
    QList<QRegularExpressionMatch> treffer;
    while (it.hasNext()) treffer.append(it.next());
    // Replacing from the last match backwards keeps the offsets of the earlier matches valid,
    // although each replacement is longer. "#3/7/2019#" (10 characters) becomes "'2019-03-07'" (12
    // characters); month comes first, then day.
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

// Statements are cached under the caller's unrewritten text, so the rewrite and the prepare run
// once per text. SQLITE_PREPARE_PERSISTENT marks the statement as long-lived.
sqlite3_stmt* Verbindung::befehl(const QString& sql) {
    if (!db) throw DatenbankFehler(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    auto it = befehle.find(sql);
    if (it != befehle.end()) return it.value();
    QByteArray b = sqlumschreiben(sql).toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db, b.constData(), b.size(), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        fehler(sql);
    // A text of only whitespace or comments prepares without error but yields no statement.
    if (!st) throw DatenbankFehler(QStringLiteral("Datenbankfehler: leere Anweisung"));
    befehle.insert(sql, st);
    return st;
}

// Like befehl but for selects. Besides the statement, the cache entry holds the column
// descriptions and their lookups, and whether rows can be written back.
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
    // Rows can be written back only when every column comes straight from one and the same table.
    // An expression column, which has no origin, or a column from a second table clears this.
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
    // Rows of DISTINCT, GROUP BY or UNION do not stand for single stored rows, so such selects
    // stay read-only.
    static const QRegularExpression nurlesen(QStringLiteral("^\\s*select\\s+distinct\\b|\\bgroup\\s+by\\b|\\bunion\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (eine && nurlesen.match(umgeschrieben).hasMatch()) eine = false;
    if (eine) {
        // Read the rowid along, so rows can be written back.
        QString mit = umgeschrieben;
        auto m = selectanfang().match(mit);
        if (m.hasMatch()) {
            // The first try qualifies rowid with the quoted table name. When that fails to prepare
            // (for instance when the table has an alias), an unqualified rowid is tried; when both
            // fail, the original statement stays and the set is read-only.
            QString q = QStringLiteral("\"%1\".rowid AS \"__rowid\", ").arg(tabelle);
            mit.insert(m.capturedEnd(), q);
            QByteArray b2 = mit.toUtf8();
            sqlite3_stmt* st2 = nullptr;
            if (sqlite3_prepare_v3(db, b2.constData(), b2.size(), SQLITE_PREPARE_PERSISTENT, &st2, nullptr) !=
                SQLITE_OK) {
                // Replaces exactly the prefix inserted above, `q.size()` characters starting at
                // the end of "select ".
                mit.replace(m.capturedEnd(), q.size(), QStringLiteral("rowid AS \"__rowid\", "));
                b2 = mit.toUtf8();
                if (sqlite3_prepare_v3(db, b2.constData(), b2.size(), SQLITE_PREPARE_PERSISTENT, &st2, nullptr) !=
                    SQLITE_OK)
                    st2 = nullptr;
            }
            if (st2) {
                // The first statement is finalized only after the rowid version has prepared, so a
                // failure never leaves the entry without a statement.
                sqlite3_finalize(st);
                st = st2;
                v->mitrowid = true;
                v->tabelle = tabelle;
            }
        }
    }
    v->stmt = st;
    // The hidden "__rowid" column comes first and is left out of `spalten`. With mitrowid, an
    // index into `spalten` is therefore one less than the statement's column number.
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
        // The first column with a given name keeps it. A lowercased key is added too, so a name
        // written in lower case still finds the column.
        if (!v->index.contains(si.name)) v->index.insert(si.name, idx);
        QString klein = si.name.toLower();
        if (!v->index.contains(klein)) v->index.insert(klein, idx);
        v->spalten.push_back(si);
    }
    for (int i = 0; i < static_cast<int>(v->spalten.size()); ++i) {
        const QString& h = v->spalten[i].herkunft;
        if (h.isEmpty()) continue;
        // Keyed by the column's name in its table, so a column renamed with AS can still be found
        // by that name. When several columns are counters, the last one sets zaehlerspalte.
        if (!v->herkunftindex.contains(h)) v->herkunftindex.insert(h, i);
        if (!v->herkunftindex.contains(h.toLower())) v->herkunftindex.insert(h.toLower(), i);
        if (v->spalten[i].katalog && v->spalten[i].katalog->typ == Spaltentyp::Counter) v->zaehlerspalte = i;
    }
    // Copies the finished column list once into a shared, read-only vector.
    v->geteiltespalten = std::make_shared<const std::vector<Spalteninfo>>(v->spalten);
    v->katalogtabelle = v->tabelle.isEmpty() ? nullptr : Katalog::tabelle(v->tabelle);
    // Cached under the unrewritten text, like befehl, so the next call with the same text returns
    // this entry at once.
    abfragen.insert(sql, v);
    return v;
}
