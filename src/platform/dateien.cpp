/*
 * Writes and copies files so that a target is either left as it was or replaced whole. The data
 * goes into a hidden temporary file beside the target, is flushed, renamed over the target, and
 * then the folder is flushed too. Failures become German messages: an error number is mapped to a
 * Fehlerursache, which is mapped to a text. The file also removes folder trees without following
 * links and sweeps up leftover temporary files by their mark. It seals a text with a closing line
 * of row count and SHA-256 checksum, which versiegeltganz checks.
 */
#include "platform/dateien.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Optional hook called with the target path just before a temporary file is renamed over it; a
// default-constructed, empty function means no call.
std::function<void(const QString&)> zwischendateischritt;

// Appends a slash only when one is missing, so "a" and "a/" both give "a/".
QString mitschraegstrich(const QString& ordner) {
    return ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
}

QString nativ(const QString& pfad) { return QDir::toNativeSeparators(pfad); }

// Sonstige breaks out of the switch, so it shares the closing fallback text with any value outside
// the enum.
QString fehlerursachentext(Fehlerursache ursache) {
    switch (ursache) {
        case Fehlerursache::Voll:
            return QStringLiteral("Der Datenträger ist voll.");
        case Fehlerursache::Schreibschutz:
            return QStringLiteral("Der Datenträger ist schreibgeschützt.");
        case Fehlerursache::Berechtigung:
            return QStringLiteral("Es fehlt die Berechtigung zum Schreiben.");
        case Fehlerursache::Fehlt:
            return QStringLiteral("Die Datei oder der Ordner existiert nicht.");
        case Fehlerursache::Belegt:
            return QStringLiteral("Die Datei wird gerade von einem anderen Programm benutzt.");
        case Fehlerursache::NameZuLang:
            return QStringLiteral("Der Dateiname ist zu lang.");
        case Fehlerursache::EinAusgabe:
            return QStringLiteral("Der Datenträger meldet einen Ein-/Ausgabefehler.");
        case Fehlerursache::Beschaedigt:
            return QStringLiteral("Die Datei ist beschädigt.");
        case Fehlerursache::Sonstige:
            break;
    }
    return QStringLiteral("Es ist ein Fehler des Betriebssystems aufgetreten.");
}

// Groups errno values: no space, quota exceeded and file too large all count as Voll, and every
// unlisted number gives Sonstige.
Fehlerursache fehlerursache(int fehlernummer) {
    switch (fehlernummer) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Fehlerursache::Voll;
        case EROFS:
            return Fehlerursache::Schreibschutz;
        case EACCES:
        case EPERM:
            return Fehlerursache::Berechtigung;
        case ENOENT:
        case ENOTDIR:
            return Fehlerursache::Fehlt;
        case EBUSY:
        case ETXTBSY:
            return Fehlerursache::Belegt;
        case ENAMETOOLONG:
            return Fehlerursache::NameZuLang;
        case EIO:
            return Fehlerursache::EinAusgabe;
        default:
            return Fehlerursache::Sonstige;
    }
}

// Judges why writing into a folder fails when no error number is at hand, checking in this order:
// not a folder, read-only medium, no write right, then less than 64 << 10 = 65536 bytes free. A
// negative bytesAvailable is not taken as full.
Fehlerursache ursacheimordner(const QString& ordner) {
    const QFileInfo fi(ordner);
    if (!fi.isDir()) return Fehlerursache::Fehlt;
    const QStorageInfo platte(ordner);
    if (platte.isReadOnly()) return Fehlerursache::Schreibschutz;
    if (!fi.isWritable()) return Fehlerursache::Berechtigung;
    if (platte.bytesAvailable() >= 0 && platte.bytesAvailable() < (qint64(64) << 10)) return Fehlerursache::Voll;
    return Fehlerursache::Sonstige;
}

// Only numbers without a specific text are logged with the system's own wording, since the user
// then sees just the general message.
QString systemfehlertext(int fehlernummer) {
    const Fehlerursache u = fehlerursache(fehlernummer);
    if (u == Fehlerursache::Sonstige)
        qWarning("Systemfehler %d: %s", fehlernummer, std::strerror(fehlernummer));
    return fehlerursachentext(u);
}

