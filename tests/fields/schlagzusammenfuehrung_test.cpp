/*
 * Tests the merge of two fields of one year into a new field, without the dialog, and the ID
 * handout it relies on. The fixture holds fields 3 and 5 in 2007 plus field 3 in 2006, and field
 * 3's 2007 row carries attributes that field 5's lacks. auftrag builds the merge of 3 and 5 into
 * Acker / Ganz. The tests check which values, parcels, notes, findings and bookings reach the new
 * ID, what the sources keep, and that a failure partway leaves the database as it was.
 */
#include "core/globale.h"
#include "core/routinen.h"
#include "fields/schlagid.h"
#include "fields/schlagzusammenfuehrung.h"
#include "schlagtesthilfe.h"
#include "tevtest.h"

using SchlagIdTest = TevTest;

TEST_F(SchlagIdTest, ErsteIdIstEinsDannHoechsteUeberAlleJahrePlusEins) {
    // With no field row at all, the first ID is 1.
    EXPECT_EQ(neueschlagid(), 1);
    schlaganlegen(datenbank, 1, 2005, "A", "1", 1);
    schlaganlegen(datenbank, 2, 2007, "B", "1", 1);
    schlaganlegen(datenbank, 7, 2009, "C", "1", 1);
    // A field carried into another year keeps its ID and does not move the next one.
    schlaganlegen(datenbank, 2, 2008, "B", "1", 1);
    // 7, in 2009, is the highest ID across all years, so the next is 8.
    EXPECT_EQ(neueschlagid(), 8);
    // The highest ID deleted from every year is handed out again.
    datenbank.ausfuehren("delete from Schläge where ID = 7");
    // After 7 is deleted, the highest left is 2, giving 3.
    EXPECT_EQ(neueschlagid(), 3);
}

class SchlagZusammenfuehrenTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        schlaganlegen(datenbank, 3, 2007, "Acker", "Nord", 2.5f, 2.5f);
        schlaganlegen(datenbank, 5, 2007, "Acker", "Süd", 1.25f, 1.0f);
        // Field 3 exists in two years under one ID; only its 2007 row takes part in the merge.
        schlaganlegen(datenbank, 3, 2006, "Acker", "Nord alt", 2.5f, 2.5f);
        datenbank.ausfuehren(
            "update Schläge set Eigentum = 'gepachtet', Gemarkungsnr = '0815', Grafikdatei = 'a.jpg',"
            " Selektiert = 'X' where ID = 3 and Jahr = 2007");
        datenbank.ausfuehren("update Schläge set Eigentum = 'eigen', Gemarkungsnr = '4711' where ID = 5");
    }
    // ida names the field whose values the new row keeps. flaeche and flaechebew are the sums 2.5
    // + 1.25 and 2.5 + 1. buchungen decides whether bookings are copied.
    Schlagzusammenfuehrung auftrag(bool buchungen = false) const {
        Schlagzusammenfuehrung z;
        z.ida = 3;
        z.idb = 5;
        z.jahr = 2007;
        z.schlag = "Acker";
        z.parzelle = "Ganz";
        z.flaeche = 3.75f;
        z.flaechebew = 3.5f;
        z.dbfaktor = 1.0f;
        z.buchungen = buchungen;
        return z;
    }
    qint64 anzahl(const QString& sql, const Werte& w = {}) { return datenbank.wert(sql, w).ganzzahl(); }
};

