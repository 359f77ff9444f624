// The sowing, harvest and soil-cultivation booking windows on the booking-window base: the fill
// in both modes, the defaults and take-overs, the checks, the saves over marked fields with the
// crop plan, the waiting-time check and the master rows added afterwards.
#include <QRegularExpression>

#include "bookings/M_Massnahmen_Bodenbearbeitung.h"
#include "bookings/M_Massnahmen_Ernte.h"
#include "bookings/M_Massnahmen_Saat.h"
#include "buchungsfenstertest.h"

namespace {

// The label colours checked below: dark blue for amounts under zero, dark red for the rest, zero
// included.
const QColor dunkelrot(128, 0, 0), dunkelblau(0, 0, 128);

class Feldarbeitsfenster : public Buchungsfenstertest {
protected:
    void SetUp() override {
        Buchungsfenstertest::SetUp();
        // Weizen/Batis carries every seed and harvest default; the two Gerste varieties inserted
        // next carry none.
        datenbank.ausfuehren(
            "insert into Stammfrüchte (Art, Sorte, Saatkosten_dt, Saatmenge_ha_dt, Saatzeit_h_je_ha, Saatpersonal_1, "
            "Anzahl_Saatpersonal_1, Saatfahrzeug_1, Beizmittel, TKG, Saatgutkathegorie, Gentechn_verändert, "
            "Ernteeinnahmen_dt, Erntemenge_ha_dt, Erntezeit_h_je_ha, Erntepersonal_1, Anzahl_Erntepersonal_1, "
            "Erntefahrzeug_1, Durchschn_Wertgehalt, Geldabweichung_je_dt, Feuchte) values ('Weizen', 'Batis', 45, "
            "1.8, 0.5, 'Hans', 2, 'Schlepper', 'Beize', 48, 'Z1', 'J', 20, 80, 1.5, 'Hans', 1, 'Drescher', 13, 0.1, "
            "14.5)");
        datenbank.ausfuehren("insert into Stammfrüchte (Art, Sorte) values ('Gerste', 'Xena'), ('Gerste', 'Lomerit')");
        // Schlepper costs 10 per ha and 25 per hour; Drescher costs 100 per ha only.
        datenbank.ausfuehren("insert into StammFahrzeug (Fahrzeug, Kosten_ha, Kosten_h) values ('Schlepper', 10, 25)");
        datenbank.ausfuehren("insert into StammFahrzeug (Fahrzeug, Kosten_ha, Kosten_h) values ('Drescher', 100, 0)");
        datenbank.ausfuehren("insert into StammPersonal (Name_Person, Lohn_h, Anzahl_Personen) values ('Hans', 12, 1)");
        // Pflug: 30 cost and 10 income per ha, 20 cost and 5 income per hour, 0,5 h per ha, with
        // Schlepper at 25 cm depth.
        datenbank.ausfuehren(
            "insert into StammArbeitsart (Arbeitsart, Kosten_ha, Kosten_h, Einnahmen_ha, Einnahmen_h, "
            "Arbeitszeit_h_je_ha, Fahrzeug_1, Arbeitstiefe_cm) values ('Pflug', 30, 20, 10, 5, 0.5, 'Schlepper', "
            "25)");
    }
    // A fourth field: 15 ha, 12,5 ha managed, made the current one.
    void grosserschlag() {
        schlag(4, "Weite", "4", 15, 12.5f, "", "", "");
        hauptliste.setzeaktuellezeile(4);
    }
    static QColor farbe(QWidget* w, const QString& label) {
        // Reads the text colour from the label's palette.
        return kind<QLabel>(w, label)->palette().color(QPalette::WindowText);
    }
};

}  // namespace

// --- fill ---------------------------------------------------------------------------------------

TEST_F(Feldarbeitsfenster, KopfUndFlaecheInBeidenModi) {
    grosserschlag();
    markieren({4});
    {
        auto w = oeffnen<M_Massnahmen_Saat>();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Maßnahmen Saat eingeben/ändern"));
        // The header shows the managed area of Weite, and the area box starts with it.
        EXPECT_EQ(beschriftung(w.get(), "bezschlag(3)"), QStringLiteral("12,5000"));
        EXPECT_EQ(w->tz(0), QStringLiteral("12,5000"));
        EXPECT_EQ(w->tz(1), QStringLiteral("0,00"));
        // In Neu mode the year is empty, ok(1) is hidden, and the distribute box is hidden when
        // only one field is marked.
        EXPECT_EQ(w->tz(14), QStringLiteral("0"));
        EXPECT_TRUE(w->t(5).isEmpty());
        EXPECT_FALSE(kind<QPushButton>(w.get(), "ok(1)")->isVisible());
        EXPECT_FALSE(kind<QCheckBox>(w.get(), "konverteilen(0)")->isVisible());
    }
    // A booking of 3 ha on field 4 with an unknown variety, no thousand-seed weight, the
    // genetic-modification flag 1, a total of 0 and -1 per ha.
    datenbank.ausfuehren(
        "insert into Saat (Datum, Jahr, Fläche_ha, Saatgut_Art, Saatgut_Sorte, Saatmenge_ha, Anzahl_1, TK_Gewicht, "
        "Gen_verändert, Gesamtkosten, Gesamtkosten_ha, Kennung) values ('2007-03-01', 2007, 3, 'Weizen', 'Alt', 1.8, "
        "2, null, 1, 0, -1, 4)");
    buchungen.setzeids({1});
    auto w = oeffnen<M_Massnahmen_Saat>("Ändern");
    // The area now comes from the row, while the header still shows the field's own 12,5000.
    EXPECT_EQ(w->tz(0), QStringLiteral("3,0000"));
    EXPECT_EQ(beschriftung(w.get(), "bezschlag(3)"), QStringLiteral("12,5000"));
    EXPECT_EQ(w->tz(1), QStringLiteral("1,80"));
    EXPECT_EQ(w->tz(14), QStringLiteral("2"));
    // A null TK_Gewicht shows as 0,00.
    EXPECT_EQ(w->tz(18), QStringLiteral("0,00"));
    EXPECT_EQ(w->kom(1), QStringLiteral("Alt"));  // not in the master data, shown all the same
    EXPECT_EQ(w->t(5), QStringLiteral("2007"));
    EXPECT_TRUE(kind<QCheckBox>(w.get(), "kongen")->isChecked());
    EXPECT_TRUE(kind<QPushButton>(w.get(), "ok(1)")->isVisible());
    // A total of exactly 0 is dark red, and the per-ha label follows its total.
    EXPECT_EQ(farbe(w.get(), "bezkosten(4)"), dunkelrot);
    // Gesamtkosten_ha is -1 in the row, yet its label takes the dark red of the total of 0.
    EXPECT_EQ(farbe(w.get(), "bezkostenha(4)"), dunkelrot);
}

