// The plant-protection booking window on the booking-window base: fill, agent defaults, costs,
// checks, the save over marked fields, "Ändern" and the master rows added afterwards.
#include <QDir>

#include "bookings/M_Massnahmen_Pflanzenschutz.h"
#include "buchungsfenstertest.h"
#include "fensterbild.h"

namespace {

// Fixture for the plant-protection window. On top of the base fixture it fills the master tables
// with two agents and one vehicle, machine and person, and the cost expectations below are derived
// from these numbers.
class Pflanzenschutzfenster : public Buchungsfenstertest {
protected:
    void SetUp() override {
        Buchungsfenstertest::SetUp();
        // Bolta carries a full work block: 1,5 per ha at 10 per kg, 0,5 h per ha, two of Hans,
        // Schlepper and Spritze. It also has a 35-day waiting time, a 20 m water distance, a ban
        // in water protection areas, a yearly maximum of 4 and Weizen as its crop.
        datenbank.ausfuehren(
            "insert into StammPfSchutz (Mittel, Menge_ha, Kosten_kg, Ausbringzeit_h_je_ha, Personal_1, "
            "Anzahl_Personal_1, Fahrzeug_1, Maschine_1, Stadium, Ausbringmethode, Anwendung_bei, Anwender, "
            "Wartezeit_bis_Ernte_Tage, Wasserabstand_m, Wasserschutz_erlaubt, Jahresmaxmenge, Anwendung_Frucht_1) "
            "values ('Bolta', 1.5, 10, 0.5, 'Hans', 2, 'Schlepper', 'Spritze', 'EC 30', 'Spritzen', 'Unkraut', "
            "'Karl', 35, 20, 'N', 4, 'Weizen')");
        // Cipo has no work block. It books 0,25 per ha at 40, has a 42-day waiting time, and its
        // approval ends one day before the fixture's booking date 15.03.2007.
        datenbank.ausfuehren(
            "insert into StammPfSchutz (Mittel, Menge_ha, Kosten_kg, Wartezeit_bis_Ernte_Tage, Zulassung_bis) "
            "values ('Cipo', 0.25, 40, 42, '2007-03-14')");
        // Rates used by the cost checks are Schlepper at 20 per ha and 30 per h, and Hans at 12
        // per h.
        datenbank.ausfuehren("insert into StammFahrzeug (Fahrzeug, Kosten_ha, Kosten_h) values ('Schlepper', 20, 30)");
        datenbank.ausfuehren("insert into StammMaschine (Maschine, Kosten_ha, Kosten_h) values ('Spritze', 4, 0)");
        datenbank.ausfuehren("insert into StammPersonal (Name_Person, Lohn_h, Anzahl_Personen) values ('Hans', 12, 1)");
    }
    // Opens the window in the given mode, which is "Neu" unless a test asks for "Ändern".
    std::unique_ptr<M_Massnahmen_Pflanzenschutz> oeffnen(const char* modus = "Neu") {
        return Buchungsfenstertest::oeffnen<M_Massnahmen_Pflanzenschutz>(modus);
    }
};

}  // namespace

// A fresh "Neu" window shows the marked field's head data and zero-formatted boxes. Only the
// buttons meant for a new booking are shown, and there is no distribution tick while a single
// field is marked.
TEST_F(Pflanzenschutzfenster, NeuFuelltKopfUndLeert) {
    markieren({1});
    auto w = oeffnen();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Maßnahmen Pflanzenschutz eingeben/ändern"));
    EXPECT_EQ(beschriftung(w.get(), "bezschlag(0)"), QStringLiteral("Acker"));
    EXPECT_EQ(beschriftung(w.get(), "bezschlag(2)"), QStringLiteral("3,0000"));
    EXPECT_EQ(beschriftung(w.get(), "bezschlag(3)"), QStringLiteral("2,3456"));
    EXPECT_EQ(beschriftung(w.get(), "bezschlag(4)"), QStringLiteral("Letzte:_"));
    EXPECT_EQ(beschriftung(w.get(), "bezschlag(5)"), QStringLiteral("Aktuelle:_Weizen/Ares"));
    // The date comes from the fixture. The area box takes the managed area 2,3456, not the field
    // size 3,0000 shown in bezschlag(2).
    EXPECT_EQ(w->t(0), QStringLiteral("15.03.2007"));
    EXPECT_EQ(w->tz(0), QStringLiteral("2,3456"));
    // Quantities show three decimals, hours show two and the person count shows none.
    EXPECT_EQ(w->tz(1), QStringLiteral("0,000"));
    EXPECT_EQ(w->tz(10), QStringLiteral("0,000"));
    EXPECT_EQ(w->tz(11), QStringLiteral("0,00"));
    EXPECT_EQ(w->tz(21), QStringLiteral("0"));
    EXPECT_FALSE(kind<QPushButton>(w.get(), "ok(1)")->isVisible());
    EXPECT_TRUE(kind<QPushButton>(w.get(), "ok(2)")->isVisible());
    EXPECT_FALSE(kind<QCheckBox>(w.get(), "konverteilen(0)")->isVisible());
    // Lists are sorted whatever the master table returns.
    auto* k = kind<QComboBox>(w.get(), "kom(3)");
    // The two master rows give two entries, and Bolta sorts first.
    ASSERT_EQ(k->count(), 2);
    EXPECT_EQ(k->itemText(0), QStringLiteral("Bolta"));
}

