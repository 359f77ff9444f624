/*
 * Mounts a size-limited tmpfs on a temporary directory and lets tests remount it read-only or
 * writable, fill it with incompressible data and move the program folder and client database onto
 * it. The constructor's mount result sets bereit(), and the destructor unmounts only when that
 * mount succeeded.
 */
#include "kleinerdatentraeger.h"

#include <QFile>
#include <QRandomGenerator>
#include <sys/mount.h>

#include "core/globale.h"
#include "core/schema.h"
#include "platform/programmordner.h"

namespace {
QByteArray optionen(qint64 bytes) { return "size=" + QByteArray::number(bytes); }
}  // namespace

KleinerDatentraeger::KleinerDatentraeger(qint64 bytes) : bytes_(bytes) {
    if (!punkt_.isValid()) return;
    bereit_ =
        ::mount("tmpfs", QFile::encodeName(punkt_.path()).constData(), "tmpfs", 0, optionen(bytes).constData()) == 0;
}

KleinerDatentraeger::~KleinerDatentraeger() {
    // The destructor body runs before punkt_ is destroyed, so the mount is detached before
    // QTemporaryDir removes the directory; MNT_DETACH does not wait for files that are still open.
    if (bereit_) ::umount2(QFile::encodeName(punkt_.path()).constData(), MNT_DETACH);
}

QString KleinerDatentraeger::pfad() const { return punkt_.path() + QStringLiteral("/"); }

bool KleinerDatentraeger::schreibschutz(bool an) {
    const unsigned long flags = MS_REMOUNT | (an ? MS_RDONLY : 0);
    return ::mount("tmpfs", QFile::encodeName(punkt_.path()).constData(), "tmpfs", flags,
                   optionen(bytes_).constData()) == 0;
}

bool KleinerDatentraeger::fuellen(const QString& name, qint64 bytes) const {
    QFile f(pfad() + name);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray block(4096, Qt::Uninitialized);
    for (qint64 n = 0; n < bytes; n += block.size()) {
        // Each 4096-byte block gets fresh random words, and the last write is cut to what is left:
        // 10000 bytes are written as 4096, 4096 and 1808.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        const qint64 teil = std::min<qint64>(block.size(), bytes - n);
        if (f.write(block.constData(), teil) != teil) return false;
    }
    return f.flush();
}

void KleinerDatentraeger::alsprogrammordner() const {
    // The open database is dropped and all connections are closed before the folder changes.
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    programmordnersetzen(pfad());
    programmpfad = programmordner();
    datenbankpfad = programmpfad + QStringLiteral("TEV7.mdb");
    clientdatenbankanlegen(datenbankpfad);
    datenbank = clientdatenbankoeffnen(datenbankpfad);
}
