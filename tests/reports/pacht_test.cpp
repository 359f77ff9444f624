/*
 * Tests the lease reports: pachtliste for fields, parcels and tenants, paechterstatistik,
 * fehlendepacht, eigentumskreuztabelle and the dialog B_Pacht. The helper pacht inserts a lease
 * booking whose Kosten_G equals its expenses. jahr2007 gives a single crop year. The dialog tests
 * preset settings, register the expected messages and windows, then click its buttons.
 */
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "berichttest.h"
#include "reports/B_Massnahmen.h"
#include "reports/B_Pacht.h"
#include "reports/pachtberichte.h"

namespace {

class PachtTest : public BerichtTest {
protected:
    void pacht(qint64 kennung, const QString& datum, int jahr, float flaeche, const QString& paechter, double aus,
               double ein = 0.0) {
        datenbank.ausfuehren(
            "insert into Pacht (Datum, Jahr, Fläche_ha, Pächter, Pachtausgaben, Pachteinnahmen, "
            "Kosten_G, Kennung) values (?, ?, ?, ?, ?, ?, ?, ?)",
            {Wert::datum(datum), Wert(jahr), Wert(flaeche), Wert(paechter), Wert::waehrung(aus), Wert::waehrung(ein),
             Wert::waehrung(aus), Wert(kennung)});
    }
    static Zeitauswahl jahr2007() {
        Zeitauswahl z;
        z.option = 1;
        z.von = z.bis = "2007";
        return z;
    }
};

TEST_F(PachtTest, ListenDerGepachtetenSchlaegeUndDerPaechter) {
    schlag(1, "Acker", "1", 12.5f, "gepachtet");
    schlag(2, "Bach", "1", 1.0f, "eigen");
    schlag(3, "Brache", "1", 2.0f, "gepachtet", 2007, "N");
    // List 2 with scope 0 gives only Acker. Bach is owned, and Brache, though leased, carries "N"
    // in its field row.
    Berichtsliste l = pachtliste(datenbank, 2, schlagbedingung(0), 2007);
    EXPECT_EQ(l.zeilen, QStringList({"Acker\t1\t12,5000\t12,5000\tgepachtet\t"}));
    EXPECT_EQ(l.spalten[2].ueberschrift, "Fläche_Gesamt");
    EXPECT_TRUE(l.spalten[2].rechts);
    EXPECT_FALSE(l.spalten[4].rechts);
    // Scope 1 lets two fields through for the same list.
    EXPECT_EQ(pachtliste(datenbank, 2, schlagbedingung(1), 2007).zeilen.size(), 2);
    datenbank.ausfuehren(
        "insert into Flurnummern (Jahr, Flurnummer, Größe_ha, Eigentum, Kennung) "
        "values (2007, '12/3', 0.5, 'gepachtet', 2)");
    // List 4 lists parcels with their field, here the one leased parcel of Bach.
    EXPECT_EQ(pachtliste(datenbank, 4, schlagbedingung(1), 2007).zeilen,
              QStringList({"12/3\t0,5000\tBach\t1\tgepachtet\t"}));
    datenbank.ausfuehren("insert into Pächter (Pächter, Einnahmen_ha) values ('Meier', 250.5)");
    // List 0 lists tenants from their own table, so Meier appears though no field names him; only
    // the per-ha receipt is filled.
    EXPECT_EQ(pachtliste(datenbank, 0, schlagbedingung(1), 2007).zeilen,
              QStringList({"Meier\t\t\t\t\t\t\t250,50 €\t\t\t"}));
}

TEST_F(PachtTest, PaechterstatistikUndFehlendeZahlungen) {
    schlag(1, "Acker", "1", 3.0f, "gepachtet");
    schlag(2, "Bach", "1", 2.5f, "gepachtet");
    schlag(3, "Chaussee", "1", 1.0f, "gepachtet");
    pacht(1, "01.10.2006", 2007, 3.0f, "Meier", 300);
    pacht(2, "01.10.2006", 2007, 2.5f, "Meier", 250);
    // Receipts without expenses do not count as a payment, so this field shows as unpaid.
    pacht(3, "01.10.2006", 2007, 1.0f, "Schulz", 0, 80);  // a receipt only: no payment
    pacht(3, "01.10.2007", 2008, 1.0f, "Schulz", 90);     // another crop year
    const Berichtsliste s = paechterstatistik(datenbank, jahr2007());
    // Meier's two fields: area 3.0 + 2.5 = 5,5, expenses 300 + 250 = 550, two bookings. The 2008
    // booking of Schulz stays outside.
    EXPECT_TRUE(s.zeilen.contains("Meier\t5,5000\t0,00 €\t550,00 €\t550,00 €\t2\t"));
    EXPECT_TRUE(s.spalten[5].rechts);
    auto f = fehlendepacht(datenbank, false, schlagbedingung(1), 2007, jahr2007());
    ASSERT_TRUE(f);
    // Only Chaussee lacks a payment in 2007, since its single 2007 booking has expenses 0.
    EXPECT_EQ(f->zeilen, QStringList({"Chaussee\t1\t1,0000\t1,0000\t"}));
    // With the flag set the same data gives no list.
    EXPECT_FALSE(fehlendepacht(datenbank, true, schlagbedingung(1), 2007, jahr2007()));

    // the dialog: the hint first, then the list; all paid: its message
    einstellwerte[6] = 1;
    einstellwerte[14] = 1;
    einstelltexte[32] = einstelltexte[33] = "2007";
    B_Pacht d;
    d.laden();
    dialoge.meldung(
        "Hinweis\r\n\r\nDie fehlenden Pachtzahlungen machen eigentlich nur bei den gepachteten Schlägen Sinn.");
    // The list window is rejected as soon as it opens, which ends the first run after the hint.
    fenster.dann("A_Zwischenliste", [](QDialog* w) { w->reject(); });
    klick(&d, "ok(6)");
    // Removing the receipt-only row and adding a payment leaves every field paid, so the next run
    // shows the no-data message.
    datenbank.ausfuehren("delete from Pacht where Pachtausgaben = 0");
    pacht(3, "01.11.2006", 2007, 1.0f, "Schulz", 10);
    kind<QComboBox>(&d, "komschlag")->setCurrentIndex(5);
    dialoge.meldung("Es wurden keine Daten gefunden!");
    klick(&d, "ok(6)");
}

TEST_F(PachtTest, UmgekehrterZeitraumHaeltJedenKnopfAn) {
    einstellwerte[14] = 1;
    einstelltexte[32] = "2008";
    einstelltexte[33] = "2006";
    B_Pacht d;
    d.laden();
    // Each of the twelve report buttons checks the range first, so each shows the same message and
    // does nothing else.
    for (int i = 0; i < 12; ++i) {
        dialoge.meldung("Der Berechnungszeitraum von... ist höher ist als der Berechnungszeitraum bis...!");
        klick(&d, QString("ok(%1)").arg(i));
    }
    // the captions over the groups of lists
    const char* gruppen[] = {"Schlagauswahl", "Zeitabhängige Auswertungen", "Globale Auswertungen",
                             "Auswertungen im aktuellen Jahr"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(kind<QLabel>(&d, QString("bez(%1)").arg(i))->text(), gruppen[i]);
}

TEST_F(PachtTest, EigentumJeJahrAlsKreuztabelle) {
    for (int jahr : {2006, 2007}) {
        schlag(1, "A", "1", 20.0f, "eigen", jahr);
        schlag(2, "B", "1", 20.0f, "eigen", jahr);
    }
    schlag(3, "C", "1", 45.0f, "gepachtet", 2007);
    // List 8 groups by crop year: 2006 has A and B with 20 ha each; 2007 adds leased C, so 3
    // fields and 40 + 45 = 85 ha, split 40 owned and 45 leased.
    const Berichtsliste l = eigentumskreuztabelle(datenbank, 8, 2007);
    QStringList kopf;
    for (const auto& s : l.spalten) kopf << s.ueberschrift;
    EXPECT_EQ(kopf, QStringList({"Jahr", "Anzahl", "Fläche", "eigen", "gepachtet"}));
    EXPECT_EQ(l.zeilen, QStringList({"2006\t2\t40,0000\t40,0000\t0,0000\t", "2007\t3\t85,0000\t40,0000\t45,0000\t"}));
    datenbank.ausfuehren("update Schläge set Pächter_Schlag = 'Meier' where ID = 3");
    // List 10 groups by the field's tenant, so fields without one share the empty first row.
    EXPECT_EQ(eigentumskreuztabelle(datenbank, 10, 2007).zeilen,
              QStringList({"\t2\t40,0000\t40,0000\t0,0000\t", "Meier\t1\t45,0000\t0,0000\t45,0000\t"}));
}

TEST_F(PachtTest, PachtbuchungenOeffnetDieMassnahmenlisteMitDemselbenUmfang) {
    einstellwerte[27] = 2;
    B_Pacht d;
    d.laden();
    kind<QComboBox>(&d, "komschlag")->setCurrentIndex(5);
    kind<QRadioButton>(&d, "optizeit(2)")->setChecked(true);
    int umfang = -1;
    bool pachtliste = false;
    // The bookings button opens the operations dialog; this handler reads its state and closes it.
    fenster.dann("B_Maßnahmen", [&](QDialog* w) {
        umfang = kind<QComboBox>(w, "komschlag")->currentIndex();
        pachtliste = kind<QRadioButton>(w, "optilist(7)")->isChecked();
        EXPECT_TRUE(kind<QRadioButton>(w, "optizeit(2)")->isChecked());
        w->reject();
    });
    klick(&d, "okbuchungen");
    // The new dialog takes over the scope entry and the time option, and opens on list 7.
    EXPECT_EQ(umfang, 5);
    EXPECT_TRUE(pachtliste);
}

}  // namespace
