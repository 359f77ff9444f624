#include "exchange/uebernahmedateien.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>

#include "core/einstellungen.h"
#include "core/mandanten.h"
#include "exchange/uebernahmehilfen.h"
#include "platform/dateien.h"

std::function<void(const QString&)> uebernahmeschritt;

namespace {

const QString kplan = QStringLiteral("plan");
// The plan closes with the number of its files and a checksum, so that one cut or damaged is
// known as such (the first form, without them, is no longer read).
const QString kplankopf = QStringLiteral("TEV7 Uebernahme 2");
const QString kmuster = QStringLiteral(".uebernahme-*");

void schritt(const QString& name) {
    if (uebernahmeschritt) uebernahmeschritt(name);
}

// A plain file name without folders or control characters.
bool einfachername(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    return true;
}

// A file of the program folder, or of a folder below it, that a take-over may replace: plain
// names between the "/", none hidden (the work folders, journals and temporary files are), and
// none of the files that hold or guard a client database.
bool zielerlaubt(const QString& name) {
    for (const QString& teil : name.split(QLatin1Char('/')))
        if (!einfachername(teil) || teil.startsWith(QLatin1Char('.'))) return false;
    if (name.compare(QLatin1String("TEV7.lock"), Qt::CaseInsensitive) == 0) return false;
    for (const char* ende : {".mdb", ".mdb-journal", ".mdb-wal", ".mdb-shm"})
        if (name.endsWith(QLatin1String(ende), Qt::CaseInsensitive)) return false;
    return true;
}

bool istdatenbankname(const QString& name) {
    return einfachername(name) && !name.startsWith(QLatin1Char('.')) &&
           name.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive);
}

