#include "fields/schlagzusammenfuehrung.h"

#include "core/globale.h"
#include "core/routinen.h"
#include "fields/schlagid.h"

namespace {

// Adds a copy of the source row's current record under the new owner. Only `spalten` are
// copied when given, else every column but the counter; the copy gets a fresh ID.
void zeilekopieren(const Datensatzgruppe& quelle, Datensatzgruppe& ziel, qint64 kennung,
                   const QStringList& spalten = {}) {
    ziel.neu();
    if (spalten.isEmpty()) {
        for (int i = 0; i < quelle.spaltenanzahl(); ++i) {
            const QString name = quelle.spaltenname(i);
            if (name.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0) continue;
            ziel.setze(name, quelle.feld(i));
        }
    } else {
        for (const QString& name : spalten) ziel.setze(name, quelle.feld(name));
    }
    ziel.setze(QStringLiteral("Kennung"), Wert(kennung));
    ziel.speichern();
}

// A row of the year-free tables and how a row of the second field is matched against the new
// field's rows before it is copied.
struct Jahrfreietabelle {
    QString tabelle;
    QStringList spalten;    // empty: every column but ID
    bool zweiteraufnehmen;  // rows of the second field are taken at all
    QString vergleich;      // condition on the new field's rows, values bound from the source
    QStringList vergleichsspalten;
};

bool schongenommen(const Jahrfreietabelle& t, const Datensatzgruppe& quelle, qint64 idn) {
    Werte werte{Wert(idn)};
    // The date as stored; a text in its stored form, a missing text counting as empty.
    for (const QString& s : t.vergleichsspalten)
        werte << (s == QStringLiteral("Datum") ? quelle.feld(s) : Wert(feldtextsql(quelle.feld(s))));
    const QString sql = QStringLiteral("select count(*) from %1 where Kennung = ? and %2").arg(t.tabelle, t.vergleich);
    return datenbank.wert(sql, werte).ganzzahl() > 0;
}

}  // namespace

qint64 schlaegezusammenfuehren(const Schlagzusammenfuehrung& z) {
    Transaktion transaktion(datenbank);
    const QString jahrid = QStringLiteral("select * from Schläge where Jahr = ? and ID = ?");

    Datensatzgruppe erster = datenbank.abfrage(jahrid, {Wert(z.jahr), Wert(z.ida)});
    Datensatzgruppe zweiter = datenbank.abfrage(jahrid, {Wert(z.jahr), Wert(z.idb)});
    if (erster.eof() || zweiter.eof())
        throw DatenbankFehler(
            QStringLiteral("Einer der beiden Schläge ist im Wirtschaftsjahr %1 nicht mehr vorhanden.").arg(z.jahr));

    // The new field: the first field's row with the values typed in the window.
    Datensatzgruppe neuer = datenbank.abfrage(QStringLiteral("select * from Schläge where ID = 0 and 1 = 0"));
    const qint64 idn = neueschlagid();
    neuer.neu();
    for (int i = 0; i < erster.spaltenanzahl(); ++i) neuer.setze(erster.spaltenname(i), erster.feld(i));
    neuer.setze(QStringLiteral("ID"), Wert(idn));
    neuer.setze(QStringLiteral("Schlag"), Wert(z.schlag));
    neuer.setze(QStringLiteral("Parzelle"), Wert(z.parzelle));
    neuer.setze(QStringLiteral("Schlagfläche_ha"), Wert(z.flaeche));
    neuer.setze(QStringLiteral("Fläche_Bew"), Wert(z.flaechebew));
    neuer.setze(QStringLiteral("DB_Faktor"), Wert(z.dbfaktor));
    neuer.speichern();

    // The parcels of this crop year move; those of other years stay with the old fields.
    for (qint64 alt : {z.ida, z.idb})
        datenbank.ausfuehren(QStringLiteral("update Flurnummern set Kennung = ? where Kennung = ? and Jahr = ?"),
                             {Wert(idn), Wert(alt), Wert(z.jahr)});

    // Notes, findings, crop plan and soil tests: all of the first field, of the second only
    // what the new field does not hold yet. The sources keep their rows.
    const std::vector<Jahrfreietabelle> jahrfrei = {
        {QStringLiteral("Schlagnotizen"),
         {},
         true,
         QStringLiteral("Datum IS ? and coalesce(Stichwort, '') = ? collate DE"),
         {QStringLiteral("Datum"), QStringLiteral("Stichwort")}},
        {QStringLiteral("Nemathoden"),
         {QStringLiteral("Datum"), QStringLiteral("Bemerkung")},
         true,
         QStringLiteral("Datum IS ? and coalesce(Bemerkung, '') = ? collate DE"),
         {QStringLiteral("Datum"), QStringLiteral("Bemerkung")}},
        {QStringLiteral("Anbauplanung"), {}, false, {}, {}},
        {QStringLiteral("Nährstoffmessung"), {}, true, QStringLiteral("Datum IS ?"), {QStringLiteral("Datum")}},
    };
    for (const auto& t : jahrfrei) {
        const QString auswahl = QStringLiteral("select * from %1 where Kennung = ?").arg(t.tabelle);
        Datensatzgruppe ziel = datenbank.abfrage(auswahl, {Wert(idn)});
        for (Datensatzgruppe q = datenbank.abfrage(auswahl, {Wert(z.ida)}); !q.eof(); q.naechsterDatensatz())
            zeilekopieren(q, ziel, idn, t.spalten);
        if (!t.zweiteraufnehmen) continue;
        for (Datensatzgruppe q = datenbank.abfrage(auswahl, {Wert(z.idb)}); !q.eof(); q.naechsterDatensatz())
            if (!schongenommen(t, q, idn)) zeilekopieren(q, ziel, idn, t.spalten);
    }

    // Bookings of every crop year of both fields, only when asked for; observations stay.
    if (z.buchungen) {
        for (const char* tabelle :
             {"Saat", "Ernte", "Pacht", "Schlagkosten", "Bodenbearbeitung", "Düngung", "Pflanzenschutz"}) {
            const QString name = QString::fromUtf8(tabelle);
            Datensatzgruppe ziel =
                datenbank.abfrage(QStringLiteral("select * from %1 where Kennung = ?").arg(name), {Wert(idn)});
            Datensatzgruppe q =
                datenbank.abfrage(QStringLiteral("select * from %1 where Kennung = ? or Kennung = ?").arg(name),
                                  {Wert(z.ida), Wert(z.idb)});
            for (; !q.eof(); q.naechsterDatensatz()) zeilekopieren(q, ziel, idn);
        }
    }

    for (qint64 alt : {z.ida, z.idb})
        datenbank.ausfuehren(QStringLiteral("delete from Schläge where Jahr = ? and ID = ?"),
                             {Wert(z.jahr), Wert(alt)});

    transaktion.bestaetigen();
    return idn;
}
