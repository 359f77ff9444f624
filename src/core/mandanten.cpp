#include "core/mandanten.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

#include "platform/dialoge.h"
#include "core/einstellungen.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "platform/programmordner.h"
#include "core/schema.h"

const QString standardmandant = QStringLiteral("Standard (Start-Datenbasis)");

namespace {

const QString kwaehlenkopie =
    QStringLiteral("Bitte wählen Sie zuerst den Mandanten aus, von dem die Daten übernommen werden sollen!");
const QString kkeinname = QStringLiteral("Bitte geben Sie zuerst einen Namen für den Mandanten ein.");
const QString kungueltig = QStringLiteral(
    "Der Name des Mandanten darf nur Buchstaben, Ziffern, Bindestriche (-) und Unterstriche (_) enthalten.");
const QString kexistiert = QStringLiteral("Der Mandant kann nicht neu angelegt werden, weil dieser bereits existiert.");
const QString knichtmehr = QStringLiteral("Der ausgewählt Mandant existiert nicht mehr.");

// Renames over an existing file in one step (rename(2) replaces atomically).
bool ersetzen(const QString& von, const QString& nach) {
    return std::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) == 0;
}

// Copies a file through a temporary file beside the target, so a failed copy leaves no half
// file under the target's name.
bool dateikopieren(const QString& von, const QString& nach) {
    const QString temp = nach + QStringLiteral(".neu");
    if (!improgrammordner(nach) || !improgrammordner(temp)) return false;
    QFile::remove(temp);
    if (!QFile::copy(von, temp)) return false;
    if (!ersetzen(temp, nach)) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

// Makes the database at `pfad` the open client's; the client left is closed only after the new
// one opened, so a file that cannot be opened leaves the open client as it was.
bool clientoeffnen(const QString& pfad) {
    Datenbank neu;
    try {
        neu = clientdatenbankoeffnen(pfad);
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
        return false;
    }
    const QString alt = datenbankpfad;
    datenbank = neu;
    datenbankpfad = pfad;
    if (alt != pfad) Datenbank::dateischliessen(alt);
    return true;
}

// The open client has changed: its own settings (and undo journal) come in, then the main
// window shows its fields (and starts its change list from them).
void clientuebernommen() {
    einstellungeneinlesen();
    if (Hauptfenster* h = hauptfenster()) h->allesneulesen();
}

// The checks of a new client's name; true when the name may be used.
bool neuernamepruefen(const QString& name) {
    if (name.isEmpty()) {
        meldung(kkeinname);
        return false;
    }
    if (!mandantennamegueltig(name)) {
        meldung(kungueltig);
        return false;
    }
    if (!improgrammordner(mandantenpfad(name))) {
        meldung(kungueltig);
        return false;
    }
    if (QFileInfo::exists(mandantenpfad(name))) {
        meldung(kexistiert);
        return false;
    }
    return true;
}

}  // namespace

bool mandantennamegueltig(const QString& name) {
    if (name.isEmpty()) return false;
    for (const QChar c : name) {
        const bool buchstabe = c.isLetter() && c.unicode() < 0x100;
        const bool ziffer = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!buchstabe && !ziffer && c != QLatin1Char('-') && c != QLatin1Char('_')) return false;
    }
    return true;
}

QString mandantenpfad(const QString& name) {
    return programmpfad + QStringLiteral("tev7_") + name + QStringLiteral(".mdb");
}

QString einstellungsdateivon(const QString& datenbankdatei) {
    return datenbankdatei.left(datenbankdatei.size() - 4) + QStringLiteral("_Einstell.tv7");
}

