/*
 * Names, filters, lists and writes backup archives. sicherungschreiben opens a work folder inside
 * the program folder, puts a copy of each database there while other files are read in place,
 * writes the zip under a temporary name in that folder, reads it back with zippruefen against the
 * accepted names and only then moves it onto the target with dateiersetzen. Failures of the
 * database and zip layers are rethrown as SicherungsFehler with their text.
 */
#include "exchange/datensicherung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>

#include "exchange/datensicherung_intern.h"
#include "platform/datenbank.h"
#include "platform/dateien.h"
#include "platform/ziparchiv.h"

namespace {

// The compression rate of the archives.
constexpr int kompressionsrate = 6;

}  // namespace

// Returns quietly for a usable work folder; otherwise the cause comes from the error number, or
// from inspecting the folder when the number says Sonstige. The call to systemfehlertext is made
// only when both give Sonstige, and its result is dropped.
void arbeitsordnerpruefen(const Arbeitsordner& arbeit, const QString& ordner) {
    if (arbeit.gueltig()) return;
    const int nr = arbeit.fehlernummer();
    const Fehlerursache u = fehlerursache(nr) != Fehlerursache::Sonstige ? fehlerursache(nr) : ursacheimordner(ordner);
    if (u == Fehlerursache::Sonstige) systemfehlertext(nr);  // the system's words go to the log
    throw SicherungsFehler(QStringLiteral("Im Ordner %1 kann keine Datei angelegt werden. %2")
                               .arg(nativ(ordner), fehlerursachentext(u)));
}

// Positions of "dd.mm.yyyy": mid(6,4) is the year, mid(3,2) the month, mid(0,2) the day, so names
// sort by date.
QString sicherungsname(const QString& tagesdatum) {
    return QStringLiteral("TEV7_backup_") + tagesdatum.mid(6, 4) + QLatin1Char('_') + tagesdatum.mid(3, 2) +
           QLatin1Char('_') + tagesdatum.mid(0, 2) + QStringLiteral(".zip");
}

bool wirdgesichert(const QString& dateiname) {
    static const QSet<QString> ausgenommen = {QStringLiteral("DLL"), QStringLiteral("EXE"), QStringLiteral("HLP"),
                                              QStringLiteral("TXT"), QStringLiteral("OCX"), QStringLiteral("VBX"),
                                              QStringLiteral("INI"), QStringLiteral("DOC"), QStringLiteral("ZIP")};
    // The last three characters of the whole name are tested, not an extension: "readme.txt" is
    // left out, and so is a name without a dot such as "MYZIP".
    if (ausgenommen.contains(dateiname.right(3).toUpper())) return false;
    // What lives only while the program runs: SQLite's journals would be played into the
    // restored database, and the instance lock belongs to the running program.
    for (const char* endung : {"-journal", "-wal", "-shm"})
        if (dateiname.endsWith(QLatin1String(endung), Qt::CaseInsensitive)) return false;
    // Only the exact lock name is refused, in any letter case.
    return dateiname.compare(QStringLiteral("TEV7.lock"), Qt::CaseInsensitive) != 0;
}

QStringList ordnerdateien(const QString& ordner) {
    // Without QDir::Hidden, hidden files are not listed; the sort ignores letter case.
    return QDir(ordner).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
}

QStringList sicherungsdateien(const QString& ordner) {
    // With fixed-width year_month_day in the name, ascending name order is oldest first.
    return QDir(ordner).entryList({QStringLiteral("TEV7_backup_*.zip")}, QDir::Files | QDir::NoSymLinks,
                                  QDir::Name | QDir::IgnoreCase);
}

void sicherungschreiben(const QString& ordnerpfad, const QStringList& dateien, const QString& archivpfad,
                        const std::function<void(int)>& fortschritt) {
    const QString ordner = mitschraegstrich(ordnerpfad);
    Arbeitsordner arbeit(ordner, QStringLiteral("datensicherung"));
    arbeitsordnerpruefen(arbeit, ordner);
    QList<Zipeintrag> eintraege;
    QStringList namen;
    for (int i = 0; i < dateien.size(); ++i) {
        const QString& name = dateien.at(i);
        const QString pfad = ordner + name;
        // A file deleted since the list was read is no longer part of the folder.
        if (wirdgesichert(name) && QFileInfo(pfad).isFile()) {
            QString quelle = pfad;
            if (Datenbank::istdatenbankdatei(pfad)) {
                // The copy is named by the index `i`, so two databases never collide in the work
                // folder, while the entry keeps the original name.
                quelle = arbeit.datei(QString::number(i));
                try {
                    Datenbank::kopieanlegen(pfad, quelle);
                } catch (const DatenbankFehler& f) {
                    throw SicherungsFehler(f.text());
                }
            }
            eintraege.append({name, quelle});
            namen << name;
        }
        // Called for skipped files too, so the count ends at dateien.size().
        if (fortschritt) fortschritt(i + 1);
    }
    // Written inside the work folder, so the target archive stays untouched until the final
    // replace.
    const QString neu = arbeit.datei(QStringLiteral("archiv.zip"));
    try {
        zipschreiben(neu, eintraege, kompressionsrate);
        zippruefen(neu, namen);
    } catch (const ZipFehler& f) {
        throw SicherungsFehler(f.text());
    }
    // A directory at the target is refused before any replace and reported as EISDIR; otherwise
    // errno comes from the failed dateiersetzen.
    if (QFileInfo(archivpfad).isDir() || !dateiersetzen(neu, archivpfad))
        throw SicherungsFehler(
            QStringLiteral("Die Sicherungsdatei %1 kann nicht angelegt werden. %2")
                .arg(nativ(archivpfad), systemfehlertext(QFileInfo(archivpfad).isDir() ? EISDIR : errno)));
}
