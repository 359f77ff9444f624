/*
 * Runs the nutrient and humus balance reports against a seeded database and checks their results.
 * The fixture registers a one-row main list whose current row is field A, and inserts three fields
 * and a set of fertiliser products. Each test then adds bookings, harvests or crop plans, calls
 * naehrstoffgaben, feldstallbilanz or humusbilanz, and compares the returned column titles and
 * tab-joined rows cell for cell. Validation errors arrive as Bilanzfehler and are turned into
 * their text by fehler, so an empty string means the call passed every check. The last test writes
 * the two hint texts and compares them with reference files.
 */
#include "core/hauptfenster.h"
#include "core/globale.h"
#include "fertiliser/naehrstoffbilanz.h"
#include "tevtest.h"

namespace {

// Fixture shared by the three balance suites. The derived fixtures call this SetUp first and then
// add their own rows, so they rely on field IDs 1 to 3 and on the products seeded here.
class NaehrstoffbilanzTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        // The reports read the current and marked fields through the registered main window.
        // TearDown unregisters it, so no later test sees a pointer to this destroyed list.
        hauptfenstersetzen(&hauptliste);
        hauptliste.zeileanfuegen({"1", "A"});
        // Row positions count from 1, so row 1 is field ID 1. Position 0 means no current row,
        // which the tests use to trigger the missing-field error.
        hauptliste.setzeaktuellezeile(1);
        // With setting 80 at 1 the reports give dt. The first test sets it to 0, and every
        // nutrient value then comes out in kg, 100 times larger: 0,81 dt/ha becomes 81,00 kg/ha.
        einstellwerte[80] = 1;
        // Fields 1 and 2 belong to 2007 and appear under scope 1. Field 3 belongs to 2006 and is
        // not listed for the 2007 period.
        feld(1, 2007, "A", "1", 2);
        feld(2, 2007, "B", "1", 4);
        feld(3, 2006, "C", "1", 3);
        // The kind column decides the section. M, S and lower-case o land under mineral fertiliser
        // and O under organic, as the field-stall tests show.
        duenger("KAS", "M", {27, 0, 0, 0, 0, 0});
        duenger("Gülle", "O", {5, 2, 0, 0, 0, 0});
        duenger("NPK", "S", {10, 15, 20, 2, 5, 3});
        duenger("Misch", "o", {10, 0, 0, 0, 0, 0});
        // This product has no kind at all, and the field-stall tests show that it then appears in
        // neither section.
        datenbank.ausfuehren("insert into StammDüngemittel (Mittel, Wert_N) values ('Ohneart', 50)");
    }
    void TearDown() override {
        hauptfenstersetzen(nullptr);
        TevTest::TearDown();
    }
    // Every field is farmed ('J') with 2 % humus, 27 cm topsoil and 5 % stones. The humus test
    // derives its store of 76,95 from these values.
    void feld(int id, int jahr, const QString& schlag, const QString& parzelle, float flaeche) {
        datenbank.ausfuehren(
            "insert into Schläge (ID, Jahr, Schlag, Parzelle, Schlagfläche_ha, Bewirtschaftet, "
            "Humusgehalt_P, Krumentiefe_cm, Steinbesatz_P) values (?, ?, ?, ?, ?, 'J', 2, 27, 5)",
            {Wert(id), Wert(jahr), Wert(schlag), Wert(parzelle), Wert(flaeche)});
    }
    void duenger(const QString& mittel, const QString& art, std::array<float, 6> w, float humus = 0) {
        datenbank.ausfuehren(
            "insert into StammDüngemittel (Mittel, Mineralisch, Wert_N, Wert_P2O5, Wert_K2O, "
            "Wert_MgO, Wert_Kalk, Wert_Schwefel, Humusbildung) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {Wert(mittel), Wert(art), Wert(w[0]), Wert(w[1]), Wert(w[2]), Wert(w[3]), Wert(w[4]), Wert(w[5]),
             Wert(humus)});
    }
    // A fertilising booking: slots as (product, total quantity, quantity per ha).
    void duengung(int kennung, const QString& datum, int jahr, float flaeche,
                  const QList<std::tuple<QString, float, float>>& plaetze) {
        // Builds the column list as it goes. An empty product skips its slot but keeps the slot
        // number n + 1, so {KAS, empty, NPK} fills Mittel_1 and Mittel_3 and leaves Mittel_2
        // unset.
        QString spalten = "Kennung, Datum, Jahr, Fläche_ha", fragen = "?, ?, ?, ?";
        Werte w = {Wert(kennung), Wert(datum), Wert(jahr), Wert(flaeche)};
        for (int n = 0; n < plaetze.size(); ++n) {
            const auto& [mittel, menge, mengeha] = plaetze[n];
            if (mittel.isEmpty()) continue;
            spalten += QString(", Mittel_%1, Menge_%1, Menge_%1_ha").arg(n + 1);
            fragen += ", ?, ?, ?";
            w << Wert(mittel) << Wert(menge) << Wert(mengeha);
        }
        datenbank.ausfuehren("insert into Düngung (" + spalten + ") values (" + fragen + ")", w);
    }
    // Defaults shared by the nutrient tests: the calendar year 2007 and 60 % organic nitrogen. As
    // the tests show, umfang 1 takes every field of the year, 2 only the marked rows and 3 the
    // current row.
    Bilanzoptionen optionen(int umfang = 1) {
        Bilanzoptionen o;
        o.umfang = umfang;
        o.von = "01.01.2007";
        o.bis = "31.12.2007";
        o.prozent = "60";
        return o;
    }
    // Rows end with a tab, so split leaves one empty last cell. Dropping it lets index 3 address
    // the first per-ha column and index 9 the first total column. An empty row stays as a single
    // empty cell.
    static QStringList zellen(const QString& zeile) {
        QStringList z = zeile.split('\t');
        if (z.size() > 1 && z.last().isEmpty()) z.removeLast();
        return z;
    }
    static QStringList titel(const Bilanzliste& l) {
        QStringList t;
        for (const Listenspalte& s : l.spalten) t << s.titel;
        return t;
    }
    template <typename F>
    static QString fehler(F f) {
        try {
            f();
        } catch (const Bilanzfehler& e) {
            return e.text();
        }
        return {};
    }
    // Has two columns, ID and Schlag; its only row is added in SetUp.
    EinfachesHauptfenster hauptliste{{"ID", "Schlag"}};
};

