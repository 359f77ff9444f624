// The side records of version 5 after the bookings: lessees and field notes, repairs,
// purchases and sales, soil tests, appointments, depreciation objects, stock, and the copies
// of the content-class and farm-gate files.
#include <QFileInfo>
#include <cmath>

#include "core/gehaltsklassen.h"
#include "core/zeitraum.h"
#include "exchange/tev5uebernahme.h"
#include "platform/dateien.h"
#include "platform/programmordner.h"
#include "platform/wert.h"

namespace {

// A date text that is a valid date in the German format, as a date; Null otherwise.
Wert datum(const QString& text) {
    // An invalid or empty text gives the Null value, which the callers below use as their signal
    // to skip a record.
    const QDate d = datumausText(text);
    return d.isValid() ? Wert(d) : Wert();
}

// Both helpers cut columns von to bis out of a fixed-width line: spaltenzahl reads them as a
// number through tev5zahl, and spaltentext passes them through trimok.
Wert spaltenzahl(const QString& zeile, int von, int bis) { return Wert(tev5zahl(tev5spalten(zeile, von, bis))); }
QString spaltentext(const QString& zeile, int von, int bis) { return trimok(tev5spalten(zeile, von, bis)); }

// The crop year of a date by the crop-year rule in force.
Wert wirtschaftsjahrvon(const QString& datumstext) {
    // Only the returned crop-year text is used, and its leading number becomes the year; jahr and
    // modus exist only for the call.
    QString d = datumstext, jahr, modus;
    return Wert(static_cast<qint64>(tev5zahl(wirtschaftsjahr(d, jahr, modus))));
}

// The date of a line with year, month and day in fixed columns, as "dd.mm.yyyy".
QString datumausspalten(const QString& zeile, int jahr, int monat, int tag) {
    // Day and month take two columns each and the year four. With the columns 1, 6 and 9, a line
    // beginning "2003 07 15" gives "15.07.2003", which datum then checks.
    return tev5spalten(zeile, tag, tag + 1) + QLatin1Char('.') + tev5spalten(zeile, monat, monat + 1) +
           QLatin1Char('.') + tev5spalten(zeile, jahr, jahr + 3);
}

void nullen(Zeilenschreiber& z, std::initializer_list<const char*> spalten) {
    for (const char* s : spalten) z.setze(QString::fromUtf8(s), Wert(0));
}

// Takes a file of the version-5 folder, when it is there, for a file of the program folder.
void kopieren(Tev5Lauf& lauf, const QString& von, const QString& nach) {
    const QString quelle = lauf.datei(von);
    // An empty path means the file is not in the folder; nothing is queued then, so a missing file
    // is no error.
    if (!quelle.isEmpty()) lauf.dateivormerken(quelle, nach);
}

}  // namespace

// Each line of paechter.tv5 becomes one lessee row read from fixed columns. Address and remark
// stay empty, and a lease date that is not a valid date is written as Null rather than dropping
// the line.
bool tev5paechteruebernehmen(Tev5Lauf& lauf) {
    Tev5Textdatei d(lauf.datei(QStringLiteral("paechter.tv5")));
    for (const QString& z : d.zeilen()) {
        Zeilenschreiber& r = lauf.tabelle(QStringLiteral("Pächter"));
        r.setze(QStringLiteral("Pächter"), spaltentext(z, 1, 30));
        r.setze(QStringLiteral("Bank"), spaltentext(z, 54, 83));
        r.setze(QStringLiteral("BLZ"), spaltentext(z, 85, 92));
        r.setze(QStringLiteral("Konto"), spaltentext(z, 94, 103));
        r.setze(QStringLiteral("Anschrift"), QString());
        r.setze(QStringLiteral("Bemerkung"), QString());
        r.setze(QStringLiteral("Pachtdauer_von"), datum(tev5spalten(z, 32, 41)));
        r.setze(QStringLiteral("Pachtdauer_bis"), datum(tev5spalten(z, 43, 52)));
        r.setze(QStringLiteral("Einnahmen_ha"), spaltenzahl(z, 105, 111));
        r.setze(QStringLiteral("Ausgaben_ha"), spaltenzahl(z, 113, 119));
        r.speichern();
    }
    return true;
}

