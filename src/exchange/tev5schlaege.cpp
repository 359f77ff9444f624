// The fields of version 5: the year index files TEV<y>.5, the field records of SCHLAGRE.TV5
// with their parcels and nematode findings, and the crop plans of ANBAU.TV5.
#include "exchange/tev5uebernahme.h"
#include "platform/dateien.h"
#include "platform/programmordner.h"
#include "platform/wert.h"

namespace {

// Byte length of one SCHLAGRE.TV5 record. It covers the offsets read below, up to the 15-byte text
// at 632.
constexpr int kschlagsatz = 647;
constexpr int kanbausatz = 102;

// For example, year 2005 gives "TEV2005.5".
QString jahresdatei(int y) { return QStringLiteral("TEV%1.5").arg(y); }

// The field lines of a year index file (after its two head lines); none when there is no file.
QStringList schlagzeilen(const Tev5Lauf& lauf, int y, bool* vorhanden = nullptr) {
    Tev5Textdatei d(lauf.datei(jahresdatei(y)));
    if (vorhanden) *vorhanden = d.vorhanden();
    QStringList z = d.zeilen();
    // mid(2) on a list of two lines or fewer gives an empty list, so a head-only or missing file
    // yields no fields.
    return z.mid(2);
}

// The year scan: the range of years with an index file and one line per field, from the
// highest year down, the first line met for each text of characters 62 to 66.
void jahresuchen(Tev5Lauf& lauf) {
    // Both years stay 0 when no index file exists from 1990 to 2010. The callers below test
    // niedrigstesjahr > 0.
    lauf.niedrigstesjahr = lauf.hoechstesjahr = 0;
    lauf.lischlaege.clear();
    QSet<QString> bekannt;
    // Only 2010 down to 1990 is scanned. hoechstesjahr is set once, at the first year found, while
    // niedrigstesjahr is overwritten at each year found, so it ends at the lowest.
    for (int y = 2010; y >= 1990; --y) {
        bool vorhanden = false;
        const QStringList zeilen = schlagzeilen(lauf, y, &vorhanden);
        if (!vorhanden) continue;
        if (lauf.hoechstesjahr == 0) lauf.hoechstesjahr = y;
        lauf.niedrigstesjahr = y;
        for (const QString& z : zeilen) {
            // The key is the untrimmed text, so " 12" and "12 " count as different fields.
            const QString nummer = tev5spalten(z, 62, 66);
            if (bekannt.contains(nummer)) continue;
            bekannt.insert(nummer);
            lauf.lischlaege << z;
        }
    }
}

QString eigentum(const QString& zeile) {
    const QString c = tev5spalten(zeile, 61, 61);
    // Only G or V in character 61 means leased in or leased out. Any other character, a blank
    // included, means own land.
    if (c == QLatin1String("G")) return QStringLiteral("gepachtet");
    if (c == QLatin1String("V")) return QStringLiteral("verpachtet");
    return QStringLiteral("eigen");
}

QString lage(int code) {
    static const char* const texte[] = {"Nord", "Nord-Ost", "Ost", "Süd-Ost", "Süd", "Süd-West", "West", "Nord-West"};
    // Codes 0 to 7 run clockwise from north. Any other code gives "", and then no entry is added
    // to Liste_Geogr_Lage.
    return code >= 0 && code <= 7 ? QString::fromUtf8(texte[code]) : QString();
}

// Only 1 means yes; 0, negative or other values give "N".
QString jn(int flag) { return flag == 1 ? QStringLiteral("J") : QStringLiteral("N"); }

// The field's picture, taken into the program folder; the path for Grafikdatei or "".
QString bildkopieren(Tev5Lauf& lauf, const QString& zeile) {
    const QString name = QStringLiteral("TEV%1.JPG").arg(Tev5Lauf::satznummertext(zeile));
    const QString quelle = lauf.datei(name);
    // An empty path from lauf.datei means no picture is copied and Grafikdatei stays empty.
    if (quelle.isEmpty()) return QString();
    lauf.dateivormerken(quelle, name);
    // The picture is only marked for copying here. The stored path is the program folder plus the
    // name, cut to 80 characters.
    return (lauf.programmordner + name).left(80);
}

void schlagschreiben(Tev5Lauf& lauf, const QString& zeile, int y, const Tev5Satz& s, int n) {
    const QString besitz = eigentum(zeile);
    // The area comes from characters 53 to 59 of the index line, not from the record, and it fills
    // both Schlagfläche_ha and Fläche_Bew.
    const double flaeche = tev5zahl(tev5spalten(zeile, 53, 59));
    const QString geogr = lage(s.ganzzahl(328));
    auto bewertung = [&](int versatz) {
        const int b = s.ganzzahl(versatz);
        // Codes 0 to 4 index bewertungstexte; any other code gives "".
        return b >= 0 && b <= 4 ? lauf.bewertungstexte[b] : QString();
    };
    if (!geogr.isEmpty()) lauf.listeneintrag(geogr, QStringLiteral("Liste_Geogr_Lage"));
    const QString bild = bildkopieren(lauf, zeile);

    Zeilenschreiber& r = lauf.tabelle(QStringLiteral("Schläge"));
    // The row belongs to the crop year after the index year y, like the booking and parcel rows.
    r.setze(QStringLiteral("Jahr"), y + 1);
    r.setze(QStringLiteral("ID"), n);
    r.setze(QStringLiteral("Schlag"), trimok(tev5spalten(zeile, 1, 25)));
    r.setze(QStringLiteral("Parzelle"), trimok(tev5spalten(zeile, 27, 51)));
    r.setze(QStringLiteral("Schlagfläche_ha"), flaeche);
    r.setze(QStringLiteral("Fläche_Bew"), flaeche);
    r.setze(QStringLiteral("DB_Faktor"), s.zahl(330));
    r.setze(QStringLiteral("Gemarkung"), QString());
    r.setze(QStringLiteral("Gemarkungsnr"), trimok(s.text(632, 15)));
    r.setze(QStringLiteral("Eigentum"), besitz);
    r.setze(QStringLiteral("Pächter_Schlag"), QString());
    r.setze(QStringLiteral("Selektiert"),
            tev5spalten(zeile, 60, 60) == QLatin1String("*") ? QStringLiteral("X") : QString());
    r.setze(QStringLiteral("Bewirtschaftet"), QStringLiteral("J"));
    for (const char* c : {"L_Saat", "L_Ernte", "L_Düngung", "L_PfSchutz"}) r.setze(QString::fromUtf8(c), Wert());
    for (const char* c : {"Vor_Frucht", "Akt_Frucht", "Nach_Frucht"}) r.setze(QString::fromUtf8(c), QString());
    r.setze(QStringLiteral("Bodenart"), s.ganzzahl(320));
    r.setze(QStringLiteral("Bodeneigenschaft"), bewertung(322));
    r.setze(QStringLiteral("Staunässe"), bewertung(324));
    r.setze(QStringLiteral("Pflugsohle"), bewertung(326));
    r.setze(QStringLiteral("Stichwort"), QString());
    r.setze(QStringLiteral("Krumentiefe_cm"), s.zahl(350));
    r.setze(QStringLiteral("Waldschatten_P"), s.zahl(354));
    r.setze(QStringLiteral("Humusgehalt_P"), s.zahl(334));
    r.setze(QStringLiteral("Sandgehalt_P"), s.zahl(338));
    r.setze(QStringLiteral("Tongehalt_P"), s.zahl(342));
    r.setze(QStringLiteral("Steinbesatz_P"), s.zahl(346));
    r.setze(QStringLiteral("Hofentfernung_km"), s.zahl(358));
    r.setze(QStringLiteral("Höhe_NN_m"), s.zahl(362));
    r.setze(QStringLiteral("Feldlänge_m"), s.zahl(366));
    r.setze(QStringLiteral("Feldbreite_m"), s.zahl(370));
    r.setze(QStringLiteral("Hangneigung_P"), s.zahl(374));
    r.setze(QStringLiteral("Geogr_Lage"), geogr);
    r.setze(QStringLiteral("Gewässerabstand_m"), 0);
    r.setze(QStringLiteral("Tallage"), jn(s.ganzzahl(418)));
    r.setze(QStringLiteral("Windlage"), jn(s.ganzzahl(420)));
    r.setze(QStringLiteral("Wasserschutzgebiet"), jn(s.ganzzahl(422)));
    r.setze(QStringLiteral("Anmerkungen"), trimok(s.text(120, 200)));
    r.setze(QStringLiteral("Grafikdatei"), bild);
    r.speichern();
}

// There are two finding slots, at bytes 0 and 60, each a 10-character date followed by a
// 50-character remark. A slot whose date does not parse is skipped, so an empty record writes
// nothing.
void nematodenschreiben(Tev5Lauf& lauf, const Tev5Satz& s, int n) {
    for (int versatz : {0, 60}) {
        const QDate datum = datumausText(s.text(versatz, 10));
        if (!datum.isValid()) continue;
        Zeilenschreiber& r = lauf.tabelle(QStringLiteral("Nemathoden"));
        r.setze(QStringLiteral("Datum"), datum);
        r.setze(QStringLiteral("Bemerkung"), trimok(s.text(versatz + 10, 50)));
        r.setze(QStringLiteral("Kennung"), n);
        r.speichern();
    }
}

void flurnummernschreiben(Tev5Lauf& lauf, const Tev5Satz& s, int n, int y, const QString& besitz) {
    for (int p = 0; p < 10; ++p) {
        // There are ten parcel slots. The numbers are 15-byte texts at 442, 457, up to 577, and
        // the sizes are floats at 592, 596, up to 628. Slots with a blank number are skipped.
        const QString nummer = s.text(442 + 15 * p, 15);
        if (nummer.trimmed().isEmpty()) continue;
        Zeilenschreiber& r = lauf.tabelle(QStringLiteral("Flurnummern"));
        r.setze(QStringLiteral("Flurnummer"), trimok(nummer));
        r.setze(QStringLiteral("Größe_ha"), s.zahl(592 + 4 * p));
        r.setze(QStringLiteral("Eigentum"), besitz);
        r.setze(QStringLiteral("Kennung"), n);
        r.setze(QStringLiteral("Jahr"), y + 1);
        r.setze(QStringLiteral("Pächter_Flurnr"), QString());
        r.speichern();
    }
}

}  // namespace