TEST_F(Feldarbeitsfenster, ErnteZeigtErloesUndAbweichung) {
    markieren({1});
    struct Fall {
        double gesamt, gesamtha;
        const char* einnahme;
        const char* einnahmeha;
        QColor summenfarbe, einnahmefarbe;
    };
    // The revenue shown is the negated total: -1500 appears as 1500,00 in blue, and 200 as -200,00
    // in red.
    const Fall faelle[] = {{-1500, -300, "1500,00", "300,00", dunkelblau, dunkelblau},
                           {200, 40, "-200,00", "-40,00", dunkelrot, dunkelrot}};
    for (const Fall& f : faelle) {
        // Each case starts from an empty table and opens the row just written.
        datenbank.ausfuehren("delete from Ernte");
        datenbank.ausfuehren(
            "insert into Ernte (Datum, Jahr, Fläche_ha, Erntegut_Art, Erntegut_Sorte, Gesamtkosten, Gesamtkosten_ha, "
            "Geldabweichung_G, Geldabweichung_ha, Anzahl_1, Kennung) values ('2007-08-01', 2007, 5, 'Weizen', 'Batis', "
            "?, ?, -5, 0, 2, 1)",
            {Wert(f.gesamt), Wert(f.gesamtha)});
        // Takes the id of the row just written.
        buchungen.setzeids({datenbank.wert("select max(ID) from Ernte").ganzzahl()});
        auto w = oeffnen<M_Massnahmen_Ernte>("Ändern");
        EXPECT_EQ(w->kosten(4), zahlformatieren(Wert(f.gesamt), 2));
        EXPECT_EQ(w->einnahme(), QString::fromUtf8(f.einnahme));
        EXPECT_EQ(w->einnahmeha(), QString::fromUtf8(f.einnahmeha));
        EXPECT_EQ(farbe(w.get(), "bezkosten(4)"), f.summenfarbe);
        EXPECT_EQ(farbe(w.get(), "bezkostenha(4)"), f.summenfarbe);
        EXPECT_EQ(farbe(w.get(), "bez(41)"), f.einnahmefarbe);
        EXPECT_EQ(farbe(w.get(), "bez(43)"), f.einnahmefarbe);
        // Row 5: -5,00 in total beside 0,00 per ha, both dark blue.
        EXPECT_EQ(w->kosten(5), QStringLiteral("-5,00"));
        EXPECT_EQ(farbe(w.get(), "bezkostenha(5)"), dunkelblau);
        // Anzahl_1 of 2 fills the staff count.
        EXPECT_EQ(w->tz(14), QStringLiteral("2"));
        EXPECT_EQ(w->tz(26), QStringLiteral("0,00"));
    }
}

TEST_F(Feldarbeitsfenster, BodenbearbeitungFuellt) {
    markieren({1});
    datenbank.ausfuehren(
        "insert into Bodenbearbeitung (Datum, Jahr, Fläche_ha, Arbeitsart, Bemerkung, Arbeitstiefe, Kosten_G, "
        "Kosten_ha, Kennung) values ('2007-04-01', 2007, 2, 'Pflug', 'nass', 25, -40, -8, 1)");
    buchungen.setzeids({1});
    auto w = oeffnen<M_Massnahmen_Bodenbearbeitung>("Ändern");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Maßnahmen Bodenbearbeitung/Arbeiten eingeben/ändern"));
    // Bemerkung fills kom(1), Arbeitstiefe fills tz(21), and the year goes to t(1).
    EXPECT_EQ(w->kom(1), QStringLiteral("nass"));
    EXPECT_EQ(w->tz(21), QStringLiteral("25"));
    EXPECT_EQ(w->t(1), QStringLiteral("2007"));
    EXPECT_EQ(w->kosten(0), QStringLiteral("-40,00"));
    EXPECT_EQ(w->kostenha(0), QStringLiteral("-8,00"));
    // A negative per-ha cost is dark blue.
    EXPECT_EQ(farbe(w.get(), "bezkostenha(0)"), dunkelblau);
    // The soil-cultivation window's distribute box is konverteilen(1), and it shares by costs.
    EXPECT_EQ(kind<QCheckBox>(w.get(), "konverteilen(1)")->text(), QStringLiteral("Maßnahme verteilen nach Kosten"));
}

// --- input, defaults and take-overs ---------------------------------------------------------------

