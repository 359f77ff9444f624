/*
 * Reads a table of the version-6 database whole into a Quelltabelle, either from tables handed
 * over in memory and keyed by lower-case name, or from a Jet file through libmdb. Mdbquelle checks
 * the file's signature and opens its catalog once. Each tabelle call binds every column to a
 * buffer, fetches the rows in file order and re-cracks each row to learn its null flags. It then
 * turns each cell into a Wert through mdbzelle, which decides how Yes/No values and empty texts
 * come out.
 */
#include "exchange/tev6quelle.h"

#include <mdbtools.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>

// A missing column is an error of the source database, not a Null value.
Wert Quelltabelle::wert(const Werte& zeile, const QString& spaltenname) const {
    const int i = spalte(spaltenname);
    if (i < 0)
        throw UebernahmeFehler(
            QStringLiteral("In der Tabelle %1 der Datenbank von TEV 6.0 fehlt die Spalte %2.").arg(name, spaltenname));
    return zeile.value(i);
}

void Speicherquelle::tabellesetzen(const QString& name, const QStringList& spalten, const std::vector<Werte>& zeilen,
                                  const QStringList& janein) {
    // Stored under the lower-case name, so tabelle finds it in any letter case; setting the same
    // name again replaces the table.
    tabellen_.insert(name.toLower(), Quelltabelle{name, spalten, zeilen, janein});
}

Quelltabelle Speicherquelle::tabelle(const QString& name) const {
    auto it = tabellen_.constFind(name.toLower());
    if (it == tabellen_.constEnd())
        throw UebernahmeFehler(QStringLiteral("In der Datenbank von TEV 6.0 fehlt die Tabelle %1.").arg(name));
    return it.value();
}

bool istjetdatei(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // Bytes 4 to 18 of the header carry the signature. A file shorter than 19 bytes, or one that
    // cannot be opened, counts as no database.
    const QByteArray kopf = f.read(32);
    return kopf.size() >= 19 && (kopf.mid(4, 15) == QByteArrayLiteral("Standard Jet DB") ||
                                 kopf.mid(4, 15) == QByteArrayLiteral("Standard ACE DB"));
}

namespace {

MdbHandle* handle(void* h) { return static_cast<MdbHandle*>(h); }

// The buffer one column is bound to; memo texts of up to this size are read whole.
constexpr int kbindgroesse = 256 * 1024;
// The offset of a row on its page, without the flags of its slot.
constexpr int kzeilenversatz = 0x1fff;

}  // namespace

Wert mdbzelle(int typ, const QByteArray& b, bool null) {
    // A Yes/No value lives in the row's null mask: "Null" there is No.
    if (typ == MDB_BOOL) return Wert(!null && b.startsWith('1') ? -1 : 0);
    if (null) return Wert();
    switch (typ) {
        case MDB_TEXT:
        case MDB_MEMO:
            return Wert(QString::fromUtf8(b));
        default:
            break;
    }
    // The texts returned above keep an empty text; for the remaining types, an empty buffer means
    // no value.
    if (b.isEmpty()) return Wert();
    switch (typ) {
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT:
            // A text that does not parse as a number gives 0 through QByteArray's conversion.
            return Wert(b.toLongLong());
        case MDB_FLOAT:
            return Wert(b.toFloat());
        case MDB_DOUBLE:
            return Wert(b.toDouble());
        case MDB_MONEY:
        case MDB_NUMERIC:
            return Wert::waehrung(b.toDouble());
        case MDB_DATETIME: {
            const QDateTime dt = QDateTime::fromString(QString::fromLatin1(b), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!dt.isValid()) return Wert();
            // Midnight counts as a plain date: "2005-03-01 00:00:00" gives the date 01.03.2005,
            // while "2005-03-01 14:30:00" keeps its time.
            if (dt.time() == QTime(0, 0)) return Wert(dt.date());
            return Wert(dt);
        }
        default:
            return Wert();  // pictures and binary data are not taken over
    }
}

