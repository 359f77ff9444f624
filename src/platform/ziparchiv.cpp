/*
 * Writes, checks, lists and reads backup archives through libzip, and every failure leaves as a
 * ZipFehler whose German text names the file and, through ursache, the cause. zipschreiben builds
 * a new archive from files on disk. zippruefen reads each entry to its end and compares the names
 * with the expected list. Zipleser opens the archive twice: first without libzip's check, to find
 * a repeated name and note each size, then with it, keeping that handle for anfang and entpacken.
 * Both of these address entries by the number nummer gives, and reading to a callback goes through
 * eintraglesen.
 */
#include "platform/ziparchiv.h"

#include <zip.h>

#include <QFile>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <fcntl.h>
#include <unistd.h>

#include "platform/dateien.h"

namespace {

// Turns libzip's code into a German sentence, with several codes sharing one, and ZIP_ER_OK gives
// none. When the error carries a system error, its text is appended, and the trim drops the
// leading space left when the sentence is empty.
QString ursache(const zip_error_t* e) {
    QString t;
    const int code = zip_error_code_zip(e);
    switch (code) {
        case ZIP_ER_OK:
            break;
        case ZIP_ER_EXISTS:
            t = QStringLiteral("Die Datei besteht bereits.");
            break;
        case ZIP_ER_OPEN:
        case ZIP_ER_TMPOPEN:
            t = QStringLiteral("Die Datei kann nicht geöffnet werden.");
            break;
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
        case ZIP_ER_TELL:
            t = QStringLiteral("Fehler beim Lesen.");
            break;
        case ZIP_ER_WRITE:
        case ZIP_ER_CLOSE:
        case ZIP_ER_RENAME:
            t = QStringLiteral("Fehler beim Schreiben.");
            break;
        case ZIP_ER_REMOVE:
            t = QStringLiteral("Eine Datei kann nicht gelöscht werden.");
            break;
        case ZIP_ER_NOENT:
            t = QStringLiteral("Die Datei existiert nicht.");
            break;
        case ZIP_ER_CRC:
            t = QStringLiteral("Die Prüfsumme stimmt nicht: der Inhalt ist beschädigt.");
            break;
        case ZIP_ER_NOZIP:
            t = QStringLiteral("Die Datei ist kein Zip-Archiv.");
            break;
        case ZIP_ER_EOF:
            t = QStringLiteral("Die Datei endet vorzeitig: das Zip-Archiv ist unvollständig.");
            break;
        case ZIP_ER_MULTIDISK:
            t = QStringLiteral("Das Zip-Archiv ist auf mehrere Datenträger verteilt; das wird nicht unterstützt.");
            break;
        case ZIP_ER_INCONS:
        case ZIP_ER_COMPRESSED_DATA:
        case ZIP_ER_ZLIB:
            t = QStringLiteral("Das Zip-Archiv ist beschädigt.");
            break;
        case ZIP_ER_COMPNOTSUPP:
            t = QStringLiteral("Das Zip-Archiv ist mit einem Verfahren gepackt, das nicht unterstützt wird.");
            break;
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
            t = QStringLiteral("Das Zip-Archiv ist verschlüsselt; das wird nicht unterstützt.");
            break;
        case ZIP_ER_CHANGED:
            t = QStringLiteral("Die Datei wurde während der Sicherung verändert.");
            break;
        case ZIP_ER_MEMORY:
            t = QStringLiteral("Der Arbeitsspeicher reicht nicht aus.");
            break;
        case ZIP_ER_RDONLY:
            t = QStringLiteral("Das Zip-Archiv ist schreibgeschützt.");
            break;
        default:
            // A fault of the program or the library: the library's own words go to the log.
            qWarning("Zip-Fehler %d: %s", code, zip_error_strerror(const_cast<zip_error_t*>(e)));
            t = QStringLiteral("Das Zip-Archiv kann nicht verarbeitet werden (Fehler %1 der Zip-Bibliothek).").arg(code);
    }
    if (zip_error_system_type(e) == ZIP_ET_SYS && zip_error_code_system(e) != 0)
        t += QLatin1Char(' ') + systemfehlertext(zip_error_code_system(e));
    return t.trimmed();
}

// For a bare code as zip_open and zip_fclose return it. The zip_error_t built from the code alone
// holds no system error, so `systemfehler` is appended here, but only for the open, read and write
// codes; for any other code it is ignored.
QString ursache(int code, int systemfehler) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    QString t = ursache(&e);
    zip_error_fini(&e);
    if (systemfehler != 0 && (code == ZIP_ER_OPEN || code == ZIP_ER_READ || code == ZIP_ER_WRITE))
        t += QLatin1Char(' ') + systemfehlertext(systemfehler);
    return t;
}

