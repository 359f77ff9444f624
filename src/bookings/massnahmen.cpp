/*
 * Holds the ten booking kinds in a fixed table and carries out two list actions on a booking.
 * buchungkopieren appends a copy of the source row with a new date and crop year and, for
 * fertilising or plant protection, books the stock withdrawal of that one new row. buchungloeschen
 * deletes the row and updates what the field derives from it. Both write inside one Transaktion
 * that is confirmed only at its end.
 */
#include "bookings/massnahmen.h"

#include <algorithm>

#include "bookings/lagerabgang.h"
#include "core/globale.h"
#include "core/letztemassnahmen.h"
#include "core/routinen.h"
#include "core/zeitraum.h"
#include "platform/datenbank.h"
#include "platform/katalog.h"
#include "core/einstellung.h"

namespace {

// The index is the kind number tested below: 2 Düngung and 3 Pflanzenschutz book stock, 5
// Anbauplanung updates the crop sequence, 6 Nährstoffmessung flags the content classes.
const Massnahmenart arten[10] = {
    {QStringLiteral("Saat"), QStringLiteral("Saat"), QStringLiteral("M_Maßnahmen_Saat"), QStringLiteral("Datum"), true},
    {QStringLiteral("Ernte"), QStringLiteral("Ernte"), QStringLiteral("M_Maßnahmen_Ernte"), QStringLiteral("Datum"),
     true},
    {QStringLiteral("Düngung"), QStringLiteral("Düngung"), QStringLiteral("M_Maßnahmen_Düngung"),
     QStringLiteral("Datum"), true},
    {QStringLiteral("Pflanzenschutz"), QStringLiteral("Pflanzenschutz"), QStringLiteral("M_Maßnahmen_Pflanzenschutz"),
     QStringLiteral("Datum"), true},
    {QStringLiteral("Arbeiten"), QStringLiteral("Bodenbearbeitung"), QStringLiteral("M_Maßnahmen_Bodenbearbeitung"),
     QStringLiteral("Datum"), true},
    {QStringLiteral("Anbauplanung"), QStringLiteral("Anbauplanung"), QStringLiteral("M_Maßnahmen_Anbauplanung"),
     QStringLiteral("Jahr_von"), false},
    {QStringLiteral("Nährstoffmessung"), QStringLiteral("Nährstoffmessung"),
     QStringLiteral("M_Maßnahmen_Nährstoffmessung"), QStringLiteral("Datum"), true},
    {QStringLiteral("Pacht"), QStringLiteral("Pacht"), QStringLiteral("M_Maßnahmen_Pacht"), QStringLiteral("Datum"),
     true},
    {QStringLiteral("Schlagkosten"), QStringLiteral("Schlagkosten"), QStringLiteral("M_Maßnahmen_Schlagkosten"),
     QStringLiteral("Datum"), true},
    {QStringLiteral("Notizen"), QStringLiteral("Schlagnotizen"), QStringLiteral("M_Maßnahmen_Schlagnotizen"),
     QStringLiteral("Datum"), false},
};

}  // namespace

const Massnahmenart& massnahmenart(int art) { return arten[std::clamp(art, 0, 9)]; }

qint64 buchungkopieren(const Datenbank& db, int art, qint64 id, const QString& datum, bool mitlager) {
    const Massnahmenart& a = massnahmenart(art);
    // The explicit bounds test is needed because massnahmenart clamps: art -1 would otherwise be
    // copied as kind 0.
    if (art < 0 || art > 9 || !a.kopierbar) return 0;
    const Tabelle* t = Katalog::tabelle(a.tabelle);
    if (!t) return 0;
    const QString sql = QStringLiteral("select * from \"%1\" where ID = ?").arg(t->name);
    Datensatzgruppe quelle = db.abfrage(sql, {Wert(id)});
    if (quelle.eof()) return 0;

    QString d = datum, jahr, modus;
    // Only the first four characters of wirtschaftsjahr's result become Jahr; d is a copy, so
    // datum itself reaches Datum unchanged.
    const QString wj = wirtschaftsjahr(d, jahr, modus).left(4);

    Transaktion tr(db);
    // A second read of the source row gives a writable set with the table's columns, to which neu
    // appends the copy.
    Datensatzgruppe ziel = db.abfrage(sql, {Wert(id)});
    ziel.neu();
    for (int i = 0; i < quelle.spaltenanzahl(); ++i) {
        const QString spalte = quelle.spaltenname(i);
        // ID is left out so the counter assigns it; column names compare without regard to case.
        if (spalte.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) continue;
        if (spalte.compare(QLatin1String("Datum"), Qt::CaseInsensitive) == 0)
            ziel.setze(spalte, Wert::datum(datum));
        else if (spalte.compare(QLatin1String("Jahr"), Qt::CaseInsensitive) == 0)
            ziel.setze(spalte, wj.isEmpty() ? Wert() : Wert(wj.toLongLong()));
        else
            ziel.setze(spalte, quelle.feld(i));
    }
    ziel.speichern();
    // Read before the stock withdrawal writes its own rows.
    const qint64 neueid = ziel.letzteid();
    // A count of 1 because the copy is now the newest row of its table; the withdrawal runs inside
    // this transaction.
    if (mitlager && art == 2) lagerabgangduengung(1);
    if (mitlager && art == 3) lagerabgangpfschutz(1);
    tr.bestaetigen();
    return neueid;
}

bool buchungloeschen(const Datenbank& db, int art, qint64 id, qint64 feldid) {
    if (art < 0 || art > 9) return false;
    const Tabelle* t = Katalog::tabelle(massnahmenart(art).tabelle);
    if (!t) return false;
    Transaktion tr(db);
    if (art == 3) db.ausfuehren(QStringLiteral("delete from PfSchutz_Beobachtungen where Kennung = ?"), {Wert(id)});
    // Returning here skips bestaetigen, so the observation delete above is not confirmed either.
    if (db.ausfuehren(QStringLiteral("delete from \"%1\" where ID = ?").arg(t->name), {Wert(id)}) == 0) return false;
    if (art <= 3) letztemassnahmen(art, QStringLiteral("Ja"), QString::number(feldid));
    if (art == 5) {
        Datensatzgruppe jahre =
            db.abfrage(QStringLiteral("select Jahr from Schläge where Jahr IS NOT NULL and ID = ?"), {Wert(feldid)});
        // One crop-sequence update for each non-null Jahr of the field's Schläge rows.
        for (; !jahre.eof(); jahre.naechsterDatensatz())
            fruchtfolgeaktualisieren(QString::number(feldid), jahre.feld(0).ganzzahl());
    }
    tr.bestaetigen();
    // Set only after a successful commit.
    if (art == 6) einstellwerte[einstellung::Gehaltsklassenneu] = 1;
    return true;
}
