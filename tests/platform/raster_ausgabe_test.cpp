/*
 * Checks Raster's file and list output. A grid with columns, rows and print settings is saved and
 * then loaded into a grid that already held a row, and it must come back the same. A grid bound to
 * a query must mark its numeric column right-aligned in the Listeninhalt it produces. Rows are
 * given as tab text that zeileanfuegen splits into cells.
 */
#include "core/globale.h"
#include "platform/listendatei.h"
#include "platform/raster.h"
#include "tevtest.h"

using RasterAusgabeTest = TevTest;

TEST_F(RasterAusgabeTest, GespeichertesRasterKommtUnveraendertZurueck) {
    Raster quelle;
    quelle.spalteanfuegen("Schlag", "Schlag");
    quelle.spalteanfuegen("Fläche", "Fläche (ha)", Qt::AlignRight, 80);
    quelle.spalteanfuegen("Notiz", "Notiz");
    // The tabs split cells but the CR LF does not, so the Notiz cell keeps both of its lines.
    quelle.zeileanfuegen("Acker 1\t12,5000\tgedüngt\r\nzweite Zeile\t");
    // The trailing tab leaves an empty Notiz cell for row 2.
    quelle.zeileanfuegen("Wiese\t3,0000\t");
    quelle.druck = {"15.03.2007   Betrieb", 30, true, true};
    ASSERT_TRUE(quelle.speichern(pfad("gridli.txt")));

    Raster ziel;
    ziel.zeileanfuegen("alt\talt");
    // ziel starts with one stale row, and the count of two after loading shows that the load
    // replaces rows and does not append them.
    ASSERT_TRUE(ziel.laden(pfad("gridli.txt")));
    ASSERT_EQ(ziel.spaltenanzahl(), 3);
    ASSERT_EQ(ziel.zeilenanzahl(), 2);
    EXPECT_EQ(ziel.spaltenueberschrift(2), "Fläche (ha)");
    // Column numbers start at 1, so the second column added is number 2.
    EXPECT_EQ(ziel.spaltennummer("Fläche"), 2);
    EXPECT_TRUE(ziel.spaltenausrichtung(2) & Qt::AlignRight);
    EXPECT_FALSE(ziel.spaltenausrichtung(1) & Qt::AlignRight);
    EXPECT_EQ(ziel.spaltenbreite(2), 80);
    EXPECT_EQ(ziel.zelle("Notiz", 1), "gedüngt\r\nzweite Zeile");
    EXPECT_EQ(ziel.zelle("Notiz", 2), "");
    EXPECT_EQ(ziel.druck.titel, "15.03.2007   Betrieb");
    EXPECT_EQ(ziel.druck.zeilenjeseite, 30);
    EXPECT_TRUE(ziel.druck.seitenzahlen);

    QString fehler;
    EXPECT_FALSE(ziel.laden(pfad("fehlt.txt"), &fehler));
    EXPECT_EQ(ziel.zeilenanzahl(), 2);  // a failed load keeps what the grid shows
}

TEST_F(RasterAusgabeTest, GebundeneZahlenspalteGiltAlsRechtsbuendig) {
    datenbank.ausfuehren("INSERT INTO Schläge (ID, Jahr, Schlag, Schlagfläche_ha) VALUES (1, 2007, 'Acker', 2.5)");
    Raster r;
    r.binden(datenbank.abfrage("SELECT Schlag, Schlagfläche_ha FROM Schläge"));
    const Listeninhalt l = r.listeninhalt();
    ASSERT_EQ(l.spalten.size(), 2);
    EXPECT_FALSE(l.spalten[0].rechtsbuendig);
    EXPECT_TRUE(l.spalten[1].rechtsbuendig);
    // The bound value 2.5 is shown with a decimal comma.
    EXPECT_EQ(l.zeilen[0], (QStringList{"Acker", "2,5"}));
}
