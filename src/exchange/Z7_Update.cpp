/*
 * Runs the take-over from version 6 into `zieldatenbank_`. starten fills a Tev6Uebernahme with the
 * folder, the program path, the chosen year and callbacks that write to the window's log or show
 * dialogs, opens the old database through the opener and hands both to tev6uebernehmen. An
 * exception stops the run in abgebrochen; success writes a log line, shows two messages and ends
 * the program through programmende. The opener is one function-local static shared by every
 * window: quellenoeffnersetzen replaces it, and while it is empty an Mdbquelle on the file is
 * used.
 */
#include "exchange/Z7_Update.h"

#include <QDir>

#include "core/globale.h"
#include "core/sanduhr.h"
#include "exchange/tev6uebernahme.h"
#include "exchange/uebernahmehilfen.h"
#include "platform/dialoge.h"

namespace {

// The static is built on the first call and lives for the rest of the process, so a test that sets
// an opener affects every later run until it sets another.
Z7_Update::Quellenoeffner& quellenoeffner() {
    static Z7_Update::Quellenoeffner o;
    return o;
}

// The closing note on the field pictures that version 6 names but its folder does not hold.
QString bilderhinweis(const QStringList& bilder) {
    // Without missing pictures the success message gets nothing appended.
    if (bilder.isEmpty()) return {};
    // Caps the listed names: with 25 missing pictures the note lists the first 20 and ends with
    // "und 5 weitere".
    constexpr int hoechstens = 20;
    QString text = zeilenumbruch;
    text += QStringLiteral(
        "Folgende Bilder von Schlägen wurden im Ordner von TEV 6.0 nicht gefunden; die "
        "Schläge behalten ihren bisherigen Bildpfad:");
    for (int i = 0; i < bilder.size() && i < hoechstens; ++i) text += zeilenumbruch + bilder[i];
    if (bilder.size() > hoechstens)
        text += zeilenumbruch + QStringLiteral("und %1 weitere").arg(bilder.size() - hoechstens);
    return text;
}

}  // namespace

// Handing in an empty function brings back the default, because starten then finds the opener
// false and opens an Mdbquelle.
void Z7_Update::quellenoeffnersetzen(Quellenoeffner oeffner) { quellenoeffner() = std::move(oeffner); }

QString Z7_Update::standardordner() { return QDir::homePath() + QStringLiteral("/.wine/drive_c/programme/tev6"); }

Z7_Update::Z7_Update(QWidget* parent)
    : Uebernahmefenster(QStringLiteral("Z7_Update"), QStringLiteral("TEV 6.0"),
                        {QStringLiteral("tev6.exe"), QStringLiteral("Einstellungen.tv6")}, parent) {}

