#pragma once
// Files and folders as the program's safety nets handle them:
// - files written whole or not at all: the contents go into a hidden temporary file beside the
//   target, every write is checked, the data are flushed to the disk, and only then is the
//   temporary file renamed over the target; a full disk or a write error leaves the old file as
//   it was and says why;
// - the causes of a failed file or database action, told in German;
// - what stands at a path, and removal, both without ever following a link;
// - hidden work folders that go with everything in them;
// - texts that prove themselves whole by a closing line with their count and checksum (the
//   journals and plans that a later start reads to decide).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The folder `ordner` with a "/" at its end, ready for a file name to be joined to it.
QString mitschraegstrich(const QString& ordner);
// A path as a message shows it.
QString nativ(const QString& pfad);

// Writes `inhalt` as the file `pfad`. False on any failure; `fehler` then holds a German reason
// and errno the system's error number.
bool dateiganzschreiben(const QString& pfad, const QByteArray& inhalt, QString* fehler = nullptr);
// Copies the file `von` to `nach` the same way.
bool dateiganzkopieren(const QString& von, const QString& nach, QString* fehler = nullptr);
// Renames `von` over `nach` in one step (an existing `nach` is replaced atomically).
bool dateiersetzen(const QString& von, const QString& nach);
// The common causes of a failed file or database action.
enum class Fehlerursache { Voll, Schreibschutz, Berechtigung, Fehlt, Belegt, NameZuLang, EinAusgabe, Beschaedigt, Sonstige };
// The German sentence a message box shows for a cause (for Sonstige a general one).
QString fehlerursachentext(Fehlerursache ursache);
// The cause of a system error number (errno).
Fehlerursache fehlerursache(int fehlernummer);
// The likely cause of a failed write into the folder when the system named none: the folder is
// missing, its volume write-protected or full, or the folder not writable.
Fehlerursache ursacheimordner(const QString& ordner);
// A German sentence for a system error number (errno); the system's own text of a cause not
// listed goes to the log, not into the sentence.
QString systemfehlertext(int fehlernummer);
// Writes what the system still holds of the file to the disk; false when that fails.
bool dateiaufplatte(const QString& pfad);
// The same for every file on the volume of `pfad` at once: one call for many new files.
bool datentraegeraufplatte(const QString& pfad);

// What stands at a path; a link is reported as a link, never followed.
enum class Eintragsart { Keiner, Datei, Ordner, Verknuepfung, Sonstiges, Unzugaenglich };
Eintragsart eintragsart(const QString& pfad);
// Removes a file, a link (as a link) or a folder with everything in it; links inside are
// removed as links, so nothing outside the folder is ever touched. True when nothing is left.
bool ordnerentfernen(const QString& pfad);
// A hidden work folder ".<zweck>-XXXXXX" in `ordner`, made at once, so that renames out of it
// stay on one file system and a failure leaves nothing visible behind. It goes with everything
// in it when the object goes (never following a link), unless behalten() was called. When it
// could not be made, gueltig() is false and fehlernummer() gives the system's error number.
class Arbeitsordner {
public:
    Arbeitsordner(const QString& ordner, const QString& zweck);
    ~Arbeitsordner();
    Arbeitsordner(const Arbeitsordner&) = delete;
    Arbeitsordner& operator=(const Arbeitsordner&) = delete;

    bool gueltig() const { return !pfad_.isEmpty(); }
    int fehlernummer() const { return fehlernummer_; }
    const QString& pfad() const { return pfad_; }
    // The path of `name` inside the folder.
    QString datei(const QString& name) const { return pfad_ + QLatin1Char('/') + name; }
    // The folder's own name.
    QString name() const;
    void behalten() { behalten_ = true; }

private:
    QString pfad_;
    int fehlernummer_ = 0;
    bool behalten_ = false;
};

// Removes the temporary files that writes cut off (a killed process, a power cut) left in
// the folder. Only for a caller that knows no write runs there (the instance lock). Gives the
// number removed.
int zwischendateienentfernen(const QString& ordner);

// Test point: called with the target's path when a file written whole waits complete under
// its temporary name, just before the rename (a test may end the process there).
extern std::function<void(const QString&)> zwischendateischritt;

// A text that proves itself whole: `inhalt` (whole lines, each ending in "\n") and the closing
// line "ende", `anzahl` and the SHA-256 of `inhalt` in hexadecimal, with TABs between.
QByteArray versiegeln(const QByteArray& inhalt, qsizetype anzahl);
// Whether the lines of such a text (without their line ends, the closing line last) are whole:
// the closing line names `anzahl` and the checksum of the lines before it.
bool versiegeltganz(const QStringList& zeilen, qsizetype anzahl);
