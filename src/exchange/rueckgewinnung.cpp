// The restore of a backup: the archive's files replace those of the program folder all or none,
// under a journal that the next start finishes or rolls back after an interruption.
#include "exchange/datensicherung.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QStringDecoder>
#include <cerrno>
#include <memory>
#include <unistd.h>

#include "core/einstellungen.h"
#include "core/schema.h"
#include "exchange/datensicherung_intern.h"
#include "platform/datenbank.h"
#include "platform/dateien.h"
#include "platform/ziparchiv.h"

std::function<void(const QString&)> sicherungsschritt;
std::function<qint64(const QString&)> sicherungsplatz;

namespace {

// A name that can only mean a file directly in the folder.
bool schlichtername(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QStringLiteral(".."))) return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    return true;
}

// The journal of a restore that is replacing files; its work folder holds the new files and
// the old ones moved aside.
const QString kjournal = QStringLiteral(".rueckgewinnung.journal");
// The first form kept the files in the work folder by number; the second keeps them by name
// in "neu" and "alt", records each new file's fingerprint and closes with the number of files
// and a checksum, so that a damaged or cut journal is known as such.
const QString kjournalkopf1 = QStringLiteral("TEV7 Rueckgewinnung 1");
const QString kjournalkopf2 = QStringLiteral("TEV7 Rueckgewinnung 2");
const QString karbeitsvorsilbe = QStringLiteral(".rueckgewinnung-");
const char* const kbeigaben[] = {"-journal", "-wal", "-shm"};

// The most files a restore puts back (the entries of a zip archive without its extension):
// it bounds the journal, so that a larger one is refused unread.
constexpr int kmaxdateien = 65535;

// Room left on the volume beyond what a restore unpacks.
constexpr qint64 platzreserve = qint64(16) << 20;

void schritt(const QString& name) {
    if (sicherungsschritt) sicherungsschritt(name);
}

qint64 freierplatz(const QString& ordner) {
    if (sicherungsplatz) return sicherungsplatz(ordner);
    return QStorageInfo(ordner).bytesAvailable();
}

// The length in bytes that the folder allows for a file name.
qint64 namenlaenge(const QString& ordner) {
    const long n = ::pathconf(QFile::encodeName(ordner).constData(), _PC_NAME_MAX);
    return n > 0 ? n : 255;
}

QString mb(qint64 bytes) { return QString::number((bytes + (1 << 20) - 1) >> 20); }

bool vorhanden(const QString& pfad) { return eintragsart(pfad) != Eintragsart::Keiner; }

// The files of the program folder that hold a client database: TEV7.mdb and tev7_<client>.mdb.
bool istclientdatenbank(const QString& name) {
    return name.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive);
}

bool isteinstellungsdatei(const QString& name) {
    return name.endsWith(QStringLiteral("_Einstell.tv7"), Qt::CaseInsensitive);
}

// The program's own files that it reads by name. An archive written on a system that does not
// tell the case of letters apart may spell them otherwise.
const QStringList kfestenamen = {QStringLiteral("TEV7.mdb"), QStringLiteral("TEV7_Einstell.tv7"),
                                 QStringLiteral("S_Schlageingabe.TV7"), QStringLiteral("VHOFTOR.ST6")};
struct Namensmuster {
    QRegularExpression muster;  // the variable part in group 1
    QString vor, nach;
    bool mandant;  // the variable part is a client's name
};
const QList<Namensmuster>& namensmuster() {
    static const auto ci = QRegularExpression::CaseInsensitiveOption;
    static const QList<Namensmuster> muster = {
        {QRegularExpression(QStringLiteral("^tev7_(.+)_einstell\\.tv7$"), ci), QStringLiteral("tev7_"),
         QStringLiteral("_Einstell.tv7"), true},
        {QRegularExpression(QStringLiteral("^tev7_(.+)\\.mdb$"), ci), QStringLiteral("tev7_"), QStringLiteral(".mdb"),
         true},
        {QRegularExpression(QStringLiteral("^gehaltsklasse_([0-9]+)\\.tv7$"), ci), QStringLiteral("Gehaltsklasse_"),
         QStringLiteral(".tv7"), false},
        {QRegularExpression(QStringLiteral("^([0-9]+)\\.hof$"), ci), QString(), QStringLiteral(".hof"), false},
    };
    return muster;
}

