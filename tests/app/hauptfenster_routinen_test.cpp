/*
 * Tests the main window's standalone routines against a test database and program folder. They
 * cover the locale check and its message, the crop year at start, the read-only file scan, column
 * filtering and query building for the list, field and parcel statistics per scope, the caption
 * per client file, the change list since a recorded start state, report cleanup, the backup
 * reminder and year parsing for extending the plan. The fixture only adds two row inserters, which
 * the statistics test uses to build its data. Each test builds its own rows or files.
 */
#include <QDir>
#include <QFile>

#include "core/hauptfenster.h"
#include "core/globale.h"
#include "app/hauptfenster_routinen.h"
#include "core/hauptlisteabfrage.h"
#include "tevtest.h"

namespace {

// Adds inserters for Schläge and Flurnummern rows. The areas come in as double and are bound as
// float; every area the tests use (0.25, 1.0, 1.25, 1.5, 2.25) is an exact binary fraction, so
// four-decimal sums such as 4,0000 come out exact.
class HauptfensterRoutinen : public TevTest {
protected:
    // Schlag is "S" followed by the id and Parzelle is always "1". The caller picks Eigentum,
    // Bewirtschaftet and both areas, because the statistics scopes filter on them.
    void schlag(qint64 id, int jahr, const QString& eigentum, const QString& bew, double flaeche, double bewflaeche) {
        datenbank.ausfuehren(
            "insert into Schläge (ID, Jahr, Schlag, Parzelle, Eigentum, Bewirtschaftet, Schlagfläche_ha, Fläche_Bew) "
            "values (?, ?, ?, ?, ?, ?, ?, ?)",
            {Wert(id), Wert(jahr), Wert(QString("S%1").arg(id)), Wert("1"), Wert(eigentum), Wert(bew),
             Wert(static_cast<float>(flaeche)), Wert(static_cast<float>(bewflaeche))});
    }
    // Flurnummer is always "F". A Kennung may repeat, and the statistics test inserts Kennung 2
    // twice.
    void flur(qint64 kennung, int jahr, const QString& eigentum, double groesse) {
        datenbank.ausfuehren(
            "insert into Flurnummern (Kennung, Jahr, Flurnummer, Eigentum, Größe_ha) values (?, ?, ?, ?, ?)",
            {Wert(kennung), Wert(jahr), Wert("F"), Wert(eigentum), Wert(static_cast<float>(groesse))});
    }
};

// Only locales with a comma decimal separator and a German day.month.year date pass. English (UK)
// has a day-first date but a point separator, so it fails.
TEST(Startpruefungen, RegionaleinstellungenNurMitKommaUndDeutschemDatum) {
    EXPECT_TRUE(regionaleinstellungenok(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_TRUE(regionaleinstellungenok(QLocale(QLocale::German, QLocale::Austria)));
    EXPECT_FALSE(regionaleinstellungenok(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_FALSE(regionaleinstellungenok(QLocale::c()));
    EXPECT_FALSE(regionaleinstellungenok(QLocale(QLocale::English, QLocale::UnitedKingdom)));  // dd/MM/yyyy, point
    // The German locale's currency is not taken as DM.
    EXPECT_FALSE(waehrungistdm(QLocale(QLocale::German, QLocale::Germany)));

    // The message is split on CRLF. These indices pin the decimal-separator line, a blank
    // separator line, the date-format line and the closing sentence.
    const QStringList zeilen = regionalmeldung().split("\r\n");
    ASSERT_EQ(zeilen.size(), 21);
    EXPECT_EQ(zeilen[5], "Dezimaltrennzeichen = ,");
    EXPECT_EQ(zeilen[9], "");
    EXPECT_EQ(zeilen[17], "Datumformat = TT.MM.JJ oder TT.MM.JJJJ");
    EXPECT_TRUE(zeilen[20].startsWith("Da diese Einstellung Standard sind"));
}

// With s12 = 0, a date from 1 July on belongs to the next crop year: 30.06.2007 gives 2007 and
// 01.07.2007 gives 2008. With s12 = 1, 01.07.2007 stays 2007. On 01.01.2008 the calendar year and
// the crop year agree at 2008.
TEST(Startpruefungen, GewaehltesWirtschaftsjahrAmStart) {
    struct Fall {
        const char* heute;
        int s12;
        const char* jahr;
    };
    const Fall faelle[] = {{"30.06.2007", 0, "2007"},
                           {"01.07.2007", 0, "2008"},
                           {"01.07.2007", 1, "2007"},
                           {"31.12.2007", 0, "2008"},
                           {"01.01.2008", 0, "2008"}};
    // Both inputs are streamed so a failing case can be identified.
    for (const auto& f : faelle) EXPECT_EQ(startwirtschaftsjahr(f.heute, f.s12), f.jahr) << f.heute << " " << f.s12;
}

// Creates two empty files and leaves only b.txt without write permission. Exactly one hit shows
// that writable files are not listed. The count is inserted into the message as a number ("1
// Dateien").
TEST_F(HauptfensterRoutinen, SchreibgeschuetzteDateienZaehlen) {
    for (const char* n : {"a.txt", "b.txt"}) {
        QFile f(pfad(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Setting only the read bits removes the owner's write permission.
    QFile::setPermissions(pfad("b.txt"), QFile::ReadOwner | QFile::ReadUser);
    const QStringList r = schreibgeschuetztedateien(programmpfad);
    ASSERT_EQ(r.size(), 1);
    EXPECT_TRUE(r[0].endsWith("b.txt"));
    EXPECT_EQ(
        schreibschutzmeldung(1),
        "ACHTUNG!!!\r\n\r\nIm Installationsverzeichnis von TEV befinden sich 1 Dateien, die mit einem Schreibschutz "
        "versehen sind. Dadurch kann es bei TEV zu Funktionsstörungen kommen. Der Schreibschutz wird deshalb "
        "entfernt?");
}

// listenspalten takes the query by reference and may replace it. An empty query becomes the
// standard query, whose 44 columns run from Schlag to ID.
TEST_F(HauptfensterRoutinen, ListenspaltenNurAusDemKatalog) {
    QString t18;
    QStringList spalten = listenspalten(t18);
    EXPECT_EQ(t18, standardlistenabfrage);
    EXPECT_EQ(spalten.size(), 44);
    EXPECT_EQ(spalten.first(), "Schlag");
    EXPECT_EQ(spalten.last(), "ID");

    t18 = "select Schlag, Parzelle, ID from Schläge";  // no Stichwort: outdated
    // The outdated query is replaced entirely, so the standard 44 columns come back.
    EXPECT_EQ(listenspalten(t18).size(), 44);
    EXPECT_EQ(t18, standardlistenabfrage);

    // Names that are no columns of Schläge never reach the query.
    t18 = "select ID, schlag, Stichwort, (select 1) as x, Jahr); drop table Saat; --, Parzelle from Schläge";
    // Items are matched against the Schläge columns as whole items, ignoring case: "schlag"
    // becomes "Schlag", while the subselect and "Jahr)" with its trailing characters are dropped.
    // The surviving items keep their order.
    EXPECT_EQ(listenspalten(t18), (QStringList{"ID", "Schlag", "Stichwort", "Parzelle"}));

    // The columns are joined in the given order and the year is bound as the integer 2007 rather
    // than spliced into the text. The true flag adds the Bewirtschaftet = 'J' condition.
    const Listenabfrage a = feldlistenabfrage({"Schlag", "ID"}, "2007", true);
    EXPECT_EQ(a.sql, "select Schlag, ID from Schläge where Jahr = ? and Bewirtschaftet = 'J'");
    ASSERT_EQ(a.werte.size(), 1);
    EXPECT_EQ(a.werte[0].ganzzahl(), 2007);
}

// Fields 1–3 are in 2007 and field 4 is in 2006, which must never count. Field 2 is leased and not
// managed (N).
TEST_F(HauptfensterRoutinen, StatistikJeUmfang) {
    schlag(1, 2007, "eigen", "J", 1.5, 1.0);
    schlag(2, 2007, "gepachtet", "N", 2.25, 2.0);
    schlag(3, 2007, "gepachtet", "J", 0.25, 0.25);
    schlag(4, 2006, "eigen", "J", 9, 9);
    flur(1, 2007, "eigen", 1.5);
    flur(2, 2007, "gepachtet", 1.0);
    flur(2, 2007, "gepachtet", 1.25);

    // Cells use comma decimals and mirror the 2007 field areas. Scope 6 later reads marked rows
    // from this list.
    EinfachesHauptfenster liste({"ID", "Schlagfläche_ha"});
    liste.zeileanfuegen({"1", "1,5"});
    liste.zeileanfuegen({"2", "2,25"});
    liste.zeileanfuegen({"3", "0,25"});
    struct Fall {
        int umfang;
        bool bew;
        Schlagstatistik soll;
    };
    // Scope 0 takes all 2007 rows: fields 1,5+2,25+0,25 = 4,0000, managed area 1,0+2,0+0,25 =
    // 3,2500, parcels 1,5+1,0+1,25 = 3,7500 over three rows. Scope 1 counts fields with
    // Bewirtschaftet J: 1,5+0,25 = 1,7500. Scope 2 (eigen) gives 1,5000 each. Scope 3 (gepachtet)
    // gives fields 2,25+0,25 = 2,5000 and parcels 1,0+1,25 = 2,2500.
    const Fall faelle[] = {
        {0, false, {"3", "3", "4,0000", "3,7500"}},
        {0, true, {"3", "3", "3,2500", "3,7500"}},
        {1, false, {"2", "", "1,7500", ""}},  // managed: parcels not counted
        {2, false, {"1", "1", "1,5000", "1,5000"}},
        {3, false, {"2", "2", "2,5000", "2,2500"}},
        {5, false, {"", "", "", ""}},  // no "fremd" fields or parcels
    };
    for (const auto& f : faelle) {
        const Schlagstatistik s = schlagstatistikberechnen(datenbank, "2007", f.umfang, f.bew, &liste);
        EXPECT_EQ(s.schlaege, f.soll.schlaege) << f.umfang;
        EXPECT_EQ(s.flurnummern, f.soll.flurnummern) << f.umfang;
        EXPECT_EQ(s.schlagflaeche, f.soll.schlagflaeche) << f.umfang;
        EXPECT_EQ(s.flurflaeche, f.soll.flurflaeche) << f.umfang;
    }
    // "Markiert": taken from the list, always the field area.
    for (int z = 1; z <= 3; ++z) liste.markieren(z, true);
    // The bew flag makes no difference here. Marked rows 1,5+2,25+0,25 still sum to 4,0000, and
    // parcel values stay empty.
    for (bool bew : {false, true}) {
        const Schlagstatistik s = schlagstatistikberechnen(datenbank, "2007", 6, bew, &liste);
        EXPECT_EQ(s.schlaege, "3");
        EXPECT_EQ(s.schlagflaeche, "4,0000");
        EXPECT_EQ(s.flurnummern, "");
        EXPECT_EQ(s.flurflaeche, "");
    }
}

// The standard file name matches regardless of case. For a "tev7_" file, the part after the
// prefix, extension included, follows "Mandant: ".
TEST(Hauptfenstertitel, MitMandant) {
    EXPECT_EQ(hauptfenstertitel("/h/TEV7/TEV7.mdb", "/h/TEV7/"), "TEV 7.065  -  Die Schlagkartei für Landwirte");
    EXPECT_EQ(hauptfenstertitel("/h/TEV7/tev7.MDB", "/h/TEV7/"), "TEV 7.065  -  Die Schlagkartei für Landwirte");
    EXPECT_EQ(hauptfenstertitel("/h/TEV7/tev7_Nordhof.mdb", "/h/TEV7/"),
              "TEV 7.065  -  Die Schlagkartei für Landwirte   Mandant: Nordhof.mdb");
}

// The start state is taken after the 'alt' row. That row then counts as old, even though a later
// row shares its Kennung.
TEST_F(HauptfensterRoutinen, AenderungslisteZeigtNurNeueZeilen) {
    datenbank.ausfuehren("insert into Saat (Kennung, Jahr, Saatgut_Art) values (1, 2007, 'alt')");
    const auto stand = startstandermitteln(datenbank);
    // There are 27 tables, Saat first. Each count is stored as text, so an empty table reads "0".
    ASSERT_EQ(stand.size(), 27);
    EXPECT_EQ(stand[0].first, "Saat");
    EXPECT_NE(stand[0].second, "0");
    EXPECT_EQ(stand[1].second, "0");  // Ernte is empty
    EXPECT_TRUE(aenderungslistezeilen(datenbank, stand).isEmpty());

    datenbank.ausfuehren("insert into Saat (Kennung, Jahr, Saatgut_Art) values (1, 2007, 'Weizen')");
    datenbank.ausfuehren("insert into Saat (Kennung, Jahr, Saatgut_Art) values (2, 2007, 'Gerste')");
    datenbank.ausfuehren("insert into Termine (Termin) values ('Spritzen')");
    datenbank.ausfuehren("insert into Flurnummern (Kennung, Jahr, Größe_ha) values (1, 2007, 1.5)");
    const QStringList z = aenderungslistezeilen(datenbank, stand);
    // Saat: name, header, 2 rows, 2 empty; Flurnummern: 1 row; Termine: 1 row.
    ASSERT_EQ(z.size(), 6 + 5 + 5);
    EXPECT_EQ(z[0], "Saat");
    // The header holds the upper-cased column names, each followed by a tab.
    EXPECT_TRUE(z[1].startsWith("DATUM\tJAHR\tFLÄCHE_HA\tSAATGUT_ART\t")) << z[1].toStdString();
    EXPECT_TRUE(z[1].endsWith("\t"));
    EXPECT_TRUE(z[2].contains("\tWeizen\t"));
    EXPECT_TRUE(z[3].contains("\tGerste\t"));
    EXPECT_EQ(z[4], "");
    EXPECT_EQ(z[5], "");
    EXPECT_EQ(z[6], "Flurnummern");
    EXPECT_TRUE(z[7].contains("\tGRÖßE_HA\t")) << z[7].toStdString();  // upper case letter by letter
    // The float 1.5 is written with the German decimal comma.
    EXPECT_TRUE(z[8].contains("\t1,5\t"));
    EXPECT_EQ(z[11], "Termine");
    EXPECT_TRUE(z[13].contains("Spritzen"));

    // Entries without a recorded start state are skipped.
    EXPECT_TRUE(aenderungslistezeilen(datenbank, {{"Saat", ""}}).isEmpty());
}

TEST_F(HauptfensterRoutinen, BerichtsdateienUndSicherungserinnerung) {
    for (const char* n : {"report-1.htm", "report-abc.htm", "report-2.htm", "report.htm", "liste.htm"}) {
        QFile f(pfad(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    berichtsdateienloeschen(programmpfad);
    EXPECT_EQ(QDir(programmpfad).entryList({"*.htm"}, QDir::Files), (QStringList{"liste.htm", "report.htm"}));

    struct Fall {
        const char* t31;
        int s77;
        const char* text;
        const char* t31danach;
    };
    // Today is 15.03.2007 with a 14-day limit. 23.02 (20 days) and 01.03 (exactly 14 days) trigger
    // the reminder; 02.03 (13 days) does not. An empty date or the impossible 31.02.2007 gives the
    // "never" text and clears t31.
    const Fall faelle[] = {
        {"23.02.2007", 14, "Sie haben seit dem 23.02.2007 keine Datensicherung mehr gemacht.", "23.02.2007"},
        {"01.03.2007", 14, "Sie haben seit dem 01.03.2007 keine Datensicherung mehr gemacht.", "01.03.2007"},
        {"02.03.2007", 14, "", "02.03.2007"},
        {"", 14, "Sie haben noch nie ein Backup (Datensicherung) gemacht.", ""},
        {"31.02.2007", 14, "Sie haben noch nie ein Backup (Datensicherung) gemacht.", ""},
    };
    for (const auto& f : faelle) {
        QString t31 = f.t31;
        EXPECT_EQ(sicherungserinnerung(t31, "15.03.2007", f.s77), f.text) << f.t31;
        EXPECT_EQ(t31, f.t31danach);
    }
}

// Only four ASCII digits from 1900 to 2099 are accepted. Short, mixed, exponent, out-of-range,
// space-padded and full-width inputs all yield 0.
TEST(Anbauplanungverlaengern, NurGanzeJahre) {
    struct Fall {
        const char* eingabe;
        int jahr;
    };
    const Fall faelle[] = {{"2024", 2024}, {"2099", 2099}, {"1900", 1900}, {"99", 0},   {"20a4", 0},    {"", 0},
                           {"1e03", 0},    {"1899", 0},    {"2100", 0},    {" 202", 0}, {"２０２４", 0}};
    for (const auto& f : faelle) EXPECT_EQ(verlaengerungsjahr(QString::fromUtf8(f.eingabe)), f.jahr) << f.eingabe;
}

}  // namespace