// Typing the first agent copies its master row into the empty boxes and derives totals and costs
// from the area 2,3456.
TEST_F(Pflanzenschutzfenster, ErstesMittelBringtDenEinsatzblockUndDieKosten) {
    markieren({1});
    auto w = oeffnen();
    // Lowercase input still finds the row, and the box takes the spelling of the master row.
    tippen(w.get(), "kom(0)", "bolta");
    EXPECT_EQ(w->kom(0), QStringLiteral("Bolta"));  // as the master row writes it
    EXPECT_EQ(w->tz(1), QStringLiteral("1,500"));
    EXPECT_EQ(w->tz(6), QStringLiteral("3,518"));  // 1,5 × 2,3456
    EXPECT_EQ(w->tz(25), QStringLiteral("10,00"));
    EXPECT_EQ(w->tz(11), QStringLiteral("0,50"));
    // 0,5 h per ha × 2,3456 ha = 1,1728, which is shown as 1,17.
    EXPECT_EQ(w->tz(12), QStringLiteral("1,17"));
    EXPECT_EQ(w->kom(9), QStringLiteral("Hans"));
    EXPECT_EQ(w->tz(21), QStringLiteral("2"));  // the agent's count, not the person's
    EXPECT_EQ(w->tz(23), QStringLiteral("12,00"));
    EXPECT_EQ(w->kom(5), QStringLiteral("Schlepper"));
    // Vehicle rates come from StammFahrzeug, not from the agent row.
    EXPECT_EQ(w->tz(13), QStringLiteral("20,00"));
    EXPECT_EQ(w->tz(15), QStringLiteral("30,00"));
    EXPECT_EQ(w->kom(7), QStringLiteral("Spritze"));
    EXPECT_EQ(w->kom(12), QStringLiteral("EC 30"));
    EXPECT_EQ(w->kom(13), QStringLiteral("Spritzen"));
    EXPECT_EQ(w->kom(14), QStringLiteral("Unkraut"));
    EXPECT_EQ(w->kom(15), QStringLiteral("Karl"));
    EXPECT_EQ(w->t(2), QStringLiteral("19.04.2007"));  // 15.03.2007 + 35 days
    // 1,5 × 10 gives 15 per ha, and the total is 3,518 × 10 = 35,18.
    EXPECT_EQ(w->kostenha(0), QStringLiteral("15,00"));
    EXPECT_EQ(w->kosten(0), QStringLiteral("35,18"));
    // 20 per ha plus 30 per h × 0,5 h per ha gives 35 per ha. The total uses the rounded hours
    // 1,17.
    EXPECT_EQ(w->kostenha(1), QStringLiteral("35,00"));
    EXPECT_EQ(w->kosten(1), QStringLiteral("82,01"));    // 20 × 2,3456 + 30 × 1,17
    EXPECT_EQ(w->kostenha(3), QStringLiteral("12,00"));  // 2 × 12 × 0,5
    // The label of the total cost is drawn in dark red here.
    EXPECT_EQ(kind<QLabel>(w.get(), "bezkosten(4)")->palette().color(QPalette::WindowText), QColor(128, 0, 0));

    // A later slot fills only its own boxes; the waiting time takes the later end.
    w->setzekom(9, QStringLiteral("Otto"));
    tippen(w.get(), "kom(1)", "Cipo");
    EXPECT_EQ(w->tz(2), QStringLiteral("0,250"));
    EXPECT_EQ(w->tz(26), QStringLiteral("40,00"));
    EXPECT_EQ(w->kom(9), QStringLiteral("Otto"));
    // 15.03. + 42 days = 26.04., which is later than Bolta's 19.04.
    EXPECT_EQ(w->t(2), QStringLiteral("26.04.2007"));
    // Leaving an unchanged box does nothing.
    w->setzetz(1, QStringLiteral("9,000"));
    tippen(w.get(), "kom(0)", "Bolta");
    EXPECT_EQ(w->tz(1), QStringLiteral("9,000"));
}

