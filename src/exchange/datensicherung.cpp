#include "exchange/datensicherung.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <unistd.h>

#include "core/einstellungen.h"
#include "core/schema.h"
#include "platform/datenbank.h"
#include "platform/dateien.h"
#include "platform/ziparchiv.h"

std::function<void(const QString&)> sicherungsschritt;
std::function<qint64(const QString&)> sicherungsplatz;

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
    errno = 0;
    QTemporaryDir d(ordner + QStringLiteral(".") + zweck + QStringLiteral("-XXXXXX"));
    if (!d.isValid()) {
        // The cause in German; Qt's own text goes to the log.
        const int nr = errno;
        qWarning("%s: %s", qUtf8Printable(ordner), qUtf8Printable(d.errorString()));
        const Fehlerursache u = fehlerursache(nr) != Fehlerursache::Sonstige ? fehlerursache(nr) : ursacheimordner(ordner);
        throw SicherungsFehler(QStringLiteral("Im Ordner %1 kann keine Datei angelegt werden. %2")
                                   .arg(nativ(ordner), fehlerursachentext(u)));
    }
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

namespace {

// The journal of a restore that is replacing files; its work folder holds the new files and
// the old ones moved aside.
const QString kjournal = QStringLiteral(".rueckgewinnung.journal");
const QString kjournalkopf = QStringLiteral("TEV7 Rueckgewinnung 1");
const char* const kbeigaben[] = {"-journal", "-wal", "-shm"};

// Room left on the volume beyond what a restore unpacks.
constexpr qint64 platzreserve = qint64(16) << 20;

void schritt(const QString& name) {
    if (sicherungsschritt) sicherungsschritt(name);
}

qint64 freierplatz(const QString& ordner) {
    if (sicherungsplatz) return sicherungsplatz(ordner);
    return QStorageInfo(ordner).bytesAvailable();
}

// The files of the program folder that hold a client database: TEV7.mdb and tev7_<client>.mdb.
bool istclientdatenbank(const QString& name) {
    return name.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive);
}

bool isteinstellungsdatei(const QString& name) {
    return name.endsWith(QStringLiteral("_Einstell.tv7"), Qt::CaseInsensitive);
}