TEST_F(Feldarbeitsfenster, SaatVorgabenUndKosten) {
    markieren({1});
    auto w = oeffnen<M_Massnahmen_Saat>();
    tippen(w.get(), "tz(0)", "2,5");
    tippen(w.get(), "kom(0)", "Gerste");
    // Two varieties: the variety stays empty and nothing is proposed.
    EXPECT_EQ(kind<QComboBox>(w.get(), "kom(1)")->count(), 2);
    EXPECT_TRUE(w->kom(1).isEmpty());
    tippen(w.get(), "kom(0)", "Weizen");
    EXPECT_EQ(w->kom(1), QStringLiteral("Batis"));  // the only variety, with its values at once
    EXPECT_EQ(w->tz(3), QStringLiteral("45,00"));
    EXPECT_EQ(w->tz(1), QStringLiteral("1,80"));
    // 4,50 = 1,8 dt per ha on 2,5 ha.
    EXPECT_EQ(w->tz(2), QStringLiteral("4,50"));
    // 1,25 h = 0,5 h per ha on 2,5 ha.
    EXPECT_EQ(w->tz(5), QStringLiteral("1,25"));
    EXPECT_EQ(w->kom(6), QStringLiteral("Hans"));
    EXPECT_EQ(w->tz(14), QStringLiteral("2"));  // the crop's count over the person's
    EXPECT_EQ(w->tz(16), QStringLiteral("12,00"));
    EXPECT_EQ(w->kom(2), QStringLiteral("Schlepper"));
    EXPECT_EQ(w->tz(8), QStringLiteral("25,00"));
    EXPECT_EQ(w->kom(10), QStringLiteral("Beize"));
    EXPECT_EQ(w->tz(18), QStringLiteral("48,00"));
    EXPECT_EQ(w->t(2), QStringLiteral("Z1"));
    EXPECT_TRUE(kind<QCheckBox>(w.get(), "kongen")->isChecked());
    // 1,8 dt × 45 = 81 per ha, and 81 × 2,5 = 202,50.
    EXPECT_EQ(w->kostenha(0), QStringLiteral("81,00"));
    EXPECT_EQ(w->kosten(0), QStringLiteral("202,50"));
    // Vehicle 10 per ha and 25 per hour at 0,5 h per ha on 2,5 ha; two persons at 12 per hour.
    EXPECT_EQ(w->kostenha(1), QStringLiteral("22,50"));
    // Per ha 10 + 25 × 0,5 = 22,50; in all 10 × 2,5 + 25 × 1,25 = 56,25.
    EXPECT_EQ(w->kosten(1), QStringLiteral("56,25"));
    // 2 persons × 12 × 0,5 h = 12 per ha.
    EXPECT_EQ(w->kostenha(3), QStringLiteral("12,00"));
    // 202,50 for the seed + 56,25 for the vehicle + 30,00 for the staff (2 × 12 × 1,25 h).
    EXPECT_EQ(w->kosten(4), QStringLiteral("288,75"));
    // Leaving the total derives the per-ha value; the seed's further boxes leave the costs alone.
    tippen(w.get(), "tz(2)", "5");
    // 5 / 2,5 ha = 2,00 per ha.
    EXPECT_EQ(w->tz(1), QStringLiteral("2,00"));
    tippen(w.get(), "tz(19)", "3.5");
    // A decimal point is accepted and shown with the comma.
    EXPECT_EQ(w->tz(19), QStringLiteral("3,50"));
    // 5 dt × 45 = 225.
    EXPECT_EQ(w->kosten(0), QStringLiteral("225,00"));
}

TEST_F(Feldarbeitsfenster, UebernahmenAusAnbauplanUndLetzterSaat) {
    markieren({1});
    {
        auto w = oeffnen<M_Massnahmen_Saat>();
        dialoge.meldung(
            QStringLiteral("Bitte geben Sie erst das Wirtschaftsjahr (Erntejahr) ein, bevor Sie die "
                           "Fruchtart aus der Anbauplanung übernehmen!"));
        // Without a year, no plan is searched.
        klick(w.get(), "cmdanbauplan");
        w->setzet(5, QStringLiteral("2008"));
        dialoge.meldung(QStringLiteral("Es wurde keine passende Anbauplanung (Hauptfrucht) gefunden."));
        // 2008 is set, but no plan row exists yet.
        klick(w.get(), "cmdanbauplan");
        datenbank.ausfuehren(
            "insert into Anbauplanung (Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte, Hauptfrucht, Kennung) values "
            "(2008, 2008, 'Weizen', 'Batis', 'J', 1)");
        // The same click, after the row is added, takes Weizen with its master cost.
        klick(w.get(), "cmdanbauplan");
        EXPECT_EQ(w->kom(0), QStringLiteral("Weizen"));
        EXPECT_EQ(w->tz(3), QStringLiteral("45,00"));
    }
    auto w = oeffnen<M_Massnahmen_Ernte>();
    // Field 1 has no sowing yet.
    dialoge.meldung(QStringLiteral("Es wurde beim aktuellen Schlag keine Saat gefunden."));
    klick(w.get(), "cmdletztesaat");
    datenbank.ausfuehren(
        "insert into Saat (Datum, Saatgut_Art, Saatgut_Sorte, Kennung) values ('2006-09-20', 'Weizen', 'Batis', 1), "
        "('2005-09-20', 'Gerste', 'Xena', 1)");
    // Of the two sowings, 2006 Weizen/Batis is the latest and is taken with its harvest defaults.
    klick(w.get(), "cmdletztesaat");
    EXPECT_EQ(w->kom(1), QStringLiteral("Batis"));
    // 20 per dt of revenue.
    EXPECT_EQ(w->tz(3), QStringLiteral("20,00"));
    EXPECT_EQ(w->tz(19), QStringLiteral("13,00"));  // the actual value content starts at the average
    EXPECT_EQ(w->kom(2), QStringLiteral("Drescher"));
    EXPECT_EQ(w->tz(25), QStringLiteral("14,50"));
    // 80 dt × 20 counted as income, hence negative and blue.
    EXPECT_EQ(w->kostenha(0), QStringLiteral("-1600,00"));
    EXPECT_EQ(farbe(w.get(), "bez(43)"), dunkelblau);
}

