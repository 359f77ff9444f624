// The EUREPGAP field documentation of the marked fields as the text file Eurepgap_Schlag.txt.
#include "core/A_Textausgabe.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/routinen.h"
#include "core/sanduhr.h"
#include "exchange/eurepgapdokumentation.h"
#include "exchange/feldexporte.h"
#include "platform/textdatei.h"

// Shared first check of the three exports. A missing main window is handled the same as no current
// row, and row 0 counts as none. The message is shown before false is returned, so callers just
// stop.
bool aktuellezeilepruefen() {
    Hauptfenster* liste = hauptfenster();
    if (liste && liste->aktuellezeile() != 0) return true;
    meldung(
        QStringLiteral("Bitte markieren Sie erst den Schlag, von dem Sie die Schlagdaten in Excel anzeigen möchten."));
    return false;
}

void eurepgapschlagtext(QWidget* oeffner) {
    if (!aktuellezeilepruefen()) return;
    Hauptfenster* liste = hauptfenster();
    // jahrpruefen returns a message text for the selected year. An empty text means the year
    // passes.
    if (const QString f = jahrpruefen(gewaehlteswj); !f.isEmpty()) {
        meldung(f);
        return;
    }
    QStringList zeilen;
    Sanduhr sanduhr;
    // The global output name is set before the text is built. It is joined to programmpfad below
    // to form the path that is written.
    ausgabedatei = QStringLiteral("Eurepgap_Schlag.txt");
    try {
        zeilen = eurepgaptext(datenbank, *liste, gewaehlteswj);
    } catch (const DatenbankFehler& f) {
        // The hourglass is ended before each message, on the error path and after writing alike,
        // so no message appears under it.
        sanduhr.beenden();
        meldung(f.text());
        return;
    }
    const QString pfad = programmpfad + ausgabedatei;
    const bool geschrieben = textdateischreiben(pfad, zeilen);
    sanduhr.beenden();
    if (!geschrieben) {
        meldung(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(pfad));
        return;
    }
    textausgabezeigen(oeffner);
}