// The name under which the program keeps the file `name`: its own files as it spells them,
// the variable part (a client's name through `schreibweise`, a number) as it stands; any other
// name unchanged.
QString eigenername(const QString& name, const std::function<QString(const QString&)>& schreibweise = {}) {
    for (const QString& f : kfestenamen)
        if (name.compare(f, Qt::CaseInsensitive) == 0) return f;
    for (const Namensmuster& m : namensmuster()) {
        const auto t = m.muster.match(name);
        if (!t.hasMatch()) continue;
        const QString teil = t.captured(1);
        return m.vor + (m.mandant && schreibweise ? schreibweise(teil) : teil) + m.nach;
    }
    return name;
}

// The client whose database or settings file `name` is; "" for any other file.
QString mandantvon(const QString& name) {
    for (const QString& f : kfestenamen)
        if (name.compare(f, Qt::CaseInsensitive) == 0) return {};
    for (const Namensmuster& m : namensmuster()) {
        const auto t = m.muster.match(name);
        if (t.hasMatch()) return m.mandant ? t.captured(1) : QString();
    }
    return {};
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

// What a file holds, as a checksum: "" when it cannot be read.
QString fingerabdruck(const QString& pfad) {
    QFile f(pfad);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f)) return {};
    return QString::fromLatin1(h.result().toHex());
}

bool istfingerabdruck(const QString& text) {
    static const QRegularExpression muster(QStringLiteral("^[0-9a-f]{64}$"));
    return muster.match(text).hasMatch();
}

// One file of a replacement: its name in the folder, whether a file of that name stood there,
// the new file's fingerprint, and where the new file and the old one wait in the work folder.
struct Ersetzung {
    QString name;
    bool altvorhanden = false;
    QString kennung;  // "" in a journal of the first form
    QString neu, alt;
};

struct Journal {
    int form = 2;
    QString archiv;       // the archive's file name
    QString arbeitsname;  // the work folder's name in the program folder
    QList<Ersetzung> dateien;
};

QByteArray journaltext(const Journal& j) {
    QString t = kjournalkopf2 + QStringLiteral("\narchiv\t") + j.archiv + QStringLiteral("\narbeit\t") +
                j.arbeitsname + QLatin1Char('\n');
    for (int i = 0; i < j.dateien.size(); ++i) {
        const Ersetzung& e = j.dateien.at(i);
        t += QStringLiteral("datei\t") + QString::number(i) + (e.altvorhanden ? QStringLiteral("\t1\t") : QStringLiteral("\t0\t")) +
             e.kennung + QLatin1Char('\t') + e.name + QLatin1Char('\n');
    }
    return versiegeln(t.toUtf8(), j.dateien.size());
}

// The largest journal a restore into the folder writes: the head, one line per file (number,
// flag, fingerprint, name), the closing line.
qint64 journalgrenze(const QString& ordner) {
    const qint64 name = namenlaenge(ordner);
    return 256 + 2 * name + qint64(kmaxdateien) * (96 + name);
}

enum class Journalstand { Keines, Lesbar, Unlesbar };