// Checks the order of the validations. With the same reversed period, a missing current row wins
// over the period error. An impossible date (31 February) fails as a period. Only a valid period
// with no marked row reaches the empty-selection error.
TEST_F(NaehrstoffbilanzTest, PruefungenInDerReihenfolgeDerListe) {
    const QString zeitraum = "Der Zeitbereich muß korrekt eingegeben werden. Dies ist nicht der Fall!";
    for (auto liste : {&naehrstoffgaben, &feldstallbilanz}) {
        Bilanzoptionen o = optionen(3);
        o.bis = "31.12.2006";
        EXPECT_EQ(fehler([&] { liste(datenbank, o); }), zeitraum);
        hauptliste.setzeaktuellezeile(0);
        EXPECT_EQ(fehler([&] { liste(datenbank, o); }), "Es ist kein (aktueller) Schlag markiert.");
        hauptliste.setzeaktuellezeile(1);
        o = optionen(2);
        o.von = "31.02.2007";
        EXPECT_EQ(fehler([&] { liste(datenbank, o); }), zeitraum);
        o = optionen(2);  // nothing selected
        EXPECT_EQ(fehler([&] { liste(datenbank, o); }), "Es wurden keine 'passenden' Schläge gefunden!");
        o.umfang = 3;
        // Scope 3 with the valid 2007 period passes, so the earlier errors came from the options
        // alone.
        EXPECT_EQ(fehler([&] { liste(datenbank, o); }), "");
    }
    // The box's number as it stands: its limits belong to leaving the box.
    EXPECT_EQ(organischerstickstoffanteil("0"), 0.0f);
    // An empty box counts as zero rather than raising an error.
    EXPECT_EQ(organischerstickstoffanteil(""), 0.0f);
    EXPECT_EQ(organischerstickstoffanteil("120"), 120.0f);
    EXPECT_EQ(organischerstickstoffanteil("75"), 75.0f);
}

