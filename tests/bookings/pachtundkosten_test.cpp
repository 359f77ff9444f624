// The lease and field-cost booking windows on the booking-window base: the amount pairs and cost
// panels, the checks, the spread over marked fields, the tenant's master row and the compensation
// payment taken from the crop plan.
#include <QDate>

#include "bookings/M_Massnahmen_Pacht.h"
#include "bookings/M_Massnahmen_Schlagkosten.h"
#include "bookings/pachtundkosten.h"
#include "buchungsfenstertest.h"

namespace {

// The tests expect dark red beside amounts of 0,00 and dark blue beside negative ones.
const QColor dunkelrot(128, 0, 0);
const QColor dunkelblau(0, 0, 128);

// Reads the WindowText colour from a named label's palette.
QColor farbe(QWidget* w, const char* label) {
    return w->findChild<QLabel*>(label)->palette().color(QPalette::WindowText);
}

// Row 2 works on amounts rounded to two places: 40.004 gives 40.00 and 100.006 gives 100.01. With
// the second pair zero, row 1 is +0, not −0. Row 2 is the first pair minus the second pair: 10 −
// 40 = −30 and 25 − 100 = −75.
TEST(Pachtkosten, ZeilenUndSummeUeberDieGezeigtenBetraege) {
    const auto z = pachtkosten(40.004f, 100.006f, 0, 0);
    EXPECT_FLOAT_EQ(z[1].gesamt, 0);
    EXPECT_FALSE(std::signbit(z[1].gesamt));
    EXPECT_FLOAT_EQ(z[2].jeha, 40.0f);
    EXPECT_FLOAT_EQ(z[2].gesamt, 100.01f);
    const auto e = pachtkosten(10, 25, 40, 100);
    EXPECT_FLOAT_EQ(e[2].jeha, -30);
    EXPECT_FLOAT_EQ(e[2].gesamt, -75);
    // schlagkosten takes six per-ha/total pairs. Pairs 0, 1 and 3 add and pairs 4 and 5 subtract:
    // 10 + 1 + 5 − 2 − 300 = −286 per ha and 20 + 2 + 10 − 4 − 600 = −572 in total. Pair 2 is zero
    // here.
    const Kostenzeile k = schlagkosten({10, 20, 1, 2, 0, 0, 5, 10, 2, 4, 300, 600});
    EXPECT_FLOAT_EQ(k.jeha, 10 + 1 + 5 - 2 - 300);
    EXPECT_FLOAT_EQ(k.gesamt, 20 + 2 + 10 - 4 - 600);
}

// Opens the lease window in the given mode, "Neu" unless a test asks for "Ändern".
class Pacht : public Buchungsfenstertest {
protected:
    std::unique_ptr<M_Massnahmen_Pacht> oeffnen(const char* modus = "Neu") {
        return Buchungsfenstertest::oeffnen<M_Massnahmen_Pacht>(modus);
    }
};

// tz(0) is the area, tz(1)/tz(2) the expense pair (per ha and total), and tz(3)/tz(4) the income
// pair. tippen types a value and then moves focus, which recomputes the partner field. 100 on 2,5
// ha gives 40,00 per ha, 30 per ha gives 75,00, and income 100 gives 40,00 per ha. The balance is
// 30 − 40 = −10 per ha and 75 − 100 = −25 in total.
TEST_F(Pacht, PaareUndKostenanzeige) {
    markieren({1});
    auto w = oeffnen();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Maßnahmen Pacht eingeben/ändern"));
    EXPECT_EQ(w->tz(0), QStringLiteral("2,3456"));
    EXPECT_EQ(w->kosten(2), QStringLiteral("0,00"));
    EXPECT_EQ(farbe(w.get(), "bezkosten(2)"), dunkelrot);
    tippen(w.get(), "tz(0)", "2,5", "tz(1)");
    tippen(w.get(), "tz(2)", "100", "tz(3)");
    EXPECT_EQ(w->tz(1), QStringLiteral("40,00"));
    tippen(w.get(), "tz(1)", "30", "tz(3)");
    EXPECT_EQ(w->tz(2), QStringLiteral("75,00"));
    tippen(w.get(), "tz(4)", "100", "tz(1)");
    EXPECT_EQ(w->tz(3), QStringLiteral("40,00"));
    EXPECT_EQ(w->kostenha(1), QStringLiteral("-40,00"));
    EXPECT_EQ(w->kostenha(2), QStringLiteral("-10,00"));
    EXPECT_EQ(w->kosten(2), QStringLiteral("-25,00"));
    EXPECT_EQ(farbe(w.get(), "bezkosten(2)"), dunkelblau);
    EXPECT_EQ(farbe(w.get(), "bezkostenha(0)"), dunkelrot);
    // An area of 0 takes the managed area back, and the totals follow it.
    tippen(w.get(), "tz(0)", "0", "tz(1)");
    EXPECT_EQ(w->tz(0), QStringLiteral("2,3456"));
    // The per-ha 30 is kept and the total follows: 30 × 2,3456 = 70,368, shown as 70,37.
    EXPECT_EQ(w->tz(2), QStringLiteral("70,37"));
    EXPECT_FALSE(kind<QWidget>(w.get(), "bezkosten(3)")->isVisible());
    // A one-digit year "8" expands to 2008.
    tippen(w.get(), "t(3)", "8", "tz(1)");
    EXPECT_EQ(w->t(3), QStringLiteral("2008"));
}

// Each failed check shows one message and saves nothing, and each step fixes one cause. The
// messages thus prove the order: tenant, date, distribution for several fields, area against field
// area, then the confirmation. 3,0001 is refused while 3,0000 passes. No at the confirmation keeps
// the window and its distribution choice.
TEST_F(Pacht, PruefungenInIhrerReihenfolge) {
    schlag(5, "Nass", "5", 1, 0, "", "", "");
    markieren({1, 2});
    auto w = oeffnen();
    w->setzet(0, QString());
    dialoge.meldung(QStringLiteral("Der Pächter/Verpächter muß eingegeben werden."));
    klick(w.get(), "ok(0)");
    w->setzekom(0, QStringLiteral("Huber"));
    w->setzet(0, QStringLiteral("32.01.2007"));
    dialoge.meldung(QStringLiteral("Das Datum muß eingegeben werden!"));
    klick(w.get(), "ok(0)");
    w->setzet(0, QStringLiteral("15.03.2007"));
    dialoge.meldung(QStringLiteral("Sie haben mehrere Schläge markiert aber die Verteilung noch nicht festgelegt."));
    klick(w.get(), "ok(0)");
    // The expected results show that konverteilen(1) spreads totals by area and konverteilen(0)
    // gives every field the same per-ha amounts; checking one clears the other.
    klick(w.get(), "konverteilen(1)");
    w->setzetz(0, QStringLiteral("3,0001"));
    dialoge.meldung(QStringLiteral("Die eingetragene Fläche ist höher als die Schlagfläche."));
    klick(w.get(), "ok(0)");
    w->setzetz(0, QStringLiteral("3,0000"));
    dialoge.frage(QStringLiteral("Soll die Buchung wirklich auf die 2 markierten Schläge verteilt werden?\r\n\r\nBei "
                                 "Verteilung nach Kosten/ha werden überall die gleiche Kosten/ha und Arbeitszeit/ha "
                                 "eingetragen. Bei Verteilung nach Kosten werden die eingetragenen Gesamtkosten und "
                                 "Arbeitszeiten entsprechend der bewirtschafteten Flächen auf die markierten Schläge "
                                 "verteilt.\r\n\r\nBei jeder Buchung wird die bewirtschaftete Fläche eingetragen."),
                  Antwort::Nein);
    klick(w.get(), "ok(0)");
    EXPECT_TRUE(kind<QCheckBox>(w.get(), "konverteilen(1)")->isChecked());
    // A marked field without managed area cannot take its share.
    markieren({4});  // the row of field 5
    dialoge.meldung(QStringLiteral("Der Schlag Nass / 5 hat keine bewirtschaftete Fläche."));
    klick(w.get(), "ok(0)");
    EXPECT_EQ(anzahl("select count(*) from Pacht"), 0);
}

// 800 over the managed areas 2 and 6 gives 100 per ha, so 200 and 600. Jahr follows the default
// date 15.03.2007, and the empty lease start stays NULL.
TEST_F(Pacht, VerteilungNachKostenUndNeuerPaechter) {
    schlag(4, "Weit", "4", 6, 6, "", "", "");
    markieren({2, 4});
    buchunggespeichert.clear();
    auto w = oeffnen();
    w->setzekom(0, QStringLiteral("Müller"));
    w->setzekom(1, QStringLiteral("Vertrag 2007"));
    w->setzet(2, QStringLiteral("31.12.2010"));
    tippen(w.get(), "tz(2)", "800", "tz(3)");
    klick(w.get(), "konverteilen(0)");
    klick(w.get(), "konverteilen(1)");
    EXPECT_FALSE(kind<QCheckBox>(w.get(), "konverteilen(0)")->isChecked());
    dialoge.frage(QStringLiteral("Soll die Buchung wirklich auf die 2 markierten Schläge verteilt werden?"),
                  Antwort::Ja);
    dialoge.frage(QStringLiteral("Der Pächter/Verpächter existiert noch nicht in den Stammdaten. Soll dieser jetzt "
                                 "eingetragen werden?"),
                  Antwort::Ja);
    // ok(2) saves and keeps the window for the next entry. Two confirmation tones are expected for
    // this save of two bookings.
    const int ton = quittungstonanzahl();
    klick(w.get(), "ok(2)");
    EXPECT_EQ(quittungstonanzahl(), ton + 2);
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from Pacht order by ID"));
    ASSERT_EQ(rs.anzahl(), 2);
    const double flaeche[2] = {2, 6}, gesamt[2] = {200, 600};
    QStringList ids;
    for (int i = 0; i < 2; ++i, rs.naechsterDatensatz()) {
        ids << rs.feld("ID").text();
        EXPECT_EQ(rs.feld("Kennung").ganzzahl(), i == 0 ? 2 : 4);
        EXPECT_FLOAT_EQ(rs.feld("Fläche_ha").single(), flaeche[i]);
        EXPECT_DOUBLE_EQ(rs.feld("Pachtausgaben").zahl(), gesamt[i]);
        EXPECT_DOUBLE_EQ(rs.feld("Pachtausgaben_ha").zahl(), 100);
        EXPECT_DOUBLE_EQ(rs.feld("Kosten_G").zahl(), gesamt[i]);
        EXPECT_DOUBLE_EQ(rs.feld("Kosten_ha").zahl(), 100);
        EXPECT_EQ(rs.feld("Jahr").ganzzahl(), 2007);
        EXPECT_TRUE(rs.feld("Pachtdauer_von").istNull());
        EXPECT_EQ(rs.feld("Pachtdauer_bis").datum(), QDate(2010, 12, 31));
        EXPECT_EQ(rs.feld("Bemerkung").text(), QStringLiteral("Vertrag 2007"));
    }
    // Journal slot 0 holds the date, the table, the tenant and the new IDs, separated by tabs.
    EXPECT_EQ(buchungsverlauf[0], QStringLiteral("15.03.2007\tPacht\tMüller\t") + ids.join('\t'));
    EXPECT_TRUE(buchunggespeichert.isEmpty());
    // The unknown tenant is added to the master table with the per-ha expense and the remark. The
    // remark is stored once in Liste_Bemerkungen.
    Datensatzgruppe p = datenbank.abfrage(QStringLiteral("select * from Pächter"));
    ASSERT_EQ(p.anzahl(), 1);
    EXPECT_EQ(p.feld("Pächter").text(), QStringLiteral("Müller"));
    EXPECT_DOUBLE_EQ(p.feld("Ausgaben_ha").zahl(), 100);
    EXPECT_EQ(p.feld("Bemerkung").text(), QStringLiteral("Vertrag 2007"));
    EXPECT_EQ(p.feld("Bank").text(), QString());
    EXPECT_EQ(anzahl("select count(*) from Liste_Bemerkungen where Inhalt = 'Vertrag 2007'"), 1);
    // A fresh entry keeps the date; the tenant is in the list now.
    EXPECT_EQ(w->t(0), QStringLiteral("15.03.2007"));
    EXPECT_EQ(w->kom(0), QString());
    EXPECT_EQ(w->t(2), QString());
    EXPECT_EQ(w->tz(2), QStringLiteral("0,00"));
    EXPECT_FALSE(kind<QCheckBox>(w.get(), "konverteilen(1)")->isChecked());
    EXPECT_EQ(kind<QComboBox>(w.get(), "kom(0)")->findText("Müller"), 0);
}

// A known tenant fills the per-ha expense, the term dates and the remark from the master row. The
// total is 50 × 2,3456 = 117,28.
TEST_F(Pacht, BekannterPaechterUndAendern) {
    datenbank.ausfuehren(
        "insert into Pächter (Pächter, Ausgaben_ha, Einnahmen_ha, Pachtdauer_von, Pachtdauer_bis, Bemerkung) values "
        "('Huber', 50, 0, ?, ?, 'alt')",
        {Wert(QDate(2001, 1, 1)), Wert(QDate(2010, 12, 31))});
    markieren({1});
    auto w = oeffnen();
    tippen(w.get(), "kom(0)", "Huber", "tz(1)");
    EXPECT_EQ(w->tz(1), QStringLiteral("50,00"));
    EXPECT_EQ(w->tz(2), QStringLiteral("117,28"));
    EXPECT_EQ(w->t(1), QStringLiteral("01.01.2001"));
    EXPECT_EQ(w->t(2), QStringLiteral("31.12.2010"));
    EXPECT_EQ(w->kom(1), QStringLiteral("alt"));
    EXPECT_EQ(w->kosten(2), QStringLiteral("117,28"));

    datenbank.ausfuehren(
        "insert into Pacht (Datum, Jahr, Fläche_ha, Pächter, Pachtausgaben_ha, Pachtausgaben, Pachteinnahmen_ha, "
        "Pachteinnahmen, Kosten_ha, Kosten_G, Kennung) values (?, 2006, 2, 'Huber', 5, 10, 20, 40, 7, 9, 1)",
        {Wert(QDate(2006, 5, 2))});
    const qint64 id = datenbank.letzteid();
    buchungen.setzeids({id});
    // Change mode shows the stored values, including the cost total 9,00, which is not recomputed.
    // Raising the total expense to 30 on 2 ha gives 15 per ha and a balance of 30 − 40 = −10. A
    // change leaves the journal untouched, and the row keeps its Kennung.
    auto a = oeffnen("Ändern");
    EXPECT_EQ(a->t(0), QStringLiteral("02.05.2006"));
    EXPECT_EQ(a->tz(0), QStringLiteral("2,0000"));
    EXPECT_EQ(a->kostenha(0), QStringLiteral("5,00"));
    EXPECT_EQ(a->kosten(1), QStringLiteral("-40,00"));
    EXPECT_EQ(a->kosten(2), QStringLiteral("9,00"));  // as stored
    EXPECT_EQ(farbe(a.get(), "bezkosten(1)"), dunkelblau);
    tippen(a.get(), "tz(2)", "30", "tz(3)");
    a->setzet(3, QString());  // an empty year is taken from the date
    const QString journal = buchungsverlauf[0];
    klick(a.get(), "ok(0)");
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from Pacht"));
    ASSERT_EQ(rs.anzahl(), 1);
    EXPECT_DOUBLE_EQ(rs.feld("Pachtausgaben_ha").zahl(), 15);
    EXPECT_DOUBLE_EQ(rs.feld("Kosten_G").zahl(), -10);
    EXPECT_EQ(rs.feld("Jahr").ganzzahl(), 2007);
    EXPECT_EQ(rs.feld("Kennung").ganzzahl(), 1);
    EXPECT_EQ(buchungsverlauf[0], journal);
}

class Schlagkosten : public Buchungsfenstertest {
protected:
    std::unique_ptr<M_Massnahmen_Schlagkosten> oeffnen(const char* modus = "Neu") {
        return Buchungsfenstertest::oeffnen<M_Massnahmen_Schlagkosten>(modus);
    }
};

// cmdanbauplan looks up the main crop planned for field 1 in the year in t(1). It copies that
// crop's per-ha payment from Stammfrüchte into tz(11), with tz(12) = per ha × managed area. In
// 2010 the only plan is not a main crop, and 2011's Raps has 0. 2008 falls in 2006–2009: 300 ×
// 2,3456 = 703,68. The failing years reset the earlier 5,00 to 0,00.
TEST_F(Schlagkosten, AusgleichszahlungLautAnbauplanung) {
    datenbank.ausfuehren(
        "insert into Anbauplanung (Kennung, Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte, Hauptfrucht) values "
        "(1, 2006, 2009, 'Weizen', 'Ares', 'J'), (1, 2010, 2010, 'Senf', 'Gelb', 'N'), "
        "(1, 2011, 2011, 'Raps', 'Lorenz', 'J')");
    datenbank.ausfuehren(
        "insert into Stammfrüchte (Art, Sorte, Zuschuss_ha) values ('Weizen', 'Ares', 300), "
        "('Raps', 'Lorenz', 0)");
    markieren({1});
    auto w = oeffnen();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Maßnahmen Schlagbezogene Kosten eingeben/ändern"));
    EXPECT_EQ(w->t(1), QString());
    dialoge.meldung(
        QStringLiteral("Bitte geben Sie erst das Wirtschaftsjahr (Erntejahr) ein, bevor Sie die "
                       "Ausgleichszahlung lt. der Anbauplanung übernehmen!"));
    klick(w.get(), "cmdanbauplan");
    w->setzetz(11, QStringLiteral("5,00"));
    struct Fall {
        const char* jahr;
        const char* meldung;
        const char* jeha;
        const char* gesamt;
    };
    const Fall faelle[] = {
        {"2010", "Es wurde keine passende Anbauplanung (Hauptfrucht) gefunden.", "0,00", "0,00"},
        {"2011",
         "In der Anbauplanung wurde die Fruchart Raps / Lorenz gefunden. In den Stammdaten sind bei dieser Fruchtart "
         "allerdings keine Ausgleichszahlungen hinterlegt.",
         "0,00", "0,00"},
        {"2008", nullptr, "300,00", "703,68"},
    };
    for (const Fall& f : faelle) {
        w->setzet(1, f.jahr);
        if (f.meldung) dialoge.meldung(f.meldung);
        klick(w.get(), "cmdanbauplan");
        EXPECT_EQ(w->tz(11), QString(f.jeha)) << f.jahr;
        EXPECT_EQ(w->tz(12), QString(f.gesamt)) << f.jahr;
    }
    // The payment counts against the costs: −300 per ha, and 10 entered in tz(1) makes −290.
    EXPECT_EQ(w->kostenha(0), QStringLiteral("-300,00"));
    EXPECT_EQ(w->kosten(0), QStringLiteral("-703,68"));
    EXPECT_EQ(farbe(w.get(), "bezkostenha(0)"), dunkelblau);
    tippen(w.get(), "tz(1)", "10", "tz(2)");
    EXPECT_EQ(w->kostenha(0), QStringLiteral("-290,00"));
    EXPECT_EQ(farbe(w.get(), "bezkosten(0)"), dunkelblau);
}

// Distribution by per-ha amount gives each field 50 per ha and a total by its own managed area: 50
// × 3 = 150 and 50 × 2,5 = 125. The journal keeps the total shown in the window, 117,28, not the
// sum 275. ok(0) closes the window.
TEST_F(Schlagkosten, VerteilungNachKostenJeHaUndJournal) {
    schlag(4, "Weit", "4", 3, 2.5f, "", "", "");
    markieren({3, 4});
    auto w = oeffnen();
    tippen(w.get(), "tz(5)", "50", "tz(6)");
    EXPECT_EQ(w->kosten(0), QStringLiteral("117,28"));  // 50 × 2,3456 of the current field
    w->setzekom(0, QStringLiteral("Zins Bank"));
    klick(w.get(), "konverteilen(0)");
    dialoge.frage(QStringLiteral("Soll die Buchung wirklich auf die 2 markierten Schläge verteilt werden?"),
                  Antwort::Ja);
    klick(w.get(), "ok(0)");
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from Schlagkosten order by ID"));
    ASSERT_EQ(rs.anzahl(), 2);
    const double zinsen[2] = {150, 125};
    QStringList ids;
    for (int i = 0; i < 2; ++i, rs.naechsterDatensatz()) {
        ids << rs.feld("ID").text();
        EXPECT_DOUBLE_EQ(rs.feld("Zinsen").zahl(), zinsen[i]);
        EXPECT_DOUBLE_EQ(rs.feld("Zinsen_ha").zahl(), 50);
        EXPECT_DOUBLE_EQ(rs.feld("Kosten_ha").zahl(), 50);
        EXPECT_DOUBLE_EQ(rs.feld("Kosten_G").zahl(), zinsen[i]);
        EXPECT_EQ(rs.feld("Bemerkung").text(), QStringLiteral("Zins Bank"));
    }
    EXPECT_EQ(buchungsverlauf[0], QStringLiteral("15.03.2007\tSchlagkosten\t117,28\t") + ids.join('\t'));
    EXPECT_FALSE(w->isVisible());
}

// Without a marked field, the save is refused with a message and nothing is written.
TEST_F(Schlagkosten, NichtsMarkiertWirdAbgewiesen) {
    auto w = oeffnen();
    dialoge.meldung(QStringLiteral("Bitte markieren Sie zuerst einen Schlag."));
    klick(w.get(), "ok(0)");
    EXPECT_EQ(anzahl("select count(*) from Schlagkosten"), 0);
}

}  // namespace