TEST_F(Feldarbeitsfenster, ArbeitsartVorgaben) {
    markieren({1});
    auto w = oeffnen<M_Massnahmen_Bodenbearbeitung>();
    tippen(w.get(), "tz(0)", "2");
    tippen(w.get(), "kom(0)", "Pflug");
    // Pflug on 2 ha: 30 per ha, 60 in all, 20 per hour, 0,5 h/ha × 2 ha = 1,00 h, with depth and
    // vehicle from the master row.
    EXPECT_EQ(w->tz(1), QStringLiteral("30,00"));
    EXPECT_EQ(w->tz(2), QStringLiteral("60,00"));
    EXPECT_EQ(w->tz(18), QStringLiteral("20,00"));
    EXPECT_EQ(w->tz(5), QStringLiteral("1,00"));
    EXPECT_EQ(w->tz(21), QStringLiteral("25"));
    EXPECT_EQ(w->kom(2), QStringLiteral("Schlepper"));
    EXPECT_EQ(w->kostenha(0), QStringLiteral("27,50"));  // 30 - 10 + (20 - 5) × 0,5
    // 27,50 × 2 ha.
    EXPECT_EQ(w->kosten(0), QStringLiteral("55,00"));
    tippen(w.get(), "tz(18)", "30");
    // tz(3) follows the new hourly cost.
    EXPECT_EQ(w->tz(3), QStringLiteral("15,00"));
}

// --- saves ----------------------------------------------------------------------------------------

TEST_F(Feldarbeitsfenster, SaatAufZweiSchlaegenMitAnbauplanUndNeuerFrucht) {
    // Field 2 has a main crop for 2008 already; field 1 has none.
    datenbank.ausfuehren(
        "insert into Anbauplanung (Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte, Hauptfrucht, Kennung) values "
        "(2007, 2009, 'Gerste', 'Xena', 'J', 2)");
    // A 2008 row for field 1, so the crop of that year has a row to be written to.
    datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (1, 2008, 'Acker')");
    markieren({1, 2});
    auto w = oeffnen<M_Massnahmen_Saat>();
    // With two fields marked, the distribute box shows.
    EXPECT_TRUE(kind<QCheckBox>(w.get(), "konverteilen(0)")->isVisible());
    w->setzekom(0, QStringLiteral("Roggen"));
    w->setzekom(1, QStringLiteral("Conduct"));
    w->setzet(5, QStringLiteral("2008"));
    w->setzetz(1, QStringLiteral("1,50"));
    w->setzet(3, QStringLiteral("A-17"));
    klick(w.get(), "konverteilen(0)");
    // Sowing asks about sharing "nach Menge/ha".
    dialoge.frage(QStringLiteral("Soll die Buchung wirklich auf die 2 markierten Schläge verteilt werden?\r\n\r\n"
                                 "Bei Verteilung nach Menge/ha"),
                  Antwort::Ja);
    dialoge.frage(QStringLiteral("Die eingetragene Saat existiert noch nicht in der Anbauplanung. Soll diese jetzt "
                                 "dort eingetragen werden? Die Frucht wird dann bevorzugt als Hauptfrucht eingetragen "
                                 "(außer wenn bereits eine Hauptfrucht existiert)."),
                  Antwort::Ja);
    dialoge.frage(QStringLiteral("Die Fruchtart existiert noch nicht in den Stammdaten. Soll diese jetzt eingetragen "
                                 "werden?\r\n\r\nHinweis: Es werden nur die Hier relevanten Daten (also keine "
                                 "Nährstoffangaben etc.) übernommen."),
                  Antwort::Ja);
    dialoge.meldung(
        QStringLiteral("Die Frucht wurde in die Stammdaten eingefügt. Bitte tragen Sie dort noch die "
                       "Erntebezogenen Werte sowie die Nährstoffentzüge ein."));
    const int ton = quittungstonanzahl();
    klick(w.get(), "ok(2)");
    EXPECT_EQ(quittungstonanzahl(), ton + 2);  // once for the rows, once for the crop added
    // This save sets buchunggespeichert to "Ja".
    EXPECT_EQ(buchunggespeichert, QStringLiteral("Ja"));
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from Saat order by ID"));
    ASSERT_EQ(rs.anzahl(), 2);
    QStringList ids;
    // The managed areas of fields 1 and 2; each row carries its field's area and the same 1,5 per
    // ha.
    const float flaechen[] = {2.3456f, 2};
    for (int i = 0; i < 2; ++i, rs.naechsterDatensatz()) {
        ids << rs.feld("ID").text();
        EXPECT_EQ(rs.feld("Kennung").ganzzahl(), i + 1);
        EXPECT_FLOAT_EQ(rs.feld("Fläche_ha").single(), flaechen[i]);
        EXPECT_FLOAT_EQ(rs.feld("Saatmenge_ha").single(), 1.5f);
        EXPECT_EQ(rs.feld("Jahr").ganzzahl(), 2008);
        EXPECT_EQ(rs.feld("Anerkennungs_Nr").text(), QStringLiteral("A-17"));
        // The genetic-modification box was left unticked.
        EXPECT_EQ(rs.feld("Gen_verändert").ganzzahl(), 0);
    }
    // The journal names the crop as "art / sorte".
    EXPECT_EQ(buchungsverlauf[0], QStringLiteral("15.03.2007\tSaat\tRoggen / Conduct\t") + ids.join(QLatin1Char('\t')));
    // Plan rows: a main crop where none was, a second crop beside the planned one.
    Datensatzgruppe plan = datenbank.abfrage(
        QStringLiteral("select Kennung, Hauptfrucht from Anbauplanung where Fruchtart = 'Roggen' order by Kennung"));
    ASSERT_EQ(plan.anzahl(), 2);
    // Field 1 had no plan, so Roggen becomes its main crop; field 2 already has Gerste as main
    // crop for 2007 to 2009, so Roggen is added there with N.
    EXPECT_EQ(plan.feld("Hauptfrucht").text(), QStringLiteral("J"));
    plan.naechsterDatensatz();
    EXPECT_EQ(plan.feld("Hauptfrucht").text(), QStringLiteral("N"));
    // The crop sequence of every year of the field follows the plan.
    EXPECT_EQ(datenbank.wert("select Akt_Frucht from Schläge where ID = 1 and Jahr = 2008").text(),
              QStringLiteral("Roggen/Conduct"));
    // The row of the year before takes the crop as Nach_Frucht.
    EXPECT_EQ(datenbank.wert("select Nach_Frucht from Schläge where ID = 1 and Jahr = 2007").text(),
              QStringLiteral("Roggen/Conduct"));
    Datensatzgruppe frucht = datenbank.abfrage(QStringLiteral("select * from Stammfrüchte where Art = 'Roggen'"));
    ASSERT_EQ(frucht.anzahl(), 1);
    // The new master row takes the seed values the window held; TKG stays 0 because none was
    // typed.
    EXPECT_EQ(frucht.feld("Sorte").text(), QStringLiteral("Conduct"));
    EXPECT_FLOAT_EQ(frucht.feld("Saatmenge_ha_dt").single(), 1.5f);
    EXPECT_EQ(frucht.feld("Anerkennungsnr").text(), QStringLiteral("A-17"));
    EXPECT_EQ(frucht.feld("Gentechn_verändert").text(), QStringLiteral("N"));
    EXPECT_EQ(frucht.feld("TKG").zahl(), 0);
    // Offered at once; the window is ready for the next booking with the seed's data kept.
    EXPECT_GE(kind<QComboBox>(w.get(), "kom(0)")->findText(QStringLiteral("Roggen")), 0);
    EXPECT_TRUE(w->kom(0).isEmpty());
    EXPECT_EQ(w->t(3), QStringLiteral("A-17"));
    EXPECT_FALSE(kind<QCheckBox>(w.get(), "konverteilen(0)")->isChecked());
}

