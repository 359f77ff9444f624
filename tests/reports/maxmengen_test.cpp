/*
 * Tests the check of yearly maximum amounts of an agent, per field, through jahresmaximum and
 * maxmengenliste and through the dialog B_Max_Du_PfMittel. The helper pf inserts a
 * plant-protection booking that names one agent in slot 1 and optionally another in slot 4, with
 * per-ha amounts. maxmengenliste yields an empty optional when the scope holds no field, otherwise
 * one row per field with area, maximum, booked sum, remainder and an over-limit mark.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "berichttest.h"
#include "reports/B_Max_Du_PfMittel.h"
#include "reports/maxmengen.h"

namespace {

class MaxmengenTest : public BerichtTest {
protected:
    void pf(qint64 kennung, int jahr, const QString& m1, float q1, const QString& m4 = {}, float q4 = 0.0f) {
        datenbank.ausfuehren(
            "insert into Pflanzenschutz (Jahr, Mittel_1, Menge_1_ha, Mittel_4, Menge_4_ha, Kennung) "
            "values (?, ?, ?, ?, ?, ?)",
            {Wert(jahr), Wert(m1), Wert(q1), Wert(m4), Wert(q4), Wert(kennung)});
    }
};

TEST_F(MaxmengenTest, SummeJeSchlagGegenDasJahresmaximum) {
    schlag(1, "Acker", "1", 2.5f);
    schlag(2, "Bach", "1", 1.0f);
    schlag(3, "Chaussee", "1", 1.0f);
    datenbank.ausfuehren("insert into StammPfSchutz (Mittel, Jahresmaxmenge) values ('Fungizid', 3)");
    // Slots 1 and 4 of one booking are added: 1.5 + 2.0 = 3.5 against a maximum of 3.
    pf(1, 2007, "Fungizid", 1.5f, "Fungizid", 2.0f);  // slot 1 and slot 4: 3,5
    pf(1, 2006, "Fungizid", 9.0f);                    // another year
    pf(2, 2007, "Fungizid", 1.0f);
    // Only the slot-4 Fungizid counts: 1.0 + 2.0 = 3.0, equal to the maximum and so not marked.
    pf(2, 2007, "Herbizid", 5.0f, "Fungizid", 2.0f);  // equal to the maximum
    EXPECT_FLOAT_EQ(jahresmaximum(datenbank, 0, "Fungizid"), 3.0f);
    // An agent without a master row has maximum 0.
    EXPECT_FLOAT_EQ(jahresmaximum(datenbank, 0, "Unbekannt"), 0.0f);
    auto l = maxmengenliste(datenbank, 0, "Fungizid", 3.0f, schlagbedingung(1), 2007, false);
    ASSERT_TRUE(l);
    // The remainder is maximum minus sum, 3 − 3.5 = −0,50, and only a negative remainder is marked
    // "Ja". A field without bookings shows sum 0,00 and the full maximum as remainder.
    EXPECT_EQ(l->zeilen, QStringList({"Acker\t1\t2,5000\t2,5000\t3,00\t3,50\t-0,50\tJa\t",
                                      "Bach\t1\t1,0000\t1,0000\t3,00\t3,00\t0,00\t\t",
                                      "Chaussee\t1\t1,0000\t1,0000\t3,00\t0,00\t3,00\t\t"}));
    // With the last argument true only the marked row remains.
    l = maxmengenliste(datenbank, 0, "Fungizid", 3.0f, schlagbedingung(1), 2007, true);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->zeilen.size(), 1);
    // Scope 8 holds no field here, so no list at all.
    EXPECT_FALSE(maxmengenliste(datenbank, 0, "Fungizid", 3.0f, schlagbedingung(8), 2007, false));
}

TEST_F(MaxmengenTest, DialogMeldungenUndJahr) {
    schlag(1, "Acker");
    datenbank.ausfuehren("insert into StammPfSchutz (Mittel, Jahresmaxmenge) values ('Fungizid', 0)");
    datenbank.ausfuehren("insert into StammDüngemittel (Mittel, Jahresmaxmenge) values ('Klärschlamm', 100)");
    B_Max_Du_PfMittel d;
    d.laden();
    // The year field starts at the fixture's crop year.
    EXPECT_EQ(kind<QLineEdit>(&d, "t(0)")->text(), "2007");
    EXPECT_EQ(kind<QComboBox>(&d, "kompfschutz")->currentIndex(), -1);
    dialoge.meldung(
        "Bitte wählen Sie zuerst das Pflanzenschutzmittel aus, für das die ausgebrachten Mengen bewertet "
        "werden sollen.");
    klick(&d, "ok(0)");
    kind<QComboBox>(&d, "kompfschutz")->setCurrentIndex(0);
    dialoge.meldung("Bei dem ausgewählten Mittel ist keine maximal auszubringende Menge hinterlegt.");
    klick(&d, "ok(0)");
    // an impossible year: the chosen crop year, silently
    kind<QComboBox>(&d, "komdumittel")->setCurrentIndex(0);
    kind<QLineEdit>(&d, "t(0)")->setText("2100");
    kind<QCheckBox>(&d, "kon")->setChecked(true);
    dialoge.meldung("Es wurden keine Daten gefunden.");
    klick(&d, "ok(1)");
    EXPECT_EQ(kind<QLineEdit>(&d, "t(0)")->text(), "2007");
}

}  // namespace