bool tev5notizenuebernehmen(Tev5Lauf& lauf) {
    // The condition niedrigstesjahr > 0 ends the loop at once when no year range is set; otherwise
    // each year from lowest to highest has its own INFO file, and missing ones are skipped.
    for (int y = lauf.niedrigstesjahr; lauf.niedrigstesjahr > 0 && y <= lauf.hoechstesjahr; ++y) {
        const QString pfad = lauf.datei(QStringLiteral("INFO%1.TV5").arg(y));
        if (pfad.isEmpty()) continue;
        // Records of 2000 characters. The note of a field is the whole record at the field's
        // record number, so each field line reads the same slot in every year's file.
        const Tev5Satzdatei info(pfad, 2000);
        // The notes of year y are dated 1 January of the following year: INFO2004.TV5 gives
        // 01.01.2005.
        const QDate tag(y + 1, 1, 1);
        for (const QString& zeile : lauf.lischlaege) {
            const double kennung = std::nearbyint(tev5zahl(tev5spalten(zeile, 67, 76)));
            const QString notiz = info.satz(lauf.satznummer(zeile)).text(0, 2000);
            // Blank notes are skipped before the range check, so an oversized number on a field
            // without a note does not stop the run.
            if (notiz.trimmed().isEmpty()) continue;
            // The number from columns 67 to 76 is rounded first; beyond the 32-bit integer range
            // in either sign, the whole take-over stops, naming the raw columns.
            if (std::fabs(kennung) > 2147483647.0)
                throw UebernahmeFehler(
                    QStringLiteral("Die Notizennummer \"%1\" eines Schlages aus TEV 5.0 ist zu groß.")
                        .arg(tev5spalten(zeile, 67, 76)));
            Zeilenschreiber& r = lauf.tabelle(QStringLiteral("Schlagnotizen"));
            r.setze(QStringLiteral("Datum"), tag);
            r.setze(QStringLiteral("Stichwort"), QStringLiteral("Stichwort"));
            r.setze(QStringLiteral("Notiz"), notiz);
            r.setze(QStringLiteral("Kennung"), static_cast<qint64>(kennung));
            r.speichern();
        }
    }
    return true;
}

bool tev5reparaturenuebernehmen(Tev5Lauf& lauf) {
    Tev5Textdatei d(lauf.datei(QStringLiteral("REPERAT.TV5")));
    if (!d.vorhanden()) return true;
    // The leading count c is followed by c + 1 records, since the loop runs from 0 to c inclusive;
    // a count of 0 still reads one record.
    const int c = d.ganzzahl();
    for (int i = 0; i <= c; ++i) {
        // Each record is five entries read in this order: date line, income, expenses, object
        // number and repair text. All five are read before the date check, so a skipped record
        // leaves the reader at the next one.
        const QString tag = d.zeile();
        const Wert datumswert = datum(tag);
        const float einnahmen = d.zahl();
        const float ausgaben = d.zahl();
        const int objekt = d.ganzzahl();
        const QString art = d.zeile();
        if (datumswert.istNull()) continue;
        Zeilenschreiber& r = lauf.tabelle(QStringLiteral("Reperaturkosten"));
        r.setze(QStringLiteral("Datum"), datumswert);
        r.setze(QStringLiteral("Jahr"), wirtschaftsjahrvon(tag));
        r.setze(QStringLiteral("Einnahmen"), einnahmen);
        r.setze(QStringLiteral("Ausgaben"), ausgaben);
        // Object numbers up to 100 name a vehicle by that position, and numbers from 101 name a
        // machine counted from 101: object 103 gives entry 2 of the machine list. The other column
        // stays empty.
        r.setze(QStringLiteral("Fahrzeug"), objekt <= 100 ? lauf.listenname(Tev5Liste::Fahrzeuge, objekt) : QString());
        r.setze(QStringLiteral("Maschine"),
                objekt >= 101 ? lauf.listenname(Tev5Liste::Maschinen, objekt - 101) : QString());
        r.setze(QStringLiteral("Art_der_Reperatur"), trimok(art).left(30));
        r.setze(QStringLiteral("Bemerkung"), QString());
        r.speichern();
    }
    return true;
}