TEST_F(Feldarbeitsfenster, SaatAendernBleibtAufSeinemSchlag) {
    // An existing sowing on field 1, with a matching plan row.
    datenbank.ausfuehren(
        "insert into Saat (Datum, Jahr, Fläche_ha, Saatgut_Art, Saatgut_Sorte, Kennung) values ('2007-03-01', 2007, "
        "2, 'Weizen', 'Batis', 1)");
    datenbank.ausfuehren(
        "insert into Anbauplanung (Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte, Hauptfrucht, Kennung) values "
        "(2007, 2007, 'Weizen', 'Batis', 'J', 1)");
    buchungen.setzeids({1});
    // Field 2 is marked, yet the change keeps Kennung 1.
    markieren({2});
    auto w = oeffnen<M_Massnahmen_Saat>("Ändern");
    w->setzetz(1, QStringLiteral("2,20"));
    const int ton = quittungstonanzahl();
    klick(w.get(), "ok(0)");
    // One tone, no journal entry and no second plan row.
    EXPECT_EQ(quittungstonanzahl(), ton + 1);
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from Saat"));
    ASSERT_EQ(rs.anzahl(), 1);
    EXPECT_EQ(rs.feld("ID").ganzzahl(), 1);
    EXPECT_EQ(rs.feld("Kennung").ganzzahl(), 1);
    EXPECT_FLOAT_EQ(rs.feld("Saatmenge_ha").single(), 2.2f);
    EXPECT_TRUE(buchungsverlauf[0].isEmpty());
    EXPECT_EQ(anzahl("select count(*) from Anbauplanung"), 1);
}

// Numbers no farmer means are refused before anything is written: a negative area (its
// quantities follow it), a date whose year lost its fifth digit to the box's length, and a
// year just outside the range on either side.
TEST_F(Feldarbeitsfenster, NegativeFlaecheUndUnmoeglichesJahrImDatumWerdenAbgelehnt) {
    markieren({1});
    auto w = oeffnen<M_Massnahmen_Bodenbearbeitung>();
    w->setzekom(0, QStringLiteral("Pflug"));
    w->setzet(1, QStringLiteral("2007"));
    struct Fall {
        const char* datum;
        const char* flaeche;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"12.03.2007", "-1e308", "Die Fläche darf nicht negativ sein. Bitte tragen Sie die korrekte Fläche ein!"},
        {"12.03.2007", "-0,5", "Die Fläche darf nicht negativ sein. Bitte tragen Sie die korrekte Fläche ein!"},
        {"01.01.10000", "1", "Bitte geben Sie das Datum mit einem Jahr von 1900 bis 2099 ein."},
        {"31.12.1899", "1", "Bitte geben Sie das Datum mit einem Jahr von 1900 bis 2099 ein."},
        {"01.01.2100", "1", "Bitte geben Sie das Datum mit einem Jahr von 1900 bis 2099 ein."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datum + std::string(" ") + f.flaeche);
        // Empties the date box so the typing does not add to the text of the case before.
        w->setzet(0, QString());
        tippen(w.get(), "t(0)", QString::fromUtf8(f.datum));
        // The area is set after the date; a negative area is refused with its own message.
        w->setzetz(0, QString::fromUtf8(f.flaeche));
        w->setzetz(1, QStringLiteral("30,00"));
        dialoge.meldung(QString::fromUtf8(f.meldung));
        klick(w.get(), "ok(0)");
        EXPECT_EQ(anzahl("select count(*) from Bodenbearbeitung"), 0);
        // No refused case writes a row or a journal entry.
        EXPECT_TRUE(buchungsverlauf[0].isEmpty());
    }
    // The last year of the range is booked.
    w->setzet(0, QStringLiteral("31.12.2099"));
    w->setzetz(0, QStringLiteral("1"));
    klick(w.get(), "ok(0)");
    EXPECT_EQ(anzahl("select count(*) from Bodenbearbeitung"), 1);
}