QString mandantendatei(const QString& eintrag, bool standarderlaubt) {
    if (standarderlaubt && eintrag == standardmandant) return programmpfad + QStringLiteral("TEV7.mdb");
    static const QRegularExpression muster(QStringLiteral("^tev7_[^/\\\\]+\\.mdb$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (!muster.match(eintrag).hasMatch() || eintrag.contains(QStringLiteral(".."))) return {};
    const QString pfad = programmpfad + eintrag;
    return improgrammordner(pfad) ? pfad : QString();
}

QStringList mandantendateien() {
    // Links are left out: a file deleted or copied here is a file of the program folder itself.
    return QDir(programmpfad).entryList({QStringLiteral("tev7_*.mdb")}, QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
}

bool neuermandantleer(const QString& name) {
    if (frage(QStringLiteral("Möchten Sie wirklich einen neuen Mandanten mit einer leeren Datenbasis erstellen?")) !=
        Antwort::Ja)
        return false;
    if (!neuernamepruefen(name)) return false;
    const QString pfad = mandantenpfad(name);
    // The client left keeps what changed in its settings since they were last written.
    if (!einstellungenspeichern()) return false;
    try {
        clientdatenbankanlegen(pfad);
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
        return false;
    }
    if (!clientoeffnen(pfad)) {
        QFile::remove(pfad);
        return false;
    }
    // A settings file left behind by an earlier client of that name is not this client's.
    QFile::remove(einstellungsdateivon(pfad));
    clientuebernommen();
    meldung(QStringLiteral("Der Mandant ") + name + QStringLiteral(" ist jetzt aktiv."));
    return true;
}

bool neuermandantkopie(const QString& quelle, const QString& name) {
    if (quelle.isEmpty()) {
        meldung(kwaehlenkopie);
        return false;
    }
    const QString quellpfad = mandantendatei(quelle, true);
    if (quellpfad.isEmpty() || !QFileInfo(quellpfad).isFile()) {
        meldung(knichtmehr);
        return false;
    }
    if (frage(QStringLiteral("Möchten Sie wirklich einen neuen Mandanten anlegen und für diesen Mandanten sämtliche "
                             "Daten des Mandanten '") +
              quelle + QStringLiteral("' übernehmen?")) != Antwort::Ja)
        return false;
    if (!neuernamepruefen(name)) return false;
    const QString ziel = mandantenpfad(name);
    const QString zieleinstellungen = einstellungsdateivon(ziel);
    if (!einstellungenspeichern()) return false;

    const QString alt = datenbankpfad;
    const bool vomoffenen = QFileInfo(quellpfad) == QFileInfo(alt);
    // No connection may hold a file while it is copied.
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    bool ok = dateikopieren(quellpfad, ziel) && dateikopieren(einstellungsdateivon(alt), zieleinstellungen);
    QString fehler;
    if (ok) {
        try {
            datenbank = clientdatenbankoeffnen(ziel);
            datenbankpfad = ziel;
        } catch (const DatenbankFehler& f) {
            ok = false;
            fehler = f.text();
        }
    }
    if (!ok) {
        // Back to the client that was open; nothing of the new one stays.
        datenbank = Datenbank();
        Datenbank::dateischliessen(ziel);
        QFile::remove(ziel);
        QFile::remove(zieleinstellungen);
        datenbankpfad = alt;
        try {
            datenbank = clientdatenbankoeffnen(alt);
        } catch (const DatenbankFehler& f) {
            fehler += zeilenumbruch + f.text();
        }
        QString text = QStringLiteral("Der Mandant ") + name + QStringLiteral(" konnte nicht angelegt werden.");
        if (!fehler.isEmpty()) text += zeilenumbruch + zeilenumbruch + fehler;
        meldung(text);
        return false;
    }
    einstellungeneinlesen();
    if (!vomoffenen) {
        // The journal names rows of the client left; the copied database holds other rows.
        buchungsverlauf.fill(QString());
        einstellungenspeichern();
    }
    if (Hauptfenster* h = hauptfenster()) h->allesneulesen();
    meldung(QStringLiteral("Der Mandant ") + name + QStringLiteral(" ist jetzt aktiv."));
    return true;
}

bool mandantwechseln(const QString& eintrag) {
    if (eintrag.isEmpty()) {
        meldung(QStringLiteral("Bitte wählen Sie zuerst den Mandanten aus, zu dem Sie wechseln möchten!"));
        return false;
    }
    const QString pfad = mandantendatei(eintrag, true);
    if (pfad == datenbankpfad) {
        meldung(QStringLiteral("Der Mandant '") + eintrag +
                QStringLiteral("' ist bereits geöffnet! Ein Wechsel ist deshalb nicht erforderlich."));
        return false;
    }
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile()) {
        meldung(knichtmehr);
        return false;
    }
    if (!einstellungenspeichern()) return false;
    if (!clientoeffnen(pfad)) return false;
    clientuebernommen();
    return true;
}

bool mandantloeschen(const QString& eintrag) {
    if (eintrag.isEmpty()) {
        meldung(QStringLiteral("Bitte wählen Sie zuerst den Mandanten aus, den Sie löschen möchten!"));
        return false;
    }
    const QString pfad = mandantendatei(eintrag, false);
    if (pfad == datenbankpfad) {
        meldung(
            QStringLiteral("Der Mandant '") + eintrag +
            QStringLiteral("' ist bereits geöffnet! Sie können keinen Mandanten löschen, der zur Zeit geöffnet ist."));
        return false;
    }
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile()) {
        meldung(knichtmehr);
        return false;
    }
    const QString antwort = eingabefeld(
        QStringLiteral(
            "Durch das Löschen eines Mandanten wird der Mandant und alle bei diesem Mandanten eingetragenen Daten "
            "unwiederbringlich gelöscht. Eine Löschung ist deshalb nur nach dieser Sicherheitsabfrage möglich, die "
            "Sie mit den Worten  JA  beantworten müssen.") +
        zeilenumbruch + zeilenumbruch + QStringLiteral("Falls der Mandant ") + eintrag +
        QStringLiteral(" wirklich gelöscht werden soll, dann bestätigen Sie diese Abfrage mit JA"));
    if (antwort != QLatin1String("JA")) {
        meldung(QStringLiteral("Die Bestätigung war nicht korrekt. Der Mandant ") + eintrag +
                QStringLiteral(" wurde nicht gelöscht!"));
        return false;
    }
    Datenbank::dateischliessen(pfad);
    if (!QFile::remove(pfad)) {
        meldung(QStringLiteral("Der Mandant ") + eintrag + QStringLiteral(" konnte nicht gelöscht werden."));
        return false;
    }
    // A journal left beside it would be played into a later client of the same name.
    QFile::remove(pfad + QStringLiteral("-journal"));
    QFile::remove(einstellungsdateivon(pfad));
    meldung(QStringLiteral("Der Mandant ") + eintrag + QStringLiteral(" wurde gelöscht."));
    return true;
}

void datenbankkomprimieren() {
    if (frage(QStringLiteral("Soll die Datenbasis wirklich komprimiert werden?") + zeilenumbruch + zeilenumbruch +
              QStringLiteral("Durch das komprimieren werden alle als gelöscht markierten Datensätze endgültig aus der "
                             "Datenbank entfernt. Eine Komprimierung ist nur erforderlich, wenn Sie einige (oder eher "
                             "viele) Daten gelöscht haben!")) != Antwort::Ja)
        return;
    const QString fehlertext = QStringLiteral(
        "Bei der Komprimierung ist ein Fehler aufgetreten! Bitte beachten Sie, daß Sie nur Access-Dateien packen "
        "können "
        "und diese Dateien von keinem Nutzer geöffnet sein darf (auch nicht von Ihnen selbst)!");
    const QString pfad = datenbankpfad;
    const QString temp = pfad.left(pfad.size() - 3) + QStringLiteral("$$$");
    if (!improgrammordner(temp)) {
        meldung(fehlertext);
        return;
    }
    // The program ends after the compaction without its exit steps: the settings go first.
    if (!einstellungenspeichern()) return;
    QFile::remove(temp);
    bool ok = true;
    try {
        datenbank.verdichtenin(temp);
    } catch (const DatenbankFehler&) {
        ok = false;
    }
    ok = ok && Datenbank::istdatenbankdatei(temp);
    if (ok) {
        datenbank = Datenbank();
        Datenbank::allesschliessen();
        ok = ersetzen(temp, pfad);
    }
    if (!ok) QFile::remove(temp);
    // Open again in either case: the compacted file, or the untouched original.
    try {
        datenbank = clientdatenbankoeffnen(pfad);
    } catch (const DatenbankFehler&) {
        ok = false;
    }
    if (!ok) {
        meldung(fehlertext);
        return;
    }
    meldung(QStringLiteral("Die Komprimierung wurde erfolgreich abgeschlossen.") + zeilenumbruch + zeilenumbruch +
            QStringLiteral("TEV 7.0 wird nun beendet. Bitte starten Sie TEV neu, damit die Datenbasis geladen wird!"));
    if (Hauptfenster* h = hauptfenster())
        h->programmbeenden();
    else
        QCoreApplication::exit(0);
}