bool tev5schlaegeuebernehmen(Tev5Lauf& lauf) {
    // This must run first. It sets the year range used by the loop below and fills lischlaege,
    // which tev5anbauplanunguebernehmen reads.
    jahresuchen(lauf);
    lauf.protokollieren(QStringLiteral("Die Schläge wurden eingelesen."));
    lauf.protokollieren(
        QStringLiteral("Die Schläge mit Nemathoden und Flurnummern werden in die Datenbasis übertragen."));
    // The record file is read once for all years. When it is missing, every record is empty and
    // rows are still written from the index lines, with zeros and blanks.
    const Tev5Satzdatei satzdatei(lauf.datei(QStringLiteral("SCHLAGRE.TV5")), kschlagsatz);
    // The niedrigstesjahr > 0 test skips the loop entirely when no index file was found.
    for (int y = lauf.niedrigstesjahr; lauf.niedrigstesjahr > 0 && y <= lauf.hoechstesjahr; ++y) {
        // Each year's index is read again, so a field listed in several years gets Schläge and
        // Flurnummern rows for each of those years.
        for (const QString& zeile : schlagzeilen(lauf, y)) {
            const int n = lauf.satznummer(zeile);
            const Tev5Satz s = satzdatei.satz(n);
            schlagschreiben(lauf, zeile, y, s, n);
            // Nematode findings are written once per field, in the lowest year. A field missing
            // from that year's index gets none.
            if (y == lauf.niedrigstesjahr) nematodenschreiben(lauf, s, n);
            flurnummernschreiben(lauf, s, n, y, eigentum(zeile));
        }
    }
    return true;
}

