/*
 * Keeps the summary columns of a field's Schläge row in step with its bookings and its crop plan.
 * letztemassnahmen picks one of four booking kinds from a table of table and column names, finds
 * the field's newest booking of that kind and writes its date, and for sowing and harvest its
 * crop, into the row. fruchtfolgeaktualisieren fills the three crop-sequence columns from the
 * main-crop plan entries that cover the year before, the year itself and the year after.
 */
#include "core/letztemassnahmen.h"

#include "core/globale.h"
#include "core/routinen.h"

namespace {

struct Massnahmenart {
    const char* tabelle;
    const char* datumspalte;   // last-operation date column of Schläge
    const char* fruchtquelle;  // crop column of the booking, nullptr for none
    const char* fruchtspalte;  // its last-operation column of Schläge
};

// Indexed by the kind number 0..3; only sowing and harvest carry a crop column.
const Massnahmenart arten[4] = {
    {"Saat", "L_Saat", "Saatgut_Art", "L_Saatgut"},
    {"Ernte", "L_Ernte", "Erntegut_Art", "L_Erntegut"},
    {"Düngung", "L_Düngung", nullptr, nullptr},
    {"Pflanzenschutz", "L_PfSchutz", nullptr, nullptr},
};

// Blanks around the number are ignored; the result is false for text that is no whole number.
bool ganzzahl(const QString& text, qint64& zahl) {
    bool ok = false;
    zahl = text.trimmed().toLongLong(&ok);
    return ok;
}

}  // namespace

void letztemassnahmen(int art, const QString& flag, const QString& feldid) {
    // Emptied whatever happens: callers pass buchunggespeichert itself as the flag.
    struct Leeren {
        ~Leeren() { buchunggespeichert.clear(); }
    } leeren;

    qint64 id = 0, jahr = 0;
    // Every early return still runs Leeren's destructor, so the flag is emptied on these paths
    // too.
    if (flag != QLatin1String("Ja") || art < 0 || art > 3) return;
    // The chosen crop year must also read as a whole number; the field's row is looked up under
    // that year.
    if (!ganzzahl(feldid, id) || !ganzzahl(gewaehlteswj, jahr)) return;
    const Massnahmenart& a = arten[art];
    const QString datumspalte = QString::fromUtf8(a.datumspalte);
    const QString fruchtspalte = a.fruchtspalte ? QString::fromUtf8(a.fruchtspalte) : QString();

    QString spalten = datumspalte;
    if (a.fruchtspalte) spalten += QStringLiteral(", ") + fruchtspalte;
    Datensatzgruppe schlag = datenbank.abfrage(
        QStringLiteral("select %1 from Schläge where Jahr = ? and ID = ?").arg(spalten), {Wert(jahr), Wert(id)});
    if (schlag.eof()) return;

    QString buchungsspalten = QStringLiteral("Datum");
    if (a.fruchtquelle) buchungsspalten += QStringLiteral(", ") + QString::fromUtf8(a.fruchtquelle);
    // No year condition: the newest booking of the field in any crop year counts.
    Datensatzgruppe buchung =
        datenbank.abfrage(QStringLiteral("select %1 from %2 where Kennung = ? order by Datum DESC limit 1")
                              .arg(buchungsspalten, QString::fromUtf8(a.tabelle)),
                          {Wert(id)});
    Wert datum;
    QString frucht;
    if (!buchung.eof()) {
        // A booking whose date reads as empty text leaves datum as a default Wert. With no booking
        // at all, the crop column also gets "".
        if (!feldtextsql(buchung.feld(0)).isEmpty()) datum = buchung.feld(0);
        if (a.fruchtquelle) frucht = feldtext(buchung.feld(1));
    }

    // Both columns are set between one bearbeiten and one speichern, so the row is written in a
    // single step.
    schlag.bearbeiten();
    schlag.setze(datumspalte, datum);
    if (a.fruchtspalte) schlag.setze(fruchtspalte, Wert(frucht));
    schlag.speichern();
}

void fruchtfolgeaktualisieren(const QString& feldid, qint64 jahr) { fruchtfolgeaktualisieren(datenbank, feldid, jahr); }

void fruchtfolgeaktualisieren(const Datenbank& db, const QString& feldid, qint64 jahr) {
    qint64 id = 0;
    if (!ganzzahl(feldid, id)) return;
    Datensatzgruppe schlag = db.abfrage(
        QStringLiteral("select Vor_Frucht, Akt_Frucht, Nach_Frucht, ID from Schläge where Jahr = ? and ID = ?"),
        {Wert(jahr), Wert(id)});
    if (schlag.eof()) return;
    schlag.bearbeiten();
    const char* spalten[3] = {"Vor_Frucht", "Akt_Frucht", "Nach_Frucht"};
    for (int i = 0; i < 3; ++i) {
        // y runs jahr - 1, jahr and jahr + 1 for Vor_Frucht, Akt_Frucht and Nach_Frucht in turn.
        const qint64 y = jahr - 1 + i;
        Datensatzgruppe plan = db.abfrage(
            QStringLiteral("select Fruchtart, Fruchtsorte from Anbauplanung where Kennung = ? and Hauptfrucht = 'J' "
                           "and Jahr_von <= ? and Jahr_bis >= ?"),
            {Wert(id), Wert(y), Wert(y)});
        QString frucht;
        // Only the first plan row found counts; with none the column gets "" rather than a lone
        // "/".
        if (!plan.eof()) frucht = feldtextsql(plan.feld(0)) + QLatin1Char('/') + feldtextsql(plan.feld(1));
        schlag.setze(QString::fromUtf8(spalten[i]), Wert(frucht));
    }
    // The three columns are saved together after the loop, once for the row.
    schlag.speichern();
}