void Z7_Update::starten() {
    if (!bestaetigt()) return;
    Sanduhr sanduhr;
    protokollanfang(QStringLiteral("Die Datenübernahme wurde angestartet."));

    Tev6Uebernahme ablauf;
    ablauf.ordner = ordner_;
    ablauf.programmordner = programmpfad;
    // QString::toInt gives 0 when the chosen year is not a number.
    ablauf.wirtschaftsjahr = gewaehlteswj.toInt();
    // The callbacks capture the window, and `ablauf` is used only within this call, so they never
    // outlive it.
    ablauf.protokollzeile = [this](const QString& zeile) { protokollzeile(zeile); };
    ablauf.anpassunghinweis = [] {
        meldung(
            QStringLiteral("Beim prüfen der Datenbasis wurde festgestellt, daß die Datenbasis auf eine neuere Version "
                           "angepaßt werden muß. Dabei werden den Maßnahmen Saat, Ernte, Düngung, Pflanzenschutz, "
                           "Bodenbearbeitung, Schlagkosten und Pacht zu dem Datum auch das Wirtschaftsjahr "
                           "eingetragen, dem die Buchung zugeordnet werden muß.") +
            zeilenumbruch + zeilenumbruch +
            QStringLiteral("Die Zuordnung erfolgt automatisch und ist abhängig davon, welchen Zeitraum Sie in den "
                           "Einstellung als Wirtschaftsjahresbereich (01.01. bis 31.12. oder 01.07. bis 30.06.) "
                           "definiert haben. Falls Sie Buchungen vorgenommen haben, die außerhalb der zeitlich "
                           "automatisch festgelegten Routine liegen, dann müssen diese händisch nachkorrigiert "
                           "werden."));
    };
    // Only the answer Ja makes this true; any other answer leaves the field plots undistributed.
    ablauf.schlaegeverteilenfragen = [] {
        return frage(QStringLiteral("In TEV 7.0 können die Schläge (ähnlich wie in TEV 5.0) für jedes Wirtschaftsjahr "
                                    "getrennt verwaltet werden und es kann von Wirtschaftsjahr zu Wirtschaftsjahr "
                                    "geblättert werden.") +
                     zeilenumbruch + zeilenumbruch +
                     QStringLiteral("Da in TEV 6.0 die Schläge in einer Gesamtliste verwaltet wurde, kann TEV 7.0 "
                                    "die Schläge nur aufgrund von Buchungen in verschiedenen "
                                    "Wirtschaftsjahren/Erntejahren ablegen. Dabei wird jeder Schlag einem WJ "
                                    "zugeordnet, bei dem im entsprechenden Jahr eine Saat-, Ernte-, Dünge-, "
                                    "Pflanzenschutz-, Pacht- oder Bodenbearbeitsungsmaßnahme stattgefunden hat.") +
                     zeilenumbruch + zeilenumbruch +
                     QStringLiteral("Sollen die Schläge aufgrund dieser Kriterien bis max. 10 Jahre zurück den "
                                    "Wirtschaftsjahren zugeordnet werden? Sie können die Schläge auch manuell "
                                    "rückwirkend den Wirtschaftsjahren zuordnen. Diese Funktion kann bei vielen "
                                    "Schlägen einige Sekunden dauern.")) == Antwort::Ja;
    };
    // `von` and `bis` fill %1 and %2 in that order.
    ablauf.schlaegeverteilt = [](int von, int bis) {
        meldung(QStringLiteral("Die Schläge wurden max. 10 Jahren zwischen %1 und %2 eingefügt. Die Schlagfläche wurde "
                               "dabei nicht verändert. Falls sich bei einigen Schlägen in den letzten Jahren die "
                               "Schlagfläche verändert hatte, sollten Sie diese ggf. in nächster Zeit noch händisch "
                               "anpassen.")
                    .arg(von)
                    .arg(bis));
    };

    QStringList fehlendebilder;
    try {
        // When ordnerdatei gives an empty path, the file name is appended to `ordner_` itself, so
        // the opener always receives a path.
        QString mdb = ordnerdatei(ordner_, QStringLiteral("tev6.mdb"));
        if (mdb.isEmpty()) mdb = ordner_ + QStringLiteral("tev6.mdb");
        std::unique_ptr<Tev6Quelle> quelle;
        if (quellenoeffner())
            quelle = quellenoeffner()(mdb);
        else
            quelle = std::make_unique<Mdbquelle>(mdb);
        // The returned names are the field pictures listed in the closing note.
        fehlendebilder = tev6uebernehmen(zieldatenbank_, *quelle, ablauf);
    } catch (const std::exception& e) {
        abgebrochen(e, sanduhr);
        return;
    }

    // The settings file was put in place with the take-over's other files.
    protokollzeile(QStringLiteral("Die Übernahme wurde erfolgreich abgeschlossen."));
    meldung(QStringLiteral("Die Datenübernahme aus TEV 6.0 war erfolgreich. Bitte bachten Sie folgende Hinweise:") +
            zeilenumbruch +
            QStringLiteral("Falls die Daten nicht korrekt übernommen wurden, kontrollieren Sie bitte, ob Sie TEV 6.0 "
                           "doppelt und somit in einem anderen Verzeichnis installiert haben.") +
            bilderhinweis(fehlendebilder));
    meldung(QStringLiteral("Hinweis:") + zeilenumbruch + zeilenumbruch +
            QStringLiteral("TEV 7.0 wird jetzt beendet. Beim nächsten Programmstart sind alle Daten aus TEV 6.0 in "
                           "TEV 7.0 eingearbeitet."));
    programmende(sanduhr);
}
