/*
 * Builds the plain-text lines of the storage documentation for the marked stores and one crop
 * year. lagerdokumentationzeilen hands each marked store to lagerblock. lagerblock writes a head
 * with the holder's settings, then every ticked section, reading the store's bookings through
 * lagerdokubuchungen in date order. Columns are aligned by padding each field to a fixed width, so
 * each header and its rows must use matching widths. Blocks are separated by a line holding only
 * "#", and each block ends with the date and signature line.
 */
#include "farm/lagerdokutext.h"

#include "core/einstellung.h"
#include "core/globale.h"
#include "core/routinen.h"

namespace {

QString L(const QString& t, int n) { return textlinksbuendig(t, n); }
QString R(const QString& t, int n) { return textrechtsbuendig(t, n); }

QString feld(const Datensatzgruppe& r, const char* spalte) { return feldtextsql(r.feld(QString::fromUtf8(spalte))); }

void einauslagern(QStringList& z, const Datenbank& db, qint64 id, int jahr, bool aus) {
    z << (aus ? QStringLiteral("AUSLAGERN") : QStringLiteral("EINLAGERUNGEN"));
    // The header labels are padded to the same widths as the row fields below: 12, 21 and 21, then
    // 31, 21 and 21.
    z << QStringLiteral("DATUM       ") + L(QStringLiteral("FRUCHTART"), 21) + L(QStringLiteral("FRUCHTSORTE"), 21) +
             QStringLiteral("MENGE_DT FEUCHTE% ") +
             L(aus ? QStringLiteral("ABNEHMER") : QStringLiteral("HERKUNFT"), 31) +
             L(QStringLiteral("LIEFERSCHEIN"), 21) + L(QStringLiteral("ANWENDER"), 21) + QStringLiteral("BEMERKUNG");
    // The quantities are summed so that a total line can follow the rows.
    float summe = 0;
    int anzahl = 0;
    for (Datensatzgruppe r = lagerdokubuchungen(
             db, aus ? QStringLiteral("Lager_Auslagern") : QStringLiteral("Lager_Einlagern"), id, jahr);
         !r.eof(); r.naechsterDatensatz()) {
        const float menge = zahlausstring(feld(r, "Menge_dt"));
        summe += menge;
        ++anzahl;
        z << L(feld(r, "Datum"), 12) + L(feld(r, "Fruchtart"), 21) + L(feld(r, "Fruchtsorte"), 21) +
                 zahlspalte(8, menge) + R(feld(r, "Feuchte"), 6) + QStringLiteral("    ") +
                 L(feld(r, aus ? "Abnehmer" : "Herkunft"), 31) + L(feld(r, "Lieferschein"), 21) +
                 L(feld(r, "Anwender"), 21) + feld(r, "Bemerkung");
    }
    // The total needs at least two rows and a nonzero sum; for 120 and 80.5 dt it prints 200.5.
    // "Gesamt" plus 48 spaces is 54 characters, the width of date, crop and variety (12 + 21 +
    // 21), so the sum starts at the quantity column.
    if (anzahl >= 2 && summe != 0) z << QStringLiteral("Gesamt") + QString(48, QLatin1Char(' ')) + zahlspalte(8, summe);
}

void hygiene(QStringList& z, const Datenbank& db, qint64 id, int jahr) {
    z << QStringLiteral("LEBENSMITTELHYGIENE");
    z << L(QStringLiteral("HINWEIS"), 75) + QStringLiteral("ERLEDIGT");
    // Without any hygiene booking for the store and year, only the two heading lines appear.
    if (const auto auswahl = hygieneauswahl(db, id, jahr))
        for (const auto& [frage, antwort] : hygieneantworten(*auswahl)) z << L(frage, 75) + antwort;
}

void lagerblock(QStringList& z, const Datenbank& db, const Dokulager& l, int jahr, const std::array<bool, 8>& a) {
    // Holder texts are cut to 30 characters before being padded to 32, which keeps the store
    // column at one position.
    auto halter = [](einstellung::Text t) { return L(einstelltexte[t].left(30), 32); };
    z << QStringLiteral("Lagerdokumentation EUREPGAP") << QString();
    z << L(QStringLiteral("BETRIEB"), 44) + L(QStringLiteral("LAGERRAUM / LAGERBEZEICHNUNG"), 46) +
             QStringLiteral("ERNTEJAHR ") + QString::number(jahr);
    z << L(QStringLiteral("Betriebsnr:"), 12) + halter(einstellung::EurepgapBetriebsnummer) +
             L(QStringLiteral("Lager:"), 14) + l.lager;
    // The label Vorh. Inhalt is always printed, but its value only when section 1 is ticked.
    z << L(QStringLiteral("Name:"), 12) + halter(einstellung::Inhabername) + L(QStringLiteral("Vorh. Inhalt:"), 14) +
             (a[1] ? vorherigerlagerinhalt(db, jahr) : QString());
    z << L(QStringLiteral("Straße:"), 12) + halter(einstellung::Inhaberstrasse);
    z << L(QStringLiteral("PLZ + Ort:"), 12) + halter(einstellung::InhaberOrt);
    z << QString() << QString();

    // Section 0 writes the intakes first, then the removals, each with its own total.
    if (a[0]) {
        einauslagern(z, db, l.id, jahr, false);
        z << QString();
        einauslagern(z, db, l.id, jahr, true);
        z << QString() << QString();
    }
    if (a[2]) {
        Datensatzgruppe r = lagerdokubuchungen(db, QStringLiteral("Lager_Reinigung"), l.id, jahr);
        // The yes/no mark tells whether the store had any cleaning that year. The column header
        // follows only when it did.
        z << QStringLiteral("REINIGUNGEN   ") + janeinmarke(!r.eof());
        if (!r.eof())
            z << L(QStringLiteral("DATUM"), 12) + L(QStringLiteral("VERFAHREN"), 69) +
                     L(QStringLiteral("SONSTIGES"), 21) + L(QStringLiteral("REINIGUNGSMITTEL"), 21) +
                     L(QStringLiteral("ANWENDER"), 21) + QStringLiteral("BEMERKUNG");
        for (; !r.eof(); r.naechsterDatensatz())
            z << L(feld(r, "Datum"), 12) + L(verfahrenkaesten(feld(r, "Verfahren")), 69) + L(feld(r, "Sonstiges"), 21) +
                     L(feld(r, "Reinigungsmittel"), 21) + L(feld(r, "Anwender"), 21) + feld(r, "Bemerkung");
        z << QString() << QString();
    }
    if (a[3]) {
        // Drying prints only the yes/no mark; the rows of its bookings are not listed.
        z << QStringLiteral("TROCKNUNG ERNTEGUT   ") +
                 janeinmarke(!lagerdokubuchungen(db, QStringLiteral("Lager_Trocknung"), l.id, jahr).eof());
        z << QString() << QString();
    }
    if (a[4]) {
        z << QStringLiteral("BEHANDLUNGEN / AUFBEREITUNGEN / LAGERSCHUTZ");
        z << L(QStringLiteral("DATUM"), 12) + L(QStringLiteral("PRÄPARAT"), 21) + L(QStringLiteral("WIRKSTOFF"), 21) +
                 QStringLiteral("MENGE_KG  ") + L(QStringLiteral("GRUND"), 21) + L(QStringLiteral("METHODE"), 21) +
                 L(QStringLiteral("ANWENDER"), 21) + QStringLiteral("BEMERKUNG");
        for (Datensatzgruppe r = lagerdokubuchungen(db, QStringLiteral("Lager_Behandlung"), l.id, jahr); !r.eof();
             r.naechsterDatensatz())
            z << L(feld(r, "Datum"), 12) + L(feld(r, "Präparat"), 21) + L(feld(r, "Wirkstoff"), 21) +
                     zahlspalte(8, zahlausstring(feld(r, "Menge_kg"))) + QStringLiteral("  ") +
                     L(feld(r, "Grund"), 21) + L(feld(r, "Methode"), 21) + L(feld(r, "Anwender"), 21) +
                     feld(r, "Bemerkung");
        z << QString() << QString();
    }
    // Section 5 covers both ventilation and temperature measurement.
    if (a[5]) {
        z << QStringLiteral("BELÜFTUNGEN");
        z << L(QStringLiteral("DATUM"), 12) + QStringLiteral("DAUER ") + L(QStringLiteral("ANWENDER"), 21) +
                 QStringLiteral("BEMERKUNG");
        for (Datensatzgruppe r = lagerdokubuchungen(db, QStringLiteral("Lager_Belueftung"), l.id, jahr); !r.eof();
             r.naechsterDatensatz())
            z << L(feld(r, "Datum"), 12) + R(feld(r, "Dauer_Std"), 4) + QStringLiteral("  ") +
                     L(feld(r, "Anwender"), 21) + feld(r, "Bemerkung");
        z << QString() << QString();
        z << QStringLiteral("TEMPERATURMESSUNG");
        z << L(QStringLiteral("Datum"), 12) + QStringLiteral("PROD.TEMP  AUSSENTEMP  ") +
                 L(QStringLiteral("ANWENDER"), 21) + QStringLiteral("BEMERKUNG");
        for (Datensatzgruppe r = lagerdokubuchungen(db, QStringLiteral("Lager_Temperatur"), l.id, jahr); !r.eof();
             r.naechsterDatensatz())
            z << L(feld(r, "Datum"), 12) + R(feld(r, "Produkttemperatur"), 5) + R(feld(r, "Aussentemperatur"), 12) +
                     QString(6, QLatin1Char(' ')) + L(feld(r, "Anwender"), 21) + feld(r, "Bemerkung");
        z << QString() << QString();
    }
    if (a[6]) {
        z << QStringLiteral("LAGERKONTROLLEN / LAGERÜBERWACHUNGEN");
        z << L(QStringLiteral("DATUM"), 12) + L(QStringLiteral("MASNAHME"), 21) + QStringLiteral("ANWENDER");
        for (Datensatzgruppe r = lagerdokubuchungen(db, QStringLiteral("Lager_Ueberwachung"), l.id, jahr); !r.eof();
             r.naechsterDatensatz())
            z << L(feld(r, "Datum"), 12) + L(feld(r, "Masnahme"), 21) + feld(r, "Anwender");
        z << QString() << QString();
    }
    if (a[7]) {
        hygiene(z, db, l.id, jahr);
        z << QString() << QString();
    }
    // The signature line ends every block, even when no section is ticked.
    z << QString();
    z << QStringLiteral("Datum:_____________   Unterschrift:________________________________________");
}

}  // namespace