namespace {

// A null fehler means the caller wants no message; the path is shown with the platform's
// separators.
void setzefehler(QString* fehler, const QString& pfad, int fehlernummer) {
    if (fehler)
        *fehler = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden. %2")
                      .arg(QDir::toNativeSeparators(pfad), systemfehlertext(fehlernummer));
}

// Loops because write may store fewer bytes than asked, e.g. 100 bytes written as 60 then 40 end
// with laenge 0 and true. EINTR retries; a write of zero bytes sets ENOSPC so the caller still
// reports a full disk.
bool allesschreiben(int fd, const char* daten, qint64 laenge) {
    while (laenge > 0) {
        const ssize_t n = ::write(fd, daten, static_cast<size_t>(laenge));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        daten += n;
        laenge -= n;
    }
    return true;
}

// The mark of the temporary files, so that those a cut-off write left are known as such.
const QString kzwischenmarke = QStringLiteral(".tevtmp-");

// A temporary file beside the target, hidden so that no file list of the program shows it.
struct Tempdatei {
    QString pfad;
    int fd = -1;
    // The pattern is the folder, a dot, the target's name, the mark and six X for mkstemp, e.g.
    // /d/a.txt gives /d/.a.txt.tevtmp-XXXXXX. On failure fd stays -1 and pfad stays empty.
    explicit Tempdatei(const QString& ziel) {
        const QFileInfo zi(ziel);
        QByteArray muster = QFile::encodeName(zi.absolutePath() + QStringLiteral("/.") + zi.fileName() +
                                              kzwischenmarke + QStringLiteral("XXXXXX"));
        // mkstemp creates the file exclusively and returns it open, so no existing file of that
        // name is reused.
        fd = ::mkstemp(muster.data());
        if (fd >= 0) {
            pfad = QFile::decodeName(muster);
            // The new file gets the rights of the one it replaces, else the usual ones.
            struct stat st;
            // Only the permission bits (07777) are copied; when the target does not exist yet,
            // 0644 is used.
            const mode_t rechte = ::stat(QFile::encodeName(ziel).constData(), &st) == 0 ? (st.st_mode & 07777) : 0644;
            ::fchmod(fd, rechte);
        }
    }
    // Removes the temporary file unless umbenennen succeeded and cleared pfad, so any failed step
    // leaves the target untouched.
    ~Tempdatei() {
        if (fd >= 0) ::close(fd);
        if (!pfad.isEmpty()) ::unlink(QFile::encodeName(pfad).constData());
    }
    // Flushes and closes; true when everything reached the disk.
    bool abschliessen() {
        // The errno of fsync is saved before close can overwrite it. fd becomes -1 so that the
        // destructor does not close it a second time.
        const bool ok = ::fsync(fd) == 0;
        const int nr = errno;
        const bool zu = ::close(fd) == 0;
        fd = -1;
        if (!ok) errno = nr;
        return ok && zu;
    }
    // On success pfad is cleared, so the destructor no longer unlinks what is now the target.
    bool umbenennen(const QString& ziel) {
        if (zwischendateischritt) zwischendateischritt(ziel);
        if (!dateiersetzen(pfad, ziel)) return false;
        pfad.clear();
        return true;
    }
};

// Makes the rename itself durable.
void ordneraufplatte(const QString& datei) {
    // Opens the folder holding the file and flushes it so that the renamed entry is written; if it
    // cannot be opened, the step is skipped.
    const int fd = ::open(QFile::encodeName(QFileInfo(datei).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// On POSIX systems std::rename replaces an existing target in one step.
bool dateiersetzen(const QString& von, const QString& nach) {
    return std::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) == 0;
}

// True only when both fsync and close succeed; a file that cannot be opened gives false.
bool dateiaufplatte(const QString& pfad) {
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// syncfs flushes the whole file system holding pfad; its errno is kept across the close.
bool datentraegeraufplatte(const QString& pfad) {
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::syncfs(fd) == 0;
    const int nr = errno;
    ::close(fd);
    errno = nr;
    return ok;
}

// The inner block lets Tempdatei's destructor remove a leftover temporary file before the error is
// reported. The && chain stops at the first failing step, so nr belongs to that step.
bool dateiganzschreiben(const QString& pfad, const QByteArray& inhalt, QString* fehler) {
    bool ok = true;
    int nr = 0;
    {
        Tempdatei t(pfad);
        ok = t.fd >= 0 && allesschreiben(t.fd, inhalt.constData(), inhalt.size()) && t.abschliessen() &&
             t.umbenennen(pfad);
        nr = errno;
    }
    // The error number of the failed step, not of the temporary file's removal.
    if (!ok) {
        setzefehler(fehler, pfad, nr);
        errno = nr;
        return false;
    }
    // Reached only after a successful rename, so the folder flush makes the new entry durable.
    ordneraufplatte(pfad);
    return true;
}

// Copies in 64 KiB blocks into a temporary file beside nach, with the same replace-whole steps as
// dateiganzschreiben. A read error is reported against von; a write, flush or rename error is
// reported against nach.
bool dateiganzkopieren(const QString& von, const QString& nach, QString* fehler) {
    const int ein = ::open(QFile::encodeName(von).constData(), O_RDONLY);
    if (ein < 0) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 konnte nicht gelesen werden. %2")
                          .arg(QDir::toNativeSeparators(von), systemfehlertext(errno));
        return false;
    }
    Tempdatei t(nach);
    bool ok = t.fd >= 0;
    bool lesefehler = false;
    char puffer[1 << 16];
    while (ok) {
        const ssize_t n = ::read(ein, puffer, sizeof puffer);
        // An interrupted read is retried; a read of zero bytes means end of file and ends the
        // loop.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            lesefehler = true;
            ok = false;
            break;
        }
        if (n == 0) break;
        ok = allesschreiben(t.fd, puffer, n);
    }
    // close of the source may change errno, so the number of the failed read or write is saved and
    // restored.
    const int nr = errno;
    ::close(ein);
    errno = nr;
    if (lesefehler) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 konnte nicht gelesen werden. %2")
                          .arg(QDir::toNativeSeparators(von), systemfehlertext(nr));
        return false;
    }
    // Short-circuiting keeps the order: no flush after a failed write and no rename after a failed
    // flush, so errno names the first failing step.
    if (!ok || !t.abschliessen() || !t.umbenennen(nach)) {
        setzefehler(fehler, nach, errno);
        return false;
    }
    ordneraufplatte(nach);
    return true;
}

// lstat judges a link itself, not what it points to. A missing entry, or a missing folder on the
// way, gives Keiner; any other failure gives Unzugaenglich.
Eintragsart eintragsart(const QString& pfad) {
    struct stat st;
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Eintragsart::Keiner : Eintragsart::Unzugaenglich;
    if (S_ISREG(st.st_mode)) return Eintragsart::Datei;
    if (S_ISDIR(st.st_mode)) return Eintragsart::Ordner;
    if (S_ISLNK(st.st_mode)) return Eintragsart::Verknuepfung;
    return Eintragsart::Sonstiges;
}

namespace {

// Empties the open folder `fd` (and closes it). Every entry is judged without following it, and
// a subfolder is opened only when it is no link, so a link that replaced it meanwhile fails.
bool ordnerleeren(int fd) {
    // fdopendir takes over fd, so the later closedir closes it; only when fdopendir fails is fd
    // closed here.
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return false;
    }
    // The names first: removing while reading may skip entries.
    QList<QByteArray> namen;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray n(e->d_name);
        if (n != "." && n != "..") namen << n;
    }
    bool ok = true;
    for (const QByteArray& n : namen) {
        struct stat st;
        // An entry that is already gone (ENOENT) is no error. After any failure the loop goes on,
        // so as much as possible is removed, and the result says whether every entry went.
        if (::fstatat(fd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) ok = false;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            // The subfolder is emptied through its own descriptor before unlinkat with
            // AT_REMOVEDIR removes it; any failing step marks the whole result false.
            const int unter = ::openat(fd, n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (unter < 0 || !ordnerleeren(unter) || ::unlinkat(fd, n.constData(), AT_REMOVEDIR) != 0) ok = false;
        } else if (::unlinkat(fd, n.constData(), 0) != 0 && errno != ENOENT) {
            ok = false;
        }
    }
    ::closedir(d);
    return ok;
}

}  // namespace