// The per-hectare boxes and the total boxes follow each other through the area, in both
// directions.
TEST_F(Pflanzenschutzfenster, MengenFolgenDerFlaeche) {
    markieren({1});
    auto w = oeffnen();
    tippen(w.get(), "tz(0)", "2");
    tippen(w.get(), "tz(1)", "1,5");
    // 2 ha × 1,5 = 3. Then 4 ÷ 2 = 2 per ha, 0,25 h × 2 = 0,5 h, and 1 h ÷ 2 = 0,5 h per ha.
    EXPECT_EQ(w->tz(6), QStringLiteral("3,000"));
    tippen(w.get(), "tz(6)", "4");
    EXPECT_EQ(w->tz(1), QStringLiteral("2,000"));
    tippen(w.get(), "tz(11)", "0,25");
    EXPECT_EQ(w->tz(12), QStringLiteral("0,50"));
    tippen(w.get(), "tz(12)", "1");
    EXPECT_EQ(w->tz(11), QStringLiteral("0,50"));
    // An area of 0 falls back to the managed area and rescales the totals.
    tippen(w.get(), "tz(0)", "0");
    // The per-hectare 2 stays, and the total becomes 2 × 2,3456 = 4,6912.
    EXPECT_EQ(w->tz(0), QStringLiteral("2,3456"));
    EXPECT_EQ(w->tz(6), QStringLiteral("4,691"));
    // The year box completes a short year; the date box a short date.
    tippen(w.get(), "t(1)", "8", "tz(0)");
    EXPECT_EQ(w->t(1), QStringLiteral("2008"));
    tippen(w.get(), "t(0)", "1.5", "tz(0)");
    // The date box completes "1.5" with 2007, not with the 2008 in the year box, and the year box
    // keeps 2008.
    EXPECT_EQ(w->t(0), QStringLiteral("01.05.2007"));
    EXPECT_EQ(w->t(1), QStringLiteral("2008"));
}

// Each failed check shows its message and saves nothing. The checks run in this order: agent,
// date, area against field size, approval.
TEST_F(Pflanzenschutzfenster, EingabepruefungenMitIhrenMeldungen) {
    markieren({1});
    auto w = oeffnen();
    dialoge.meldung(QStringLiteral("Mindestens ein Pflanzenschutzmittel muß eingegeben werden."));
    klick(w.get(), "ok(0)");
    // The agent is put only in slot 4, which shows that any slot satisfies the agent check.
    w->setzekom(3, QStringLiteral("Cipo"));
    // Typed and never left: the save finds no date (leaving the box would have put today's).
    kind(w.get(), "tz(5)")->setFocus();
    QApplication::processEvents();
    // 31.02. is not a calendar date, so the save treats the date as missing.
    w->setzet(0, QStringLiteral("31.02.2007"));
    dialoge.meldung(QStringLiteral("Das Datum muß eingegeben werden!"));
    klick(w.get(), "ok(0)");
    w->setzet(0, QStringLiteral("15.03.2007"));
    // 3,0001 ha exceeds the field's 3,0000 by one ten-thousandth.
    w->setzetz(0, QStringLiteral("3,0001"));
    dialoge.meldung(QStringLiteral(
        "Die eingetragene Fläche ist höher als die Schlagfläche. Bitte tragen Sie die korrekte Fläche ein!"));
    klick(w.get(), "ok(0)");
    // Equal to the field's size passes; the approval ended the day before the booking.
    w->setzetz(0, QStringLiteral("3,0000"));
    dialoge.frage(QStringLiteral("Bei folgenden Pflanzenschutzmittel wurde das Zulassungsdatum überschritten:\r\n\r\n"
                                 "Cipo (zugelassen bis 14.03.2007)\r\n\r\n"
                                 "Soll die Buchung trotzdem ausgeführt werden?"),
                  Antwort::Nein);
    // Answering No to the approval question cancels the save: there is no row and no saved flag,
    // and the window stays open.
    klick(w.get(), "ok(0)");
    EXPECT_EQ(anzahl("select count(*) from Pflanzenschutz"), 0);
    EXPECT_TRUE(buchunggespeichert.isEmpty());
    EXPECT_TRUE(w->isVisible());
}

