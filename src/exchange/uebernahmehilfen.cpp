/*
 * Shared helpers for take-overs. Zeilenschreiber builds one row of a catalog table at a time: neu
 * clears it, each setze converts and stores one column's value, and speichern inserts the row and
 * gives its id. uebernahmetabellen is a fixed list of table names, built once. ordnerdatei and
 * Ordnerdateien find a folder's files by name with letter case ignored. uebernahmefehlertext turns
 * any exception into message text.
 */
#include "exchange/uebernahmehilfen.h"

#include <QDir>
#include <QFileInfo>

#include "platform/katalog.h"

// After construction tabelle_ is never null; tabelle, setze and speichern dereference it without a
// check.
Zeilenschreiber::Zeilenschreiber(const Datenbank& db, const QString& tabelle, const QString& herkunft)
    : db_(db), herkunft_(herkunft) {
    tabelle_ = Katalog::tabelle(tabelle);
    if (!tabelle_) throw UebernahmeFehler(QStringLiteral("Die Tabelle %1 gibt es in TEV 7.0 nicht.").arg(tabelle));
}

const QString& Zeilenschreiber::tabelle() const { return tabelle_->name; }

// speichern does not clear the row, so neu must come between rows; without it the next row would
// repeat every value set before.
void Zeilenschreiber::neu() {
    namen_.clear();
    werte_.clear();
}

// Values are kept under the catalog's column name, so a second setze for a column overwrites the
// value in place. For example, setze A=1, B=2, A=3 gives names [A, B] and values [3, 2]. A
// conversion error from wertfuerspalte is turned into an UebernahmeFehler naming the table, the
// column and the raw value.
void Zeilenschreiber::setze(const QString& spaltenname, const Wert& wert) {
    const Spalte* s = tabelle_->spalte(spaltenname);
    if (!s)
        throw UebernahmeFehler(QStringLiteral("Die Spalte %1 der Tabelle %2 aus %3 gibt es in TEV 7.0 nicht.")
                                   .arg(spaltenname, tabelle_->name, herkunft_));
    Wert w;
    try {
        w = wertfuerspalte(*s, wert);
    } catch (const DatenbankFehler& f) {
        throw UebernahmeFehler(QStringLiteral("Tabelle %1, Spalte %2, Wert \"%3\": %4")
                                   .arg(tabelle_->name, s->name, wert.text(), f.text()));
    }
    const int i = namen_.indexOf(s->name);
    if (i >= 0) {
        werte_[i] = w;
    } else {
        namen_ << s->name;
        werte_ << w;
    }
}

// Builds quoted column names and one "?" per value in namen_ order, which matches werte_. For
// names a and b this gives INSERT INTO "T" ("a","b") VALUES (?,?). A row with no column set uses
// DEFAULT VALUES. The result is the database's last inserted id.
qint64 Zeilenschreiber::speichern() {
    QString spalten, fragen;
    for (const QString& n : namen_) {
        if (!spalten.isEmpty()) {
            spalten += QLatin1Char(',');
            fragen += QLatin1Char(',');
        }
        spalten += QLatin1Char('"') + n + QLatin1Char('"');
        fragen += QLatin1Char('?');
    }
    const QString sql =
        namen_.isEmpty() ? QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(tabelle_->name)
                         : QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(tabelle_->name, spalten, fragen);
    db_.ausfuehren(sql, werte_);
    return db_.letzteid();
}

