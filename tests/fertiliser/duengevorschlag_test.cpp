/*
 * Tests the fertiliser proposal lists. vorschlagsschlaege picks the fields, and vorschlagszeilen
 * turns them into tab-separated lines for the chosen list kind; it can call a progress callback
 * and returns the per-nutrient targets of the last proposal. The fixture inserts each field with
 * plain SQL together with a soil test, a crop plan and a master crop. The field's N need is its
 * yield times 2 kg, for year 2008 with standard class set 1.
 */
#include "fertiliser/duengevorschlag.h"

#include "core/gehaltsklassen.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "duengetesthilfe.h"
#include "platform/textdatei.h"
#include "tevtest.h"

namespace {

class DuengevorschlagTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        gewaehlteswj = "2008";
        gehaltsklassenstandard(1);
    }
    // A field whose remaining N need is `ertrag` dt/ha times 2 kg N per dt (no soil N, pH 7).
    void schlag(qint64 id, const char* name, float flaeche, float ertrag, bool mitmessung = true) {
        einfuegen(datenbank, "Schläge",
                  {{"ID", id},
                   {"Jahr", 2008},
                   {"Schlag", name},
                   {"Parzelle", "P"},
                   {"Fläche_Bew", flaeche},
                   {"DB_Faktor", 1.0f},
                   {"Bodenart", 1}});
        // Without the soil test the field gets only the hint "Nährstoffmessung fehlt" instead of a
        // proposal.
        if (mitmessung)
            einfuegen(datenbank, "Nährstoffmessung",
                      {{"Kennung", id},
                       {"Datum", Wert::datum("01.10.2007")},
                       {"pH", 7.0f},
                       {"Klasse_P2O5", "C"},
                       {"Bodenbewertung", "N"}});
        // Each field gets its own crop name, so its master crop row, with its yield and 2 kg N per
        // dt, matches only that field.
        const QString frucht = QString("Frucht%1").arg(id);
        einfuegen(datenbank, "Anbauplanung",
                  {{"Kennung", id},
                   {"Jahr_von", 2008},
                   {"Jahr_bis", 2008},
                   {"Fruchtart", frucht},
                   {"Fruchtsorte", "S"},
                   {"Hauptfrucht", "J"}});
        einfuegen(datenbank, "Stammfrüchte",
                  {{"Art", frucht}, {"Sorte", "S"}, {"Erntemenge_ha_dt", ertrag}, {"Entzug_N", 2.0f}});
    }
    // inkg 1 lists kg and 0 lists dt (50 kg show as 0,50). jeschlag 1 totals per field instead of
    // per hectare.
    Vorschlagsoptionen optionen(int listenart, int inkg = 1, int jeschlag = 0) {
        Vorschlagsoptionen o;
        o.listenart = listenart;
        o.inkg = inkg;
        o.jeschlag = jeschlag;
        o.wirtschaftsjahr = "2008";
        return o;
    }
    Vorschlagsergebnis liste(const Vorschlagsoptionen& o) {
        return vorschlagszeilen(datenbank, vorschlagsschlaege(datenbank, 1), o);
    }
};

TEST_F(DuengevorschlagTest, EinSchlagInKgUndDtJeHektar) {
    schlag(1, "Acker", 4, 25);
    int schritte = 0;
    Vorschlagsergebnis e =
        vorschlagszeilen(datenbank, vorschlagsschlaege(datenbank, 1), optionen(lTabellarisch), [&] { ++schritte; });
    EXPECT_EQ(schritte, 1);
    EXPECT_EQ(e.zeilen, QStringList({"Acker\tP\t4,0000\t1\t50,00\t0,00\t0,00\t0,00\t0,00\t0,00\t", "",
                                     "Gesamt je ha\t\t\t\t50,00\t0,00\t0,00\t0,00\t0,00\t0,00\t"}));
    ASSERT_TRUE(e.zielwerte);
    // 25 dt × 2 kg gives 50 kg N per ha; over 4 ha the tabular list targets 200 kg, while the
    // detailed list below targets the 50 per ha.
    EXPECT_EQ(e.zielwertekg[0], 200.0f);
    ASSERT_TRUE(zielwerteschreiben(e.zielwertekg));
    vergleichemitreferenz(pfad("Werte_letzte_Düngeberechnung.txt"), "Werte_letzte_Duengeberechnung_200.txt");

    // In dt the row shows 0,50, but the targets stay in kg.
    e = liste(optionen(lTabellarisch, 0));
    EXPECT_TRUE(e.zeilen[0].contains("\t0,50\t"));
    EXPECT_EQ(e.zielwertekg[0], 200.0f);

    e = liste(optionen(lUmfangreich));
    EXPECT_EQ(e.zielwertekg[0], 50.0f);
    e = liste(optionen(lUmfangreich, 0));
    EXPECT_EQ(e.zielwertekg[0], 50.0f);
    EXPECT_EQ(e.zeilen.first(), "Schlag: Acker / Parzelle: P / Fläche_Bew: 4,0000");
    EXPECT_TRUE(
        e.zeilen.contains("GESAMTBEDARF (Hinweis - Kalk CaO ist eigentlich nicht berechenbar)\t"
                          "0,50\t0,00\t0,00\t0,00\t0,00\t0,00\t"));
}