QStringList lagerdokumentationzeilen(const Datenbank& db, const QList<Dokulager>& lager, int jahr,
                                     const std::array<bool, 8>& abschnitte) {
    QStringList z;
    // The stores are walked from last to first. After each block the inner loop looks for a marked
    // store before r, which will be the next block, and only then adds the "#" separator. With A
    // marked, B unmarked and C marked, this gives C's block, "#", A's block, with nothing after
    // the last block.
    for (int r = static_cast<int>(lager.size()) - 1; r >= 0; --r) {
        if (!lager[r].markiert) continue;
        lagerblock(z, db, lager[r], jahr, abschnitte);
        bool weiterer = false;
        for (int o = 0; o < r && !weiterer; ++o) weiterer = lager[o].markiert;
        if (weiterer) z << QStringLiteral("#");
    }
    return z;
}

Datensatzgruppe lagerdokubuchungen(const Datenbank& db, const QString& tabelle, qint64 id, int jahr) {
    // Ordering by ID as well fixes the order of bookings that share a date.
    return db.abfrage(QStringLiteral("select * from ") + tabelle +
                          QStringLiteral(" where Kennung = ? and Jahr = ? order by Datum, ID"),
                      {id, jahr});
}

QString vorherigerlagerinhalt(const Datenbank& db, int jahr) {
    // Removals are checked before intakes. The first table with a booking in the year before wins,
    // and within it the latest booking by date and then ID. The query filters only by year, so
    // every store's block shows the same text. For crop year 2024, a 2023 removal of Weizen /
    // Sorte A gives "Weizen / Sorte A".
    for (const char* tabelle : {"Lager_Auslagern", "Lager_Einlagern"}) {
        Datensatzgruppe r =
            db.abfrage(QStringLiteral("select Fruchtart, Fruchtsorte from ") + QString::fromUtf8(tabelle) +
                           QStringLiteral(" where Jahr = ? order by Datum desc, ID desc limit 1"),
                       {jahr - 1});
        if (!r.eof())
            return feldtext(r.feld(QStringLiteral("Fruchtart"))).trimmed() + QStringLiteral(" / ") +
                   feldtext(r.feld(QStringLiteral("Fruchtsorte"))).trimmed();
    }
    return {};
}