// Reads the journal of a restore. Only what a restore itself writes is taken: a journal that
// is cut, damaged, too large, names a file no backup holds (or, in the second form, under
// another name than the program's), or whose work folder of the first form holds a file it
// does not account for, is unreadable. Line ends CR LF are read like LF.
Journalstand journallesen(const QString& ordner, Journal& j) {
    const QString pfad = ordner + kjournal;
    switch (eintragsart(pfad)) {
        case Eintragsart::Keiner:
        case Eintragsart::Ordner:  // a folder of that name is no journal
            return Journalstand::Keines;
        case Eintragsart::Datei:
            break;
        default:  // a link or a device: no restore writes one, and none is followed
            return Journalstand::Unlesbar;
    }
    QFile f(pfad);
    const qint64 grenze = journalgrenze(ordner);
    if (f.size() > grenze || !f.open(QIODevice::ReadOnly)) return Journalstand::Unlesbar;
    const QByteArray roh = f.read(grenze + 1);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(roh);
    if (roh.size() > grenze || utf8.hasError() || !text.endsWith(QLatin1Char('\n'))) return Journalstand::Unlesbar;
    QStringList z = text.split(QLatin1Char('\n'));
    z.removeLast();
    for (QString& zeile : z)
        if (zeile.endsWith(QLatin1Char('\r'))) zeile.chop(1);
    if (z.size() < 4) return Journalstand::Unlesbar;
    if (z[0] == kjournalkopf1)
        j.form = 1;
    else if (z[0] == kjournalkopf2)
        j.form = 2;
    else
        return Journalstand::Unlesbar;
    qsizetype ende = z.size();
    if (j.form == 2) {
        --ende;
        if (!versiegeltganz(z, ende - 3)) return Journalstand::Unlesbar;
    }
    if (!z[1].startsWith(QStringLiteral("archiv\t")) || z[1].size() == 7 || !z[2].startsWith(QStringLiteral("arbeit\t")))
        return Journalstand::Unlesbar;
    j.archiv = z[1].mid(7);
    j.arbeitsname = z[2].mid(7);
    if (!j.arbeitsname.startsWith(karbeitsvorsilbe) || !schlichtername(j.arbeitsname.mid(1)))
        return Journalstand::Unlesbar;
    const QString arbeit = ordner + j.arbeitsname + QLatin1Char('/');
    const qint64 laenge = namenlaenge(ordner);
    QSet<QString> namen;
    for (qsizetype i = 3; i < ende; ++i) {
        const QStringList t = z[i].split(QLatin1Char('\t'));
        const qsizetype nummer = i - 3;
        if (t.size() != (j.form == 1 ? 4 : 5) || t[0] != QStringLiteral("datei") || t[1] != QString::number(nummer) ||
            (t[2] != QStringLiteral("0") && t[2] != QStringLiteral("1")))
            return Journalstand::Unlesbar;
        Ersetzung e;
        e.altvorhanden = t[2] == QStringLiteral("1");
        e.name = t.last();
        // Only a name the restore itself writes: a file of a backup, plain, once.
        if (!schlichtername(e.name) || !wirdgesichert(e.name) || QFile::encodeName(e.name).size() > laenge ||
            namen.contains(e.name.toLower()))
            return Journalstand::Unlesbar;
        namen.insert(e.name.toLower());
        if (j.form == 1) {
            e.neu = arbeit + QString::number(nummer);
            e.alt = arbeit + QStringLiteral("alt-") + QString::number(nummer);
        } else {
            e.kennung = t[3];
            if (!istfingerabdruck(e.kennung) || eigenername(e.name) != e.name) return Journalstand::Unlesbar;
            e.neu = arbeit + QStringLiteral("neu/") + e.name;
            e.alt = arbeit + QStringLiteral("alt/") + e.name;
        }
        j.dateien << e;
    }
    if (j.dateien.isEmpty() || j.dateien.size() > kmaxdateien) return Journalstand::Unlesbar;
    if (j.form == 1 && eintragsart(arbeit) == Eintragsart::Ordner) {
        // The first form carries no count: a journal cut at a line's end is known by the files
        // in its work folder that no line accounts for.
        static const QRegularExpression datei(QStringLiteral("^(alt-)?([0-9]+)(-journal|-wal|-shm)?$"));
        for (const QString& n :
             QDir(arbeit).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            const auto m = datei.match(n);
            if (!m.hasMatch() || m.captured(2).toLongLong() >= j.dateien.size()) return Journalstand::Unlesbar;
        }
    }
    return Journalstand::Lesbar;
}