// One KAS booking of 6 dt on 2 ha at 3 dt/ha. N per ha is 3 × 27 / 100 = 0,81 and the total is 6 ×
// 27 / 100 = 1,62. Area prints with four decimals, nutrients with two.
TEST_F(NaehrstoffbilanzTest, NaehrstoffgabenJeHaUndGesamtInDtUndKg) {
    duengung(1, "2007-01-01", 2007, 2, {{"KAS", 6, 3}});
    Bilanzoptionen o = optionen(3);
    Bilanzliste l = naehrstoffgaben(datenbank, o);
    EXPECT_EQ(titel(l), QStringList({"Schlag", "Parzelle", "Fläche", "N(dt/ha)", "P2O5(dt/ha)", "K2O(dt/ha)",
                                     "MgO(dt/ha)", "Kalk(dt/ha)", "Schwefel(dt/ha)", "N(dt)", "P2O5(dt)", "K2O(dt)",
                                     "MgO(dt)", "Kalk(dt)", "Schwefel(dt)"}));
    // Text columns stay left-aligned; from the area column on, cells are right-aligned.
    EXPECT_FALSE(l.spalten[1].rechtsbuendig);
    EXPECT_TRUE(l.spalten[2].rechtsbuendig);
    ASSERT_EQ(l.zeilen.size(), 1);
    EXPECT_EQ(l.zeilen[0], "A\t1\t2,0000\t0,81\t0,00\t0,00\t0,00\t0,00\t0,00\t1,62\t0,00\t0,00\t0,00\t0,00\t0,00\t");

    einstellwerte[80] = 0;
    l = naehrstoffgaben(datenbank, o);
    EXPECT_EQ(l.spalten[3].titel, "N(kg/ha)");
    EXPECT_EQ(l.spalten.last().titel, "Schwefel(kg)");
    EXPECT_EQ(zellen(l.zeilen[0]).mid(3, 1), QStringList{"81,00"});
    EXPECT_EQ(zellen(l.zeilen[0]).mid(9, 1), QStringList{"162,00"});
}

// The percentage scales only the nitrogen of organic products. 20 dt/ha of Gülle at 5 N gives 100
// kg, so 50 % yields 50,00, while P2O5 stays at 20 × 2 = 40,00 for every percentage.
TEST_F(NaehrstoffbilanzTest, OrganischerStickstoffNachAnteil) {
    einstellwerte[80] = 0;
    duengung(1, "2007-05-01", 2007, 1, {{"Gülle", 20, 20}});
    for (const auto& [prozent, n] : {std::pair{"50", "50,00"}, {"100", "100,00"}, {"0", "0,00"}}) {
        Bilanzoptionen o = optionen(3);
        o.prozent = prozent;
        const QStringList z = zellen(naehrstoffgaben(datenbank, o).zeilen[0]);
        EXPECT_EQ(z[3], n) << prozent;
        EXPECT_EQ(z[4], "40,00");
    }
}

// The period filters by booking date, not by booked year. The bookings dated 31.12.2006 and
// 01.01.2008 drop out although assigned to 2007, while the 2006 and 2008 bookings dated inside
// 2007 count.
TEST_F(NaehrstoffbilanzTest, ZeitraumMitRandtagenUndJederJahreszuordnung) {
    duengung(1, "2006-12-31", 2007, 1, {{"KAS", 1, 1}});
    duengung(1, "2007-01-01", 2006, 1, {{"KAS", 2, 2}});
    duengung(1, "2007-12-31", 2008, 1, {{"KAS", 4, 4}});
    duengung(1, "2008-01-01", 2007, 1, {{"KAS", 8, 8}});
    const QStringList z = zellen(naehrstoffgaben(datenbank, optionen(3)).zeilen[0]);
    EXPECT_EQ(z[3], "1,62");  // (2 + 4) x 27 / 100
}