// The waiting copies are numbered.
bool istkopiename(const QString& name) {
    if (name.isEmpty() || name.size() > 9) return false;
    for (const QChar c : name)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

struct Plan {
    QString datenbank;                       // the client database file, a plain name in the program folder
    qint32 kennung = 0;                      // the token the commit wrote into that database
    QList<QPair<QString, QString>> dateien;  // the copy in the work folder, its target in the program folder
};

QByteArray plantext(const Plan& p) {
    QString t = kplankopf + QLatin1Char('\n') + QString::number(p.kennung) + QLatin1Char('\n') + p.datenbank +
                QLatin1Char('\n');
    for (const auto& [kopie, ziel] : p.dateien) t += kopie + QLatin1Char('\t') + ziel + QLatin1Char('\n');
    return versiegeln(t.toUtf8(), p.dateien.size());
}

enum class Planstand { Keiner, Gelesen, Unbrauchbar };

// Reads the plan of a work folder. Nothing in it is trusted: it must be whole (its count and
// checksum), every name must be a plain name of the kind the writer writes, and no copy or
// target may come twice.
Planstand planlesen(const QString& arbeitsordner, Plan& p) {
    QFile f(arbeitsordner + kplan);
    const Eintragsart art = eintragsart(f.fileName());
    if (art == Eintragsart::Keiner) return Planstand::Keiner;
    if (art != Eintragsart::Datei || f.size() > (qint64(1) << 20) || !f.open(QIODevice::ReadOnly))
        return Planstand::Unbrauchbar;
    const QString text = QString::fromUtf8(f.readAll());
    if (!text.endsWith(QLatin1Char('\n'))) return Planstand::Unbrauchbar;
    QStringList zeilen = text.chopped(1).split(QLatin1Char('\n'));
    if (zeilen.size() < 4 || zeilen[0] != kplankopf || !versiegeltganz(zeilen, zeilen.size() - 4))
        return Planstand::Unbrauchbar;
    zeilen.removeLast();
    bool ok = false;
    p.kennung = zeilen[1].toInt(&ok);
    p.datenbank = zeilen[2];
    if (!ok || p.kennung == 0 || !istdatenbankname(p.datenbank)) return Planstand::Unbrauchbar;
    QStringList kopien, ziele;
    for (qsizetype i = 3; i < zeilen.size(); ++i) {
        const QStringList teile = zeilen[i].split(QLatin1Char('\t'));
        if (teile.size() != 2 || !istkopiename(teile[0]) || !zielerlaubt(teile[1])) return Planstand::Unbrauchbar;
        if (kopien.contains(teile[0]) || ziele.contains(teile[1])) return Planstand::Unbrauchbar;
        kopien << teile[0];
        ziele << teile[1];
        p.dateien.append({teile[0], teile[1]});
    }
    return Planstand::Gelesen;
}

// The token lives in the database header's user version, which the schema leaves unused: the
// header page is written under the same journal as the rows, so the token is there exactly
// when the take-over's rows are.
void kennungschreiben(const Datenbank& db, qint32 kennung) {
    // A pragma takes no bound value; the number is our own.
    db.ausfuehren(QStringLiteral("PRAGMA user_version = %1").arg(kennung));
}

qint32 kennunglesen(const Datenbank& db) {
    return static_cast<qint32>(db.wert(QStringLiteral("PRAGMA user_version")).ganzzahl());
}

// Once the files of a take-over are in place, the database no longer marks it as waiting: a copy
// of its work folder that comes back later (with a copy of the program folder) is then dropped
// instead of being put in place over what changed since. Throws DatenbankFehler.
void kennungloeschen(const Datenbank& db, qint32 kennung) {
    if (kennunglesen(db) == kennung) kennungschreiben(db, 0);
}

// The same on the database file `pfad`; false with the reason when it cannot be written.
bool kennungloeschen(const QString& pfad, qint32 kennung, QString& fehler) {
    try {
        kennungloeschen(Datenbank::oeffnen(pfad), kennung);
        return true;
    } catch (const DatenbankFehler& f) {
        fehler = f.text();
        return false;
    }
}

enum class Datenbankstand { Uebernommen, Nicht, Unbekannt };

// Whether the database file holds the token. Reading it finishes (rolls back) a commit that
// was cut off, so the answer is what the last complete commit wrote.
Datenbankstand datenbankstand(const QString& pfad, qint32 kennung, QString& fehler) {
    if (eintragsart(pfad) == Eintragsart::Keiner) return Datenbankstand::Nicht;  // the client is gone
    try {
        const Datenbank db = Datenbank::oeffnen(pfad);
        return kennunglesen(db) == kennung ? Datenbankstand::Uebernommen : Datenbankstand::Nicht;
    } catch (const DatenbankFehler& f) {
        fehler = f.text();
        return Datenbankstand::Unbekannt;
    }
}

// The folder of the program folder that holds the target `ziel`.
QString zielordner(const QString& programmordner, const QString& ziel) {
    const qsizetype schnitt = ziel.lastIndexOf(QLatin1Char('/'));
    return schnitt < 0 ? programmordner : programmordner + ziel.left(schnitt + 1);
}

// Why a target in a folder below the program folder cannot be written there, "" when it can: a
// take-over makes no folder, and writes through no link to a place outside the program folder.
QString zielordnerfehler(const QString& programmordner, const QString& ziel) {
    const QString ordner = zielordner(programmordner, ziel);
    if (ordner == programmordner) return {};
    const QFileInfo fi(ordner);
    if (!fi.isDir()) return fehlerursachentext(Fehlerursache::Fehlt);
    if (!mitschraegstrich(fi.canonicalFilePath())
             .startsWith(mitschraegstrich(QFileInfo(programmordner).canonicalFilePath())))
        return QStringLiteral("Der Ordner %1 liegt nicht im Installationsverzeichnis von TEV 7.0.").arg(nativ(ordner));
    return {};
}

// Renames a waiting copy over its target; a copy that is gone was put in place by an earlier
// attempt. False with the reason when the target cannot be replaced.
bool dateieinsetzen(const QString& arbeitsordner, const QString& kopie, const QString& programmordner,
                    const QString& ziel, QString& fehler) {
    schritt(QStringLiteral("einsetzen ") + ziel);
    const Eintragsart art = eintragsart(arbeitsordner + kopie);
    if (art == Eintragsart::Keiner) return true;
    if (art == Eintragsart::Unzugaenglich) {
        fehler = systemfehlertext(errno);
        return false;
    }
    fehler = zielordnerfehler(programmordner, ziel);
    if (!fehler.isEmpty()) return false;
    if (art != Eintragsart::Datei) {
        fehler = QStringLiteral("Die neue Datei ist keine gewöhnliche Datei.");
        return false;
    }
    if (dateiersetzen(arbeitsordner + kopie, programmordner + ziel)) return true;
    const int nr = errno;
    fehler = QFileInfo(programmordner + ziel).isDir() ? QStringLiteral("An ihrer Stelle steht ein Ordner.")
                                                      : systemfehlertext(nr);
    return false;
}

// Puts every file of the plan in place, in its order; one text per file that failed.
QStringList planeinsetzen(const QString& arbeitsordner, const QString& programmordner, const Plan& p) {
    QStringList fehler;
    QStringList ordner{programmordner};
    for (const auto& [kopie, ziel] : p.dateien) {
        QString grund;
        if (!dateieinsetzen(arbeitsordner, kopie, programmordner, ziel, grund))
            fehler << QStringLiteral("Die Datei %1 konnte nicht ersetzt werden. %2")
                          .arg(nativ(programmordner + ziel), grund);
        if (const QString o = zielordner(programmordner, ziel); !ordner.contains(o)) ordner << o;
    }
    for (const QString& o : std::as_const(ordner)) dateiaufplatte(o);
    return fehler;
}

}  // namespace

