/*
 * Checks duengebedarfberechnen, which takes the database and options for one field and fills a
 * matrix indexed by row (zAnbauentzug, zBedarf, zRest and others) and nutrient, field totals in
 * restschlag, the soil test found and a hint text. The fixture calls gehaltsklassenstandard(1) and
 * sets gewaehlteswj to 2008; optionen points at one field for 2008, and reicherschlag fills field
 * 7 with data where each switch moves the result by a known amount. Expected figures are traced by
 * hand in kg, mostly as whole-field totals; kalkbedarfjeha, the lime table, is tested alone.
 */
#include "fertiliser/duengebedarf.h"

#include "core/gehaltsklassen.h"
#include "core/globale.h"
#include "duengetesthilfe.h"
#include "tevtest.h"

namespace {

class DuengebedarfTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        gehaltsklassenstandard(1);
        gewaehlteswj = "2008";
    }
    // Sets field, plan year and business year; all switches keep the defaults of
    // Duengebedarfoptionen, so each test turns on what it checks.
    Duengebedarfoptionen optionen(qint64 id = 7) const {
        Duengebedarfoptionen o;
        o.schlagid = id;
        o.planjahr = "2008";
        o.wirtschaftsjahr = "2008";
        return o;
    }
    // A field of 10 ha with harvests and fertilisings around its soil test of 15.09.2007.
    void reicherschlag(float dbfaktor = 1) {
        einfuegen(datenbank, "Schläge",
                  {{"ID", 7}, {"Jahr", 2008}, {"Fläche_Bew", 10.0f}, {"DB_Faktor", dbfaktor}, {"Bodenart", 1}});
        // The soil test starts the period: Nmin 40 × 10 ha takes 400 kg from the N need, pH 5.5 on
        // soil class 1 gives 28 dt lime per hectare, and class B meets the P2O5 rule set at the
        // end.
        einfuegen(datenbank, "Nährstoffmessung",
                  {{"Kennung", 7},
                   {"Datum", Wert::datum("15.09.2007")},
                   {"Nmin", 40.0f},
                   {"pH", 5.5f},
                   {"Klasse_P2O5", "B"},
                   {"Klasse_K2O", "x"}});
        // An older test does not count.
        einfuegen(datenbank, "Nährstoffmessung",
                  {{"Kennung", 7}, {"Datum", Wert::datum("01.01.2000")}, {"Nmin", 999.0f}});
        // The planned crop's master yield sets the need: 80 dt × 2 kg N × 10 ha = 1600 kg N, and
        // 80 × 1 × 10 = 800 kg P2O5.
        einfuegen(datenbank, "Anbauplanung",
                  {{"Kennung", 7},
                   {"Jahr_von", 2008},
                   {"Jahr_bis", 2008},
                   {"Fruchtart", "Weizen"},
                   {"Fruchtsorte", "Winter"},
                   {"Hauptfrucht", "J"}});
        einfuegen(datenbank, "Stammfrüchte",
                  {{"Art", "Weizen"},
                   {"Sorte", "Winter"},
                   {"Erntemenge_ha_dt", 80.0f},
                   {"Entzug_N", 2.0f},
                   {"Entzug_P2O5", 1.0f},
                   {"Zugabe_N", 0.5f},
                   {"Zugabe_P2O5", 0.2f}});
        // Erbse is only harvested: 50 dt × 3 = 150 kg N removal and 50 × 2 = 100 kg N from
        // binding.
        einfuegen(datenbank, "Stammfrüchte",
                  {{"Art", "Erbse"}, {"Sorte", "Gelb"}, {"Entzug_N", 3.0f}, {"N_Bindung", 2.0f}});
        const auto ernte = [&](const char* datum, const char* art, const char* sorte, float menge) {
            einfuegen(datenbank, "Ernte",
                      {{"Kennung", 7},
                       {"Datum", Wert::datum(datum)},
                       {"Erntegut_Art", art},
                       {"Erntegut_Sorte", sorte},
                       {"Erntemenge", menge}});
        };
        ernte("20.07.2008", "Weizen", "Winter", 100);
        ernte("15.09.2007", "Erbse", "Gelb", 50);       // on the test's day
        ernte("30.06.2009", "Weizen", "Winter", 10);    // the period's last day
        ernte("01.07.2009", "Weizen", "Winter", 1000);  // after the period
        ernte("20.07.2008", "Hafer", "", 1000);         // crop unknown
        // Mineral N counts in full; organic N counts at organischprozent, e.g. Gülle 20 × 4 = 80
        // kg as 40 at 50 %, while Mist counts its full 10.
        einfuegen(datenbank, "StammDüngemittel", {{"Mittel", "KAS"}, {"Mineralisch", "M"}, {"Wert_N", 27.0f}});
        einfuegen(datenbank, "StammDüngemittel",
                  {{"Mittel", "Gülle"}, {"Mineralisch", "O"}, {"Wert_N", 4.0f}, {"Wert_P2O5", 2.0f}});
        // Only an upper-case "O" is organic.
        einfuegen(datenbank, "StammDüngemittel", {{"Mittel", "Mist"}, {"Mineralisch", "o"}, {"Wert_N", 10.0f}});
        // Slot 3 names a fertiliser without master data and slot 4 has an amount without a name;
        // the expected 185 kg N shows neither adds anything.
        einfuegen(datenbank, "Düngung",
                  {{"Kennung", 7},
                   {"Datum", Wert::datum("01.03.2008")},
                   {"Mittel_1", "KAS"},
                   {"Menge_1", 5.0f},
                   {"Mittel_2", "Gülle"},
                   {"Menge_2", 20.0f},
                   {"Mittel_3", "Unbekannt"},
                   {"Menge_3", 3.0f},
                   {"Mittel_5", "Mist"},
                   {"Menge_5", 1.0f},
                   {"Menge_4", 50.0f}});
        einfuegen(datenbank, "Düngung",
                  {{"Kennung", 7}, {"Datum", Wert::datum("14.09.2007")}, {"Mittel_1", "KAS"}, {"Menge_1", 100.0f}});
        // The P2O5 rule of class B.
        gehaltsklassenduengung[0][0][1] = 1.5f;
        gehaltsklassenduengung[0][1][1] = 10;
    }
};