TEST_F(SchlagZusammenfuehrenTest, NeuerSchlagMitWertenDesErstenUndUmgeschlueseltenFlurnummern) {
    flurnummeranlegen(datenbank, 3, 2007, "101", 2.5f);
    flurnummeranlegen(datenbank, 5, 2007, "102", 1.25f);
    flurnummeranlegen(datenbank, 3, 2006, "100", 2.5f);

    // 6 is one past the highest ID, 5.
    const qint64 idn = schlaegezusammenfuehren(auftrag());
    EXPECT_EQ(idn, 6);
    // Both 2007 source rows are gone, replaced by the single new row.
    Datensatzgruppe r = datenbank.abfrage("select * from Schläge where Jahr = 2007");
    ASSERT_EQ(r.anzahl(), 1);
    EXPECT_EQ(r.feld("ID").ganzzahl(), 6);
    EXPECT_EQ(feldtext(r.feld("Parzelle")), "Ganz");
    // feldtext writes 3.75 with a decimal comma and no trailing zeros.
    EXPECT_EQ(feldtext(r.feld("Schlagfläche_ha")), "3,75");
    EXPECT_EQ(feldtext(r.feld("Fläche_Bew")), "3,5");
    EXPECT_EQ(feldtext(r.feld("Eigentum")), "gepachtet");
    EXPECT_EQ(feldtext(r.feld("Gemarkungsnr")), "0815");
    EXPECT_EQ(feldtext(r.feld("Grafikdatei")), "a.jpg");
    EXPECT_EQ(feldtext(r.feld("Selektiert")), "X");
    // The first field's row of another year stays, and so do its parcels of that year.
    EXPECT_EQ(anzahl("select count(*) from Schläge where ID = 3 and Jahr = 2006"), 1);
    // Both 2007 parcels, 101 of field 3 and 102 of field 5, now point at 6.
    EXPECT_EQ(anzahl("select count(*) from Flurnummern where Kennung = 6 and Jahr = 2007"), 2);
    EXPECT_EQ(anzahl("select count(*) from Flurnummern where Kennung = 3 and Jahr = 2006"), 1);
}

TEST_F(SchlagZusammenfuehrenTest, NotizenBefundeMessungenOhneDoppelteAnbauplanNurVomErsten) {
    auto notiz = [&](qint64 k, const char* datum, const char* stichwort) {
        datenbank.ausfuehren("insert into Schlagnotizen (Datum, Stichwort, Notiz, Kennung) values (?, ?, 'n', ?)",
                             {Wert::datum(datum), Wert(stichwort), Wert(k)});
    };
    notiz(3, "01.04.2007", "Unkraut");
    // A note of the second field with the first's date and a keyword differing only in case is
    // dropped.
    notiz(5, "01.04.2007", "unkraut");   // same day, same keyword (case-blind): not copied
    notiz(5, "01.04.2007", "Drainage");  // another keyword: copied
    auto befund = [&](qint64 k, const char* datum, const char* bem) {
        datenbank.ausfuehren("insert into Nemathoden (Datum, Bemerkung, Kennung) values (?, ?, ?)",
                             {Wert::datum(datum), Wert(bem), Wert(k)});
    };
    befund(5, "02.05.2006", "Zysten");
    // Two identical findings of the second field give one copy, so duplicates within a source
    // collapse too.
    befund(5, "02.05.2006", "Zysten");  // twice at the second field, missing at the first: one copy
    auto messung = [&](qint64 k, const char* datum, double p) {
        datenbank.ausfuehren("insert into Nährstoffmessung (Datum, P2O5, Kennung) values (?, ?, ?)",
                             {Wert::datum(datum), Wert(p), Wert(k)});
    };
    messung(3, "10.10.2006", 12);
    messung(5, "10.10.2006", 30);  // same day as the first field's: not copied whatever its values
    messung(5, "11.10.2006", 31);
    // Only the first field's plan, Weizen, reaches the new ID; Raps of field 5 does not.
    datenbank.ausfuehren(
        "insert into Anbauplanung (Jahr_von, Jahr_bis, Fruchtart, Kennung) values (2007, 2007, 'Weizen', 3)");
    datenbank.ausfuehren(
        "insert into Anbauplanung (Jahr_von, Jahr_bis, Fruchtart, Kennung) values (2007, 2007, 'Raps', 5)");

    schlaegezusammenfuehren(auftrag());

    Datensatzgruppe n = datenbank.abfrage("select Stichwort from Schlagnotizen where Kennung = 6 order by Stichwort");
    ASSERT_EQ(n.anzahl(), 2);
    EXPECT_EQ(feldtext(n.feld(0)), "Drainage");
    n.naechsterDatensatz();
    EXPECT_EQ(feldtext(n.feld(0)), "Unkraut");
    EXPECT_EQ(anzahl("select count(*) from Nemathoden where Kennung = 6"), 1);
    Datensatzgruppe m = datenbank.abfrage("select P2O5 from Nährstoffmessung where Kennung = 6 order by Datum");
    ASSERT_EQ(m.anzahl(), 2);
    EXPECT_EQ(feldtext(m.feld(0)), "12");
    EXPECT_EQ(anzahl("select count(*) from Anbauplanung where Kennung = 6"), 1);
    EXPECT_EQ(anzahl("select count(*) from Anbauplanung where Kennung = 6 and Fruchtart = 'Weizen'"), 1);
    // The sources keep their rows; every copy got a fresh ID.
    EXPECT_EQ(anzahl("select count(*) from Schlagnotizen where Kennung in (3, 5)"), 3);
    // The 3 original notes keep their IDs and the 2 copies add new ones: 3 + 2 = 5.
    EXPECT_EQ(anzahl("select count(distinct ID) from Schlagnotizen"), 5);
}