// An archive opened for reading, closed when it goes out of scope.
struct Lesearchiv {
    zip_t* za = nullptr;
    // `pruefen`: libzip checks the archive's consistency, a name held twice included.
    explicit Lesearchiv(const QString& archiv, bool pruefen = true) {
        int code = 0;
        // errno is cleared first, so a value left by an earlier call is not reported with
        // zip_open's code.
        errno = 0;
        za = zip_open(QFile::encodeName(archiv).constData(), ZIP_RDONLY | (pruefen ? ZIP_CHECKCONS : 0), &code);
        if (!za)
            throw ZipFehler(QStringLiteral("Die Sicherungsdatei %1 kann nicht gelesen werden. %2")
                                .arg(nativ(archiv), ursache(code, errno)));
    }
    // zip_discard closes without writing anything. A holder that takes `za` over sets it to null
    // first.
    ~Lesearchiv() {
        if (za) zip_discard(za);
    }
    QString name(zip_uint64_t i) const {
        // ZIP_FL_ENC_GUESS lets libzip guess the stored name's encoding and hand the name out as
        // UTF-8. A missing name gives an empty string.
        const char* n = zip_get_name(za, i, ZIP_FL_ENC_GUESS);
        return n ? QString::fromUtf8(n) : QString();
    }
};

// Reads an entry to its end and hands each piece to `ziel`; the checksum is checked at the end.
template <typename Ziel>
void eintraglesen(zip_t* za, zip_uint64_t i, const QString& name, const QString& archiv, Ziel ziel) {
    zip_file_t* f = zip_fopen_index(za, i, 0);
    if (!f)
        throw ZipFehler(QStringLiteral("Die Datei %1 der Sicherungsdatei %2 kann nicht gelesen werden. %3")
                            .arg(name, nativ(archiv), ursache(zip_get_error(za))));
    // The 64 KiB buffer lies on the stack. When `ziel` refuses a piece, the entry is closed and an
    // empty ZipFehler is thrown, which the caller replaces with its own message.
    char puffer[1 << 16];
    zip_int64_t n;
    while ((n = zip_fread(f, puffer, sizeof puffer)) > 0) {
        if (!ziel(puffer, n)) {
            zip_fclose(f);
            throw ZipFehler(QString());  // the caller names the write error
        }
    }
    // A negative count is a read error of the entry. Its cause is taken before zip_fclose frees
    // the file along with its error.
    if (n < 0) {
        const QString grund = ursache(zip_file_get_error(f));
        zip_fclose(f);
        throw ZipFehler(QStringLiteral("Die Datei %1 der Sicherungsdatei %2 kann nicht gelesen werden. %3")
                            .arg(name, nativ(archiv), grund));
    }
    // The read counts as complete only when the close succeeds too. Its code is turned into a
    // sentence without a system error.
    if (const int code = zip_fclose(f); code != 0)
        throw ZipFehler(QStringLiteral("Die Datei %1 der Sicherungsdatei %2 kann nicht gelesen werden. %3")
                            .arg(name, nativ(archiv), ursache(code, 0)));
}

}  // namespace

void zipschreiben(const QString& archiv, const QList<Zipeintrag>& eintraege, int stufe) {
    if (eintraege.isEmpty())
        throw ZipFehler(QStringLiteral("Es gibt keine Datei, die in %1 gesichert werden kann.").arg(nativ(archiv)));
    int code = 0;
    errno = 0;
    // ZIP_CREATE | ZIP_EXCL makes an existing file an error (ZIP_ER_EXISTS), so an archive already
    // there is never overwritten.
    zip_t* za = zip_open(QFile::encodeName(archiv).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!za)
        throw ZipFehler(QStringLiteral("Die Sicherungsdatei %1 kann nicht angelegt werden. %2")
                            .arg(nativ(archiv), ursache(code, errno)));
    for (const Zipeintrag& e : eintraege) {
        // Start 0 and length -1 take the whole file.
        zip_source_t* quelle = zip_source_file(za, QFile::encodeName(e.datei).constData(), 0, -1);
        zip_int64_t index = -1;
        if (quelle) {
            index = zip_file_add(za, e.name.toUtf8().constData(), quelle, ZIP_FL_ENC_UTF_8);
            // A source that zip_file_add did not accept still belongs to the caller and is freed
            // here.
            if (index < 0) zip_source_free(quelle);
        }
        // Each entry is packed with deflate at level `stufe`. On any failure the archive is
        // discarded unwritten and its path removed.
        if (index < 0 || zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                                  static_cast<zip_uint32_t>(stufe)) != 0) {
            const QString grund = ursache(zip_get_error(za));
            zip_discard(za);
            QFile::remove(archiv);
            throw ZipFehler(QStringLiteral("Die Datei %1 kann nicht gesichert werden. %2").arg(nativ(e.datei), grund));
        }
    }
    // libzip writes everything here, into a temporary file that it renames when complete.
    if (zip_close(za) != 0) {
        const QString grund = ursache(zip_get_error(za));
        // A failed zip_close leaves the handle open, so it is discarded here.
        zip_discard(za);
        QFile::remove(archiv);
        throw ZipFehler(
            QStringLiteral("Die Sicherungsdatei %1 kann nicht geschrieben werden. %2").arg(nativ(archiv), grund));
    }
    if (!dateiaufplatte(archiv)) {
        // errno is saved before QFile::remove can change it.
        const int nr = errno;
        QFile::remove(archiv);
        throw ZipFehler(QStringLiteral("Die Sicherungsdatei %1 kann nicht geschrieben werden. %2")
                            .arg(nativ(archiv), systemfehlertext(nr)));
    }
}

