/*
 * Tests the reports per resource: the cost reports of kostenliste (vehicles, machines, staff,
 * kinds of work, fertilisers, agents, harvest and seed), the working-hours statistics of
 * einsatzzeitenliste, and the consumption statistics of verbrauchsliste, together with their
 * dialogs. The fixture inserts bookings and master rows with generic helpers and turns a
 * Berichtsliste into headings and "|"-joined rows for comparison. Each report yields a
 * Berichtslauf holding either a message or a list. That list ends in a blank row and a total row,
 * and the per-ha and per-hour figures follow the rules worked out in the tests below.
 * RessourcenbetriebTest adds a generated farm of 90 bookings whose every output is compared with a
 * fixed text.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>

#include "berichttest.h"
#include "reports/B_Deckungsbeitrag_Arbeitsart.h"
#include "reports/B_Statistik_Einsatzzeiten.h"
#include "reports/B_Statistik_Verbrauch.h"
#include "reports/ressourcenberichte.h"

namespace {

using Spalten = QList<std::pair<QString, Wert>>;

class RessourcenTest : public BerichtTest {
protected:
    // A booking of `tabelle` on field `kennung` with the booked area and further columns.
    void buchung(const QString& tabelle, qint64 kennung, const QString& datum, int jahr, float flaeche,
                 const Spalten& weitere) {
        // The four common columns come first; an empty date becomes a null value rather than a
        // parsed date.
        QStringList namen = {"Kennung", "Datum", "Jahr", "Fläche_ha"};
        Werte werte = {Wert(kennung), datum.isEmpty() ? Wert() : Wert::datum(datum), Wert(jahr), Wert(flaeche)};
        for (const auto& [n, w] : weitere) {
            namen << n;
            werte << w;
        }
        // Table and column names are put into the statement text; only the values are bound, one
        // "?" per name.
        datenbank.ausfuehren(QString("insert into %1 (%2) values (%3)")
                                 .arg(tabelle, namen.join(", "), QStringList(namen.size(), "?").join(", ")),
                             werte);
    }
    void stamm(const QString& tabelle, const QString& spalte, const QStringList& namen) {
        for (const QString& n : namen)
            datenbank.ausfuehren(QString("insert into %1 (%2) values (?)").arg(tabelle, spalte), {Wert(n)});
    }
    static QStringList koepfe(const Berichtsliste& l) {
        QStringList k;
        for (const auto& s : l.spalten) k << s.ueberschrift;
        return k;
    }
    // The rows with "|" for each TAB.
    static QStringList zeilen(const Berichtsliste& l) {
        QStringList z;
        for (QString r : l.zeilen) z << r.replace('\t', '|');
        return z;
    }
    static Zeitauswahl jahre(const QString& von, const QString& bis) {
        Zeitauswahl z;
        z.option = 1;
        z.von = von;
        z.bis = bis;
        return z;
    }
    // Cost report for a mode, defaulting to scope 1 and every date.
    Berichtslauf kosten(const QString& modus, int umfang = 1, const Zeitauswahl& zeit = alledaten()) {
        return kostenliste(datenbank, modus, schlagbedingung(umfang), zeit);
    }
};

// ---- cost report per resource ----

TEST_F(RessourcenTest, KfzKostenJeHaNachDerMittlerenGebuchtenFlaeche) {
    stamm("StammFahrzeug", "Fahrzeug", {"Fendt", "Deutz", "Unimog"});
    schlag(1, "Acker", "1", 10.0f);
    schlag(2, "Bach", "1", 20.0f);
    // The field's crop year is 2006, so Unimog's booking below falls outside and Unimog gets no
    // row.
    schlag(3, "Chaussee", "1", 5.0f, "eigen", 2006);  // not in the chosen crop year
    // three bookings of 100 on the 10 ha field, in three work tables and both slots
    buchung("Düngung", 1, "01.04.2007", 2007, 10.0f,
            {{"Kfz_1", "Fendt"}, {"Kfz_1_Kosten", 100.0}, {"Arbeitszeit", 2.0f}});
    buchung("Ernte", 1, "01.08.2007", 2007, 10.0f,
            {{"Kfz_2", "fendt"}, {"Kfz_2_Kosten", 100.0}, {"Arbeitszeit", 2.0f}});
    buchung("Bodenbearbeitung", 1, "01.09.2006", 2007, 10.0f,
            {{"Kfz_1", "Fendt"}, {"Kfz_1_Kosten", 100.0}, {"Arbeitszeit", 1.0f}});
    // one on 10 ha (100), one on 20 ha (200)
    buchung("Saat", 1, "01.04.2007", 2007, 10.0f, {{"Kfz_1", "Deutz"}, {"Kfz_1_Kosten", 100.0}});
    buchung("Pflanzenschutz", 2, "01.05.2007", 2007, 20.0f, {{"Kfz_2", "Deutz"}, {"Kfz_2_Kosten", 200.0}});
    buchung("Saat", 3, "01.04.2007", 2007, 5.0f, {{"Kfz_1", "Unimog"}, {"Kfz_1_Kosten", 50.0}});

    const Berichtslauf lauf = kosten("Kfz-Kosten");
    // The key of the count column differs in letter case from its heading.
    EXPECT_EQ(koepfe(lauf.liste), QStringList({"Fahrzeug", "Kosten", "Kosten/ha", "Kosten/h", "Anz_Buchungen"}));
    EXPECT_EQ(lauf.liste.spalten[4].schluessel, "Anz_buchungen");
    EXPECT_FALSE(lauf.liste.spalten[0].rechts);
    EXPECT_TRUE(lauf.liste.spalten[1].rechts && lauf.liste.spalten[4].rechts);
    // Deutz: no hours, so no cost per hour; the total: 600 over 60 ha in 5 bookings
    EXPECT_EQ(zeilen(lauf.liste), QStringList({"Deutz|300,00 €|20,00 €|0,00 €| 2", "Fendt|300,00 €|30,00 €|60,00 €| 3",
                                               "", "Gesamt-DB|600,00 €|50,00 €|120,00 €|"}));

    // the crop-year form takes the bookings by Jahr; a period without bookings keeps the total row
    EXPECT_EQ(zeilen(kosten("Kfz-Kosten", 1, jahre("2008", "2008")).liste),
              QStringList({"", "Gesamt-DB|0,00 €|0,00 €|0,00 €|"}));
    Zeitauswahl datum;
    datum.option = 2;
    datum.jahresbeschriftung = true;
    datum.von = "01.01.2007";
    datum.bis = "31.12.2007";
    EXPECT_EQ(zeilen(kosten("Kfz-Kosten", 1, datum).liste).first(), "Deutz|300,00 €|20,00 €|0,00 €| 2");
    // Filtered by calendar date 2007, the tillage dated 2006 drops out: Fendt 200 over 10 ha and 4
    // hours gives 20 per ha and 50 per hour.
    EXPECT_EQ(zeilen(kosten("Kfz-Kosten", 1, datum).liste)[1], "Fendt|200,00 €|20,00 €|50,00 €| 2");
}

TEST_F(RessourcenTest, ErnteSaatPersonalArbeitenUndMittel) {
    schlag(1, "Acker", "1", 5.0f);
    stamm("Stammfrüchte", "Art", {"Weizen"});
    datenbank.ausfuehren("update Stammfrüchte set Sorte = 'Ritmo'");
    buchung(
        "Ernte", 1, "01.08.2007", 2007, 5.0f,
        {{"Erntegut_Art", "Weizen"}, {"Erntegut_Sorte", "Ritmo"}, {"Erntegutkosten", -1000.0}, {"Erntemenge", 50.0f}});
    Berichtslauf l = kosten("Ernteeinnahmen");
    EXPECT_EQ(koepfe(l.liste), QStringList({"Erntegut (Art)", "Erntegut (Sorte)", "Ernteeinnahmen", "Ernteeinahmen/ha",
                                            "Einnahmen/dt", "Erntemenge(dt)", "Erntemenge (dt/ha)", "Anz_Buchungen"}));
    EXPECT_FALSE(l.liste.spalten[1].rechts);
    // The harvest cost of −1000 is shown as income of 1.000,00: per ha 1000 / 5 = 200, per dt 1000
    // / 50 = 20, yield 50 / 5 = 10 dt per ha. The total row leaves the variety cell empty.
    EXPECT_EQ(zeilen(l.liste), QStringList({"Weizen|Ritmo|1.000,00 €|200,00 €|20,00 €|50,00|10,00| 1", "",
                                            "Gesamt-DB||1.000,00 €|200,00 €|20,00 €|50,00|10,00|"}));
    // seed: costs kept as they are, no quantity gives 0 per dt
    buchung("Saat", 1, "01.10.2006", 2007, 0.0f,
            {{"Saatgut_Art", "Weizen"}, {"Saatgut_Sorte", "Ritmo"}, {"Saatgutkosten", 80.0}});
    l = kosten("Saat-Kosten");
    EXPECT_EQ(koepfe(l.liste)[2], "Saatkosten");
    // The booked area of 0 gives 0,00 per ha.
    EXPECT_EQ(zeilen(l.liste).first(), "Weizen|Ritmo|80,00 €|0,00 €|0,00 €|0,00|0,00| 1");

    // staff: 2 h with 1 person and 3 h with 2 persons are 8 person-hours
    stamm("StammPersonal", "Name_Person", {"Hans"});
    buchung("Bodenbearbeitung", 1, "01.09.2006", 2007, 5.0f,
            {{"Arbeitskraft_1", "Hans"}, {"Anzahl_1", 1}, {"Arbeitszeit", 2.0f}, {"Arbeitskosten_1", 30.0}});
    buchung("Bodenbearbeitung", 1, "02.09.2006", 2007, 5.0f,
            {{"Arbeitskraft_1", "Hans"}, {"Anzahl_1", 2}, {"Arbeitszeit", 3.0f}, {"Arbeitskosten_1", 90.0}});
    l = kosten("Personalkosten");
    EXPECT_EQ(koepfe(l.liste), QStringList({"Personal", "Kosten", "Kosten/ha", "Gesamtarbeitszeit",
                                            "Kosten_je_Arbeitskarft/h", "Anz_Buchungen"}));
    // 30 + 90 = 120 over 5 ha gives 24 per ha, and over 8 person-hours 15 per hour.
    EXPECT_EQ(zeilen(l.liste),
              QStringList({"Hans|120,00 €|24,00 €|8,00|15,00 €| 2", "", "Gesamt-DB|120,00 €|24,00 €|8,00|15,00 €|"}));

    // kinds of work: income, expenses and their difference, each per ha
    stamm("StammArbeitsart", "Arbeitsart", {"Pflügen", "Walzen"});
    buchung("Bodenbearbeitung", 1, "03.09.2006", 2007, 5.0f,
            {{"Arbeitsart", "Pflügen"}, {"Einnahmen", 100.0}, {"Ausgaben", 250.0}});
    l = kosten("Arbeiten");
    EXPECT_EQ(koepfe(l.liste), QStringList({"Arbeitsart", "Einnahmen", "Ausgaben", "Summe", "Einnahmen/ha",
                                            "Ausgaben/ha", "Summe/ha", "Anz_Buchungen"}));
    // 100 − 250 = −150, and each of the three figures is divided by the 5 ha: 20, 50, −30.
    EXPECT_EQ(zeilen(l.liste), QStringList({"Pflügen|100,00 €|250,00 €|-150,00 €|20,00 €|50,00 €|-30,00 €| 1", "",
                                            "Gesamt-DB|100,00 €|250,00 €|-150,00 €|20,00 €|50,00 €|-30,00 €|"}));

    // a fertiliser in slots 1 and 3 counts twice; the price per dt is the mean of the slots
    stamm("StammDüngemittel", "Mittel", {"KAS"});
    buchung("Düngung", 1, "01.04.2007", 2007, 5.0f,
            {{"Mittel_1", "KAS"},
             {"Kosten_1", 100.0},
             {"Menge_1", 4.0f},
             {"Kosten_1_dt", 10.0},
             {"Mittel_3", "KAS"},
             {"Kosten_3", 60.0},
             {"Menge_3", 2.0f},
             {"Kosten_3_dt", 20.0}});
    l = kosten("Düngekosten");
    EXPECT_EQ(koepfe(l.liste),
              QStringList({"Düngemittel", "Kosten", "Mengen", "Kosten/ha", "Mengen/ha", "Kosten/dt", "Anz_Buchungen"}));
    // Slots 1 and 3 add 100 + 60 = 160 and 4 + 2 = 6 dt, each over 5 ha; the per-dt price is (10 +
    // 20) / 2 = 15. The total row leaves the per-dt and count cells empty.
    EXPECT_EQ(zeilen(l.liste),
              QStringList({"KAS|160,00 €|6,00|32,00 €|1,20|15,00 €| 2", "", "Gesamt-DB|160,00 €|6,00|32,00 €|1,20||"}));
}

TEST_F(RessourcenTest, LeereStammdatenUndUnbekannterModus) {
    const QList<std::pair<QString, QString>> faelle = {
        {"Arbeiten", "Es wurden in den Stammdaten keine Arbeiten (Bodenbearbeitungen) gefunden!"},
        {"Düngekosten", "Es wurden in den Stammdaten keine Düngemittel gefunden!"},
        {"Pflanzenschutzkosten", "Es wurden in den Stammdaten keine Pflanzenschutzmittel gefunden!"},
        {"Ernteeinnahmen", "Es wurden in den Stammdaten keine Früchte gefunden!"},
        {"Saat-Kosten", "Es wurden in den Stammdaten keine Früchte gefunden!"},
        {"Kfz-Kosten", "Es wurden in den Stammdaten keine Fahrzeuge gefunden!"},
        {"Maschinenkosten", "Es wurden in den Stammdaten keine Maschinen gefunden!"},
        {"Personalkosten", "Es wurden in den Stammdaten keine Personen (Arbeitskräfte) gefunden!"},
    };
    // Each mode checks its own master table first and gives its message when that table is empty.
    for (const auto& [modus, text] : faelle) EXPECT_EQ(kosten(modus).meldung, text) << modus.toStdString();
    // The mode name is compared with its letter case, so this unknown mode yields neither a
    // message nor a list.
    const Berichtslauf l = kosten("kfz-kosten");
    EXPECT_TRUE(l.meldung.isEmpty());
    EXPECT_TRUE(l.liste.leer());
}

// The dialog keeps the mode of its opening: the list window's Excel export empties the
// hand-over text, and the next run lists the same mode again.
TEST_F(RessourcenTest, KostendialogBehaeltSeinenModus) {
    schlag(1, "Acker", "1", 10.0f);
    buchung("Düngung", 1, "01.04.2007", 2007, 10.0f, {{"Kfz_1", "Fendt"}, {"Kfz_1_Kosten", 100.0}});
    // The hand-over text picks the dialog's mode, which also shows in its title.
    uebergabetext = "Kfz-Kosten";
    einstellwerte[6] = 1;
    einstellwerte[14] = 3;
    B_Deckungsbeitrag_Arbeitsart d;
    d.laden();
    EXPECT_EQ(d.windowTitle(), "Deckungsbeitrag (Kfz-Kosten)");
    // The vehicle master table is still empty, so the first run gives only the message.
    dialoge.meldung("Es wurden in den Stammdaten keine Fahrzeuge gefunden!");
    klick(&d, "ok");
    stamm("StammFahrzeug", "Fahrzeug", {"Fendt"});
    fenster.dann("A_Zwischenliste", [](QDialog* w) {
        klick(w, "comexcel");
        w->reject();
    });
    klick(&d, "ok");
    EXPECT_TRUE(uebergabetext.isEmpty());
    const QStringList z = listenlauf(&d);
    // Through the list window the blank row becomes empty cells joined by "|".
    EXPECT_EQ(z, QStringList({"Fahrzeug|Kosten|Kosten/ha|Kosten/h|Anz_Buchungen", "Fendt|100,00 €|10,00 €|0,00 €| 1",
                              "||||", "Gesamt-DB|100,00 €|10,00 €|0,00 €|"}));
    // the current field refused without one
    kind<QComboBox>(&d, "komschlag")->setCurrentIndex(3);
    dialoge.meldung("Es ist kein (aktueller) Schlag markiert.");
    klick(&d, "ok");
}

// ---- working-hours statistics ----

TEST_F(RessourcenTest, EinsatzzeitenNachMonatenUndJeHa) {
    schlag(1, "Acker", "1", 2.0f);
    stamm("StammPersonal", "Name_Person", {"Hans", "Otto"});
    // Two persons for 3 hours in March give 6 person-hours; slot 2 of the seed booking adds 4 in
    // April, 10 in all.
    buchung("Düngung", 1, "10.03.2007", 2007, 2.0f,
            {{"Arbeitskraft_1", "Hans"}, {"Anzahl_1", 2}, {"Arbeitszeit", 3.0f}});
    buchung("Saat", 1, "10.04.2007", 2007, 1.0f, {{"Arbeitskraft_2", "Hans"}, {"Anzahl_2", 1}, {"Arbeitszeit", 4.0f}});
    const Zeitauswahl z = jahre("2007", "2007");
    Berichtslauf l = einsatzzeitenliste(datenbank, Einsatzart::Arbeitskraefte, Aufsplittung::Monate, false, 2007, 2007,
                                        schlagbedingung(1), z);
    EXPECT_EQ(koepfe(l.liste), QStringList({"Arbeitskraft", "Zeiten", "Jan", "Feb", "März", "April", "Mai", "Juni",
                                            "Juli", "Aug", "Sept", "Okt", "Nov", "Dez"}));
    // The row starts with the total, then the twelve months January to December.
    const QString monate = "Hans|10,00|0,00|0,00|6,00|4,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|";
    EXPECT_EQ(zeilen(l.liste), QStringList({monate, "", "Gesamt" + monate.mid(4)}));
    l = einsatzzeitenliste(datenbank, Einsatzart::Arbeitskraefte, Aufsplittung::Monate, true, 2007, 2007,
                           schlagbedingung(1), z);
    EXPECT_EQ(koepfe(l.liste).mid(0, 5), QStringList({"Arbeitskraft", "Zeiten/ha", "Jan/ha", "Feb/ha", "März/ha"}));
    EXPECT_EQ(l.liste.spalten[1].schluessel, "Zeiten");
    // Each month is divided by its booked area, 6 / 2 = 3 and 4 / 1 = 4, but the total by the sum
    // of the areas, 10 / 3 = 3,33. The headings gain "/ha" while the keys keep their names.
    EXPECT_EQ(zeilen(l.liste).first(), "Hans|3,33|0,00|0,00|3,00|4,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|");
    // without a split only the total; vehicles without master rows give their message
    l = einsatzzeitenliste(datenbank, Einsatzart::Arbeitskraefte, Aufsplittung::Keine, false, 2007, 2007,
                           schlagbedingung(1), z);
    EXPECT_EQ(zeilen(l.liste), QStringList({"Hans|10,00|", "", "Gesamt|10,00|"}));
    EXPECT_EQ(einsatzzeitenliste(datenbank, Einsatzart::Fahrzeuge, Aufsplittung::Keine, false, 2007, 2007,
                                 schlagbedingung(1), z)
                  .meldung,
              "Es wurden in den Stammdaten keine Fahrzeuge gefunden!");
    // year split: by Jahr, whatever the date
    l = einsatzzeitenliste(datenbank, Einsatzart::Arbeitskraefte, Aufsplittung::Jahre, false, 2001, 2012,
                           schlagbedingung(1), jahre("2001", "2012"));
    // Twelve years 2001 to 2012 plus the name and the total give 14 columns.
    EXPECT_EQ(l.liste.spalten.size(), 14);
    EXPECT_EQ(l.liste.spalten[13].ueberschrift, "2012");
    // the bookings of crop year 2007 in its column
    EXPECT_EQ(zeilen(l.liste).first(),
              "Hans|10,00" + QString("|0,00").repeated(6) + "|10,00" + QString("|0,00").repeated(5) + "|");
}

TEST_F(RessourcenTest, EinsatzzeitenDialogSplitsUndZwoelfJahre) {
    schlag(1, "Acker", "1", 2.0f);
    stamm("StammMaschine", "Maschine", {"Pflug"});
    // Dated 2004 but booked to crop year 2005, with the same machine in both slots.
    buchung("Ernte", 1, "10.08.2004", 2005, 2.0f,
            {{"Maschine_1", "Pflug"}, {"Maschine_2", "Pflug"}, {"Arbeitszeit", 1.5f}});
    einstellwerte[6] = 1;
    einstellwerte[14] = 3;
    einstellwerte[47] = 1;
    einstellwerte[48] = 1;
    // The range 2001 to 2013 spans 13 years, one more than the year split allows.
    einstelltexte[32] = "2001";
    einstelltexte[33] = "2013";
    B_Statistik_Einsatzzeiten d;
    d.laden();
    // a kept year split wins and brings the crop-year range with it
    auto kon = [&](int i) { return kind<QCheckBox>(&d, QString("kon(%1)").arg(i)); };
    EXPECT_TRUE(kon(1)->isChecked());
    EXPECT_FALSE(kon(0)->isChecked());
    EXPECT_TRUE(kind<QRadioButton>(&d, "optizeit(1)")->isChecked());
    dialoge.meldung("Der Zeitbereich darf bei aktivierter Jahres-Aufsplittung max. 12 Jahre auseinanderliegen!");
    klick(&d, "ok(2)");
    kind<QLineEdit>(&d, "t(1)")->setText("2012");
    // The text change takes effect only when eingabeergaenzen is called on field 1.
    d.eingabeergaenzen(1);
    QStringList z = listenlauf(&d, "ok(2)");
    // Header, Pflug's row, the blank row and the total row.
    ASSERT_EQ(z.size(), 4);
    EXPECT_EQ(z[0].split('|').size(), 14);
    // both slots count: 3 hours in 2005
    EXPECT_EQ(z[1], "Pflug|3,00|0,00|0,00|0,00|0,00|3,00" + QString("|0,00").repeated(7));
    // the month split ends the year split; the month split or none runs over 2001 to 2013
    kon(0)->click();
    EXPECT_FALSE(kon(1)->isChecked());
    kind<QLineEdit>(&d, "t(1)")->setText("2013");
    d.eingabeergaenzen(1);
    z = listenlauf(&d, "ok(2)");
    // Cell 9 is August, after the name, the total and seven months, since the booking is dated
    // 10.08.2004.
    EXPECT_EQ(z[1].split('|').value(9), "3,00");  // August
    kon(1)->click();
    EXPECT_FALSE(kon(0)->isChecked());
    // another time option ends the year split
    kind<QRadioButton>(&d, "optizeit(3)")->click();
    EXPECT_FALSE(kon(1)->isChecked());
    kind<QCheckBox>(&d, "konha")->setChecked(true);
    klick(&d, "beenden");
    // "beenden" writes the dialog state back: the per-ha box ticked and both splits off.
    EXPECT_EQ(einstellwerte[46], 1);
    EXPECT_EQ(einstellwerte[47], 0);
    EXPECT_EQ(einstellwerte[48], 0);
    EXPECT_EQ(einstellwerte[14], 3);
}

// ---- consumption statistics ----

TEST_F(RessourcenTest, VerbrauchMitReinnaehrstoffenUndKosten) {
    schlag(1, "Acker", "1", 5.0f);
    datenbank.ausfuehren("insert into StammDüngemittel (Mittel, Wert_N) values ('KAS', 13.5)");
    buchung("Düngung", 1, "01.04.2007", 2007, 5.0f,
            {{"Mittel_1", "KAS"}, {"Menge_1", 10.0f}, {"Kosten_1", 200.0}, {"Kosten_1_dt", 20.0}});
    // Without per-ha costs or dt: 10 dt of KAS at 13.5 kg N per dt give 135 kg N, and over 5 ha 2
    // dt and 27 kg per ha.
    Berichtslauf l = verbrauchsliste(datenbank, false, false, false, schlagbedingung(1), alledaten());
    EXPECT_EQ(koepfe(l.liste),
              QStringList({"Düngemittel", "Mengen in dt", "N_kg", "P2O5_kg", "K2O_kg", "MgO_kg", "Kalk_kg",
                           "Schwefel_kg", "Mengen in dt/ha", "N_kg/ha", "P2O5_kg/ha", "K2O_kg/ha", "MgO_kg/ha",
                           "Kalk_kg/ha", "Schwefel_kg/ha", "Anz_Buchungen"}));
    EXPECT_EQ(zeilen(l.liste).first(),
              "KAS|10,00|135,00|0,00|0,00|0,00|0,00|0,00|2,00|27,00|0,00|0,00|0,00|0,00|0,00| 1|");
    // With nutrients in dt, 135 kg becomes 1,35, and three cost columns follow: 200, 200 / 5 = 40
    // per ha and 20 per dt.
    l = verbrauchsliste(datenbank, false, true, true, schlagbedingung(1), alledaten());
    EXPECT_EQ(l.liste.spalten.size(), 19);
    EXPECT_EQ(koepfe(l.liste)[2], "N_dt");
    EXPECT_EQ(l.liste.spalten[9].schluessel, "Nha");
    EXPECT_EQ(zeilen(l.liste),
              QStringList({"KAS|10,00|1,35|0,00|0,00|0,00|0,00|0,00|2,00|0,27|0,00|0,00|0,00|0,00|0,00| 1|200,00 €|"
                           "40,00 €|20,00 €|",
                           "",
                           "Gesamtverbrauch|10,00|1,35|0,00|0,00|0,00|0,00|0,00|2,00|0,27|0,00|0,00|0,00|0,00|0,00||"
                           "200,00 €|40,00 €||"}));

    // an agent in two slots counts twice, its area too
    stamm("StammPfSchutz", "Mittel", {"Atlantis", "Zeus"});
    buchung("Pflanzenschutz", 1, "01.05.2007", 2007, 5.0f,
            {{"Mittel_1", "Atlantis"},
             {"Menge_1", 0.5f},
             {"Kosten_1_kg", 40.0},
             {"Kosten_1", 20.0},
             {"Mittel_2", "Atlantis"},
             {"Menge_2", 0.25f},
             {"Kosten_2_kg", 80.0},
             {"Kosten_2", 20.0}});
    l = verbrauchsliste(datenbank, true, true, false, schlagbedingung(1), alledaten());
    EXPECT_EQ(koepfe(l.liste), QStringList({"PfSchutzmittel", "Mengen", "Mengen/ha", "Anz_Buchungen", "Kosten",
                                            "Kosten/ha", "Kosten/kg"}));
    // Both slots count, and so does the area in each: 0.5 + 0.25 = 0,750 over 5 + 5 ha gives
    // 0,075. The cost 40 over 10 ha gives 4, and the per-kg price is (40 + 80) / 2 = 60.
    EXPECT_EQ(zeilen(l.liste), QStringList({"Atlantis|0,750|0,075| 2|40,00 €|4,00 €|60,00 €|", "",
                                            "Gesamtverbrauch|0,750|0,075||40,00 €|4,00 €||"}));
    // Without the cost columns four remain: name, amount, amount per ha and count.
    EXPECT_EQ(verbrauchsliste(datenbank, true, false, false, schlagbedingung(1), alledaten()).liste.spalten.size(), 4);
    // nothing in the range: no list
    EXPECT_TRUE(verbrauchsliste(datenbank, true, false, false, schlagbedingung(1), jahre("2008", "2008")).liste.leer());
}

TEST_F(RessourcenTest, VerbrauchsdialogMeldungenUndKostenhaken) {
    einstellwerte[45] = 1;
    B_Statistik_Verbrauch d;
    d.laden();
    // Setting 45 presets the cost box, and "beenden" writes its unticked state back as 0.
    EXPECT_TRUE(kind<QCheckBox>(&d, "konmitkosten")->isChecked());
    dialoge.meldung("Es wurden in den Stammdaten keine Düngemittel gefunden!");
    klick(&d, "ok(0)");
    dialoge.meldung("Es wurden in den Stammdaten keine Pflanzenschutzmittel gefunden!");
    klick(&d, "ok(1)");
    stamm("StammPfSchutz", "Mittel", {"Zeus"});
    dialoge.meldung("Es wurden keine Daten gefunden!");
    klick(&d, "ok(1)");
    kind<QCheckBox>(&d, "konmitkosten")->setChecked(false);
    klick(&d, "beenden");
    EXPECT_EQ(einstellwerte[45], 0);
}

// Sums kept in single precision are written from their seven digits, as a single is written, so
// 1.005 and 2.675 round up although their binary values lie just below; a quotient taken in double
// precision (the mean price per dt) keeps its binary value and rounds down.
TEST_F(RessourcenTest, EinzelneSummenRundenAusIhrenSiebenStellen) {
    schlag(1, "Acker", "1", 10.0f);
    stamm("StammFahrzeug", "Fahrzeug", {"Fendt"});
    stamm("StammDüngemittel", "Mittel", {"KAS"});
    buchung("Düngung", 1, "01.04.2007", 2007, 10.0f,
            {{"Kfz_1", "Fendt"},
             {"Kfz_1_Kosten", 1.005},
             {"Arbeitszeit", 2.675f},
             {"Mittel_1", "KAS"},
             {"Menge_1", 1.005f},
             {"Kosten_1", 2.675},
             {"Kosten_1_dt", 2.675}});
    // 1,005 € rounds to 1,01 €. Per ha 1.005 / 10 gives 0,10 and per hour 1.005 / 2.675 = 0.376
    // gives 0,38.
    EXPECT_EQ(zeilen(kosten("Kfz-Kosten").liste),
              QStringList({"Fendt|1,01 €|0,10 €|0,38 €| 1", "", "Gesamt-DB|1,01 €|0,10 €|0,38 €|"}));
    EXPECT_EQ(zeilen(einsatzzeitenliste(datenbank, Einsatzart::Fahrzeuge, Aufsplittung::Keine, false, 2007, 2007,
                                        schlagbedingung(1), alledaten())
                         .liste),
              QStringList({"Fendt|2,68|", "", "Gesamt|2,68|"}));
    const QString null6 = QString("|0,00").repeated(6);
    // Amount 1,01 and per ha 0,10, cost 2,68 € and per ha 0,27 €. The mean per-dt price, taken in
    // double precision, rounds down to 2,67 €.
    EXPECT_EQ(zeilen(verbrauchsliste(datenbank, false, true, false, schlagbedingung(1), alledaten()).liste).first(),
              "KAS|1,01" + null6 + "|0,10" + null6 + "| 1|2,68 €|0,27 €|2,67 €|");
}

// A small farm of several items per master table, with bookings of crop years outside the range, a
// field outside the scope, a field of another crop year, a booking without a date, a name written
// in other letter case, a name without a master row and a resource named in both slots: every
// report per resource, every figure and row pinned.
class RessourcenbetriebTest : public RessourcenTest {
protected:
    void SetUp() override {
        RessourcenTest::SetUp();
        // Fields are created out of ID order, so any ordering must come from the report itself.
        schlag(4, "Damm", "2", 12.0f);
        schlag(1, "Acker", "1", 4.5f);
        schlag(3, "Chaussee", "1", 3.0f, "gepachtet");  // outside the scope "eigen"
        schlag(2, "Bach", "1", 7.25f);
        schlag(5, "Eck", "1", 2.0f, "eigen", 2006);  // not in the chosen crop year
        // "Ohne" gets no booking, so no row appears for it in the expected output.
        stamm("StammFahrzeug", "Fahrzeug", {"Traktor A", "Traktor B", "Lader", "Ohne"});
        stamm("StammMaschine", "Maschine", {"Pflug", "Egge", "Drille"});
        stamm("StammPersonal", "Name_Person", {"Anna", "Bernd", "Carla"});
        stamm("StammPfSchutz", "Mittel", {"Atlas", "Borea", "Cirrus"});
        stamm("StammArbeitsart", "Arbeitsart", {"Pflügen", "Grubbern", "Walzen"});
        datenbank.ausfuehren(
            "insert into StammDüngemittel (Mittel, Wert_N, Wert_P2O5, Wert_K2O, Wert_MgO, Wert_Kalk, Wert_Schwefel) "
            "values ('KAS', 27, 0, 0, 0, 0, 0), ('NPK', 15, 15, 15, 2.5, 0, 3.3), ('Kalk', 0, 0, 0, 12, 45.5, 0)");
        datenbank.ausfuehren(
            "insert into Stammfrüchte (Art, Sorte) values ('Weizen', 'Ritmo'), ('Weizen', 'Tobak'), ('Raps', 'Lion')");
        const QStringList tabellen = {"Düngung", "Pflanzenschutz", "Saat", "Ernte", "Bodenbearbeitung"};
        const QStringList kfz = {"Traktor A", "Traktor B", "Lader", "traktor a", "Fremd"};
        const QStringList maschinen = {"Pflug", "Egge", "Drille"};
        const QStringList personen = {"Anna", "Bernd", "Carla", "ANNA"};
        const QStringList duenger = {"KAS", "NPK", "Kalk", "kas"};
        const QStringList mittel = {"Atlas", "Borea", "Cirrus"};
        const QList<QStringList> fruechte = {{"Weizen", "Ritmo"}, {"Weizen", "Tobak"}, {"Raps", "Lion"}, {"Raps", "X"}};
        const QStringList arbeiten = {"Pflügen", "Grubbern", "Walzen", "Eggen"};
        // Booking i goes to table i mod 5, field 1 + (i / 5) mod 5 and crop year 2005 + (i / 3)
        // mod 4, with month 1 + 7i mod 12. Dates from September to December fall in the calendar
        // year before the crop year. Bookings 6, 23, 40, 57 and 74 (i mod 17 = 6) carry no date.
        // Costs grow as k = 10 + 1.37 i.
        for (int i = 0; i < 90; ++i) {
            const QString t = tabellen[i % 5];
            const qint64 feld = 1 + (i / 5) % 5;
            const int jahr = 2005 + (i / 3) % 4;
            const int monat = 1 + (i * 7) % 12;
            const QString datum = i % 17 == 6 ? QString()
                                              : QString("%1.%2.%3")
                                                    .arg(1 + i % 28, 2, 10, QChar('0'))
                                                    .arg(monat, 2, 10, QChar('0'))
                                                    .arg(monat >= 9 ? jahr - 1 : jahr);
            const double k = 10.0 + i * 1.37;
            // Slot 2 repeats the slot-1 vehicle when i mod 4 = 0. Slot 2 carries no person count
            // when i mod 5 = 2, and the booked area runs from 1.0 to 5.5 ha.
            Spalten s = {{"Kfz_1", kfz[i % 5]},
                         {"Kfz_2", kfz[(i + (i % 4 == 0 ? 0 : 1)) % 5]},
                         {"Kfz_1_Kosten", k},
                         {"Kfz_2_Kosten", k / 3.0},
                         {"Maschine_1", maschinen[i % 3]},
                         {"Maschine_2", maschinen[(i / 2) % 3]},
                         {"Masch_1_Kosten", k * 0.7},
                         {"Masch_2_Kosten", k * 0.1},
                         {"Arbeitskraft_1", personen[i % 4]},
                         {"Arbeitskraft_2", personen[(i + 2) % 4]},
                         {"Anzahl_1", 1 + i % 3},
                         {"Anzahl_2", i % 5 == 2 ? Wert() : Wert(2)},
                         {"Arbeitskosten_1", k * 1.1},
                         {"Arbeitskosten_2", k * 0.3},
                         {"Arbeitszeit", 0.7f + i * 0.33f}};
            if (t == "Düngung")
                for (int n = 1; n <= 3; ++n)
                    s << std::pair<QString, Wert>(QString("Mittel_%1").arg(n), duenger[(i + n) % 4])
                      << std::pair<QString, Wert>(QString("Kosten_%1").arg(n), k * n / 7.0)
                      << std::pair<QString, Wert>(QString("Menge_%1").arg(n), Wert(1.1f + n * 0.35f + i * 0.01f))
                      << std::pair<QString, Wert>(QString("Kosten_%1_dt").arg(n), 20.0 + n + i / 9.0);
            if (t == "Pflanzenschutz")
                for (int n = 1; n <= 2; ++n)
                    s << std::pair<QString, Wert>(QString("Mittel_%1").arg(n), mittel[(i + n * n) % 3])
                      << std::pair<QString, Wert>(QString("Kosten_%1").arg(n), k / (n + 2.0))
                      << std::pair<QString, Wert>(QString("Menge_%1").arg(n), Wert(0.125f * n + i * 0.003f))
                      << std::pair<QString, Wert>(QString("Kosten_%1_kg").arg(n), 31.0 + i / 7.0);
            if (t == "Saat")
                s << std::pair<QString, Wert>("Saatgut_Art", fruechte[i % 4][0])
                  << std::pair<QString, Wert>("Saatgut_Sorte", fruechte[i % 4][1])
                  << std::pair<QString, Wert>("Saatgutkosten", k * 2.0)
                  << std::pair<QString, Wert>("Saatmenge", Wert(1.5f + i * 0.01f));
            if (t == "Ernte")
                s << std::pair<QString, Wert>("Erntegut_Art", fruechte[(i + 1) % 4][0])
                  << std::pair<QString, Wert>("Erntegut_Sorte", fruechte[(i + 1) % 4][1])
                  << std::pair<QString, Wert>("Erntegutkosten", -k * 9.0)
                  << std::pair<QString, Wert>("Erntemenge", Wert(60.0f + i * 0.7f));
            if (t == "Bodenbearbeitung")
                s << std::pair<QString, Wert>("Arbeitsart", arbeiten[i % 4])
                  << std::pair<QString, Wert>("Einnahmen", k / 5.0) << std::pair<QString, Wert>("Ausgaben", k * 1.9);
            buchung(t, feld, datum, jahr, 1.0f + (i % 7) * 0.75f, s);
        }
    }
    // A run's message, if any, on its own line, then its rows joined by newlines.
    static QString text(const Berichtslauf& l) {
        return l.meldung + (l.meldung.isEmpty() ? QString() : QString("\n")) + zeilen(l.liste).join('\n');
    }
};

TEST_F(RessourcenbetriebTest, JedeZahlUndZeileBleibtFest) {
    const Sqlbedingung eigen = schlagbedingung(4);
    const Zeitauswahl jahre0607 = jahre("2006", "2007");
    Zeitauswahl datum;
    datum.option = 2;
    datum.von = "15.03.2006";
    datum.bis = "20.10.2007";
    QStringList ist;
    // Each cost mode runs twice: on scope 4 by crop years 2006 and 2007, and on scope 1 by dates
    // from 15.03.2006 to 20.10.2007.
    for (const char* m : {"Arbeiten", "Düngekosten", "Ernteeinnahmen", "Kfz-Kosten", "Maschinenkosten", "Personalkosten",
                          "Pflanzenschutzkosten", "Saat-Kosten"}) {
        ist << text(kostenliste(datenbank, m, eigen, jahre0607));
        ist << text(kostenliste(datenbank, m, schlagbedingung(1), datum));
    }
    // Four runs per kind of resource: no split, months, months per ha, and a year split per ha
    // over 2005 to 2007.
    for (const Einsatzart a : {Einsatzart::Arbeitskraefte, Einsatzart::Fahrzeuge, Einsatzart::Maschinen}) {
        ist << text(einsatzzeitenliste(datenbank, a, Aufsplittung::Keine, false, 2006, 2007, eigen, jahre0607));
        ist << text(einsatzzeitenliste(datenbank, a, Aufsplittung::Monate, false, 2006, 2007, eigen, jahre0607));
        ist << text(einsatzzeitenliste(datenbank, a, Aufsplittung::Monate, true, 2006, 2007, schlagbedingung(1), datum));
        ist << text(einsatzzeitenliste(datenbank, a, Aufsplittung::Jahre, true, 2005, 2007, eigen, jahre("2005", "2007")));
    }
    for (const bool pf : {false, true}) {
        ist << text(verbrauchsliste(datenbank, pf, true, false, eigen, jahre0607));
        ist << text(verbrauchsliste(datenbank, pf, false, true, schlagbedingung(1), datum));
    }
    // the runs above in their order, separated by "=====", as the reports have always written them
    const QStringList erwartet = QString::fromUtf8(R"(Grubbern|9,95 €|94,49 €|-84,54 €|5,68 €|53,99 €|-48,31 €| 1
Pflügen|17,15 €|162,94 €|-145,79 €|5,28 €|50,14 €|-44,86 €| 2
Walzen|16,80 €|159,56 €|-142,77 €|3,54 €|33,59 €|-30,06 €| 1

Gesamt-DB|43,89 €|416,99 €|-373,10 €|13,51 €|128,31 €|-114,80 €|
=====
Pflügen|36,69 €|348,54 €|-311,85 €|13,34 €|126,74 €|-113,40 €| 3
Walzen|16,80 €|159,56 €|-142,77 €|3,54 €|33,59 €|-30,06 €| 1

Gesamt-DB|53,48 €|508,10 €|-454,61 €|16,46 €|156,34 €|-139,88 €|
=====
Kalk|167,24 €|16,30|42,96 €|4,19|27,46 €| 7
KAS|216,38 €|24,45|60,26 €|6,81|26,70 €| 11
NPK|113,57 €|13,40|30,29 €|3,57|27,30 €| 6

Gesamt-DB|497,19 €|54,15|133,70 €|14,56||
=====
Kalk|70,75 €|5,30|16,17 €|1,21|30,00 €| 2
KAS|85,35 €|8,80|24,83 €|2,56|27,17 €| 4
NPK|63,37 €|7,05|16,90 €|1,88|28,11 €| 3

Gesamt-DB|219,47 €|21,15|58,53 €|5,64||
=====
Raps|Lion|743,49 €|185,87 €|7,66 €|97,10|24,28| 1
Weizen|Ritmo|747,18 €|298,87 €|4,91 €|152,20|30,44| 2
Weizen|Tobak|1.552,32 €|620,93 €|6,14 €|252,80|33,71| 3

Gesamt-DB||3.042,99 €|1.106,54 €|6,06 €|502,10|30,43|
=====
Weizen|Ritmo|620,19 €|354,39 €|6,88 €|90,10|51,49| 1
Weizen|Tobak|2.727,36 €|948,65 €|7,28 €|374,40|32,56| 4

Gesamt-DB||3.347,55 €|1.263,23 €|7,21 €|464,50|35,06|
=====
Lader|670,51 €|200,15 €|3,22 €| 15
Traktor A|1.412,86 €|451,53 €|3,12 €| 31
Traktor B|759,38 €|216,06 €|2,98 €| 17

Gesamt-DB|2.842,75 €|865,19 €|3,10 €|
=====
Lader|419,99 €|140,00 €|3,18 €| 9
Traktor A|1.062,79 €|354,26 €|2,98 €| 21
Traktor B|508,72 €|156,53 €|3,09 €| 10

Gesamt-DB|1.991,50 €|650,28 €|3,05 €|
=====
Drille|724,34 €|224,87 €|1,94 €| 26
Egge|660,69 €|201,35 €|1,95 €| 24
Pflug|625,45 €|189,09 €|1,70 €| 26

Gesamt-DB|2.010,47 €|614,87 €|1,86 €|
=====
Drille|370,13 €|122,59 €|1,74 €| 13
Egge|746,67 €|240,86 €|2,36 €| 20
Pflug|411,89 €|136,70 €|1,36 €| 19

Gesamt-DB|1.528,68 €|501,52 €|1,84 €|
=====
Anna|2.015,62 €|616,45 €|1026,17|1,96 €| 38
Bernd|739,50 €|222,14 €|556,29|1,33 €| 19
Carla|763,20 €|237,72 €|393,12|1,94 €| 19

Gesamt-DB|3.518,33 €|1.076,03 €|1975,58|1,78 €|
=====
Anna|1.738,29 €|570,29 €|901,82|1,93 €| 26
Bernd|144,71 €|44,53 €|156,82|0,92 €| 7
Carla|792,19 €|266,40 €|465,76|1,70 €| 19

Gesamt-DB|2.675,19 €|877,66 €|1524,40|1,75 €|
=====
Atlas|89,19 €|1,33|27,44 €|0,41|37,93 €| 4
Borea|115,80 €|1,86|30,88 €|0,50|36,86 €| 6
Cirrus|115,80 €|1,86|30,88 €|0,50|36,86 €| 6

Gesamt-DB|320,78 €|5,06|88,49 €|1,40||
=====
Atlas|50,59 €|0,71|50,59 €|0,71|39,00 €| 2
Borea|58,58 €|0,77|18,02 €|0,24|40,43 €| 2
Cirrus|115,80 €|1,86|30,88 €|0,50|36,86 €| 6

Gesamt-DB|224,96 €|3,35|72,57 €|1,08||
=====
Raps|Lion|135,08 €|135,08 €|70,35 €|1,92|1,92| 1
Weizen|Ritmo|270,16 €|74,53 €|70,35 €|3,84|0,53| 2
Weizen|Tobak|297,56 €|140,03 €|75,52 €|3,94|0,93| 2

Gesamt-DB||702,80 €|281,12 €|72,45 €|9,70|0,78|
=====
Raps|Lion|135,08 €|135,08 €|70,35 €|1,92|1,92| 1
Weizen|Ritmo|270,16 €|74,53 €|70,35 €|3,84|0,53| 2

Gesamt-DB||405,24 €|147,36 €|70,35 €|5,76|0,70|
=====
Anna|1026,17|
Bernd|556,29|
Carla|393,12|

Gesamt|1975,58|
=====
Anna|1026,17|0,00|208,46|0,00|0,00|123,16|0,00|169,36|0,00|297,72|59,93|0,00|134,38|
Bernd|556,29|0,00|156,82|0,00|0,00|0,00|0,00|0,00|0,00|0,00|100,64|0,00|298,83|
Carla|393,12|0,00|0,00|0,00|0,00|87,44|0,00|99,24|0,00|175,96|0,00|0,00|0,00|

Gesamt|1975,58|0,00|365,28|0,00|0,00|210,60|0,00|268,60|0,00|473,68|160,57|0,00|433,21|
=====
Anna|11,38|0,00|9,16|0,00|0,00|10,29|0,00|9,82|0,00|17,26|0,00|0,00|0,00|
Bernd|6,89|0,00|6,89|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|
Carla|8,24|0,00|0,00|0,00|0,00|8,66|0,00|5,75|0,00|10,20|0,00|0,00|0,00|

Gesamt|9,62|0,00|8,03|0,00|0,00|9,47|0,00|7,79|0,00|13,73|0,00|0,00|0,00|
=====
Anna|8,00|6,09|5,61|10,85|
Bernd|8,35|3,47|9,86|6,89|
Carla|7,43|12,89|5,49|6,95|

Gesamt|7,94|7,87|6,99|8,89|
=====
Lader|208,50|
Traktor A|452,68|
Traktor B|254,78|

Gesamt|915,96|
=====
Lader|208,50|0,00|36,75|0,00|0,00|35,72|0,00|37,04|0,00|22,52|27,14|0,00|46,65|
Traktor A|452,68|0,00|93,30|0,00|0,00|19,88|0,00|76,76|0,00|107,16|42,40|0,00|85,38|
Traktor B|254,78|0,00|29,78|0,00|0,00|63,52|0,00|33,08|0,00|38,36|48,63|0,00|38,73|

Gesamt|915,96|0,00|159,83|0,00|0,00|119,12|0,00|146,88|0,00|168,04|118,17|0,00|170,76|
=====
Lader|4,89|0,00|4,45|0,00|0,00|5,50|0,00|8,72|0,00|2,82|0,00|0,00|0,00|
Traktor A|5,66|0,00|4,78|0,00|0,00|7,94|0,00|5,48|0,00|5,50|0,00|0,00|0,00|
Traktor B|5,07|0,00|3,40|0,00|0,00|3,97|0,00|5,75|0,00|19,18|0,00|0,00|0,00|

Gesamt|5,33|0,00|4,38|0,00|0,00|5,50|0,00|6,12|0,00|5,70|0,00|0,00|0,00|
=====
Lader|3,72|1,30|4,52|3,81|
Traktor A|4,49|2,82|3,99|5,23|
Traktor B|4,05|2,98|4,00|4,72|

Gesamt|4,16|2,45|4,11|4,75|
=====
Drille|373,94|
Egge|338,88|
Pflug|368,00|

Gesamt|1080,82|
=====
Drille|373,94|0,00|0,00|0,00|0,00|61,58|0,00|0,00|0,00|99,24|0,00|0,00|199,22|
Egge|338,88|0,00|104,23|0,00|0,00|61,58|0,00|0,00|0,00|99,24|59,93|0,00|0,00|
Pflug|368,00|0,00|104,23|0,00|0,00|0,00|0,00|198,48|0,00|0,00|59,93|0,00|0,00|

Gesamt|1080,82|0,00|208,46|0,00|0,00|123,16|0,00|198,48|0,00|198,48|119,86|0,00|199,22|
=====
Drille|5,41|0,00|0,00|0,00|0,00|5,14|0,00|0,00|0,00|5,75|0,00|0,00|0,00|
Egge|5,11|0,00|4,58|0,00|0,00|5,14|0,00|0,00|0,00|5,75|0,00|0,00|0,00|
Pflug|5,29|0,00|4,58|0,00|0,00|0,00|0,00|5,75|0,00|0,00|0,00|0,00|0,00|

Gesamt|5,25|0,00|4,58|0,00|0,00|5,14|0,00|5,75|0,00|5,75|0,00|0,00|0,00|
=====
Drille|4,33|3,09|4,13|5,75|
Egge|4,03|2,56|3,49|5,09|
Pflug|4,56|7,00|3,38|4,51|

Gesamt|4,31|4,00|3,82|4,87|
=====
Kalk|16,30|0,00|0,00|0,00|195,60|741,65|0,00|0,60|0,00|0,00|0,00|7,18|27,22|0,00| 7|167,24 €|6,14 €|27,46 €|
KAS|24,45|660,15|0,00|0,00|0,00|0,00|0,00|0,62|16,71|0,00|0,00|0,00|0,00|0,00| 11|216,38 €|5,48 €|26,70 €|
NPK|13,40|201,00|201,00|201,00|33,50|0,00|44,22|0,60|8,93|8,93|8,93|1,49|0,00|1,97| 6|113,57 €|5,05 €|27,30 €|

Gesamtverbrauch|54,15|861,15|201,00|201,00|229,10|741,65|44,22|0,61|9,65|2,25|2,25|2,57|8,31|0,50||497,19 €|5,57 €||
=====
Kalk|5,30|0,00|0,00|0,00|0,64|2,41|0,00|0,61|0,00|0,00|0,00|0,07|0,28|0,00| 2|
KAS|8,80|2,38|0,00|0,00|0,00|0,00|0,00|0,64|0,17|0,00|0,00|0,00|0,00|0,00| 4|
NPK|7,05|1,06|1,06|1,06|0,18|0,00|0,23|0,63|0,09|0,09|0,09|0,02|0,00|0,02| 3|

Gesamtverbrauch|21,15|3,43|1,06|1,06|0,81|2,41|0,23|0,63|0,10|0,03|0,03|0,02|0,07|0,01||
=====
Atlas|1,332|0,102| 4|89,19 €|6,86 €|37,93 €|
Borea|1,863|0,083| 6|115,80 €|5,15 €|36,86 €|
Cirrus|1,863|0,083| 6|115,80 €|5,15 €|36,86 €|

Gesamtverbrauch|5,058|0,087||320,78 €|5,53 €||
=====
Atlas|0,711|0,356| 2|
Borea|0,771|0,119| 2|
Cirrus|1,863|0,083| 6|

Gesamtverbrauch|3,345|0,108||)").split("\n=====\n");
    // 16 cost runs, 12 working-hours runs and 4 consumption runs: 32 texts on each side.
    ASSERT_EQ(ist.size(), erwartet.size());
    for (int i = 0; i < ist.size(); ++i) EXPECT_EQ(ist[i], erwartet[i]) << "Lauf " << i;
}

// Pictures of the dialogs: run under Xvfb with TEV_FOTOS set to the target folder.
TEST_F(RessourcenTest, Bildschirmfotos) {
    const QString ziel = qEnvironmentVariable("TEV_FOTOS");
    // Without the variable the test is skipped rather than failed.
    if (ziel.isEmpty()) GTEST_SKIP() << "TEV_FOTOS nicht gesetzt";
    einstellwerte[14] = 1;
    einstelltexte[32] = "2005";
    einstelltexte[33] = "2007";
    // Gives the cost dialog its mode before it is loaded.
    uebergabetext = "Personalkosten";
    // Each dialog is loaded, activated and given 100 ms to paint before its grab is saved; the
    // lambda then deletes it.
    auto foto = [&](Berichtsrahmen* d, const QString& datei) {
        d->laden();
        aktivieren(d);
        QTest::qWait(100);
        EXPECT_TRUE(d->grab().save(ziel + "/" + datei));
        delete d;
    };
    foto(new B_Deckungsbeitrag_Arbeitsart, "B_Deckungsbeitrag_Arbeitsart.png");
    foto(new B_Statistik_Einsatzzeiten, "B_Statistik_Einsatzzeiten.png");
    foto(new B_Statistik_Verbrauch, "B_Statistik_Verbrauch.png");
}

}  // namespace
