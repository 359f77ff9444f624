/*
 * Tests the field record functions that work without the window. schlagdatenpruefen checks a
 * record and returns either the refusal text or an empty string. schlagdatenspeichern inserts or
 * updates the Schläge row of one year and adds the geographic location to its pick list.
 * schlagdatenlesen reads a record back by ID and year. Every test starts from the record built by
 * acker(), so each case differs only in what it changes. The last test shows that a save that
 * throws leaves the tables as they were.
 */
#include "core/globale.h"
#include "core/routinen.h"
#include "fields/schlagdaten.h"
#include "schlagtesthilfe.h"
#include "tevtest.h"

namespace {

// The whole refusal text that schlagdatenpruefen returns for each missing required value.
const QString fehlteingabe = QStringLiteral(
    "Die Eingabe kann nicht übernommen werden, weil...\r\n\r\n"
    "...der Schlag, Parzelle, Schlag-Größe und die bewirtschaftete Fläche angegeben werden muß.");

// A record that passes every check: size 12.5 lies above managed area 10. The name holds an
// apostrophe, and the parcel and remark have spaces around them, so the tests can see how storing
// rewrites or trims them.
Schlagdaten acker() {
    Schlagdaten d;
    d.schlag = "Acker's";
    d.parzelle = " Nord ";
    d.eigentum = "gepachtet";
    d.lage = "Hang";
    d.bodenart = 2;
    // All fifteen numbers get i + 1 first, so zahlen[14] reads back as 15. The two lines after it
    // then overwrite size and managed area.
    for (int i = 0; i < 15; ++i) d.zahlen[i] = Wert(float(i + 1));
    d.zahlen[0] = Wert(12.5f);
    d.zahlen[1] = Wert(10.0f);
    d.tallage = true;
    d.anmerkungen = " Notiz ";
    return d;
}

using SchlagdatenTest = TevTest;

// `neu` chooses between creating and changing, and `gefunden` says whether a list row is marked.
// Change mode without a row gives the selection hint before anything else. A missing value is
// refused in both modes. A name of spaces, a size of 0 and an empty Wert all count as missing.
TEST_F(SchlagdatenTest, PruefungNennteDenGrundOderNichts) {
    struct Fall {
        const char* wie;
        std::function<void(Schlagdaten&)> aendern;
        bool neu;
        bool gefunden;
        QString meldung;
    };
    const Fall faelle[] = {
        {"vollständig neu", [](Schlagdaten&) {}, true, false, QString()},
        {"ohne Schlag", [](Schlagdaten& d) { d.schlag = "  "; }, true, false, fehlteingabe},
        {"ohne Parzelle", [](Schlagdaten& d) { d.parzelle.clear(); }, true, false, fehlteingabe},
        {"ohne Größe", [](Schlagdaten& d) { d.zahlen[0] = Wert(0.0f); }, true, false, fehlteingabe},
        {"ohne bewirtschaftete Fläche", [](Schlagdaten& d) { d.zahlen[1] = Wert(); }, false, true, fehlteingabe},
        {"Ändern ohne Zeile", [](Schlagdaten&) {}, false, false, "Bitte markieren Sie zuerst einen Schlag."},
        {"Ändern mit Zeile", [](Schlagdaten&) {}, false, true, QString()},
    };
    for (const Fall& f : faelle) {
        // Each case starts from a fresh record, so a change made by one case does not reach the
        // next.
        Schlagdaten d = acker();
        f.aendern(d);
        EXPECT_EQ(schlagdatenpruefen(d, f.neu, f.gefunden), f.meldung) << f.wie;
    }
}

TEST_F(SchlagdatenTest, NeuAnlegenLesenUndAendernBehaeltAndereSpalten) {
    schlaganlegen(datenbank, 7, 2006, "Alt", "1", 1);
    // The only row is ID 7 of 2006, yet the new 2007 row gets 8. New IDs therefore follow the IDs
    // of every year, not just the year being saved.
    const qint64 id = schlagdatenspeichern(datenbank, acker(), 0, 2007);
    EXPECT_EQ(id, 8);
    // A new row leaves Selektiert and Akt_Frucht empty.
    EXPECT_EQ(datenbank.wert("select Selektiert from Schläge where ID = 8").text(), "");
    EXPECT_EQ(datenbank.wert("select Akt_Frucht from Schläge where ID = 8").text(), "");

    std::optional<Schlagdaten> d = schlagdatenlesen(datenbank, id, 2007);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->schlag, "Acker`s");  // stored with a backtick
    EXPECT_EQ(d->parzelle, "Nord");
    EXPECT_EQ(d->anmerkungen, "Notiz");  // shown trimmed, stored as typed
    EXPECT_EQ(datenbank.wert("select Anmerkungen from Schläge where ID = 8").text(), " Notiz ");
    EXPECT_EQ(d->eigentum, "gepachtet");
    EXPECT_EQ(d->bodenart, 2);
    EXPECT_EQ(zahlformatieren(d->zahlen[0], 4), "12,5000");
    EXPECT_EQ(zahlformatieren(d->zahlen[14], 2), "15,00");
    // acker() never sets bewirtschaftet, yet it reads back true.
    EXPECT_TRUE(d->bewirtschaftet);
    EXPECT_TRUE(d->tallage);
    EXPECT_FALSE(d->naturschutzgebiet);
    // A record is found by ID and year together, so ID 8 has nothing in 2006.
    EXPECT_FALSE(schlagdatenlesen(datenbank, id, 2006));