// True when the file at `ziel` is the new file of the entry. A journal of the first form holds
// no fingerprint: there the answer is `sonst`.
bool istneu(const QString& ziel, const Ersetzung& e, bool sonst) {
    if (e.kennung.isEmpty()) return sonst;
    return eintragsart(ziel) == Eintragsart::Datei && fingerabdruck(ziel) == e.kennung;
}

// Moves a file (or a link, as a link) to a place where nothing stands; no folder is ever moved
// into the work folder, which goes as a whole. True when there was nothing to move.
bool verschieben(const QString& von, const QString& nach) {
    const Eintragsart art = eintragsart(von);
    if (art == Eintragsart::Keiner) return true;
    if (art == Eintragsart::Ordner || art == Eintragsart::Unzugaenglich || vorhanden(nach)) return false;
    return dateiersetzen(von, nach);
}

// Puts the new file in place; the old one and the database journals beside it go to the work
// folder. Each step can be repeated after an interruption; a state that the restore cannot
// have left (a file it does not know of where it expects none, a new file that is gone from
// both places) stops it, and nothing is replaced.
bool einsetzen(const QString& ordner, const Ersetzung& e) {
    const QString ziel = ordner + e.name;
    const Eintragsart neu = eintragsart(e.neu);
    if (neu == Eintragsart::Keiner) return vorhanden(ziel) && istneu(ziel, e, true);  // put in place before
    if (neu != Eintragsart::Datei) return false;
    if (e.altvorhanden && !vorhanden(e.alt)) {
        for (const char* endung : kbeigaben) {
            schritt(QStringLiteral("beiseite ") + e.name + QLatin1String(endung));
            if (!verschieben(ziel + QLatin1String(endung), e.alt + QLatin1String(endung))) return false;
        }
        schritt(QStringLiteral("beiseite ") + e.name);
        if (!verschieben(ziel, e.alt)) return false;
    } else {
        if (vorhanden(ziel)) return false;
        // A database journal without its database would be rolled back into the file put back.
        for (const char* endung : kbeigaben) {
            schritt(QStringLiteral("beiseite ") + e.name + QLatin1String(endung));
            if (!verschieben(ziel + QLatin1String(endung), e.alt + QLatin1String(endung))) return false;
        }
    }
    schritt(QStringLiteral("einsetzen ") + e.name);
    return dateiersetzen(e.neu, ziel);
}

// Puts the old file back, or removes the new one where no file stood before; a file that is
// not the new one stays where it is. False when an old file still waits in the work folder.
bool zuruecksetzen(const QString& ordner, const Ersetzung& e) {
    const QString ziel = ordner + e.name;
    bool ok = true;
    if (vorhanden(e.alt)) {
        ok = e.altvorhanden && (!vorhanden(ziel) || istneu(ziel, e, true)) && dateiersetzen(e.alt, ziel);
    } else if (!e.altvorhanden && !vorhanden(e.neu) && istneu(ziel, e, false)) {
        ok = QFile::remove(ziel);
    }
    for (const char* endung : kbeigaben)
        if (!verschieben(e.alt + QLatin1String(endung), ziel + QLatin1String(endung))) ok = false;
    return ok;
}

bool allezuruecksetzen(const QString& ordner, const Journal& j) {
    bool ok = true;
    for (const Ersetzung& e : j.dateien) ok = zuruecksetzen(ordner, e) && ok;
    return ok;
}

bool journalentfernen(const QString& ordner) {
    schritt(QStringLiteral("journal entfernen"));
    const bool ok = QFile::remove(ordner + kjournal) || !vorhanden(ordner + kjournal);
    dateiaufplatte(ordner);
    return ok;
}

// The work folders of restores in the folder, whatever stands under such a name.
QStringList rueckgewinnungsordner(const QString& ordner) {
    QStringList pfade;
    for (const QString& n : QDir(ordner).entryList({karbeitsvorsilbe + QLatin1Char('*')},
                                                   QDir::AllEntries | QDir::Hidden | QDir::System |
                                                       QDir::NoDotAndDotDot))
        pfade << nativ(ordner + n);
    return pfade;
}