// Removes a folder tree, or a single file, link or other entry. An absent path counts as success,
// so a repeated call also returns true; a link is unlinked, never followed.
bool ordnerentfernen(const QString& pfad) {
    const QByteArray p = QFile::encodeName(pfad);
    switch (eintragsart(pfad)) {
        case Eintragsart::Keiner:
            return true;
        case Eintragsart::Ordner: {
            const int fd = ::open(p.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            const bool leer = fd >= 0 && ordnerleeren(fd);
            return leer && ::rmdir(p.constData()) == 0;
        }
        case Eintragsart::Unzugaenglich:
            return false;
        default:
            return ::unlink(p.constData()) == 0 || errno == ENOENT;
    }
}

// mkdtemp replaces the six X of .zweck-XXXXXX inside ordner and creates that hidden folder. On
// failure pfad_ is not set and errno is kept in fehlernummer_.
Arbeitsordner::Arbeitsordner(const QString& ordner, const QString& zweck) {
    QByteArray muster = QFile::encodeName(mitschraegstrich(ordner) + QLatin1Char('.') + zweck + QStringLiteral("-XXXXXX"));
    if (::mkdtemp(muster.data()))
        pfad_ = QFile::decodeName(muster);
    else
        fehlernummer_ = errno;
}

// The folder and everything in it are removed unless behalten_ is set.
Arbeitsordner::~Arbeitsordner() {
    if (gueltig() && !behalten_) ordnerentfernen(pfad_);
}

QString Arbeitsordner::name() const { return QFileInfo(pfad_).fileName(); }

// Deletes leftovers of cut-off writes in ordner: names of a dot, anything, the mark and six
// letters or digits, as Tempdatei creates them. Returns how many were removed.
int zwischendateienentfernen(const QString& ordner) {
    static const QRegularExpression muster(QStringLiteral("^\\..+") + QRegularExpression::escape(kzwischenmarke) +
                                           QStringLiteral("[A-Za-z0-9]{6}$"));
    const QString o = mitschraegstrich(ordner);
    int n = 0;
    // Hidden is needed because the names start with a dot; only the top level of the folder is
    // searched.
    for (const QString& name : QDir(o).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!muster.match(name).hasMatch()) continue;
        // Files and links only, a link as a link.
        const Eintragsart art = eintragsart(o + name);
        // A link is unlinked itself, never its target; a folder with a matching name is left
        // alone.
        if ((art == Eintragsart::Datei || art == Eintragsart::Verknuepfung) &&
            ::unlink(QFile::encodeName(o + name).constData()) == 0)
            ++n;
    }
    return n;
}