Uebernahmedateien::Uebernahmedateien(const QString& programmordner)
    : programmordner_(programmordner.isEmpty() ? QString() : mitschraegstrich(programmordner)) {}

Uebernahmedateien::~Uebernahmedateien() = default;

bool Uebernahmedateien::erlaubt(const QString& zielname) { return zielerlaubt(zielname); }

QString Uebernahmedateien::neuedatei(const QString& zielname, const QString& quelle) {
    if (programmordner_.isEmpty() || !zielerlaubt(zielname))
        throw UebernahmeFehler(
            QStringLiteral("Die Datei %1 kann nicht in das Installationsverzeichnis von TEV 7.0 kopiert werden.")
                .arg(quelle));
    for (const auto& [kopie, ziel] : std::as_const(dateien_))
        if (ziel == zielname) return arbeit_->datei(kopie);
    if (!arbeit_) {
        arbeit_ = std::make_unique<Arbeitsordner>(programmordner_, QStringLiteral("uebernahme"));
        if (!arbeit_->gueltig()) {
            arbeit_.reset();
            throw UebernahmeFehler(QStringLiteral("Die Datei %1 konnte nicht nach %2 kopiert werden. Im "
                                                  "Installationsverzeichnis von TEV 7.0 kann nichts angelegt werden.")
                                       .arg(quelle, programmordner_ + zielname));
        }
    }
    const QString kopie = QString::number(dateien_.size());
    dateien_.append({kopie, zielname});
    return arbeit_->datei(kopie);
}

void Uebernahmedateien::vormerken(const QString& quelle, const QString& zielname) {
    QString fehler;
    if (!vormerken(quelle, zielname, fehler))
        throw UebernahmeFehler(QStringLiteral("Die Datei %1 konnte nicht nach %2 kopiert werden. %3")
                                   .arg(quelle, programmordner_ + zielname, fehler));
}

bool Uebernahmedateien::vormerken(const QString& quelle, const QString& zielname, QString& grund) {
    const QString ziel = programmordner_ + zielname;
    // The folder is looked at now, while the run can still stop, not only when the file is put
    // in place.
    if (!programmordner_.isEmpty() && zielerlaubt(zielname)) {
        if (const QString fehler = zielordnerfehler(programmordner_, zielname); !fehler.isEmpty()) {
            grund = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden. %2").arg(nativ(ziel), fehler);
            return false;
        }
    }
    const QString kopie = neuedatei(zielname, quelle);
    if (dateiganzkopieren(quelle, kopie, &grund)) return true;
    grund.replace(nativ(kopie), nativ(ziel));
    return false;
}

void Uebernahmedateien::einstellungenvormerken(const Datenbank& db) {
    const QString name = QFileInfo(einstellungsdateivon(db.pfad())).fileName();
    const QString datei = neuedatei(name, name);
    if (QString fehler = einstellungenspeichern(datei); !fehler.isEmpty())
        throw UebernahmeFehler(fehler.replace(datei, programmordner_ + name));
}

void Uebernahmedateien::festschreiben(const Datenbank& db) {
    if (!arbeit_) return;
    const QFileInfo datenbank(db.pfad());
    if (mitschraegstrich(datenbank.absolutePath()) != programmordner_ || !istdatenbankname(datenbank.fileName()))
        throw UebernahmeFehler(QStringLiteral("Die Datenbank %1 liegt nicht im Installationsverzeichnis von TEV 7.0.")
                                   .arg(nativ(db.pfad())));
    Plan p;
    p.datenbank = datenbank.fileName();
    p.kennung = static_cast<qint32>(QRandomGenerator::system()->bounded(1, INT_MAX));
    p.dateien = dateien_;
    QString fehler;
    // The plan and the folder holding it reach the disk before the commit can.
    if (!dateiganzschreiben(arbeit_->datei(kplan), plantext(p), &fehler) || !dateiaufplatte(programmordner_))
        throw UebernahmeFehler(
            QStringLiteral("Die Dateien der Datenübernahme können nicht vorbereitet werden. %1").arg(fehler));
    kennungschreiben(db, p.kennung);
    kennung_ = p.kennung;
}