TEST_F(Feldarbeitsfenster, PruefungenVorDemSchreiben) {
    markieren({1});
    auto w = oeffnen<M_Massnahmen_Saat>();
    w->setzekom(0, QStringLiteral("Weizen"));
    w->setzekom(1, QStringLiteral("   "));  // a box of blanks counts as empty
    dialoge.meldung(QStringLiteral("Die Fruchtart und Fruchtsorte muß eingegeben werden."));
    klick(w.get(), "ok(0)");
    w->setzekom(1, QStringLiteral("Batis"));
    // 1850 is below the year range.
    w->setzet(5, QStringLiteral("1850"));
    dialoge.meldung(QStringLiteral("Bitte geben Sie das Jahr als Zahl von 1900 bis 2099 ein."));
    klick(w.get(), "ok(0)");
    w->setzet(5, QStringLiteral("2007"));
    // Field 1 has 3 ha; 3,0001 is over.
    w->setzetz(0, QStringLiteral("3,0001"));
    dialoge.meldung(QStringLiteral(
        "Die eingetragene Fläche ist höher als die Schlagfläche. Bitte tragen Sie die korrekte Fläche ein!"));
    klick(w.get(), "ok(0)");
    EXPECT_EQ(anzahl("select count(*) from Saat"), 0);
    // buchunggespeichert stays empty after the refusals.
    EXPECT_TRUE(buchunggespeichert.isEmpty());
    EXPECT_TRUE(buchungsverlauf[0].isEmpty());
    // An area equal to the field's size passes.
    w->setzetz(0, QStringLiteral("3,0000"));
    // Only the start of the question is given; answering Nein saves the sowing without a plan row.
    dialoge.frage(QStringLiteral("Die eingetragene Saat existiert noch nicht in der Anbauplanung."), Antwort::Nein);
    klick(w.get(), "ok(0)");
    EXPECT_EQ(anzahl("select count(*) from Saat"), 1);
    EXPECT_EQ(anzahl("select count(*) from Anbauplanung"), 0);
}

TEST_F(Feldarbeitsfenster, ErnteWartezeitJeSchlag) {
    // Field 1: waiting time until 15.08.2007 from a booking of 01.08.; a booking after the
    // harvest does not count. Field 2: a waiting time that has ended.
    datenbank.ausfuehren(
        "insert into Pflanzenschutz (Datum, Wartezeit_bis, Kennung) values ('2007-08-01', '2007-08-15', 1), "
        "('2007-08-20', '2007-09-30', 1), ('2007-05-01', '2007-06-01', 2), ('2007-05-02', null, 2)");
    // Field 2's second crop-protection booking has no end of waiting time and adds nothing.
    markieren({1, 2});
    auto w = oeffnen<M_Massnahmen_Ernte>();
    w->setzekom(0, QStringLiteral("Weizen"));
    w->setzekom(1, QStringLiteral("Batis"));
    w->setzet(0, QStringLiteral("10.08.2007"));
    w->setzet(2, QStringLiteral("2007"));
    klick(w.get(), "konverteilen(1)");
    dialoge.frage(QStringLiteral("Soll die Buchung wirklich auf die 2 markierten Schläge verteilt werden?"),
                  Antwort::Ja);
    // Only Acker / 1 is listed; Nein stops the save and keeps the distribute tick.
    dialoge.frage(QStringLiteral("Aufgrund von Pflanzenschutzmaßnahmen darf auf folgenden Schlägen erst ab dem "
                                 "genannten Datum geerntet werden:\r\n\r\nSchlag Acker / 1: ab dem 15.08.2007\r\n\r\n"
                                 "Soll die Maßnahme trotzdem ausgeführt werden?"),
                  Antwort::Nein);
    klick(w.get(), "ok(0)");
    EXPECT_EQ(anzahl("select count(*) from Ernte"), 0);
    EXPECT_TRUE(buchunggespeichert.isEmpty());
    EXPECT_TRUE(kind<QCheckBox>(w.get(), "konverteilen(1)")->isChecked());
    // On the end of the waiting time itself: no question; "nach Menge" shares the totals.
    w->setzet(0, QStringLiteral("15.08.2007"));
    // An area of 2,0000 is typed, but the shares below follow the managed areas.
    w->setzetz(0, QStringLiteral("2,0000"));
    w->setzetz(2, QStringLiteral("500,00"));
    w->setzetz(5, QStringLiteral("10,00"));
    dialoge.frage(QStringLiteral("Soll die Buchung wirklich auf die 2 markierten Schläge verteilt werden?"),
                  Antwort::Ja);
    klick(w.get(), "ok(0)");
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from Ernte order by ID"));
    ASSERT_EQ(rs.anzahl(), 2);
    EXPECT_EQ(buchunggespeichert, QStringLiteral("Ja"));
    // Managed areas 2,3456 and 2 (sum 4,3456).
    EXPECT_EQ(zahlformatieren(rs.feld("Erntemenge"), 2), QStringLiteral("269,88"));
    EXPECT_EQ(zahlformatieren(rs.feld("Erntemenge_ha"), 2), QStringLiteral("115,06"));
    rs.naechsterDatensatz();
    // 500 × 2 / 4,3456 = 230,12, and 10 h × 2 / 4,3456 = 4,60.
    EXPECT_EQ(zahlformatieren(rs.feld("Erntemenge"), 2), QStringLiteral("230,12"));
    EXPECT_EQ(zahlformatieren(rs.feld("Arbeitszeit"), 2), QStringLiteral("4,60"));
    EXPECT_TRUE(buchungsverlauf[0].startsWith(QStringLiteral("15.08.2007\tErnte\tWeizen / Batis\t")));
}