namespace {
QByteArray pruefsumme(const QByteArray& inhalt) {
    return QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256).toHex();
}
}  // namespace

// Appends the closing line "ende", tab, the count, tab, the hex SHA-256 of inhalt and a newline.
// For example, "a\nb\n" with anzahl 2 gives ende, 2 and the 64 hex digits of the hash of those
// four bytes.
QByteArray versiegeln(const QByteArray& inhalt, qsizetype anzahl) {
    return inhalt + "ende\t" + QByteArray::number(anzahl) + '\t' + pruefsumme(inhalt) + '\n';
}

// The last row must be exactly three tab-separated parts: ende, the expected count, and a checksum
// matching the other rows rejoined. An empty list fails.
bool versiegeltganz(const QStringList& zeilen, qsizetype anzahl) {
    if (zeilen.isEmpty()) return false;
    const QStringList t = zeilen.last().split(QLatin1Char('\t'));
    if (t.size() != 3 || t[0] != QLatin1String("ende") || t[1] != QString::number(anzahl)) return false;
    // Each row is ended by a newline, so rows a, b give "a\nb\n", the same bytes versiegeln hashed
    // when the sealed text ended in a newline.
    const QByteArray inhalt = (zeilen.mid(0, zeilen.size() - 1).join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    return t[2].toLatin1() == pruefsumme(inhalt);
}
