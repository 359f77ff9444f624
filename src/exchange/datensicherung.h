#pragma once
// Backup archives of the program folder: which files go in, the archive's name, writing and
// checking an archive, and putting its files back. The window S_Datensicherung asks and tells
// the user; these functions only act and throw a SicherungsFehler with a German text.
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
    QStringList geschrieben;  // the files put back into the folder
    QStringList abgelehnt;    // entries left out: not a plain file name, or no file of a backup
};
// The entries of an archive that a restore writes and those it refuses.
Rueckgewinnung rueckgewinnungsplan(const QString& archivpfad);
// Puts the files of the archive back into `ordner`: every accepted entry is first unpacked and
// checked beside the folder's files; only when all are complete are the databases of the
// process closed (`vordemersetzen`) and the files renamed over those of the folder. A journal
// left beside a database that is put back is removed, so it cannot be played into it.
// Throws when nothing was replaced or, naming the files, when replacing stopped midway.
Rueckgewinnung rueckgewinnen(const QString& archivpfad, const QString& ordner,
                             const std::function<void()>& vordemersetzen = {});
