/*
 * Keeps the stores in Lagersilos and their bookings in the nine Lager_ tables. Each booking is
 * tied to its store by the Kennung column and to a crop year by Jahr. A kind's table name is built
 * from lagerbuchungsarten through lagerbuchungstabelle, so the kind number 0..8 is the one key
 * shared with the panel and the printout. Deleting and booking run in a Transaktion that is
 * confirmed only after the last write. lagereingabefehler checks the panel contents without
 * touching the database.
 */
#include "farm/lagerdokumentation.h"

#include "core/routinen.h"
#include "masterdata/fehlendestammdaten.h"

// The position in this array is the kind number used everywhere else: 0 intake, 1 removal, 2
// ventilation, 3 temperature, 4 treatment, 5 cleaning, 6 drying, 7 monitoring, 8 hygiene. The
// suffix drops umlauts, so Belüftung is stored in Lager_Belueftung.
const std::array<Lagerbuchungsart, 9> lagerbuchungsarten = {{
    {QStringLiteral("Einlagern"), QStringLiteral("Einlagern"), QStringLiteral("Einlagern")},
    {QStringLiteral("Auslagern"), QStringLiteral("Auslagern"), QStringLiteral("Auslagern")},
    {QStringLiteral("Belüftung"), QStringLiteral("Belüftung"), QStringLiteral("Belueftung")},
    {QStringLiteral("Temperatur"), QStringLiteral("Temperaturmessung"), QStringLiteral("Temperatur")},
    {QStringLiteral("Behandlung"), QStringLiteral("Behandlung"), QStringLiteral("Behandlung")},
    {QStringLiteral("Reinigung"), QStringLiteral("Reinigung"), QStringLiteral("Reinigung")},
    {QStringLiteral("Trocknung"), QStringLiteral("Trocknung"), QStringLiteral("Trocknung")},
    {QStringLiteral("Überwachung"), QStringLiteral("Überwachung"), QStringLiteral("Ueberwachung")},
    {QStringLiteral("Hygiene"), QStringLiteral("Hygiene"), QStringLiteral("Hygiene")},
}};

QString lagerbuchungstabelle(int art) {
    // at() throws std::out_of_range for a kind outside 0..8 rather than building a table name.
    return QStringLiteral("Lager_") + lagerbuchungsarten.at(static_cast<size_t>(art)).suffix;
}

int lagerjahrgrenzen(const QString& text) {
    // Values below or above the range are clamped. Within the range the cast drops any fraction,
    // so 2023.7 gives 2023.
    const double z = zahlamanfang(text);
    if (z < lagerjahrmin) return lagerjahrmin;
    if (z > lagerjahrmax) return lagerjahrmax;
    return static_cast<int>(z);
}

qint64 lageranlegen(const Datenbank& db, const QString& name) {
    db.ausfuehren(QStringLiteral("insert into Lagersilos (Lager) values (?)"), {name});
    return db.letzteid();
}

void lagerumbenennen(const Datenbank& db, qint64 id, const QString& name) {
    db.ausfuehren(QStringLiteral("update Lagersilos set Lager = ? where ID = ?"), {name, id});
}

void lagerloeschen(const Datenbank& db, qint64 id) {
    // The bookings of every kind are deleted before the store, so no Lager_ row keeps the Kennung
    // of a removed store. The transaction is confirmed only after the last delete.
    Transaktion t(db);
    for (int art = 0; art < static_cast<int>(lagerbuchungsarten.size()); ++art)
        db.ausfuehren(QStringLiteral("delete from ") + lagerbuchungstabelle(art) + QStringLiteral(" where Kennung = ?"),
                      {id});
    db.ausfuehren(QStringLiteral("delete from Lagersilos where ID = ?"), {id});
    t.bestaetigen();
}

QStringList lagermiteinlagerung(const Datenbank& db, int jahr, const QString& fruchtart) {
    QStringList lager;
    // The join yields one row per intake, so a store with two intakes of the crop in that year is
    // listed twice.
    Datensatzgruppe r = db.abfrage(QStringLiteral("select Lager, Fruchtart from Lagersilos, Lager_Einlagern where "
                                                  "Jahr = ? and Fruchtart = ? and Kennung = Lagersilos.ID"),
                                   {jahr, fruchtart});
    for (; !r.eof(); r.naechsterDatensatz()) lager << feldtext(r[QStringLiteral("Lager")]);
    return lager;
}

