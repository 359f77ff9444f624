/*
 * Tests the field reports: ownership statistics, field averages, the crop-plan overview, grouped
 * lists, the field data list and the parcel list. Each report is checked both as a function over
 * the fixture database and through its dialog. The fixture adds helpers that insert parcel and
 * crop-plan rows, and turns a Berichtsliste's tab-separated rows into '|'-separated strings so
 * expectations read as columns. Dialog tests put settings into einstelltexte and einstellwerte
 * before laden, which reads them. They announce each expected message with dialoge.meldung before
 * the click that raises it, and use listenlauf to get the rows the list window receives.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

#include "berichttest.h"
#include "reports/B_Flurnummern_listen.h"
#include "reports/B_Schlaege_gruppiert_listen.h"
#include "reports/B_Schlaege_listen.h"
#include "reports/B_Statistik_Schlaege.h"
#include "reports/schlagberichte.h"

namespace {

// Extends BerichtTest with soil-class names and with insert helpers for the Flurnummern and
// Anbauplanung tables.
class SchlagberichteTest : public BerichtTest {
protected:
    void SetUp() override {
        BerichtTest::SetUp();
        // the names the settings reader puts there
        einstelltexte[40] = "Leicht";
        einstelltexte[41] = "Mittel";
        einstelltexte[42] = "Schwer";
        einstelltexte[43] = "Moorboden";
    }
    // A parcel belongs to the field whose ID equals kennung; reports count it only in its own
    // year, so the 2006 parcels below never appear in a 2007 report.
    void flur(qint64 kennung, const QString& nummer, float groesse, const QString& eigentum, int jahr = 2007) {
        datenbank.ausfuehren(
            "insert into Flurnummern (Jahr, Flurnummer, Größe_ha, Eigentum, Kennung) values (?, ?, ?, ?, ?)",
            {Wert(jahr), Wert(nummer), Wert(groesse), Wert(eigentum), Wert(kennung)});
    }
    // A plan covers every year from von to bis, so 2005–2008 counts for 2007. hf "J" makes it a
    // main crop (HF columns) and "N" a catch crop (ZF columns).
    void plan(qint64 kennung, int von, int bis, const QString& art, const QString& sorte, const QString& hf) {
        datenbank.ausfuehren(
            "insert into Anbauplanung (Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte, Hauptfrucht, Kennung) "
            "values (?, ?, ?, ?, ?, ?)",
            {Wert(von), Wert(bis), Wert(art), Wert(sorte), Wert(hf), Wert(kennung)});
    }
    // r is taken by value, so replace() changes only the copy. A trailing tab in a row becomes a
    // trailing '|'.
    static QStringList zeilen(const Berichtsliste& l) {
        QStringList z;
        for (QString r : l.zeilen) z << r.replace('\t', '|');
        return z;
    }
    static QStringList koepfe(const Berichtsliste& l) {
        QStringList k;
        for (const auto& s : l.spalten) k << s.ueberschrift;
        return k;
    }
    // The same names as in SetUp, handed straight to the report functions that take the soil-class
    // names as a parameter.
    const QStringList bodenarten = {"Leicht", "Mittel", "Schwer", "Moorboden"};
};

// ---- field statistics ----

TEST_F(SchlagberichteTest, EigentumFelderUndParzellen) {
    schlag(1, "Acker", "1", 10.0f, "eigen");
    schlag(2, "Bach", "1", 30.0f, "gepachtet");
    schlag(3, "Brache", "1", 5.0f, "eigen", 2007, "N");  // not managed
    flur(1, "12/1", 4.0f, "eigen");
    flur(1, "12/2", 6.0f, "gepachtet");  // a leased parcel of an owned field
    flur(3, "13", 5.0f, "eigen");        // its field is not managed
    flur(2, "14", 30.0f, "gepachtet", 2006);
    // Only managed fields count: 10 ha owned plus 30 ha leased gives 40 ha, hence 25 % and 75 %.
    // Parcels of field 3 (not managed) and the 2006 parcel drop out, leaving 4 + 6 = 10 ha, 40 %
    // and 60 %. The count rows leave Gesamt empty and put the total in Anzahl.
    const Berichtsliste l = eigentumsstatistik(datenbank, 2007);
    EXPECT_EQ(koepfe(l),
              QStringList({"Hinweise", "Eigen", "Gepachtet", "Verpachtet", "Fremd", "Getauscht", "Gesamt", "Anzahl"}));
    // The value columns, from Eigen to Anzahl, are right-aligned.
    EXPECT_TRUE(l.spalten[1].rechts && l.spalten[7].rechts);
    EXPECT_EQ(zeilen(l), QStringList({
                             "Eigentum Schläge in ha|10,0000|30,0000|0,0000|0,0000|0,0000|40,0000|2",
                             "Eigentum Schläge in %|25,00|75,00|0,00|0,00|0,00|100,00|",
                             "Eigentum Schläge (Anzahl)|1|1|0|0|0||2",
                             "",
                             "Eigentum Flurnummern in ha|4,0000|6,0000|0,0000|0,0000|0,0000|10,0000|2",
                             "Eigentum Flurnummern in %|40,00|60,00|0,00|0,00|0,00|100,00|",
                             "Eigentum Flurnummern (Anzahl)|1|1|0|0|0||2",
                         }));
    // fields without area: only the parcel rows, no empty row before them
    datenbank.ausfuehren("update Schläge set Schlagfläche_ha = 0");
    // With no field area the field block and its blank separator are gone, so the parcel block
    // starts the list.
    EXPECT_EQ(zeilen(eigentumsstatistik(datenbank, 2007)).first(),
              "Eigentum Flurnummern in ha|4,0000|6,0000|0,0000|0,0000|0,0000|10,0000|2");
}

TEST_F(SchlagberichteTest, DialogJahrespruefungUndLeeresJahr) {
    B_Statistik_Schlaege d;
    d.laden();
    // The year box defaults to the year the fixture works in, 2007.
    auto* t = kind<QLineEdit>(&d, "t(0)");
    EXPECT_EQ(t->text(), "2007");
    EXPECT_FALSE(kind<QCheckBox>(&d, "kon")->isChecked());
    // Out-of-range years, wildcards and an empty box all give the same range message on ok(1).
    for (const char* jahr : {"1899", "2100", "*", "20*7", ""}) {
        t->setText(jahr);
        dialoge.meldung("Das Jahr für die Anbauplanung muß zwischen 1900 und 2099 liegen.");
        klick(&d, "ok(1)");
    }
    // the years at both ends pass the check; without plans there is nothing to list
    for (const char* jahr : {"1900", "2099"}) {
        t->setText(jahr);
        dialoge.meldung("Es wurden keine Daten gefunden!");
        klick(&d, "ok(1)");
    }
    // a year without managed fields: no ownership, fifteen averages of 0
    dialoge.meldung("Es wurden keine Daten gefunden!");
    // No field exists yet, so the ownership list ok(0) reports no data.
    klick(&d, "ok(0)");
    const QStringList z = listenlauf(&d, "ok(2)");
    // One heading row plus fifteen value rows, all 0 when there are no fields.
    ASSERT_EQ(z.size(), 16);
    EXPECT_EQ(z[0], "Schlagwerte|Durchschnitt|Min|Max");
    EXPECT_EQ(z[1], "Schlagfläche (ha)|0,0000|0,0000|0,0000");
    EXPECT_EQ(z[15], "Gewässerabstand (m)|0,0000|0,0000|0,0000");
    schlag(1, "Acker", "1", 2.5f);
    schlag(2, "Bach", "1", 7.5f);
    // Two fields of 2.5 ha and 7.5 ha: the average is (2.5 + 7.5) / 2 = 5, the minimum 2.5 and the
    // maximum 7.5.
    EXPECT_EQ(zeilen(schlagdurchschnittswerte(datenbank, 2007)).first(), "Schlagfläche (ha)|5,0000|2,5000|7,5000");
}

TEST_F(SchlagberichteTest, AnbauplanuebersichtMitUndOhneSchlaege) {
    schlag(1, "Acker", "1", 10.0f);
    schlag(2, "Bach", "1", 30.0f);
    schlag(3, "Chaussee", "1", 5.0f, "eigen", 2007, "N");  // not managed
    plan(1, 2005, 2008, "Weizen", "Ritmo", "J");
    plan(2, 2007, 2007, "Weizen", "Ritmo", "J");
    plan(2, 2007, 2007, "Senf", "", "N");
    plan(1, 2007, 2007, "Weizen", "Ritmo", "N");  // the same crop as catch crop on another plan
    plan(3, 2007, 2007, "Gerste", "", "J");
    plan(1, 2008, 2009, "Gerste", "", "J");  // another year
    // For 2007, field 1 is Weizen/Ritmo as a main crop (its 2005–2008 plan) and as a catch crop,
    // and field 2 is Weizen main crop plus Senf catch crop. Field 3 is not managed and the 2008
    // plan is out of range. Main crop Weizen: 10 + 30 = 40 ha, 100 %, 2 fields. Catch crops: Senf
    // 30 ha = 75 % and Weizen 10 ha = 25 % of 40 ha. The first block is by crop and variety, and
    // after a blank row comes a block by crop alone.
    Berichtsliste l = anbauplanuebersicht(datenbank, 2007, false);
    EXPECT_EQ(koepfe(l), QStringList({"Früchte", "HF Fläche ha", "HF Fläche %", "Anzahl HF", "ZF Fläche ha",
                                      "ZF Fläche %", "Anzahl ZF"}));
    EXPECT_EQ(zeilen(l),
              QStringList({"Senf/|0,0000|0,00|0|30,0000|75,00|1", "Weizen/Ritmo|40,0000|100,00|2|10,0000|25,00|1", "",
                           "Senf|0,0000|0,00|0|30,0000|75,00|1", "Weizen|40,0000|100,00|2|10,0000|25,00|1"}));
    // Listing fields adds Schlag, Parzelle and Größe after Früchte. Größe is left-aligned while
    // the summary figures from column 4 on are right-aligned.
    l = anbauplanuebersicht(datenbank, 2007, true);
    EXPECT_EQ(koepfe(l).mid(0, 4), QStringList({"Früchte", "Schlag", "Parzelle", "Größe"}));
    EXPECT_FALSE(l.spalten[3].rechts);
    EXPECT_TRUE(l.spalten[4].rechts);
    // Totals appear on a crop's first field row only, and its further fields follow with empty
    // summary cells.
    EXPECT_EQ(
        zeilen(l),
        QStringList({"",  // Senf has no main-crop field
                     "Weizen/Ritmo|Acker|1|10,0000|40,0000|100,00|2|10,0000|25,00|1", "|Bach|1|30,0000||||||", "", "",
                     "", "", "Weizen|Acker|1|10,0000|40,0000|100,00|2|10,0000|25,00|1", "|Bach|1|30,0000||||||", ""}));
    // No plan covers 2010, so the list reports itself empty.
    EXPECT_TRUE(anbauplanuebersicht(datenbank, 2010, false).leer());
}

// ---- grouped lists ----

TEST_F(SchlagberichteTest, GruppierteListen) {
    schlag(1, "Acker", "1", 1000.0f);
    schlag(2, "Acker", "2", 234.5f);
    schlag(3, "Bach", "1", 1.0f);
    datenbank.ausfuehren("update Schläge set Bodenart = 2 where ID = 1");
    datenbank.ausfuehren("update Schläge set Bodenart = 0 where ID = 2");
    // Grouping 0 groups by field name: Acker has 2 fields with 1000 + 234.5 = 1234.5 ha, Bach has
    // 1 field with 1 ha.
    Berichtsliste l = gruppierteliste(datenbank, 0, schlagbedingung(0), 2007, bodenarten);
    EXPECT_EQ(koepfe(l), QStringList({"Schlag", "Anzahl", "Schlagfläche", "Fläche_Bewirtsch"}));
    EXPECT_FALSE(l.spalten[0].rechts);
    EXPECT_TRUE(l.spalten[1].rechts);
    EXPECT_EQ(zeilen(l), QStringList({"Acker|2|1234,5000|1234,5000|", "Bach|1|1,0000|1,0000|"}));
    // an empty soil class forms its own group, named like class 0
    EXPECT_EQ(zeilen(gruppierteliste(datenbank, 4, schlagbedingung(0), 2007, bodenarten)),
              QStringList({"Leicht|1|1,0000|1,0000|", "Leicht|1|234,5000|234,5000|", "Schwer|1|1000,0000|1000,0000|"}));
    // the averages: one row even without a field
    l = gruppierteliste(datenbank, 7, schlagbedingung(2), 2007, bodenarten);
    // Grouping 7 lists averages, with the DB factor in column 2.
    EXPECT_EQ(koepfe(l)[2], "DB-Faktor");
    EXPECT_EQ(zeilen(l), QStringList({"0|0,0000|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"}));
    // Unlike the averages, grouping 2 gives no row when the scope matches no field.
    EXPECT_TRUE(gruppierteliste(datenbank, 2, schlagbedingung(2), 2007, bodenarten).leer());
    // the parcels of the crop year, whatever the scope
    flur(1, "12/1", 0.5f, "eigen");
    flur(9, "12/1", 0.25f, "eigen");
    // Both parcels are numbered 12/1, so they form one group: 2 parcels with 0.5 + 0.25 = 0.75 ha,
    // although no field 9 exists.
    EXPECT_EQ(zeilen(gruppierteliste(datenbank, 5, schlagbedingung(2), 2007, bodenarten)),
              QStringList({"12/1|2|0,7500|"}));

    // einstellwerte[6] holds the dialog's komschlag index: it is loaded as 2 and, after closing
    // with index 3 chosen, saved as 3.
    einstellwerte[6] = 2;
    B_Schlaege_gruppiert_listen d;
    d.laden();
    dialoge.meldung("Es wurden lt. den aktuellen Einstellungen keine Schläge gefunden!");
    // Scope 2 matches no field here, so ok(0) only shows the message.
    klick(&d, "ok(0)");
    kind<QComboBox>(&d, "komschlag")->setCurrentIndex(0);
    // Row 0 is the heading. Rows 1 and 2 are the two fields under "Leicht" and row 3 is the
    // Bodenart 2 field under "Schwer".
    const QStringList z = listenlauf(&d, "ok(4)");
    EXPECT_EQ(z.value(3), "Schwer|1|1000,0000|1000,0000");
    kind<QComboBox>(&d, "komschlag")->setCurrentIndex(3);
    // Scope 3 needs a current field in the main list, and none is set here.
    dialoge.meldung("Es ist kein (aktueller) Schlag markiert.");
    klick(&d, "ok(5)");
    klick(&d, "beenden");
    EXPECT_EQ(einstellwerte[6], 3);
}

// ---- field list and parcel list ----

TEST_F(SchlagberichteTest, SchlaglisteSpaltenwahlUndSortierung) {
    schlag(1, "Acker", "1", 2.5f);
    schlag(2, "Acker", "2", 1.0f);
    schlag(3, "Bach", "1", 4.0f);
    datenbank.ausfuehren("update Schläge set DB_Faktor = 1, Bodenart = 3");
    // Ticked columns are stored between semicolons in einstelltexte[0].
    einstelltexte[0] = ";Schlag;Parzelle;Schlagfläche_ha;DB_Faktor;L_Saat;Bodenart;";
    einstellwerte[7] = 0;
    einstellwerte[36] = 1;
    B_Schlaege_listen d;
    d.laden();
    auto* liste = kind<QListWidget>(&d, "liste");
    // The list offers every one of the 45 field-list columns.
    ASSERT_EQ(liste->count(), 45);
    const int saatgut = static_cast<int>(schlaglistenspalten().indexOf("L_Saatgut"));
    // Names match whole, so a ticked L_Saat does not tick L_Saatgut.
    EXPECT_EQ(liste->item(saatgut)->checkState(), Qt::Unchecked);
    EXPECT_EQ(kind<QComboBox>(&d, "komsort")->currentText(), "Schlag, Parzelle");
    QList<bool> rechts;
    const QStringList z = listenlauf(&d, "ok", &rechts);
    // Schlag and Parzelle lead, as ticked. The area has four decimals and the DB factor two,
    // Bodenart 3 shows its name, and the empty L_Saat stays empty. Under this setup the rows come
    // Acker 2, Acker 1, Bach.
    EXPECT_EQ(
        z, QStringList({"Schlag|Parzelle|Schlagfläche_ha|DB_Faktor|L_Saat|Bodenart", "Acker|2|1,0000|1,00||Moorboden",
                        "Acker|1|2,5000|1,00||Moorboden", "Bach|1|4,0000|1,00||Moorboden"}));
    EXPECT_EQ(rechts, QList<bool>({false, false, true, true, false, false}));
    // "Keine" and close keep ";"
    klick(&d, "alle(1)");
    klick(&d, "beenden");
    EXPECT_EQ(einstelltexte[0], ";");
    EXPECT_EQ(einstellwerte[36], 1);

    // nothing ticked lists every column; no field in the scope: the message
    EXPECT_EQ(
        schlagdatenliste(datenbank, schlaglistenspalten(), 0, false, schlagbedingung(1), bodenarten).spalten.size(),
        45);
    B_Schlaege_listen e;
    e.laden();
    // Scope 2 finds no field, so ok only shows the message.
    kind<QComboBox>(&e, "komschlag")->setCurrentIndex(2);
    dialoge.meldung("Es wurden lt. den aktuellen Einstellungen keine Schläge gefunden!");
    klick(&e, "ok");
    klick(&e, "beenden");
    // This dialog was loaded from ";" (nothing ticked) and closed without a change, and it saves
    // all 45 names, which needs 46 separators.
    EXPECT_EQ(einstelltexte[0].count(';'), 46);
}

TEST_F(SchlagberichteTest, FlurnummernlisteNachUmfangDesSchlags) {
    schlag(1, "Acker", "1", 10.0f, "gepachtet");
    schlag(2, "Bach", "1", 5.0f, "eigen");
    flur(1, "12/1", 4.0f, "eigen");
    flur(1, "12/2", 6.0f, "gepachtet");
    flur(2, "13", 5.0f, "eigen");
    flur(1, "12/3", 1.0f, "gepachtet", 2006);
    // The scope keeps field 1's parcels, and 12/3 drops out because its year is 2006.
    Berichtsliste l = flurnummernliste(datenbank, {"Schlag", "Flurnummer", "Größe_ha", "Eigentum"}, 8, false,
                                       schlagbedingung(5), 2007);
    EXPECT_EQ(koepfe(l), QStringList({"Schlag", "Flurnummer", "Größe_ha", "Eigentum"}));
    EXPECT_EQ(zeilen(l), QStringList({"Acker|12/1|4,0000|eigen|", "Acker|12/2|6,0000|gepachtet|"}));
    EXPECT_TRUE(l.spalten[2].rechts);

    // Scope 6 and an empty column list, read by laden.
    einstellwerte[6] = 6;
    einstelltexte[2] = ";";
    B_Flurnummern_listen d;
    d.laden();
    EXPECT_EQ(kind<QPushButton>(&d, "alle(0)")->text(), "&Alle");
    EXPECT_EQ(kind<QComboBox>(&d, "komsort")->itemText(0), "Schlag, Parzelle");
    dialoge.meldung("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!");
    // Scope 6 finds no parcel, so ok shows the message.
    klick(&d, "ok");
    // nothing ticked: all fifteen columns
    kind<QComboBox>(&d, "komschlag")->setCurrentIndex(1);
    kind<QComboBox>(&d, "komsort")->setCurrentIndex(6);  // Flurnummer
    kind<QCheckBox>(&d, "konsort")->setChecked(true);
    // With sort index 6 and konsort ticked the rows run 13, then 12/2.
    const QStringList z = listenlauf(&d);
    EXPECT_EQ(z[0].split('|').size(), 15);
    EXPECT_EQ(z[1].section('|', 0, 1), "Bach|1");
    // Sections 6 to 8 are Flurnummer, Größe and Eigentum in the full fifteen-column row.
    EXPECT_EQ(z[2].section('|', 6, 8), "12/2|6,0000|gepachtet");
}

// The field list and the parcel list show their column list in the frame Frame1(0) and the sort
// box after its label bez(1). Single values are written from their seven digits: a DB factor of
// 2.675 shows 2,68, and a main-crop share of 0.107 ha in 4 ha (2.675 %) 2,68, although their
// binary values lie just below.
TEST_F(SchlagberichteTest, SpaltenrahmenSortierbeschriftungUndEinzelwerte) {
    schlag(1, "Acker", "1", 0.107f);
    schlag(2, "Bach", "1", 3.893f);
    datenbank.ausfuehren("update Schläge set DB_Faktor = ? where ID = 1", {Wert(2.675f)});
    EXPECT_EQ(
        zeilen(schlagdatenliste(datenbank, {"Schlag", "DB_Faktor"}, 0, false, schlagbedingung(1), bodenarten)).first(),
        "Acker|2,68|");
    plan(1, 2007, 2007, "Weizen", "A", "J");
    plan(2, 2007, 2007, "Gerste", "B", "J");
    // Total main-crop area 0.107 + 3.893 = 4 ha, so Gerste is 3.893 / 4 = 97.325 %, shown as
    // 97,33. Neither field has a catch crop, so the ZF columns are zero.
    EXPECT_EQ(zeilen(anbauplanuebersicht(datenbank, 2007, false)),
              QStringList({"Gerste/B|3,8930|97,33|1|0,0000|0,00|0", "Weizen/A|0,1070|2,68|1|0,0000|0,00|0", "",
                           "Gerste|3,8930|97,33|1|0,0000|0,00|0", "Weizen|0,1070|2,68|1|0,0000|0,00|0"}));
    B_Schlaege_listen s;
    B_Flurnummern_listen f;
    // Both dialogs must show the same frame title, put the list inside that frame, and label the
    // sort box the same way.
    for (QWidget* d : {static_cast<QWidget*>(&s), static_cast<QWidget*>(&f)}) {
        auto* rahmen = kind<QGroupBox>(d, "Frame1(0)");
        ASSERT_TRUE(rahmen);
        EXPECT_EQ(rahmen->title(), "Zu listende Datenfelder");
        EXPECT_TRUE(rahmen->isAncestorOf(kind<QListWidget>(d, "liste")));
        auto* bez = kind<QLabel>(d, "bez(1)");
        ASSERT_TRUE(bez);
        EXPECT_EQ(bez->text(), "Sortierung");
    }
}

// Pictures of the dialogs: run under Xvfb with TEV_FOTOS set to the target folder.
TEST_F(SchlagberichteTest, Bildschirmfotos) {
    const QString ziel = qEnvironmentVariable("TEV_FOTOS");
    // Without a target folder the test is skipped rather than failed.
    if (ziel.isEmpty()) GTEST_SKIP() << "TEV_FOTOS nicht gesetzt";
    // Gives the field-list picture three ticked columns.
    einstelltexte[0] = ";Schlag;Parzelle;Schlagfläche_ha;";
    // Loads and activates the dialog, waits 100 ms so it is painted, grabs and saves it, then
    // deletes the dialog the caller allocated.
    auto foto = [&](Berichtsrahmen* d, const QString& datei) {
        d->laden();
        aktivieren(d);
        QTest::qWait(100);
        EXPECT_TRUE(d->grab().save(ziel + "/" + datei));
        delete d;
    };
    foto(new B_Statistik_Schlaege, "B_Statistik_Schlaege.png");
    foto(new B_Schlaege_gruppiert_listen, "B_Schlaege_gruppiert_listen.png");
    foto(new B_Schlaege_listen, "B_Schlaege_listen.png");
    foto(new B_Flurnummern_listen, "B_Flurnummern_listen.png");
}

}  // namespace
