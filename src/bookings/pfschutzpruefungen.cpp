/*
 * Checks the up to five products of a booking against their master rows and computes the end of
 * the waiting time. Every check walks the slots, skips unnamed ones and fetches the product's
 * first master row through mittelzeile, with the name bound in its stored form. It then appends
 * each offender followed by zeilenumbruch, and passes over a product missing from the master
 * table. jahresmaxliste also sums what earlier bookings already put on the field.
 */
#include "bookings/pfschutzpruefungen.h"

#include <QDate>

#include "core/globale.h"
#include "core/routinen.h"
#include "platform/katalog.h"

namespace {

// The first master row of the product (by its stored name), with the columns asked for; the
// table and columns are fixed names of the callers.
Datensatzgruppe mittelzeile(const Datenbank& db, const QString& spalten, const QString& mittel,
                            const QString& stammtabelle = QStringLiteral("StammPfSchutz")) {
    const Tabelle* t = Katalog::tabelle(stammtabelle);
    return db.abfrage(QStringLiteral("select %1 from \"%2\" where Mittel = ?").arg(spalten, t->name),
                      {feldtextsql(Wert(mittel))});
}

// Whitespace-only names count as unnamed here; wasserabstandliste and wartezeitende test isEmpty
// only, so they look such names up.
bool benannt(const QString& mittel) { return !mittel.trimmed().isEmpty(); }

}  // namespace

QString wasserabstandliste(const Datenbank& db, const Mittelslots& mittel, const QString& abstandzelle) {
    QString liste;
    QString zelle = abstandzelle;
    // Example: field cell 5 and a product needing 10 list the product as its name, " = 10 Meter";
    // a need of 0 or below skips the product.
    const float abstand = zahlausstring(zelle);
    for (const QString& m : mittel) {
        if (m.isEmpty()) continue;
        Datensatzgruppe rs = mittelzeile(db, QStringLiteral("Wasserabstand_m"), m);
        if (rs.eof()) continue;
        const QString text = feldtext(rs.feld(0));
        QString zahl = text;
        const float noetig = zahlausstring(zahl);
        if (noetig <= 0) continue;
        if (abstand < noetig) liste += m + QStringLiteral(" = ") + text + QStringLiteral(" Meter") + zeilenumbruch;
    }
    return liste;
}

bool letztesaat(const Datenbank& db, qint64 feldid, QString& frucht) {
    // The first row of the sorted seeds.
    bool gefunden = false;
    // limit 1 and the gefunden guard both keep only the row with the newest Datum.
    db.zeilenweise(QStringLiteral("select Saatgut_Art, Datum from Saat where Kennung = ? order by Datum desc limit 1"),
                   {Wert(feldid)}, [&](const std::vector<Wert>& zeile) {
                       if (gefunden) return;
                       frucht = feldtextsql(zeile[0]);
                       gefunden = true;
                   });
    return gefunden;
}

QString fruchtzulassungliste(const Datenbank& db, const Mittelslots& mittel, const QString& frucht) {
    QString liste;
    for (const QString& m : mittel) {
        if (!benannt(m)) continue;
        Datensatzgruppe rs =
            mittelzeile(db, QStringLiteral("Mittel, Anwendung_Frucht_1, Anwendung_Frucht_2, Anwendung_Frucht_3"), m);
        if (rs.eof()) continue;
        bool zugelassen = false;
        // Exact and case-sensitive, as the crop names are compared as texts.
        for (int i = 1; i <= 3; ++i) zugelassen = zugelassen || feldtextsql(rs.feld(i)) == frucht;
        if (!zugelassen) liste += m + zeilenumbruch;
    }
    return liste;
}

QString schutzgebietliste(const Datenbank& db, const QString& stammtabelle, const Mittelslots& mittel,
                          const QString& spalte) {
    QString liste;
    for (const QString& m : mittel) {
        if (!benannt(m)) continue;
        // `spalte` is one of two fixed column names of the caller.
        Datensatzgruppe rs = mittelzeile(db, QStringLiteral("Mittel, ") + spalte, m, stammtabelle);
        // Only "N" forbids; an empty flag, "n" or any other value lets the product pass.
        if (!rs.eof() && feldtextsql(rs.feld(1)) == QStringLiteral("N")) liste += m + zeilenumbruch;
    }
    return liste;
}