TEST_F(DuengebedarfTest, RechenbeispielInKgJeHektar) {
    einfuegen(datenbank, "Schläge",
              {{"ID", 3}, {"Jahr", 2008}, {"Fläche_Bew", 10.0f}, {"DB_Faktor", 1.0f}, {"Bodenart", 1}});
    einfuegen(datenbank, "Nährstoffmessung",
              {{"Kennung", 3},
               {"Datum", Wert::datum("10.10.2007")},
               {"Nmin", 40.0f},
               {"Schwefel", 0.0f},
               {"pH", 6.0f},
               {"Klasse_P2O5", "C"}});
    einfuegen(datenbank, "Anbauplanung",
              {{"Kennung", 3},
               {"Jahr_von", 2008},
               {"Jahr_bis", 2008},
               {"Fruchtart", "Mais"},
               {"Fruchtsorte", "Silo"},
               {"Hauptfrucht", "J"}});
    einfuegen(
        datenbank, "Stammfrüchte",
        {{"Art", "Mais"}, {"Sorte", "Silo"}, {"Erntemenge_ha_dt", 80.0f}, {"Entzug_N", 1.8f}, {"Entzug_P2O5", 0.8f}});
    // Class C (index 2) has factor 1 and addend 0, so the P2O5 need equals removal, 80 × 0.8 = 64
    // kg per hectare.
    gehaltsklassenduengung[0][0][2] = 1;
    gehaltsklassenduengung[0][1][2] = 0;

    Duengebedarfoptionen o = optionen(3);
    // Per hectare: removal 80 × 1.8 = 144, need 144 − Nmin 40 = 104, reduction 20 % = 20.8, rest
    // 83.2; restschlag still holds totals, 83.2 × 10 = 832.
    o.jeschlag = 0;
    o.nreduzierung = 1;
    o.nreduzierungprozent = 20;
    const Duengebedarf e = duengebedarfberechnen(datenbank, o);
    EXPECT_EQ(e.hinweis, "");
    EXPECT_EQ(e.restschlag[nN], 832.0f);
    EXPECT_EQ(e.restschlag[nP2O5], 640.0f);
    // Lime at pH 6.0 on soil class 1 is 20 dt = 2000 kg per hectare, 20000 over the field.
    EXPECT_EQ(e.restschlag[nKalk], 20000.0f);
    EXPECT_EQ(e.matrix[zAnbauentzug][nN], 144.0f);
    EXPECT_EQ(e.matrix[zBedarf][nN], 104.0f);
    EXPECT_EQ(e.matrix[zNReduzierung][nN], 20.8f);
    EXPECT_EQ(e.matrix[zRest][nN], 83.2f);
    EXPECT_EQ(e.matrix[zRest][nP2O5], 64.0f);
    EXPECT_EQ(e.matrix[zRest][nKalk], 2000.0f);
    EXPECT_EQ(e.matrix[zRest][nK2O], 0.0f);
    EXPECT_EQ(e.messdatum, "10.10.2007");
    EXPECT_EQ(e.anbaufrucht, "Mais/Silo");
    EXPECT_EQ(e.klassen[0], "C");
    EXPECT_EQ(e.messwerte[6], 6.0f);

    // In the whole field the same figures stand unscaled.
    o.jeschlag = 1;
    const Duengebedarf g = duengebedarfberechnen(datenbank, o);
    EXPECT_EQ(g.matrix[zAnbauentzug][nN], 1440.0f);
    EXPECT_EQ(g.matrix[zAnbauentzug][nP2O5], 640.0f);
    EXPECT_EQ(g.matrix[zBedarf][nN], 1040.0f);
    EXPECT_EQ(g.matrix[zBedarf][nKalk], 20000.0f);
    EXPECT_EQ(g.matrix[zNReduzierung][nN], 208.0f);
    EXPECT_EQ(g.matrix[zRest][nN], 832.0f);
}

