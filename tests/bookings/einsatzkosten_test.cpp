// The work block's cost arithmetic shared by every booking window.
#include <gtest/gtest.h>

#include "bookings/einsatzkosten.h"
#include "core/routinen.h"

namespace {

QString zwei(float wert) { return zahlformatieren(Wert(wert), 2); }

struct Fall {
    const char* name;
    Einsatzwerte e;
    Kostenzeile produkt;
    const char* kfzha;
    const char* kfz;
    const char* maschha;
    const char* masch;
    const char* arbeitha;
    const char* arbeit;
    const char* summeha;
    const char* summe;
};

Einsatzwerte werte(float flaeche, float zeitha, float zeit) {
    Einsatzwerte e;
    e.flaeche = flaeche;
    e.arbeitszeitha = zeitha;
    e.arbeitszeit = zeit;
    return e;
}

}  // namespace

TEST(Einsatzkosten, TafelNachTabelle) {
    std::vector<Fall> faelle;
    {  // a vehicle at 20 per ha and 30 per h, 0,5 h/ha and 1,17 h on 2,3456 ha; agent 15,00 / 35,18
        Einsatzwerte e = werte(2.3456f, 0.5f, 1.17f);
        e.fahrzeugha[0] = 20;
        e.fahrzeugh[0] = 30;
        faelle.push_back(
            {"fahrzeug", e, {15, 35.18f}, "35,00", "82,01", "0,00", "0,00", "0,00", "0,00", "50,00", "117,19"});
    }
    {  // vehicle 1 at 10/ha and 25/h, vehicle 2 empty, 0,5 h/ha, 1 h on 2 ha
        Einsatzwerte e = werte(2, 0.5f, 1);
        e.fahrzeugha[0] = 10;
        e.fahrzeugh[0] = 25;
        faelle.push_back({"zweites leer", e, {}, "22,50", "45,00", "0,00", "0,00", "0,00", "0,00", "22,50", "45,00"});
    }
    {  // two machines, per ha rates count once per ha and times the area in total
        Einsatzwerte e = werte(4, 0.5f, 2);
        e.maschineha = {10, 5};
        e.maschineh = {20, 2};
        faelle.push_back({"maschinen", e, {}, "0,00", "0,00", "26,00", "104,00", "0,00", "0,00", "26,00", "104,00"});
    }
    {  // staff: 2 persons at 12/h, and 1 at 10/h; 0,5 h/ha, 1 h
        Einsatzwerte e = werte(2, 0.5f, 1);
        e.anzahl = {2, 1};
        e.lohn = {12, 10};
        faelle.push_back({"personal", e, {}, "0,00", "0,00", "0,00", "0,00", "17,00", "34,00", "17,00", "34,00"});
    }
    {  // the total adds the rows as shown: 0,004 + 0,004 is 0,00, not 0,01
        Einsatzwerte e = werte(1, 0.4f, 0.4f);
        e.fahrzeugh[0] = 0.01f;
        faelle.push_back(
            {"gerundet", e, {0.004f, 0.004f}, "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"});
    }
    {  // income: a negative product row makes a negative total
        Einsatzwerte e = werte(1, 0, 0);
        e.fahrzeugha[0] = 5;
        faelle.push_back(
            {"einnahme", e, {-1600, -1600}, "5,00", "5,00", "0,00", "0,00", "0,00", "0,00", "-1595,00", "-1595,00"});
    }
    {  // totals use the entered total working time, not per ha times area
        Einsatzwerte e = werte(2, 0.5f, 3);
        e.fahrzeugh[1] = 10;
        faelle.push_back({"zeit", e, {}, "5,00", "30,00", "0,00", "0,00", "0,00", "0,00", "5,00", "30,00"});
    }
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Kostentafel k = kostentafel(f.produkt, f.e);
        EXPECT_EQ(zwei(k.zeilen[1].jeha), QString::fromUtf8(f.kfzha));
        EXPECT_EQ(zwei(k.zeilen[1].gesamt), QString::fromUtf8(f.kfz));
        EXPECT_EQ(zwei(k.zeilen[2].jeha), QString::fromUtf8(f.maschha));
        EXPECT_EQ(zwei(k.zeilen[2].gesamt), QString::fromUtf8(f.masch));
        EXPECT_EQ(zwei(k.zeilen[3].jeha), QString::fromUtf8(f.arbeitha));
        EXPECT_EQ(zwei(k.zeilen[3].gesamt), QString::fromUtf8(f.arbeit));
        EXPECT_EQ(zwei(k.zeilen[4].jeha), QString::fromUtf8(f.summeha));
        EXPECT_EQ(zwei(k.zeilen[4].gesamt), QString::fromUtf8(f.summe));
    }
}

TEST(Einsatzkosten, WeitereZeilenZaehlenInDieSumme) {
    // The harvest's quality adjustment joins the total row as shown.
    const Kostentafel k = kostentafel({-1600, -1600}, werte(1, 0, 0), {{-40, -80}});
    EXPECT_EQ(zwei(k.zeilen[4].jeha), QStringLiteral("-1640,00"));
    EXPECT_EQ(zwei(k.zeilen[4].gesamt), QStringLiteral("-1680,00"));
}

TEST(Einsatzkosten, EinzelkostenJeFahrzeugMaschinePerson) {
    Einsatzwerte e = werte(2.3456f, 0.5f, 1.17f);
    e.fahrzeugha = {20, 0};
    e.fahrzeugh = {30, 10};
    e.maschineha = {0, 4};
    e.anzahl = {2, 0};
    e.lohn = {12, 15};
    const Einzelkosten k = einzelkosten(e);
    EXPECT_NEAR(k.fahrzeug[0], 82.012, 1e-3);
    EXPECT_NEAR(k.fahrzeug[1], 11.7, 1e-4);
    EXPECT_NEAR(k.maschine[1], 9.3824, 1e-4);
    EXPECT_NEAR(k.arbeit[0], 28.08, 1e-4);
    EXPECT_EQ(k.arbeit[1], 0);
}