// A needs 5 × 2 = 10 kg per ha on 2 ha and B needs 30 kg per ha on 6 ha: 200 kg over 8 ha, or 25
// per ha.
TEST_F(DuengevorschlagTest, SummenUeberZweiSchlaegeUndMengenEinesDuengers) {
    schlag(1, "A", 2, 5);
    schlag(2, "B", 6, 15);
    einfuegen(datenbank, "StammDüngemittel", {{"Mittel", "KAS"}, {"Wert_N", 27.0f}});
    Vorschlagsoptionen o = optionen(lTabellarisch);
    o.optimal = 1;
    o.duengemittel = "KAS";
    Vorschlagsergebnis e = liste(o);
    ASSERT_EQ(e.zeilen.size(), 5);
    EXPECT_EQ(e.zeilen[3], "Gesamt je ha\t\t\t\t25,00\t0,00\t0,00\t0,00\t0,00\t0,00\t");
    // 200 kg N need over 8 ha: 740,74 kg KAS, 92,59 per ha.
    EXPECT_EQ(e.zeilen[4], "Düngemittel-Mengen kg/ha\tKAS\t\t\t92,59\t0,00\t0,00\t0,00\t0,00\t0,00\t");

    // Per field: 2 × 10 = 20 and 6 × 30 = 180.
    o.jeschlag = 1;
    e = liste(o);
    EXPECT_TRUE(e.zeilen[0].startsWith("A\tP\t2,0000\t1\t20,00\t"));
    EXPECT_TRUE(e.zeilen[1].startsWith("B\tP\t6,0000\t1\t180,00\t"));
    EXPECT_EQ(e.zeilen[3], "Gesamt\t\t\t\t200,00\t0,00\t0,00\t0,00\t0,00\t0,00\t");
    EXPECT_EQ(e.zeilen[4], "Düngemittel-Mengen kg\tKAS\t\t\t740,74\t0,00\t0,00\t0,00\t0,00\t0,00\t");

    // Each need is divided by the fertiliser's percentage: 54 / 27 % gives 200 and 0.54 gives 2. A
    // negative need gives 0.
    EXPECT_EQ(duengemittelmengen({27, 0, 0, 0, 0, 0}, {54, 10, -3, 0, 0, 0})[0], 200.0f);
    EXPECT_FLOAT_EQ(duengemittelmengen({27, 0, 0, 0, 0, 0}, {0.54f, 10, -3, 0, 0, 0})[0], 2.0f);
    EXPECT_EQ(duengemittelmengen({27, 0, 10, 0, 0, 0}, {54, 10, -3, 0, 0, 0})[2], 0.0f);
}

TEST_F(DuengevorschlagTest, UmfangreichMitHinweisUndAllenZeilen) {
    schlag(1, "A", 2, 5);
    schlag(2, "B", 1, 15, false);  // no soil test
    Vorschlagsoptionen o = optionen(lUmfangreich);
    o.beruecksichtigen = {1, 1, 1, 0};
    // Field A's 10 kg N need, reduced by 20 %, loses 2 and leaves the 8 in the total line.
    o.nreduzierung = 1;
    o.reduzierungtext = "20";
    o.organischtext = "80";
    o.optimal = 1;
    // A fertiliser name missing from the master table gives only zero amounts.
    o.duengemittel = "Fehlt";
    const Vorschlagsergebnis e = liste(o);
    const QString null6 = "0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t";
    EXPECT_EQ(e.zeilen,
              QStringList(
                  {"Schlag: A / Parzelle: P / Fläche_Bew: 2,0000", "Nährstoffmesswerte vom: 01.10.2007\t" + null6,
                   "Düngegehaltsklasse lt. Nährstoffmessung\t\tC\t\t\t",
                   "Nährstoffabfuhr lt. Anbauplanung (Frucht1/S)\t10,00\t0,00\t0,00\t0,00\t0,00\t0,00\t", "BERECHNUNG",
                   "Düngebedarf lt. Nährstoffmessung, Anbauplanung (Abfuhr) und Gehaltsklasse\t"
                   "10,00\t0,00\t0,00\t0,00\t0,00\t0,00\t",
                   "zzgl. Entzug (Bedarf) durch getätigte Ernten seit letzter Nährstoffmessung\t" + null6,
                   "abzgl. Zugabe (Rückführung) durch getätigte Ernten seit letzter Nährstoffmessung\t" + null6,
                   "abzgl. Zugabe durch getätigte Düngungen seit letzter Nahrstoffmessung (N aus org. Dünger "
                   "zu 80 berücksichtigt)\t" +
                       null6,
                   "abzgl. Stickstoffreduzierung um 20%\t2,00\t0,00\t0,00\t0,00\t0,00\t0,00\t",
                   "GESAMTBEDARF (Hinweis - Kalk CaO ist eigentlich nicht berechenbar)\t"
                   "8,00\t0,00\t0,00\t0,00\t0,00\t0,00\t",
                   "Düngemittel-Mengen kg/ha (Fehlt optimiert nach dem jeweiligen Nährstoff)\t" + null6, "", "",
                   "Schlag: B / Parzelle: P / Fläche_Bew: 1,0000", "Berechnung nicht möglich: Nährstoffmessung fehlt!",
                   "", ""}));
    // The last field listed without a hint gives the targets.
    EXPECT_EQ(e.zielwertekg[0], 8.0f);
}

