// The fertiliser window: cost per hectare, the group, the rename into every statement's column
// and the price recalculation from a date on.
#include <QCheckBox>

#include "masterdata/V_Stammdaten_Duengemittel.h"
#include "core/routinen.h"
#include "kulturfenstertest.h"

namespace {

class Duengemittelfenster : public Kulturfenstertest {
protected:
    // Inserts Kosten_ha 99 rather than 3 × price, so a test can tell the stored cost from a
    // recomputed one. The other fixed values are Wert_N 27.125, two personnel, water protection
    // 'N', and nature protection and sewage sludge 'J'.
    void duenger(const QString& name, const QString& gruppe = QStringLiteral("M"), float preis = 20) {
        datenbank.ausfuehren(
            "insert into StammDüngemittel (Mittel, Mineralisch, Kosten_dt, Menge_ha, Kosten_ha, Wert_N, "
            "Anzahl_Personal_1, Wasserschutz_erlaubt, Naturschutz_erlaubt, Klärschlamm) "
            "values (?, ?, ?, 3, 99, 27.125, 2, 'N', 'J', 'J')",
            {name, gruppe, Wert(preis)});
    }
    // Hands the table and key column to the fixture for row zeile, which is the first row by
    // default.
    std::unique_ptr<V_Stammdaten_Duengemittel> aendern(int zeile = 1) {
        return Kulturfenstertest::aendern<V_Stammdaten_Duengemittel>(QStringLiteral("StammDüngemittel"),
                                                                     QStringLiteral("Mittel"), zeile);
    }
};

}  // namespace