TEST_F(DuengebedarfTest, SchalterWaehlenDieZeilen) {
    reicherschlag();
    struct Fall {
        const char* name;
        int entzug, zugabe, duengungen, bindung, nred;
        float rest_n, rest_p;
    };
    // Harvests in the period: Weizen 100 + 10 dt, Erbse 50 dt; removal N 370, P 110; return N 55,
    // P 22; legumes N 100; fertilisings N 5*27 + 20*4*50 % + 1*10 = 185, P 40. Need: N 1600 - 400,
    // P 800 * 1,5 + 10 * 10.
    const Fall faelle[] = {
        {"alle", 1, 1, 1, 1, 1, 1107, 1348},        {"alle ohne Reduzierung", 1, 1, 1, 1, 0, 1230, 1348},
        {"keine", 0, 0, 0, 0, 0, 1200, 1300},       {"nur Reduzierung", 0, 0, 0, 0, 1, 1080, 1300},
        {"nur Entzug", 1, 0, 0, 0, 0, 1570, 1410},  {"Entzug mit 2 zaehlt nicht", 2, 2, 2, 2, 2, 1200, 1300},
        {"nur Zugabe", 0, 1, 0, 0, 0, 1145, 1278},  {"nur Duengungen", 0, 0, 1, 0, 0, 1015, 1260},
        {"nur Bindung", 0, 0, 0, 1, 0, 1100, 1300},
    };
    // Only the value 1 switches a row on; the case with 2 everywhere equals "keine". Rest N = need
    // + removal − return − fertilisings − binding, e.g. 1200 + 370 − 55 − 185 − 100 = 1230, and
    // the reduction then takes 10 % of it: 1107. P has no binding or reduction: 1300 + 110 − 22 −
    // 40 = 1348.
    for (const Fall& f : faelle) {
        Duengebedarfoptionen o = optionen();
        o.ernteentzug = f.entzug;
        o.erntezugabe = f.zugabe;
        o.bisherigeduengungen = f.duengungen;
        o.nbindung = f.bindung;
        o.nreduzierung = f.nred;
        o.nreduzierungprozent = 10;
        o.organischprozent = 50;
        const Duengebedarf e = duengebedarfberechnen(datenbank, o);
        EXPECT_EQ(e.matrix[zRest][nN], f.rest_n) << f.name;
        EXPECT_EQ(e.matrix[zRest][nP2O5], f.rest_p) << f.name;
        EXPECT_EQ(e.matrix[zBedarf][nK2O], 0.0f) << f.name;  // class letter "x"
        EXPECT_EQ(e.matrix[zBedarf][nMgO], 0.0f) << f.name;  // no class letter
        EXPECT_EQ(e.matrix[zBedarf][nKalk], 28000.0f) << f.name;
    }
}