// Per-ha values add up directly. Each total multiplies a booking's per-ha value by that booking's
// own area, not by the field's 2 ha.
TEST_F(NaehrstoffbilanzTest, GesamtJeBuchungAufIhrerEigenenFlaeche) {
    duengung(1, "2007-03-01", 2007, 4, {{"KAS", 12, 3}});
    duengung(1, "2007-04-01", 2007, 2, {{"KAS", 2, 1}});
    const QStringList z = zellen(naehrstoffgaben(datenbank, optionen(3)).zeilen[0]);
    EXPECT_EQ(z[3], "1,08");  // 0.81 + 0.27 per ha
    EXPECT_EQ(z[9], "3,78");  // 0.81 x 4 + 0.27 x 2
}

// Scope 1 with single bookings gives one row per known product and booking, then a GESAMT row and
// an empty separator per field. The unknown product and the empty middle slot produce no row.
TEST_F(NaehrstoffbilanzTest, EinzelbuchungenMitGesamtzeileUndLeerzeile) {
    duengung(1, "2007-02-01", 2007, 2, {{"Unbekannt", 1, 1}});
    duengung(1, "2007-03-01", 2007, 2, {{"KAS", 6, 2.5f}, {"", 0, 0}, {"NPK", 2, 1}});
    Bilanzoptionen o = optionen(1);
    o.einzelbuchungen = true;
    Bilanzliste l = naehrstoffgaben(datenbank, o);
    EXPECT_EQ(titel(l).mid(0, 7),
              QStringList({"Schlag", "Parzelle", "Datum", "Art/Sorte", "Fläche", "Menge", "Menge/ha"}));
    EXPECT_FALSE(l.spalten[3].rechtsbuendig);
    EXPECT_TRUE(l.spalten[4].rechtsbuendig);
    ASSERT_EQ(l.zeilen.size(), 4) << l.zeilen.join("\n").toStdString();  // field B has no booking: no row
    // Schlag and Parzelle in the first listed row; Menge/ha from Menge and the booked area
    EXPECT_EQ(l.zeilen[0],
              "A\t1\t01.03.2007\tKAS\t2,0000\t6,00\t3,00\t0,68\t0,00\t0,00\t0,00\t0,00\t0,00\t1,35\t0,00\t"
              "0,00\t0,00\t0,00\t0,00\t");
    // Follow-on rows of the same field leave Schlag and Parzelle blank. NPK's 1 dt/ha gives 0,10 N
    // per ha and 0,20 N in total on the booked 2 ha.
    EXPECT_EQ(l.zeilen[1],
              "\t\t01.03.2007\tNPK\t2,0000\t2,00\t1,00\t0,10\t0,15\t0,20\t0,02\t0,05\t0,03\t0,20\t0,30\t"
              "0,40\t0,04\t0,10\t0,06\t");
    // GESAMT adds up the rows: per ha 0,675 + 0,10 = 0,78, and in total 1,35 + 0,20 = 1,55. KAS's
    // N per ha of 0,68 comes from the stored 2,5 dt/ha (2,5 × 0,27), not from the shown Menge/ha
    // of 6 / 2 = 3,00.
    EXPECT_EQ(l.zeilen[2],
              "GESAMT\t\t\t\t\t\t\t0,78\t0,15\t0,20\t0,02\t0,05\t0,03\t1,55\t0,30\t0,40\t0,04\t0,10\t0,06\t");
    EXPECT_EQ(l.zeilen[3], "");

    o.umfang = 3;
    o.von = "01.01.2008";
    o.bis = "31.12.2008";
    // In an empty period, single bookings give no rows at all. The summary still lists the current
    // field, filled with zeros.
    EXPECT_TRUE(naehrstoffgaben(datenbank, o).zeilen.isEmpty());
    o.einzelbuchungen = false;
    EXPECT_EQ(naehrstoffgaben(datenbank, o).zeilen,
              QStringList{"A\t1\t2,0000\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t"});
}

// ---- field-stall balance ----

