/*
 * Checks the version-5 take-over of the smaller files: leaseholders, field notes, repairs, sales
 * and purchases, soil tests, appointments, depreciation, stock, and the class and farm-gate files.
 * Each test writes old files through the fixture's alt writer and sets the run's year range and
 * lists on lauf. It then calls one or more take-over functions and reads the client tables back
 * with zeile, spalte and anzahl. Fixed-column lines are built with Tev5Zeile and binary record
 * files with Tev5Satzbauer by byte offset. The expected texts show the client's conventions:
 * decimal commas, apostrophes turned into spaces, semicolons into colons, and Null for missing
 * dates.
 */
#include <QFile>

#include "core/einstellung.h"
#include "core/gehaltsklassen.h"
#include "tev5test.h"

namespace {

// Builds one line of the field index: the number in columns 62 to 66 and, in 67 to 76, the note
// or, when none is given, the number again. The Schlagnotizen expectations show that a note record
// is matched by the first value and the field key is taken from the second, so indexzeile(2, "20")
// ties record 2 to key 20.
QString indexzeile(int nummer, const QString& notiz = QString()) {
    return Tev5Zeile()
        .setze(1, "Feld")
        .rechts(62, 66, QString::number(nummer))
        .rechts(67, 76, notiz.isEmpty() ? QString::number(nummer) : notiz);
}

// Returns the file's bytes, or the marker "<fehlt>" when it cannot be opened, so a missing file
// never equals any content a test wrote.
QByteArray dateiinhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

class Tev5WeitereTest : public Tev5Test {};

// One full line, one with only a name and a start date, and an empty line; all three become rows.
// In the first, "O'Neill; Hof" arrives as "O Neill: Hof", "250.5" as 250,5, and the comma in
// "12,5" ends the number at 12.
TEST_F(Tev5WeitereTest, Paechter) {
    alt.text("PAECHTER.TV5", {Tev5Zeile()
                                  .setze(1, "O'Neill; Hof")
                                  .setze(32, "01.10.1998")
                                  .setze(43, "30.09.2010")
                                  .setze(54, "Raiffeisenbank")
                                  .setze(85, "70169999")
                                  .setze(94, "123456")
                                  .rechts(105, 111, "250.5")
                                  .rechts(113, 119, "12,5"),
                              Tev5Zeile().setze(1, "Huber").setze(32, "01.01.2000"), ""});
    ASSERT_TRUE(tev5paechteruebernehmen(*lauf));
    EXPECT_EQ(zeile("Pächter", {"Pächter", "Pachtdauer_von", "Pachtdauer_bis", "Bank", "BLZ", "Konto", "Einnahmen_ha",
                                "Ausgaben_ha", "Anschrift", "Bemerkung"}),
              "Pächter=O Neill: Hof|Pachtdauer_von=01.10.1998|Pachtdauer_bis=30.09.2010|Bank=Raiffeisenbank|"
              "BLZ=70169999|Konto=123456|Einnahmen_ha=250,5|Ausgaben_ha=12|Anschrift=|Bemerkung=");
    // The empty third line still gives a row, with an empty name.
    EXPECT_EQ(spalte("Pächter", "Pächter"), (QStringList{"O Neill: Hof", "Huber", ""}));
    // A missing end date becomes Null, while a missing amount on the next line becomes 0.
    EXPECT_EQ(spalte("Pächter", "Pachtdauer_bis"), (QStringList{"30.09.2010", "<Null>", "<Null>"}));
    EXPECT_EQ(spalte("Pächter", "Einnahmen_ha"), (QStringList{"250,5", "0", "0"}));
}

TEST_F(Tev5WeitereTest, Schlagnotizen) {
    // Only the years 1997 to 1999 are searched; there is no INFO1998.TV5, and the lower-case
    // info1999.tv5 is still found.
    lauf->niedrigstesjahr = 1997;
    lauf->hoechstesjahr = 1999;
    // Number 2 appears twice, so record 2 of 1997 gives two rows, both with key 20; number 40 has
    // no record at all.
    lauf->lischlaege = {indexzeile(2, "20"), indexzeile(3), indexzeile(2, "20"), indexzeile(40)};
    std::map<int, Tev5Satzbauer> s;
    s.emplace(2, Tev5Satzbauer(2000).text(0, 2000, "Kalk's"));
    // An empty note gives no row, so record 3 of 1997 adds nothing.
    s.emplace(3, Tev5Satzbauer(2000).text(0, 2000, ""));
    alt.saetze("INFO1997.TV5", 2000, s);
    std::map<int, Tev5Satzbauer> t;
    t.emplace(3, Tev5Satzbauer(2000).text(0, 2000, "Drainage"));
    alt.saetze("info1999.tv5", 2000, t);
    ASSERT_TRUE(tev5notizenuebernehmen(*lauf));
    EXPECT_EQ(spalte("Schlagnotizen", "Kennung"), (QStringList{"20", "20", "3"}));
    // Each note is dated 1 January of the year after its file: 1997 gives 01.01.1998 and 1999
    // gives 01.01.2000.
    EXPECT_EQ(spalte("Schlagnotizen", "Datum"), (QStringList{"01.01.1998", "01.01.1998", "01.01.2000"}));
    EXPECT_EQ(spalte("Schlagnotizen", "Stichwort"), (QStringList{"Stichwort", "Stichwort", "Stichwort"}));
    // The 2000-byte record is kept whole, so "Kalk's" is followed by 1994 spaces, and here the
    // apostrophe stays.
    EXPECT_EQ(spalte("Schlagnotizen", "Notiz").first(), "Kalk's" + QString(1994, ' '));
}

TEST_F(Tev5WeitereTest, ReparaturenUndEinVerkaeufe) {
    // Vehicle 3 is padded in front and has its year at column 27; the expected name "Unimog" shows
    // the padding trimmed and the year cut off.
    lauf->stammlisten.fahrzeuge[3] = Tev5Zeile().setze(1, "   Unimog").setze(27, "1990");
    lauf->stammlisten.fahrzeuge[100] = "Letztes Fahrzeug";
    lauf->stammlisten.maschinen[0] = "Egge";
    lauf->stammlisten.maschinen[3] = "Pflug";
    // With this setting at 0, every repair and sale takes the chosen year 2004, whatever its date.
    einstellwerte[einstellung::Buchungswirtschaftsjahr] = 0;
    gewaehlteswj = "2004";
    // A count line, then groups of three lines: a date, then income, cost and a code, then the
    // text. Code 3 names vehicle 3 and code 100 vehicle 100; codes 101 and 104 name machines 0 and
    // 3. The group dated "kein Datum" yields no row, which leaves four.
    alt.text("REPERAT.TV5", {"4", "12.03.1999", "0,150.5,3", "Reifenwechsel und Ölwechsel beim Händler; teuer",
                             "05.05.1999", "0,10,104", "Schar", "kein Datum", "1,2,5", "verloren", "01.08.2000",
                             "0,20,100", "x", "02.08.2000", "0,30,101", "Zinken's"});
    // Dates are read as year-month-day; the second line has a blank day and gives no row.
    alt.text("1998.evk", {Tev5Zeile()
                              .setze(1, "1999-05-17")
                              .rechts(12, 21, "1250.00")
                              .rechts(22, 31, "0")
                              .setze(34, "Weizen")
                              .setze(55, "Müller; Mühle")
                              .rechts(76, 83, "25.5"),
                          Tev5Zeile().setze(1, "1999-05-  ").setze(34, "ohne Tag")});
    // 1996.evk lies outside the years 1997 to 2000 and is not read, so only one sale arrives.
    alt.text("1996.evk", {Tev5Zeile().setze(1, "1996-01-01").setze(34, "ausserhalb")});
    lauf->niedrigstesjahr = 1997;
    lauf->hoechstesjahr = 2000;
    ASSERT_TRUE(tev5reparaturenuebernehmen(*lauf));
    ASSERT_TRUE(tev5einverkaeufeuebernehmen(*lauf));

    // The repair text is cut to its first 30 characters.
    EXPECT_EQ(zeile("Reperaturkosten", {"Datum", "Jahr", "Einnahmen", "Ausgaben", "Fahrzeug", "Maschine",
                                        "Art_der_Reperatur", "Bemerkung"}),
              "Datum=12.03.1999|Jahr=2004|Einnahmen=0|Ausgaben=150,5|Fahrzeug=Unimog|Maschine=|"
              "Art_der_Reperatur=Reifenwechsel und Ölwechsel be|Bemerkung=");
    EXPECT_EQ(spalte("Reperaturkosten", "Fahrzeug"), (QStringList{"Unimog", "", "Letztes Fahrzeug", ""}));
    EXPECT_EQ(spalte("Reperaturkosten", "Maschine"), (QStringList{"", "Pflug", "", "Egge"}));
    // As in the other version-5 files, the apostrophe becomes a space.
    EXPECT_EQ(spalte("Reperaturkosten", "Art_der_Reperatur").last(), "Zinken s");
    EXPECT_EQ(zeile("Ein_Verkauf", {"Datum", "Jahr", "Einnahmen", "Ausgaben", "Menge", "Produkt", "Kunde"}),
              "Datum=17.05.1999|Jahr=2004|Einnahmen=1250|Ausgaben=0|Menge=25,5|Produkt=Weizen|Kunde=Müller: Mühle");
    EXPECT_EQ(anzahl("Ein_Verkauf"), 1);

    // with the crop year from the date, from 1 July on in the next one
    einstellwerte[einstellung::Buchungswirtschaftsjahr] = 1;
    einstellwerte[einstellung::Wirtschaftsjahrwechsel] = 0;
    // The table is emptied so that only the second run's four rows are checked.
    datenbank.ausfuehren("delete from Reperaturkosten");
    ASSERT_TRUE(tev5reparaturenuebernehmen(*lauf));
    // With the change at 1 July, 12.03.1999 and 05.05.1999 stay in 1999, while 01.08.2000 and
    // 02.08.2000 move to 2001.
    EXPECT_EQ(spalte("Reperaturkosten", "Jahr"), (QStringList{"1999", "1999", "2001", "2001"}));
}

TEST_F(Tev5WeitereTest, BodenuntersuchungenAusBeidenDateien) {
    // Field 9 has a record in neither measurement file and gives no row.
    lauf->lischlaege = {indexzeile(3), indexzeile(7), indexzeile(9)};
    std::map<int, Tev5Satzbauer> wert;
    // Layout of a MESSWERT.TV5 record: a 10-byte date, five 4-byte numbers from offset 10 (paired
    // in the expectation with Nmin, P2O5, K2O, MgO and pH), class letters from 30, and 2-byte
    // integers at 34 and 36. The letters C, D and B become the classes of P2O5, K2O and MgO.
    wert.emplace(3, Tev5Satzbauer(38)
                        .text(0, 10, "15.04.1999")
                        .zahl(10, 40)
                        .zahl(14, 12.5f)
                        .zahl(18, 20)
                        .zahl(22, 8)
                        .zahl(26, 6.5f)
                        .text(30, 4, "CDBE")
                        .ganzzahl(34, 1)
                        .ganzzahl(36, 1));
    wert.emplace(7, Tev5Satzbauer(38).text(0, 10, "15.04.1999").ganzzahl(36, 0));  // no test
    alt.saetze("MESSWERT.TV5", 38, wert);
    Tev5Satzbauer rest(360);
    // MESSREST.TV5 holds sets side by side, with dates at ten bytes per set; sets 0, 2 and 9 get
    // dates, and set 3 gets an unreadable one.
    for (int s : {0, 2, 9}) rest.text(10 * s, 10, QString("0%1.05.2001").arg(s == 0 ? 1 : s));
    rest.text(30, 10, "kein Datum");
    // The P2O5 of set 2 sits at 100 + 4 × (2 + 10 × 1) = 148, and its class letter at 302. The
    // integer at 344 belongs to set 2 and holds 2; the one at 358 belongs to set 9 and holds 1.
    rest.zahl(100 + 4 * (2 + 10 * 1), 9.5f).text(300 + 2, 1, "A").text(330 + 2, 1, "Z").ganzzahl(340 + 4, 2);
    rest.ganzzahl(340 + 18, 1);
    std::map<int, Tev5Satzbauer> reste;
    reste.emplace(7, rest);
    alt.saetze("MESSREST.TV5", 360, reste);
    ASSERT_TRUE(tev5messungenuebernehmen(*lauf));

    // Sets 0 and 3 give no row even though set 0 has a date; only sets 2 and 9 have a nonzero
    // integer, so field 7 gets exactly their dates.
    EXPECT_EQ(spalte("Nährstoffmessung", "Kennung"), (QStringList{"3", "7", "7"}));
    EXPECT_EQ(spalte("Nährstoffmessung", "Datum"), (QStringList{"15.04.1999", "02.05.2001", "09.05.2001"}));
    EXPECT_EQ(zeile("Nährstoffmessung",
                    {"Nmin", "P2O5", "K2O", "MgO", "pH", "Klasse_P2O5", "Klasse_K2O", "Klasse_MgO", "Bodenbewertung",
                     "Schwefel", "Kalk", "N_90_cm", "Sp_Element_Mu", "Rückst_Insektizid", "Schwerm_Zink", "EUF_Ca2"}),
              "Nmin=40|P2O5=12,5|K2O=20|MgO=8|pH=6,5|Klasse_P2O5=C|Klasse_K2O=D|Klasse_MgO=B|Bodenbewertung=J|"
              "Schwefel=0|Kalk=0|N_90_cm=0|Sp_Element_Mu=0|Rückst_Insektizid=0|Schwerm_Zink=0|EUF_Ca2=0");
    EXPECT_EQ(spalte("Nährstoffmessung", "P2O5", "where Kennung = 7"), (QStringList{"9,5", "0"}));
    // Set 9 has no class letter, and the blank byte arrives as a single space rather than an empty
    // text.
    EXPECT_EQ(spalte("Nährstoffmessung", "Klasse_P2O5", "where Kennung = 7"), (QStringList{"A", " "}));
    // The value 2 gives N and the value 1 gives J.
    EXPECT_EQ(spalte("Nährstoffmessung", "Bodenbewertung", "where Kennung = 7"), (QStringList{"N", "J"}));
}

TEST_F(Tev5WeitereTest, TermineAbschreibungenUndLager) {
    // The line without a date gives no row, while the unpadded date 1.2.2006 still gives one.
    alt.text("WINTERM.TV5",
             {"5", Tev5Zeile().setze(1, "Tüv Schlepper").setze(33, "01.06.2005").setze(45, "jährlich"),
              Tev5Zeile().setze(1, "ohne Datum"), Tev5Zeile().setze(1, "Öl's; wechseln").setze(33, "1.2.2006")});
    // Two header lines are skipped. The object name is cut to 20 characters and the first year
    // comes from the purchase date. "1250,00" arrives as 1250 and "1.250,00" as 1,25. The line
    // without a purchase gives no row.
    alt.text("ABSCHREI.TV5", {"Kopf", "Kopf",
                              Tev5Zeile()
                                  .setze(1, "Mähdrescher mit 25 Zeichen")
                                  .setze(32, "15.03.1998")
                                  .rechts(43, 53, "1250,00")
                                  .rechts(55, 60, "10")
                                  .rechts(62, 66, "10")
                                  .rechts(68, 78, "1.250,00")
                                  .setze(81, "2007"),
                              Tev5Zeile().setze(1, "kein Kauf")});
    // The first line gives the number of article lines, and the lines after them are stock
    // movements. A date written 1999/03/07 is read; 1999-3-7 is not.
    alt.text("WAREN.TV5", {"1",
                           Tev5Zeile()
                               .setze(1, "Dünger")
                               .setze(17, "KAS")
                               .rechts(38, 45, "12.5")
                               .rechts(47, 54, "2")
                               .setze(56, "Landhandel"),
                           Tev5Zeile()
                               .setze(1, "1999/03/07")
                               .setze(13, "Dünger")
                               .setze(29, "KAS")
                               .rechts(50, 57, "10")
                               .rechts(59, 66, "0"),
                           Tev5Zeile().setze(1, "1999-3-7").setze(13, "Dünger")});
    ASSERT_TRUE(tev5termineuebernehmen(*lauf));
    ASSERT_TRUE(tev5abschreibungenuebernehmen(*lauf));
    ASSERT_TRUE(tev5lageruebernehmen(*lauf));

    EXPECT_EQ(spalte("Termine", "Termin"), (QStringList{"Tüv Schlepper", "Öl s: wechseln"}));
    EXPECT_EQ(zeile("Termine", {"Datum", "Wiederholung"}), "Datum=01.06.2005|Wiederholung=jährlich");
    EXPECT_EQ(zeile("Abschreibungen", {"Objekt", "Kaufdatum", "Erstes_Abschreibungsjahr", "Kaufpreis", "Abschreibung_P",
                                       "Abschreibung_Jahre", "Abschreibung_je_Jahr", "Letztes_Abschreibungsjahr"}),
              "Objekt=Mähdrescher mit 25 Z|Kaufdatum=15.03.1998|Erstes_Abschreibungsjahr=1998|Kaufpreis=1250|"
              "Abschreibung_P=10|Abschreibung_Jahre=10|Abschreibung_je_Jahr=1,25|Letztes_Abschreibungsjahr=2007");
    EXPECT_EQ(anzahl("Abschreibungen"), 1);
    EXPECT_EQ(zeile("Lagerartikel", {"Warengruppe", "Artikel", "Bestand", "Mindestbestand", "Lieferant"}),
              "Warengruppe=Dünger|Artikel=KAS|Bestand=12,5|Mindestbestand=2|Lieferant=Landhandel");
    EXPECT_EQ(zeile("Lagerbuchungen", {"Datum", "Warengruppe", "Artikel", "Wareneingang", "Warenausgang"}),
              "Datum=07.03.1999|Warengruppe=Dünger|Artikel=KAS|Wareneingang=10|Warenausgang=0");
    EXPECT_EQ(anzahl("Lagerbuchungen"), 1);
}

TEST_F(Tev5WeitereTest, LagerOhneArtikelLiestJedeZeileAlsBuchung) {
    // With a count of 0, the first line is already a movement; the article-like line after it has
    // no date and is dropped.
    alt.text("WAREN.TV5", {"0", Tev5Zeile().setze(1, "2001-12-24").setze(29, "Diesel").rechts(59, 66, "50"),
                           Tev5Zeile().setze(1, "Dünger").setze(17, "KAS")});
    ASSERT_TRUE(tev5lageruebernehmen(*lauf));
    EXPECT_EQ(anzahl("Lagerartikel"), 0);
    EXPECT_EQ(zeile("Lagerbuchungen", {"Datum", "Artikel", "Warenausgang"}),
              "Datum=24.12.2001|Artikel=Diesel|Warenausgang=50");
    EXPECT_EQ(anzahl("Lagerbuchungen"), 1);
}

TEST_F(Tev5WeitereTest, GehaltsklassenUndHoftordateienWerdenKopiert) {
    // The standard class file 0 is read before the run, so the test can show that the run leaves
    // it alone.
    const QString standard0 = QString::fromUtf8(dateiinhalt(gehaltsklassendatei(0)));
    // TKWERT2.TV5 becomes class file 2.
    alt.roh("TKWERT2.TV5", "eigene Klassen");
    // Catalogue files keep their number, and 6.HOF arrives as lower-case 6.hof. Yearly files take
    // the second year of their pair: 1998-99.hof becomes 1999.hof and 1999-00.ho1 becomes
    // 2000.ho1. 2004-05.hof starts after the highest year 2003 and is not taken.
    alt.roh("3.hof", "Katalog 3");
    alt.roh("6.HOF", "Katalog 6");
    alt.roh("1998-99.hof", "Bilanz 1998");
    alt.roh("1999-00.ho1", "Kopf 1999");
    alt.roh("2003-04.HOF", "Bilanz 2003");
    alt.roh("2004-05.hof", "ausserhalb");
    // An older 3.hof in the program folder has to be overwritten.
    QFile alt3(programmpfad + "3.hof");
    ASSERT_TRUE(alt3.open(QIODevice::WriteOnly));
    alt3.write("alt");
    alt3.close();
    lauf->niedrigstesjahr = 1998;
    lauf->hoechstesjahr = 2003;
    for (int mal = 0; mal < 2; ++mal) {  // twice gives the same files
        ASSERT_TRUE(tev5gehaltsklassenuebernehmen(*lauf));
        ASSERT_TRUE(tev5hoftordateienuebernehmen(*lauf));
        lauf->dateieneinsetzen();  // the run puts the taken files in place after its commit
        EXPECT_EQ(dateiinhalt(gehaltsklassendatei(2)), "eigene Klassen");
        EXPECT_EQ(QString::fromUtf8(dateiinhalt(gehaltsklassendatei(0))), standard0);
        EXPECT_EQ(dateiinhalt(programmpfad + "3.hof"), "Katalog 3");
        EXPECT_EQ(dateiinhalt(programmpfad + "6.hof"), "Katalog 6");
        EXPECT_EQ(dateiinhalt(programmpfad + "1999.hof"), "Bilanz 1998");
        // The .ho1 file keeps its own extension, so no 1999.ho1 appears beside 1999.hof.
        EXPECT_EQ(dateiinhalt(programmpfad + "1999.ho1"), "<fehlt>");
        EXPECT_EQ(dateiinhalt(programmpfad + "2000.ho1"), "Kopf 1999");
        EXPECT_EQ(dateiinhalt(programmpfad + "2004.hof"), "Bilanz 2003");
        EXPECT_EQ(dateiinhalt(programmpfad + "2005.hof"), "<fehlt>");
    }
    // no year index file: no yearly file
    lauf->niedrigstesjahr = lauf->hoechstesjahr = 0;
    // 1999.hof is removed first, so its absence after the run shows that nothing was written.
    QFile::remove(programmpfad + "1999.hof");
    ASSERT_TRUE(tev5hoftordateienuebernehmen(*lauf));
    lauf->dateieneinsetzen();
    EXPECT_FALSE(QFile::exists(programmpfad + "1999.hof"));
}

}  // namespace