QStringList Uebernahmedateien::einsetzen(const Datenbank& db) {
    if (!arbeit_) return {};
    Plan p;
    p.dateien = dateien_;
    const QStringList fehler = planeinsetzen(mitschraegstrich(arbeit_->pfad()), programmordner_, p);
    bool fertig = fehler.isEmpty();
    if (fertig) {
        try {
            kennungloeschen(db, kennung_);
        } catch (const DatenbankFehler&) {
            fertig = false;  // the files are in place: the next start only clears the mark
        }
    }
    // What could not be put in place waits for the next start, which tries again.
    if (!fertig) arbeit_->behalten();
    arbeit_.reset();
    dateien_.clear();
    return fehler;
}

void Uebernahmedateien::verwerfen() {
    dateien_.clear();
    arbeit_.reset();
}

QString uebernahmenabschliessen(const QString& programmordner) {
    const QString ordner = mitschraegstrich(programmordner);
    QStringList meldungen;
    bool abgeschlossen = false;
    const QStringList namen =
        QDir(ordner).entryList({kmuster}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : namen) {
        const QString arbeitsordner = ordner + name + QLatin1Char('/');
        if (eintragsart(ordner + name) != Eintragsart::Ordner) {
            ordnerentfernen(ordner + name);
            continue;
        }
        Plan p;
        const Planstand plan = planlesen(arbeitsordner, p);
        if (plan == Planstand::Keiner) {  // a run cut off before its commit
            ordnerentfernen(ordner + name);
            continue;
        }
        if (plan == Planstand::Unbrauchbar) {
            meldungen << QStringLiteral(
                             "Der Ordner %1 enthält Dateien einer Datenübernahme, deren Plan unlesbar ist. "
                             "Die Dateien wurden nicht eingesetzt; der Ordner bleibt erhalten. Bitte "
                             "prüfen Sie Ihre Daten und löschen Sie den Ordner danach von Hand.")
                             .arg(nativ(ordner + name));
            continue;
        }
        QString fehler;
        switch (datenbankstand(ordner + p.datenbank, p.kennung, fehler)) {
            case Datenbankstand::Nicht:  // the take-over was not committed: its files go
                ordnerentfernen(ordner + name);
                break;
            case Datenbankstand::Unbekannt:
                meldungen << QStringLiteral(
                                 "Der Ordner %1 enthält Dateien einer Datenübernahme. Ob die Datenbank %2 "
                                 "diese Übernahme enthält, lässt sich nicht feststellen; der Ordner bleibt "
                                 "bis zum nächsten Programmstart erhalten.")
                                     .arg(nativ(ordner + name), p.datenbank) +
                                 QStringLiteral("\r\n\r\n") + fehler;
                break;
            case Datenbankstand::Uebernommen: {
                const QStringList nicht = planeinsetzen(arbeitsordner, ordner, p);
                if (nicht.isEmpty() && kennungloeschen(ordner + p.datenbank, p.kennung, fehler)) {
                    ordnerentfernen(ordner + name);
                    abgeschlossen = true;
                } else if (nicht.isEmpty()) {
                    meldungen << QStringLiteral(
                                     "Die Dateien der Datenübernahme in die Datenbank %1 stehen an ihrem "
                                     "Platz, doch die Datenbank lässt sich nicht als abgeschlossen "
                                     "kennzeichnen. Der Ordner %2 bleibt bis zum nächsten Programmstart "
                                     "erhalten.")
                                         .arg(p.datenbank, nativ(ordner + name)) +
                                     QStringLiteral("\r\n\r\n") + fehler;
                } else {
                    meldungen << QStringLiteral(
                                     "Die Datenübernahme in die Datenbank %1 wurde beim letzten Mal nach "
                                     "dem Speichern der Daten unterbrochen. Ihre Dateien konnten nicht alle "
                                     "in den Programmordner gestellt werden; sie liegen im Ordner %2, der "
                                     "erhalten bleibt. Bitte prüfen Sie, ob in den Programmordner "
                                     "geschrieben werden darf, und starten Sie TEV 7.0 erneut.")
                                         .arg(p.datenbank, nativ(ordner + name)) +
                                     QStringLiteral("\r\n\r\n") + nicht.join(QStringLiteral("\r\n"));
                }
                break;
            }
        }
    }
    if (abgeschlossen)
        meldungen.prepend(
            QStringLiteral("Die Datenübernahme wurde beim letzten Mal nach dem Speichern der Daten "
                           "unterbrochen. Ihre Dateien (Bilder, Gehaltsklassen, Hoftorbilanz und "
                           "Einstellungen) wurden jetzt an ihren Platz gestellt; die Übernahme ist "
                           "abgeschlossen."));
    return meldungen.join(QStringLiteral("\r\n\r\n"));
}