class FeldstallbilanzTest : public NaehrstoffbilanzTest {
protected:
    // Adds two crops, three bookings and two harvests for field A. The booking dated 31.12.2006
    // lies outside the period. The unknown product still gets a row holding only name, date and
    // area, and the unknown harvest crop gets none.
    void SetUp() override {
        NaehrstoffbilanzTest::SetUp();
        // The nitrogen removal matches (Entzug_N − Zugabe_N − N_Bindung) × quantity / 100. Weizen
        // at 140 dt gives 2,0 × 1,4 = 2,80, and Erbsen at 30 dt gives (1 − 5) × 0,3 = −1,20.
        datenbank.ausfuehren(
            "insert into Stammfrüchte (Art, Sorte, Entzug_N, Entzug_P2O5, Entzug_K2O, Entzug_MgO, Zugabe_N, "
            "N_Bindung) values ('Weizen', 'A', 2.2, 0.8, 0.6, 0.2, 0.2, 0), ('Erbsen', 'B', 1, 0, 0, 0, 0, 5)");
        duengung(1, "2007-03-01", 2007, 2, {{"KAS", 6, 3}, {"Gülle", 40, 20}, {"Unbekannt", 1, 0.5f}});
        duengung(1, "2007-04-01", 2007, 1, {{"NPK", 2, 2}});
        duengung(1, "2006-12-31", 2007, 1, {{"KAS", 100, 100}});
        ernte(1, "2007-08-01", 2, "Weizen", "A", 140);
        ernte(1, "2007-08-02", 1, "Unbekannt", "X", 10);
    }
    // Every harvest is booked to the year 2007.
    void ernte(int kennung, const QString& datum, float flaeche, const QString& art, const QString& sorte,
               float menge) {
        datenbank.ausfuehren(
            "insert into Ernte (Kennung, Datum, Jahr, Fläche_ha, Erntegut_Art, Erntegut_Sorte, "
            "Erntemenge) values (?, ?, 2007, ?, ?, ?, ?)",
            {Wert(kennung), Wert(datum), Wert(flaeche), Wert(art), Wert(sorte), Wert(menge)});
    }
};

// Each field gets a header row, then sections for mineral, organic and harvest with subtotals,
// then its balance. Field B has no bookings and keeps only its header and blank lines. The closing
// row covers the 6 ha of both fields.
TEST_F(FeldstallbilanzTest, AbschnitteZwischensummenBilanzUndGesamtbilanz) {
    const Bilanzliste l = feldstallbilanz(datenbank, optionen(1));
    ASSERT_EQ(l.spalten.size(), 13);
    EXPECT_EQ(l.spalten[0].titel, "Feld-Stall-Bilanz");
    EXPECT_FALSE(l.spalten[2].rechtsbuendig);
    EXPECT_TRUE(l.spalten[3].rechtsbuendig);
    // Balance N is 1,82 + 1,20 − 2,80 = 0,22, divided by field A's 2 ha for 0,11. Organic N is 40
    // × 5 / 100 × 60 % = 1,20. The closing row divides by 6 ha, so 0,22 / 6 prints as 0,04.
    const QStringList erwartet = {
        "Nährstoffbilanz vom 01.01.2007 bis 31.12.2007",
        "Bei Positiven Bilanzwerten ist Düngung höher als Abfuhr",
        "Bei Negativen Bilanzwerten ist Düngung niedriger als Abfuhr",
        "Stickstoff aus org. N wurde zu 60% berücksichtigt",
        "",
        "",
        "Schlag: A / 1 / 2,0000\tART/SORTE\tDATUM\tFLÄCHE\tMENGE\tN(dt)\tP2O5(dt)\tK2O(dt)\tMgO(dt)\tN(dt/ha)\t"
        "P2O5(dt/ha)\tK2O(dt/ha)\tMgO(dt/ha)\t",
        "ZUGANG MINERALDÜNGER\tKAS\t01.03.2007\t2,0000\t6,00\t1,62\t0,00\t0,00\t0,00\t0,81\t0,00\t0,00\t0,00\t",
        "''\tUnbekannt\t01.03.2007\t2,0000\t",
        "''\tNPK\t01.04.2007\t1,0000\t2,00\t0,20\t0,30\t0,40\t0,04\t0,20\t0,30\t0,40\t0,04\t",
        "ZWISCHENSUMME MINERALDÜNGER\t\t\t\t\t1,82\t0,30\t0,40\t0,04\t1,21\t0,20\t0,27\t0,03\t",
        "ZUGANG ORG. DÜNGER\tGülle\t01.03.2007\t2,0000\t40,00\t1,20\t0,80\t0,00\t0,00\t0,60\t0,40\t0,00\t0,00\t",
        "ZWISCHENSUMME ORG. DÜNGER\t\t\t\t\t1,20\t0,80\t0,00\t0,00\t0,80\t0,53\t0,00\t0,00\t",
        "ABGANG DURCH ERNTE INKL. N-BINDUNG\tWeizen / A\t01.08.2007\t2,0000\t140,00\t2,80\t1,12\t0,84\t0,28\t1,40\t"
        "0,56\t0,42\t0,14\t",
        "ZWISCHENSUMME ERNTE\t\t\t\t\t2,80\t1,12\t0,84\t0,28\t1,87\t0,75\t0,56\t0,19\t",
        "BILANZ (MINERALDÜNGER + ORG.DÜNGER - ERNTE)\t\t\t\t\t0,22\t-0,02\t-0,44\t-0,24\t0,11\t-0,01\t-0,22\t-0,12\t",
        "",
        "",
        "Schlag: B / 1 / 4,0000\tART/SORTE\tDATUM\tFLÄCHE\tMENGE\tN(dt)\tP2O5(dt)\tK2O(dt)\tMgO(dt)\tN(dt/ha)\t"
        "P2O5(dt/ha)\tK2O(dt/ha)\tMgO(dt/ha)\t",
        "",
        "",
        "GESAMTBILANZ FÜR ALLE SCHLÄGE\t\t\t6,0000\t\t0,22\t-0,02\t-0,44\t-0,24\t0,04\t0,00\t-0,07\t-0,04\t"};
    EXPECT_EQ(l.zeilen, erwartet) << l.zeilen.join("\n").toStdString();
}

