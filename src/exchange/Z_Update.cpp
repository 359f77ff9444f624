/*
 * Runs the take-over from version 5: starten builds a Tev5Lauf on the target database, the chosen
 * folder and the program path, routes its log lines to the window and runs tev5uebernehmen. An
 * exception goes to abgebrochen and ends the run; on success a log line is written, `sanduhr` is
 * ended, two messages with hints follow and programmende ends the program.
 */
#include "exchange/Z_Update.h"

#include <QDir>

#include "core/globale.h"
#include "core/sanduhr.h"
#include "exchange/tev5uebernahme.h"
#include "platform/dialoge.h"

Z_Update::Z_Update(QWidget* parent)
    : Uebernahmefenster(QStringLiteral("Z_Update"), QStringLiteral("TEV 5.0"),
                        {QStringLiteral("tev.exe"), QStringLiteral("einstell.tv5")}, parent) {}

QString Z_Update::standardordner() { return QDir::homePath() + QStringLiteral("/.wine/drive_c/programme/tev"); }

void Z_Update::starten() {
    if (!bestaetigt()) return;
    Sanduhr sanduhr;
    Tev5Lauf lauf(zieldatenbank_, ordner_, programmpfad);
    // The first log line of the run opens the log through protokollanfang and every later one is
    // appended; `erste` is captured by reference and lives on this stack frame, which is fine
    // because `lauf` is used only inside this call.
    bool erste = true;
    lauf.protokollzeile = [this, &erste](const QString& zeile) {
        if (erste)
            protokollanfang(zeile);
        else
            protokollzeile(zeile);
        erste = false;
    };
    try {
        tev5uebernehmen(lauf);
    } catch (const std::exception& e) {
        abgebrochen(e, sanduhr);
        return;
    }
    // The settings file was put in place with the take-over's other files.
    protokollzeile(QStringLiteral("Die Übernahme wurde erfolgreich abgeschlossen."));
    // `sanduhr` is ended here, before the dialogs, and is still handed to programmende below.
    sanduhr.beenden();
    meldung(QStringLiteral("Die Datenübernahme aus TEV 5.0 war erfolgreich. Bitte bachten Sie folgende Hinweise:") +
            zeilenumbruch +
            QStringLiteral("Falls die Daten nicht korrekt übernommen wurden, kontrollieren Sie bitte, ob Sie TEV 5.0 "
                           "doppelt und somit in einem anderen Verzeichnis installiert haben.") +
            zeilenumbruch +
            QStringLiteral("Die Nährstoffauswaschungen werden nicht mehr schlagbezogen verwaltet, weil dies "
                           "eigentlich keinen Sinn macht.") +
            zeilenumbruch +
            QStringLiteral("In TEV 7.0 wurden alle Schlage auf Bewirtschaftet gestellt. Bitte dies für jeden Schlag "
                           "prüfen und ggf. ändern.") +
            zeilenumbruch +
            QStringLiteral("Die Flurnummern, die Sie in TEV 5.0 in den Schlagbemerkungen eingetragen haben, müssen "
                           "händisch in TEV 7.0 übernommen werden."));
    meldung(QStringLiteral("Hinweis:") + zeilenumbruch + zeilenumbruch +
            QStringLiteral("In TEV 7.0 werden die Termine der letzten Maßnahmen sowie Anteile der Anbauplanung im "
                           "Hauptmodul angezeigt. Diese Daten sollten Sie nach dem nächsten Programmstart über "
                           "Schläge/Datenaktualisierung aktualisieren.") +
            zeilenumbruch + zeilenumbruch +
            QStringLiteral("TEV 7.0 wird jetzt beendet. Beim nächsten Programmstart sind alle Daten aus TEV 5.0 in "
                           "TEV 7.0 eingearbeitet."));
    programmende(sanduhr);
}