void zippruefen(const QString& archiv, const QStringList& erwartet) {
    // The archive is opened with the consistency check, and every entry is read to its end by a
    // reader that keeps nothing, so each entry's data is checked.
    Lesearchiv a(archiv);
    const zip_int64_t anzahl = zip_get_num_entries(a.za, 0);
    QSet<QString> namen;
    for (zip_int64_t i = 0; i < anzahl; ++i) {
        const QString name = a.name(static_cast<zip_uint64_t>(i));
        namen.insert(name);
        eintraglesen(a.za, static_cast<zip_uint64_t>(i), name, archiv, [](const char*, zip_int64_t) { return true; });
    }
    const QSet<QString> soll(erwartet.begin(), erwartet.end());
    // The set comparison ignores order. The count also rejects a name listed twice in `erwartet`,
    // which the set would merge.
    if (anzahl != erwartet.size() || namen != soll)
        throw ZipFehler(QStringLiteral("Die Sicherungsdatei %1 enthält nicht alle Dateien.").arg(nativ(archiv)));
}

QStringList zipeintraege(const QString& archiv) {
    Lesearchiv a(archiv);
    QStringList namen;
    const zip_int64_t anzahl = zip_get_num_entries(a.za, 0);
    for (zip_int64_t i = 0; i < anzahl; ++i) namen << a.name(static_cast<zip_uint64_t>(i));
    return namen;
}