bool tev5einverkaeufeuebernehmen(Tev5Lauf& lauf) {
    for (int y = lauf.niedrigstesjahr; lauf.niedrigstesjahr > 0 && y <= lauf.hoechstesjahr; ++y) {
        Tev5Textdatei d(lauf.datei(QStringLiteral("%1.evk").arg(y)));
        for (const QString& z : d.zeilen()) {
            // Year in columns 1 to 4, month in 6 to 7, day in 9 to 10; lines whose date is not
            // valid are skipped.
            const QString tag = datumausspalten(z, 1, 6, 9);
            const Wert datumswert = datum(tag);
            if (datumswert.istNull()) continue;
            Zeilenschreiber& r = lauf.tabelle(QStringLiteral("Ein_Verkauf"));
            r.setze(QStringLiteral("Datum"), datumswert);
            r.setze(QStringLiteral("Jahr"), wirtschaftsjahrvon(tag));
            r.setze(QStringLiteral("Einnahmen"), spaltenzahl(z, 12, 21));
            r.setze(QStringLiteral("Ausgaben"), spaltenzahl(z, 22, 31));
            r.setze(QStringLiteral("Menge"), spaltenzahl(z, 76, 83));
            r.setze(QStringLiteral("Produkt"), spaltentext(z, 34, 53));
            r.setze(QStringLiteral("Kunde"), spaltentext(z, 55, 74));
            r.speichern();
        }
    }
    return true;
}

namespace {

// One soil test: the date, the five values, the three class letters and the soil-rating flag.
struct Messung {
    QString datum;
    std::array<float, 5> werte{};
    std::array<QString, 3> klassen;
    int bewertung = 0;
};

// Writes one soil-test row: the five values and three class letters are mapped by position, every
// column the record has no value for is set to 0, and Kennung gets the caller's record number.
void messungschreiben(Tev5Lauf& lauf, const Messung& m, int kennung) {
    Zeilenschreiber& r = lauf.tabelle(QStringLiteral("Nährstoffmessung"));
    r.setze(QStringLiteral("Datum"), datum(m.datum));
    static const char* const werte[] = {"Nmin", "P2O5", "K2O", "MgO", "pH"};
    for (int k = 0; k < 5; ++k) r.setze(QLatin1String(werte[k]), m.werte[k]);
    nullen(r, {"Schwefel", "Kalk"});
    r.setze(QStringLiteral("Klasse_P2O5"), m.klassen[0]);
    r.setze(QStringLiteral("Klasse_K2O"), m.klassen[1]);
    r.setze(QStringLiteral("Klasse_MgO"), m.klassen[2]);
    nullen(r, {"N_30_cm", "N_60_cm", "N_90_cm", "Sp_Element_Ca", "Sp_Element_Cu", "Sp_Element_Na", "Sp_Element_B",
               "Sp_Element_Mu", "Rückst_Herbizid", "Rückst_Fungizid", "Rückst_Insektizid", "Schwerm_Blei",
               "Schwerm_Eisen", "Schwerm_Zink"});
    // Only the value 1 gives "J"; 0 and any other number give "N".
    r.setze(QStringLiteral("Bodenbewertung"), m.bewertung == 1 ? QStringLiteral("J") : QStringLiteral("N"));
    nullen(r, {"EUF_N1", "EUF_N2", "EUF_P1", "EUF_P2", "EUF_K1", "EUF_K2", "EUF_Ca1", "EUF_Ca2"});
    r.setze(QStringLiteral("Kennung"), kennung);
    r.speichern();
}

}  // namespace

