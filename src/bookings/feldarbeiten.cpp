/*
 * Turns the 21 box numbers of a sowing, harvest or soil-cultivation window into its cost panel,
 * building on the einsatzkosten functions. It also answers the window's database questions: the
 * latest waiting-time end before a harvest, whether the crop plan holds a crop, adding a crop, and
 * refreshing a field's crop sequences.
 */
#include "bookings/feldarbeiten.h"

#include "core/letztemassnahmen.h"
#include "core/routinen.h"

// Each line is one formula on single-precision inputs, rounded to single precision once at its
// end, as the labels show it.
Kostenzeile feldarbeitsprodukt(Feldarbeit art, const Feldarbeitszahlen& n) {
    auto d = [&n](int i) { return double(n[size_t(i)]); };
    switch (art) {
        case Feldarbeit::Saat:
            return {float(d(3) * d(1)), float(d(3) * d(2))};
        case Feldarbeit::Ernte:
            return {float(d(3) * d(1) * -1), float(d(3) * d(2) * -1)};
        case Feldarbeit::Bodenbearbeitung:
            // Adds (n[19] − n[20]) × working time, per ha with n[4] and in total with n[5]. The
            // per-ha line subtracts n[3] and the total line subtracts n[18].
            return {float(d(1) - d(3) + d(19) * d(4) - d(20) * d(4)),
                    float(d(2) - d(18) + d(19) * d(5) - d(20) * d(5))};
    }
    // Only reached for a value outside the three kinds.
    return {};
}

Kostenzeile qualitaetsabweichung(const Feldarbeitszahlen& n) {
    // Example: n[19] 42.5, n[18] 42.0 and n[20] 2 give 0.5 × 2 × 10 = 10, so with n[1] = 8 the
    // per-ha row is −80. A lower n[19] turns it positive.
    const double stufe = (double(n[19]) - n[18]) * n[20] * 10;
    return {float(stufe * n[1] * -1), float(stufe * n[2] * -1)};
}

Einsatzwerte feldarbeitseinsatz(const Feldarbeitszahlen& n) {
    Einsatzwerte e;
    e.flaeche = n[0];
    e.arbeitszeitha = n[4];
    e.arbeitszeit = n[5];
    for (size_t k = 0; k < 2; ++k) {
        e.fahrzeugha[k] = n[6 + k];
        e.fahrzeugh[k] = n[8 + k];
        e.maschineha[k] = n[10 + k];
        e.maschineh[k] = n[12 + k];
        e.anzahl[k] = n[14 + k];
        e.lohn[k] = n[16 + k];
    }
    return e;
}

Feldarbeitskosten feldarbeitskosten(Feldarbeit art, const Feldarbeitszahlen& n) {
    Feldarbeitskosten k;
    const Kostenzeile produkt = feldarbeitsprodukt(art, n);
    const bool ernte = art == Feldarbeit::Ernte;
    // Only the harvest has the adjustment. It goes into the total through the further rows and is
    // shown as row 5, which otherwise stays zero.
    const Kostenzeile abweichung = ernte ? qualitaetsabweichung(n) : Kostenzeile{};
    const Kostentafel t =
        ernte ? kostentafel(produkt, feldarbeitseinsatz(n), {abweichung}) : kostentafel(produkt, feldarbeitseinsatz(n));
    for (size_t z = 0; z < 5; ++z) k.zeilen[z] = t.zeilen[z];
    k.zeilen[5] = abweichung;
    // The revenue is the shown total turned positive: a total of −1234.567 becomes 1234.57.
    if (ernte) k.einnahme = {angezeigt(t.zeilen[4].jeha) * -1, angezeigt(t.zeilen[4].gesamt) * -1};
    return k;
}

QString wartezeitbis(const Datenbank& db, qint64 feldid, const QString& erntedatum) {
    const QString datum = gueltigesdatum(erntedatum);
    // An unreadable harvest date gives no waiting time, and no query is run.
    if (datum.isEmpty()) return QString();
    // Dates are stored as ISO text, so the latest is the greatest.
    const Wert w = db.wert(
        QStringLiteral("select max(Wartezeit_bis) from Pflanzenschutz where Kennung = ? and Wartezeit_bis is not "
                       "null and Datum is not null and Datum <= ?"),
        {Wert(feldid), Wert::datum(datum)});
    // The maximum can come back as a date or as text; anything not read as a valid date gives "".
    const QDate ende = w.istDatum() ? w.datum() : datumausText(w.text());
    return ende.isValid() ? ende.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

bool anbauplanhat(const Datenbank& db, qint64 feldid, const QString& art, const QString& sorte, qint64 jahr) {
    return !db.abfrage(QStringLiteral("select ID from Anbauplanung where Fruchtart = ? and Fruchtsorte = ? and "
                                      "Jahr_von <= ? and Jahr_bis >= ? and Kennung = ?"),
                       {Wert(art), Wert(sorte), Wert(jahr), Wert(jahr), Wert(feldid)})
                .eof();
}

QString anbauplanergaenzen(const Datenbank& db, qint64 feldid, const QString& art, const QString& sorte, qint64 jahr) {
    const bool hauptfrucht = !db.abfrage(QStringLiteral("select ID from Anbauplanung where Hauptfrucht = 'J' and "
                                                        "Jahr_von <= ? and Jahr_bis >= ? and Kennung = ?"),
                                         {Wert(jahr), Wert(jahr), Wert(feldid)})
                                  .eof();
    // The new row is the main crop only when no plan row of the field already covers the year as
    // main crop.
    const QString haupt = hauptfrucht ? QStringLiteral("N") : QStringLiteral("J");
    // There is no check for an existing entry: each call adds a row, so calling twice gives two
    // rows.
    Datensatzgruppe rs = db.abfrage(QStringLiteral("select * from Anbauplanung where 1 = 0"));
    rs.neu();
    rs.setze(QStringLiteral("Jahr_von"), Wert(jahr));
    rs.setze(QStringLiteral("Jahr_bis"), Wert(jahr));
    rs.setze(QStringLiteral("Fruchtart"), Wert(art));
    rs.setze(QStringLiteral("Fruchtsorte"), Wert(sorte));
    rs.setze(QStringLiteral("Nutzungscode"), Wert(QString()));
    rs.setze(QStringLiteral("Hauptfrucht"), Wert(haupt));
    for (int i = 1; i <= 3; ++i) {
        rs.setze(QStringLiteral("Erf_PfSchutz_%1").arg(i), Wert(QString()));
        rs.setze(QStringLiteral("Pf_Durchgänge_%1").arg(i), Wert(0));
        rs.setze(QStringLiteral("Erf_Düngemittel_%1").arg(i), Wert(QString()));
        rs.setze(QStringLiteral("Dünge_Durchgänge_%1").arg(i), Wert(0));
    }
    rs.setze(QStringLiteral("Kennung"), Wert(feldid));
    rs.speichern();
    return haupt;
}

void fruchtfolgenaktualisieren(const Datenbank& db, qint64 feldid) {
    QList<qint64> jahre;
    // The years are gathered first, so each update runs only after this query's rows have been
    // read.
    for (Datensatzgruppe rs =
             db.abfrage(QStringLiteral("select Jahr from Schläge where Jahr is not null and ID = ?"), {Wert(feldid)});
         !rs.eof(); rs.naechsterDatensatz())
        jahre << rs.feld(0).ganzzahl();
    for (qint64 jahr : jahre) fruchtfolgeaktualisieren(db, QString::number(feldid), jahr);
}
