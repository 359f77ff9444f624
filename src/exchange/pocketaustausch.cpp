/*
 * Moves booking data between the database and a handheld's exchange file in programmpfad.
 * pocketexport asks for a start date, writes the file through pocketexportschreiben, and then only
 * explains how to copy it. pocketimport reads the file and books it line by line through
 * pocketimportieren, with an outer transaction and one nested transaction per line. It then
 * reports the counts, appends unbooked lines to a remainder file and deletes the exchange file
 * once new rows were booked. The remainder file is written before the deletion, and a failure to
 * save it keeps the exchange file.
 */
#include "exchange/pocketaustausch.h"

#include <QFile>
#include <QFileInfo>

#include "core/globale.h"
#include "core/routinen.h"
#include "core/sanduhr.h"
#include "exchange/pocketdatei.h"
#include "platform/datenbank.h"
#include "platform/textdatei.h"

namespace {
// A line the handheld marked as new: its last field that is not empty, trimmed, is "N" (empty
// fields at the end, a TAB closing the line, do not count).
bool neumarkiert(const Pocketzeile& zeile) {
    // Scans from the end. For example, fields "a", "N ", "" give true, while "a", "N", "X" give
    // false.
    for (qsizetype i = zeile.teile.size() - 1; i >= 0; --i) {
        const QString feld = zeile.teile.at(i).trimmed();
        if (!feld.isEmpty()) return feld == QLatin1String("N");
    }
    // A line with only empty fields is not marked.
    return false;
}

// Adds the lines to the file that keeps what imports did not book; false with `fehler` set when
// the file cannot be read or written.
bool restsichern(const QString& pfad, const QStringList& zeilen, QString& fehler) {
    QStringList frueher;
    // A missing file starts empty. A read failure stops before writing, so earlier remainder lines
    // are not overwritten.
    if (QFileInfo::exists(pfad) && !textdateilesen(pfad, frueher)) {
        fehler = QStringLiteral("Die Datei %1 konnte nicht gelesen werden.").arg(pfad);
        return false;
    }
    // Earlier lines come first, so new ones are appended. The generic message is used only if the
    // writer set no text of its own.
    if (textdateischreiben(pfad, frueher + zeilen, &fehler)) return true;
    if (fehler.isEmpty()) fehler = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(pfad);
    return false;
}
}  // namespace

// Returns the counters of new, changed and faulty lines. Lines to keep are collected in
// nichtuebernommen only when it is given.
Pocketzaehler pocketimportieren(const Datenbank& db, const QStringList& zeilen, QStringList* nichtuebernommen) {
    Pocketzaehler zaehler;
    // Committed only after every line. An error that is thrown on skips this bestaetigen.
    Transaktion alles(db);
    for (const QString& text : zeilen) {
        Pocketzeile zeile = pocketzeilezerlegen(text);
        const Pocketbuchung buchung = pocketbuchungfuer(zeile.art);
        // Line kinds without a booking routine are not counted. Only those marked new are kept as
        // not taken over.
        if (!buchung) {
            if (nichtuebernommen && neumarkiert(zeile)) *nichtuebernommen << text;
            continue;
        }
        // The snapshot restores counters a partly run booking already raised, so an undone line
        // counts only as faulty.
        const Pocketzaehler vorher = zaehler;
        try {
            Transaktion einzeln(db);
            buchung(db, zeile.teile, zaehler);
            einzeln.bestaetigen();
        } catch (const DatenbankFehler& f) {
            // A value the table refuses (a number beyond its column, say): the line alone is undone.
            // Any other failure (a full disk, say) ends the import, and nothing of it is kept.
            if (!f.zeilenfehler()) throw;
            zaehler = vorher;
            ++zaehler.pocketfehlerhaft;
        }
        // Also catches lines the booking routine itself counted as faulty without throwing, for
        // example when the faulty counter goes from 2 to 3.
        if (nichtuebernommen && zaehler.pocketfehlerhaft > vorher.pocketfehlerhaft) *nichtuebernommen << text;
    }
    alles.bestaetigen();
    return zaehler;
}

