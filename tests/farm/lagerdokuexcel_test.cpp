// The storage documentation as a workbook, read back from the written .xlsx: the cells of a
// store's sheet section by section, the rows the sections take, the order of the sheets, and
// the window's button.
#include <QFile>

#include "betriebstest.h"
#include "core/einstellung.h"
#include "core/excelanwendung.h"
#include "core/globale.h"
#include "desktopoeffner.h"
#include "farm/V_Lagerdokumentation_neu.h"
#include "farm/lagerdokuexcel.h"
#include "platform/tabellenblatt.h"
#include "xlsxlesen.h"

namespace {

using Haken = std::array<bool, 8>;
// Every one of the eight boxes ticked. By the cases below, index 0 is the intake (with the
// removal), 1 the previous content in E5, 2 cleaning, 4 treatment, 5 ventilation beside
// temperature, 6 monitoring and 7 hygiene.
constexpr Haken alle = {true, true, true, true, true, true, true, true};

class Lagerdokuexcel : public Betriebstest {
protected:
    void SetUp() override {
        Betriebstest::SetUp();
        // These owner settings fill the head block; the test below reads the number back in B4 and
        // the place in B7.
        einstelltexte[einstellung::EurepgapBetriebsnummer] = QStringLiteral("DE0123456789");
        einstelltexte[einstellung::Inhabername] = QStringLiteral("Hans Bauer");
        einstelltexte[einstellung::Inhaberstrasse] = QStringLiteral("Dorfstraße 1");
        einstelltexte[einstellung::InhaberOrt] = QStringLiteral("12345 Feldhausen");
        // A static outlives a single test, so each test starts with this flag reset to false.
        V_Lagerdokumentation_neu::hinweisgezeigt = false;
    }
    qint64 lager(const QString& name) {
        datenbank.ausfuehren(QStringLiteral("insert into Lagersilos (Lager) values (?)"), {name});
        // The new row's id serves as Kennung in every booking, which ties the booking to this
        // store.
        return datenbank.letzteid();
    }
    void buchung(const QString& tabelle, const QString& spalten, const Werte& werte) {
        QStringList fragen;
        // One placeholder per value, so `spalten` must name exactly as many columns as `werte`
        // holds; three values give "?, ?, ?".
        for (int i = 0; i < werte.size(); ++i) fragen << QStringLiteral("?");
        datenbank.ausfuehren(QStringLiteral("insert into ") + tabelle + QStringLiteral(" (") + spalten +
                                 QStringLiteral(") values (") + fragen.join(QStringLiteral(", ")) + QStringLiteral(")"),
                             werte);
    }
    void einlagern(qint64 kennung, int jahr, const QString& datum, float menge) {
        // Only date, year, quantity and store vary; crop and variety are always Weizen / Akteur.
        buchung("Lager_Einlagern", "Datum, Jahr, Fruchtart, Fruchtsorte, Menge_dt, Kennung",
                {Wert::datum(datum), jahr, "Weizen", "Akteur", menge, kennung});
    }
    // Writes the workbook, hands it to the spreadsheet program and reads it back.
    QList<Xlsxblatt> mappe(const QList<Dokulager>& liste, const Haken& haken, int jahr = 2008) {
        lagerdokumentationmappe(datenbank, liste, jahr, haken);
        // Cleared after writing, so the check below sees only the opening done by sichtbarmachen
        // in this call.
        geoeffnet.clear();
        QString fehler;
        EXPECT_TRUE(excelanwendung.sichtbarmachen(lagerdokumappe, &fehler)) << fehler.toStdString();
        EXPECT_EQ(geoeffnet, QStringList{pfad(lagerdokumappe)});
        const QList<Xlsxblatt> b = xlsxlesen(pfad(lagerdokumappe), &fehler);
        // A failed read is reported here, and the caller then gets an empty list.
        EXPECT_FALSE(b.isEmpty()) << fehler.toStdString();
        return b;
    }
    Xlsxblatt blatt(qint64 kennung, const Haken& haken) {
        // A single marked store named "Silo 1", for the default year 2008.
        const QList<Xlsxblatt> b = mappe({{QStringLiteral("Silo 1"), kennung, true}}, haken);
        // Gives an empty sheet instead of touching first() of an empty list; mappe has already
        // reported the failure.
        return b.isEmpty() ? Xlsxblatt{} : b.first();
    }
    // A medium frame from `oben` to `unten` over the columns `links` to `rechts`.
    static void rahmen(const Xlsxblatt& b, const QString& links, int oben, const QString& rechts, int unten) {
        // `lo` is the top-left corner and `ru` the bottom-right one; rahmen(b, "A", 9, "I", 14)
        // checks the left and top edges of A9 and the right and bottom edges of I14.
        const QString lo = links + QString::number(oben), ru = rechts + QString::number(unten);
        EXPECT_EQ(b.zelle(lo).links, "medium") << lo.toStdString();
        EXPECT_EQ(b.zelle(lo).oben, "medium") << lo.toStdString();
        EXPECT_EQ(b.zelle(ru).rechts, "medium") << ru.toStdString();
        EXPECT_EQ(b.zelle(ru).unten, "medium") << ru.toStdString();
        // The cell below the corner must have no bottom edge, so a frame that runs one row too far
        // fails.
        EXPECT_EQ(b.zelle(rechts + QString::number(unten + 1)).unten, "") << "Rahmen endet in " << ru.toStdString();
    }
    // The last row that shows a value.
    static int letztezeile(const Xlsxblatt& b) {
        // Cells that carry only formatting do not count, so borders and number formats on empty
        // rows do not move the result; a sheet without values gives 0.
        int letzte = 0;
        for (auto it = b.zellen.cbegin(); it != b.zellen.cend(); ++it)
            if (it.value().istzahl || !it.value().text.isEmpty())
                letzte = std::max(letzte, Bereich::adresse(it.key()).zeile2);
        return letzte;
    }
    static void text(const Xlsxblatt& b, const QString& adresse, const QString& soll) {
        // A number in the cell fails even when its text would match.
        EXPECT_FALSE(b.zelle(adresse).istzahl) << adresse.toStdString();
        EXPECT_EQ(b.zelle(adresse).text, soll) << adresse.toStdString();
    }
    static void zahl(const Xlsxblatt& b, const QString& adresse, double soll) {
        EXPECT_TRUE(b.zelle(adresse).istzahl) << adresse.toStdString();
        // Compared as float because the quantities are booked as float.
        EXPECT_FLOAT_EQ(b.zelle(adresse).zahl, soll) << adresse.toStdString();
    }
};

// One store with bookings of every kind in 2008, all boxes ticked: every section with its rows
// where the worked layout puts them.
TEST_F(Lagerdokuexcel, LagerblattMitAllenAbschnitten) {
    const qint64 silo = lager(QStringLiteral("Silo 1"));
    // A second store: it is not marked, yet it feeds the previous content and holds an intake that
    // must not reach Silo 1's sheet.
    const qint64 halle = lager(QStringLiteral("Halle"));
    const QString ein =
        "Datum, Jahr, Anwender, Fruchtart, Fruchtsorte, Herkunft, Menge_dt, Feuchte, Lieferschein, "
        "Bemerkung, Kennung";
    // Dated 2007 but booked for 2008: the Jahr column, not the date, decides which year's sheet
    // shows a booking.
    buchung("Lager_Einlagern", ein,
            {Wert::datum("02.08.2007"), 2008, "Hans", "Weizen", "Akteur", "Schlag 1", 10.0f, 14, "LS-1", "Bauer's Feld",
             silo});
    // Dated one day earlier, so it sorts into row 11 ahead of the booking above; the empty Wert()
    // delivery note reads back as empty text in G11.
    buchung("Lager_Einlagern", ein,
            {Wert::datum("01.08.2007"), 2008, "Hans", "Weizen", "Akteur", "Schlag 2", 5.5f, 15, Wert(), Wert(), silo});
    buchung("Lager_Einlagern", ein,
            {Wert::datum("03.08.2007"), 2008, "Eva", "Gerste", "", "Hof", 7.0f, 13, "", "", halle});
    // The previous content: the latest removal of 2007 of any store wins over a later intake.
    buchung("Lager_Auslagern", "Datum, Jahr, Fruchtart, Fruchtsorte, Abnehmer, Kennung",
            {Wert::datum("01.05.2007"), 2007, "Raps", "Visby", "Mühle", halle});
    // Dated after the Halle removal and in the same year, yet E5 still shows the removal's Raps /
    // Visby. The removal belongs to Halle and still appears on Silo 1's sheet.
    buchung("Lager_Einlagern", ein,
            {Wert::datum("30.06.2007"), 2007, "Eva", "Gerste", "Sandra", "Hof", 1.0f, 13, "", "", halle});
    const QString rein = "Datum, Jahr, Anwender, Verfahren, Sonstiges, Reinigungsmittel, Bemerkung, Kennung";
    // Each character of Verfahren ticks one box in order: "01100" ticks Staubsauger and
    // HD-Reiniger in B20, while the single "1" of the next booking ticks only Besen in B21.
    buchung("Lager_Reinigung", rein,
            {Wert::datum("20.07.2007"), 2008, "Hans", "01100", "", "Wasser", "vor Ernte", silo});
    buchung("Lager_Reinigung", rein, {Wert::datum("21.07.2007"), 2008, "Eva", "1", "Besen", "", "", silo});
    // Three dates each for drying, monitoring and temperature, so those sections get three rows
    // apiece.
    for (const char* datum : {"05.08.2007", "06.08.2007", "07.08.2007"}) {
        buchung("Lager_Trocknung", "Datum, Jahr, Anwender, Kennung", {Wert::datum(datum), 2008, "Hans", silo});
        buchung("Lager_Ueberwachung", "Datum, Jahr, Anwender, Masnahme, Kennung",
                {Wert::datum(datum), 2008, "Hans", "Sichtkontrolle", silo});
        buchung("Lager_Temperatur", "Datum, Jahr, Anwender, Produkttemperatur, Aussentemperatur, Bemerkung, Kennung",
                {Wert::datum(datum), 2008, "Hans", 12, -3, "", silo});
    }
    // 2.5 kg comes back in D27 with two decimals.
    buchung("Lager_Behandlung", "Datum, Jahr, Anwender, Präparat, Menge_kg, Wirkstoff, Grund, Methode, Kennung",
            {Wert::datum("08.08.2007"), 2008, "Hans", "K-Silox", 2.5f, "Deltamethrin", "Käfer", "Sprühen", silo});
    buchung("Lager_Belueftung", "Datum, Jahr, Anwender, Dauer_Std, Bemerkung, Kennung",
            {Wert::datum("03.08.2007"), 2008, "Hans", 5.0f, "Nacht", silo});
    // Two hygiene checks: only the newer one shows.
    buchung("Lager_Hygiene", "Datum, Jahr, Anwender, Auswahl, Kennung",
            {Wert::datum("01.08.2007"), 2008, "Hans", "010101010010010010", silo});
    buchung("Lager_Hygiene", "Datum, Jahr, Anwender, Auswahl, Kennung",
            {Wert::datum("09.08.2007"), 2008, "Hans", "100110100010001100", silo});
    // Another year of the same store does not show.
    buchung("Lager_Behandlung", "Datum, Jahr, Präparat, Menge_kg, Kennung",
            {Wert::datum("08.08.2008"), 2009, "Später", 1.0f, silo});

    // Halle comes first in the list but is unmarked, so the workbook holds a single sheet.
    const QList<Xlsxblatt> m =
        mappe({{QStringLiteral("Halle"), halle, false}, {QStringLiteral("Silo 1"), silo, true}}, alle);
    ASSERT_EQ(m.size(), 1);
    const Xlsxblatt& b = m.first();
    EXPECT_EQ(b.name, "Silo 1");

    // head
    text(b, "A1", "Lagerdokumentation EUREPGAP");
    EXPECT_TRUE(b.zelle("A1").fett);
    EXPECT_DOUBLE_EQ(b.zelle("A1").schriftgroesse, 20);
    text(b, "A3", "Betrieb");
    EXPECT_TRUE(b.zelle("A3").grau && b.zelle("A3").fett);
    text(b, "A6", "Straße:");
    text(b, "B4", "DE0123456789");
    text(b, "B7", "12345 Feldhausen");
    text(b, "D3", "Lagerraum / Lagerbezeichnung");
    text(b, "D5", "Vorh. Inhalt:");
    text(b, "E4", "Silo 1");
    text(b, "E5", "Raps / Visby");
    text(b, "G3", "Erntejahr");
    text(b, "H5", "2008");
    EXPECT_DOUBLE_EQ(b.zelle("H5").schriftgroesse, 20);
    // Merged ranges of the head: the title across A to I, and the year over two rows.
    for (const char* v : {"A1:I1", "A3:C3", "B4:C4", "B7:C7", "D3:F3", "E4:F4", "E7:F7", "G3:I3", "H5:H6"})
        EXPECT_TRUE(b.verbunden.contains(v)) << v;
    // Three framed head blocks side by side, each from row 3 to row 7.
    rahmen(b, "A", 3, "C", 7);
    rahmen(b, "D", 3, "F", 7);
    rahmen(b, "G", 3, "I", 7);

    // intake 9..14: two rows by date, their total as a value, the empty row
    text(b, "A9", "Einlagerungen");
    text(b, "D10", "Menge dt");
    EXPECT_EQ(b.zelle("D10").waagerecht, "right");
    EXPECT_EQ(b.zelle("E10").waagerecht, "right");
    text(b, "F10", "Herkunft");
    text(b, "A11", "01.08.2007");
    zahl(b, "D11", 5.5);
    zahl(b, "E11", 15);
    text(b, "G11", "");
    text(b, "A12", "02.08.2007");
    text(b, "F12", "Schlag 1");
    text(b, "I12", "Bauer`s Feld");
    text(b, "A13", "Gesamt");
    zahl(b, "D13", 15.5);
    // The total carries the same two-decimal format as the quantity column.
    EXPECT_EQ(b.zelle("D13").zahlenformat, "#,##0.00");
    EXPECT_EQ(b.zelle("E12").waagerecht, "right");
    // The frame also takes in the empty row 14 below the total.
    rahmen(b, "A", 9, "I", 14);
    // removal 15..17 without rows: captions keep their alignment
    text(b, "A15", "Auslagern");
    text(b, "F16", "Abnehmer");
    // Without rows the quantity caption keeps the default alignment, unlike D10 above.
    EXPECT_EQ(b.zelle("D16").waagerecht, "");
    rahmen(b, "A", 15, "I", 17);
    // cleaning 18..22
    text(b, "A18", "Reinigungen   [X] Ja     [ ] Nein");
    text(b, "B19", "Verfahren");
    text(b, "G19", "Mittel");
    text(b, "B20", "[ ]Besen  [X]Staubsauger  [X]HD-Reiniger  [ ]Schlauch  [ ]Sonstiges");
    text(b, "G20", "Wasser");
    text(b, "B21", "[X]Besen  [ ]Staubsauger  [ ]HD-Reiniger  [ ]Schlauch  [ ]Sonstiges");
    text(b, "F21", "Besen");
    for (const char* v : {"A18:I18", "B19:E19", "B20:E20", "B21:E21"}) EXPECT_TRUE(b.verbunden.contains(v)) << v;
    rahmen(b, "A", 18, "I", 22);
    // drying 23..24
    text(b, "A23", "Trocknung Erntegut   [X] Ja     [ ] Nein");
    rahmen(b, "A", 23, "I", 24);
    // treatment 25..28
    text(b, "A25", "Behandlungen / Aufbereitungen / Lagerschutz");
    text(b, "D26", "Menge kg");
    EXPECT_EQ(b.zelle("D26").waagerecht, "right");
    text(b, "B27", "K-Silox");
    text(b, "C27", "Deltamethrin");
    zahl(b, "D27", 2.5);
    EXPECT_EQ(b.zelle("D27").zahlenformat, "#,##0.00");
    EXPECT_EQ(b.zelle("D27").waagerecht, "right");
    text(b, "E27", "Käfer");
    rahmen(b, "A", 25, "I", 28);
    // ventilation (one row) beside temperature (three rows) 29..34
    text(b, "A29", "Belüftungen");
    text(b, "E29", "Temperaturmessung");
    EXPECT_TRUE(b.verbunden.contains("A29:D29") && b.verbunden.contains("E29:I29"));
    text(b, "B30", "Dauer Std");
    text(b, "F30", "Prod.Temp.");
    EXPECT_EQ(b.zelle("F30").waagerecht, "right");
    EXPECT_EQ(b.zelle("G30").waagerecht, "");
    zahl(b, "B31", 5);
    text(b, "D31", "Nacht");
    text(b, "E33", "07.08.2007");
    zahl(b, "G33", -3);
    EXPECT_EQ(b.zelle("G33").waagerecht, "right");
    EXPECT_EQ(b.zelle("G33").zahlenformat, "General");
    rahmen(b, "A", 29, "D", 34);
    rahmen(b, "E", 29, "I", 34);
    // monitoring 35..40
    text(b, "A35", "Lagerkontrollen / Lagerüberwachungen");
    text(b, "B36", "Masnahme");
    // The three monitoring rows are 37 to 39, and row 40 stays empty.
    text(b, "B39", "Sichtkontrolle");
    rahmen(b, "A", 35, "I", 40);
    // hygiene 41..50: the newest check
    text(b, "A41", "Lebensmittelhygiene");
    text(b, "G42", "Erledigt");
    const QStringList antworten = {
        "[X] Ja   [ ] Nein",
        "[ ] Ja   [X] Nein",
        "[X] Ja   [ ] Nein",
        "[X] Ja   [ ] Nein   [ ] Nicht relevant",
        "[ ] Ja   [X] Nein   [ ] Nicht relevant",
        "[ ] Ja   [ ] Nein   [X] Nicht relevant",
        "[X] Ja   [ ] Nein   [ ] Nicht relevant",
    };
    // Seven questions in rows 43 to 49, each with its question merged over A to F and its answer
    // over G to I.
    for (int i = 0; i < 7; ++i) {
        const QString z = QString::number(43 + i);
        text(b, "G" + z, antworten[i]);
        EXPECT_TRUE(b.verbunden.contains("A" + z + ":F" + z) && b.verbunden.contains("G" + z + ":I" + z));
    }
    text(b, "A43", "Ist der Lagerraum hygienisch geeignet zur Lebensmittellagerung?");
    text(b, "A49", "Wurden Maßnahmen zur Verhinderung von Glasbruch durchgeführt?");
    rahmen(b, "A", 41, "I", 50);
    // footer three rows below, page setup
    text(b, "A54", "Datum:_____________");
    text(b, "D54", "Unterschrift:________________________________________");
    EXPECT_TRUE(b.verbunden.contains("A54:C54") && b.verbunden.contains("D54:I54"));
    // Nothing with a value lies below the footer.
    EXPECT_EQ(letztezeile(b), 54);
    // Landscape, fitted to one page wide; a height of 0 leaves the page count downward unlimited.
    EXPECT_TRUE(b.quer);
    EXPECT_TRUE(b.einpassen);
    EXPECT_EQ(b.seitenbreit, 1);
    EXPECT_EQ(b.seitenhoch, 0);

    // The whole workbook as text, compared with a stored reference so that any cell not checked
    // above is caught too.
    QFile f(pfad("Eurepgap_Lager_xlsx.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(mappentext(m).toUtf8());
    f.close();
    vergleichemitreferenz(pfad("Eurepgap_Lager_xlsx.txt"), "Eurepgap_Lager_xlsx.txt");
}

// A store without bookings: the rows each ticked section takes, where its frame ends and where
// the footer lands; the previous content only when its box is ticked.
TEST_F(Lagerdokuexcel, AbschnitteOhneBuchungenNachHaken) {
    const qint64 silo = lager(QStringLiteral("Silo 1"));
    // Only a 2007 removal: every section of 2008 stays without rows.
    buchung("Lager_Auslagern", "Datum, Jahr, Fruchtart, Fruchtsorte, Kennung",
            {Wert::datum("01.05.2007"), 2007, "Raps", "Visby", silo});
    struct Titel {
        const char* text;
        int zeile, rahmenende;
    };
    struct Fall {
        Haken haken;
        QList<Titel> titel;
        int fusszeile;
    };
    // Empty sections take three rows (title, caption, empty row); cleaning and drying take two.
    // The footer lies four rows below the last frame's end (30 + 4 = 34, 13 + 4 = 17, 14 + 4 =
    // 18), and with no box ticked it lands on row 12.
    const QList<Fall> faelle = {
        {alle,
         {{"Einlagerungen", 9, 11},
          {"Auslagern", 12, 14},
          {"Reinigungen   [ ] Ja     [X] Nein", 15, 16},
          {"Trocknung Erntegut   [ ] Ja     [X] Nein", 17, 18},
          {"Behandlungen / Aufbereitungen / Lagerschutz", 19, 21},
          {"Belüftungen", 22, 24},
          {"Lagerkontrollen / Lagerüberwachungen", 25, 27},
          {"Lebensmittelhygiene", 28, 30}},
         34},
        {{false, false, true, false, false, false, false, true},
         {{"Reinigungen   [ ] Ja     [X] Nein", 9, 10}, {"Lebensmittelhygiene", 11, 13}},
         17},
        {{false, true, false, false, true, false, true, false},
         {{"Behandlungen / Aufbereitungen / Lagerschutz", 9, 11}, {"Lagerkontrollen / Lagerüberwachungen", 12, 14}},
         18},
        {{}, {}, 12},
    };
    for (const Fall& f : faelle) {
        // Each case has its own footer row, so the footer row tells the failing case apart.
        SCOPED_TRACE(f.fusszeile);
        const Xlsxblatt b = blatt(silo, f.haken);
        text(b, "D5", "Vorh. Inhalt:");
        // The previous content shows only when box 1 is ticked; the removal is there in every
        // case.
        text(b, "E5", f.haken[1] ? "Raps / Visby" : "");
        for (const Titel& t : f.titel) {
            text(b, "A" + QString::number(t.zeile), t.text);
            // The ventilation frame stops at column D because temperature takes E to I.
            rahmen(b, "A", t.zeile, t.text == QLatin1String("Belüftungen") ? "D" : "I", t.rahmenende);
        }
        text(b, "A" + QString::number(f.fusszeile), "Datum:_____________");
        EXPECT_EQ(letztezeile(b), f.fusszeile);
        if (f.haken[0]) {
            // Sections without rows: captions with their default alignment, no number format.
            EXPECT_EQ(b.zelle("D10").waagerecht, "");
            EXPECT_EQ(b.zelle("D11").zahlenformat, "General");
        }
        // The cleaning without rows has no header.
        for (const Xlsxzelle& c : b.zellen) EXPECT_NE(c.text, "Verfahren");
        // Only the first case ticks box 5, and there ventilation starts at row 22.
        if (f.haken[5]) {
            text(b, "E22", "Temperaturmessung");
            text(b, "E23", "Datum");
            rahmen(b, "E", 22, "I", 24);
        }
    }
}

// The intake total: only under two rows or more whose quantities do not add up to 0.
TEST_F(Lagerdokuexcel, GesamtzeileDerEinlagerungen) {
    struct Fall {
        QList<float> mengen;
        int gesamtzeile;  // 0: none
        int auslagern;
    };
    // One row puts Auslagern at 13 (title 9, caption 10, row 11, empty 12). Two rows of 10 and 5.5
    // add the total in row 13 and push Auslagern to 15. Two zeros give rows 11 and 12 with no
    // total, so Auslagern sits at 14.
    const QList<Fall> faelle = {{{10.0f}, 0, 13}, {{10.0f, 5.5f}, 13, 15}, {{0.0f, 0.0f}, 0, 14}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.auslagern);
        // A new store per case, named after its removal row, so the intakes of earlier cases stay
        // off this sheet.
        const qint64 silo = lager(QStringLiteral("Silo %1").arg(f.auslagern));
        for (int i = 0; i < f.mengen.size(); ++i)
            einlagern(silo, 2008, QStringLiteral("0%1.08.2007").arg(i + 1), f.mengen[i]);
        const Xlsxblatt b = blatt(silo, {true, false, false, false, false, false, false, false});
        const QString g = QString::number(f.gesamtzeile);
        if (f.gesamtzeile) {
            text(b, "A" + g, "Gesamt");
            // Only the two-row case has a total: 10 + 5.5 = 15.5.
            zahl(b, "D" + g, 15.5);
            EXPECT_EQ(b.zelle("D" + g).zahlenformat, "#,##0.00");
        } else {
            for (int z = 11; z < f.auslagern; ++z) EXPECT_NE(b.zelle("A" + QString::number(z)).text, "Gesamt");
        }
        // The first quantity row carries the two-decimal format whether or not a total follows.
        EXPECT_EQ(b.zelle("D11").zahlenformat, "#,##0.00");
        text(b, "A" + QString::number(f.auslagern), "Auslagern");
        // The intake frame ends one row above the Auslagern title.
        rahmen(b, "A", 9, "I", f.auslagern - 1);
    }
}

// Three ventilations and no temperature reading: both frames go down to the longer block.
TEST_F(Lagerdokuexcel, BelueftungNebenLeererTemperaturmessung) {
    const qint64 silo = lager(QStringLiteral("Silo 1"));
    for (const char* datum : {"01.08.2007", "02.08.2007", "03.08.2007"})
        buchung("Lager_Belueftung", "Datum, Jahr, Dauer_Std, Kennung", {Wert::datum(datum), 2008, 1.5f, silo});
    // Rows: title 9, captions 10, ventilations 11 to 13, empty 14. The footer lands four rows
    // lower, at 18.
    const Xlsxblatt b = blatt(silo, {false, false, false, false, false, true, false, false});
    text(b, "A13", "03.08.2007");
    zahl(b, "B13", 1.5);
    // The empty row 14 also carries the number format.
    EXPECT_EQ(b.zelle("B14").zahlenformat, "#,##0.00");
    text(b, "F10", "Prod.Temp.");
    // The temperature has no rows, so its caption keeps the default alignment.
    EXPECT_EQ(b.zelle("F10").waagerecht, "");
    text(b, "E11", "");
    rahmen(b, "A", 9, "D", 14);
    rahmen(b, "E", 9, "I", 14);
    text(b, "A18", "Datum:_____________");
}

// The marked stores of rows 2, 5 and 7 of seven: one sheet each in list order, named by the
// store without the characters a sheet name cannot hold; no marked store: one empty sheet.
TEST_F(Lagerdokuexcel, EinBlattJeMarkiertemLagerInListenfolge) {
    QList<Dokulager> liste;
    for (int i = 1; i <= 7; ++i) {
        // Store 5's name holds a slash, which a sheet name cannot hold.
        const QString name = i == 5 ? QStringLiteral("Silo 1/Nord") : QStringLiteral("Lager %1").arg(i);
        liste.append({name, lager(name), i == 2 || i == 5 || i == 7});
    }
    QList<Xlsxblatt> m = mappe(liste, alle);
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[0].name, "Lager 2");
    // The slash is dropped from the sheet name, while E4 keeps the full name.
    EXPECT_EQ(m[1].name, "Silo 1Nord");
    EXPECT_EQ(m[2].name, "Lager 7");
    text(m[1], "E4", "Silo 1/Nord");
    text(m[2], "E4", "Lager 7");

    for (auto& l : liste) l.markiert = false;
    // No store is marked, yet the workbook still has one sheet, and that sheet has no cells.
    m = mappe(liste, alle);
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].zellen.isEmpty());
}