QString janeinmarke(bool ja) {
    return ja ? QStringLiteral("[X] Ja     [ ] Nein") : QStringLiteral("[ ] Ja     [X] Nein");
}

QString verfahrenkaesten(const QString& v) {
    // Box i is ticked when character i is "1". A shorter text leaves the remaining boxes blank, so
    // "101" ticks Besen and HD-Reiniger.
    auto m = [&](int i) {
        return i < v.size() && v.at(i) == QLatin1Char('1') ? QStringLiteral("X") : QStringLiteral(" ");
    };
    return QStringLiteral("[") + m(0) + QStringLiteral("]Besen  [") + m(1) + QStringLiteral("]Staubsauger  [") + m(2) +
           QStringLiteral("]HD-Reiniger  [") + m(3) + QStringLiteral("]Schlauch  [") + m(4) +
           QStringLiteral("]Sonstiges");
}

std::optional<QString> hygieneauswahl(const Datenbank& db, qint64 id, int jahr) {
    // Only the latest hygiene booking of the store and year counts, ordered by date and then ID.
    Datensatzgruppe r = db.abfrage(QStringLiteral("select Auswahl from Lager_Hygiene where Kennung = ? and Jahr = ? "
                                                  "order by Datum desc, ID desc limit 1"),
                                   {id, jahr});
    if (r.eof()) return std::nullopt;
    return feldtextsql(r.feld(QStringLiteral("Auswahl")));
}