bool tev5messungenuebernehmen(Tev5Lauf& lauf) {
    // Both files hold fixed-size records addressed by the field's record number: 38 bytes in
    // MESSWERT.TV5 for the first measurement, and 360 in MESSREST.TV5 for nine more.
    const Tev5Satzdatei messwert(lauf.datei(QStringLiteral("MESSWERT.TV5")), 38);
    const Tev5Satzdatei messrest(lauf.datei(QStringLiteral("MESSREST.TV5")), 360);
    for (const QString& zeile : lauf.lischlaege) {
        const int n = lauf.satznummer(zeile);
        const Tev5Satz w = messwert.satz(n);
        Messung m;
        m.datum = w.text(0, 10);
        // The five values lie four bytes apart at offsets 10 to 26, followed by the class letters
        // at 30 to 32 and the rating at 34.
        for (int k = 0; k < 5; ++k) m.werte[k] = w.zahl(10 + 4 * k);
        for (int k = 0; k < 3; ++k) m.klassen[k] = w.text(30 + k, 1);
        m.bewertung = w.ganzzahl(34);
        // The first measurement is written only when the integer at offset 36 is 1 and its date is
        // valid; the further measurements below are read either way.
        if (w.ganzzahl(36) == 1 && datumausText(m.datum).isValid()) messungschreiben(lauf, m, n);
        const Tev5Satz r = messrest.satz(n);
        // Slot s (1 to 9) has its date at offset 10*s; slot 3, for example, at 30 to 39.
        for (int s = 1; s <= 9; ++s) {
            Messung t;
            t.datum = r.text(10 * s, 10);
            if (!datumausText(t.datum).isValid()) continue;
            // Values are grouped by kind, 40 bytes per kind from offset 100: value k of slot s
            // lies at 100 + 40*k + 4*s, so MgO (k = 3) of slot 2 is at 228.
            for (int k = 0; k < 5; ++k) t.werte[k] = r.zahl(100 + 4 * (s + 10 * k));
            // Class letters are grouped by kind as well, 10 bytes per kind from 300, so the K2O
            // letter of slot 4 is at 314. The rating of slot s is at 340 + 2*s, up to 358 for slot
            // 9.
            for (int k = 1; k <= 3; ++k) t.klassen[k - 1] = r.text(300 + s + 10 * (k - 1), 1);
            t.bewertung = r.ganzzahl(340 + 2 * s);
            messungschreiben(lauf, t, n);
        }
    }
    return true;
}

bool tev5termineuebernehmen(Tev5Lauf& lauf) {
    Tev5Textdatei d(lauf.datei(QStringLiteral("WINTERM.TV5")));
    if (!d.vorhanden()) return true;
    d.feld();  // the count, not used
    for (const QString& z : d.zeilen()) {
        const Wert tag = datum(tev5spalten(z, 33, 42));
        if (tag.istNull()) continue;
        Zeilenschreiber& r = lauf.tabelle(QStringLiteral("Termine"));
        r.setze(QStringLiteral("Termin"), spaltentext(z, 1, 30));
        r.setze(QStringLiteral("Datum"), tag);
        r.setze(QStringLiteral("Wiederholung"), spaltentext(z, 45, 59));
        r.speichern();
    }
    return true;
}

bool tev5abschreibungenuebernehmen(Tev5Lauf& lauf) {
    Tev5Textdatei d(lauf.datei(QStringLiteral("ABSCHREI.TV5")));
    if (!d.vorhanden()) return true;
    // The first two lines are passed over before the depreciation lines.
    d.zeile();
    d.zeile();
    for (const QString& z : d.zeilen()) {
        const Wert kauf = datum(tev5spalten(z, 32, 41));
        if (kauf.istNull()) continue;
        Zeilenschreiber& r = lauf.tabelle(QStringLiteral("Abschreibungen"));
        r.setze(QStringLiteral("Objekt"), spaltentext(z, 1, 30).left(20));
        r.setze(QStringLiteral("Kaufdatum"), kauf);
        // Columns 38 to 41 are the year part of the purchase date in columns 32 to 41, stored as
        // untrimmed text; the last year is raw text too.
        r.setze(QStringLiteral("Erstes_Abschreibungsjahr"), tev5spalten(z, 38, 41));
        r.setze(QStringLiteral("Kaufpreis"), spaltenzahl(z, 43, 53));
        r.setze(QStringLiteral("Abschreibung_P"), spaltenzahl(z, 55, 60));
        r.setze(QStringLiteral("Abschreibung_Jahre"), spaltenzahl(z, 62, 66));
        r.setze(QStringLiteral("Abschreibung_je_Jahr"), spaltenzahl(z, 68, 78));
        r.setze(QStringLiteral("Letztes_Abschreibungsjahr"), tev5spalten(z, 81, 84));
        r.speichern();
    }
    return true;
}