// What the message of a restore that waits says after its first sentence.
QString wartettext(const QStringList& arbeitsordner, const QString& journal) {
    return QStringLiteral(" Damit keine Datei verloren geht, verändert TEV 7.0 nichts: die Dateien von vor der "
                          "Rückgewinnung und die der Datensicherung liegen %1 %2. Bitte stellen Sie Ihre Dateien "
                          "von dort wieder her (oder lassen Sie sich dabei helfen) und löschen Sie danach die Datei "
                          "%3. Bis dahin startet TEV 7.0 nicht.")
        .arg(arbeitsordner.size() == 1 ? QStringLiteral("im Ordner") : QStringLiteral("in den Ordnern"),
             arbeitsordner.join(QStringLiteral(", ")), nativ(journal));
}

// The plan of a restore, with the number of each written file's entry in the archive.
struct Plan {
    Rueckgewinnung r;
    QList<int> nummern;
};

Plan planen(const Zipleser& z, const QString& ordner) {
    // A client's name as the folder spells it (unless it spells it two ways), else as the
    // archive's database of that client does.
    QSet<QString> ordnergenau;
    QHash<QString, QString> ordnerweise, archivweise;
    if (!ordner.isEmpty())
        for (const QString& n : QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            const QString m = mandantvon(n);
            if (m.isEmpty()) continue;
            ordnergenau.insert(m);
            const auto it = ordnerweise.find(m.toLower());
            if (it == ordnerweise.end())
                ordnerweise.insert(m.toLower(), m);
            else if (*it != m)
                it->clear();
        }
    for (const Zipinhalt& e : z.verzeichnis()) {
        const QString m = istclientdatenbank(e.name) ? mandantvon(e.name) : QString();
        if (!m.isEmpty() && !archivweise.contains(m.toLower())) archivweise.insert(m.toLower(), m);
    }
    const auto schreibweise = [&](const QString& m) {
        if (ordnergenau.contains(m)) return m;
        if (const auto it = ordnerweise.constFind(m.toLower()); it != ordnerweise.constEnd() && !it->isEmpty())
            return *it;
        return archivweise.value(m.toLower(), m);
    };

    Plan p;
    QHash<QString, qsizetype> gesehen;  // lower-case name → its place in the plan
    for (int i = 0; i < z.verzeichnis().size(); ++i) {
        const Zipinhalt& e = z.verzeichnis().at(i);
        const QString name = schlichtername(e.name) ? eigenername(e.name, schreibweise) : QString();
        if (name.isEmpty() || !wirdgesichert(name)) {
            p.r.abgelehnt << e.name;
            continue;
        }
        if (const auto it = gesehen.constFind(name.toLower()); it != gesehen.constEnd())
            throw SicherungsFehler(QStringLiteral("Die Sicherungsdatei %1 enthält die Datei %2 mehrmals (als %3 und "
                                                  "als %4). Welche davon gilt, ist nicht zu entscheiden.")
                                       .arg(nativ(z.archiv()), p.r.geschrieben.at(*it), p.r.eintraege.at(*it), e.name));
        gesehen.insert(name.toLower(), p.r.geschrieben.size());
        p.r.geschrieben << name;
        p.r.eintraege << e.name;
        p.r.groessen << e.groesse;
        p.nummern << i;
    }
    return p;
}

std::unique_ptr<Zipleser> oeffnen(const QString& archivpfad) {
    try {
        return std::make_unique<Zipleser>(archivpfad);
    } catch (const ZipFehler& f) {
        throw SicherungsFehler(f.text());
    }
}

}  // namespace

Rueckgewinnung rueckgewinnungsplan(const QString& archivpfad, const QString& ordner) {
    return planen(*oeffnen(archivpfad), ordner.isEmpty() ? QString() : mitschraegstrich(ordner)).r;
}