QStringList eingelagertefruechte(const Datenbank& db) {
    QStringList f;
    Datensatzgruppe r = db.abfrage(QStringLiteral("select distinct Fruchtart from Lager_Einlagern order by Fruchtart"));
    for (; !r.eof(); r.naechsterDatensatz()) f << feldtextsql(r[QStringLiteral("Fruchtart")]);
    return f;
}

bool lagerbuchungschreiben(const Datenbank& db, int art, qint64 id, const QList<qint64>& kennungen,
                           const Lagerbuchung& buchung) {
    Transaktion t(db);
    const QString tabelle = lagerbuchungstabelle(art);
    // The kind's own columns are set after date, year and user, so every booking writes the three
    // common columns plus whatever the panel supplies.
    auto setzen = [&](Datensatzgruppe& r) {
        r.setze(QStringLiteral("Datum"), Wert::datum(gueltigesdatum(buchung.datum)));
        r.setze(QStringLiteral("Jahr"), buchung.jahr);
        r.setze(QStringLiteral("Anwender"), buchung.anwender);
        for (const auto& [spalte, wert] : buchung.spalten) r.setze(spalte, wert);
    };
    if (id != 0) {
        Datensatzgruppe r =
            db.abfrage(QStringLiteral("select * from ") + tabelle + QStringLiteral(" where ID = ?"), {id});
        // A row deleted in the meantime is reported as an error instead of being written again.
        if (r.eof()) throw DatenbankFehler(QStringLiteral("Die Buchung ist nicht mehr vorhanden."));
        r.bearbeiten();
        setzen(r);
        r.speichern();
    } else {
        // This query only provides a record set on the kind's table for r.neu. Each store in
        // kennungen then gets its own copy of the booking, and an empty list writes no row.
        Datensatzgruppe r = db.abfrage(QStringLiteral("select * from ") + tabelle + QStringLiteral(" where ID = 0"));
        for (qint64 kennung : kennungen) {
            r.neu();
            setzen(r);
            r.setze(QStringLiteral("Kennung"), kennung);
            r.speichern();
        }
    }
    // The user is added to the pick list inside the same transaction, even when kennungen was
    // empty.
    const bool neu = listeneintraganlegen(buchung.anwender, QStringLiteral("Liste_Anwender")) == angelegt;
    t.bestaetigen();
    return neu;
}

QStringList lagereingabefehler(const Lagereingabe& e) {
    QStringList g;
    // The kom indices follow the panel rows: index 1 holds the crop, preparation, other cleaning
    // method or measure, and index 3 holds the origin, recipient or reason, depending on the kind.
    auto leer = [&](int i) { return e.kom.at(static_cast<size_t>(i)).trimmed().isEmpty(); };
    // Kinds 3, 6 and 8 are checked only for the date.
    if (gueltigesdatum(e.datum).isEmpty()) g << QStringLiteral("...das Datum nicht korrekt ist.");
    if ((e.art == 0 || e.art == 1) && leer(1)) g << QStringLiteral("...die Fruchtart fehlt.");
    if (e.art == 0 && leer(3)) g << QStringLiteral("...die Herkunft (Schlagbezeichnung oder Lieferant) fehlt.");
    if (e.art == 1 && leer(3)) g << QStringLiteral("...der Abnehmer (Empfänger der Lieferung) fehlt.");
    // The duration is read from the start of t0, so "0" or a negative number is refused.
    if (e.art == 2 && zahlamanfang(e.t0) <= 0) g << QStringLiteral("...die Belüftungsdauer über 0 Stunden sein muß.");
    if (e.art == 4) {
        if (leer(1)) g << QStringLiteral("...das Behandlungspräparat fehlt.");
        if (leer(3)) g << QStringLiteral("...der Grund der Behandlung fehlt.");
    }
    // For cleaning, verfahren[4] is the Sonstiges box and kom(1) holds its text. With no box
    // ticked only the second reason appears; with only Sonstiges ticked and no text, only the
    // first.
    if (e.art == 5) {
        if (e.verfahren[4] && leer(1))
            g << QStringLiteral("...bei der Auswahl 'Sonstiges' auch muß das Reinigungsverfahren eingetragen werden.");
        bool eines = false;
        for (bool b : e.verfahren) eines = eines || b;
        if (!eines) g << QStringLiteral("...mindestens ein Reinigungsverfahren ausgewählt werden muß.");
    }
    if (e.art == 7 && leer(1)) g << QStringLiteral("...die Art der Überwachungsmaßnahme vermerkt werden muß.");
    return g;
}