Mdbquelle::Mdbquelle(const QString& pfad) : pfad_(pfad) {
    const QFileInfo info(pfad);
    if (!info.isFile())
        throw UebernahmeFehler(QStringLiteral("Die Datenbank von TEV 6.0 (%1) wurde nicht gefunden.").arg(pfad));
    if (!istjetdatei(pfad))
        throw UebernahmeFehler(
            QStringLiteral("Die Datei %1 ist keine Datenbank von TEV 6.0 und kann nicht gelesen werden.").arg(pfad));
    const QByteArray name = QFile::encodeName(pfad);
    mdb_ = mdb_open(name.constData(), MDB_NOFLAGS);
    // A failed open or catalog read closes the handle here, since the destructor does not run when
    // the constructor throws.
    if (!mdb_ || !mdb_read_catalog(handle(mdb_), MDB_TABLE)) {
        if (mdb_) mdb_close(handle(mdb_));
        mdb_ = nullptr;
        throw UebernahmeFehler(QStringLiteral("Die Datenbank von TEV 6.0 (%1) kann nicht gelesen werden.").arg(pfad));
    }
    // This format matches the one mdbzelle parses dates with; changing one needs the other.
    mdb_set_date_fmt(handle(mdb_), "%Y-%m-%d %H:%M:%S");
    mdb_set_bind_size(handle(mdb_), kbindgroesse);
}

Mdbquelle::~Mdbquelle() {
    if (mdb_) mdb_close(handle(mdb_));
}

Quelltabelle Mdbquelle::tabelle(const QString& name) const {
    QByteArray n = name.toUtf8();
    // The table definition is freed by mdb_free_tabledef on every way out, thrown errors included.
    std::unique_ptr<MdbTableDef, void (*)(MdbTableDef*)> t(mdb_read_table_by_name(handle(mdb_), n.data(), MDB_TABLE),
                                                           mdb_free_tabledef);
    if (!t) throw UebernahmeFehler(QStringLiteral("In der Datenbank von TEV 6.0 fehlt die Tabelle %1.").arg(name));
    if (!mdb_read_columns(t.get()))
        throw UebernahmeFehler(
            QStringLiteral("Die Tabelle %1 der Datenbank von TEV 6.0 kann nicht gelesen werden.").arg(name));
    mdb_rewind_table(t.get());
    Quelltabelle q;
    q.name = name;
    const int anzahl = static_cast<int>(t->num_cols);
    // One buffer per column, one byte larger than the bind size; libmdb numbers bound columns from
    // 1, hence i + 1 below.
    std::vector<QByteArray> puffer(anzahl, QByteArray(kbindgroesse + 1, '\0'));
    std::vector<int> laengen(anzahl, 0);
    std::vector<int> typen(anzahl, 0);
    for (int i = 0; i < anzahl; ++i) {
        auto* spalte = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
        q.spalten << QString::fromUtf8(spalte->name);
        typen[i] = spalte->col_type;
        if (spalte->col_type == MDB_BOOL) q.janein << q.spalten.last();
        mdb_bind_column(t.get(), i + 1, puffer[i].data(), &laengen[i]);
    }
    // The bound texts of an empty text and of Null are alike; the row's null mask tells them
    // apart: the row just read is cracked once more on the page it lies on.
    std::vector<MdbField> felder(MDB_MAX_COLS);
    std::vector<bool> nullwerte(anzahl, false);
    while (mdb_fetch_row(t.get())) {
        int anfang = 0;
        size_t groesse = 0;
        std::fill(nullwerte.begin(), nullwerte.end(), false);
        // After mdb_fetch_row, cur_row already points past the row just read, so cur_row - 1 finds
        // it. When the row cannot be found, every cell counts as not Null.
        if (t->cur_row > 0 && mdb_find_row(handle(mdb_), static_cast<int>(t->cur_row) - 1, &anfang, &groesse) == 0) {
            const int n = mdb_crack_row(t.get(), anfang & kzeilenversatz, groesse, felder.data());
            for (int k = 0; k < n && k < MDB_MAX_COLS; ++k)
                if (felder[k].colnum >= 0 && felder[k].colnum < anzahl) nullwerte[felder[k].colnum] = felder[k].is_null;
        }
        Werte zeile;
        zeile.reserve(anzahl);
        for (int i = 0; i < anzahl; ++i)
            zeile << mdbzelle(typen[i], QByteArray(puffer[i].constData(), std::max(laengen[i], 0)), nullwerte[i]);
        q.zeilen.push_back(std::move(zeile));
    }
    return q;
}