Rueckgewinnung rueckgewinnen(const QString& archivpfad, const QString& ordnerpfad,
                             const std::function<void()>& vordemersetzen) {
    const QString ordner = mitschraegstrich(ordnerpfad);
    const QString archivname = QFileInfo(archivpfad).fileName();
    std::unique_ptr<Zipleser> archiv = oeffnen(archivpfad);
    const Plan p = planen(*archiv, ordner);
    const Rueckgewinnung& plan = p.r;
    if (plan.geschrieben.isEmpty())
        throw SicherungsFehler(QStringLiteral("Die Sicherungsdatei %1 enthält keine Dateien, die zurückgewonnen "
                                              "werden können.")
                                   .arg(nativ(archivpfad)));
    if (plan.geschrieben.size() > kmaxdateien)
        throw SicherungsFehler(QStringLiteral("Die Sicherungsdatei %1 enthält mehr als %2 Dateien. So viele Dateien "
                                              "kann TEV 7.0 nicht zurückgewinnen.")
                                   .arg(nativ(archivpfad))
                                   .arg(kmaxdateien));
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
    const auto keinedatenbank = [&](int i) {
        return QStringLiteral("Die Datei %1 der Sicherungsdatei %2 ist keine Datenbank von TEV 7.0.")
            .arg(plan.eintraege.at(i), nativ(archivpfad));
    };
    // A client database that is none is refused before anything is unpacked.
    for (int i = 0; i < plan.geschrieben.size(); ++i) {
        if (!istclientdatenbank(plan.geschrieben.at(i))) continue;
        QByteArray kopf;
        try {
            kopf = archiv->anfang(p.nummern.at(i), 16);
        } catch (const ZipFehler& f) {
            throw SicherungsFehler(f.text());
        }
        if (kopf != QByteArray("SQLite format 3", 16)) throw SicherungsFehler(keinedatenbank(i));
    }

    // What fails while the files are made ready (a full disk, say) has changed nothing yet.
    const auto unveraendert = [](const QString& text) {
        return SicherungsFehler(text + QStringLiteral("\r\n\r\nEs wurde keine Datei verändert."));
    };
    Arbeitsordner arbeit(ordner, QStringLiteral("rueckgewinnung"));
    try {
        arbeitsordnerpruefen(arbeit, ordner);
    } catch (const SicherungsFehler& f) {
        throw unveraendert(f.text());
    }
    for (const QString& unter : {QStringLiteral("neu"), QStringLiteral("alt")})
        if (!QDir().mkdir(arbeit.datei(unter)))
            throw unveraendert(QStringLiteral("Im Ordner %1 kann keine Datei angelegt werden. %2")
                                   .arg(nativ(ordner), fehlerursachentext(ursacheimordner(arbeit.pfad()))));
    Journal j;
    j.archiv = archivname;
    j.arbeitsname = arbeit.name();
    for (const QString& name : plan.geschrieben) {
        Ersetzung e;
        e.name = name;
        e.neu = arbeit.datei(QStringLiteral("neu/") + name);
        e.alt = arbeit.datei(QStringLiteral("alt/") + name);
        j.dateien << e;
    }
    // A cause names the archive's entry, not the hidden file it is unpacked to.
    const auto ohnearbeitsdatei = [&](QString text, int i) {
        return text.replace(nativ(j.dateien.at(i).neu), plan.eintraege.at(i))
            .replace(j.dateien.at(i).neu, plan.eintraege.at(i));
    };
    for (int i = 0; i < plan.geschrieben.size(); ++i) {
        schritt(QStringLiteral("entpacken ") + plan.geschrieben.at(i));
        try {
            archiv->entpacken(p.nummern.at(i), j.dateien.at(i).neu, plan.groessen.at(i));
        } catch (const ZipFehler& f) {
            throw unveraendert(ohnearbeitsdatei(f.text(), i));
        }
    }
    archiv.reset();
    for (int i = 0; i < j.dateien.size(); ++i) {
        const Ersetzung& e = j.dateien.at(i);
        if (istclientdatenbank(e.name)) {
            try {
                // Opened and checked only: nothing is written into it here.
                schemaregistrieren();
                clientdatenbankpruefen(Datenbank::oeffnen(e.neu));
                Datenbank::dateischliessen(e.neu);
            } catch (const DatenbankFehler& f) {
                Datenbank::dateischliessen(e.neu);
                throw SicherungsFehler(keinedatenbank(i) + QStringLiteral("\r\n\r\n") + ohnearbeitsdatei(f.text(), i));
            }
            for (const char* endung : kbeigaben) QFile::remove(e.neu + QLatin1String(endung));
        } else if (isteinstellungsdatei(e.name)) {
            // The settings go back as the archive held them, older than the archive itself: the
            // last backup is at least the one just restored.
            letztesicherungeintragen(e.neu, sicherungsdatum(archivpfad));
        }
    }
    for (Ersetzung& e : j.dateien) {
        e.kennung = fingerabdruck(e.neu);
        if (e.kennung.isEmpty())
            throw SicherungsFehler(QStringLiteral("Die Datei %1 der Sicherungsdatei %2 kann nach dem Entpacken nicht "
                                                  "gelesen werden.")
                                       .arg(e.name, nativ(archivpfad)));
    }

    // Everything unpacked reaches the disk before the journal points to it.
    if (!datentraegeraufplatte(arbeit.pfad()))
        throw unveraendert(QStringLiteral("Die Dateien der Sicherungsdatei %1 können im Ordner %2 nicht "
                                          "geschrieben werden. %3")
                               .arg(nativ(archivpfad), nativ(ordner), systemfehlertext(errno)));

    if (vordemersetzen) vordemersetzen();
    for (Ersetzung& e : j.dateien) e.altvorhanden = vorhanden(ordner + e.name);
    schritt(QStringLiteral("journal schreiben"));
    // The journal is the program's own hidden file: the message names the archive and the folder.
    if (!dateiganzschreiben(ordner + kjournal, journaltext(j)))
        throw unveraendert(QStringLiteral("Die Sicherungsdatei %1 kann im Ordner %2 nicht zurückgewonnen werden. %3")
                               .arg(nativ(archivpfad), nativ(ordner), systemfehlertext(errno)));
    for (const Ersetzung& e : std::as_const(j.dateien)) {
        if (einsetzen(ordner, e)) continue;
        const int nr = errno;
        const QString text = QStringLiteral("Die Datei %1 konnte nicht ersetzt werden. %2")
                                 .arg(nativ(ordner + e.name), systemfehlertext(nr));
        if (allezuruecksetzen(ordner, j) && journalentfernen(ordner))
            throw SicherungsFehler(text + QStringLiteral("\r\n\r\nEs wurde keine Datei ersetzt: die Dateien von vor "
                                                         "der Rückgewinnung stehen wieder an ihrem Platz."));
        // What is left is finished at the next start.
        arbeit.behalten();
        throw SicherungsFehler(text + QStringLiteral("\r\n\r\nDie Dateien von vor der Rückgewinnung konnten nicht "
                                                     "alle zurückgestellt werden. Beim nächsten Programmstart wird "
                                                     "die Rückgewinnung abgeschlossen."));
    }
    dateiaufplatte(ordner);
    journalentfernen(ordner);
    return plan;
}