QList<QPair<QString, QString>> hygieneantworten(const QString& auswahl) {
    // One mark per character of the Auswahl; a box past its end stays empty between its brackets.
    QString marken;
    for (QChar c : auswahl) marken += c == QLatin1Char('1') ? QLatin1Char('X') : QLatin1Char(' ');
    // Positions count from 1, as in the question table below.
    auto m = [&](int p) { return p <= marken.size() ? QString(marken.at(p - 1)) : QString(); };
    struct Frage {
        QString text;
        int erste;
        int boxen;
    };
    // The starts and counts match hygieneboxen shifted by one. Example: Auswahl "100101" gives the
    // marks "X  X X". Question 1 then reads [X] Ja [ ] Nein, questions 2 and 3 read Nein, and
    // question 4, which starts past the six characters, shows all three boxes as [].
    const QList<Frage> fragen = {
        {QStringLiteral("Ist der Lagerraum hygienisch geeignet zur Lebensmittellagerung?"), 1, 2},
        {QStringLiteral("Wurde Risikoanalyse wg. Verunreinigung durch Tiere ausgeführt?"), 3, 2},
        {QStringLiteral("Wurde Risikoanalyse wg. Verunreinigung durch sonst. Einflüsse ausgeführt?"), 5, 2},
        {QStringLiteral("Wurde eine Nagetierbekämpfung durchgeführt?"), 7, 3},
        {QStringLiteral("Wurde Maßnahmen zur Vogelflugverhinderung durchgeführt?"), 10, 3},
        {QStringLiteral("Wurde Zugangsmöglichkeiten für Haustiere beschränkt?"), 13, 3},
        {QStringLiteral("Wurden Maßnahmen zur Verhinderung von Glasbruch durchgeführt?"), 16, 3},
    };
    QList<QPair<QString, QString>> antworten;
    for (const Frage& f : fragen) {
        QString k =
            QStringLiteral("[") + m(f.erste) + QStringLiteral("] Ja   [") + m(f.erste + 1) + QStringLiteral("] Nein");
        if (f.boxen == 3) k += QStringLiteral("   [") + m(f.erste + 2) + QStringLiteral("] Nicht relevant");
        antworten.append({f.text, k});
    }
    return antworten;
}