class SchlagZusammenfuehrenBuchungenTest : public SchlagZusammenfuehrenTest,
                                           public ::testing::WithParamInterface<bool> {};

TEST_P(SchlagZusammenfuehrenBuchungenTest, BuchungenNurAufWunschAusAllenJahren) {
    // Each booking table gets a 2006 row of field 3, a 2007 row of field 5 and a 2007 row of field
    // 9, which lies outside the merge.
    const QStringList tabellen = {"Saat",    "Ernte",         "Pacht", "Schlagkosten", "Bodenbearbeitung",
                                  "Düngung", "Pflanzenschutz"};
    for (const QString& t : tabellen) {
        datenbank.ausfuehren(QString("insert into %1 (Jahr, Kennung) values (2006, 3)").arg(t));
        datenbank.ausfuehren(QString("insert into %1 (Jahr, Kennung) values (2007, 5)").arg(t));
        datenbank.ausfuehren(QString("insert into %1 (Jahr, Kennung) values (2007, 9)").arg(t));
    }
    // One observation per plant protection row; the count of 3 afterwards shows that observations
    // are not copied with their bookings.
    datenbank.ausfuehren("insert into PfSchutz_Beobachtungen (Kennung) select ID from Pflanzenschutz");

    const bool mit = GetParam();
    const qint64 idn = schlaegezusammenfuehren(auftrag(mit));
    for (const QString& t : tabellen) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(anzahl(QString("select count(*) from %1 where Kennung in (3, 5, 9)").arg(t)), 3);
        // With buchungen, the rows of fields 3 and 5 from every year, 2006 included, are copied to
        // the new ID, and the three originals stay, giving 3 + 2 = 5 distinct IDs. Without it
        // nothing is copied.
        EXPECT_EQ(anzahl(QString("select count(*) from %1 where Kennung = ?").arg(t), {Wert(idn)}), mit ? 2 : 0);
        EXPECT_EQ(anzahl(QString("select count(*) from %1 where Kennung = ? and Jahr = 2006").arg(t), {Wert(idn)}),
                  mit ? 1 : 0);
        EXPECT_EQ(anzahl(QString("select count(distinct ID) from %1").arg(t)), mit ? 5 : 3);
    }
    EXPECT_EQ(anzahl("select count(*) from PfSchutz_Beobachtungen"), 3);
}

INSTANTIATE_TEST_SUITE_P(MitUndOhne, SchlagZusammenfuehrenBuchungenTest, ::testing::Bool());

TEST_F(SchlagZusammenfuehrenTest, FehlerMittendrinLaesstBeideSchlaegeWieSieWaren) {
    flurnummeranlegen(datenbank, 3, 2007, "101", 2.5f);
    datenbank.ausfuehren("insert into Schlagnotizen (Datum, Stichwort, Kennung) values ('2007-04-01', 'x', 3)");
    datenbank.ausfuehren("insert into Nährstoffmessung (Datum, Kennung) values ('2006-10-10', 3)");
    // The soil tests come after the new row, the parcels and the notes.
    datenbank.ausfuehren(
        "create trigger stoerung before insert on Nährstoffmessung begin select raise(abort, 'Störung'); end");

    EXPECT_THROW(schlaegezusammenfuehren(auftrag()), DatenbankFehler);

    // All steps are undone together: both 2007 rows remain, no row has ID 6, the parcel still
    // points at 3 and the copied note is gone.
    EXPECT_EQ(anzahl("select count(*) from Schläge where Jahr = 2007"), 2);
    EXPECT_EQ(anzahl("select count(*) from Schläge where ID = 6"), 0);
    EXPECT_EQ(anzahl("select count(*) from Flurnummern where Kennung = 3"), 1);
    EXPECT_EQ(anzahl("select count(*) from Schlagnotizen"), 1);
    datenbank.ausfuehren("drop trigger stoerung");
    // No row with ID 6 survived, so 6 is handed out again.
    EXPECT_EQ(neueschlagid(), 6);
}