TEST_F(DuengebedarfTest, EinheitenDbFaktorUndZeitraum) {
    reicherschlag();
    Duengebedarfoptionen o = optionen();
    o.ernteentzug = o.erntezugabe = o.bisherigeduengungen = o.nbindung = o.nreduzierung = 1;
    o.nreduzierungprozent = 10;
    o.organischprozent = 50;

    // dt per hectare; the totals get whole-field dt.
    o.inkg = 0;
    o.jeschlag = 0;
    // Rest 1107 kg / 10 ha / 100 = 1.107 dt per hectare; reduction 1230 × 10 % = 123 kg, 0.123 dt;
    // totals 11.07 dt N and 28000 kg / 100 = 280 dt lime.
    Duengebedarf e = duengebedarfberechnen(datenbank, o);
    EXPECT_FLOAT_EQ(e.matrix[zRest][nN], 1.107f);
    EXPECT_FLOAT_EQ(e.matrix[zNReduzierung][nN], 0.123f);
    EXPECT_FLOAT_EQ(e.restschlag[nN], 11.07f);
    EXPECT_FLOAT_EQ(e.restschlag[nKalk], 280.0f);

    // The calendar year ends the period on 31.12.: the harvest of 30.06.2009 drops out.
    o.inkg = 1;
    o.jeschlag = 1;
    o.nreduzierung = 0;
    o.wjbeginn = 1;
    // Removal N is then 100 × 2 + 50 × 3 = 350; the Erbse of 15.09.2007 still counts.
    e = duengebedarfberechnen(datenbank, o);
    EXPECT_EQ(e.matrix[zErnteentzug][nN], 350.0f);

    // DB factor 0 leaves only the fertilisings; 0,5 halves everything else.
    o.wjbeginn = 0;
    o.mitdbfaktor = 1;
    datenbank.ausfuehren("update Schläge set DB_Faktor = 0");
    // 0 − 185 = −185; lime has no fertilising part and drops to 0.
    e = duengebedarfberechnen(datenbank, o);
    EXPECT_EQ(e.matrix[zRest][nN], -185.0f);
    EXPECT_EQ(e.matrix[zRest][nKalk], 0.0f);
    datenbank.ausfuehren("update Schläge set DB_Faktor = 0.5");
    // 0.5 × (1200 + 370 − 55 − 100) − 185 = 522.5, while zDuengungen keeps its full 185; with the
    // switch off the stored 0.5 is ignored and the rest is 1230.
    e = duengebedarfberechnen(datenbank, o);
    EXPECT_EQ(e.matrix[zRest][nN], 522.5f);
    EXPECT_EQ(e.matrix[zDuengungen][nN], 185.0f);
    o.mitdbfaktor = 0;
    e = duengebedarfberechnen(datenbank, o);
    EXPECT_EQ(e.matrix[zRest][nN], 1230.0f);
}