// Two fields are marked with Bolta, distributed by area. Each legal check asks once over all
// fields, and a No on the last check stops the save.
TEST_F(Pflanzenschutzfenster, GesetzlichePruefungenJeSchlag) {
    // Field 1 was last sown with Gerste for 2007, while Bolta lists Weizen, so the crop question
    // is asked.
    datenbank.ausfuehren(
        "insert into Saat (Datum, Jahr, Saatgut_Art, Kennung) values ('2006-10-01', 2007, 'Gerste', 1)");
    markieren({1, 2});
    auto w = oeffnen();
    tippen(w.get(), "kom(0)", "Bolta");
    klick(w.get(), "konverteilen(0)");
    // Field 1 is 10 m from water, field 2 has no distance entered; Bolta needs 20. Field 2 lies in a
    // water protection area. Several fields: one question per check, naming each field.
    dialoge.frage(QStringLiteral("Folgende Schläge haben einen zu geringen Abstand zum nächsten Gewässer. Lt. der "
                                 "aktuellen Buchung muß bei folgenden Mittel ein höherer Abstand eingehalten werden:"
                                 "\r\n\r\nSchlag Acker / 1 (Abstand 10 Meter):\r\nBolta = 20 Meter\r\n"
                                 "Schlag Berg / 2 (Abstand  Meter):\r\nBolta = 20 Meter\r\n\r\nSoll"),
                  Antwort::Ja);
    dialoge.frage(QStringLiteral("Soll die Buchung wirklich auf die 2 markierten Schläge verteilt werden?"),
                  Antwort::Ja);
    // Only the tail of this question is given, and it names field 1 with Gerste.
    dialoge.frage(QStringLiteral("die auf dem Schlag zuletzt gesäät wurde:\r\n\r\nSchlag Acker / 1 (zuletzt "
                                 "gesäät: Gerste):\r\nBolta\r\n\r\n"),
                  Antwort::Ja);
    dialoge.frage(QStringLiteral("Folgende Schläge liegen im Wasserschutzgebiet. Folgende Pflanzenschutzmittel sind "
                                 "lt. den Stammdaten im Wasserschutzgebiet nicht erlaubt:\r\n\r\nSchlag Berg / 2:"
                                 "\r\nBolta\r\n"),
                  Antwort::Nein);
    // The No on the water protection question leaves the table empty.
    klick(w.get(), "ok(0)");
    EXPECT_EQ(anzahl("select count(*) from Pflanzenschutz"), 0);
}

// The yearly maximum adds up the field's booked per-hectare amounts in the booking year, from any
// agent slot.
TEST_F(Pflanzenschutzfenster, JahresmaximumZaehltDieGebuchtenMengenDesSchlags) {
    // The 2007 row counts its 3 per ha from slot 2, while the 2006 row with 9 is not counted.
    datenbank.ausfuehren(
        "insert into Pflanzenschutz (Jahr, Mittel_2, Menge_2_ha, Kennung) values (2007, 'Bolta', 3, 3)");
    datenbank.ausfuehren(
        "insert into Pflanzenschutz (Jahr, Mittel_1, Menge_1_ha, Kennung) values (2006, 'Bolta', 9, 3)");
    hauptliste.setzeaktuellezeile(3);
    markieren({3});
    auto w = oeffnen();
    // The default 1,5 per ha plus the booked 3 gives 4,5, which exceeds Bolta's maximum of 4 by
    // 0,50.
    tippen(w.get(), "kom(0)", "Bolta");
    tippen(w.get(), "t(1)", "2007", "tz(0)");
    // The single-field distance question, with an empty distance, comes first. Only its start is
    // given.
    dialoge.frage(QStringLiteral("Der Schlag hat einen Abstand von  Metern"), Antwort::Ja);
    dialoge.frage(QStringLiteral("Bei folgenden Pflanzenschutzmittel wurde die max. zulässige Ausbringmenge für das "
                                 "Jahr 2007 überschritten:\r\n\r\nBolta um 0,50 (kg/l)\r\n"),
                  Antwort::Nein);
    klick(w.get(), "ok(0)");
}