TEST_F(Feldarbeitsfenster, ErnteEinSchlagFragtMitDemDatum) {
    // A 2006 crop-protection booking whose waiting time runs to 15.08.2007 still counts for a
    // harvest on 10.08.2007.
    datenbank.ausfuehren(
        "insert into Pflanzenschutz (Datum, Wartezeit_bis, Kennung) values ('2006-08-01', "
        "'2007-08-15', 1)");
    markieren({1});
    auto w = oeffnen<M_Massnahmen_Ernte>();
    w->setzekom(0, QStringLiteral("Dinkel"));
    w->setzekom(1, QStringLiteral("Franckenkorn"));
    w->setzet(0, QStringLiteral("10.08.2007"));
    w->setzet(2, QStringLiteral("2007"));
    w->setzetz(3, QStringLiteral("30,00"));
    w->setzetz(1, QStringLiteral("50,00"));
    w->setzekom(8, QStringLiteral("Feucht geerntet"));
    w->setzekom(9, QStringLiteral("Mühle"));
    // With one field, the question puts the date into the text instead of a list.
    dialoge.frage(QStringLiteral("Aufgrund von Pflanzenschutzmaßnahmen darf die Ernte erst ab dem 15.08.2007 geerntet "
                                 "werden. Soll die Maßnahme trotzdem ausgeführt werden?"),
                  Antwort::Ja);
    dialoge.frage(QStringLiteral("Die Fruchtart existiert noch nicht in den Stammdaten."), Antwort::Ja);
    dialoge.meldung(
        QStringLiteral("Die Frucht wurde in die Stammdaten eingefügt. Bitte tragen Sie dort noch die "
                       "Saatbezogenen Werte sowie die Nährstoffentzüge ein."));
    klick(w.get(), "ok(0)");
    EXPECT_EQ(anzahl("select count(*) from Ernte"), 1);
    Datensatzgruppe frucht = datenbank.abfrage(QStringLiteral("select * from Stammfrüchte where Art = 'Dinkel'"));
    ASSERT_EQ(frucht.anzahl(), 1);
    // The new master row takes revenue 30 and yield 50, but no sowing data.
    EXPECT_DOUBLE_EQ(frucht.feld("Ernteeinnahmen_dt").zahl(), 30);
    EXPECT_FLOAT_EQ(frucht.feld("Erntemenge_ha_dt").single(), 50);
    EXPECT_EQ(frucht.feld("Saatpersonal_1").text(), QString());
    // The new remark and the new supplier are added to their lists.
    EXPECT_EQ(anzahl("select count(*) from Liste_Bemerkungen where Inhalt = 'Feucht geerntet'"), 1);
    EXPECT_EQ(anzahl("select count(*) from Liste_Lieferant where Inhalt = 'Mühle'"), 1);
}