// The first handle lives only in the inner block, so it is closed before the checked one is
// opened.
Zipleser::Zipleser(const QString& archiv) : archiv_(archiv) {
    {
        // Read without libzip's check first, which refuses a name held twice without naming it.
        Lesearchiv a(archiv, false);
        const zip_int64_t anzahl = zip_get_num_entries(a.za, 0);
        QSet<QString> gesehen;
        inhalt_.reserve(static_cast<qsizetype>(std::max<zip_int64_t>(0, anzahl)));
        for (zip_int64_t i = 0; i < anzahl; ++i) {
            Zipinhalt e;
            e.name = a.name(static_cast<zip_uint64_t>(i));
            // A repeated name ends the reading with a message that names it; two entries "a.txt"
            // give that name instead of libzip's bare inconsistency.
            if (gesehen.contains(e.name))
                throw ZipFehler(QStringLiteral("Die Sicherungsdatei %1 enthält die Datei %2 mehrmals. Welche davon "
                                               "gilt, ist nicht zu entscheiden.")
                                    .arg(nativ(archiv), e.name));
            gesehen.insert(e.name);
            zip_stat_t st;
            zip_stat_init(&st);
            // Each entry needs a known size that fits a qint64, since groesse holds it.
            if (zip_stat_index(a.za, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
                st.size > static_cast<zip_uint64_t>(std::numeric_limits<qint64>::max()))
                throw ZipFehler(QStringLiteral("Die Sicherungsdatei %1 kann nicht gelesen werden. %2")
                                    .arg(nativ(archiv), ursache(zip_get_error(a.za))));
            e.groesse = static_cast<qint64>(st.size);
            inhalt_.append(e);
        }
    }
    // Now with every check of libzip, and open for the entries.
    Lesearchiv geprueft(archiv);
    // The handle passes to za_, and geprueft.za is set to null so that geprueft's destructor
    // leaves it open.
    za_ = geprueft.za;
    geprueft.za = nullptr;
    if (zip_get_num_entries(za_, 0) != inhalt_.size()) {
        // The entry count must match the first reading, or the numbers in inhalt_ would not
        // address this handle's entries. A constructor that throws runs no destructor, so za_ is
        // discarded here.
        zip_discard(za_);
        throw ZipFehler(QStringLiteral("Die Sicherungsdatei %1 kann nicht gelesen werden. %2")
                            .arg(nativ(archiv), ursache(ZIP_ER_INCONS, 0)));
    }
}

Zipleser::~Zipleser() {
    if (za_) zip_discard(za_);
}

int Zipleser::nummer(const QString& eintrag) const {
    // A linear search. Since the constructor refuses repeated names, the first match is the only
    // one, and -1 means absent.
    for (int i = 0; i < inhalt_.size(); ++i)
        if (inhalt_.at(i).name == eintrag) return i;
    return -1;
}

// `nummer` must be a valid index of inhalt_. At most `anzahl` bytes are read, each step asking
// only for what is still missing. An entry of 10 bytes asked for 100 gives 10, and anzahl 0 reads
// nothing, with n left at 0.
QByteArray Zipleser::anfang(int nummer, int anzahl) const {
    const QString& eintrag = inhalt_.at(nummer).name;
    QByteArray anfang;
    zip_file_t* f = zip_fopen_index(za_, static_cast<zip_uint64_t>(nummer), 0);
    if (!f)
        throw ZipFehler(QStringLiteral("Die Datei %1 der Sicherungsdatei %2 kann nicht gelesen werden. %3")
                            .arg(eintrag, nativ(archiv_), ursache(zip_get_error(za_))));
    char puffer[4096];
    zip_int64_t n = 0;
    while (anfang.size() < anzahl &&
           (n = zip_fread(f, puffer, static_cast<zip_uint64_t>(std::min<qsizetype>(sizeof puffer, anzahl - anfang.size())))) >
               0)
        anfang.append(puffer, static_cast<qsizetype>(n));
    if (n < 0) {
        const QString grund = ursache(zip_file_get_error(f));
        zip_fclose(f);
        throw ZipFehler(QStringLiteral("Die Datei %1 der Sicherungsdatei %2 kann nicht gelesen werden. %3")
                            .arg(eintrag, nativ(archiv_), grund));
    }
    zip_fclose(f);
    return anfang;
}

void Zipleser::entpacken(int nummer, const QString& datei, qint64 hoechstens) const {
    const QString& eintrag = inhalt_.at(nummer).name;
    const QByteArray ziel = QFile::encodeName(datei);
    // O_EXCL makes an existing file an error, so nothing is overwritten. The mode 0644 is reduced
    // by the umask.
    const int fd = ::open(ziel.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const auto schreibfehler = [&](int nr) {
        return ZipFehler(
            QStringLiteral("Die Datei %1 kann nicht geschrieben werden. %2").arg(nativ(datei), systemfehlertext(nr)));
    };
    if (fd < 0) throw schreibfehler(errno);
    int nr = 0;
    qint64 geschrieben = 0;
    try {
        eintraglesen(za_, static_cast<zip_uint64_t>(nummer), eintrag, archiv_, [&](const char* p, zip_int64_t n) {
            // The count grows before anything is written, so a piece that takes the total past
            // `hoechstens` is refused whole. A negative `hoechstens` sets no limit.
            geschrieben += n;
            if (hoechstens >= 0 && geschrieben > hoechstens) return false;
            while (n > 0) {
                const ssize_t w = ::write(fd, p, static_cast<size_t>(n));
                // A write interrupted by a signal is repeated, a short one continues with the
                // rest, and a write of 0 bytes counts as a full disk (ENOSPC).
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) {
                    nr = w < 0 ? errno : ENOSPC;
                    return false;
                }
                p += w;
                n -= w;
            }
            return true;
        });
    } catch (const ZipFehler& f) {
        ::close(fd);
        ::unlink(ziel.constData());
        // The partial file is closed and removed by now. A write error is reported first, an entry
        // larger than allowed second, and otherwise the read error from eintraglesen leaves
        // unchanged.
        if (nr != 0) throw schreibfehler(nr);
        if (hoechstens >= 0 && geschrieben > hoechstens)
            throw ZipFehler(QStringLiteral("Die Datei %1 der Sicherungsdatei %2 ist entpackt größer, als das Archiv "
                                           "angibt. Das Archiv ist beschädigt.")
                                .arg(eintrag, nativ(archiv_)));
        throw;
    }
    // close can report a write error of its own. It counts only when none came before, and the
    // file is then removed as well.
    if (::close(fd) != 0 && nr == 0) nr = errno;
    if (nr != 0) {
        ::unlink(ziel.constData());
        throw schreibfehler(nr);
    }
}