// Distribution by area over three fields writes three rows in one pass. Each row gets its own
// share, stock withdrawal and sound, and one journal entry covers them all.
TEST_F(Pflanzenschutzfenster, NeuAufDreiSchlaegeNachFlaecheInEinerTransaktion) {
    einstellwerte[15] = 1;
    markieren({1, 2, 3});
    auto w = oeffnen();
    // With three fields marked the distribution tick is visible, unlike in the single-field case.
    EXPECT_TRUE(kind<QCheckBox>(w.get(), "konverteilen(0)")->isVisible());
    tippen(w.get(), "kom(0)", "Cipo");
    // Ticking by area after by quantity unticks the other box, so only one kind of distribution
    // can be chosen.
    klick(w.get(), "konverteilen(1)");
    klick(w.get(), "konverteilen(0)");
    EXPECT_FALSE(kind<QCheckBox>(w.get(), "konverteilen(1)")->isChecked());
    dialoge.frage(QStringLiteral("Soll die Buchung wirklich auf die 3 markierten Schläge verteilt werden?"),
                  Antwort::Ja);
    dialoge.frage(QStringLiteral("Cipo (zugelassen bis 14.03.2007)"), Antwort::Ja);
    const int ton = quittungstonanzahl();
    klick(w.get(), "ok(2)");
    // One acknowledgement sound is played per written row.
    EXPECT_EQ(quittungstonanzahl(), ton + 3);
    EXPECT_EQ(buchunggespeichert, QStringLiteral("Ja"));
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from Pflanzenschutz order by ID"));
    ASSERT_EQ(rs.anzahl(), 3);
    QStringList ids;
    // These are the areas of fields 1, 2 and 3; field 1 books its managed area.
    const float flaechen[] = {2.3456f, 2, 3};
    for (int i = 0; i < 3; ++i, rs.naechsterDatensatz()) {
        SCOPED_TRACE(i);
        ids << rs.feld("ID").text();
        EXPECT_EQ(rs.feld("Kennung").ganzzahl(), i + 1);
        EXPECT_FLOAT_EQ(rs.feld("Fläche_ha").single(), flaechen[i]);
        EXPECT_FLOAT_EQ(rs.feld("Menge_1_ha").single(), 0.25f);
        // Each row holds 0,25 × area, for example 0,25 × 2,3456 = 0,5864. The tolerance covers the
        // three-decimal rounding.
        EXPECT_NEAR(rs.feld("Menge_1").zahl(), 0.25 * flaechen[i], 0.0006);
        EXPECT_EQ(rs.feld("Datum").text(), QStringLiteral("15.03.2007"));
        EXPECT_EQ(rs.feld("Jahr").ganzzahl(), 2007);
        EXPECT_EQ(rs.feld("Wartezeit_bis").text(), QStringLiteral("26.04.2007"));
        // Costs follow Cipo's 40 per unit of the row's quantity.
        EXPECT_NEAR(rs.feld("Kosten_1").zahl(), 40 * rs.feld("Menge_1").zahl(), 0.001);
    }
    // The journal entry holds the date, the table, the agent name padded with spaces and the row
    // IDs, all separated by tabs.
    EXPECT_EQ(buchungsverlauf[0], QStringLiteral("15.03.2007\tPflanzenschutz\tCipo    \t") + ids.join('\t'));
    // One stock withdrawal per row: 0,586 + 0,5 + 0,75.
    EXPECT_EQ(anzahl("select count(*) from Lagerbuchungen where Artikel = 'Cipo'"), 3);
    // 0,5864 + 0,5 + 0,75 = 1,8364.
    EXPECT_NEAR(datenbank.wert("select sum(Warenausgang) from Lagerbuchungen").zahl(), 1.836, 0.001);
    // "OK + Nächster" in "Neu": open for the next pass with the date kept; the ticks are gone.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->kom(0), QString());
    EXPECT_EQ(w->t(0), QStringLiteral("15.03.2007"));
    EXPECT_FALSE(kind<QCheckBox>(w.get(), "konverteilen(0)")->isChecked());
}

// Distribution by quantity splits the typed totals in proportion to the field areas, so both rows
// end up with the same per-hectare values.
TEST_F(Pflanzenschutzfenster, NachMengeTeiltDieSummeNachFlaechen) {
    // Fields of 2 and 3 ha; 10 in total and 2,5 h are shared 4 : 6 and 1 : 1,5.
    hauptliste.setzeaktuellezeile(2);
    markieren({2, 3});
    auto w = oeffnen();
    w->setzekom(0, QStringLiteral("Cipo"));
    w->setzetz(6, QStringLiteral("10,000"));
    w->setzetz(12, QStringLiteral("2,50"));
    klick(w.get(), "konverteilen(1)");
    dialoge.frage(QStringLiteral("verteilt werden?"), Antwort::Ja);
    dialoge.frage(QStringLiteral("Cipo (zugelassen bis"), Antwort::Ja);
    klick(w.get(), "ok(0)");
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from Pflanzenschutz order by ID"));
    ASSERT_EQ(rs.anzahl(), 2);
    // 10 × 2/5 = 4 goes to the 2 ha field and 10 × 3/5 = 6 to the 3 ha field, both 2 per ha. The
    // 2,5 h split into 1 h and 1,5 h, which is 0,5 h per ha.
    EXPECT_FLOAT_EQ(rs.feld("Menge_1").single(), 4);
    EXPECT_FLOAT_EQ(rs.feld("Menge_1_ha").single(), 2);
    EXPECT_FLOAT_EQ(rs.feld("Arbeitszeit").single(), 1);
    EXPECT_FLOAT_EQ(rs.feld("Arbeitszeit_ha").single(), 0.5f);
    rs.naechsterDatensatz();
    EXPECT_FLOAT_EQ(rs.feld("Menge_1").single(), 6);
    EXPECT_FLOAT_EQ(rs.feld("Menge_1_ha").single(), 2);
    EXPECT_FLOAT_EQ(rs.feld("Arbeitszeit").single(), 1.5f);
    // ok(0) closes the window after a successful save, while ok(2) in "Neu" keeps it open.
    EXPECT_FALSE(w->isVisible());
}

