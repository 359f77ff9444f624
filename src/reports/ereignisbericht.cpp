/*
 * Builds a plain-text event log per field of a scope: a block of the field's data, optionally its
 * parcel numbers, then one line per booking of each ticked kind. buchungszeile renders one booking
 * in cells sized to the caption from ereignisueberschrift, with an eight-character date key in
 * front. ereignisbericht sorts each field's lines by that key and cuts it off before output. The
 * first six entries of the Ereignisauswahl tick the kinds by their index in arten; the other named
 * entries add columns and sections. All reads run inside one read transaction, confirmed after the
 * last field.
 */
#include "reports/ereignisbericht.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/routinen.h"
#include "core/zahlspalten.h"

namespace {

// One booking kind: the table queried for it and the padding that turns its name into a
// 16-character column; its index in arten is also the index of its tick in the Ereignisauswahl.
struct Art {
    const char* tabelle;  // also the text of the kind column
    int auffuellen;       // blanks after the name up to 16 characters
};
// Each padding fills the name to 16 characters, e.g. Saat has 4 letters plus 12 blanks; index 0 is
// the one kind written without year, area or cost values.
const Art arten[6] = {{"Nährstoffmessung", 0}, {"Saat", 12},          {"Ernte", 11},
                      {"Düngung", 9},          {"Pflanzenschutz", 2}, {"Bodenbearbeitung", 0}};

// n(w, x): the number with two decimals in at most w characters, nothing in front.
QString n(int breite, const Wert& zahl) { return zahlspalte(breite, zahl).trimmed(); }

// The line of one booking, its eight-digit sort key in front.
QString buchungszeile(int art, const Datensatzgruppe& r, const Ereignisauswahl& kon) {
    auto f = [&r](const char* spalte) { return r.feld(QString::fromUtf8(spalte)); };
    // Numbers reach the column formatters as the database value itself, not as text.
    auto zahl = [&](const char* spalte) { return f(spalte); };
    auto text = [&](const char* spalte) { return feldtext(f(spalte)); };
    // For index 0 the year, area and cost cells are blanks of the same width as a filled cell, so
    // the columns stay aligned with the caption.
    const bool boden = art == 0;

    QString datum = datumergaenzen(text("Datum"));
    QString schluessel = QStringLiteral("00000000");
    // An undated booking fills the ten-character date column with blanks and keeps the fixed key
    // instead of a sortable date.
    if (datum.isEmpty()) {
        datum = QString(10, QLatin1Char(' '));
    } else {
        QString d = datum;
        schluessel = datumsortierbar(d);
    }
    QString z = schluessel + datum;
    // Each optional cell has its caption's width, e.g. the year cell is 7 characters: a
    // three-character separator and the year left-aligned in four, or seven blanks.
    if (kon[ehJahr]) z += boden ? QStringLiteral(" |     ") : QStringLiteral(" | ") + textlinksbuendig(text("Jahr"), 4);
    z += QStringLiteral(" | ") + QString::fromUtf8(arten[art].tabelle) +
         QString(arten[art].auffuellen, QLatin1Char(' '));
    if (kon[ehFlaeche])
        z += boden ? QStringLiteral(" |") + QString(9, QLatin1Char(' '))
                   : QStringLiteral(" | ") + flaechenspalte(8, zahl("Fläche_ha"));
    // One blank wider than the area and cost cells, matching the 12-character caption cell of
    // KOSTEN/ha.
    if (kon[ehKostenjeha])
        z += boden ? QStringLiteral(" |") + QString(10, QLatin1Char(' '))
                   : QStringLiteral(" | ") + zahlspalte(9, zahl("Gesamtkosten_ha"));
    if (kon[ehKosten])
        z += boden ? QStringLiteral(" |") + QString(9, QLatin1Char(' '))
                   : QStringLiteral(" | ") + zahlspalte(8, zahl("Gesamtkosten"));

    // The notes column holds the kind's own details: nutrient values, sown or harvested quantity
    // with its per-ha figure and species and variety, the agents applied, or the kind of work.
    switch (art) {
        case 0:
            z += QStringLiteral(" | Nmin=") + n(7, zahl("Nmin")) + QStringLiteral(" P2O5=") + n(7, zahl("P2O5")) +
                 QStringLiteral(" K2O=") + n(7, zahl("K2O")) + QStringLiteral(" MgO=") + n(7, zahl("MgO")) +
                 QStringLiteral(" ph=") + n(7, zahl("pH")) + QStringLiteral(" Schwefel=") + n(7, zahl("Schwefel")) +
                 QStringLiteral(" Kalk=") + n(7, zahl("Kalk"));
            break;
        case 1:
            z += QStringLiteral(" | ") + n(9, zahl("Saatmenge")) + QStringLiteral(" (") + n(9, zahl("Saatmenge_ha")) +
                 QStringLiteral(") ") + text("Saatgut_Art") + QStringLiteral(" / ") + text("Saatgut_Sorte");
            break;
        case 2:
            z += QStringLiteral(" | ") + n(9, zahl("Erntemenge")) + QStringLiteral(" (") + n(9, zahl("Erntemenge_ha")) +
                 QStringLiteral(") ") + text("Erntegut_Art") + QStringLiteral(" / ") + text("Erntegut_Sorte");
            break;
        case 3:
        case 4:
            z += QStringLiteral(" | ");
            // Up to five agent and quantity pairs; a pair whose agent name is empty is skipped and
            // leaves no gap in the text.
            for (int i = 1; i <= 5; ++i) {
                const QString mittel = feldtext(r.feld(QStringLiteral("Mittel_%1").arg(i)));
                if (mittel.isEmpty()) continue;
                z += mittel + QLatin1Char('=') + n(9, r.feld(QStringLiteral("Menge_%1").arg(i))) +
                     QStringLiteral("  ");
            }
            break;
        default:
            z += QStringLiteral(" | ") + text("Arbeitsart");
            break;
    }
    return z;
}

}  // namespace