TEST_F(DuengebedarfTest, HinweiseUndLeereErgebnisse) {
    reicherschlag();
    // A field without a soil test.
    einfuegen(datenbank, "Schläge", {{"ID", 8}, {"Jahr", 2008}, {"Fläche_Bew", 5.0f}, {"Bodenart", 0}});
    Duengebedarf e = duengebedarfberechnen(datenbank, optionen(8));
    EXPECT_EQ(e.hinweis, "Nährstoffmessung fehlt!");
    EXPECT_FALSE(e.messunggefunden);
    EXPECT_EQ(e.messdatum, "");  // nothing of an earlier call stays
    for (const auto& zeile : e.matrix)
        for (float w : zeile) EXPECT_EQ(w, 0.0f);

    // A test, but no main-crop plan for the year.
    Duengebedarfoptionen o = optionen();
    o.planjahr = "2011";
    // The soil test is still found and dated, but no plan covers the plan year 2011.
    e = duengebedarfberechnen(datenbank, o);
    EXPECT_EQ(e.hinweis, "Anbauplanung fehlt!");
    EXPECT_EQ(e.messdatum, "15.09.2007");
    EXPECT_EQ(e.anbaufrucht, "");
    EXPECT_EQ(e.matrix[zRest][nN], 0.0f);

    // A test dated at or after the period's end: nothing, no hint.
    einfuegen(datenbank, "Nährstoffmessung",
              {{"Kennung", 7}, {"Datum", Wert::datum("30.06.2009")}, {"Nmin", 10.0f}, {"pH", 4.0f}});
    e = duengebedarfberechnen(datenbank, optionen());
    EXPECT_EQ(e.hinweis, "");
    // The later test replaces 15.09.2007, as messdatum shows, yet no figure is filled.
    EXPECT_EQ(e.messdatum, "30.06.2009");
    EXPECT_EQ(e.matrix[zBedarf][nKalk], 0.0f);
    EXPECT_EQ(e.restschlag[nN], 0.0f);

    // Two plans cover the year: the one that ends later wins; a crop missing from the master
    // data gives no removal and no hint.
    datenbank.ausfuehren("delete from Nährstoffmessung where Datum = '2009-06-30'");
    einfuegen(datenbank, "Anbauplanung",
              {{"Kennung", 7},
               {"Jahr_von", 2006},
               {"Jahr_bis", 2010},
               {"Fruchtart", "Rüben"},
               {"Fruchtsorte", "Zucker"},
               {"Hauptfrucht", "J"}});
    // The crop text stays empty too, and the N need is only 0 − Nmin 400 = −400 kg.
    e = duengebedarfberechnen(datenbank, optionen());
    EXPECT_EQ(e.hinweis, "");
    EXPECT_EQ(e.anbaufrucht, "");
    EXPECT_EQ(e.matrix[zAnbauentzug][nN], 0.0f);
    EXPECT_EQ(e.matrix[zBedarf][nN], -400.0f);
}

TEST_F(DuengebedarfTest, Kalktabelle) {
    struct Fall {
        float ph;
        int bodenart, gruenland, dt;
    };
    const Fall faelle[] = {
        {0, 1, 0, 63},     {4.2f, 0, 0, 20}, {4.19f, 0, 0, 28}, {4.7f, 2, 0, 65},  {5.69f, 3, 0, 50},
        {6.2f, 2, 1, 0},   {6.1f, 3, 1, 9},  {6.8f, 1, 0, 6},   {6.8f, 1, 2, 0},   {6.5f, 1, 2, 15},
        {6.99f, 2, 0, 15}, {7.0f, 2, 0, 0},  {5.0f, 4, 0, -1},  {5.0f, -1, 1, -1}, {4.0f, 0, 1, 15},
    };
    // kalkbedarfjeha gives dt per hectare for pH, soil class and grassland flag: 4.2 yields 20 but
    // 4.19 yields 28, 6.99 yields 15 but 7.0 yields 0, soil classes 4 and −1 give −1, and flag 2
    // at pH 6.8 on class 1 gives 0 instead of 6.
    for (const Fall& f : faelle)
        EXPECT_EQ(kalkbedarfjeha(f.ph, f.bodenart, f.gruenland), f.dt) << f.ph << " " << f.bodenart;

    // A soil class outside the table is reported and gives no lime need.
    reicherschlag();
    // Soil class 7 sets bodenartunbekannt and drops lime to 0, while the N need stays 1200.
    datenbank.ausfuehren("update Schläge set Bodenart = 7");
    const Duengebedarf e = duengebedarfberechnen(datenbank, optionen());
    EXPECT_TRUE(e.bodenartunbekannt);
    EXPECT_EQ(e.matrix[zBedarf][nKalk], 0.0f);
    EXPECT_EQ(e.matrix[zBedarf][nN], 1200.0f);
}

}  // namespace