// Tests field B alone with area 0, a lower-case o product, a product without kind and a legume
// harvest. The 1 ha Gülle booking is added only for the 0 % run and is deleted by its area before
// the 100 % run.
TEST_F(FeldstallbilanzTest, ArtenDerDuengerLeguminosenUndFlaecheNull) {
    datenbank.ausfuehren("delete from Düngung");
    datenbank.ausfuehren("delete from Ernte");
    duengung(2, "2007-03-01", 2007, 0, {{"Misch", 10, 10}, {"Ohneart", 10, 10}});
    ernte(2, "2007-08-01", 4, "Erbsen", "B", 30);
    // With the field area at zero, the per-ha cells of the balance stay empty and the closing row
    // stops after MgO.
    datenbank.ausfuehren("update Schläge set Schlagfläche_ha = 0");
    Bilanzoptionen o = optionen(1);
    o.prozent = "0";  // a box never left: its text stands in the list and no organic N counts
    duengung(2, "2007-03-02", 2007, 1, {{"Gülle", 10, 10}});
    QStringList z = feldstallbilanz(datenbank, o).zeilen;
    // At 0 %, Gülle's 10 × 5 / 100 N counts as 0,00, while its P2O5 stays at 10 × 2 / 100 = 0,20.
    EXPECT_EQ(z[3], "Stickstoff aus org. N wurde zu 0% berücksichtigt");
    EXPECT_TRUE(
        z.contains("ZUGANG ORG. DÜNGER\tGülle\t02.03.2007\t1,0000\t10,00\t0,00\t0,20\t0,00\t0,00\t0,00\t"
                   "0,20\t0,00\t0,00\t"))
        << z.join("\n").toStdString();
    datenbank.ausfuehren("delete from Düngung where Fläche_ha = 1");
    o.prozent = "100";
    z = feldstallbilanz(datenbank, o).zeilen;
    EXPECT_EQ(z[3], "Stickstoff aus org. N wurde zu 100% berücksichtigt");
    // "o" in lower case counts as mineral, a product without kind nowhere; no area: no value per ha
    EXPECT_TRUE(z.contains("ZUGANG MINERALDÜNGER\tMisch\t01.03.2007\t0,0000\t10,00\t1,00\t0,00\t0,00\t0,00\t\t\t\t\t"))
        << z.join("\n").toStdString();
    EXPECT_FALSE(z.join("\n").contains("Ohneart"));
    // the legume fixes more than it removes: a negative removal raises the balance
    EXPECT_TRUE(
        z.contains("ABGANG DURCH ERNTE INKL. N-BINDUNG\tErbsen / B\t01.08.2007\t4,0000\t30,00\t-1,20\t0,00\t"
                   "0,00\t0,00\t-0,30\t0,00\t0,00\t0,00\t"));
    // The balance is 1,00 − (−1,20) = 2,20, because the legume's negative removal is subtracted.
    EXPECT_TRUE(z.contains("BILANZ (MINERALDÜNGER + ORG.DÜNGER - ERNTE)\t\t\t\t\t2,20\t0,00\t0,00\t0,00\t\t\t\t\t"));
    EXPECT_EQ(z.last(), "GESAMTBILANZ FÜR ALLE SCHLÄGE\t\t\t0,0000\t\t2,20\t0,00\t0,00\t0,00\t");
}

