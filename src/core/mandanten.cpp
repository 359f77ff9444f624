#include "core/mandanten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

#include "platform/dateien.h"
#include "core/einstellungen.h"
#include "core/globale.h"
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

// Copies the client database `quelle` with its settings file `einstellungen` as the client
// `ziel`. The database goes through SQLite (a journal left by a crash is rolled back first, so
// the copy holds committed data only), never as a raw file. Both files are made under temporary
// names and renamed at the end, the database last: an interrupted copy leaves no client, and no
// client without its settings. False with a German reason in `fehler`.
bool mandantendateienkopieren(const QString& quelle, const QString& einstellungen, const QString& ziel,
                              QString& fehler) {
    const QString zieleinstellungen = einstellungsdateivon(ziel);
    const QString tempdb = ziel + QStringLiteral(".neu");
    const QString tempeinstellungen = zieleinstellungen + QStringLiteral(".neu");
    if (!improgrammordner(tempdb) || !improgrammordner(tempeinstellungen)) return false;
    const auto aufraeumen = [&] {
        Datenbank::dateischliessen(tempdb);
        QFile::remove(tempdb);
        QFile::remove(tempdb + QStringLiteral("-journal"));
        QFile::remove(tempeinstellungen);
    };
    aufraeumen();
    try {
        Datenbank::kopieanlegen(quelle, tempdb);
    } catch (const DatenbankFehler& f) {
        fehler = f.text();
        aufraeumen();
        return false;
    }
    if (!dateiganzkopieren(einstellungen, tempeinstellungen, &fehler) || !dateiaufplatte(tempdb) ||
        !ersetzen(tempeinstellungen, zieleinstellungen) || !ersetzen(tempdb, ziel)) {
        if (fehler.isEmpty())
            fehler = QStringLiteral("Die Datei %1 konnte nicht angelegt werden.").arg(QDir::toNativeSeparators(ziel));
        if (!QFileInfo::exists(ziel)) QFile::remove(zieleinstellungen);
        aufraeumen();
        return false;
    }
    return true;
}

using Hinweis = Mandantenergebnis::Hinweis;

// Adds a message when there is one.
void hinzu(Mandantenergebnis& e, const QString& text, Symbol symbol = Symbol::Information) {
    if (!text.isEmpty()) e.meldungen.append(Hinweis{text, symbol});
}

Mandantenergebnis gescheitert(const QString& text) {
    Mandantenergebnis e;
    hinzu(e, text);
    return e;
}

// The client left keeps what changed in its settings since they were last written.
bool einstellungengesichert(Mandantenergebnis& e) {
    const QString fehler = einstellungenspeichern();
    hinzu(e, fehler, Symbol::Warnung);
    return fehler.isEmpty();
}

// Makes the database at `pfad` the open client's; the client left is closed only after the new
// one opened, so a file that cannot be opened leaves the open client as it was.
bool clientoeffnen(const QString& pfad, Mandantenergebnis& e) {
    Datenbank neu;
    try {
        neu = clientdatenbankoeffnen(pfad);
    } catch (const DatenbankFehler& f) {
        hinzu(e, f.text());
        return false;
    }
    const QString alt = datenbankpfad;
    datenbank = neu;
    datenbankpfad = pfad;
    if (alt != pfad) Datenbank::dateischliessen(alt);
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

QString neuernamefehler(const QString& name) {
    if (name.isEmpty()) return kkeinname;
    if (!mandantennamegueltig(name)) return kungueltig;
    if (!improgrammordner(mandantenpfad(name))) return kungueltig;
    if (QFileInfo::exists(mandantenpfad(name))) return kexistiert;
    return {};
}

QString kopierquellefehler(const QString& quelle) {
    if (quelle.isEmpty()) return kwaehlenkopie;
    const QString quellpfad = mandantendatei(quelle, true);
    if (quellpfad.isEmpty() || !QFileInfo(quellpfad).isFile()) return knichtmehr;
    return {};
}

QString loeschfehler(const QString& eintrag) {
    if (eintrag.isEmpty()) return QStringLiteral("Bitte wählen Sie zuerst den Mandanten aus, den Sie löschen möchten!");
    const QString pfad = mandantendatei(eintrag, false);
    if (pfad == datenbankpfad)
        return QStringLiteral("Der Mandant '") + eintrag +
               QStringLiteral(
                   "' ist bereits geöffnet! Sie können keinen Mandanten löschen, der zur Zeit geöffnet ist.");
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile()) return knichtmehr;
    return {};
}