Rueckgewinnungsabschluss rueckgewinnungabschliessen(const QString& ordnerpfad) {
    const QString ordner = mitschraegstrich(ordnerpfad);
    Journal j;
    const Journalstand stand = journallesen(ordner, j);
    if (stand == Journalstand::Keines) return {};
    if (stand == Journalstand::Unlesbar) {
        const QStringList arbeit = rueckgewinnungsordner(ordner);
        if (!arbeit.isEmpty())
            return {QStringLiteral("Eine Rückgewinnung einer Datensicherung wurde beim letzten Mal unterbrochen; ihr "
                                   "Protokoll %1 ist unlesbar.")
                            .arg(nativ(ordner + kjournal)) +
                        wartettext(arbeit, ordner + kjournal),
                    true};
        // No work folder holds a file: those of the folder are all there is.
        journalentfernen(ordner);
        return {QStringLiteral("Eine Rückgewinnung einer Datensicherung wurde beim letzten Mal unterbrochen; ihr "
                               "Protokoll ist unlesbar. Bitte prüfen Sie Ihre Daten und gewinnen Sie die "
                               "Datensicherung gegebenenfalls erneut zurück."),
                false};
    }
    const QString arbeit = ordner + j.arbeitsname;
    const Eintragsart art = eintragsart(arbeit);
    if (art == Eintragsart::Keiner) {
        journalentfernen(ordner);
        return {QStringLiteral("Die Rückgewinnung der Datensicherung %1 wurde beim letzten Mal unterbrochen, und ihr "
                               "Arbeitsordner %2 fehlt. Ob alle Dateien aus dieser Datensicherung stammen, lässt sich "
                               "nicht mehr feststellen. Bitte prüfen Sie Ihre Daten und gewinnen Sie die "
                               "Datensicherung gegebenenfalls erneut zurück.")
                    .arg(j.archiv, nativ(arbeit)),
                false};
    }
    // Files are moved only within a folder of the program folder itself, never through a link.
    if (art != Eintragsart::Ordner ||
        (j.form == 2 && (eintragsart(arbeit + QStringLiteral("/neu")) != Eintragsart::Ordner ||
                         eintragsart(arbeit + QStringLiteral("/alt")) != Eintragsart::Ordner)))
        return {QStringLiteral("Die Rückgewinnung der Datensicherung %1 wurde beim letzten Mal unterbrochen; ihr "
                               "Arbeitsordner %2 ist kein gewöhnlicher Ordner.")
                        .arg(j.archiv, nativ(arbeit)) +
                    wartettext({nativ(arbeit)}, ordner + kjournal),
                true};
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
        // Neither way went through (a write-protected folder, a file the restore does not know
        // of): everything stays for the next start.
        return {QStringLiteral("Die Rückgewinnung der Datensicherung %1 wurde beim letzten Mal unterbrochen und kann "
                               "im Ordner %2 weder abgeschlossen noch rückgängig gemacht werden. Damit keine Datei "
                               "verloren geht, bleibt alles, wie es ist: die Dateien von vor der Rückgewinnung und "
                               "die der Datensicherung, die nicht an ihrem Platz stehen, liegen im Ordner %3. Bitte "
                               "prüfen Sie, ob in den Ordner geschrieben werden darf, und starten Sie TEV 7.0 erneut.")
                    .arg(j.archiv, nativ(ordner), nativ(arbeit)),
                true};
    }
    journalentfernen(ordner);
    ordnerentfernen(arbeit);
    return {text, false};
}