TEST_F(Duengemittelfenster, NeuRechnetKostenJeHektarUndSpeichertDieGruppe) {
    bearbeitungsmodus = QStringLiteral("Neu");
    V_Stammdaten_Duengemittel w;
    w.laden();
    zeigen(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Stammdaten Düngemittel eingeben/ändern"));
    // Boxes 10 and 11 are whole numbers and show "0"; the others show two decimals.
    for (int i = 0; i <= 13; ++i)
        EXPECT_EQ(w.tz(i), (i == 10 || i == 11) ? QStringLiteral("0") : QStringLiteral("0,00")) << i;
    EXPECT_EQ(text(&w, QStringLiteral("kom(0)")), QStringLiteral("Mineralisch"));
    EXPECT_TRUE(kind<QCheckBox>(&w, QStringLiteral("konwasserschutz"))->isChecked());
    EXPECT_FALSE(kind<QCheckBox>(&w, QStringLiteral("konklärschlamm"))->isChecked());
    EXPECT_FALSE(kind<QPushButton>(&w, QStringLiteral("ok(1)"))->isVisible());

    auto* menge = kind(&w, QStringLiteral("tz(0)"));
    auto* preis = kind(&w, QStringLiteral("tz(1)"));
    auto* proha = kind(&w, QStringLiteral("tz(2)"));
    // tippen moves focus on after typing, and leaving the box triggers the calculation: 2,5 × 40
    // shows 100,00 in tz(2).
    tippen(menge, QStringLiteral("2,5"), preis);
    tippen(preis, QStringLiteral("40"), proha);
    EXPECT_EQ(proha->text(), QStringLiteral("100,00"));
    // Overriding the cost per hectare with 90 sticks: the stored Kosten_ha is 90, not 100.
    tippen(proha, QStringLiteral("90"), kind(&w, QStringLiteral("tz(3)")));
    // Index 2 of the group box is stored as 'S', as the query below checks.
    kind<QComboBox>(&w, QStringLiteral("kom(0)"))->setCurrentIndex(2);
    w.setzet(0, QStringLiteral("Kieserit"));
    klick(&w, QStringLiteral("ok(0)"));
    EXPECT_FALSE(w.isVisible());
    // The defaults carry over: the checked water-protection box saves 'J' and the unchecked
    // sewage-sludge box saves 'N'.
    EXPECT_EQ(anzahl("select count(*) from StammDüngemittel where Mittel = 'Kieserit' and Mineralisch = 'S' and "
                     "Kosten_ha = 90 and Menge_ha = 2.5 and Klärschlamm = 'N' and Wasserschutz_erlaubt = 'J'"),
              1);
}

TEST_F(Duengemittelfenster, AendernZeigtDenSatzUndUnbekannteGruppeBleibt) {
    duenger(QStringLiteral("Gülle"), QStringLiteral("o"));
    duenger(QStringLiteral("KAS"));
    // Row 1 shows Gülle, the record inserted first.
    auto w = aendern();
    EXPECT_EQ(w->t(0), QStringLiteral("Gülle"));
    EXPECT_EQ(w->tz(2), QStringLiteral("99,00"));  // the stored cost, not the product
    // 27.125 shows with two decimals as 27,13.
    EXPECT_EQ(w->tz(3), QStringLiteral("27,13"));
    EXPECT_EQ(w->tz(10), QStringLiteral("2"));
    EXPECT_EQ(text(w.get(), QStringLiteral("kom(0)")), QStringLiteral("o"));
    // 'N' shows unchecked and 'J' shows checked.
    EXPECT_FALSE(kind<QCheckBox>(w.get(), QStringLiteral("konwasserschutz"))->isChecked());
    EXPECT_TRUE(kind<QCheckBox>(w.get(), QStringLiteral("konklärschlamm"))->isChecked());
    // ok(2) moves to the next record, KAS. Its group 'M' shows as Mineralisch, while Gülle's
    // unknown 'o' is still stored.
    klick(w.get(), QStringLiteral("ok(2)"));
    EXPECT_EQ(anzahl("select count(*) from StammDüngemittel where Mittel = 'Gülle' and Mineralisch = 'o'"), 1);
    EXPECT_EQ(w->t(0), QStringLiteral("KAS"));
    EXPECT_EQ(text(w.get(), QStringLiteral("kom(0)")), QStringLiteral("Mineralisch"));
    // ok(1) goes back to the first record.
    klick(w.get(), QStringLiteral("ok(1)"));
    EXPECT_EQ(w->t(0), QStringLiteral("Gülle"));
}

TEST_F(Duengemittelfenster, UmbenennungMitJaErreichtJedeSpalteUndPreisAbDatum) {
    duenger(QStringLiteral("KAS"));
    // Each table gets KAS in every column that can name it. The Düngung row of 2007-03-01 holds 10
    // dt on 5 ha, and an earlier row has a fixed cost of 200.
    datenbank.ausfuehren(
        "insert into Anbauplanung (Erf_Düngemittel_1, Erf_Düngemittel_2, Erf_Düngemittel_3) "
        "values ('KAS', 'KAS', 'KAS')");
    datenbank.ausfuehren(
        "insert into Düngung (Datum, Fläche_ha, Mittel_1, Menge_1, Mittel_2, Mittel_3, Mittel_4, Mittel_5) "
        "values ('2007-03-01', 5, 'KAS', 10, 'KAS', 'KAS', 'KAS', 'KAS')");
    datenbank.ausfuehren(
        "insert into Düngung (Datum, Fläche_ha, Mittel_1, Menge_1, Kosten_1) "
        "values ('2007-02-28', 5, 'KAS', 10, 200)");
    // Rows under other goods groups and in the plant-protection table are there to check that they
    // are left alone.
    datenbank.ausfuehren(
        "insert into Lagerartikel (Warengruppe, Artikel) values ('Düngemittel', 'KAS'), "
        "('Pflanzenschutzmittel', 'KAS')");
    datenbank.ausfuehren(
        "insert into Lagerbuchungen (Warengruppe, Artikel) values ('Düngemittel', 'KAS'), ('Saatgut', 'KAS')");
    datenbank.ausfuehren("insert into Pflanzenschutz (Mittel_1) values ('KAS')");

    auto w = aendern();
    auto* preis = kind(w.get(), QStringLiteral("tz(1)"));
    tippen(kind(w.get(), QStringLiteral("t(0)")), QStringLiteral("Kalkammonsalpeter"), preis);
    tippen(preis, QStringLiteral("25"), kind(w.get(), QStringLiteral("tz(3)")));
    dialoge.frage(
        QStringLiteral("Das Düngemittel wurde von KAS auf Kalkammonsalpeter geändert. Soll die Änderung auch auf "
                       "die Maßnahmenbuchungen ausgeführt werden?"),
        Antwort::Ja);
    // The date is given as 01032007, which is 1 March 2007, so only the Düngung rows from that day
    // on are recalculated.
    dialoge.eingabe(
        QStringLiteral("Der Preis je dt wurde geändert von 20,00 auf 25,00. Falls der neue Kostensatz auf die "
                       "Buchungen übertragen werden soll, dann geben Sie jetzt bitte an, ab welchem Datum die "
                       "Buchungen neu berechnet werden sollen!"),
        QStringLiteral("01032007"));
    dialoge.meldung(QStringLiteral("Es wurden 5 Datensätze aktualisiert!"));
    klick(w.get(), QStringLiteral("ok(0)"));

    // All three planning columns of the one row are renamed.
    EXPECT_EQ(anzahl("select count(*) from Anbauplanung where Erf_Düngemittel_1 = 'Kalkammonsalpeter' and "
                     "Erf_Düngemittel_2 = 'Kalkammonsalpeter' and Erf_Düngemittel_3 = 'Kalkammonsalpeter'"),
              1);
    EXPECT_EQ(anzahl("select count(*) from Düngung where Mittel_1 = 'Kalkammonsalpeter'"), 2);
    EXPECT_EQ(anzahl("select count(*) from Düngung where Mittel_5 = 'Kalkammonsalpeter' and Mittel_2 = Mittel_5 and "
                     "Mittel_3 = Mittel_5 and Mittel_4 = Mittel_5"),
              1);
    // Only the fertiliser goods group is renamed; the plant-protection article named KAS keeps its
    // name.
    EXPECT_EQ(
        anzahl("select count(*) from Lagerartikel where Artikel = 'Kalkammonsalpeter' and Warengruppe = 'Düngemittel'"),
        1);
    EXPECT_EQ(anzahl("select count(*) from Lagerartikel where Artikel = 'KAS'"), 1);
    EXPECT_EQ(anzahl("select count(*) from Lagerbuchungen where Artikel = 'Kalkammonsalpeter'"), 1);
    EXPECT_EQ(anzahl("select count(*) from Lagerbuchungen where Artikel = 'KAS' and Warengruppe = 'Saatgut'"), 1);
    // The plant-protection booking is not a fertiliser column and keeps KAS.
    EXPECT_EQ(anzahl("select count(*) from Pflanzenschutz where Mittel_1 = 'KAS'"), 1);

    Datensatzgruppe neu = datenbank.abfrage("select * from Düngung where Datum = '2007-03-01'");
    // The new price gives 10 dt × 25 = 250 for Kosten_1. That is also the total, since only
    // Menge_1 is set, and 250 / 5 ha = 50 per hectare.
    EXPECT_DOUBLE_EQ(neu.feld("Kosten_1").zahl(), 250);
    EXPECT_DOUBLE_EQ(neu.feld("Düngekosten_G").zahl(), 250);
    EXPECT_DOUBLE_EQ(neu.feld("Düngekosten_ha").zahl(), 50);
    EXPECT_DOUBLE_EQ(neu.feld("Kosten_4_dt").zahl(), 25);
    // The row before the chosen date keeps its old cost of 200.
    EXPECT_DOUBLE_EQ(datenbank.wert("select Kosten_1 from Düngung where Datum = '2007-02-28'").zahl(), 200);
}

TEST_F(Duengemittelfenster, UmbenennungMitNeinAendertNurDenStammsatz) {
    duenger(QStringLiteral("KAS"));
    datenbank.ausfuehren("insert into Düngung (Mittel_1) values ('KAS')");
    auto w = aendern();
    // The apostrophe is stored as a backtick, K`AS, and the question already shows it that way.
    w->setzet(0, QStringLiteral("K'AS"));
    dialoge.frage(QStringLiteral("Das Düngemittel wurde von KAS auf K`AS geändert."), Antwort::Nein);
    klick(w.get(), QStringLiteral("ok(0)"));
    EXPECT_EQ(datenbank.wert("select Mittel from StammDüngemittel").text(), QStringLiteral("K`AS"));
    // With "Nein" the booking still names KAS.
    EXPECT_EQ(anzahl("select count(*) from Düngung where Mittel_1 = 'KAS'"), 1);
}