// The static list is built on the first call and then handed out by reference on every call.
const QStringList& uebernahmetabellen() {
    static const QStringList t = {QStringLiteral("Schläge"),
                                  QStringLiteral("Flurnummern"),
                                  QStringLiteral("Nemathoden"),
                                  QStringLiteral("Anbauplanung"),
                                  QStringLiteral("Düngung"),
                                  QStringLiteral("Pflanzenschutz"),
                                  QStringLiteral("PfSchutz_Beobachtungen"),
                                  QStringLiteral("Saat"),
                                  QStringLiteral("Ernte"),
                                  QStringLiteral("Pacht"),
                                  QStringLiteral("Pächter"),
                                  QStringLiteral("Schlagkosten"),
                                  QStringLiteral("Schlagnotizen"),
                                  QStringLiteral("Transportdokumentation"),
                                  QStringLiteral("Lagersilos"),
                                  QStringLiteral("Lager_Einlagern"),
                                  QStringLiteral("Lager_Auslagern"),
                                  QStringLiteral("Lager_Belueftung"),
                                  QStringLiteral("Lager_Temperatur"),
                                  QStringLiteral("Lager_Behandlung"),
                                  QStringLiteral("Lager_Reinigung"),
                                  QStringLiteral("Lager_Trocknung"),
                                  QStringLiteral("Lager_Ueberwachung"),
                                  QStringLiteral("Lager_Hygiene"),
                                  QStringLiteral("Bodenbearbeitung"),
                                  QStringLiteral("Reperaturkosten"),
                                  QStringLiteral("Ein_Verkauf"),
                                  QStringLiteral("Nährstoffmessung"),
                                  QStringLiteral("Termine"),
                                  QStringLiteral("Abschreibungen"),
                                  QStringLiteral("Lagerartikel"),
                                  QStringLiteral("Lagerbuchungen"),
                                  QStringLiteral("Stammfrüchte"),
                                  QStringLiteral("StammPfSchutz"),
                                  QStringLiteral("StammDüngemittel"),
                                  QStringLiteral("StammFahrzeug"),
                                  QStringLiteral("StammMaschine"),
                                  QStringLiteral("StammPersonal"),
                                  QStringLiteral("StammArbeitsart"),
                                  QStringLiteral("Liste_Geogr_Lage"),
                                  QStringLiteral("Liste_PfSchutzGruppe"),
                                  QStringLiteral("Liste_PfSchutzAnwendungFrucht"),
                                  QStringLiteral("Liste_Bemerkungen"),
                                  QStringLiteral("Liste_Banken"),
                                  QStringLiteral("Liste_Stadium"),
                                  QStringLiteral("Liste_Sonstigesbeobacht"),
                                  QStringLiteral("Liste_Lieferant"),
                                  QStringLiteral("Liste_Wirkstoff"),
                                  QStringLiteral("Liste_Anwender")};
    return t;
}

// With normal true only plain files are searched; otherwise hidden and system files count too.
// Gives the first match's full path, or "" for an empty folder name or no match.
QString ordnerdatei(const QString& ordner, const QString& name, bool normal) {
    if (ordner.isEmpty()) return QString();
    QDir::Filters filter = QDir::Files;
    if (!normal) filter |= QDir::Hidden | QDir::System;
    for (const QFileInfo& f : QDir(ordner).entryInfoList(filter))
        if (f.fileName().compare(name, Qt::CaseInsensitive) == 0) return f.filePath();
    return QString();
}

// Reads the folder once, with hidden and system files, sorted by name. The key is the lower-case
// name. When two names differ only in case, the first in name order is kept.
Ordnerdateien::Ordnerdateien(const QString& ordner) : ordner_(ordner) {
    if (ordner.isEmpty()) return;
    for (const QFileInfo& f : QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QString klein = f.fileName().toLower();
        if (!namen_.contains(klein)) namen_.insert(klein, f.fileName());
    }
}

QString Ordnerdateien::pfad(const QString& name) const {
    const QString echt = namen_.value(name.toLower());
    // The folder and the real name are joined without a separator, so ordner_ must end in "/". An
    // unknown name gives "".
    return echt.isEmpty() ? QString() : ordner_ + echt;
}

// The two own error types give their text. Any other exception's what() is read as local 8-bit
// text.
QString uebernahmefehlertext(const std::exception& e) {
    if (auto* u = dynamic_cast<const UebernahmeFehler*>(&e)) return u->text();
    if (auto* d = dynamic_cast<const DatenbankFehler*>(&e)) return d->text();
    return QString::fromLocal8Bit(e.what());
}