int arbeitsordnerentfernen(const QString& ordnerpfad) {
    const QString ordner = mitschraegstrich(ordnerpfad);
    // While a journal stands, even one that cannot be read, the work folders of restores may
    // hold the only copy of a file: they wait for it.
    const Eintragsart journal = eintragsart(ordner + kjournal);
    const bool wartet = journal != Eintragsart::Keiner && journal != Eintragsart::Ordner;
    int n = 0;
    const QStringList reste =
        QDir(ordner).entryList({QStringLiteral(".rueckgewinnung-*"), QStringLiteral(".datensicherung-*")},
                               QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : reste) {
        if (wartet && name.startsWith(karbeitsvorsilbe)) continue;
        if (ordnerentfernen(ordner + name)) ++n;
    }
    // Temporary files of cut-off writes, among them journals that the earlier form of the
    // restore left half-written under its own temporary names.
    zwischendateienentfernen(ordner);
    static const QRegularExpression halbesjournal(QStringLiteral("^\\.\\.rueckgewinnung\\.journal\\.[A-Za-z0-9]{6}$"));
    for (const QString& name : QDir(ordner).entryList({QStringLiteral("..rueckgewinnung.journal.*")},
                                                      QDir::Files | QDir::Hidden | QDir::System))
        if (halbesjournal.match(name).hasMatch() && eintragsart(ordner + name) == Eintragsart::Datei)
            QFile::remove(ordner + name);
    return n;
}
