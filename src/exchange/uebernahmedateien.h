#pragma once
// The files a take-over puts into the program folder or a folder below it (pictures, content
// classes, farm-gate files, settings) wait in a hidden work folder ".uebernahme-XXXXXX" of the
// program folder until the client database holds the take-over. Before the commit a plan in
// the work folder names the client database, each waiting copy with its target and a token,
// closed by its count and checksum; the same token goes into the database inside the
// take-over's transaction. Whatever ends the process, the next start can thus read from the
// database itself whether the files belong to committed data (they are put in place) or not
// (they go). Once they are in place the token is cleared, so the take-over waits no more.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/datenbank.h"

class Arbeitsordner;

class Uebernahmedateien {
public:
    explicit Uebernahmedateien(const QString& programmordner);
    ~Uebernahmedateien();  // files not yet put in place go, unless they must wait for the next start
    Uebernahmedateien(const Uebernahmedateien&) = delete;
    Uebernahmedateien& operator=(const Uebernahmedateien&) = delete;

    // Whether a take-over may replace the file `zielname` of the program folder: a path below
    // it of plain, visible names with "/" between them, and no file of a client database.
    static bool erlaubt(const QString& zielname);

    // The path in the work folder where the new file for the program folder's file `zielname`
    // is to be written; a second call for the same target gives the same path. `quelle` names
    // the file in the messages. Throws UebernahmeFehler when the target is not erlaubt or the
    // work folder cannot be made.
    QString neuedatei(const QString& zielname, const QString& quelle);
    // Copies `quelle` as the new file for `zielname`. Throws UebernahmeFehler.
    void vormerken(const QString& quelle, const QString& zielname);
    // The same for a caller with its own message: false with the reason (naming the target, not
    // the waiting copy) when the copy fails or the target's folder is not a folder of the
    // program folder (a take-over makes none). Throws UebernahmeFehler as neuedatei.
    bool vormerken(const QString& quelle, const QString& zielname, QString& grund);
    // The settings arrays as the new settings file of the client database `db`. Throws
    // UebernahmeFehler.
    void einstellungenvormerken(const Datenbank& db);
    bool leer() const { return dateien_.isEmpty(); }

    // Before the commit, inside the take-over's transaction on `db`: writes the plan to the
    // disk and the token into the database. Throws UebernahmeFehler or DatenbankFehler.
    void festschreiben(const Datenbank& db);
    // After the commit on `db`: renames the new files over those of the program folder and
    // clears the token. Gives one text per file that could not be replaced; the work folder then
    // stays for the next start (also, silently, when the token cannot be cleared).
    QStringList einsetzen(const Datenbank& db);
    // The take-over failed: the new files go.
    void verwerfen();

private:
    QString programmordner_;
    std::unique_ptr<Arbeitsordner> arbeit_;
    QList<QPair<QString, QString>> dateien_;  // the name in the work folder, the target's name
    qint32 kennung_ = 0;                      // the token festschreiben wrote
};

// At start, with the instance lock held and before any client database is opened: looks at
// every take-over work folder of the program folder. A folder whose plan names a database that
// holds the plan's token gets its files put in place, the token cleared, then goes; one whose
// database does not hold it (a run that did not commit, or one whose files were put in place
// already), or without a plan (a run cut off earlier), goes at once. A folder whose plan is not
// whole, or whose files cannot be put in place, stays. Gives the message for the user, "" when
// there is none.
QString uebernahmenabschliessen(const QString& programmordner);

// Test point: called with "bestaetigen" before a take-over commits and with "einsetzen " and
// a target's name before that file is put in place (a test may end the process there).
extern std::function<void(const QString&)> uebernahmeschritt;
