#include "exchange/tev6quelle.h"

#include <mdbtools.h>

#include <QFile>
#include <QFileInfo>
#include <memory>

Wert Quelltabelle::wert(const Werte& zeile, const QString& spaltenname) const {
    const int i = spalte(spaltenname);
    if (i < 0)
        throw UebernahmeFehler(
            QStringLiteral("In der Tabelle %1 der Datenbank von TEV 6.0 fehlt die Spalte %2.").arg(name, spaltenname));
    return zeile.value(i);
}

void Speicherquelle::tabellesetzen(const QString& name, const QStringList& spalten, const std::vector<Werte>& zeilen) {
    tabellen_.insert(name.toLower(), Quelltabelle{name, spalten, zeilen});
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
    const QByteArray kopf = f.read(32);
    return kopf.size() >= 19 && (kopf.mid(4, 15) == QByteArrayLiteral("Standard Jet DB") ||
                                 kopf.mid(4, 15) == QByteArrayLiteral("Standard ACE DB"));
}

namespace {

MdbHandle* handle(void* h) { return static_cast<MdbHandle*>(h); }

// The buffer one column is bound to; memo texts of up to this size are read whole.
constexpr int kbindgroesse = 256 * 1024;

Wert umwandeln(int typ, const char* text, int laenge) {
    if (typ == MDB_BOOL) return Wert(laenge > 0 && text[0] == '1' ? -1 : 0);
    if (laenge <= 0) return Wert();
    const QByteArray b(text, laenge);
    switch (typ) {
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT:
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
            if (dt.time() == QTime(0, 0)) return Wert(dt.date());
            return Wert(dt);
        }
        case MDB_TEXT:
        case MDB_MEMO:
            return Wert(QString::fromUtf8(b));
        default:
            return Wert();  // pictures and binary data are not taken over
    }
}

}  // namespace

Mdbquelle::Mdbquelle(const QString& pfad) : pfad_(pfad) {
    const QFileInfo info(pfad);
    if (!info.isFile())
        throw UebernahmeFehler(QStringLiteral("Die Datenbank von TEV 6.0 (%1) wurde nicht gefunden.").arg(pfad));
    if (!istjetdatei(pfad))
        throw UebernahmeFehler(
            QStringLiteral("Die Datei %1 ist keine Datenbank von TEV 6.0 und kann nicht gelesen werden.").arg(pfad));
    const QByteArray name = QFile::encodeName(pfad);
    mdb_ = mdb_open(name.constData(), MDB_NOFLAGS);
    if (!mdb_ || !mdb_read_catalog(handle(mdb_), MDB_TABLE)) {
        if (mdb_) mdb_close(handle(mdb_));
        mdb_ = nullptr;
        throw UebernahmeFehler(QStringLiteral("Die Datenbank von TEV 6.0 (%1) kann nicht gelesen werden.").arg(pfad));
    }
    mdb_set_date_fmt(handle(mdb_), "%Y-%m-%d %H:%M:%S");
    mdb_set_bind_size(handle(mdb_), kbindgroesse);
}

Mdbquelle::~Mdbquelle() {
    if (mdb_) mdb_close(handle(mdb_));
}

Quelltabelle Mdbquelle::tabelle(const QString& name) const {
    QByteArray n = name.toUtf8();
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
    std::vector<QByteArray> puffer(anzahl, QByteArray(kbindgroesse + 1, '\0'));
    std::vector<int> laengen(anzahl, 0);
    std::vector<int> typen(anzahl, 0);
    for (int i = 0; i < anzahl; ++i) {
        auto* spalte = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
        q.spalten << QString::fromUtf8(spalte->name);
        typen[i] = spalte->col_type;
        mdb_bind_column(t.get(), i + 1, puffer[i].data(), &laengen[i]);
    }
    while (mdb_fetch_row(t.get())) {
        Werte zeile;
        zeile.reserve(anzahl);
        for (int i = 0; i < anzahl; ++i) zeile << umwandeln(typen[i], puffer[i].constData(), laengen[i]);
        q.zeilen.push_back(std::move(zeile));
    }
    return q;
}