    // A change leaves the columns the window does not show as they were.
    datenbank.ausfuehren("update Schläge set L_Saat = '01.04.2007', Akt_Frucht = 'Weizen' where ID = 8");
    d->schlag = "Acker";
    d->bewirtschaftet = false;
    // Bodenart -1 is stored as 0, as the check of the row below shows.
    d->bodenart = -1;
    EXPECT_EQ(schlagdatenspeichern(datenbank, *d, id, 2007), 8);
    Datensatzgruppe r = datenbank.abfrage("select * from Schläge where ID = 8");
    ASSERT_EQ(r.anzahl(), 1);
    EXPECT_EQ(r.feld("Schlag").text(), "Acker");
    EXPECT_EQ(r.feld("Bewirtschaftet").text(), "N");
    EXPECT_EQ(r.feld("Bodenart").ganzzahl(), 0);
    EXPECT_EQ(r.feld("Akt_Frucht").text(), "Weizen");
    // letzte[0] shows L_Saat as it was set by the update outside the record. This proves that
    // saving the changed record kept it.
    EXPECT_EQ(schlagdatenlesen(datenbank, 8, 2007)->letzte[0], "01.04.2007");
    // The field of the other year is not touched.
    EXPECT_EQ(datenbank.wert("select Schlag from Schläge where ID = 7").text(), "Alt");
}

// Two saves of "Hang" add one entry, and a location of spaces adds none. "HANG" adds a second
// entry because the match depends on letter case. The list grows by 2 in all.
TEST_F(SchlagdatenTest, GeografischeLageKommtEinmalInIhreListe) {
    const qint64 vorher = datenbank.wert("select count(*) from Liste_Geogr_Lage").ganzzahl();
    schlagdatenspeichern(datenbank, acker(), 0, 2007);
    schlagdatenspeichern(datenbank, acker(), 0, 2007);
    Schlagdaten ohne = acker();
    ohne.lage = "  ";
    schlagdatenspeichern(datenbank, ohne, 0, 2007);
    // Other letters make another entry, as the list offers them.
    Schlagdaten gross = acker();
    gross.lage = "HANG";
    schlagdatenspeichern(datenbank, gross, 0, 2007);
    EXPECT_EQ(datenbank.wert("select count(*) from Liste_Geogr_Lage").ganzzahl(), vorher + 2);
    // collate binary counts only the exact spelling, so this shows that the repeated save did not
    // add "Hang" twice.
    EXPECT_EQ(datenbank.wert("select count(*) from Liste_Geogr_Lage where Inhalt = 'Hang' collate binary").ganzzahl(),
              1);
}

TEST_F(SchlagdatenTest, FehlschlagLaesstDieDatenbankWieSieWar) {
    schlaganlegen(datenbank, 3, 2007, "A", "1", 1);
    // Updating a row the year does not have is refused.
    EXPECT_THROW(schlagdatenspeichern(datenbank, acker(), 4, 2007), DatenbankFehler);
    // The pick list cannot take the new place: the field row written before goes again.
    datenbank.ausfuehren("drop table Liste_Geogr_Lage");
    // The field row is written before the list entry. With the list table gone the save throws,
    // and the single row counted below shows that the new field row was taken back.
    EXPECT_THROW(schlagdatenspeichern(datenbank, acker(), 0, 2007), DatenbankFehler);
    EXPECT_EQ(datenbank.wert("select count(*) from Schläge").ganzzahl(), 1);
    EXPECT_EQ(datenbank.wert("select Schlag from Schläge").text(), "A");
}

}  // namespace