TEST_F(Feldarbeitsfenster, BodenbearbeitungNachKostenUndNeueArbeitsart) {
    // Fields of 10 ha each with 2, 3 and 5 ha managed, 10 ha in all.
    schlag(4, "Nord", "4", 10, 2, "", "", "");
    schlag(5, "Mitte", "5", 10, 3, "", "", "");
    schlag(6, "Süd", "6", 10, 5, "", "", "");
    hauptliste.setzeaktuellezeile(4);
    markieren({4, 5, 6});
    // Set beforehand to show that this save leaves the flag as it is.
    buchunggespeichert = QStringLiteral("Nein");
    auto w = oeffnen<M_Massnahmen_Bodenbearbeitung>();
    dialoge.meldung(QStringLiteral("Die Arbeitsart muß eingegeben werden."));
    // An empty work type is refused first.
    klick(w.get(), "ok(0)");
    w->setzekom(0, QStringLiteral("Grubbern's"));
    w->setzet(1, QStringLiteral("2007"));
    // 1000 in costs and 20 h in all, shared by managed area.
    w->setzetz(2, QStringLiteral("1000,00"));
    w->setzetz(5, QStringLiteral("20,00"));
    w->setzetz(21, QStringLiteral("25"));
    klick(w.get(), "konverteilen(1)");
    dialoge.frage(QStringLiteral("Soll die Buchung wirklich auf die 3 markierten Schläge verteilt werden?\r\n\r\n"
                                 "Bei Verteilung nach Kosten/ha werden überall die gleiche Kosten/ha und "
                                 "Arbeitszeit/ha eingetragen. Bei Verteilung nach Kosten werden die eingetragenen "
                                 "Gesamtkosten und Arbeitszeiten entsprechend der bewirtschafteten Flächen auf die "
                                 "markierten Schläge verteilt.\r\n\r\nBei jeder Buchung wird die bewirtschaftete "
                                 "Fläche eingetragen."),
                  Antwort::Ja);
    dialoge.frage(QStringLiteral("Die Arbeitsart existiert noch nicht in den Stammdaten. Soll diese jetzt eingetragen "
                                 "werden?"),
                  Antwort::Ja);
    const int ton = quittungstonanzahl();
    klick(w.get(), "ok(2)");
    EXPECT_EQ(quittungstonanzahl(), ton + 2);
    EXPECT_EQ(buchunggespeichert, QStringLiteral("Nein"));  // this save leaves the flag alone
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from Bodenbearbeitung order by ID"));
    ASSERT_EQ(rs.anzahl(), 3);
    const char* ausgaben[] = {"200,00", "300,00", "500,00"};
    const char* zeit[] = {"4,00", "6,00", "10,00"};
    // 1000 × 2/10 = 200, × 3/10 = 300, × 5/10 = 500; the hours are 4, 6 and 10; every row has 100
    // and 2,00 per ha.
    for (int i = 0; i < 3; ++i, rs.naechsterDatensatz()) {
        EXPECT_EQ(zahlformatieren(rs.feld("Ausgaben"), 2), QString::fromUtf8(ausgaben[i]));
        EXPECT_EQ(zahlformatieren(rs.feld("Ausgaben_ha"), 2), QStringLiteral("100,00"));
        EXPECT_EQ(zahlformatieren(rs.feld("Arbeitszeit"), 2), QString::fromUtf8(zeit[i]));
        EXPECT_EQ(zahlformatieren(rs.feld("Arbeitszeit_ha"), 2), QStringLiteral("2,00"));
        EXPECT_EQ(zahlformatieren(rs.feld("Kosten_G"), 2), QString::fromUtf8(ausgaben[i]));
        EXPECT_EQ(rs.feld("Arbeitstiefe").ganzzahl(), 25);
        // The apostrophe is stored as a backtick in the rows and in the master data, while the
        // journal keeps the typed name.
        EXPECT_EQ(rs.feld("Arbeitsart").text(), QStringLiteral("Grubbern`s"));
    }
    EXPECT_TRUE(buchungsverlauf[0].startsWith(QStringLiteral("15.03.2007\tBodenbearbeitung\tGrubbern's\t")));
    EXPECT_EQ(anzahl("select count(*) from StammArbeitsart where Arbeitsart = 'Grubbern`s' and "
                     "Arbeitstiefe_cm = 25"),
              1);
    EXPECT_GE(kind<QComboBox>(w.get(), "kom(0)")->findText(QStringLiteral("Grubbern`s")), 0);
    // The depth is reset to 0 for the next booking.
    EXPECT_EQ(w->tz(21), QStringLiteral("0"));
}

TEST_F(Feldarbeitsfenster, NeuNachOkNaechsterZeigtNochDieLetztenKosten) {
    markieren({1});
    auto w = oeffnen<M_Massnahmen_Bodenbearbeitung>();
    w->setzekom(0, QStringLiteral("Pflug"));
    tippen(w.get(), "tz(1)", "30");  // 30 per ha on 2,3456 ha
    // 30 × 2,3456 = 70,368, shown as 70,37.
    EXPECT_EQ(w->kosten(0), QStringLiteral("70,37"));
    klick(w.get(), "ok(2)");
    // The boxes start anew; the panel shows the booking just saved until it is computed again.
    EXPECT_EQ(w->tz(1), QStringLiteral("0,00"));
    EXPECT_TRUE(w->kom(0).isEmpty());
    EXPECT_EQ(w->kosten(0), QStringLiteral("70,37"));
    EXPECT_EQ(w->kosten(4), QStringLiteral("70,37"));
    // A booking saved from there stores the costs of its own boxes.
    w->setzekom(0, QStringLiteral("Egge"));
    dialoge.frage(QStringLiteral("Die Arbeitsart existiert noch nicht in den Stammdaten. Soll diese jetzt eingetragen "
                                 "werden?"),
                  Antwort::Nein);
    klick(w.get(), "ok(2)");
    // The Pflug row keeps its own 70,37 in Kosten_G; the Egge row holds 0,00 in Gesamtkosten.
    EXPECT_EQ(zahlformatieren(datenbank.wert("select Kosten_G from Bodenbearbeitung where Arbeitsart = 'Pflug'"), 2),
              QStringLiteral("70,37"));
    EXPECT_EQ(zahlformatieren(datenbank.wert("select Gesamtkosten from Bodenbearbeitung where Arbeitsart = 'Egge'"), 2),
              QStringLiteral("0,00"));
}

// Every number the three windows show before the first entry has the decimal comma: the cost
// panels, the revenue and the header.
TEST_F(Feldarbeitsfenster, ZahlenVorDerErstenEingabeMitKomma) {
    grosserschlag();
    markieren({4});
    // Matches a bare number with a decimal point, such as "0.00".
    const QRegularExpression punktzahl(QStringLiteral("^\\s*-?\\d+\\.\\d+\\s*$"));
    auto pruefen = [&](QWidget* w) {
        int zahlen = 0;
        for (QLabel* l : w->findChildren<QLabel*>()) {
            // Hidden labels are skipped.
            if (!l->isVisibleTo(w)) continue;
            EXPECT_FALSE(punktzahl.match(l->text()).hasMatch())
                << w->objectName().toStdString() << " " << l->objectName().toStdString() << ": "
                << l->text().toStdString();
            if (l->objectName().startsWith(QStringLiteral("bezkosten"))) {
                EXPECT_EQ(l->text(), QStringLiteral("0,00")) << l->objectName().toStdString();
                ++zahlen;
            }
        }
        // At least ten cost labels per window.
        EXPECT_GE(zahlen, 10) << w->objectName().toStdString();
    };
    // Each window lives only for its own statement, so one closes before the next opens.
    pruefen(oeffnen<M_Massnahmen_Saat>().get());
    pruefen(oeffnen<M_Massnahmen_Ernte>().get());
    pruefen(oeffnen<M_Massnahmen_Bodenbearbeitung>().get());
}