bool tev5anbauplanunguebernehmen(Tev5Lauf& lauf) {
    const Tev5Satzdatei anbau(lauf.datei(QStringLiteral("ANBAU.TV5")), kanbausatz);
    // This walks the one line per field collected by jahresuchen, so it relies on
    // tev5schlaegeuebernehmen having run first.
    for (const QString& zeile : lauf.lischlaege) {
        const int n = lauf.satznummer(zeile);
        const Tev5Satz s = anbau.satz(n);
        // The 16-bit value at byte 100 chooses the layout. 0 means ten year slots, given as
        // 4-character year texts at bytes 0 to 39. Any other value means only slot 0, as a plan
        // that holds until 2099.
        const bool einzeljahre = s.ganzzahl(100) == 0;
        const int letzte = einzeljahre ? 9 : 0;
        for (int j = 0; j <= letzte; ++j) {
            const double y = tev5zahl(s.text(4 * j, 4));
            for (int k = 0; k < 3; ++k) {
                // The crop code for crop position k and year slot j is at 40 + 20k + 2j; for
                // example, k = 1 and j = 3 gives byte 66. Negative codes are skipped, as are years
                // not strictly between 1900 and 2099.
                const int c = s.ganzzahl(40 + 20 * k + 2 * j);
                if (c < 0 || !(y > 1900 && y < 2099)) continue;
                const int jahr = static_cast<int>(y) + 1;
                Zeilenschreiber& r = lauf.tabelle(QStringLiteral("Anbauplanung"));
                r.setze(QStringLiteral("Jahr_von"), jahr);
                r.setze(QStringLiteral("Jahr_bis"), einzeljahre ? jahr : 2099);
                // The same code c looks up both the crop name and the variety name.
                r.setze(QStringLiteral("Fruchtart"), lauf.listenname(Tev5Liste::Fruchtarten, c));
                r.setze(QStringLiteral("Fruchtsorte"), lauf.listenname(Tev5Liste::Fruchtsorten, c));
                r.setze(QStringLiteral("Nutzungscode"), QString());
                // Only position k = 0 is marked as the main crop.
                r.setze(QStringLiteral("Hauptfrucht"), k == 0 ? QStringLiteral("J") : QStringLiteral("N"));
                for (int i = 1; i <= 3; ++i) {
                    r.setze(QStringLiteral("Erf_PfSchutz_%1").arg(i), QString());
                    r.setze(QStringLiteral("Pf_Durchgänge_%1").arg(i), 0);
                    r.setze(QStringLiteral("Erf_Düngemittel_%1").arg(i), QString());
                    r.setze(QStringLiteral("Dünge_Durchgänge_%1").arg(i), 0);
                }
                r.setze(QStringLiteral("Kennung"), n);
                r.speichern();
            }
        }
    }
    return true;
}