TEST_F(DuengevorschlagTest, SollIstFruechteUndMesswerte) {
    schlag(1, "A", 2, 5);
    // An older class-B soil test from 2005, so field A has two measurements.
    einfuegen(datenbank, "Nährstoffmessung",
              {{"Kennung", 1}, {"Datum", Wert::datum("01.10.2005")}, {"P2O5", 12.5f}, {"Klasse_P2O5", "B"}});
    // Target/actual per field in dt: 2 ha × 10 kg = 20 kg shows as 0,20. This list gives no
    // targets.
    Vorschlagsergebnis e = liste(optionen(lSollIst, 0, 1));
    EXPECT_EQ(e.zeilen,
              QStringList({"A\tP\t2,0000\t1\t0,20\t0,00\t0,20\t" + QString("0,00\t0,00\t0,00\t").repeated(5)}));
    EXPECT_FALSE(e.zielwerte);

    Vorschlagsoptionen o = optionen(lMesswerte);
    e = liste(o);
    EXPECT_EQ(e.zeilen, QStringList({"A\tP\t01.10.2007\t0,00\t0,00\t0,00\t0,00\t7,00\t0,00\t0,00\tC\t\t\tN\t",
                                     "A\tP\t01.10.2005\t0,00\t12,50\t0,00\t0,00\t0,00\t0,00\t0,00\tB\t\t\t\t", ""}));
    // With only the newest measurement the list shrinks from three lines to one.
    o.allemessungen = false;
    EXPECT_EQ(liste(o).zeilen.size(), 1);

    e = liste(optionen(lFruechte));
    EXPECT_EQ(e.zeilen, QStringList({"Frucht1\tS\t5,00\t2,00" + QString("\t0,00").repeated(11) + "\t"}));

    // Column sets: 15 for crops, 23 for target/actual in dt per field, and an alignment flag per
    // column for the measurements list.
    const auto spalten = vorschlagsspalten(optionen(lFruechte));
    ASSERT_EQ(spalten.size(), 15);
    EXPECT_EQ(spalten[1].titel, "Frtuchtsorte");
    EXPECT_EQ(spalten[14].titel, "Zugabe_Schwefel kg/dt");
    const auto soll = vorschlagsspalten(optionen(lSollIst, 0, 1));
    ASSERT_EQ(soll.size(), 23);
    EXPECT_EQ(soll[5].titel, "N_Ist (dt)");
    const auto mess = vorschlagsspalten(optionen(lMesswerte));
    EXPECT_TRUE(mess[1].rechtsbuendig);
    EXPECT_FALSE(mess[8].rechtsbuendig);
    EXPECT_EQ(mess[13].titel, "Ertragsförderne Bodeneigenschaft");
    EXPECT_EQ(vorschlagsspalten(optionen(lTabellarisch, 1, 0))[4].titel, "N (kg/ha)");
}

TEST_F(DuengevorschlagTest, GanzeProzente) {
    // A comma ends the number and a point marks decimals, with .5 going to the even neighbour
    // (20.5 to 20, 21.5 to 22). Text that starts with a letter, or empty text, gives 0, and
    // surrounding spaces are ignored.
    const std::pair<const char*, int> faelle[] = {{"20", 20}, {"20,7", 20}, {"20.5", 20}, {"21.5", 22},
                                                  {"", 0},    {"x5", 0},    {" 70 ", 70}};
    for (const auto& [text, wert] : faelle) EXPECT_EQ(ganzprozent(text), wert) << text;
}

}  // namespace
