/*
 * Tests three operation reports: the field-related text report (schlagbezogenbericht and the
 * dialog B_Massnahmen_Schlagbezogen), the column-configurable operations list (massnahmenliste and
 * B_Massnahmen), and the spray sequence (spritzfolge and B_Spritzfolge). Each report is checked
 * first as a pure function over rows inserted into the fixture's database, then through its
 * dialog, with settings preset in einstellwerte and einstelltexte. The helpers build a crop-year
 * time choice and insert seed bookings with typed date and currency values.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>

#include "berichttest.h"
#include "platform/raster.h"
#include "platform/textdatei.h"
#include "reports/B_Massnahmen.h"
#include "reports/B_Massnahmen_Schlagbezogen.h"
#include "reports/B_Spritzfolge.h"
#include "reports/massnahmenliste.h"
#include "reports/schlagbezogenbericht.h"
#include "reports/spritzfolge.h"

namespace {

class MassnahmenberichteTest : public BerichtTest {
protected:
    // Option 1 selects by crop year, with von and bis as the first and last year.
    static Zeitauswahl jahre(const QString& von, const QString& bis) {
        Zeitauswahl z;
        z.option = 1;
        z.von = von;
        z.bis = bis;
        return z;
    }
    // Every seed booking is of crop year 2024 and kind "Weizen"; the values are bound as
    // parameters, with date and currency wrapped so the database gets typed values.
    void saat(qint64 kennung, const QString& datum, float flaeche, float menge, float kosten, const QString& kfz,
              float kfzkosten) {
        datenbank.ausfuehren(
            "insert into Saat (Datum, Jahr, Fläche_ha, Saatgut_Art, Saatmenge_ha, Saatgutkosten, "
            "Kfz_1, KfzKosten_G, Kennung) values (?, 2024, ?, 'Weizen', ?, ?, ?, ?, ?)",
            {Wert::datum(datum), Wert(flaeche), Wert(menge), Wert::waehrung(kosten), Wert(kfz),
             Wert::waehrung(kfzkosten), Wert(kennung)});
    }
};

// ---- the field-related text report ----

TEST_F(MassnahmenberichteTest, SaattabelleWieImBeispiel) {
    // The chosen crop year matches the field's year, so field 1 is in the report.
    gewaehlteswj = "2024";
    schlag(1, "Acker", "1", 12.25f, "eigen", 2024);
    // The second booking has no vehicle and no vehicle cost, so it shows an empty vehicle cell and
    // 0,00.
    saat(1, "02.10.2023", 12.25f, 180.0f, 1450.8f, "Schlepper 1", 96.25f);
    saat(1, "05.10.2023", 3.0f, 175.5f, 320.0f, "", 0.0f);
    Schlagbezogenauswahl kon{};
    // This set of flags yields the eight seed columns in the heading below.
    for (int i : {2, 11, 12, 13, 15, 16, 23, 25}) kon[i] = true;
    const QStringList z = schlagbezogenbericht(datenbank, schlagbedingung(1), alledaten(), kon);
    const int i = z.indexOf("Saat");
    ASSERT_GE(i, 0);
    // The block is the kind title, the heading, a rule of 107 dashes matching the heading width,
    // then one row per booking. Areas get four decimals and quantities and amounts two; text cells
    // are padded to their column width.
    EXPECT_EQ(z.mid(i, 5),
              QStringList({"Saat",
                           "DATUM      |   FLÄCHE | JAHR | MENGE/ha | SAATGUT (ART)        |   KOSTEN | KFZ 1      "
                           "          | KFZ-KOST",
                           QString(107, '-'),
                           "02.10.2023 |  12,2500 | 2024 |   180,00 | Weizen               |  1450,80 | Schlepper 1"
                           "          |    96,25",
                           "05.10.2023 |   3,0000 | 2024 |   175,50 | Weizen               |   320,00 |            "
                           "          |     0,00"}));
    // The field block's area line, third line of the report.
    EXPECT_EQ(z[2], "Fläche:        12,2500");
    // Two blank lines close the report after the last block.
    EXPECT_EQ(z.mid(i + 5), QStringList({"", ""}));
}

// A number wider than its column keeps the first characters of its full text: the single
// 123456,25 as number(8) is 123456,2 and the amount 123456,78 is 123456,7.
TEST_F(MassnahmenberichteTest, SchlagbezogenZahlenWerdenAbgeschnittenNichtGerundet) {
    gewaehlteswj = "2024";
    schlag(1, "Acker", "1", 12.25f, "eigen", 2024);
    saat(1, "02.10.2023", 1.0f, 123456.25f, 123456.78f, "", 0.0f);
    Schlagbezogenauswahl kon{};
    for (int i : {2, 15, 16}) kon[i] = true;
    const QStringList z = schlagbezogenbericht(datenbank, schlagbedingung(1), alledaten(), kon);
    const int i = z.indexOf("Saat");
    ASSERT_GE(i, 0);
    // Only the date, quantity and amount columns are on, so the row is short.
    EXPECT_EQ(z.value(i + 3), "02.10.2023 | 123456,2 | 123456,7");
}

TEST_F(MassnahmenberichteTest, SchlagbezogenWieDieReferenzdatei) {
    // Two fields, with crop planning, a soil test, fertilising with a remark, a lease and a
    // negative field cost spread over them, to cover many block kinds in the reference output.
    schlag(1, "Hofacker", "1", 2.5f);
    datenbank.ausfuehren("update Schläge set Akt_Frucht = 'Weizen' where ID = 1");
    schlag(2, "Bergfeld", "3", 10.0f, "gepachtet");
    datenbank.ausfuehren(
        "insert into Flurnummern (Jahr, Flurnummer, Größe_ha, Eigentum, Kennung) "
        "values (2007, '123/4', 2.5, 'eigen', 1)");
    datenbank.ausfuehren(
        "insert into Anbauplanung (Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte, Hauptfrucht, Kennung) "
        "values (2006, 2008, 'Weizen', 'Ritmo', 'J', 1)");
    datenbank.ausfuehren(
        "insert into Nährstoffmessung (Datum, Nmin, P2O5, pH, Kennung) "
        "values ('2007-03-01', 85, 20.5, 6.8, 1)");
    datenbank.ausfuehren(
        "insert into Düngung (Datum, Jahr, Fläche_ha, Mittel_1, Menge_1_ha, Düngekosten_G, "
        "Düngekosten_ha, Gesamtkosten_ha, Gesamtkosten, Bemerkung, Kennung) "
        "values ('2007-03-02', 2007, 2.5, 'KAS', 200, 300, 120, 140, 350, 'früh', 1)");
    datenbank.ausfuehren(
        "insert into Pacht (Datum, Jahr, Fläche_ha, Pächter, Pachteinnahmen, Pachtausgaben, Kennung) "
        "values ('2007-01-15', 2007, 10, 'Meier', 0, 450.5, 2)");
    datenbank.ausfuehren(
        "insert into Schlagkosten (Datum, Jahr, Kosten_G, Kosten_ha, Bemerkung, Kennung) "
        "values ('2007-02-01', 2007, -12.5, -1.25, 'Zaun', 2)");
    einstellwerte[14] = 3;
    // All 37 flags but the last two.
    einstelltexte[47] = QString(37, '1');
    einstelltexte[47][35] = '0';
    einstelltexte[47][36] = '0';
    B_Massnahmen_Schlagbezogen d;
    d.laden();
    kind<QComboBox>(&d, "komschlag")->setCurrentIndex(1);
    const QStringList zeilen = textlauf(&d);
    // Two fields, one page break between them.
    EXPECT_EQ(zeilen.count("#"), 1);
    vergleichemitreferenz(pfad("S_INFOS.TXT"), "schlagbezogen_S_INFOS.TXT");
}

TEST_F(MassnahmenberichteTest, SchlagbezogenOhneArtNurKoepfeUndLeererUmfang) {
    schlag(1, "A");
    schlag(2, "B");
    schlag(3, "C");
    datenbank.ausfuehren("insert into Saat (Datum, Jahr, Kennung) values ('2007-03-01', 2007, 1)");
    einstellwerte[14] = 3;
    // Only flags 35 and 36 are set, so no kind of booking is chosen.
    einstelltexte[47] = QString(35, '0') + "11";
    B_Massnahmen_Schlagbezogen d;
    d.laden();
    kind<QComboBox>(&d, "komschlag")->setCurrentIndex(1);
    const QStringList zeilen = textlauf(&d);
    // Three fields still give three blocks and two breaks, each with the field heads only.
    EXPECT_EQ(zeilen.count("#"), 2);
    EXPECT_FALSE(zeilen.contains("Saat"));
    EXPECT_TRUE(zeilen.contains("Frucht:     "));
    // Once loaded, boxes 0 to 8 are unticked and 9 to 36 ticked, and "beenden" writes that state
    // back as the pattern below.
    for (int i = 0; i < 37; ++i) EXPECT_EQ(kind<QCheckBox>(&d, QString("kon(%1)").arg(i))->isChecked(), i >= 9) << i;
    klick(&d, "beenden");
    EXPECT_EQ(einstelltexte[47], QString(9, '0') + QString(28, '1'));

    // a scope without fields: a message, no text window
    QFile::remove(pfad("S_INFOS.TXT"));
    ausgabedatei.clear();
    einstellwerte[6] = 8;
    B_Massnahmen_Schlagbezogen leer;
    leer.laden();
    dialoge.meldung("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!");
    klick(&leer, "ok");
    EXPECT_FALSE(QFile::exists(pfad("S_INFOS.TXT")));
    EXPECT_EQ(ausgabedatei, "");
}

TEST_F(MassnahmenberichteTest, SchlagbezogenAnbauplanungUndJahre) {
    schlag(1, "A");
    // Three plans against the range 2021 to 2022. A plan is listed when its first or its last year
    // lies in the range: 2020–2021 ends in it and 2022–2030 starts in it. 2019–2025 spans the
    // range but neither end lies in it, so it is left out.
    for (auto [von, bis] : {std::pair{2020, 2021}, {2019, 2025}, {2022, 2030}})
        datenbank.ausfuehren("insert into Anbauplanung (Jahr_von, Jahr_bis, Fruchtart, Kennung) values (?, ?, 'W', 1)",
                             {Wert(von), Wert(bis)});
    Schlagbezogenauswahl kon{};
    kon[0] = true;
    const QStringList z = schlagbezogenbericht(datenbank, schlagbedingung(1), jahre("2021", "2022"), kon);
    EXPECT_TRUE(z.contains(QRegularExpression("^2020     \\| 2021     \\| W .*")));
    EXPECT_TRUE(z.contains(QRegularExpression("^2022     \\| 2030 .*")));
    EXPECT_FALSE(z.contains(QRegularExpression("^2019 .*")));
    // Flag 36 turns the order round, so the later plan comes first.
    kon[36] = true;
    const QStringList ab = schlagbezogenbericht(datenbank, schlagbedingung(1), jahre("2021", "2022"), kon);
    EXPECT_LT(ab.indexOf(QRegularExpression("^2022 .*")), ab.indexOf(QRegularExpression("^2020 .*")));
}

// ---- the operations list ----

TEST_F(MassnahmenberichteTest, MassnahmenlisteZellenJeListe) {
    schlag(1, "Acker", "1", 1.25f);
    datenbank.ausfuehren(
        "insert into Pflanzenschutz (Datum, Jahr, Fläche_ha, Mittel_1, Menge_1_ha, Menge_1, "
        "Gesamtkosten, Kennung) values ('2007-05-01', 2007, 1.25, 'Fungizid', 1.5, 2, 1234.5, 1)");
    datenbank.ausfuehren(
        "insert into Düngung (Datum, Jahr, Fläche_ha, Mittel_1, Menge_1_ha, Kennung) "
        "values ('2007-04-01', 2007, 1.25, 'KAS', 1.5, 1)");
    const QStringList spalten = {"Schlag", "Schlagfläche_ha", "Datum", "Jahr", "Menge_1_ha", "Menge_1", "Gesamtkosten"};
    // List 3 is plant protection. Each row ends with a tab, the field area gets four decimals,
    // quantities three, and the cost is written with a thousands separator and the euro sign.
    Berichtsliste l = massnahmenliste(datenbank, 3, spalten, 0, false, schlagbedingung(1), jahre("2007", "2007"));
    ASSERT_EQ(l.zeilen.size(), 1);
    EXPECT_EQ(l.zeilen[0], "Acker\t1,2500\t01.05.2007\t2007\t1,500\t2,000\t1.234,50 €\t");
    // Numbers and the year align right; the date aligns left.
    EXPECT_TRUE(l.spalten[1].rechts);
    EXPECT_FALSE(l.spalten[2].rechts);
    EXPECT_TRUE(l.spalten[3].rechts);
    // In list 2 the per-ha quantity gets two decimals, where list 3 gave it three.
    l = massnahmenliste(datenbank, 2, {"Fläche_ha", "Menge_1_ha"}, 0, false, schlagbedingung(1), alledaten());
    ASSERT_EQ(l.zeilen.size(), 1);
    EXPECT_EQ(l.zeilen[0], "1,2500\t1,50\t");
    // a column that is not offered never reaches the statement
    l = massnahmenliste(datenbank, 2, {"Schlag", "Mittel_1; drop table Schläge"}, 0, false, schlagbedingung(1),
                        alledaten());
    EXPECT_EQ(l.spalten.size(), 1);
}

TEST_F(MassnahmenberichteTest, MassnahmenDialogSpaltenwahlSortierungUndMeldung) {
    schlag(1, "Acker");
    schlag(2, "Bach");
    datenbank.ausfuehren(
        "insert into Düngung (Datum, Jahr, Mittel_1, Menge_1, Menge_1_ha, Kennung) "
        "values ('2007-04-01', 2007, 'KAS', 3, 1, 1)");
    datenbank.ausfuehren(
        "insert into Düngung (Datum, Jahr, Mittel_1, Menge_1, Menge_1_ha, Kennung) "
        "values ('2007-05-01', 2007, 'Kali', 4, 2, 1)");
    // Setting 27 picks list 2, and settings text 6 holds its chosen columns between semicolons.
    einstellwerte[27] = 2;
    einstellwerte[30] = 99;  // beyond the sort list: entry 0
    einstelltexte[6] = ";Schlag;Menge_1;";
    einstellwerte[14] = 3;
    einstellwerte[36] = 1;
    B_Massnahmen d;
    d.laden();
    EXPECT_TRUE(kind<QRadioButton>(&d, "optilist(2)")->isChecked());
    EXPECT_EQ(kind<QComboBox>(&d, "komsort")->currentIndex(), 0);
    EXPECT_EQ(kind<QComboBox>(&d, "komsort")->currentText(), "Schlag, Parzelle, Datum");
    EXPECT_EQ(d.angekreuztespalten(), QStringList({"Schlag", "Menge_1"}));
    // The list run gives the header and then one row per booking, with cells joined by "|".
    EXPECT_EQ(listenlauf(&d), QStringList({"Schlag|Menge_1", "Acker|4,00", "Acker|3,00"}));
    // the list "Pflanzenschutz" has no booking: its message, the choice kept for it
    kind<QRadioButton>(&d, "optilist(3)")->setChecked(true);
    dialoge.meldung("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!");
    klick(&d, "ok");
    // The column choice for list 3 ends up in settings text 7, with every column of list 3 between
    // semicolons, one more ';' than columns.
    EXPECT_EQ(einstelltexte[7].count(';'), massnahmenspalten(3).size() + 1);
    kind<QComboBox>(&d, "komsort")->setCurrentIndex(4);
    klick(&d, "beenden");
    // After "beenden", setting 27 holds the list last shown and setting 31 the sort entry chosen
    // for list 3.
    EXPECT_EQ(einstellwerte[27], 3);
    EXPECT_EQ(einstellwerte[31], 4);
}

// ---- the spray sequence ----

TEST_F(MassnahmenberichteTest, SpritzfolgeMitWartezeitUndFruehesterErnte) {
    // Field 2 is created first, yet the rows below come ordered by field name, then by date.
    schlag(2, "Bach");
    schlag(1, "Acker");
    datenbank.ausfuehren("insert into StammPfSchutz (Mittel, Wartezeit_bis_Ernte_Tage) values ('Fungizid', 35)");
    // Herbizid has no waiting time, and "Unbekannt" below has no master row at all.
    datenbank.ausfuehren("insert into StammPfSchutz (Mittel) values ('Herbizid')");
    datenbank.ausfuehren(
        "insert into Pflanzenschutz (Datum, Jahr, Mittel_1, Menge_1_ha, Mittel_2, Mittel_4, "
        "Menge_4_ha, Anwender, Methode, Ausbring_Grund, Kennung) values ('2007-05-10', 2007, "
        "'Fungizid', 1.25, 'Herbizid', 'Unbekannt', 2, 'Hans', 'Spritze', 'Pilz', 1)");
    // A second field, so the rows of both fields show in one list.
    datenbank.ausfuehren(
        "insert into Pflanzenschutz (Datum, Jahr, Mittel_1, Kennung) values ('2007-04-01', 2007, "
        "'Fungizid', 2)");
    datenbank.ausfuehren(
        "insert into Pflanzenschutz (Datum, Jahr, Mittel_1, Kennung) values ('2007-04-20', 2007, "
        "'Herbizid', 1)");
    int schritte = 0;
    const Berichtsliste l =
        spritzfolge(datenbank, schlagbedingung(1), alledaten(), tagesdatum, [&schritte] { ++schritte; });
    // The progress callback is called five times for this data.
    EXPECT_EQ(schritte, 5);
    ASSERT_EQ(l.spalten.size(), 11);
    // Column 7 adds the waiting time to the date: 10.05.2007 + 35 days = 14.06.2007 and 01.04.2007
    // + 35 = 06.05.2007. Without a waiting time it repeats the spraying date.
    EXPECT_EQ(l.spalten[7].ueberschrift, "Früh.Ernte");
    EXPECT_EQ(l.spalten[7].schluessel, "Erntetermin");
    // One row per agent in each booking, so the booking of 10.05 gives two rows. Its slot-4 agent
    // "Unbekannt", which has no master row, gives none. A missing quantity is written 0,000.
    EXPECT_EQ(l.zeilen, QStringList({"20.04.2007\tAcker\t1\tHerbizid\t0,000\t\t\t20.04.2007\t\t\t",
                                     "10.05.2007\tAcker\t1\tFungizid\t1,250\t\t35\t14.06.2007\tHans\tSpritze\tPilz",
                                     "10.05.2007\tAcker\t1\tHerbizid\t0,000\t\t\t10.05.2007\tHans\tSpritze\tPilz",
                                     "01.04.2007\tBach\t1\tFungizid\t0,000\t\t35\t06.05.2007\t\t\t"}));

    B_Spritzfolge d;
    d.laden();
    // Scope entry 8 finds no data, so the dialog only shows its message.
    kind<QComboBox>(&d, "komschlag")->setCurrentIndex(8);
    dialoge.meldung("Es wurden keine Daten gefunden!");
    klick(&d, "ok");
}

}  // namespace
