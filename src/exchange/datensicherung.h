#pragma once
// Backup archives of the program folder: which files go in, the archive's name, writing and
// checking an archive, and putting its files back. The window S_Datensicherung asks and tells
// the user; these functions only act and throw a SicherungsFehler with a German text.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class SicherungsFehler : public std::runtime_error {
public:
    explicit SicherungsFehler(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// "TEV7_backup_" + year + "_" + month + "_" + day + ".zip", taken from a date "dd.mm.yyyy".
QString sicherungsname(const QString& tagesdatum);
// True when a file of that name goes into a backup: not ending (case-blind, the last three
// characters of the whole name) in DLL, EXE, HLP, TXT, OCX, VBX, INI, DOC or ZIP, and not one of
// the files the program keeps only while it runs (database journals, the instance lock).
bool wirdgesichert(const QString& dateiname);
// The files directly in the folder, hidden files and links left out, in order of name.
QStringList ordnerdateien(const QString& ordner);
// The archives "TEV7_backup_*.zip" of the folder, in ascending order of name (oldest first).
QStringList sicherungsdateien(const QString& ordner);

// Writes the archive `archivpfad` of those `dateien` (names in `ordner`) that wirdgesichert
// accepts; databases go in as a consistent copy of their committed state. The archive is
// written under a temporary name, read back and checked, and only then renamed to its name
// (replacing an archive of that name). `fortschritt` is called once per entry of `dateien`.
// On failure nothing is left behind and an archive of that name stays as it was.
void sicherungschreiben(const QString& ordner, const QStringList& dateien, const QString& archivpfad,
                        const std::function<void(int)>& fortschritt = {});

struct Rueckgewinnung {
    QStringList geschrieben;  // the files put back into the folder, under the program's names
    QStringList eintraege;    // the archive's entry of each of them
    QList<qint64> groessen;   // their unpacked sizes as the archive states them
    QStringList abgelehnt;    // entries left out: not a plain file name, or no file of a backup
};
// The entries of an archive that a restore writes into `ordner` and those it refuses. The
// program's own files (databases, settings, ...) are known whatever the case of their letters
// and get the program's name for them; a client's name keeps the spelling it has in the folder.
// An archive that holds one name twice, or two names that differ only in case, is refused.
Rueckgewinnung rueckgewinnungsplan(const QString& archivpfad, const QString& ordner = QString());
// Puts the files of the archive back into `ordner`, all or none. Before anything is replaced
// every file name must suit the folder, the unpacked files must fit on its volume and every
// client database must be one; the files are then unpacked and checked in a hidden work
// folder, and the settings files get the archive's date as the last backup (unless they hold
// a later one). Only then are the databases of the process closed (`vordemersetzen`) and,
// under a journal, the files renamed over those of the folder, the old ones kept aside. A
// failure puts the old files back; an interruption is finished by rueckgewinnungabschliessen.
// Throws a SicherungsFehler that says what happened.
Rueckgewinnung rueckgewinnen(const QString& archivpfad, const QString& ordner,
                             const std::function<void()>& vordemersetzen = {});
struct Rueckgewinnungsabschluss {
    QString meldung;     // for the user, "" when there was none
    bool offen = false;  // the restore waits: its files stay in its work folder, the start must stop
};
// At start, before any database is opened: a restore that was cut off while it replaced files
// is finished (or, when that fails, the old files are put back). When neither can be done, or
// its journal cannot be read, nothing is touched: the journal and the work folder stay, the
// message names the folder, and `offen` tells the start not to go on.
Rueckgewinnungsabschluss rueckgewinnungabschliessen(const QString& ordner);
// Removes the hidden work folders that a cut-off backup or restore left in `ordner` (those
// of a restore wait while its journal stands) and the temporary files of cut-off writes. Only
// for a caller that holds the folder's instance lock, so no running backup or restore owns
// them. Gives the number of folders removed.
int arbeitsordnerentfernen(const QString& ordner);

// Test points. `sicherungsschritt` is called with a step's name before each entry of a restore
// is unpacked and before each step that replaces or moves a file of it (a test may end the
// process there); `sicherungsplatz` gives the free bytes of a folder's volume in place of the
// system's.
extern std::function<void(const QString&)> sicherungsschritt;
extern std::function<qint64(const QString&)> sicherungsplatz;