QString pocketimportmeldung(const Pocketzaehler& z, const QString& restdatei) {
    // Each number gets a leading space to fit between the words.
    auto zahl = [](int n) { return QLatin1Char(' ') + QString::number(n); };
    QString text = QStringLiteral("Es wurden insgesamt") + zahl(z.pocketneu) +
                   QStringLiteral(" Datensätze neu eingefügt und") + zahl(z.pocketgeaendert) +
                   QStringLiteral(" Datensätze geändert.") + zeilenumbruch + zeilenumbruch + QStringLiteral("Es waren") +
                   zahl(z.pocketfehlerhaft) +
                   QStringLiteral(" Datensätze dabei die nicht korrekt waren und deshalb nicht übernommen wurden!");
    // The remainder file is named only when it was written.
    if (!restdatei.isEmpty())
        text += zeilenumbruch + zeilenumbruch +
                QStringLiteral("Die nicht übernommenen Zeilen bleiben in der Datei %1 erhalten.").arg(restdatei);
    return text;
}

void pocketexport(QWidget*) {
    const QString datum = datumergaenzen(eingabefeld(QStringLiteral(
        "Bitte tragen Sie das Datum ein, ab welchem die Daten (Maßnahmen) exportiert werden sollen. Übergeben Sie "
        "nicht zuviel Daten an den Pocket PC, weil sich viele Datensätze erheblich auf die Geschwindigkeit des Pocket "
        "PC-Moduls auswirken!")));
    // datumergaenzen gives an empty text both for no input and for input it cannot complete to a
    // date.
    if (datum.isEmpty()) {
        meldung(
            QStringLiteral("Der Export wird nicht ausgeführt, weil das Datum nicht eingegeben wurde oder nicht "
                           "korrekt ist! Geben Sie das Datum ggf. 10-stellig, z.B. 01.01.2005, ein."));
        return;
    }
    const QString pfad = programmpfad + pocketdateiname;
    QString fehler;
    bool geschrieben = false;
    {
        Sanduhr sanduhr;
        try {
            // fehler is filled either by the writer or from the database error.
            geschrieben = pocketexportschreiben(datenbank, gewaehlteswj, datum, pfad, &fehler);
        } catch (const DatenbankFehler& f) {
            fehler = f.text();
        }
    }
    if (!geschrieben) {
        meldung(fehler);
        return;
    }
    const Antwort kopieren = frage(
        QStringLiteral("Die Exportdatei Pocket_TEV7_Daten.DAT wurde erstellt und ist auf Ihrem Rechner unter ") +
        programmpfad +
        QStringLiteral("Pocket_TEV7_Daten.DAT abgelegt. Bitte klicken Sie JA, wenn Sie die Daten jetzt auf den "
                       "Pocket-PC kopieren möchten. Sie können die Datei auch mit dem Windwos-Explorer auf den "
                       "Pocket-PC in das Installationsverzeichnis von Pocket-TEV kopieren.") +
        zeilenumbruch + zeilenumbruch +
        QStringLiteral("WICHTIG!!! Wenn Sie zuvor einen Pocket-Import ausgeführt hatten, sollten Sie unbedingt jetzt "
                       "einen Export ausführen, weil es sonst bei einem nochmaligen Import zu Doppelbuchungen kommen "
                       "kann.") +
        zeilenumbruch + zeilenumbruch +
        QStringLiteral("WICHTIG!!! Der Pocket-PC muß mit AktivSync mit dem Rechner verbunden sein, damit die Daten "
                       "übertragen werden können."));
    if (kopieren != Antwort::Ja) return;
    // The handheld's copy tool does not exist on this platform: the way without it, a copy by hand.
    meldung(
        QStringLiteral("Die Datei cecopy.exe fehlt. Diese wird durch die Installation von TEV 7.0 automatisch im "
                       "Installationsverzeichnis von TEV 7.0 abgelegt und ist für das übertragen der Daten zum "
                       "Pocket-PC zwingend erforderlich. Sie können die Daten auch mit dem Windows-Explorer in das "
                       "Installationsverzeichnis von Pocket-TEV kopieren."));
}

