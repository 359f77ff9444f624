#include <QFileInfo>
#include <functional>
#include <sqlite3.h>

#include "core/einstellung.h"
#include "exchange/pocketaustausch.h"
#include "exchange/pocketdatei.h"
#include "platform/textdatei.h"
#include "pockettest.h"

namespace {

class PocketBuchenTest : public PocketTest {
protected:
    void SetUp() override {
        PocketTest::SetUp();
        schlag(5, 2007, "Großer Acker", 2.5f);
        schlag(5, 2006, "Großer Acker", 9.0f);
        schlag(8, 2006, "Alte Weide", 4.0f);  // a field without a row in the chosen crop year
    }

    // The figures of a row, compared as the columns store them.
    static void pruefe(const Datensatzgruppe& rs, const std::map<QString, double>& soll) {
        ASSERT_FALSE(rs.eof());
        for (const auto& [spalte, wert] : soll) EXPECT_NEAR(rs.feld(spalte).zahl(), wert, 1e-4) << spalte.toStdString();
    }
    static void texte(const Datensatzgruppe& rs, const std::map<QString, QString>& soll) {
        ASSERT_FALSE(rs.eof());
        for (const auto& [spalte, wert] : soll) EXPECT_EQ(rs.feld(spalte).text(), wert) << spalte.toStdString();
    }
};

// Fertilising: a fertiliser with amount 4 dt/ha at 20 per dt and 0.4 h/ha on the field's 2.5 ha,
// with its vehicle at 10 per ha and 30 per hour and one person at 12.50 per hour.
TEST_F(PocketBuchenTest, DuengungMitVorschlaegenDesErstenDuengersUndKosten) {
    zeile("StammDüngemittel", {{"Mittel", "KAS"},
                               {"Menge_ha", 4.0f},
                               {"Kosten_dt", Wert::waehrung(20)},
                               {"Ausbringzeit_h_je_ha", 0.4f},
                               {"Fahrzeug_1", "Fenko"},
                               {"Personal_1", "Hans"},
                               {"Stadium", "EC 30"},
                               {"Klärschlamm", "N"},
                               {"Methode", "Breitverteiler"},
                               {"Anwender", "Chef"}});
    zeile("StammFahrzeug",
          {{"Fahrzeug", "Fenko"}, {"Kosten_ha", Wert::waehrung(10)}, {"Kosten_h", Wert::waehrung(30)}});
    zeile("StammPersonal", {{"Name_Person", "Hans"}, {"Anzahl_Personen", 1}, {"Lohn_h", Wert::waehrung(12.5)}});

    const Pocketzaehler z = buchen("DUEN", teile(26, {{0, " 10.03.2007 "}, {3, "KAS"}, {23, "5"}, {25, " N "}}));
    EXPECT_EQ(z.pocketneu, 1);
    EXPECT_EQ(z.pocketfehlerhaft, 0);
    const Datensatzgruppe rs = neueste("Düngung");
    pruefe(rs, {{"Jahr", 2007},
                {"Fläche_ha", 2.5},
                {"Menge_1_ha", 4},
                {"Menge_1", 10},
                {"Kosten_1_dt", 20},
                {"Kosten_1", 200},
                {"Düngekosten_ha", 80},
                {"Düngekosten_G", 200},
                {"Arbeitszeit", 1},
                {"Arbeitszeit_ha", 0.4},
                {"Kfz_1_Kost_je_ha", 10},
                {"Kfz_1_Kost_je_h", 30},
                {"Kfz_1_Kosten", 55},
                {"KfzKosten_ha", 22},
                {"KfzKosten_G", 55},
                {"Anzahl_1", 1},
                {"Lohn_1_je_h", 12.5},
                {"Arbeitskosten_1", 12.5},
                {"Arbeitskosten_ha", 5},
                {"Arbeitskosten_G", 12.5},
                {"Gesamtkosten_ha", 107},
                {"Gesamtkosten", 267.5},
                {"Kennung", 5}});
    texte(rs, {{"Datum", "10.03.2007"},
               {"Mittel_1", "KAS"},
               {"Mittel_2", ""},
               {"Kfz_1", "Fenko"},
               {"Arbeitskraft_1", "Hans"},
               {"Stadium", "EC 30"},
               {"Klärschlamm", "N"},
               {"Methode", "Breitverteiler"},
               {"Anwender", "Chef"}});
}

// The line's own amount, time, area and names win over the proposals.
TEST_F(PocketBuchenTest, DuengungWerteDerZeile) {
    zeile("StammDüngemittel", {{"Mittel", "KAS"},
                               {"Menge_ha", 4.0f},
                               {"Kosten_dt", Wert::waehrung(20)},
                               {"Ausbringzeit_h_je_ha", 0.4f},
                               {"Fahrzeug_1", "Fenko"},
                               {"Anzahl_Personal_1", 2},
                               {"Klärschlamm", "J"}});
    zeile("StammFahrzeug", {{"Fahrzeug", "Dumax"}, {"Kosten_ha", Wert::waehrung(5)}, {"Kosten_h", Wert::waehrung(0)}});
    zeile("StammPersonal", {{"Name_Person", "Hans"}, {"Anzahl_Personen", 1}, {"Lohn_h", Wert::waehrung(10)}});
    const QString name25 = "Kalkammonsalpeter 27 N.";  // 23 characters, cut to 20
    const QString bemerkung40 = QString("x").repeated(40);
    struct Fall {
        std::map<int, QString> werte;
        std::map<QString, double> zahlen;
        std::map<QString, QString> texte;
    } faelle[] = {
        // amount 3,5 on the line
        {{{4, "3,5"}}, {{"Menge_1_ha", 3.5}, {"Menge_1", 8.75}, {"Kosten_1", 175}, {"Düngekosten_ha", 70}}, {}},
        // a working time of 0 on the line is taken, of 3 too
        {{{2, "0"}}, {{"Arbeitszeit", 0}, {"Arbeitszeit_ha", 0}}, {}},
        {{{2, "3"}}, {{"Arbeitszeit", 3}, {"Arbeitszeit_ha", 1.2}}, {}},
        // the line's area
        {{{1, "3,25"}}, {{"Fläche_ha", 3.25}, {"Menge_1", 13}}, {}},
        // the line's vehicle replaces the proposed one and brings its own rates
        {{{13, "Dumax"}}, {{"Kfz_1_Kost_je_ha", 5}, {"Kfz_1_Kosten", 12.5}, {"KfzKosten_ha", 5}}, {{"Kfz_1", "Dumax"}}},
        // a count proposed by the fertiliser stays; the person's wage is taken
        {{{17, "Hans"}}, {{"Anzahl_1", 2}, {"Lohn_1_je_h", 10}, {"Arbeitskosten_1", 20}}, {{"Arbeitskraft_1", "Hans"}}},
        // sewage sludge: "J" alone means yes, anything else no, empty keeps the fertiliser's
        {{{19, "J"}}, {}, {{"Klärschlamm", "J"}}},
        {{{19, "j"}}, {}, {{"Klärschlamm", "N"}}},
        {{{19, "N"}}, {}, {{"Klärschlamm", "N"}}},
        {{}, {}, {{"Klärschlamm", "J"}}},
        // a long remark keeps 30 characters, apostrophes as typed
        {{{22, bemerkung40}, {20, "Schlepp'schlauch"}},
         {},
         {{"Bemerkung", bemerkung40.left(30)}, {"Methode", "Schlepp'schlauch"}}},
    };
    for (const Fall& f : faelle) {
        std::map<int, QString> w = f.werte;
        w[0] = "10.03.2007";
        if (!w.count(3)) w[3] = "KAS";
        w[23] = "5";
        w[25] = "N";
        buchen("DUEN", teile(26, w));
        const Datensatzgruppe rs = neueste("Düngung");
        pruefe(rs, f.zahlen);
        texte(rs, f.texte);
    }
    // a name of more than 20 characters is stored cut; only slot 3 filled: no proposals at all
    buchen("DUEN", teile(26, {{0, "10.03.2007"}, {2, "3"}, {7, name25}, {23, "5"}, {25, "N"}}));
    const Datensatzgruppe rs = neueste("Düngung");
    texte(rs, {{"Mittel_1", ""}, {"Mittel_3", name25.left(20)}, {"Kfz_1", ""}});
    pruefe(rs, {{"Arbeitszeit", 0}, {"Menge_3_ha", 0}, {"Gesamtkosten", 0}});
}

// The crop year follows the booking rule; the area always comes from the chosen crop year.
TEST_F(PocketBuchenTest, JahrNachDerBuchungsregelFlaecheAusDemGewaehltenJahr) {
    einstellwerte[einstellung::Buchungswirtschaftsjahr] = 1;
    einstellwerte[einstellung::Wirtschaftsjahrwechsel] = 0;
    buchen("DUEN", teile(26, {{0, "15.08.2006"}, {3, "Gülle"}, {23, "5"}, {25, "N"}}));
    pruefe(neueste("Düngung"), {{"Jahr", 2007}, {"Fläche_ha", 2.5}});
    einstellwerte[einstellung::Buchungswirtschaftsjahr] = 0;
    // a field with no row in the chosen crop year gives no area, and is booked all the same
    buchen("BODE", teile(14, {{0, "15.08.2006"}, {3, "Pflügen"}, {11, "8"}, {13, "N"}}));
    pruefe(neueste("Bodenbearbeitung"), {{"Jahr", 2007}, {"Fläche_ha", 0}, {"Kennung", 8}});
}

// Stock keeping on: the new row's fertilisers and agents leave the stock.
TEST_F(PocketBuchenTest, LagerabgangNurMitLagerhaltung) {
    zeile("StammDüngemittel", {{"Mittel", "KAS"}, {"Menge_ha", 4.0f}});
    zeile("StammPfSchutz", {{"Mittel", "Agent A"}, {"Menge_ha", 1.5f}});
    zeile("Lagerartikel", {{"Warengruppe", "Düngemittel"}, {"Artikel", "KAS"}, {"Bestand", 25.0f}});
    buchen("DUEN", teile(26, {{0, "10.03.2007"}, {3, "KAS"}, {23, "5"}, {25, "N"}}));
    EXPECT_EQ(anzahl("Lagerbuchungen"), 0);
    einstellwerte[einstellung::Lagerbuchung] = 1;
    buchen("DUEN", teile(26, {{0, "10.03.2007"}, {3, "KAS"}, {23, "5"}, {25, "N"}}));
    buchen("PFLA", teile(27, {{0, "01.03.2007"}, {1, "2"}, {3, "Agent A"}, {24, "5"}, {26, "N"}}));
    EXPECT_FLOAT_EQ(datenbank.wert("select Bestand from Lagerartikel where Artikel = 'KAS'").single(), 15);
    EXPECT_FLOAT_EQ(datenbank.wert("select Warenausgang from Lagerbuchungen where Artikel = 'Agent A'").single(), 3);
    EXPECT_EQ(anzahl("Lagerbuchungen"), 2);
}

// Plant protection: agent A with 1,5 per ha at 20, 0,5 h/ha and 14 days of waiting time.
TEST_F(PocketBuchenTest, PflanzenschutzMitWartezeit) {
    zeile("StammPfSchutz", {{"Mittel", "Agent A"},
                            {"Menge_ha", 1.5f},
                            {"Kosten_kg", Wert::waehrung(20)},
                            {"Ausbringzeit_h_je_ha", 0.5f},
                            {"Wartezeit_bis_Ernte_Tage", 14},
                            {"Stadium", "EC 32"},
                            {"Anwendung_bei", "Unkraut"},
                            {"Ausbringmethode", "Feldspritze"}});
    struct Fall {
        std::map<int, QString> werte;
        std::map<QString, double> zahlen;
        std::map<QString, QString> texte;
    } faelle[] = {
        {{},
         {{"Menge_1_ha", 1.5},
          {"Menge_1", 3},
          {"Kosten_1", 60},
          {"Arbeitszeit", 1},
          {"Arbeitszeit_ha", 0.5},
          {"PfSchutzKosten_ha", 30},
          {"PfSchutzKosten_G", 60},
          {"Gesamtkosten", 60}},
         {{"Wartezeit_bis", "15.03.2007"},
          {"Stadium", "EC 32"},
          {"Ausbring_Grund", "Unkraut"},
          {"Methode", "Feldspritze"}}},
        {{{4, "2"}, {2, "3"}},
         {{"Menge_1_ha", 2}, {"Menge_1", 4}, {"Kosten_1", 80}, {"Arbeitszeit", 3}, {"Arbeitszeit_ha", 1.5}},
         {}},
        // a date on the line wins; a text that is no date is passed over
        {{{21, "20.05.2007"}, {19, "Ungras"}}, {}, {{"Wartezeit_bis", "20.05.2007"}, {"Ausbring_Grund", "Ungras"}}},
        {{{21, "bald"}}, {}, {{"Wartezeit_bis", "15.03.2007"}}},
        // an unknown agent in slot 2 keeps its name, with nothing else
        {{{5, "Unbekannt"}, {6, "5"}},
         {{"Menge_2_ha", 0}, {"Menge_2", 0}, {"Kosten_2", 0}},
         {{"Mittel_2", "Unbekannt"}}},
    };
    for (const Fall& f : faelle) {
        std::map<int, QString> w = f.werte;
        w[0] = "01.03.2007";
        w[1] = "2";
        w[3] = "Agent A";
        w[24] = "5";
        w[26] = "N";
        buchen("PFLA", teile(27, w));
        const Datensatzgruppe rs = neueste("Pflanzenschutz");
        pruefe(rs, f.zahlen);
        texte(rs, f.texte);
    }
    // only slot 3: no time, no waiting time, no stage
    buchen("PFLA", teile(27, {{0, "01.03.2007"}, {1, "2"}, {2, "3"}, {7, "Agent A"}, {24, "5"}, {26, "N"}}));
    const Datensatzgruppe rs = neueste("Pflanzenschutz");
    pruefe(rs, {{"Menge_3", 3}, {"Kosten_3", 60}, {"Arbeitszeit", 0}});
    texte(rs, {{"Wartezeit_bis", ""}, {"Stadium", ""}});
}

// Sowing: the crop's seed quantity and price; the returned line carries remark, dressing and
// EUREPGAP number in fields 12 to 14.
TEST_F(PocketBuchenTest, Saat) {
    zeile("Stammfrüchte", {{"Art", "Sommergerste"},
                           {"Sorte", "Barke"},
                           {"Saatmenge_ha_dt", 1.8f},
                           {"Saatkosten_dt", Wert::waehrung(45)},
                           {"Beizmittel", "Lordix"},
                           {"Eurepgapnr", "EG-7"},
                           {"Gentechn_verändert", "J"}});
    buchen("SAAT", teile(18, {{0, "01.04.2007"}, {1, "3,5"}, {3, "Sommergerste"}, {4, "Barke"}, {15, "5"}, {17, "N"}}));
    Datensatzgruppe rs = neueste("Saat");
    pruefe(rs, {{"Saatmenge_ha", 1.8},
                {"Saatmenge", 6.3},
                {"Saatgutkosten_dt", 45},
                {"Saatgutkosten_ha", 81},
                {"Saatgutkosten", 283.5},
                {"Gesamtkosten_ha", 81},
                {"Gesamtkosten", 283.5},
                {"Gen_verändert", 1}});
    texte(rs, {{"Beizmittel", "Lordix"}, {"Eurepgap_Nr", "EG-7"}, {"Bemerkung", ""}});

    buchen("SAAT", teile(18, {{0, "01.04.2007"},
                              {1, "3,5"},
                              {3, "Sommergerste"},
                              {4, "Barke"},
                              {5, "2,1"},
                              {12, "Bemerkung"},
                              {13, "Beize"},
                              {14, "EG-9"},
                              {15, "5"},
                              {17, "N"}}));
    rs = neueste("Saat");
    pruefe(rs, {{"Saatmenge_ha", 2.1}, {"Saatmenge", 7.35}});
    texte(rs, {{"Bemerkung", "Bemerkung"}, {"Beizmittel", "Beize"}, {"Eurepgap_Nr", "EG-9"}});

    // a crop without a master row: the line's time and quantity, no seed costs
    buchen(
        "SAAT",
        teile(18,
              {{0, "01.04.2007"}, {1, "2"}, {2, "3"}, {3, "Hafer"}, {4, "Flocke"}, {5, "1,5"}, {15, "5"}, {17, "N"}}));
    rs = neueste("Saat");
    pruefe(rs, {{"Arbeitszeit", 3},
                {"Arbeitszeit_ha", 1.5},
                {"Saatmenge_ha", 1.5},
                {"Saatmenge", 3},
                {"Saatgutkosten", 0},
                {"Gen_verändert", 0},
                {"Gesamtkosten", 0}});
}

// Harvest: the revenue enters as a negative cost.
TEST_F(PocketBuchenTest, Ernte) {
    zeile("Stammfrüchte", {{"Art", "Weizen"},
                           {"Sorte", "Akteur"},
                           {"Erntemenge_ha_dt", 80.0f},
                           {"Ernteeinnahmen_dt", Wert::waehrung(15)},
                           {"Erntezeit_h_je_ha", 1.5f},
                           {"Durchschn_Wertgehalt", 13.5f}});
    buchen("ERNT", teile(16, {{0, "01.08.2007"}, {1, "2,5"}, {3, "Weizen"}, {4, "Akteur"}, {13, "5"}, {15, "N"}}));
    Datensatzgruppe rs = neueste("Ernte");
    pruefe(rs, {{"Erntemenge_ha", 80},
                {"Erntemenge", 200},
                {"Arbeitszeit", 3.75},
                {"Arbeitszeit_ha", 1.5},
                {"Ernteguteinnahmen_dt", 15},
                {"Erntegutkosten_ha", -1200},
                {"Erntegutkosten", -3000},
                {"Gesamtkosten_ha", -1200},
                {"Gesamtkosten", -3000},
                {"Tatsächl_Wertgehalt", 13.5}});
    // the variety comes back with an apostrophe; it is stored as the line holds it
    zeile("Stammfrüchte", {{"Art", "Weizen"}, {"Sorte", "Bru`s"}, {"Ernteeinnahmen_dt", Wert::waehrung(18.5)}});
    buchen("ERNT",
           teile(16, {{0, "01.08.2007"}, {1, "3,2"}, {3, "Weizen"}, {4, "Bru's"}, {5, "75"}, {13, "5"}, {15, "N"}}));
    rs = neueste("Ernte");
    pruefe(rs, {{"Erntemenge", 240}, {"Erntegutkosten_ha", -1387.5}, {"Erntegutkosten", -4440}});
    texte(rs, {{"Erntegut_Sorte", "Bru's"}});
}

// Soil cultivation: expenses less income, per ha and per hour.
TEST_F(PocketBuchenTest, Bodenbearbeitung) {
    zeile("StammArbeitsart", {{"Arbeitsart", "Pflügen"},
                              {"Kosten_ha", Wert::waehrung(30)},
                              {"Kosten_h", Wert::waehrung(12)},
                              {"Einnahmen_ha", Wert::waehrung(5)},
                              {"Einnahmen_h", Wert::waehrung(2)},
                              {"Arbeitszeit_h_je_ha", 0.8f},
                              {"Arbeitstiefe_cm", 25}});
    zeile("StammFahrzeug",
          {{"Fahrzeug", "Fenko"}, {"Kosten_ha", Wert::waehrung(10)}, {"Kosten_h", Wert::waehrung(20)}});
    struct Fall {
        std::map<int, QString> werte;
        std::map<QString, double> zahlen;
    } faelle[] = {
        {{{3, "Pflügen"}},
         {{"Arbeitszeit", 2},
          {"Arbeitszeit_ha", 0.8},
          {"Ausgaben", 75},
          {"Einnahmen", 12.5},
          {"Kosten_ha", 33},
          {"Kosten_G", 82.5},
          {"Gesamtkosten_ha", 33},
          {"Gesamtkosten", 82.5},
          {"Arbeitstiefe", 25}}},
        {{{3, "Pflügen"}, {2, "4"}},
         {{"Arbeitszeit", 4}, {"Arbeitszeit_ha", 1.6}, {"Kosten_ha", 41}, {"Kosten_G", 102.5}}},
        {{{3, "Pflügen"}, {2, "0"}}, {{"Arbeitszeit", 0}, {"Arbeitszeit_ha", 0}}},
        // a kind of work without a master row takes no time; the vehicle's area part stays
        {{{3, "Striegeln"}, {2, "4"}, {1, "2"}, {4, "Fenko"}},
         {{"Arbeitszeit", 0}, {"Kosten_G", 0}, {"Arbeitstiefe", 0}, {"Kfz_1_Kosten", 20}, {"KfzKosten_ha", 10}}},
    };
    for (const Fall& f : faelle) {
        std::map<int, QString> w = f.werte;
        w[0] = "05.09.2007";
        if (!w.count(1)) w[1] = "2,5";
        w[11] = "5";
        w[13] = "N";
        buchen("BODE", teile(14, w));
        pruefe(neueste("Bodenbearbeitung"), f.zahlen);
    }
}

TEST_F(PocketBuchenTest, Transport) {
    buchen("TRAN", teile(17, {{0, "Lagerung"}, {1, "15.10.2007"}, {16, "N"}}));
    Datensatzgruppe rs = neueste("Transportdokumentation");
    texte(rs, {{"Aktion", "Lagerung"}, {"Datum", "15.10.2007"}, {"Lagerplatz", ""}, {"Belüftung", ""}});
    pruefe(rs, {{"Temperatur", 0}, {"Feuchtigkeit", 0}});

    const QString bemerkung = QString("b").repeated(25), lieferant = QString("l").repeated(35);
    buchen("TRAN", teile(17, {{0, "Reinigungsarbeit"},
                              {1, "15.10.2007"},
                              {8, lieferant},
                              {11, "7,456"},
                              {12, "7.5"},
                              {13, "J"},
                              {14, bemerkung},
                              {16, "N"}}));
    rs = neueste("Transportdokumentation");
    texte(rs, {{"Aktion", "Reinigungs"},
               {"Lieferant", lieferant.left(30)},
               {"Bemerkung", bemerkung.left(20)},
               {"Belüftung", "X"}});
    pruefe(rs, {{"Temperatur", 7.46}, {"Feuchtigkeit", 7.5}});
    buchen("TRAN", teile(17, {{0, "Transport"}, {1, "15.10.2007"}, {11, "warm"}, {16, "N"}}));
    pruefe(neueste("Transportdokumentation"), {{"Temperatur", 0}});
}

// What each kind needs: lines without the mark leave no trace, marked lines that lack a date,
// a product, a known field, numbers in range or fields are refused and counted.
TEST_F(PocketBuchenTest, UebergangeneUndAbgelehnteZeilen) {
    struct Art {
        QString art, tabelle;
        int felder, marke, besitzer;
        std::map<int, QString> gut;  // a line that is booked
        int datum;
        QList<int> pflicht;
        int zahl;
    } arten[] = {
        {"DUEN", "Düngung", 26, 25, 23, {{0, "01.03.2007"}, {11, "KAS"}}, 0, {11}, 2},
        {"PFLA", "Pflanzenschutz", 27, 26, 24, {{0, "01.03.2007"}, {9, "A"}}, 0, {9}, 1},
        {"SAAT", "Saat", 18, 17, 15, {{0, "01.03.2007"}, {3, "Gerste"}, {4, "Barke"}}, 0, {3, 4}, 5},
        {"ERNT", "Ernte", 16, 15, 13, {{0, "01.03.2007"}, {3, "Gerste"}, {4, "Barke"}}, 0, {3, 4}, 5},
        {"BODE", "Bodenbearbeitung", 14, 13, 11, {{0, "01.03.2007"}, {3, "Pflügen"}}, 0, {3}, 2},
        {"TRAN", "Transportdokumentation", 17, 16, -1, {{0, "Transport"}, {1, "01.03.2007"}}, 1, {0}, 11},
    };
    for (const Art& a : arten) {
        SCOPED_TRACE(a.art.toStdString());
        auto zeilemit = [&](const std::map<int, QString>& aenderung) {
            std::map<int, QString> w = a.gut;
            if (a.besitzer >= 0) w[a.besitzer] = "5";
            w[a.marke] = "N";
            for (const auto& [i, v] : aenderung) w[i] = v;
            return teile(a.felder, w);
        };
        const int vorher = anzahl(a.tabelle);
        // passed over: the mark as exported, a small n, also with a field too many or empty ones
        for (const QString& marke : {QString(), QString("n"), QString("NN")}) {
            const Pocketzaehler z = buchen(a.art, zeilemit({{a.marke, marke}}));
            EXPECT_EQ(z.pocketneu + z.pocketfehlerhaft, 0) << marke.toStdString();
            const Pocketzaehler lang = buchen(a.art, zeilemit({{a.marke, marke}}) << "x");
            EXPECT_EQ(lang.pocketneu + lang.pocketfehlerhaft, 0) << marke.toStdString();
            const Pocketzaehler leer = buchen(a.art, zeilemit({{a.marke, marke}}) << "" << " ");
            EXPECT_EQ(leer.pocketneu + leer.pocketfehlerhaft, 0) << marke.toStdString();
        }
        // refused
        QList<QStringList> abgelehnt = {zeilemit({{a.datum, ""}}), zeilemit({{a.datum, "31.02.2007"}}),
                                        zeilemit({{a.zahl, "1" + QString(40, '0')}})};
        for (int i : a.pflicht) abgelehnt << zeilemit({{i, ""}});
        if (a.besitzer >= 0)
            for (const char* id : {"", "abc", "5x", "-5"}) abgelehnt << zeilemit({{a.besitzer, id}});
        QStringList kurz = zeilemit({});
        kurz.removeLast();
        abgelehnt << kurz;
        // a TAB inside a value: two fields more, the mark shifted to the end
        QStringList verschoben = zeilemit({});
        verschoben.insert(2, "Notiz");
        verschoben.insert(2, "mit TAB");
        // something beyond the kind's fields, after empty ones too
        abgelehnt << verschoben << (zeilemit({}) << "x") << (zeilemit({}) << "" << "Notiz");
        for (const QStringList& t : abgelehnt) {
            const Pocketzaehler z = buchen(a.art, t);
            EXPECT_EQ(z.pocketneu, 0) << t.join('|').toStdString();
            EXPECT_EQ(z.pocketfehlerhaft, 1) << t.join('|').toStdString();
        }
        EXPECT_EQ(anzahl(a.tabelle), vorher);
        // booked: the good line, with the mark between blanks; with empty fields after it (a TAB
        // closing the line) it is read as its kind says
        const Pocketzaehler z = buchen(a.art, zeilemit({{a.marke, " N "}}));
        EXPECT_EQ(z.pocketneu, 1);
        EXPECT_EQ(anzahl(a.tabelle), vorher + 1);
        for (const QStringList& leer : {zeilemit({}) << "", zeilemit({}) << "" << " " << ""}) {
            const Pocketzaehler mitleeren = buchen(a.art, leer);
            EXPECT_EQ(mitleeren.pocketneu, 1) << leer.join('|').toStdString();
            EXPECT_EQ(mitleeren.pocketfehlerhaft, 0) << leer.join('|').toStdString();
        }
        EXPECT_EQ(anzahl(a.tabelle), vorher + 3);
        // an owner that is a whole number naming no field: booked with the area 0 and that owner
        if (a.besitzer >= 0) {
            const Pocketzaehler ohnefeld = buchen(a.art, zeilemit({{a.besitzer, "99"}}));
            EXPECT_EQ(ohnefeld.pocketneu, 1);
            EXPECT_EQ(ohnefeld.pocketfehlerhaft, 0);
            pruefe(neueste(a.tabelle), {{"Kennung", 99}, {"Fläche_ha", 0}});
        }
    }
}

// A full disk in the middle of the import (the page limit makes the engine report it for real)
// costs the engine the import's transaction. The import stops there: nothing of it is booked,
// the message says why in German, and the exchange file stays as it was. A value a column
// refuses is still a fault of its line alone.
TEST_F(PocketBuchenTest, VolleFestplatteImImportBuchtNichts) {
    zeile("StammDüngemittel", {{"Mittel", "Teuer"}, {"Menge_ha", 1.0f}, {"Kosten_dt", Wert::waehrung(1e14)}});
    QStringList zeilen = {
        dateizeile("DUEN", 26, {{0, "01.06.2007"}, {1, "1" + QString(20, '0')}, {3, "Teuer"}, {23, "5"}, {25, "N"}})};
    for (int i = 0; i < 300; ++i)
        zeilen << dateizeile("DUEN", 26,
                             {{0, "01.06.2007"}, {3, "KAS"}, {22, QString("Zeile %1").arg(i)}, {23, "5"}, {25, "N"}});
    const QString datei = pfad(pocketdateiname);
    ASSERT_TRUE(textdateischreiben(datei, zeilen));
    const QByteArray vorher = [&] {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const qint64 seiten = datenbank.wert("PRAGMA page_count").ganzzahl();
    datenbank.ausfuehren(QStringLiteral("PRAGMA max_page_count = %1").arg(seiten + 3));

    try {
        pocketimportieren(datenbank, zeilen);
        ADD_FAILURE() << "kein Fehler";
    } catch (const DatenbankFehler& f) {
        EXPECT_TRUE(f.transaktionverloren()) << f.text().toStdString();
    }
    EXPECT_EQ(anzahl("Düngung"), 0);

    dialoge.meldung("Die Datei cecopy.exe fehlt.")
        .meldung(
            "Der Datenträger ist voll.\r\nDer Vorgang wurde deshalb abgebrochen; keine seiner Änderungen wurde "
            "gespeichert.\r\n\r\nEs wurde nichts gebucht; die Datei " +
            datei + " bleibt unverändert.");
    pocketimport(nullptr);
    EXPECT_EQ(anzahl("Düngung"), 0);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vorher);
    EXPECT_FALSE(QFileInfo::exists(pfad(pocketrestdateiname)));

    // with room again the same file is booked whole, the refused line counted
    datenbank.ausfuehren("PRAGMA max_page_count = 1073741823");
    const Pocketzaehler z = pocketimportieren(datenbank, zeilen);
    EXPECT_EQ(z.pocketneu, 300);
    EXPECT_EQ(z.pocketfehlerhaft, 1);
    EXPECT_EQ(anzahl("Düngung"), 300);
}

// An engine error that leaves the transaction open (the database locked by another program, a
// statement the engine cannot run) is no fault of its line: the import stops there and books
// nothing, though the lines after it could be written and the final commit would go through.
TEST_F(PocketBuchenTest, AndererDatenbankfehlerBeendetDenImport) {
    const QStringList zeilen = {
        dateizeile("BODE", 14, {{0, "01.09.2007"}, {3, "Grubbern"}, {11, "5"}, {13, "N"}}),
        dateizeile("DUEN", 26, {{0, "01.06.2007"}, {3, "KAS"}, {23, "5"}, {25, "N"}}),
    };
    sqlite3* fremd = nullptr;
    struct Fall {
        const char* was;
        std::function<void()> vorher, nachher;
    } faelle[] = {
        {"gesperrt",
         [&] {
             datenbank.ausfuehren("PRAGMA busy_timeout = 50");
             ASSERT_EQ(sqlite3_open(QFile::encodeName(datenbank.pfad()).constData(), &fremd), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(fremd, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
         },
         [&] {
             sqlite3_exec(fremd, "ROLLBACK", nullptr, nullptr, nullptr);
             sqlite3_close(fremd);
             datenbank.ausfuehren("PRAGMA busy_timeout = 5000");
         }},
        {"Anweisung",
         [] {
             datenbank.ausfuehren(
                 "create trigger tev_test before insert on Bodenbearbeitung begin select tev_unbekannt(); end");
         },
         [] { datenbank.ausfuehren("drop trigger tev_test"); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        fall.vorher();
        try {
            pocketimportieren(datenbank, zeilen);
            ADD_FAILURE() << "kein Fehler";
        } catch (const DatenbankFehler& f) {
            EXPECT_FALSE(f.zeilenfehler()) << f.text().toStdString();
        }
        fall.nachher();
        EXPECT_EQ(anzahl("Bodenbearbeitung"), 0);
        EXPECT_EQ(anzahl("Düngung"), 0);
    }
    // the same lines once nothing stands in the way
    EXPECT_EQ(pocketimportieren(datenbank, zeilen).pocketneu, 2);
}

}  // namespace