// An insert that fails in the middle of a distribution leaves no part of it written.
TEST_F(Pflanzenschutzfenster, FehlerMittendrinSchreibtNichts) {
    // The trigger lets the first insert pass and aborts the second.
    datenbank.ausfuehren(
        "create trigger zweite before insert on Pflanzenschutz when (select count(*) from Pflanzenschutz) >= 1 "
        "begin select raise(abort, 'Platte voll'); end");
    einstellwerte[15] = 1;
    markieren({2, 3});
    auto w = oeffnen();
    w->setzekom(0, QStringLiteral("Cipo"));
    w->setzetz(1, QStringLiteral("1,000"));
    klick(w.get(), "konverteilen(0)");
    dialoge.frage(QStringLiteral("verteilt werden?"), Antwort::Ja);
    dialoge.frage(QStringLiteral("Cipo (zugelassen bis"), Antwort::Ja);
    // After the failure message, neither bookings nor stock rows remain.
    dialoge.meldung(QStringLiteral("Die Buchung wurde nicht gespeichert. Es wurde nichts geändert."));
    klick(w.get(), "ok(0)");
    EXPECT_EQ(anzahl("select count(*) from Pflanzenschutz"), 0);
    EXPECT_EQ(anzahl("select count(*) from Lagerbuchungen"), 0);
    EXPECT_TRUE(buchungsverlauf[0].isEmpty());
    EXPECT_TRUE(buchunggespeichert.isEmpty());
    // The window still holds what was entered.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->tz(0), QStringLiteral("2,3456"));
    EXPECT_TRUE(kind<QCheckBox>(w.get(), "konverteilen(0)")->isChecked());
}

// Without a marked field the save stops with a message, before any sound, saved flag or journal
// entry.
TEST_F(Pflanzenschutzfenster, OhneMarkiertenSchlagUndOhneFlaecheWirdNichtsGeschrieben) {
    auto w = oeffnen();
    w->setzekom(0, QStringLiteral("Cipo"));
    const int ton = quittungstonanzahl();
    dialoge.meldung(QStringLiteral("Bitte markieren Sie zuerst einen Schlag."));
    klick(w.get(), "ok(0)");
    EXPECT_EQ(quittungstonanzahl(), ton);
    EXPECT_TRUE(buchunggespeichert.isEmpty());
    EXPECT_TRUE(buchungsverlauf[0].isEmpty());

    // A marked field without managed area cannot take a share.
    hauptliste.zeileanfuegen({"4", "Leer", "4", "1,0000", "0,0000", "", "", "", "", "", ""});
    markieren({1, 4});
    // Distribution by quantity needs an area on every marked field, so field 4's zero stops the
    // whole save.
    klick(w.get(), "konverteilen(1)");
    dialoge.meldung(QStringLiteral("Der Schlag Leer / 4 hat keine bewirtschaftete Fläche."));
    klick(w.get(), "ok(0)");
    EXPECT_EQ(anzahl("select count(*) from Pflanzenschutz"), 0);
}

