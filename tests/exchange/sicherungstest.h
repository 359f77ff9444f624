#pragma once
// What the backup and take-over tests share: reading a file, a folder's contents, a sealed text,
// and an archive with entries of the test's choice.
#include <zip.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

inline QByteArray dateiinhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void dateischreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly)) f.write(inhalt);
}

// Every entry below a folder with the contents of its files; links are not followed.
inline QMap<QString, QByteArray> baum(const QString& ordner) {
    QMap<QString, QByteArray> b;
    QDirIterator it(ordner, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        b.insert(QDir(ordner).relativeFilePath(p), it.fileInfo().isFile() ? dateiinhalt(p) : QByteArray("/"));
    }
    return b;
}

// Lines closed as a whole restore journal or take-over plan closes them: "ende", their count and
// the SHA-256 of what stands before, written here on their own so that a test can make a whole
// file the program did not write.
inline QByteArray versiegelt(const QByteArray& inhalt, qsizetype anzahl) {
    return inhalt + "ende\t" + QByteArray::number(anzahl) + '\t' +
           QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256).toHex() + '\n';
}

// An archive holding exactly these entries (name, contents), as another zip program could write it.
inline bool archivbauen(const QString& pfad, const QList<QPair<QString, QByteArray>>& eintraege) {
    int fehler = 0;
    zip_t* za = zip_open(QFile::encodeName(pfad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    if (!za) return false;
    for (const auto& e : eintraege) {
        // libzip frees the buffer copy itself once written
        void* kopie = malloc(static_cast<size_t>(e.second.size()) + 1);
        memcpy(kopie, e.second.constData(), static_cast<size_t>(e.second.size()));
        zip_source_t* q = zip_source_buffer(za, kopie, static_cast<zip_uint64_t>(e.second.size()), 1);
        if (!q || zip_file_add(za, e.first.toUtf8().constData(), q, ZIP_FL_ENC_UTF_8) < 0) {
            zip_discard(za);
            return false;
        }
    }
    return zip_close(za) == 0;
}

// The contents of one entry of an archive, empty when it is missing.
inline QByteArray archiveintrag(const QString& pfad, const QString& name) {
    int fehler = 0;
    zip_t* za = zip_open(QFile::encodeName(pfad).constData(), ZIP_RDONLY, &fehler);
    if (!za) return {};
    QByteArray inhalt;
    if (zip_file_t* f = zip_fopen(za, name.toUtf8().constData(), 0)) {
        char puffer[4096];
        zip_int64_t n;
        while ((n = zip_fread(f, puffer, sizeof puffer)) > 0) inhalt.append(puffer, static_cast<int>(n));
        zip_fclose(f);
    }
    zip_discard(za);
    return inhalt;
}

#include <sqlite3.h>

// An SQLite file with a table t of `zeilen` rows, made without the program's own layer.
inline bool tabellendatei(const QString& pfad, int zeilen) {
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(pfad).constData(), &db) != SQLITE_OK) return false;
    const QByteArray sql =
        "PRAGMA journal_mode=DELETE; CREATE TABLE t(x INTEGER, b BLOB); "
        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM c WHERE i<" +
        QByteArray::number(zeilen) + ") INSERT INTO t SELECT i, randomblob(2000) FROM c;";
    const bool ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Leaves the SQLite file `pfad` as a crash in the middle of a transaction leaves it: the file
// holds `festgeschrieben` committed rows of table t and pages of `offen` (at least one) rows
// that were never committed, and the journal beside it holds the old pages.
inline bool absturzanlegen(const QString& pfad, int festgeschrieben, int offen) {
    const QString werk = pfad + QStringLiteral(".werk");
    if (!tabellendatei(werk, festgeschrieben)) return false;
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(werk).constData(), &db) != SQLITE_OK) return false;
    const QByteArray offenesql = "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM c WHERE i<" +
                                 QByteArray::number(offen) + ") INSERT INTO t SELECT i, randomblob(2000) FROM c;";
    bool ok = sqlite3_exec(db, "PRAGMA cache_size=10; BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, offenesql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // The small cache has spilled uncommitted pages into the file: copy both as they stand now.
    QFile::remove(pfad);
    QFile::remove(pfad + QStringLiteral("-journal"));
    ok = ok && QFile::copy(werk, pfad) &&
         QFile::copy(werk + QStringLiteral("-journal"), pfad + QStringLiteral("-journal"));
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile::remove(werk);
    return ok;
}

// An archive written byte by byte, stored without compression, that may hold what no zip
// library writes: a name twice, for one.
inline bool archivrohbauen(const QString& pfad, const QList<QPair<QString, QByteArray>>& eintraege) {
    const auto crc32 = [](const QByteArray& d) {
        quint32 c = 0xFFFFFFFFu;
        for (const char b : d) {
            c ^= static_cast<quint8>(b);
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    QByteArray daten, verzeichnis;
    const auto u16 = [](QByteArray& z, quint16 v) { z.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto u32 = [&](QByteArray& z, quint32 v) {
        u16(z, quint16(v & 0xFFFF));
        u16(z, quint16(v >> 16));
    };
    for (const auto& e : eintraege) {
        const QByteArray name = e.first.toUtf8();
        const quint32 crc = crc32(e.second), laenge = quint32(e.second.size()), anfang = quint32(daten.size());
        u32(daten, 0x04034b50);
        u16(daten, 20);
        u16(daten, 0x0800);  // names in UTF-8
        u16(daten, 0);       // stored
        u16(daten, 0);
        u16(daten, 0x21);
        u32(daten, crc);
        u32(daten, laenge);
        u32(daten, laenge);
        u16(daten, quint16(name.size()));
        u16(daten, 0);
        daten += name + e.second;
        u32(verzeichnis, 0x02014b50);
        u16(verzeichnis, 20);
        u16(verzeichnis, 20);
        u16(verzeichnis, 0x0800);
        u16(verzeichnis, 0);
        u16(verzeichnis, 0);
        u16(verzeichnis, 0x21);
        u32(verzeichnis, crc);
        u32(verzeichnis, laenge);
        u32(verzeichnis, laenge);
        u16(verzeichnis, quint16(name.size()));
        u16(verzeichnis, 0);
        u16(verzeichnis, 0);
        u16(verzeichnis, 0);
        u16(verzeichnis, 0);
        u32(verzeichnis, 0);
        u32(verzeichnis, anfang);
        verzeichnis += name;
    }
    QByteArray ende;
    u32(ende, 0x06054b50);
    u16(ende, 0);
    u16(ende, 0);
    u16(ende, quint16(eintraege.size()));
    u16(ende, quint16(eintraege.size()));
    u32(ende, quint32(verzeichnis.size()));
    u32(ende, quint32(daten.size()));
    u16(ende, 0);
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(daten + verzeichnis + ende) > 0;
}
