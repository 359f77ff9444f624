/*
 * Keeps the booking journal as tab-separated lines: date, table, description, then the IDs of the
 * written rows. `buchungsverlaufeintragen` shifts the history and writes the newest line at index
 * 0. `journaleintraglesen` parses a line back and rejects unknown tables or bad IDs. The parsed
 * entry then feeds `journalschlaege`, which lists the fields it touched, and
 * `journalrueckgaengigmachen`, which deletes its rows in one transaction.
 */
#include "bookings/buchungsjournal.h"

#include "core/einstellungen.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "platform/datenbank.h"
#include "platform/katalog.h"

namespace {

// A tab or line break inside a part would split or end the entry, so each becomes a space.
QString einfeld(QString t) {
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// The catalog's spelling of a booking table, "" when the name is none.
QString buchungstabelle(const QString& name) {
    // The name is compared trimmed and case-insensitively, and the list's spelling is returned.
    // Only a name from the fixed list reaches the SQL text.
    for (const QString& t : buchungstabellen())
        if (t.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return t;
    return QString();
}

QString platzhalter(qsizetype anzahl) {
    QStringList p;
    // Three IDs give "?, ?, ?". None give an empty string.
    for (qsizetype i = 0; i < anzahl; ++i) p << QStringLiteral("?");
    return p.join(QStringLiteral(", "));
}

Werte idwerte(const QList<qint64>& ids) {
    Werte w;
    for (qint64 id : ids) w << Wert(id);
    return w;
}

}  // namespace

const QStringList& buchungstabellen() {
    static const QStringList tabellen = {QStringLiteral("Saat"),
                                         QStringLiteral("Ernte"),
                                         QStringLiteral("Düngung"),
                                         QStringLiteral("Pflanzenschutz"),
                                         QStringLiteral("Bodenbearbeitung"),
                                         QStringLiteral("Anbauplanung"),
                                         QStringLiteral("Nährstoffmessung"),
                                         QStringLiteral("Pacht"),
                                         QStringLiteral("Schlagkosten")};
    return tabellen;
}

bool buchungsverlaufeintragen(const QString& datum, const QString& tabelle, const QString& beschreibung,
                              const QList<qint64>& ids) {
    const QString t = buchungstabelle(tabelle);
    // Without IDs or with an unknown table nothing is written, and the history is not shifted.
    if (ids.isEmpty() || t.isEmpty()) return false;
    buchungsverlaufschieben();
    QString eintrag = einfeld(datum) + QLatin1Char('\t') + t + QLatin1Char('\t') + einfeld(beschreibung);
    // An entry for rows 17 and 18 ends in "\t17\t18".
    for (qint64 id : ids) eintrag += QLatin1Char('\t') + QString::number(id);
    buchungsverlauf[0] = eintrag;
    return true;
}

std::optional<Journaleintrag> journaleintraglesen(const QString& text) {
    const QStringList teile = text.split(QLatin1Char('\t'));
    // Date and table are required and the description is optional. A single ID that is not a
    // number, or is negative, rejects the whole entry.
    if (teile.size() < 2) return std::nullopt;
    Journaleintrag e;
    e.datum = teile[0];
    e.tabelle = buchungstabelle(teile[1]);
    if (e.tabelle.isEmpty() || !Katalog::tabelle(e.tabelle)) return std::nullopt;
    e.beschreibung = teile.value(2);
    for (qsizetype i = 3; i < teile.size(); ++i) {
        bool ok = false;
        const qint64 id = teile[i].trimmed().toLongLong(&ok);
        if (!ok || id < 0) return std::nullopt;
        e.ids << id;
    }
    return e;
}

QStringList journalschlaege(const Datenbank& db, const Journaleintrag& eintrag) {
    QStringList schlaege;
    if (eintrag.ids.isEmpty()) return schlaege;
    // No crop-year condition: a field with rows in several years is listed once.
    Datensatzgruppe s = db.abfrage(QStringLiteral("select distinct Schlag, Parzelle from Schläge, %1 where "
                                                  "Schläge.ID = %1.Kennung and %1.ID in (%2) order by Schlag, Parzelle")
                                       .arg(eintrag.tabelle, platzhalter(eintrag.ids.size())),
                                   idwerte(eintrag.ids));
    for (; !s.eof(); s.naechsterDatensatz())
        schlaege << feldtext(s.feld(0)) + QStringLiteral(" ; ") + feldtext(s.feld(1));
    return schlaege;
}

int journalrueckgaengigmachen(const Datenbank& db, const Journaleintrag& eintrag) {
    Transaktion t(db);
    int geloescht = 0;
    // The count sums the rows each delete removed, so an ID already gone adds 0.
    for (qint64 id : eintrag.ids)
        geloescht += db.ausfuehren(QStringLiteral("delete from %1 where ID = ?").arg(eintrag.tabelle), {Wert(id)});
    t.bestaetigen();
    return geloescht;
}