Mandantenergebnis leerenmandantanlegen(const QString& name) {
    if (const QString fehler = neuernamefehler(name); !fehler.isEmpty()) return gescheitert(fehler);
    Mandantenergebnis e;
    const QString pfad = mandantenpfad(name);
    if (!einstellungengesichert(e)) return e;
    try {
        clientdatenbankanlegen(pfad);
    } catch (const DatenbankFehler& f) {
        hinzu(e, f.text());
        return e;
    }
    if (!clientoeffnen(pfad, e)) {
        QFile::remove(pfad);
        return e;
    }
    // A settings file left behind by an earlier client of that name is not this client's.
    QFile::remove(einstellungsdateivon(pfad));
    hinzu(e, einstellungeneinlesen());
    e.erledigt = true;
    return e;
}

Mandantenergebnis mandantkopieren(const QString& quelle, const QString& name) {
    if (const QString fehler = kopierquellefehler(quelle); !fehler.isEmpty()) return gescheitert(fehler);
    if (const QString fehler = neuernamefehler(name); !fehler.isEmpty()) return gescheitert(fehler);
    Mandantenergebnis e;
    const QString quellpfad = mandantendatei(quelle, true);
    const QString ziel = mandantenpfad(name);
    const QString zieleinstellungen = einstellungsdateivon(ziel);
    if (!einstellungengesichert(e)) return e;

    const QString alt = datenbankpfad;
    const bool vomoffenen = QFileInfo(quellpfad) == QFileInfo(alt);
    // The copy reads through a connection of its own; the open ones are closed first all the same.
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    QString fehler;
    bool ok = mandantendateienkopieren(quellpfad, einstellungsdateivon(alt), ziel, fehler);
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
        hinzu(e, text);
        return e;
    }
    hinzu(e, einstellungeneinlesen());
    if (!vomoffenen) {
        // The journal names rows of the client left; the copied database holds other rows.
        buchungsverlauf.fill(QString());
        hinzu(e, einstellungenspeichern(), Symbol::Warnung);
    }
    e.erledigt = true;
    return e;
}

Mandantenergebnis mandantoeffnen(const QString& eintrag) {
    if (eintrag.isEmpty())
        return gescheitert(QStringLiteral("Bitte wählen Sie zuerst den Mandanten aus, zu dem Sie wechseln möchten!"));
    const QString pfad = mandantendatei(eintrag, true);
    if (pfad == datenbankpfad)
        return gescheitert(QStringLiteral("Der Mandant '") + eintrag +
                           QStringLiteral("' ist bereits geöffnet! Ein Wechsel ist deshalb nicht erforderlich."));
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile()) return gescheitert(knichtmehr);
    Mandantenergebnis e;
    if (!einstellungengesichert(e)) return e;
    if (!clientoeffnen(pfad, e)) return e;
    hinzu(e, einstellungeneinlesen());
    e.erledigt = true;
    return e;
}

Mandantenergebnis mandantentfernen(const QString& eintrag) {
    if (const QString fehler = loeschfehler(eintrag); !fehler.isEmpty()) return gescheitert(fehler);
    const QString pfad = mandantendatei(eintrag, false);
    Datenbank::dateischliessen(pfad);
    if (!QFile::remove(pfad))
        return gescheitert(QStringLiteral("Der Mandant ") + eintrag + QStringLiteral(" konnte nicht gelöscht werden."));
    // A journal left beside it would be played into a later client of the same name.
    QFile::remove(pfad + QStringLiteral("-journal"));
    QFile::remove(einstellungsdateivon(pfad));
    Mandantenergebnis e;
    hinzu(e, QStringLiteral("Der Mandant ") + eintrag + QStringLiteral(" wurde gelöscht."));
    e.erledigt = true;
    return e;
}

Mandantenergebnis datenbankverdichten() {
    const QString fehlertext = QStringLiteral(
        "Bei der Komprimierung ist ein Fehler aufgetreten! Bitte beachten Sie, daß Sie nur Access-Dateien packen "
        "können "
        "und diese Dateien von keinem Nutzer geöffnet sein darf (auch nicht von Ihnen selbst)!");
    const QString pfad = datenbankpfad;
    const QString temp = pfad.left(pfad.size() - 3) + QStringLiteral("$$$");
    if (!improgrammordner(temp)) return gescheitert(fehlertext);
    // The program ends after the compaction without its exit steps: the settings go first.
    Mandantenergebnis e;
    if (!einstellungengesichert(e)) return e;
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
    if (!ok) return gescheitert(fehlertext);
    hinzu(e, QStringLiteral("Die Komprimierung wurde erfolgreich abgeschlossen.") + zeilenumbruch + zeilenumbruch +
                 QStringLiteral(
                     "TEV 7.0 wird nun beendet. Bitte starten Sie TEV neu, damit die Datenbasis geladen wird!"));
    e.erledigt = true;
    return e;
}