// The day an archive was written: the date in its name, else the day of its last change.
QDate sicherungsdatum(const QString& archivpfad) {
    static const QRegularExpression muster(QStringLiteral("^TEV7_backup_(\\d{4})_(\\d{2})_(\\d{2})\\.zip$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QFileInfo fi(archivpfad);
    const auto m = muster.match(fi.fileName());
    if (m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (d.isValid()) return d;
    }
    return fi.lastModified().date();
}

// One file of a replacement: its name in the folder, whether a file of that name stood there,
// and where the new file and the old one wait in the work folder.
struct Ersetzung {
    QString name;
    bool altvorhanden = false;
    QString neu() const;
    QString alt() const;
    int nummer = 0;
    QString arbeit;
};
QString Ersetzung::neu() const { return arbeit + QString::number(nummer); }
QString Ersetzung::alt() const { return arbeit + QStringLiteral("alt-") + QString::number(nummer); }

struct Journal {
    QString archiv;        // the archive's file name
    QString arbeitsname;   // the work folder's name in the program folder
    QList<Ersetzung> dateien;
};

QString journaltext(const Journal& j) {
    QStringList z{kjournalkopf, QStringLiteral("archiv\t") + j.archiv, QStringLiteral("arbeit\t") + j.arbeitsname};
    for (const Ersetzung& e : j.dateien)
        z << QStringLiteral("datei\t%1\t%2\t%3").arg(e.nummer).arg(e.altvorhanden ? 1 : 0).arg(e.name);
    return z.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool journallesen(const QString& ordner, Journal& j) {
    QFile f(ordner + kjournal);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QStringList z = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (z.size() < 3 || z[0] != kjournalkopf || !z[1].startsWith(QStringLiteral("archiv\t")) ||
        !z[2].startsWith(QStringLiteral("arbeit\t")))
        return false;
    j.archiv = z[1].mid(7);
    j.arbeitsname = z[2].mid(7);
    if (!j.arbeitsname.startsWith(QStringLiteral(".rueckgewinnung-")) || !schlichtername(j.arbeitsname.mid(1)))
        return false;
    const QString arbeit = ordner + j.arbeitsname + QLatin1Char('/');
    for (int i = 3; i < z.size(); ++i) {
        const QStringList t = z[i].split(QLatin1Char('\t'));
        if (t.size() != 4 || t[0] != QStringLiteral("datei") || !schlichtername(t[3])) return false;
        Ersetzung e;
        bool ok = false;
        e.nummer = t[1].toInt(&ok);
        if (!ok || e.nummer < 0) return false;
        e.altvorhanden = t[2] == QStringLiteral("1");
        e.name = t[3];
        e.arbeit = arbeit;
        j.dateien << e;
    }
    return true;
}

bool umbenennen(const QString& von, const QString& nach) {
    return !QFileInfo::exists(von) || dateiersetzen(von, nach);
}

// Puts the new file in place; the old one and the database journals beside it go to the work
// folder. Each step can be repeated after an interruption.
bool einsetzen(const QString& ordner, const Ersetzung& e) {
    const QString ziel = ordner + e.name;
    if (!QFileInfo::exists(e.neu())) return true;  // done before
    if (e.altvorhanden && !QFileInfo::exists(e.alt())) {
        for (const char* endung : kbeigaben) {
            schritt(QStringLiteral("beiseite ") + e.name + QLatin1String(endung));
            if (!umbenennen(ziel + QLatin1String(endung), e.alt() + QLatin1String(endung))) return false;
        }
        schritt(QStringLiteral("beiseite ") + e.name);
        if (!umbenennen(ziel, e.alt())) return false;
    } else {
        // A journal beside the old file would be rolled back into the file put back.
        for (const char* endung : kbeigaben) QFile::remove(ziel + QLatin1String(endung));
    }
    schritt(QStringLiteral("einsetzen ") + e.name);
    return dateiersetzen(e.neu(), ziel);
}

// Puts the old file back (or removes the new one where there was none).
bool zuruecksetzen(const QString& ordner, const Ersetzung& e) {
    const QString ziel = ordner + e.name;
    if (e.altvorhanden) {
        if (QFileInfo::exists(e.alt())) {
            if (!dateiersetzen(e.alt(), ziel)) return false;
        }
        for (const char* endung : kbeigaben)
            if (!umbenennen(e.alt() + QLatin1String(endung), ziel + QLatin1String(endung))) return false;
        return true;
    }
    if (!QFileInfo::exists(e.neu())) return !QFileInfo::exists(ziel) || QFile::remove(ziel);
    return true;
}

bool allezuruecksetzen(const QString& ordner, const Journal& j) {
    bool ok = true;
    for (const Ersetzung& e : j.dateien) ok = zuruecksetzen(ordner, e) && ok;
    return ok;
}

bool journalentfernen(const QString& ordner) {
    schritt(QStringLiteral("journal entfernen"));
    const bool ok = QFile::remove(ordner + kjournal) || !QFileInfo::exists(ordner + kjournal);
    dateiaufplatte(ordner);
    return ok;
}

// The length in bytes that the folder allows for a file name.
qint64 namenlaenge(const QString& ordner) {
    const long n = ::pathconf(QFile::encodeName(ordner).constData(), _PC_NAME_MAX);
    return n > 0 ? n : 255;
}

QString mb(qint64 bytes) { return QString::number((bytes + (1 << 20) - 1) >> 20); }

}  // namespace

Rueckgewinnung rueckgewinnungsplan(const QString& archivpfad) {
    QList<Zipinhalt> inhalt;
    try {
        inhalt = zipverzeichnis(archivpfad);
    } catch (const ZipFehler& f) {
        throw SicherungsFehler(f.text());
    }
    Rueckgewinnung plan;
    QSet<QString> gesehen;
    for (const Zipinhalt& e : inhalt) {
        const QString klein = e.name.toLower();
        if (schlichtername(e.name) && wirdgesichert(e.name) && !gesehen.contains(klein)) {
            plan.geschrieben << e.name;
            plan.groessen << e.groesse;
            gesehen.insert(klein);
        } else {
            plan.abgelehnt << e.name;
        }
    }
    return plan;
}

Rueckgewinnung rueckgewinnen(const QString& archivpfad, const QString& ordnerpfad,
                             const std::function<void()>& vordemersetzen) {
    const QString ordner = mitschraegstrich(ordnerpfad);
    const QString archivname = QFileInfo(archivpfad).fileName();
    const Rueckgewinnung plan = rueckgewinnungsplan(archivpfad);
    if (plan.geschrieben.isEmpty())
        throw SicherungsFehler(QStringLiteral("Die Sicherungsdatei %1 enthält keine Dateien, die zurückgewonnen "
                                              "werden können.")
                                   .arg(nativ(archivpfad)));
    // Everything that could stop the replacing halfway is checked before the first file.
    const qint64 laenge = namenlaenge(ordner);
    qint64 summe = 0;
    for (int i = 0; i < plan.geschrieben.size(); ++i) {
        const QString& name = plan.geschrieben.at(i);
        if (QFile::encodeName(name).size() > laenge)
            throw SicherungsFehler(QStringLiteral("Die Sicherungsdatei %1 enthält einen Dateinamen, der für den Ordner "
                                                  "%2 zu lang ist (%3 Zeichen): %4")
                                       .arg(nativ(archivpfad), nativ(ordner))
                                       .arg(name.size())
                                       .arg(name.left(40) + QStringLiteral("…")));
        if (QFileInfo(ordner + name).isDir())
            throw SicherungsFehler(QStringLiteral("Die Datei %1 kann nicht zurückgewonnen werden, weil dort ein Ordner "
                                                  "steht.")
                                       .arg(nativ(ordner + name)));
        summe += plan.groessen.at(i);
    }
    const qint64 frei = freierplatz(ordner);
    if (frei >= 0 && summe > frei - platzreserve)
        throw SicherungsFehler(QStringLiteral("Die Dateien der Sicherungsdatei %1 brauchen entpackt %2 MB. Auf dem "
                                              "Datenträger sind nur %3 MB frei.")
                                   .arg(nativ(archivpfad), mb(summe), mb(std::max<qint64>(0, frei - platzreserve))));
    for (const QString& name : plan.geschrieben) {
        if (!istclientdatenbank(name)) continue;
        QByteArray kopf;
        try {
            kopf = zipanfang(archivpfad, name, 16);
        } catch (const ZipFehler& f) {
            throw SicherungsFehler(f.text());
        }
        if (kopf != QByteArray("SQLite format 3", 16))
            throw SicherungsFehler(QStringLiteral("Die Datei %1 der Sicherungsdatei %2 ist keine Datenbank von "
                                                  "TEV 7.0.")
                                       .arg(name, nativ(archivpfad)));
    }

    QTemporaryDir arbeit = arbeitsordner(ordner, QStringLiteral("rueckgewinnung"));
    Journal j;
    j.archiv = archivname;
    j.arbeitsname = QFileInfo(arbeit.path()).fileName();
    for (int i = 0; i < plan.geschrieben.size(); ++i) {
        Ersetzung e;
        e.name = plan.geschrieben.at(i);
        e.nummer = i;
        e.arbeit = arbeit.path() + QLatin1Char('/');
        j.dateien << e;
    }
    try {
        for (int i = 0; i < plan.geschrieben.size(); ++i)
            zipentpacken(archivpfad, plan.geschrieben.at(i), j.dateien.at(i).neu(), plan.groessen.at(i));
    } catch (const ZipFehler& f) {
        throw SicherungsFehler(f.text());
    }
    for (const Ersetzung& e : std::as_const(j.dateien)) {
        if (istclientdatenbank(e.name)) {
            try {
                // Opened and checked only: nothing is written into it here.
                schemaregistrieren();
                clientdatenbankpruefen(Datenbank::oeffnen(e.neu()));
                Datenbank::dateischliessen(e.neu());
            } catch (const DatenbankFehler& f) {
                Datenbank::dateischliessen(e.neu());
                throw SicherungsFehler(QStringLiteral("Die Datei %1 der Sicherungsdatei %2 ist keine Datenbank von "
                                                      "TEV 7.0.")
                                           .arg(e.name, nativ(archivpfad)) +
                                       QStringLiteral("\r\n\r\n") + f.text());
            }
            for (const char* endung : kbeigaben) QFile::remove(e.neu() + QLatin1String(endung));
        } else if (isteinstellungsdatei(e.name)) {
            // The settings go back as the archive held them, older than the archive itself: the
            // last backup is at least the one just restored.
            letztesicherungeintragen(e.neu(), sicherungsdatum(archivpfad));
        }
    }

    if (vordemersetzen) vordemersetzen();
    for (Ersetzung& e : j.dateien) e.altvorhanden = QFileInfo::exists(ordner + e.name);
    dateiaufplatte(arbeit.path());
    schritt(QStringLiteral("journal schreiben"));
    QString fehler;
    if (!dateiganzschreiben(ordner + kjournal, journaltext(j).toUtf8(), &fehler))
        throw SicherungsFehler(fehler);
    for (const Ersetzung& e : std::as_const(j.dateien)) {
        if (einsetzen(ordner, e)) continue;
        const int nr = errno;
        const QString text = QStringLiteral("Die Datei %1 konnte nicht ersetzt werden. %2")
                                 .arg(nativ(ordner + e.name), systemfehlertext(nr));
        if (allezuruecksetzen(ordner, j) && journalentfernen(ordner))
            throw SicherungsFehler(text + QStringLiteral("\r\n\r\nEs wurde keine Datei ersetzt: die Dateien von vor "
                                                         "der Rückgewinnung stehen wieder an ihrem Platz."));
        // What is left is finished at the next start.
        arbeit.setAutoRemove(false);
        throw SicherungsFehler(text + QStringLiteral("\r\n\r\nDie Dateien von vor der Rückgewinnung konnten nicht "
                                                     "alle zurückgestellt werden. Beim nächsten Programmstart wird "
                                                     "die Rückgewinnung abgeschlossen."));
    }
    dateiaufplatte(ordner);
    journalentfernen(ordner);
    return plan;
}

QString rueckgewinnungabschliessen(const QString& ordnerpfad) {
    const QString ordner = mitschraegstrich(ordnerpfad);
    if (!QFileInfo::exists(ordner + kjournal)) return {};
    Journal j;
    if (!journallesen(ordner, j)) {
        QFile::remove(ordner + kjournal);
        return QStringLiteral("Eine Rückgewinnung einer Datensicherung wurde beim letzten Mal unterbrochen; ihr "
                              "Protokoll ist unlesbar. Bitte prüfen Sie Ihre Daten und gewinnen Sie die "
                              "Datensicherung gegebenenfalls erneut zurück.");
    }
    bool fertig = true;
    for (const Ersetzung& e : std::as_const(j.dateien)) fertig = fertig && einsetzen(ordner, e);
    QString text;
    if (fertig) {
        dateiaufplatte(ordner);
        text = QStringLiteral("Die Rückgewinnung der Datensicherung %1 wurde beim letzten Mal unterbrochen. Sie wurde "
                              "jetzt abgeschlossen: alle zurückgewonnenen Dateien stammen aus dieser Datensicherung.")
                   .arg(j.archiv);
    } else if (allezuruecksetzen(ordner, j)) {
        dateiaufplatte(ordner);
        text = QStringLiteral("Die Rückgewinnung der Datensicherung %1 wurde beim letzten Mal unterbrochen und konnte "
                              "nicht abgeschlossen werden. Die Dateien von vor der Rückgewinnung wurden "
                              "wiederhergestellt.")
                   .arg(j.archiv);
    } else {
        // Neither way went through (a write-protected folder): the journal stays for the next start.
        return QStringLiteral("Die Rückgewinnung der Datensicherung %1 wurde beim letzten Mal unterbrochen und kann "
                              "im Ordner %2 weder abgeschlossen noch rückgängig gemacht werden. Bitte prüfen Sie, ob "
                              "in den Ordner geschrieben werden darf, und starten Sie TEV 7.0 erneut.")
            .arg(j.archiv, nativ(ordner));
    }
    journalentfernen(ordner);
    QDir(ordner + j.arbeitsname).removeRecursively();
    return text;
}

int arbeitsordnerentfernen(const QString& ordnerpfad) {
    const QString ordner = mitschraegstrich(ordnerpfad);
    // The folders of an unfinished restore wait for its journal.
    Journal j;
    const bool offen = QFileInfo::exists(ordner + kjournal) && journallesen(ordner, j);
    int n = 0;
    const QStringList reste =
        QDir(ordner).entryList({QStringLiteral(".rueckgewinnung-*"), QStringLiteral(".datensicherung-*")},
                               QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : reste) {
        if (offen && name == j.arbeitsname) continue;
        if (QDir(ordner + name).removeRecursively()) ++n;
    }
    return n;
}
