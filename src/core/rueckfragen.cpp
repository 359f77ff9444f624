/*
 * Wraps the standard save and delete questions and the list hint in calls to frage and meldung, so
 * every window uses one wording and one preselected answer.
 */
#include "core/rueckfragen.h"

#include "core/einstellung.h"
#include "core/globale.h"

Antwort speichernfragen() {
    return frage(QStringLiteral("Die Daten wurden geändert. Sollen die Änderungen gesichert werden"), Knoepfe::JaNein,
                 Antwort::Nein);
}

Antwort loeschenbestaetigen() {
    // Any setting value other than 1 skips the dialog and answers Ja, so the delete goes ahead
    // without asking.
    if (einstellwerte[einstellung::Loeschenbestaetigen] != 1) return Antwort::Ja;
    return frage(QStringLiteral("Soll der ausgewählte Datensatz wirklich gelöscht werden?"), Knoepfe::JaNein,
                 Antwort::Nein);
}

void bedienhinweis() {
    meldung(QStringLiteral("Wenn Sie einen Datensatz ändern oder löschen möchten, dann markieren Sie bitte zuerst "
                           "den gewünschten Datensatz.") +
            zeilenumbruch + zeilenumbruch +
            QStringLiteral("Bei Änderungen können Sie per Doppelklick in das gewünschte Datenfeld direkt Änderungen "
                           "vornehmen."));
}
