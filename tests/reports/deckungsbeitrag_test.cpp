/*
 * Tests the contribution-margin reports: the money-cell formatter, and the lists per field, per
 * crop, for lease, for depreciation and for purchases and sales. Each list is built directly on
 * the database and also through its dialog. The fixture writes bookings with currency amounts
 * through generated SQL. It builds time choices either as a year range (option 1) or as dates
 * (option 2), and picks components as a 16-entry flag array. Dialog tests preset einstellwerte and
 * einstelltexte, load the dialog, queue the expected message or list window, and press a button.
 * After the dialog closes, they check what it saved back.
 */
#include <cmath>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "berichttest.h"
#include "core/einstellung.h"
#include "farm/V_Abschreibungen.h"
#include "farm/V_EinVerkauf.h"
#include "reports/B_Deckungsbeitrag_Abschreibungen.h"
#include "reports/berichtswerkzeug.h"
#include "reports/B_Deckungsbeitrag_EinVerkauf.h"
#include "reports/B_Deckungsbeitrag_Frucht.h"
#include "reports/B_Deckungsbeitrag_Pacht.h"
#include "reports/B_Deckungsbeitrag_Schlag.h"
#include "reports/deckungsbeitraege.h"

namespace {

using einstellung::DeckungsbeitragFruchtjahr;
using einstellung::DeckungsbeitragFruchtspalten;
using einstellung::DeckungsbeitragFruchtzeit;
using einstellung::DeckungsbeitragNurFrucht;
using einstellung::DeckungsbeitragNurSumme;
using einstellung::DeckungsbeitragSchlaegezusammen;
using einstellung::DeckungsbeitragSchlagspalten;
using einstellung::Schlagumfang;
using einstellung::Zeitraumart;
using einstellung::ZeitraumJahrBis;
using einstellung::ZeitraumJahrVon;

class DeckungsbeitragTest : public BerichtTest {
protected:
    // A booking of `tabelle` on field `kennung` with the given amounts (column, value).
    void buchung(const QString& tabelle, qint64 kennung, int jahr, const QString& datum,
                 const QList<QPair<QString, double>>& betraege) {
        QString spalten = "Kennung, Jahr, Datum", fragen = "?, ?, ?";
        Werte werte{Wert(kennung), Wert(jahr), Wert::datum(datum)};
        for (const auto& [spalte, betrag] : betraege) {
            spalten += ", " + spalte;
            fragen += ", ?";
            werte << Wert::waehrung(betrag);
        }
        datenbank.ausfuehren("insert into " + tabelle + " (" + spalten + ") values (" + fragen + ")", werte);
    }
    // These farm-wide tables carry no Kennung, only year, date, income and outlay.
    void betrieb(const QString& tabelle, int jahr, const QString& datum, double ein, double aus) {
        datenbank.ausfuehren("insert into " + tabelle + " (Jahr, Datum, Einnahmen, Ausgaben) values (?, ?, ?, ?)",
                             {Wert(jahr), Wert::datum(datum), Wert::waehrung(ein), Wert::waehrung(aus)});
    }
    // Option 1 sets only the year bounds and leaves datumvon and datumbis at their defaults.
    static Zeitauswahl jahre(const QString& von, const QString& bis) {
        Zeitauswahl z;
        z.option = 1;
        z.von = von;
        z.bis = bis;
        return z;
    }
    // Option 2 writes the same dates into both pairs of bounds.
    static Zeitauswahl daten(const QString& von, const QString& bis) {
        Zeitauswahl z;
        z.option = 2;
        z.von = z.datumvon = von;
        z.bis = z.datumbis = bis;
        return z;
    }
    // For example, nur({7, 15}) sets entries 7 and 15 and leaves the other fourteen false; each
    // index must lie in 0..15.
    static std::array<bool, 16> nur(std::initializer_list<int> faecher) {
        std::array<bool, 16> k{};
        for (int s : faecher) k[s] = true;
        return k;
    }
    static std::array<bool, 16> alle() {
        std::array<bool, 16> k;
        k.fill(true);
        return k;
    }
    // The rows of a list as cells joined by "|" (the trailing TAB of each row dropped).
    static QStringList zeilen(const Berichtsliste& l) {
        QStringList z;
        // Taking r by value lets chop and replace work on a copy, so the list itself stays
        // unchanged.
        for (QString r : l.zeilen) {
            if (r.endsWith('\t')) r.chop(1);
            z << r.replace('\t', '|');
        }
        return z;
    }
    // The headings in column order.
    static QStringList koepfe(const Berichtsliste& l) {
        QStringList k;
        for (const auto& s : l.spalten) k << s.ueberschrift;
        return k;
    }
};

// ---- margin by field ----

// Money cells: the thousands points counted back from the comma, the sign before them.
TEST(Waehrungszelle, TausenderpunkteUndVorzeichen) {
    // The cases cover zero, amounts without a point, the first amount with one, negatives on both
    // sides of 1000, and a billion with three points.
    const std::pair<double, const char*> faelle[] = {
        {0.0, "0,00 €"},           {5.0, "5,00 €"},          {999.5, "999,50 €"},
        {1000.0, "1.000,00 €"},    {-1000.0, "-1.000,00 €"}, {-100.0, "-100,00 €"},
        {123456.78, "123.456,78 €"}, {-1234567.5, "-1.234.567,50 €"}, {1e9, "1.000.000.000,00 €"},
    };
    for (const auto& [betrag, text] : faelle) {
        EXPECT_EQ(zellewaehrung(betrag), QString::fromUtf8(text));
        // a single writes its seven digits: the same where they suffice
        if (std::fabs(betrag) < 10000) {
            // Only amounts under 10000 are also checked as float, where four integer and two cent
            // digits fit in its seven digits.
            EXPECT_EQ(zellewaehrung(static_cast<float>(betrag)), QString::fromUtf8(text));
        }
    }
}

TEST_F(DeckungsbeitragTest, JedeKomponenteAusIhrerTabelleMitIhremVorzeichen) {
    schlag(1, "Acker", "1", 2.0f);
    // every cost column of the five work tables, then the tables of their own
    const QList<QPair<QString, double>> arbeit = {{"Arbeitskosten_G", 1}, {"KfzKosten_G", 2}, {"Maschkosten_G", 4}};
    auto mit = [&](QList<QPair<QString, double>> b, const QString& spalte, double betrag) {
        b << qMakePair(spalte, betrag);
        return b;
    };
    // The own cost amounts are distinct powers of two, so each expected cell shows which table and
    // column it came from.
    buchung("Düngung", 1, 2007, "01.04.2007", mit(arbeit, "Düngekosten_G", 8));
    buchung("Pflanzenschutz", 1, 2007, "01.05.2007", mit(arbeit, "PfSchutzKosten_G", 16));
    buchung("Bodenbearbeitung", 1, 2007, "01.03.2007", mit(arbeit, "Kosten_G", 32));
    buchung("Schlagkosten", 1, 2007, "01.03.2007", {{"Kosten_G", 64}});
    buchung("Saat", 1, 2007, "01.10.2006", mit(arbeit, "Saatgutkosten", 128));
    buchung("Ernte", 1, 2007, "01.08.2007", mit(arbeit, "Erntegutkosten", -1000));  // a harvest is negative
    buchung("Pacht", 1, 2007, "01.10.2006", {{"Pachtausgaben", 256}, {"Pachteinnahmen", 512}});
    buchung("Düngung", 1, 2008, "01.04.2008", {{"Düngekosten_G", 999}});  // outside the years
    // Repairs bring 10 in and 20 out, and sales 40 in and 30 out. The row therefore shows
    // Reperaturkosten 20, Reperatureinnahmen 10, Einkäufe 30 and Verkäufe 40.
    betrieb("Reperaturkosten", 2007, "01.06.2007", 10, 20);
    betrieb("Ein_Verkauf", 2007, "01.06.2007", 40, 30);

    Schlagdeckungsauswahl a;
    a.umfang = schlagbedingung(1);
    a.zeit = jahre("2006", "2007");  // both bounds inclusive
    a.komponenten = alle();
    int hinweise = 0;
    const auto l = deckungsbeitragschlag(datenbank, a, [&] { ++hinweise; });
    ASSERT_TRUE(l);
    // The note callback runs once per call, even with both repairs and purchases and sales chosen.
    EXPECT_EQ(hinweise, 1);
    EXPECT_EQ(koepfe(*l), QStringList({"Schlag",
                                       "Parzelle",
                                       "Fläche",
                                       "Fläche_Bew",
                                       "Personalkosten",
                                       "Fahrzeugkosten",
                                       "Maschinenkosten",
                                       "Düngemittelkosten",
                                       "PfSchutzmittelkosten",
                                       "Arbeitsspez_Kosten",
                                       "Schlagspez_Kosten",
                                       "Saatgutkosten",
                                       "Ernteeinnahmen",
                                       "Pachtzahlungen",
                                       "Pachteinnahmen",
                                       "Reperaturkosten",
                                       "Reperatureinnahmen",
                                       "Einkäufe",
                                       "Verkäufe",
                                       "Gesamt"}));
    // Parzelle stays left-aligned, while Fläche and the amounts are right-aligned.
    EXPECT_FALSE(l->spalten[1].rechts);
    EXPECT_TRUE(l->spalten[2].rechts);
    // Gesamt: 1000 + 512 + 10 + 40 - (5*1 + 5*2 + 5*4 + 8 + 16 + 32 + 64 + 128 + 256 + 20 + 30) = 973
    const QString zeile =
        "Acker|1|2,0000|2,0000|5,00 €|10,00 €|20,00 €|8,00 €|16,00 €|32,00 €|64,00 €|128,00 €|1.000,00 €|256,00 €|"
        "512,00 €|20,00 €|10,00 €|30,00 €|40,00 €|973,00 €";
    // With a single field the summary equals its row; only the label moves into the first cell and
    // Parzelle stays empty.
    QString summe = zeile;
    summe.replace("Acker|1|", "Summe aller Schläge||");
    EXPECT_EQ(zeilen(*l), QStringList({zeile, "", summe}));

    // dates: the booking of the year 2006 lies before the range
    a.zeit = daten("01.01.2007", "31.12.2007");
    // Entries 7 and 15 give Saatgutkosten and Gesamt. The seed booking dated 01.10.2006 lies
    // outside the dates, although its year 2007 matched the year range before, so both cells show
    // 0.
    a.komponenten = nur({7, 15});
    EXPECT_EQ(
        zeilen(*deckungsbeitragschlag(datenbank, a)),
        QStringList({"Acker|1|2,0000|2,0000|0,00 €|0,00 €", "", "Summe aller Schläge||2,0000|2,0000|0,00 €|0,00 €"}));
}

TEST_F(DeckungsbeitragTest, ParzellenZusammengefasstNurSummeUndJeHa) {
    schlag(1, "A", "1", 2.0f);
    schlag(2, "A", "2", 3.0f);
    schlag(3, "B", "1", 1.0f);
    // Field B gets a managed area of 0, which exercises the per-ha division for a field without
    // managed area.
    datenbank.ausfuehren("update Schläge set Fläche_Bew = 0 where ID = 3");
    // Parcels 1 and 2 of A cost 10 + 30 = 40 €, and B costs 5 €.
    buchung("Schlagkosten", 1, 2007, "01.03.2007", {{"Kosten_G", 10}});
    buchung("Schlagkosten", 2, 2007, "01.03.2007", {{"Kosten_G", 30}});
    buchung("Schlagkosten", 3, 2007, "01.03.2007", {{"Kosten_G", 5}});
    Schlagdeckungsauswahl a;
    a.umfang = schlagbedingung(1);
    a.zeit = alledaten();
    a.komponenten = nur({6, 15});

    struct Fall {
        bool zusammen, summe, jeha;
        QStringList erwartet;
    };
    // With zusammenfassen, the parcels of the same Schlag name merge and the Parzelle column is
    // dropped: A covers 2 + 3 = 5 ha with 40 €. Per ha, A divides by its managed area, 40 / 5 = 8.
    // The total divides 45 € by the managed 5 ha, giving 9, although B's 5 € has no managed area.
    // With nursumme only the empty row and the summary remain.
    const QList<Fall> faelle = {
        {false,
         false,
         false,
         {"A|1|2,0000|2,0000|10,00 €|-10,00 €", "A|2|3,0000|3,0000|30,00 €|-30,00 €",
          "B|1|1,0000|0,0000|5,00 €|-5,00 €", "", "Summe aller Schläge||6,0000|5,0000|45,00 €|-45,00 €"}},
        {true,
         false,
         false,
         {"A|5,0000|5,0000|40,00 €|-40,00 €", "B|1,0000|0,0000|5,00 €|-5,00 €", "",
          "Summe aller Schläge|6,0000|5,0000|45,00 €|-45,00 €"}},
        {false, true, false, {"", "Summe aller Schläge|6,0000|5,0000|45,00 €|-45,00 €"}},
        // per ha by the managed area; a field without one shows 0
        {true,
         false,
         true,
         {"A|5,0000|5,0000|8,00 €|-8,00 €", "B|1,0000|0,0000|0,00 €|0,00 €", "",
          "Summe aller Schläge|6,0000|5,0000|9,00 €|-9,00 €"}},
        {false, true, true, {"", "Summe aller Schläge|6,0000|5,0000|9,00 €|-9,00 €"}},
    };
    for (const Fall& f : faelle) {
        a.zusammenfassen = f.zusammen;
        a.nursumme = f.summe;
        a.jeha = f.jeha;
        const auto l = deckungsbeitragschlag(datenbank, a);
        ASSERT_TRUE(l);
        EXPECT_EQ(zeilen(*l), f.erwartet) << f.zusammen << f.summe << f.jeha;
        // Only the last heading changes with jeha.
        EXPECT_EQ(l->spalten.last().ueberschrift, f.jeha ? "Gesamt/ha" : "Gesamt");
    }
}

TEST_F(DeckungsbeitragTest, ReparaturenNachFlaecheVerteiltMitEinemHinweis) {
    schlag(1, "Acker", "1", 3.0f);
    schlag(2, "Bach", "1", 1.0f);
    // The farm-wide outlay of 1000 € has no field.
    betrieb("Reperaturkosten", 2007, "01.06.2007", 0, 1000);
    einstellwerte[Schlagumfang] = 1;
    einstellwerte[Zeitraumart] = 3;
    einstelltexte[DeckungsbeitragSchlagspalten] = ";Reperaturkosten;";
    B_Deckungsbeitrag_Schlag d;
    d.laden();
    // This is the note expected when OK is pressed, because the stored columns include repairs.
    dialoge.meldung(
        "Hinweis:\r\n\r\nSie haben für die Deckungsbeitragsberechnung die Bereiche Reperaturkosten / Ein- "
        "und Verkäufe (oder Teile davon) ausgewählt.");
    // The 1000 € is split by managed area 3 : 1, giving 750 € to Acker and 250 € to Bach.
    EXPECT_EQ(listenlauf(&d),
              QStringList({"Schlag|Parzelle|Fläche|Fläche_Bew|Reperaturkosten", "Acker|1|3,0000|3,0000|750,00 €",
                           "Bach|1|1,0000|1,0000|250,00 €", "||||", "Summe aller Schläge||4,0000|4,0000|1.000,00 €"}));
}

TEST_F(DeckungsbeitragTest, NurGesamtUndDieGespeichertenWahlen) {
    schlag(1, "Acker");
    buchung("Schlagkosten", 1, 2007, "01.03.2007", {{"Kosten_G", 10}});
    einstellwerte[Schlagumfang] = 1;
    einstellwerte[Zeitraumart] = 3;
    // These stored choices show up as the ticked boxes checked below and as the shape of the first
    // list.
    einstellwerte[DeckungsbeitragSchlaegezusammen] = 1;
    einstellwerte[DeckungsbeitragNurSumme] = 1;
    einstelltexte[DeckungsbeitragSchlagspalten] = ";Gesamt;";
    {
        B_Deckungsbeitrag_Schlag d;
        d.laden();
        EXPECT_FALSE(kind<QCheckBox>(&d, "konschlagzusammen(0)")->isChecked());
        EXPECT_TRUE(kind<QCheckBox>(&d, "konschlagzusammen(1)")->isChecked());
        EXPECT_FALSE(kind<QCheckBox>(&d, "konschlagzusammen(2)")->isChecked());
        // only "Gesamt": no component is read, every amount is 0
        EXPECT_EQ(listenlauf(&d),
                  QStringList({"Schlag|Fläche|Fläche_Bew|Gesamt", "|||", "Summe aller Schläge|2,5000|2,5000|0,00 €"}));
        kind<QCheckBox>(&d, "konschlagzusammen(1)")->setChecked(false);
        auto* liste = kind<QListWidget>(&d, "liste");
        // Ticking the first component adds Personalkosten before Gesamt.
        liste->item(0)->setCheckState(Qt::Checked);
        EXPECT_EQ(listenlauf(&d), QStringList({"Schlag|Parzelle|Fläche|Fläche_Bew|Personalkosten|Gesamt",
                                               "Acker|1|2,5000|2,5000|0,00 €|0,00 €", "|||||",
                                               "Summe aller Schläge||2,5000|2,5000|0,00 €|0,00 €"}));
        kind<QCheckBox>(&d, "konschlagzusammen(2)")->setChecked(true);
        // beenden stores the ticked columns and both box settings, as the checks after the block
        // show.
        klick(&d, "beenden");
    }
    EXPECT_EQ(einstelltexte[DeckungsbeitragSchlagspalten], ";Personalkosten;Gesamt;");
    EXPECT_EQ(einstellwerte[DeckungsbeitragSchlaegezusammen], 0);
    EXPECT_EQ(einstellwerte[DeckungsbeitragNurSumme], 0);

    // nothing ticked: the run ticks every component; a scope without fields stops with its message
    einstelltexte[DeckungsbeitragSchlagspalten] = ";";
    einstellwerte[Schlagumfang] = 5;
    B_Deckungsbeitrag_Schlag d;
    d.laden();
    dialoge.meldung("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!");
    klick(&d, "ok");
    // The failed run still left all 16 components ticked.
    EXPECT_EQ(d.angekreuztespalten().size(), 16);
    // the current field without one in the main window
    kind<QComboBox>(&d, "komschlag")->setCurrentIndex(3);
    // The main window's list is empty, so the choice of the current field stops with this message.
    dialoge.meldung("Es ist kein (aktueller) Schlag markiert.");
    klick(&d, "ok");
}

// ---- margin by crop ----

TEST_F(DeckungsbeitragTest, FruechteDesErntejahresAufDenFlaechenDesHauptfensters) {
    auto frucht = [&](const QString& art, const QString& sorte) {
        datenbank.ausfuehren("insert into Stammfrüchte (Art, Sorte) values (?, ?)",
                             {Wert(art), sorte.isNull() ? Wert() : Wert(sorte)});
    };
    auto plan = [&](qint64 kennung, const QString& art, const QString& sorte, int von, int bis,
                    const QString& haupt = "J") {
        datenbank.ausfuehren(
            "insert into Anbauplanung (Kennung, Fruchtart, Fruchtsorte, Jahr_von, Jahr_bis, Hauptfrucht) "
            "values (?, ?, ?, ?, ?, ?)",
            {Wert(kennung), Wert(art), sorte.isNull() ? Wert() : Wert(sorte), Wert(von), Wert(bis), Wert(haupt)});
    };
    // The main window's year is 2024, so only fields with a Schläge row in 2024 contribute their
    // area.
    gewaehlteswj = "2024";
    schlag(1, "Acker", "1", 4.0f, "eigen", 2024);
    schlag(2, "Bach", "1", 1.0f, "eigen", 2024);
    schlag(3, "Chaussee", "1", 2.0f, "eigen", 2023);  // no row in 2024: not counted
    frucht("Weizen", "Dekan");
    frucht("Weizen", "Ritmo");
    frucht("Gerste", QString());
    frucht("Raps", "Lion");  // no field in the year
    // Field 1 is planned with Weizen Dekan and with Gerste for 2023. Both crops therefore get its
    // 4 ha and its 800 € harvest. Field 2's Ritmo gets 1 ha, a 300 € harvest and 100 € of seed, so
    // Gesamt is 200 €. Raps appears in no row.
    plan(1, "Weizen", "Dekan", 2022, 2023);
    plan(2, "Weizen", "Ritmo", 2023, 2023);
    // The catch crop (Hauptfrucht "N") gives no row.
    plan(2, "Senf", QString(), 2023, 2023, "N");  // a catch crop
    plan(3, "Weizen", "Dekan", 2023, 2023);
    plan(1, "Gerste", QString(), 2023, 2023);  // a second main crop of field 1
    buchung("Ernte", 1, 2023, "01.08.2023", {{"Erntegutkosten", -800}});
    buchung("Ernte", 2, 2023, "01.08.2023", {{"Erntegutkosten", -300}});
    buchung("Ernte", 1, 2024, "01.08.2024", {{"Erntegutkosten", -999}});  // another harvest year
    buchung("Saat", 2, 2023, "01.10.2022", {{"Saatgutkosten", 100}});

    Fruchtdeckungsauswahl a;
    a.erntejahr = 2023;
    a.wirtschaftsjahr = 2024;
    a.komponenten.fill(false);
    // In this report, entries 7, 8 and 11 give Saatgutkosten, Ernteeinnahmen and Gesamt.
    a.komponenten[7] = a.komponenten[8] = a.komponenten[11] = true;
    auto l = deckungsbeitragfrucht(datenbank, a);
    ASSERT_TRUE(l);
    EXPECT_EQ(koepfe(*l), QStringList({"Fruchtart", "Fruchtsorte", "Fläche", "Fläche_Bew", "Saatgutkosten",
                                       "Ernteeinnahmen", "Gesamt"}));
    EXPECT_EQ(zeilen(*l), QStringList({"Gerste||4,0000|4,0000|0,00 €|800,00 €|800,00 €",
                                       "Weizen|Dekan|4,0000|4,0000|0,00 €|800,00 €|800,00 €",
                                       "Weizen|Ritmo|1,0000|1,0000|100,00 €|300,00 €|200,00 €", "",
                                       "Gesamt-DB||||100,00 €|1.900,00 €|1.800,00 €"}));
    // by species: the varieties make one row; a plan row twice counts twice
    plan(2, "Weizen", "Ritmo", 2020, 2025);
    // Weizen now sums Dekan and twice Ritmo: 4 + 1 + 1 = 6 ha, a harvest of 800 + 300 + 300 = 1400
    // €, seed of 200 € and a Gesamt of 1200 €.
    a.nurart = true;
    l = deckungsbeitragfrucht(datenbank, a);
    EXPECT_EQ(zeilen(*l), QStringList({"Gerste|4,0000|4,0000|0,00 €|800,00 €|800,00 €",
                                       "Weizen|6,0000|6,0000|200,00 €|1.400,00 €|1.200,00 €", "",
                                       "Gesamt-DB|||200,00 €|2.200,00 €|2.000,00 €"}));

    // the dialog: harvest year 2023 typed while the main window shows 2024
    einstellwerte[DeckungsbeitragFruchtzeit] = 2;
    einstellwerte[DeckungsbeitragFruchtjahr] = 2023;
    einstellwerte[DeckungsbeitragNurFrucht] = 1;
    einstelltexte[DeckungsbeitragFruchtspalten] = ";Ernteeinnahmen;";
    {
        B_Deckungsbeitrag_Frucht d;
        d.laden();
        // The label shows the stored harvest year 2023, not the main window's 2024.
        EXPECT_EQ(d.beschriftung(1), "2023");
        EXPECT_EQ(listenlauf(&d),
                  QStringList({"Fruchtart|Fläche|Fläche_Bew|Ernteeinnahmen", "Gerste|4,0000|4,0000|800,00 €",
                               "Weizen|6,0000|6,0000|1.400,00 €", "|||", "Gesamt-DB|||2.200,00 €"}));
        // Clearing the year field makes beenden store 0 as the harvest year.
        kind<QLineEdit>(&d, "t(0)")->clear();
        klick(&d, "beenden");
    }
    EXPECT_EQ(einstellwerte[DeckungsbeitragFruchtjahr], 0);
    EXPECT_EQ(einstellwerte[DeckungsbeitragFruchtzeit], 2);
    EXPECT_EQ(einstellwerte[DeckungsbeitragNurFrucht], 1);
    EXPECT_EQ(einstelltexte[DeckungsbeitragFruchtspalten], ";Ernteeinnahmen;");

    // no master crop at all
    datenbank.ausfuehren("delete from Stammfrüchte");
    B_Deckungsbeitrag_Frucht d;
    d.laden();
    EXPECT_EQ(kind<QLineEdit>(&d, "t(0)")->text(), "2007");  // 0 kept: today's year
    // With no master crops, OK stops with this message.
    dialoge.meldung("Es wurden keine Früchte in den Stammdaten gefunden!");
    klick(&d, "ok");
}

// ---- margin of lease ----

TEST_F(DeckungsbeitragTest, PachtJeSchlagUndJePaechter) {
    // Each lease is dated 1 October of the year before its year.
    auto pacht = [&](qint64 kennung, int jahr, float flaeche, const QString& paechter, double ein, double aus) {
        datenbank.ausfuehren(
            "insert into Pacht (Kennung, Jahr, Datum, Fläche_ha, Pächter, Pachteinnahmen, Pachtausgaben) "
            "values (?, ?, ?, ?, ?, ?, ?)",
            {Wert(kennung), Wert(jahr), Wert::datum(QString("01.10.%1").arg(jahr - 1)), Wert(flaeche), Wert(paechter),
             Wert::waehrung(ein), Wert::waehrung(aus)});
    };
    schlag(1, "Acker", "1", 4.0f, "verpachtet");
    schlag(2, "Bach", "1", 2.0f, "gepachtet");
    schlag(3, "Chaussee", "1", 1.0f, "eigen");
    pacht(1, 2007, 1.0f, "Meier", 100, 0);
    pacht(1, 2007, 3.0f, "O`Brien", 300, 0);
    pacht(2, 2007, 0.0f, "Meier", 0, 50);  // no area: per ha 0
    pacht(3, 2006, 1.0f, "Meier", 70, 0);  // outside the range
    datenbank.ausfuehren("insert into Pächter (Pächter) values ('Meier'), ('O`Brien'), ('Schulz')");

    // Per ha divides each sum by the mean booked area of the row's bookings. For Acker that is 400
    // / ((1 + 3) / 2) = 200; Bach's booked area of 0 gives 0. The count cell starts with a space,
    // and the summary leaves it empty.
    auto l = deckungsbeitragpacht(datenbank, false, schlagbedingung(1), jahre("2007", "2007"));
    ASSERT_TRUE(l);
    EXPECT_EQ(koepfe(*l), QStringList({"Schlag", "Parzelle", "Einnahmen", "Ausgaben", "Summe", "Einnahmen/ha",
                                       "Ausgaben/ha", "Summe/ha", "Anz_Buchungen"}));
    // The column key differs from its heading.
    EXPECT_EQ(l->spalten[5].schluessel, "Einnahmenha");
    EXPECT_EQ(zeilen(*l), QStringList({"Acker|1|400,00 €|0,00 €|400,00 €|200,00 €|0,00 €|200,00 €| 2",
                                       "Bach|1|0,00 €|50,00 €|-50,00 €|0,00 €|0,00 €|0,00 €| 1", "",
                                       "Gesamt-DB||400,00 €|50,00 €|350,00 €|300,00 €|37,50 €|262,50 €|"}));

    // Grouped by lessee there is no Parzelle column. Meier holds three bookings over 2006–2007:
    // 170 € in on an area of 2 ha, so 170 / (2 / 3) = 255 per ha. Schulz has no booking and no
    // row.
    l = deckungsbeitragpacht(datenbank, true, schlagbedingung(1), jahre("2006", "2007"));
    EXPECT_EQ(koepfe(*l).size(), 8);
    EXPECT_EQ(zeilen(*l), QStringList({"Meier|170,00 €|50,00 €|120,00 €|255,00 €|75,00 €|180,00 €| 3",
                                       "O`Brien|300,00 €|0,00 €|300,00 €|100,00 €|0,00 €|100,00 €| 1", "",
                                       "Gesamt-DB|470,00 €|50,00 €|420,00 €|376,00 €|40,00 €|336,00 €|"}));

    // the dialog: an empty scope per field, and the lessees of it
    einstellwerte[Schlagumfang] = 7;  // "Fremde Schläge"
    B_Deckungsbeitrag_Pacht d;
    d.laden();
    dialoge.meldung("Es wurden keine passenden Schläge gefunden!");
    // ok(0) lists per field and stops because the scope has no field. ok(1) lists per lessee and
    // still shows an empty list with a zero summary.
    klick(&d, "ok(0)");
    EXPECT_EQ(
        listenlauf(&d, "ok(1)"),
        QStringList({"Pächter/Verpächter|Einnahmen|Ausgaben|Summe|Einnahmen/ha|Ausgaben/ha|Summe/ha|Anz_Buchungen",
                     "|||||||", "Gesamt-DB|0,00 €|0,00 €|0,00 €|0,00 €|0,00 €|0,00 €|"}));
    datenbank.ausfuehren("delete from Pächter");
    dialoge.meldung("Es wurden keine Pächter/Verpächter gefunden!");
    // With no lessee in the master table, ok(1) stops with its message.
    klick(&d, "ok(1)");
}

// ---- depreciation ----

TEST_F(DeckungsbeitragTest, AbschreibungenUeberDieJahre) {
    auto objekt = [&](const QString& name, const Wert& preis, const Wert& jejahr, const QString& erstes,
                      const QString& letztes) {
        datenbank.ausfuehren(
            "insert into Abschreibungen (Objekt, Kaufdatum, Kaufpreis, Abschreibung_je_Jahr, "
            "Erstes_Abschreibungsjahr, Letztes_Abschreibungsjahr) values (?, ?, ?, ?, ?, ?)",
            {Wert(name), Wert::datum("15.07.2004"), preis, jejahr, Wert(erstes), Wert(letztes)});
    };
    // An empty table gives no list.
    EXPECT_FALSE(deckungsbeitragabschreibungen(datenbank, 2008, 2012));
    objekt("Schlepper", Wert::waehrung(3000), Wert::waehrung(500), "2004", "2009");
    objekt("Anhänger", Wert(), Wert(), "2010", "2011");                   // empty amounts
    objekt("Egge", Wert::waehrung(100), Wert::waehrung(50), "", "2012");  // no first year

    // A range is valid only when von is not after bis and it spans at most 30 years; 2000–2030
    // passes, while 2031 or a reversed range fails.
    EXPECT_TRUE(abschreibungszeitraumgueltig(2000, 2030));
    EXPECT_FALSE(abschreibungszeitraumgueltig(2000, 2031));
    EXPECT_FALSE(abschreibungszeitraumgueltig(2010, 2009));
    // 31 year columns plus Objekt, Kaufdatum, Kaufpreis and Gesamt make 35.
    EXPECT_EQ(deckungsbeitragabschreibungen(datenbank, 2000, 2030)->spalten.size(), 35);

    const auto l = deckungsbeitragabschreibungen(datenbank, 2008, 2012);
    ASSERT_TRUE(l);
    EXPECT_EQ(koepfe(*l),
              QStringList({"Objekt", "Kaufdatum", "Kaufpreis", "2008", "2009", "2010", "2011", "2012", "Gesamt"}));
    EXPECT_FALSE(l->spalten[1].rechts);
    EXPECT_TRUE(l->spalten[3].rechts);
    // Rows are sorted by object. Schlepper writes off 500 € in 2008 and 2009, within its years
    // 2004–2009, so Gesamt is 1000 €. Anhänger leaves its own years 2010 and 2011 empty and shows
    // 0 elsewhere.
    EXPECT_EQ(zeilen(*l),
              QStringList({"Anhänger|15.07.2004||0,00 €|0,00 €|||0,00 €|0,00 €",
                           "Egge|15.07.2004|100,00 €|0,00 €|0,00 €|0,00 €|0,00 €|0,00 €|0,00 €",
                           "Schlepper|15.07.2004|3.000,00 €|500,00 €|500,00 €|0,00 €|0,00 €|0,00 €|1.000,00 €", "",
                           "Gesamt-DB|||500,00 €|500,00 €|0,00 €|0,00 €|0,00 €|1.000,00 €"}));

    // the dialog: the default range around the chosen crop year, the range message
    gewaehlteswj = "2008";
    B_Deckungsbeitrag_Abschreibungen d;
    d.laden();
    auto* von = kind<QLineEdit>(&d, "t(0)");
    auto* bis = kind<QLineEdit>(&d, "t(1)");
    // For crop year 2008 the default range runs from three years before to eight after.
    EXPECT_EQ(von->text(), "2005");
    EXPECT_EQ(bis->text(), "2016");
    // A span over 30 years and a reversed range both give the same message, and no list opens.
    for (const auto& [v, b] : {std::pair{"2000", "2031"}, std::pair{"2010", "2009"}}) {
        von->setText(v);
        bis->setText(b);
        dialoge.meldung(
            "Das Jahr von... darf nicht größer sein als das Jahr bis... und der Zeitbereich zwischen den "
            "beiden Jahresangaben darf 30 Jahre nicht überschreiten!");
        klick(&d, "ok");
    }
    von->setText("2009");
    bis->setText("2009");
    // A single year gives one year column.
    EXPECT_EQ(listenlauf(&d).first(), "Objekt|Kaufdatum|Kaufpreis|2009|Gesamt");
}

// ---- purchases and sales ----

TEST_F(DeckungsbeitragTest, EinUndVerkaeufeNachProduktUndKunde) {
    auto posten = [&](const QString& datum, int jahr, const Wert& ein, const Wert& aus, float menge,
                      const QString& produkt, const QString& kunde) {
        datenbank.ausfuehren(
            "insert into Ein_Verkauf (Datum, Jahr, Einnahmen, Ausgaben, Menge, Produkt, Kunde) "
            "values (?, ?, ?, ?, ?, ?, ?)",
            {Wert::datum(datum), Wert(jahr), ein, aus, Wert(menge), Wert(produkt), Wert(kunde)});
    };
    // A default Wert is written as NULL.
    const Wert null;
    posten("15.08.2006", 2007, Wert::waehrung(1000), Wert::waehrung(0), 100, "Weizen", "Mühle");
    posten("01.03.2007", 2007, null, Wert::waehrung(300), 50, "Dünger", "Handel");  // bought only
    posten("01.09.2007", 2008, Wert::waehrung(200), null, 0, "Stroh", "Mühle");     // no quantity

    // The year range filters on Jahr, so the Weizen sale dated 2006 counts, while Stroh of year
    // 2008 does not. Einnahmen/St divides Summe by Menge, for example -300 / 50 = -6 for Dünger. A
    // NULL income stays an empty cell, and the summary has only four cells.
    auto l = deckungsbeitrageinverkauf(datenbank, false, jahre("2007", "2007"));
    ASSERT_TRUE(l);
    EXPECT_EQ(koepfe(*l),
              QStringList({"Produkt", "Einnahmen", "Ausgaben", "Summe", "Menge", "Einnahmen/St", "Anz_Buchungen"}));
    // The column key differs from its heading.
    EXPECT_EQ(l->spalten[5].schluessel, "Einnamenst");
    EXPECT_EQ(zeilen(*l), QStringList({"Dünger||300,00 €|-300,00 €|50,00|-6,00 €|1",
                                       "Weizen|1.000,00 €|0,00 €|1.000,00 €|100,00|10,00 €|1", "",
                                       "Gesamt-DB|1.000,00 €|300,00 €|700,00 €"}));
    // by the dates the sale of August 2006 lies outside 2007
    l = deckungsbeitrageinverkauf(datenbank, false, daten("01.01.2007", "31.12.2007"));
    // By dates, Stroh of 01.09.2007 counts. With a Menge of 0, its per-unit amount shows 0.
    EXPECT_EQ(zeilen(*l),
              QStringList({"Dünger||300,00 €|-300,00 €|50,00|-6,00 €|1", "Stroh|200,00 €||200,00 €|0,00|0,00 €|1", "",
                           "Gesamt-DB|200,00 €|300,00 €|-100,00 €"}));
    // Grouped by customer there are no Menge columns. Mühle sums 1000 + 200 = 1200 € from two
    // bookings.
    l = deckungsbeitrageinverkauf(datenbank, true, alledaten());
    EXPECT_EQ(koepfe(*l), QStringList({"Kunde", "Einnahmen", "Ausgaben", "Summe", "Anz_Buchungen"}));
    EXPECT_EQ(zeilen(*l), QStringList({"Handel||300,00 €|-300,00 €|1", "Mühle|1.200,00 €|0,00 €|1.200,00 €|2", "",
                                       "Gesamt-DB|1.200,00 €|300,00 €|900,00 €"}));

    // the dialog: none in the range, then grouped by customer
    einstellwerte[Zeitraumart] = 1;
    einstelltexte[ZeitraumJahrVon] = einstelltexte[ZeitraumJahrBis] = "2009";
    B_Deckungsbeitrag_EinVerkauf d;
    d.laden();
    // The stored choice opens the dialog grouped by product; year 2009 has no bookings, so OK
    // stops with the message.
    EXPECT_TRUE(kind<QRadioButton>(&d, "optigruppiert(0)")->isChecked());
    dialoge.meldung("Es wurden keine Ein- und Verkäufe gefunden!");
    klick(&d, "ok");
    kind<QRadioButton>(&d, "optigruppiert(1)")->setChecked(true);
    kind<QRadioButton>(&d, "optizeit(3)")->setChecked(true);
    // Grouping by customer with option 3 gives the customer headings.
    EXPECT_EQ(listenlauf(&d).first(), "Kunde|Einnahmen|Ausgaben|Summe|Anz_Buchungen");
}

// ---- how amounts are written ----

// A money cell rounds its value as the value is written: a single sum from its seven digits, an
// amount of the database from its own digits, so 1.005 and 2.675 round up although their binary
// values lie just below.
TEST_F(DeckungsbeitragTest, BetraegeRundenWieSieGeschriebenWerden) {
    schlag(1, "Acker", "1", 1.0f);
    // The stored 1.005 is shown as 1,01 € in the row and in the sum.
    buchung("Schlagkosten", 1, 2007, "01.03.2007", {{"Kosten_G", 1.005}});
    Schlagdeckungsauswahl a;
    a.umfang = schlagbedingung(1);
    a.zeit = alledaten();
    a.komponenten = nur({6});
    EXPECT_EQ(zeilen(*deckungsbeitragschlag(datenbank, a)),
              QStringList({"Acker|1|1,0000|1,0000|1,01 €", "", "Summe aller Schläge||1,0000|1,0000|1,01 €"}));

    datenbank.ausfuehren(
        "insert into Ein_Verkauf (Datum, Jahr, Einnahmen, Ausgaben, Menge, Produkt) values (?, ?, ?, ?, ?, ?)",
        {Wert::datum("01.03.2007"), Wert(2007), Wert::waehrung(2.675), Wert::waehrung(0), Wert(1.0f), Wert("Weizen")});
    EXPECT_EQ(zeilen(*deckungsbeitrageinverkauf(datenbank, false, alledaten())),
              QStringList({"Weizen|2,68 €|0,00 €|2,68 €|1,00|2,68 €|1", "", "Gesamt-DB|2,68 €|0,00 €|2,68 €"}));
}

// ---- the other openers ----

TEST_F(DeckungsbeitragTest, DeckungsbeitragKnopfDerBetriebslistenOeffnetDenBericht) {
    V_EinVerkauf e;
    e.laden();
    V_Abschreibungen a;
    a.laden();
    // Each list window's "deckungsbeitraglisten" button must be enabled and must open its own
    // report dialog, whose title is checked and which is then rejected.
    for (QWidget* w : {static_cast<QWidget*>(&e), static_cast<QWidget*>(&a)}) {
        const QString ziel = w == &e ? "B_Deckungsbeitrag_EinVerkauf" : "B_Deckungsbeitrag_Abschreibungen";
        QString titel;
        fenster.dann(ziel, [&titel](QDialog* d) {
            titel = d->windowTitle();
            d->reject();
        });
        auto* k = kind<QPushButton>(w, "deckungsbeitraglisten");
        ASSERT_TRUE(k && k->isEnabled());
        k->click();
        EXPECT_TRUE(titel.startsWith("Deckungsbeitrag (")) << titel.toStdString();
    }
}

}  // namespace
