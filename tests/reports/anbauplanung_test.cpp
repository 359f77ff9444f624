/*
 * Tests the crop-plan reports and the B_Anbauplanung dialog against a test database. It covers the
 * list of plans touching a year range, the requirements of one harvest year, the
 * planned-against-done passes per main crop, and the dialog's year checks. plan() adds plan rows
 * with defaults, and zellen() turns each report row's tabs into bars so that expected rows read as
 * cells. Each test writes its rows before calling a report or clicking, since the reports read the
 * tables as they stand at that moment.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "berichttest.h"
#include "platform/raster.h"
#include "reports/B_Anbauplanung.h"
#include "reports/anbauplanberichte.h"

namespace {

class AnbauplanungTest : public BerichtTest {
protected:
    // Adds one plan row for field kennung covering the years von to bis; haupt fills Hauptfrucht,
    // where "N" marks a crop that is not the main one.
    void plan(qint64 kennung, int von, int bis, const QString& art = "Weizen", const QString& sorte = "Ritmo",
              const QString& haupt = "J") {
        datenbank.ausfuehren(
            "insert into Anbauplanung (Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte, Hauptfrucht, "
            "Kennung) values (?, ?, ?, ?, ?, ?)",
            {Wert(von), Wert(bis), Wert(art), Wert(sorte), Wert(haupt), Wert(kennung)});
    }
    // Report rows hold their cells separated by tabs; bars keep the expected rows short, e.g.
    // "Acker|2,5000|2005|2008|".
    QStringList zellen(const Berichtsliste& l) const {
        QStringList z;
        for (const QString& r : l.zeilen) z << QString(r).replace('\t', '|');
        return z;
    }
};

TEST_F(AnbauplanungTest, PlaeneDieDenJahresbereichBeruehren) {
    schlag(1, "Acker", "1", 2.5f);
    plan(1, 2005, 2008);
    plan(1, 2009, 2009);
    plan(1, 2007, 2012);
    plan(1, 2005, 2007);
    plan(1, 2009, 2010, "Senf", "", "N");
    // Of the five plans, 2005–2007 ends before 2008 and drops out, and the Senf plan is not a main
    // crop; the rows left are 2005–2008, 2007–2012 and 2009–2009, each touching 2008..2010.
    const Berichtsliste l = anbauplanliste(datenbank, {"Schlag", "Schlagfläche_ha", "Jahr_von", "Jahr_bis"}, 0, false,
                                           true, schlagbedingung(1), 2008, 2010);
    EXPECT_EQ(zellen(l),
              QStringList({"Acker|2,5000|2005|2008|", "Acker|2,5000|2007|2012|", "Acker|2,5000|2009|2009|"}));
    EXPECT_TRUE(l.spalten[2].rechts);
    // With the fifth argument false the Senf plan is counted as well, giving four rows.
    EXPECT_EQ(anbauplanliste(datenbank, {"Fruchtart"}, 0, false, false, schlagbedingung(1), 2008, 2010).zeilen.size(),
              4);
    EXPECT_EQ(anbauspalten().angebot().size(), 22);
    EXPECT_EQ(anbauspalten().sortierungen().size(), 23);
    EXPECT_EQ(anbauspalten().sortierungen()[6], "Fruchtart, Fruchtsorte");
    EXPECT_TRUE(anbauzeitraumgueltig("2008", "2008"));
    EXPECT_FALSE(anbauzeitraumgueltig("2009", "2008"));
    EXPECT_FALSE(anbauzeitraumgueltig("208", "2009"));
}

TEST_F(AnbauplanungTest, BedarfeDesErntejahres) {
    schlag(1, "Acker", "1", 2.0f);
    // Field 2's row belongs to 2006, so its plan for 2006..2010 finds no field row in 2008 and
    // adds nothing.
    schlag(2, "Alt", "1", 5.0f, "eigen", 2006);  // no row in 2008
    for (int j : {2008}) datenbank.ausfuehren("update Schläge set Jahr = ? where ID = 1", {Wert(j)});
    datenbank.ausfuehren(
        "insert into Stammfrüchte (Art, Sorte, Saatmenge_ha_dt, Erntemenge_ha_dt) "
        "values ('Weizen', 'Ritmo', 1.5, 80)");
    datenbank.ausfuehren("insert into Stammfrüchte (Art, Sorte) values ('Raps', 'Lion')");
    datenbank.ausfuehren("insert into StammDüngemittel (Mittel, Menge_ha) values ('KAS', 300)");
    datenbank.ausfuehren("insert into StammPfSchutz (Mittel, Menge_ha) values ('Fungizid', 1)");
    plan(1, 2006, 2010);
    plan(2, 2006, 2010);
    datenbank.ausfuehren(
        "update Anbauplanung set Erf_Düngemittel_1 = 'KAS', Dünge_Durchgänge_1 = 2, "
        "Erf_Düngemittel_3 = 'KAS', Dünge_Durchgänge_3 = 1 where Kennung = 1");
    const Berichtsliste l = anbaubedarfe(datenbank, 2008, "2008");
    EXPECT_EQ(l.spalten[0].ueberschrift, "Hinweise / Mittel für 2008");
    EXPECT_EQ(l.spalten[1].ueberschrift, "Menge 2008");
    // Only field 1 counts, with 2.0 ha. Seed at 1.5 dt/ha gives 3,00 and harvest at 80 dt/ha gives
    // 160,00. KAS at 300 per ha over 2 + 1 passes gives 300 × 3 × 2.0 = 1800,00. Master rows with
    // no amount or no plan, such as Raps Lion and Fungizid, are still listed with 0,00.
    EXPECT_EQ(zellen(l), QStringList({"Saatgut", "Raps Lion|0,00|", "Weizen Ritmo|3,00|", "", "Erntegut",
                                      "Raps Lion|0,00|", "Weizen Ritmo|160,00|", "", "Düngemittel", "KAS|1800,00|", "",
                                      "Pflanzenschutzmittel", "Fungizid|0,00|", ""}));
    // 2011 lies outside the plan's 2006..2010, so Weizen Ritmo is listed with nothing.
    EXPECT_EQ(zellen(anbaubedarfe(datenbank, 2011, "2011"))[2], "Weizen Ritmo|0,00|");
}

TEST_F(AnbauplanungTest, SollIstJeHauptfrucht) {
    schlag(1, "Acker", "1", 2.5f);
    plan(1, 2007, 2007);
    plan(1, 2007, 2007, "Senf", "", "N");
    datenbank.ausfuehren(
        "update Anbauplanung set Erf_PfSchutz_1 = 'A', Pf_Durchgänge_1 = 2, "
        "Erf_Düngemittel_1 = 'B', Dünge_Durchgänge_1 = 3");
    // Ist counts one match here and two from the row naming A twice; the 2006 row and the
    // lower-case 'a' do not match, giving 3 against the planned 2 passes.
    datenbank.ausfuehren("insert into Pflanzenschutz (Jahr, Mittel_1, Kennung) values (2007, 'A', 1)");
    datenbank.ausfuehren("insert into Pflanzenschutz (Jahr, Mittel_1, Mittel_2, Kennung) values (2007, 'A', 'A', 1)");
    datenbank.ausfuehren("insert into Pflanzenschutz (Jahr, Mittel_1, Kennung) values (2006, 'A', 1)");
    datenbank.ausfuehren("insert into Pflanzenschutz (Jahr, Mittel_1, Kennung) values (2007, 'a', 1)");
    datenbank.ausfuehren("insert into Düngung (Jahr, Mittel_1, Kennung) values (2007, 'B', 1)");
    const Berichtsliste l = sollistliste(datenbank, schlagbedingung(1), 2007, 0, false);
    // Only the main crop Weizen gets a row; the Senf plan gets none.
    EXPECT_EQ(l.zeilen, QStringList({"Acker\t1\t2,5000\tWeizen\tRitmo\tA\t\t\tB\t\t",
                                     "\t\t\t\tSoll/Ist\t2 / 3\t\t\t3 / 1\t\t\t", ""}));
}

TEST_F(AnbauplanungTest, DialogPrueftJahreUndOeffnetDieListe) {
    schlag(1, "Acker");
    plan(1, 2007, 2007);
    einstellwerte[38] = 1;
    einstelltexte[32] = "2007";
    einstelltexte[33] = "2008";
    B_Anbauplanung d;
    d.laden();
    EXPECT_TRUE(kind<QCheckBox>(&d, "konhf")->isChecked());
    EXPECT_EQ(kind<QLineEdit>(&d, "t(2)")->text(), "2007");
    // the field statistics open from here
    bool statistik = false;
    fenster.dann("B_Statistik_Schläge", [&statistik](QDialog* w) {
        statistik = true;
        w->reject();
    });
    klick(&d, "anbaustatistik");
    EXPECT_TRUE(statistik);
    // passes over two years
    dialoge.meldung("Bei der gewünschten Liste darf nur ein Wirtschaftsjahr gelistet werden.");
    // The stored range 2007..2008 spans two years, which this list refuses.
    klick(&d, "dupf_plan");
    // requirement year out of range
    kind<QLineEdit>(&d, "t(2)")->setText("1899");
    dialoge.meldung("Das Erntejahr zwischen 1900 und 2099 liegen muß.");
    klick(&d, "bedarfe");
    // no master row at all: the list window opens on an empty list
    kind<QLineEdit>(&d, "t(2)")->setText("2008");
    int zeilen = -1;
    fenster.dann("A_Zwischenliste", [&zeilen](QDialog* w) {
        zeilen = w->findChild<Raster*>("gridli")->zeilenanzahl();
        w->reject();
    });
    // With no master rows every section is empty, so the list window opens with zero rows.
    klick(&d, "bedarfe");
    EXPECT_EQ(zeilen, 0);
    // a reversed range
    kind<QLineEdit>(&d, "t(1)")->setText("2006");
    d.zeitraumanzeigen();
    dialoge.meldung("Der Zeitraum (Jahr von... Jahr bis...) ist nicht korrekt.");
    klick(&d, "ok");
    // all data: the current crop year instead
    kind<QRadioButton>(&d, "optizeit(2)")->setChecked(true);
    dialoge.meldung("Die gewünschte Liste kann nicht für alle Daten (ohne zeitliche Begrenzung) erstellt werden.");
    fenster.dann("A_Zwischenliste", [](QDialog* w) { w->reject(); });
    klick(&d, "dupf_plan");
    // After the message the dialog switches to option 0, the current crop year, and opens the
    // list.
    EXPECT_TRUE(kind<QRadioButton>(&d, "optizeit(0)")->isChecked());
    klick(&d, "beenden");
    EXPECT_EQ(einstellwerte[38], 0);
    EXPECT_EQ(einstelltexte[33], "2006");
}

}  // namespace