bool tev5lageruebernehmen(Tev5Lauf& lauf) {
    Tev5Textdatei d(lauf.datei(QStringLiteral("WAREN.TV5")));
    if (!d.vorhanden()) return true;
    // The count a gives how many article lines follow. They are read one by one, and every line
    // after them is taken as a stock booking, kept only when its date is valid.
    const int a = d.ganzzahl();
    for (int i = 1; i <= a; ++i) {
        const QString z = d.zeile();
        Zeilenschreiber& r = lauf.tabelle(QStringLiteral("Lagerartikel"));
        r.setze(QStringLiteral("Warengruppe"), spaltentext(z, 1, 15));
        r.setze(QStringLiteral("Artikel"), spaltentext(z, 17, 36));
        r.setze(QStringLiteral("Bestand"), spaltenzahl(z, 38, 45));
        r.setze(QStringLiteral("Mindestbestand"), spaltenzahl(z, 47, 54));
        r.setze(QStringLiteral("Lieferant"), spaltentext(z, 56, 105));
        r.speichern();
    }
    for (const QString& z : d.zeilen()) {
        const Wert tag = datum(datumausspalten(z, 1, 6, 9));
        if (tag.istNull()) continue;
        Zeilenschreiber& r = lauf.tabelle(QStringLiteral("Lagerbuchungen"));
        r.setze(QStringLiteral("Datum"), tag);
        r.setze(QStringLiteral("Warengruppe"), spaltentext(z, 13, 27));
        r.setze(QStringLiteral("Artikel"), spaltentext(z, 29, 48));
        r.setze(QStringLiteral("Wareneingang"), spaltenzahl(z, 50, 57));
        r.setze(QStringLiteral("Warenausgang"), spaltenzahl(z, 59, 66));
        r.speichern();
    }
    return true;
}

bool tev5gehaltsklassenuebernehmen(Tev5Lauf& lauf) {
    // Files tkwert0.tv5 to tkwert2.tv5 are queued under the bare file name of content-class file
    // n, without its folder.
    for (int n = 0; n <= 2; ++n)
        kopieren(lauf, QStringLiteral("tkwert%1.tv5").arg(n), QFileInfo(gehaltsklassendatei(n)).fileName());
    return true;
}

bool tev5hoftordateienuebernehmen(Tev5Lauf& lauf) {
    for (int n = 0; n <= 9; ++n) kopieren(lauf, QStringLiteral("%1.hof").arg(n), QStringLiteral("%1.hof").arg(n));
    for (int y = lauf.niedrigstesjahr; lauf.niedrigstesjahr > 0 && y <= lauf.hoechstesjahr; ++y) {
        // A crop-year file is named by its first year and the last two digits of the next, and is
        // filed under the next year: for y = 2004, "2004-05.hof" becomes "2005.hof", and 1999
        // gives "1999-00".
        const QString alt = QStringLiteral("%1-%2").arg(y).arg((y + 1) % 100, 2, 10, QLatin1Char('0'));
        kopieren(lauf, alt + QStringLiteral(".hof"), QStringLiteral("%1.hof").arg(y + 1));
        kopieren(lauf, alt + QStringLiteral(".ho1"), QStringLiteral("%1.ho1").arg(y + 1));
    }
    return true;
}