// "Ändern" edits the current stored booking on its own field and moves through the open booking
// list.
TEST_F(Pflanzenschutzfenster, AendernBehaeltSchlagUndIdUndZeigtGespeichertes) {
    // Two identical bookings, with IDs 1 and 2, on field 1 and with a negative total of -5.
    for (int i = 0; i < 2; ++i)
        datenbank.ausfuehren(
            "insert into Pflanzenschutz (Datum, Jahr, Fläche_ha, Mittel_1, Menge_1_ha, Menge_1, Kosten_1_kg, "
            "PfSchutzKosten_ha, PfSchutzKosten_G, Gesamtkosten, Anzahl_1, Kennung) "
            "values ('2007-03-01', 2007, 2, 'Cipo', 1, 2, 40, 40, 80, -5, 1, 1)");
    // The list holds IDs 1 and 2, and the second one is current.
    buchungen.setzeids({1, 2}, 1);
    markieren({3});  // another field is marked: the booking stays on its own
    auto w = oeffnen("Ändern");
    // The button ok(1) is shown only in "Ändern".
    EXPECT_TRUE(kind<QPushButton>(w.get(), "ok(1)")->isVisible());
    EXPECT_EQ(w->t(0), QStringLiteral("01.03.2007"));
    EXPECT_EQ(w->t(1), QStringLiteral("2007"));
    EXPECT_EQ(w->tz(0), QStringLiteral("2,0000"));
    EXPECT_EQ(w->tz(1), QStringLiteral("1,000"));
    EXPECT_EQ(w->tz(21), QStringLiteral("1"));
    // Stored values are shown as they were saved, for example 40 per ha.
    EXPECT_EQ(w->kostenha(0), QStringLiteral("40,00"));
    EXPECT_EQ(w->kosten(4), QStringLiteral("-5,00"));
    // The per-hectare total label is drawn in blue here.
    EXPECT_EQ(kind<QLabel>(w.get(), "bezkostenha(4)")->palette().color(QPalette::WindowText), QColor(0, 0, 128));

    // Booked before the approval ended: no question.
    tippen(w.get(), "tz(1)", "1,5");
    klick(w.get(), "ok(2)");
    EXPECT_EQ(anzahl("select count(*) from Pflanzenschutz"), 2);
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from Pflanzenschutz where ID = 2"));
    EXPECT_EQ(rs.feld("Kennung").ganzzahl(), 1);
    EXPECT_FLOAT_EQ(rs.feld("Menge_1_ha").single(), 1.5f);
    // The changed row keeps its Kennung, and its total becomes 1,5 × 2 ha = 3. A change adds no
    // journal entry.
    EXPECT_FLOAT_EQ(rs.feld("Menge_1").single(), 3);
    EXPECT_TRUE(buchungsverlauf[0].isEmpty());
    // Wrapped to the first booking; then back to the stored second one.
    EXPECT_EQ(buchungen.aktuellebuchung(), 1);
    EXPECT_EQ(w->tz(1), QStringLiteral("1,000"));
    // ok(1) steps to the other booking, here back to the second one with its stored 1,500.
    klick(w.get(), "ok(1)");
    EXPECT_EQ(buchungen.aktuellebuchung(), 2);
    EXPECT_EQ(w->tz(1), QStringLiteral("1,500"));
}

