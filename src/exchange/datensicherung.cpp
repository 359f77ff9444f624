#include "exchange/datensicherung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cerrno>

#include "platform/datenbank.h"
#include "platform/dateien.h"
#include "platform/ziparchiv.h"

namespace {

// The compression rate of the archives.
constexpr int kompressionsrate = 6;

QString nativ(const QString& pfad) { return QDir::toNativeSeparators(pfad); }

QString mitschraegstrich(const QString& ordner) {
    return ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
}

// A name that can only mean a file directly in the folder.
bool schlichtername(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QStringLiteral(".."))) return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    return true;
}

// A working folder inside the program folder, hidden from its file lists, so that the final
// renames stay on one file system and a failure leaves nothing visible behind.
QTemporaryDir arbeitsordner(const QString& ordner, const QString& zweck) {
    QTemporaryDir d(ordner + QStringLiteral(".") + zweck + QStringLiteral("-XXXXXX"));
    if (!d.isValid())
        throw SicherungsFehler(
            QStringLiteral("Im Ordner %1 kann keine Datei angelegt werden. %2").arg(nativ(ordner), d.errorString()));
    return d;
}

}  // namespace

QString sicherungsname(const QString& tagesdatum) {
    return QStringLiteral("TEV7_backup_") + tagesdatum.mid(6, 4) + QLatin1Char('_') + tagesdatum.mid(3, 2) +
           QLatin1Char('_') + tagesdatum.mid(0, 2) + QStringLiteral(".zip");
}

bool wirdgesichert(const QString& dateiname) {
    static const QSet<QString> ausgenommen = {QStringLiteral("DLL"), QStringLiteral("EXE"), QStringLiteral("HLP"),
                                              QStringLiteral("TXT"), QStringLiteral("OCX"), QStringLiteral("VBX"),
                                              QStringLiteral("INI"), QStringLiteral("DOC"), QStringLiteral("ZIP")};
    if (ausgenommen.contains(dateiname.right(3).toUpper())) return false;
    // What lives only while the program runs: SQLite's journals would be played into the
    // restored database, and the instance lock belongs to the running program.
    for (const char* endung : {"-journal", "-wal", "-shm"})
        if (dateiname.endsWith(QLatin1String(endung), Qt::CaseInsensitive)) return false;
    return dateiname.compare(QStringLiteral("TEV7.lock"), Qt::CaseInsensitive) != 0;
}

QStringList ordnerdateien(const QString& ordner) {
    return QDir(ordner).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
}

QStringList sicherungsdateien(const QString& ordner) {
    return QDir(ordner).entryList({QStringLiteral("TEV7_backup_*.zip")}, QDir::Files | QDir::NoSymLinks,
                                  QDir::Name | QDir::IgnoreCase);
}

void sicherungschreiben(const QString& ordnerpfad, const QStringList& dateien, const QString& archivpfad,
                        const std::function<void(int)>& fortschritt) {
    const QString ordner = mitschraegstrich(ordnerpfad);
    QTemporaryDir arbeit = arbeitsordner(ordner, QStringLiteral("datensicherung"));
    QList<Zipeintrag> eintraege;
    QStringList namen;
    for (int i = 0; i < dateien.size(); ++i) {
        const QString& name = dateien.at(i);
        const QString pfad = ordner + name;
        // A file deleted since the list was read is no longer part of the folder.
        if (wirdgesichert(name) && QFileInfo(pfad).isFile()) {
            QString quelle = pfad;
            if (Datenbank::istdatenbankdatei(pfad)) {
                quelle = arbeit.filePath(QString::number(i));
                try {
                    Datenbank::kopieanlegen(pfad, quelle);
                } catch (const DatenbankFehler& f) {
                    throw SicherungsFehler(f.text());
                }
            }
            eintraege.append({name, quelle});
            namen << name;
        }
        if (fortschritt) fortschritt(i + 1);
    }
    const QString neu = arbeit.filePath(QStringLiteral("archiv.zip"));
    try {
        zipschreiben(neu, eintraege, kompressionsrate);
        zippruefen(neu, namen);
    } catch (const ZipFehler& f) {
        throw SicherungsFehler(f.text());
    }
    if (QFileInfo(archivpfad).isDir() || !dateiersetzen(neu, archivpfad))
        throw SicherungsFehler(
            QStringLiteral("Die Sicherungsdatei %1 kann nicht angelegt werden. %2")
                .arg(nativ(archivpfad), systemfehlertext(QFileInfo(archivpfad).isDir() ? EISDIR : errno)));
}

Rueckgewinnung rueckgewinnungsplan(const QString& archivpfad) {
    QStringList namen;
    try {
        namen = zipeintraege(archivpfad);
    } catch (const ZipFehler& f) {
        throw SicherungsFehler(f.text());
    }
    Rueckgewinnung plan;
    QSet<QString> gesehen;
    for (const QString& name : namen) {
        const QString klein = name.toLower();
        if (schlichtername(name) && wirdgesichert(name) && !gesehen.contains(klein)) {
            plan.geschrieben << name;
            gesehen.insert(klein);
        } else {
            plan.abgelehnt << name;
        }
    }
    return plan;
}

Rueckgewinnung rueckgewinnen(const QString& archivpfad, const QString& ordnerpfad,
                             const std::function<void()>& vordemersetzen) {
    const QString ordner = mitschraegstrich(ordnerpfad);
    const Rueckgewinnung plan = rueckgewinnungsplan(archivpfad);
    if (plan.geschrieben.isEmpty())
        throw SicherungsFehler(QStringLiteral("Die Sicherungsdatei %1 enthält keine Dateien, die zurückgewonnen "
                                              "werden können.")
                                   .arg(nativ(archivpfad)));
    QTemporaryDir arbeit = arbeitsordner(ordner, QStringLiteral("rueckgewinnung"));
    try {
        for (int i = 0; i < plan.geschrieben.size(); ++i)
            zipentpacken(archivpfad, plan.geschrieben.at(i), arbeit.filePath(QString::number(i)));
    } catch (const ZipFehler& f) {
        throw SicherungsFehler(f.text());
    }
    if (vordemersetzen) vordemersetzen();
    QStringList ersetzt;
    for (int i = 0; i < plan.geschrieben.size(); ++i) {
        const QString name = plan.geschrieben.at(i);
        const QString ziel = ordner + name;
        // A journal beside the old file would be rolled back into the file put back.
        for (const char* endung : {"-journal", "-wal", "-shm"}) QFile::remove(ziel + QLatin1String(endung));
        if (QFileInfo(ziel).isDir() || !dateiersetzen(arbeit.filePath(QString::number(i)), ziel)) {
            const int nr = QFileInfo(ziel).isDir() ? EISDIR : errno;
            QString text =
                QStringLiteral("Die Datei %1 konnte nicht ersetzt werden. %2").arg(nativ(ziel), systemfehlertext(nr));
            if (!ersetzt.isEmpty())
                text += QStringLiteral("\r\n\r\nBereits aus der Datensicherung zurückgeschrieben: ") +
                        ersetzt.join(QStringLiteral(", "));
            throw SicherungsFehler(text);
        }
        ersetzt << name;
    }
    dateiaufplatte(ordner);
    return plan;
}