QString ereignisueberschrift(const Ereignisauswahl& kon) {
    // The caption fixes the widths buchungszeile fills: ten for the date, then one cell per ticked
    // option, each opening with a separator.
    QString k = QStringLiteral("DATUM     ");
    if (kon[ehJahr]) k += QStringLiteral(" | JAHR");
    k += QStringLiteral(" | MASNAHMEN-ART   ");
    if (kon[ehFlaeche]) k += QStringLiteral(" |   FLÄCHE");
    if (kon[ehKostenjeha]) k += QStringLiteral(" | KOSTEN/ha");
    if (kon[ehKosten]) k += QStringLiteral(" |   KOSTEN");
    k += QStringLiteral(" | HINWEISE") + QString(20, QLatin1Char(' '));
    return k;
}

QStringList ereignisbericht(const Datenbank& db, const Sqlbedingung& umfang, const Zeitauswahl& zeit,
                            const Ereignisauswahl& kon, const std::function<void()>& schritt) {
    // Every field reads its bookings with statements of its own: one read transaction for the
    // whole report locks and checks the file once instead of once per statement.
    Transaktion lesen(db);
    Datensatzgruppe schlaege = db.abfrage(
        QStringLiteral("select Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, Eigentum, Vor_Frucht, Akt_Frucht, "
                       "Nach_Frucht, ID from Schläge") +
            umfang.text + QStringLiteral(" order by Schlag, Parzelle"),
        umfang.werte);
    QStringList aus;
    // A scope without a field gives an empty list, with no caption.
    if (schlaege.eof()) return aus;

    // Soil tests are dated only; the other kinds follow the crop years the caption line shows.
    const Sqlbedingung nachdatum = datumsbedingung(zeit, QStringLiteral("Datum"));
    // Without a year selection the other kinds are filtered by date, as index 0 always is.
    const Sqlbedingung nachjahr =
        zeit.jahre() ? zeitbedingung(zeit, QStringLiteral("Jahr"), QStringLiteral("Datum")) : nachdatum;
    const QString ueberschrift = ereignisueberschrift(kon);
    const int anzahl = schlaege.anzahl();
    int nr = 0;
    for (schlaege.ersterDatensatz(); !schlaege.eof(); schlaege.naechsterDatensatz()) {
        auto text = [&schlaege](const char* spalte) { return feldtext(schlaege.feld(QString::fromUtf8(spalte))); };
        // An area cell goes through its text and zahlausstring into a 10-character area column.
        auto flaeche = [&](const char* spalte) {
            QString t = text(spalte);
            return flaechenspalte(10, zahlausstring(t));
        };
        aus << QStringLiteral("Schlag:     ") + text("Schlag");
        aus << QStringLiteral("Parzelle:   ") + text("Parzelle");
        aus << QStringLiteral("Fläche:     ") + flaeche("Schlagfläche_ha");
        aus << QStringLiteral("Bewirtsch.: ") + flaeche("Fläche_Bew");
        aus << QStringLiteral("Eigentum:   ") + text("Eigentum");
        if (kon[ehFruchtfolge]) {
            aus << QStringLiteral("Frucht:     ") + text("Akt_Frucht");
            aus << QStringLiteral("Vorfrucht:  ") + text("Vor_Frucht");
            aus << QStringLiteral("Nachfrucht: ") + text("Nach_Frucht");
        }
        aus << QString();
        // The field ID is matched against the Kennung column of the parcel table and of every
        // booking table.
        const Wert id = schlaege.feld(QStringLiteral("ID"));

        if (kon[ehFlurnummern]) {
            // the parcel rows of the field's ID in every crop year
            Datensatzgruppe flur =
                db.abfrage(QStringLiteral("select Flurnummer, Größe_ha, Eigentum from Flurnummern where Kennung = ? "
                                          "order by Flurnummer"),
                           {id});
            if (!flur.eof()) {
                aus << QStringLiteral("FLURNUMMERN     GRÖSSE(ha) EIGENTUM");
                aus << QString(35, QLatin1Char('-'));
                for (flur.ersterDatensatz(); !flur.eof(); flur.naechsterDatensatz()) {
                    QString groesse = feldtext(flur.feld(1));
                    // Parcel number left-aligned in 16 characters, its size in a 10-wide number
                    // column, then the ownership text.
                    aus << textlinksbuendig(feldtext(flur.feld(0)), 16) + zahlspalte(10, zahlausstring(groesse)) +
                               QLatin1Char(' ') + feldtext(flur.feld(2));
                }
                aus << QString();
            }
        }

        aus << ueberschrift;
        aus << QString(ueberschrift.size(), QLatin1Char('-'));

        // Pairs of sort key and line; the key is built from the whole line, date key included, so
        // a field's lines order by date first and by the rest of the text after it.
        std::vector<std::pair<std::u32string, QString>> zeilen;
        for (int art = 0; art < 6; ++art) {
            if (!kon[art]) continue;
            const Sqlbedingung& zeitb = art == 0 ? nachdatum : nachjahr;
            Werte werte{id};
            werte += zeitb.werte;
            Datensatzgruppe r = db.abfrage(
                QStringLiteral("select * from %1 where Kennung = ?").arg(QString::fromUtf8(arten[art].tabelle)) +
                    zeitb.text,
                werte);
            for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz()) {
                QString z = buchungszeile(art, r, kon);
                zeilen.emplace_back(deutschsortschluessel(z), std::move(z));
            }
        }
        // one field's lines in the order of the whole line, key first, case-blind
        std::stable_sort(zeilen.begin(), zeilen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // mid(8) drops the date key; each printed line is cut to at most 200 characters.
        for (const auto& z : zeilen) aus << z.second.mid(8).left(200);

        ++nr;
        if (schritt) schritt();
        // Fields are separated by two blank lines and a # line; the last field gets none, which is
        // why nr is compared with anzahl.
        if (nr != anzahl) aus << QString() << QString() << QStringLiteral("#");
    }
    lesen.bestaetigen();
    return aus;
}
