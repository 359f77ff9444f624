/*
 * Checks that a freshly created database matches the catalogue returned by `tevschema()` and
 * `Katalog`. It counts the tables, indexes, columns and starting rows, and checks the column order
 * and the declared sizes. It checks how an index name used by two tables is stored, and that a
 * failed creation leaves no file behind. It also checks how dates, single-precision numbers and
 * text lengths are handled when written through `Datensatzgruppe`.
 */
#include <sqlite3.h>

#include "core/globale.h"
#include "core/routinen.h"
#include "core/schema.h"
#include "tevtest.h"

using SchemaTest = TevTest;

TEST_F(SchemaTest, NeueDatenbankHatDasGanzeSchemaUndNurDieStartzeilen) {
    // Internal SQLite objects are excluded by the `sqlite%` pattern. The index count also leaves
    // out every index whose name begins with `tev_`.
    EXPECT_EQ(
        datenbank.wert("SELECT count(*) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%'").ganzzahl(),
        49);
    EXPECT_EQ(
        datenbank.wert("SELECT count(*) FROM sqlite_master WHERE type='index' AND name NOT LIKE 'sqlite%' "
                       "AND substr(name, 1, 4) <> 'tev_'").ganzzahl(),
        235);
    int spalten = 0, zeilen = 0;
    for (const auto& t : tevschema()) {
        Datensatzgruppe r = datenbank.abfrage(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {Wert(t.name)});
        EXPECT_EQ(r.anzahl(), static_cast<int>(t.spalten.size())) << t.name.toStdString();
        spalten += r.anzahl();
        // Identifiers cannot be bound, so the table name is spliced into the SQL as a
        // double-quoted identifier.
        zeilen += datenbank.wert(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t.name)).ganzzahl();
    }
    EXPECT_EQ(spalten, 801);
    // The 20 starting rows are exactly the lists checked below: 8 + 9 + 3 = 20. Every other table
    // starts empty.
    EXPECT_EQ(zeilen, 20);
    EXPECT_EQ(datenbank.wert("SELECT count(*) FROM Liste_Geogr_Lage").ganzzahl(), 8);
    EXPECT_EQ(datenbank.wert("SELECT count(*) FROM Liste_PfSchutzGruppe").ganzzahl(), 9);
    EXPECT_EQ(datenbank.wert("SELECT count(*) FROM Liste_PfSchutzAnwendungFrucht").ganzzahl(), 3);
}

TEST_F(SchemaTest, SpaltenfolgeVonSchlaegenUndPflanzenschutz) {
    // Ordering by `cid` gives the declared column order, so first, tenth and last can be checked
    // by position.
    Datensatzgruppe r = datenbank.abfrage("SELECT name FROM pragma_table_info('Schläge') ORDER BY cid");
    QStringList namen;
    for (; !r.eof(); r.naechsterDatensatz()) namen << feldtext(r.feld(0));
    ASSERT_EQ(namen.size(), 46);
    EXPECT_EQ(namen.first(), "Schlag");
    EXPECT_EQ(namen.at(9), "Pächter_Schlag");
    EXPECT_EQ(namen.last(), "ID");
    Datensatzgruppe p = datenbank.abfrage("SELECT name FROM pragma_table_info('Pflanzenschutz') ORDER BY cid");
    EXPECT_EQ(p.anzahl(), 72);
    // The same column name has a different size per table (30 in Pflanzenschutz, 20 in Düngung),
    // so the lookup is keyed by table and column.
    EXPECT_EQ(Katalog::spalte("Pflanzenschutz", "Stadium")->groesse, 30);
    EXPECT_EQ(Katalog::spalte("Düngung", "Stadium")->groesse, 20);
}

TEST_F(SchemaTest, GemeinsamerIndexnameWirdQualifiziertKatalogBehaeltIhn) {
    // pächterpacht names an index of Pacht and one of Pächter.
    const Spalte* a = Katalog::spalte("Pacht", "Pächter");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->indexe.contains("pächterpacht"));
    QStringList physisch;
    Datensatzgruppe r =
        datenbank.abfrage("SELECT name, tbl_name FROM sqlite_master WHERE type='index' AND name LIKE 'pächterpacht%'");
    for (; !r.eof(); r.naechsterDatensatz()) physisch << feldtext(r.feld(1)) + ":" + feldtext(r.feld(0));
    physisch.sort();
    // SQLite index names are unique across the whole database. The Pacht index keeps the plain
    // name, while the Pächter index gets the `_Pächter` suffix, yet the catalogue still lists the
    // plain name.
    EXPECT_EQ(physisch, QStringList({"Pacht:pächterpacht", "Pächter:pächterpacht_Pächter"}));
    // Ein_Verkauf carries two indexes on Kunde.
    EXPECT_EQ(datenbank
                  .wert("SELECT count(*) FROM pragma_index_list('Ein_Verkauf') l, pragma_index_info(l.name) i WHERE "
                        "i.name='Kunde'")
                  .ganzzahl(),
              2);
}

TEST_F(SchemaTest, AnlegenScheitertOhneHalbeDatei) {
    // A target in a folder that does not exist: nothing is left behind.
    const QString ziel = pfad("fehlt/TEV7.mdb");
    EXPECT_THROW(clientdatenbankanlegen(ziel), DatenbankFehler);
    EXPECT_FALSE(QFileInfo::exists(ziel));
    // The `.neu` sibling of the target must not exist either.
    EXPECT_FALSE(QFileInfo::exists(ziel + ".neu"));
}

TEST_F(SchemaTest, DatumUndSingleUndTextlaenge) {
    Datensatzgruppe r = datenbank.abfrage("SELECT * FROM Nemathoden");
    r.neu();
    r.setze("Datum", "05.03.2007");
    r.setze("Bemerkung", "x");
    r.setze("Kennung", 1);
    r.speichern();
    // `datumsql` builds the SQL date literal for the comparison. Reading the row back gives the
    // same dd.MM.yyyy text that was written.
    Datensatzgruppe g = datenbank.abfrage("SELECT * FROM Nemathoden WHERE Datum = " + datumsql("05.03.2007"));
    ASSERT_EQ(g.anzahl(), 1);
    EXPECT_EQ(feldtext(g.feld("Datum")), "05.03.2007");

    Datensatzgruppe s = datenbank.abfrage("SELECT * FROM Schläge");
    s.neu();
    s.setze("Schlagfläche_ha", 0.1);
    // Schlag holds at most 30 characters. The 31-character value is rejected by `setze` itself,
    // before `speichern`.
    EXPECT_THROW(s.setze("Schlag", QString(31, 'x')), DatenbankFehler);
    s.setze("Schlag", QString(30, 'x'));
    s.speichern();
    Datensatzgruppe s2 = datenbank.abfrage("SELECT Schlagfläche_ha, Schlag FROM Schläge");
    // The single value 0.1 comes back formatted with a decimal comma, as "0,1".
    EXPECT_EQ(feldtext(s2.feld("Schlagfläche_ha")), "0,1");

    Datensatzgruppe f = datenbank.abfrage("SELECT * FROM Flurnummern");
    f.neu();
    // Flurnummer holds at most 15 characters, one fewer than the rejected value.
    EXPECT_THROW(f.setze("Flurnummer", QString(16, '1')), DatenbankFehler);
    EXPECT_NO_THROW(f.setze("Flurnummer", QString(15, '1')));
}