// ---- humus balance ----

class HumusbilanzTest : public NaehrstoffbilanzTest {
protected:
    // Field A grows Winterweizen over a long span, plus Senf in 2007 and Mais in 2008. Field B
    // grows Mais in 2007 and 2008. Stallmist carries only a humus value of 0,7.
    void SetUp() override {
        NaehrstoffbilanzTest::SetUp();
        datenbank.ausfuehren(
            "insert into Stammfrüchte (Art, Sorte, Humusbildung, Humusabbau) values "
            "('Winterweizen', 'A', 1.3, 1.1), ('Senf', 'B', 0.4, 0), ('Mais', 'C', 0.5, 1.1)");
        duenger("Stallmist", "O", {0, 0, 0, 0, 0, 0}, 0.7f);
        plan(1, 2003, 2099, "Winterweizen", "A");
        plan(1, 2007, 2007, "Senf", "B");
        plan(1, 2008, 2008, "Mais", "C");
        plan(2, 2007, 2008, "Mais", "C");
        // This booking is dated September 2006 but booked to 2007, and it shows up in the 2007
        // column, so the humus balance sorts by booked year. The two empty slots put Stallmist
        // into Mittel_3.
        duengung(1, "2006-09-01", 2007, 1, {{"", 0, 0}, {"", 0, 0}, {"Stallmist", 200, 200}});
    }
    void plan(int kennung, int von, int bis, const QString& art, const QString& sorte) {
        datenbank.ausfuehren(
            "insert into Anbauplanung (Kennung, Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte) "
            "values (?, ?, ?, ?, ?)",
            {Wert(kennung), Wert(von), Wert(bis), Wert(art), Wert(sorte)});
    }
    // Year options for the humus balance use scope 1 with the years as text. aufsplitten switches
    // to separate formation, decay and fertilising columns.
    Bilanzoptionen jahre(const QString& von, const QString& bis, bool split = false) {
        Bilanzoptionen o;
        o.umfang = 1;
        o.von = von;
        o.bis = bis;
        o.aufsplitten = split;
        return o;
    }
};

// Ten years inclusive (2005 to 2014) pass, while eleven fail with their own message. Reversed,
// out-of-range, non-numeric and fractional years all give the range message. With no current row,
// the field error comes first, even for a reversed range.
TEST_F(HumusbilanzTest, JahresbereichHoechstensZehnJahre) {
    const QString bereich =
        "Der Zeitbereich muß korrekt eingegeben werden. D.h. die Jahreswerte müssen zwischen 1900 "
        "und 2099 liegen und das Jahr von... darf nicht höher sein als das Jahr bis...!";
    const QString zehn = "Die Auswertung kann max. für 10 Jahre gemacht werden.";
    const std::pair<QString, QString> faelle[] = {{"2005", "2014"}, {"2005", "2015"},  {"2010", "2009"},
                                                  {"1899", "1905"}, {"2095", "2100"},  {"2007", "2007"},
                                                  {"abc", "2007"},  {"2005,5", "2007"}};
    const QString erwartet[] = {"", zehn, bereich, bereich, bereich, "", bereich, bereich};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(fehler([&] { humusbilanz(datenbank, jahre(faelle[i].first, faelle[i].second)); }), erwartet[i]) << i;
    hauptliste.setzeaktuellezeile(0);
    Bilanzoptionen o = jahre("2010", "2009");
    o.umfang = 3;
    EXPECT_EQ(fehler([&] { humusbilanz(datenbank, o); }), "Es ist kein (aktueller) Schlag markiert.");
}