QString zulassungliste(const Datenbank& db, const Mittelslots& mittel, const QString& datum) {
    QString liste;
    QString buchung = feldtextsql(Wert(datum));
    // Dates are compared as the texts datumsortierbar makes of them.
    const QString buchungtag = datumsortierbar(buchung);
    for (const QString& m : mittel) {
        if (!benannt(m)) continue;
        Datensatzgruppe rs = mittelzeile(db, QStringLiteral("Mittel, Zulassung_bis"), m);
        if (rs.eof()) continue;
        QString bis = feldtextsql(rs.feld(1));
        // A product without a valid approval end is not checked.
        if (gueltigesdatum(bis).isEmpty()) continue;
        const QString text = bis;
        // Strictly before: an approval ending on the booking day is not listed.
        if (datumsortierbar(bis) < buchungtag)
            liste += m + QStringLiteral(" (zugelassen bis ") + text + QStringLiteral(")") + zeilenumbruch;
    }
    return liste;
}

QString jahresmaxliste(const Datenbank& db, const QString& stammtabelle, const QString& buchungstabelle,
                       const QString& einheit, const Mittelslots& mittel, const std::array<float, 5>& mengeha,
                       qint64 jahr, qint64 feldid) {
    const QString buchungen = Katalog::tabelle(buchungstabelle)->name;
    QString liste;
    for (int n = 0; n < 5; ++n) {
        const QString& m = mittel[n];
        if (!benannt(m)) continue;
        Datensatzgruppe rs = mittelzeile(db, QStringLiteral("Mittel, Jahresmaxmenge"), m, stammtabelle);
        if (rs.eof()) continue;
        QString maxtext = feldtextsql(rs.feld(1));
        const float max = zahlausstring(maxtext);
        // A product without a positive maximum is not checked.
        if (max <= 0) continue;
        const QString schluessel = feldtextsql(Wert(m));
        float bisher = 0;
        // All five slot columns are summed, as earlier bookings may hold the product in any slot.
        // Example: 2.0 in slot 1 and 1.5 in slot 4 this year, 1.0 entered now and a maximum of 4
        // give 4.5, and the entry names the excess 0.50 with two decimals.
        for (int k = 1; k <= 5; ++k)
            bisher +=
                float(db.wert(QStringLiteral("select sum(Menge_%1_ha) from \"%2\" where Mittel_%1 = ? and Jahr = ? "
                                             "and Kennung = ?")
                                  .arg(k)
                                  .arg(buchungen),
                              {schluessel, Wert(jahr), Wert(feldid)})
                          .zahl());
        // Only this slot's amount is added, so the same product typed into two slots is checked
        // twice, each time with its own slot amount.
        const float gesamt = bisher + mengeha[n];
        if (gesamt > max)
            liste += m + QStringLiteral(" um ") + zahlformatieren(Wert(gesamt - max), 2) + einheit + zeilenumbruch;
    }
    return liste;
}

QString wartezeitende(const Datenbank& db, const Mittelslots& mittel, const QString& datum) {
    const QDate tag = datumausText(datum);
    QDate ende;
    for (const QString& m : mittel) {
        // An invalid booking date skips every slot, so the result is "".
        if (m.isEmpty() || !tag.isValid()) continue;
        Datensatzgruppe rs = mittelzeile(db, QStringLiteral("Wartezeit_bis_Ernte_Tage"), m);
        if (rs.eof()) continue;
        QString tage = feldtext(rs.feld(0));
        const float t = zahlausstring(tage);
        if (t <= 0) continue;
        // The cast drops fractions of a day, so 2.7 days become 2. Waiting times of 14 and 35 days
        // give the date 35 days after the booking, because the latest end among the slots is kept.
        const QDate kandidat = tag.addDays(qint64(t));
        if (!ende.isValid() || kandidat > ende) ende = kandidat;
    }
    return ende.isValid() ? ende.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}
