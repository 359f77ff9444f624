#pragma once
// Files written whole or not at all: the contents go into a hidden temporary file beside the
// target, every write is checked, the data are flushed to the disk, and only then is the
// temporary file renamed over the target. A full disk or a write error leaves the old file as
// it was and says why.
#include <QByteArray>
#include <QString>

// Writes `inhalt` as the file `pfad`. False on any failure; `fehler` then holds a German reason.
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