TEST_F(HumusbilanzTest, VorratBildungAbbauDuengungUndGesamtbilanz) {
    // Values are per year and not weighted by area. B's 2007 is 0,5 − 1,1 = −0,60 on 4 ha, and
    // GESAMTBILANZ simply adds 2,00 + (−0,60) = 1,40.
    Bilanzliste l = humusbilanz(datenbank, jahre("2006", "2008"));
    EXPECT_EQ(titel(l), QStringList({"Schlag", "Parzelle", "Fläche_ha", "Humusvorrat", "Bilanz_2006", "Bilanz_2007",
                                     "Bilanz_2008"}));
    // Year columns are keyed by the plain year.
    EXPECT_EQ(l.spalten[4].schluessel, "2006");
    EXPECT_FALSE(l.spalten[3].rechtsbuendig);
    EXPECT_TRUE(l.spalten[4].rechtsbuendig);
    // 2007: 1.3 + 0.4 formed, 1.1 decayed, 200 x 0.7 / 100 by fertilising
    EXPECT_EQ(l.zeilen, QStringList({"A\t1\t2\t76,95\t0,20\t2,00\t-0,40\t", "B\t1\t4\t76,95\t0,00\t-0,60\t-0,60\t", "",
                                     "GESAMTBILANZ\t\t\t\t0,20\t1,40\t-1,00\t"}));

    l = humusbilanz(datenbank, jahre("2007", "2007", true));
    EXPECT_EQ(titel(l).mid(4),
              QStringList({"Bildung_2007_Frucht", "Abbau_2007_Frucht", "Bildung_2007_Düngung", "Bilanz_2007"}));
    // Split columns are keyed by the year plus the part number, and the fertilising part is number
    // 3.
    EXPECT_EQ(l.spalten[6].schluessel, "20073");
    EXPECT_EQ(l.zeilen[0], "A\t1\t2\t76,95\t1,70\t1,10\t1,40\t2,00\t");
    // When split, only the Bilanz column is totalled; the three part columns stay empty.
    EXPECT_EQ(l.zeilen[3], "GESAMTBILANZ\t\t\t\t\t\t\t1,40\t");

    // With all stones and no humus content, the store falls to 0,00.
    datenbank.ausfuehren("update Schläge set Steinbesatz_P = 100, Humusgehalt_P = Null");
    EXPECT_TRUE(humusbilanz(datenbank, jahre("2007", "2007")).zeilen[0].startsWith("A\t1\t2\t0,00\t"));
}

// ---- hint pages ----

TEST_F(NaehrstoffbilanzTest, HinweisseitenImProgrammordner) {
    // These are the line counts of the two hint texts. Each text is then written into the program
    // folder under its file name, the returned path is checked, and the file is compared with the
    // reference of the same name.
    EXPECT_EQ(duengeverordnunghinweise().size(), 36);
    EXPECT_EQ(humushinweise().size(), 62);
    EXPECT_EQ(hinweisdateischreiben("BDUVO1.TXT", duengeverordnunghinweise()), pfad("BDUVO1.TXT"));
    EXPECT_EQ(hinweisdateischreiben("HUMUS.TXT", humushinweise()), pfad("HUMUS.TXT"));
    vergleichemitreferenz(pfad("BDUVO1.TXT"), "BDUVO1.TXT");
    vergleichemitreferenz(pfad("HUMUS.TXT"), "HUMUS.TXT");
}

}  // namespace