void pocketimport(QWidget* oeffner) {
    // The handheld's copy tool does not exist on this platform: the file is copied in by hand.
    meldung(
        QStringLiteral("Die Datei cecopy.exe fehlt. Diese wird durch die Installation von TEV 7.0 automatisch im "
                       "Installationsverzeichnis von TEV 7.0 abgelegt und ist für das übertragen der Daten vom "
                       "Pocket-PC zwingend erforderlich. Sie können die Daten auch mit dem Windows-Explorer aus dem "
                       "Installationsverzeichnis des Pocket-PC's in das Installationsverzeichnis des Home-PC's "
                       "kopieren.") +
        zeilenumbruch + zeilenumbruch + QStringLiteral("Der Import wird jetzt trotzdem weiter ausgeführt."));
    const QString pfad = programmpfad + pocketdateiname;
    if (!QFileInfo::exists(pfad)) {
        meldung(
            QStringLiteral("Die Datei Pocket_TEV7_Daten.DAT existiert nicht. Diese muß zuerst vom "
                           "Installationsverzeichnis des Pocket-PC's in den Home-PC kopiert werden!"));
        return;
    }
    QStringList zeilen;
    if (!textdateilesen(pfad, zeilen)) {
        meldung(QStringLiteral("Die Datei %1 konnte nicht gelesen werden.").arg(pfad));
        return;
    }
    Pocketzaehler zaehler;
    QStringList rest;
    {
        Sanduhr sanduhr;
        // pocketimportieren is meant to commit everything or nothing, so the file is left in place
        // for another try.
        try {
            zaehler = pocketimportieren(datenbank, zeilen, &rest);
        } catch (const DatenbankFehler& f) {
            sanduhr.beenden();
            meldung(f.text() + zeilenumbruch + zeilenumbruch +
                    QStringLiteral("Es wurde nichts gebucht; die Datei %1 bleibt unverändert.").arg(pfad));
            return;
        }
    }
    // The exchange file goes once rows were booked: the lines it did not book are kept beside it first.
    QString restpfad, restfehler;
    // The remainder is saved only when new rows were booked. Otherwise the exchange file stays and
    // still holds every line.
    if (zaehler.pocketneu > 0 && !rest.isEmpty()) {
        restpfad = programmpfad + pocketrestdateiname;
        // The path is cleared so the counts message does not name a file that was not written.
        if (!restsichern(restpfad, rest, restfehler)) restpfad.clear();
    }
    const bool loeschen = zaehler.pocketneu > 0 && restfehler.isEmpty();
    meldung(pocketimportmeldung(zaehler, restpfad));
    if (!restfehler.isEmpty())
        meldung(restfehler + zeilenumbruch + zeilenumbruch +
                QStringLiteral("Die Import-Datei %1 wird deshalb nicht gelöscht, damit die nicht übernommenen Zeilen "
                               "erhalten bleiben. Bitte löschen Sie sie selbst, bevor Sie erneut importieren, weil "
                               "die Daten sonst doppelt eingelesen werden.")
                    .arg(pfad));
    // Without new rows the exchange file is kept and no new export is offered.
    if (zaehler.pocketneu == 0) return;
    if (loeschen) {
        meldung(QStringLiteral("WICHTIG!!!") + zeilenumbruch + zeilenumbruch +
                QStringLiteral("Die Daten dürfen nur einmal importiert werden, weil es sonst die Daten doppelt "
                               "eingelesen werden. Die Import-Datei Pocket_TEV7_Daten.DAT wird deshalb jetzt "
                               "gelöscht. Sie können gleich im Anschluß wieder eine Export-Datei für Ihren Pocket-PC "
                               "erstellen.") +
                zeilenumbruch + zeilenumbruch +
                QStringLiteral("Bitte kopieren Sie die neu erstellte Datei unbedingt auf Ihren Pocket-PC, bevor Sie "
                               "die Datei wieder von Ihrem Pocket-PC auf den Rechner zurückkopieren!"));
        // A failed removal only warns. The import stays booked.
        if (!QFile::remove(pfad))
            meldung(QStringLiteral("Die Datei %1 konnte nicht gelöscht werden. Bitte löschen Sie sie, bevor Sie "
                                   "erneut importieren, weil die Daten sonst doppelt eingelesen werden.")
                        .arg(pfad));
    }
    if (frage(QStringLiteral("Soll jetzt gleich eine neue Export-Datei für den PDA erstellt werden (empfohlen)?")) ==
        Antwort::Ja)
        pocketexport(oeffner);
}