// Unknown agents and persons are offered for the master data and added with the typed values.
TEST_F(Pflanzenschutzfenster, UnbekannteMittelUndRessourcenWerdenAngelegt) {
    markieren({1});
    auto w = oeffnen();
    tippen(w.get(), "kom(0)", "Neu's Mittel");
    // The same new name in a second slot still leads to one question and one master row.
    tippen(w.get(), "kom(2)", "Neu's Mittel");
    w->setzetz(1, QStringLiteral("2,000"));
    w->setzetz(25, QStringLiteral("7,50"));
    w->setzetz(11, QStringLiteral("0,40"));
    w->setzekom(13, QStringLiteral("Sprühen"));
    w->setzekom(12, QStringLiteral("BBCH 12"));
    dialoge.frage(QStringLiteral("Das Pflanzenschutzmittel Neu's Mittel existiert noch nicht in den Stammdaten. Soll "
                                 "dieses jetzt eingetragen werden?\r\n\r\nHinweis: Es werden nur die Hier relevanten "
                                 "Daten (also keine Nährstoffangaben etc.) übernommen."),
                  Antwort::Ja);
    dialoge.meldung(
        QStringLiteral("Das/die Pflanzenschutzmittel wurde in die Stammdaten eingefügt. Bitte tragen Sie "
                       "dort ggf. noch die Anwendungen etc. ein."));
    klick(w.get(), "ok(2)");
    // The apostrophe is stored as a backtick, so the lookup uses "Neu`s Mittel".
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from StammPfSchutz where Mittel = 'Neu`s Mittel'"));
    ASSERT_EQ(rs.anzahl(), 1);
    EXPECT_FLOAT_EQ(rs.feld("Menge_ha").single(), 2);
    EXPECT_EQ(rs.feld("Einheit").text(), QStringLiteral("kg"));
    // 2 per ha × 7,50 gives 15 per ha.
    EXPECT_DOUBLE_EQ(rs.feld("Kosten_ha").zahl(), 15);
    EXPECT_FLOAT_EQ(rs.feld("Ausbringzeit_h_je_ha").single(), 0.4f);
    EXPECT_EQ(rs.feld("Ausbringmethode").text(), QStringLiteral("Sprühen"));
    EXPECT_EQ(rs.feld("Kategorie").text(), QStringLiteral("A"));
    EXPECT_EQ(rs.feld("Herbizid").text(), QStringLiteral("N"));
    EXPECT_EQ(rs.feld("Wasserschutz_erlaubt").text(), QStringLiteral("J"));
    EXPECT_TRUE(rs.feld("Zulassung_bis").istNull());
    EXPECT_TRUE(rs.feld("Stadium").istNull());
    // The typed stage joins its list, although the master row's Stadium stays empty.
    EXPECT_EQ(anzahl("select count(*) from Liste_Stadium where Inhalt = 'BBCH 12'"), 1);
    auto* k = kind<QComboBox>(w.get(), "kom(4)");
    // The agent lists are refreshed with the new entry.
    EXPECT_GE(k->findText(QStringLiteral("Neu`s Mittel")), 0);

    // A person typed that the master data lack is offered after the booking.
    w->setzekom(0, QStringLiteral("Cipo"));
    w->setzekom(10, QStringLiteral("Grete"));
    w->setzetz(22, QStringLiteral("1"));
    dialoge.frage(QStringLiteral("Cipo (zugelassen bis"), Antwort::Ja);
    dialoge.frage(QStringLiteral("Die Person Grete existiert noch nicht in den Stammdaten."), Antwort::Ja);
    dialoge.meldung(QStringLiteral("Die Person wurde in die Stammdaten mit dem Lohn"));
    klick(w.get(), "ok(0)");
    // Grete then appears in the person list.
    EXPECT_GE(kind<QComboBox>(w.get(), "kom(9)")->findText(QStringLiteral("Grete")), 0);
}

// The crop-plan button needs a date and a matching main-crop plan. It then replaces the agent
// slots and fills in each slot's defaults.
TEST_F(Pflanzenschutzfenster, AnbauplanUebernimmtDieMittel) {
    markieren({1});
    auto w = oeffnen();
    w->setzet(0, QString());
    dialoge.meldung(QStringLiteral("Bitte geben Sie erst das Maßnahmen-Datum ein"));
    klick(w.get(), "cmdanbauplan");
    w->setzet(0, QStringLiteral("15.03.2007"));
    dialoge.meldung(QStringLiteral("Es wurde keine passende Anbauplanung (Hauptfrucht) gefunden."));
    klick(w.get(), "cmdanbauplan");
    // Crop years from 1 July: a pass in March 2007 looks up the plan of 2006.
    datenbank.ausfuehren(
        "insert into Anbauplanung (Jahr_von, Jahr_bis, Hauptfrucht, Erf_PfSchutz_1, Erf_PfSchutz_2, Kennung) "
        "values (2006, 2006, 'J', 'Cipo', 'Bolta', 1)");
    // "Alt" in slot 5 shows that the plan clears the slots it does not name.
    w->setzekom(4, QStringLiteral("Alt"));
    klick(w.get(), "cmdanbauplan");
    EXPECT_EQ(w->kom(0), QStringLiteral("Cipo"));
    EXPECT_EQ(w->kom(1), QStringLiteral("Bolta"));
    EXPECT_EQ(w->kom(4), QString());
    EXPECT_EQ(w->tz(1), QStringLiteral("0,250"));  // Cipo's defaults
    EXPECT_EQ(w->tz(2), QStringLiteral("1,500"));
    EXPECT_EQ(w->kom(9), QString());  // the first agent's work block: Cipo names nobody
}

// A picture for docs/, taken only when TEV_FOTOS names a folder (run under Xvfb with
// QT_QPA_PLATFORM=xcb).
TEST_F(Pflanzenschutzfenster, Bildschirmfoto) {
    if (qEnvironmentVariableIsEmpty("TEV_FOTOS")) GTEST_SKIP() << "TEV_FOTOS nicht gesetzt";
    markieren({1});
    auto w = oeffnen();
    tippen(w.get(), "tz(0)", "2");
    tippen(w.get(), "kom(0)", "Bolta");
    // Waits 200 ms so the window is drawn before the picture is taken.
    QTest::qWait(200);
    fensterbild(w.get()).save(QDir(qEnvironmentVariable("TEV_FOTOS")).filePath("M_Massnahmen_Pflanzenschutz.png"));
}