// The button: the same guards as the text documentation, then the workbook is written into the
// program folder and handed to the spreadsheet program.
TEST_F(Lagerdokuexcel, DasFensterSchreibtDieMappeUndOeffnetSie) {
    const qint64 sued = lager(QStringLiteral("Süd"));
    einlagern(sued, 2008, "01.08.2007", 3.0f);
    V_Lagerdokumentation_neu w;
    w.laden();
    w.aktivieren();
    // The button is enabled even before any store is marked; the guards act only on the click.
    EXPECT_TRUE(kind<QPushButton>(&w, QStringLiteral("okexcel"))->isEnabled());
    // First guard: no store marked.
    dialoge.meldung(
        QStringLiteral("Bitte markieren Sie erst das Lager, von dem Sie die Lagerdokumentation anzeigen möchten."));
    klick(&w, QStringLiteral("okexcel"));
    w.lilager()->setzeaktuellezeile(1);
    w.lilager()->markieren(1, true);
    // Second guard: a store is marked but the year is empty; the message names the range 1900 to
    // 2099.
    kind(&w, QStringLiteral("tjahr(2)"))->setText(QString());
    dialoge.meldung(QStringLiteral("Bitte geben Sie das Wirtschaftsjahr der Dokumentation ein (1900 bis 2099)."));
    klick(&w, QStringLiteral("okexcel"));
    // Neither guard opens anything or writes the file.
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_FALSE(QFile::exists(pfad(lagerdokumappe)));

    // With a valid year the click writes the workbook and opens it: one sheet for the marked
    // store, its year in H5 and the 3 dt intake in D11.
    kind(&w, QStringLiteral("tjahr(2)"))->setText(QStringLiteral("2008"));
    klick(&w, QStringLiteral("okexcel"));
    EXPECT_EQ(geoeffnet, QStringList{pfad(lagerdokumappe)});
    const QList<Xlsxblatt> m = xlsxlesen(pfad(lagerdokumappe));
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].name, "Süd");
    text(m[0], "H5", "2008");
    zahl(m[0], "D11", 3);

    // Without a program for workbooks the desktop's opener fails only after seconds; the
    // window has gone on long before, and the message then names the written file.
    Desktopoeffner oeffner(3, 3.2);
    klick(&w, QStringLiteral("okexcel"));
    // The message names the path of the written workbook.
    dialoge.meldung(QStringLiteral("Excel konnte nicht geöffnet werden!\r\n\r\nDie Datei wurde gespeichert unter:\r\n") +
                    pfad(lagerdokumappe));
    // Waits for the slow opener to finish before counting its calls: exactly one, with the
    // workbook's path.
    oeffner.abwarten();
    EXPECT_EQ(oeffner.aufrufe(), QStringList{pfad(lagerdokumappe)});
}

}  // namespace
