// Appointments: the due dates of the overview, the list window with the removal of old
// one-time appointments, the entry window and the overview dialog.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include "app/fensteroeffner_app.h"
#include "betriebstest.h"
#include "farm/V_Termine.h"
#include "farm/V_Termine_Buchen.h"
#include "farm/V_Termine_Listen.h"
#include "farm/termine.h"

namespace {

// Parses a date in the dd.MM.yyyy form used throughout these tests. An empty or malformed text
// gives an invalid QDate, and the last case of the table relies on that.
QDate d(const char* text) { return QDate::fromString(QString::fromUtf8(text), QStringLiteral("dd.MM.yyyy")); }

// Today 15.06.2007, 7 days before and 30 after: 08.06.2007 to 15.07.2007.
TEST(Termindaten, FaelligkeitenImFenster) {
    // One case of the table: the stored start date, the repetition text, and every due date
    // expected inside the window, in order.
    struct Fall {
        const char* datum;
        const char* wiederholung;
        QStringList erwartet;
    };
    // Weekly from 01.06.2007 steps through 01.06, 08.06 and so on. The 01.06 date lies before
    // 08.06.2007 and drops out, and 20.07 lies past 15.07.2007, so the list runs from 08.06 to
    // 13.07. Monthly from 31.01 is expected to give 30.06, the last day of June. 2-Jährlich from
    // 20.06.2006 next falls in 2008, outside the window. Zweiwöchentlich and 2-Wöchentlich are
    // both accepted with the same result.
    const Fall faelle[] = {
        {"10.06.2007", "Einmalig", {"10.06.2007"}},
        {"07.06.2007", "Einmalig", {}},
        {"01.06.2007",
         "Wöchentlich",
         {"08.06.2007", "15.06.2007", "22.06.2007", "29.06.2007", "06.07.2007", "13.07.2007"}},
        {"15.06.2007", "Wöchentlich", {"22.06.2007", "29.06.2007", "06.07.2007", "13.07.2007"}},
        {"31.01.2007", "Monatlich", {"30.06.2007"}},
        {"20.06.2005", "Jährlich", {"20.06.2007"}},
        {"20.06.2005", "2-Jährlich", {"20.06.2007"}},
        {"20.06.2006", "2-Jährlich", {}},
        {"10.01.2007", "Halbjährlich", {"10.07.2007"}},
        {"10.01.2007", "Vierteljährlich", {"10.07.2007"}},
        {"01.06.2007", "Zweiwöchentlich", {"15.06.2007", "29.06.2007", "13.07.2007"}},
        {"01.06.2007", "2-Wöchentlich", {"15.06.2007", "29.06.2007", "13.07.2007"}},
        {"15.06.2007", "Monatlich", {"15.07.2007"}},  // the window's last day is listed
        {"16.07.2007", "Einmalig", {}},
        {"15.06.2006", "Jährlich", {"15.06.2007"}},
        {"20.06.2007", "Täglich", {}},
        {"", "Einmalig", {}},
    };
    // Each case starts with the error flag cleared. termindaten takes it by reference, and the
    // test expects it to stay false for every case, including the empty date.
    for (const Fall& f : faelle) {
        bool fehler = false;
        QStringList daten;
        // The window 08.06.2007 to 15.07.2007 is today's 15.06.2007 minus 7 and plus 30 days.
        for (const QDate& x :
             termindaten(d(f.datum), QString::fromUtf8(f.wiederholung), d("08.06.2007"), d("15.07.2007"), fehler))
            daten << x.toString(QStringLiteral("dd.MM.yyyy"));
        // The streamed date and repetition label a failing case in the test output.
        EXPECT_EQ(daten, f.erwartet) << f.datum << " " << f.wiederholung;
        EXPECT_FALSE(fehler);
    }
    // A month of 29 days: 31.01. plus one month is the last day of February.
    bool fehler = false;
    // 2008 is a leap year, so one monthly step from 31.01.2008 lands on 29.02.2008. That date is
    // also the window's last day, so this single expected date checks both the clamping and the
    // inclusive end.
    EXPECT_EQ(termindaten(d("31.01.2008"), QStringLiteral("Monatlich"), d("01.02.2008"), d("29.02.2008"), fehler),
              QList<QDate>{d("29.02.2008")});
}

// Fixture for the appointment windows: it runs the base setup, then
// fensteroeffnerallesregistrieren, and fixes tagesdatum at 15.06.2007. Every expected date below
// is counted from that day.
class Termine : public Betriebstest {
protected:
    void SetUp() override {
        Betriebstest::SetUp();
        fensteroeffnerallesregistrieren();
        tagesdatum = QStringLiteral("15.06.2007");
        einstellwerte[21] = 40;
    }
};

TEST_F(Termine, UebersichtSortiertNachDatumMitTitelUndMeldungen) {
    // These three settings preset the dialog: 7 shows up in the child named t(0), and 1 ticks
    // konautoberechnen. The close at the end writes the dialog's state back into the same three
    // slots.
    einstellwerte[74] = 7;
    einstellwerte[75] = 30;
    einstellwerte[76] = 1;
    auto dlg = std::make_unique<V_Termine_Listen>();
    dlg->laden();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Termine  listen"));
    EXPECT_EQ(kind<QLabel>(dlg.get(), QStringLiteral("bezdatum"))->text(), QStringLiteral("15.06.2007"));
    EXPECT_TRUE(kind<QCheckBox>(dlg.get(), QStringLiteral("konautoberechnen"))->isChecked());
    EXPECT_EQ(text(dlg.get(), QStringLiteral("t(0)")), QStringLiteral("7"));
    EXPECT_EQ(kind<QGroupBox>(dlg.get(), QStringLiteral("Frame1"))->title(), QStringLiteral("Termine-Listbereich"));
    // An empty table, then a table with nothing due.
    dialoge.meldung(QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!"));
    klick(dlg.get(), QStringLiteral("ok"));
    termin(QStringLiteral("01.08.2007"), QStringLiteral("Später"), QStringLiteral("Einmalig"));
    dialoge.meldung(QStringLiteral("Es wurden keine Termine gefunden!"));
    klick(dlg.get(), QStringLiteral("ok"));
    // Exactly the two messages were shown, one per click.
    EXPECT_EQ(dialoge.gezeigt.size(), 2);

    // The backticks are part of the stored title and come back unchanged in the report.
    termin(QStringLiteral("01.06.2007"), QStringLiteral("Ölwechsel `Traktor`"), QStringLiteral("2-Wöchentlich"));
    termin(QStringLiteral("10.06.2007"), QStringLiteral("TÜV"), QStringLiteral("Einmalig"));
    // uebergabe yields the report's lines: a title naming the window, the header, then one row per
    // due date sorted by date. The one-time TÜV on 10.06 therefore comes before the first
    // fortnightly date 15.06, although the series started earlier.
    EXPECT_EQ(uebergabe(dlg.get(), QStringLiteral("ok")),
              QStringList({QStringLiteral("Termine vom 08.06.2007 bis 15.07.2007"),
                           QStringLiteral("Datum|Termin|Wiederholung"), QStringLiteral("10.06.2007|TÜV|Einmalig"),
                           QStringLiteral("15.06.2007|Ölwechsel `Traktor`|2-Wöchentlich"),
                           QStringLiteral("29.06.2007|Ölwechsel `Traktor`|2-Wöchentlich"),
                           QStringLiteral("13.07.2007|Ölwechsel `Traktor`|2-Wöchentlich")}));
    // 0 and 0: only what is due today; the close keeps the boxes and the check box.
    kind(dlg.get(), QStringLiteral("t(0)"))->setText(QStringLiteral("0"));
    // With 0 before and the empty box after, the window shrinks to today alone. That leaves the
    // title, the header and the fortnightly 15.06.2007, three lines in all.
    kind(dlg.get(), QStringLiteral("t(1)"))->setText(QString());
    EXPECT_EQ(uebergabe(dlg.get(), QStringLiteral("ok")).size(), 3);
    kind<QCheckBox>(dlg.get(), QStringLiteral("konautoberechnen"))->setChecked(false);
    // Closing stores the state back: 0, then 0 for the empty box, and 0 for the unticked check
    // box.
    klick(dlg.get(), QStringLiteral("beenden"));
    EXPECT_EQ(einstellwerte[74], 0);
    EXPECT_EQ(einstellwerte[75], 0);
    EXPECT_EQ(einstellwerte[76], 0);
}

// Two one-time rows, yesterday and today, and an old weekly series. After loading, the current row
// is 3, the one holding Heute.
TEST_F(Termine, AlteEinmaligeTermineLoeschen) {
    termin(QStringLiteral("14.06.2007"), QStringLiteral("Gestern"), QStringLiteral("Einmalig"));
    termin(QStringLiteral("15.06.2007"), QStringLiteral("Heute"), QStringLiteral("Einmalig"));
    termin(QStringLiteral("01.03.2006"), QStringLiteral("Wöchentlich alt"), QStringLiteral("Wöchentlich"));
    V_Termine w;
    w.laden();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Termine"));
    EXPECT_EQ(w.li()->aktuellezeile(), 3);
    EXPECT_EQ(w.li()->zelle(QStringLiteral("Termin"), 3), QStringLiteral("Heute"));
    // The question names today's date as the cut. Answering No leaves all three rows in place.
    dialoge.frage(QStringLiteral("Sollen die alten (nur einmalige) Termine vor dem 15.06.2007 wirklich gelöscht "
                                 "werden?"),
                  Antwort::Nein);
    klick(&w, QStringLiteral("löschen_alt"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Termine")), 3);
    // Only a part of the question text is given here. Yes removes Gestern alone: Heute is not
    // before 15.06.2007, and the old row repeats weekly, so it stays.
    dialoge.frage(QStringLiteral("wirklich gelöscht"), Antwort::Ja);
    klick(&w, QStringLiteral("löschen_alt"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Termine")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Termine where Termin = 'Gestern'")), 0);
    // The list is read again with two rows, and the current row is the last one.
    EXPECT_EQ(w.li()->zeilenanzahl(), 2);
    EXPECT_EQ(w.li()->aktuellezeile(), 2);
}

TEST_F(Termine, EingabeNeuUndAendernMitRundlauf) {
    termin(QStringLiteral("01.02.2007"), QStringLiteral("A"), QStringLiteral("Zweiwöchentlich"));
    termin(QStringLiteral("02.02.2007"), QStringLiteral("B"), QStringLiteral("Monatlich"));
    V_Termine v;
    v.laden();
    // "Neu": today's date, the check, "OK + Nächster" twice gives two identical rows.
    dann(QStringLiteral("V_Termine_Buchen"), [&](QDialog* dlg) {
        auto* w = static_cast<V_Termine_Buchen*>(dlg);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Termine verwalten"));
        // In new mode ok(1) is hidden; in change mode below it is visible.
        EXPECT_FALSE(kind<QPushButton>(w, QStringLiteral("ok(1)"))->isVisible());
        EXPECT_EQ(w->t(0), QStringLiteral("15.06.2007"));
        EXPECT_EQ(w->wiederholung(), QStringLiteral("Einmalig"));
        // The first ok(2) with an empty title fails the check and shows this message.
        dialoge.meldung(QStringLiteral("Das Datum und der Termin muß eingegeben werden."));
        klick(w, QStringLiteral("ok(2)"));
        // Typing only 5 and leaving the box completes it with today's month and year, giving
        // 05.06.2007.
        tippen(kind(w, QStringLiteral("t(0)")), QStringLiteral("5"), kind(w, QStringLiteral("t(1)")));
        EXPECT_EQ(w->t(0), QStringLiteral("05.06.2007"));
        // The straight apostrophes typed here are stored as backticks, as the count query after
        // the dialog shows.
        w->setzet(1, QStringLiteral("Ölwechsel 'Traktor'"));
        // Index 7 of the repetition box is stored as Wöchentlich, which the same query checks.
        kind<QComboBox>(w, QStringLiteral("kom(0)"))->setCurrentIndex(7);
        // Each ok(2) saves and leaves the dialog open with the title kept. Two clicks therefore
        // write two identical rows.
        klick(w, QStringLiteral("ok(2)"));
        klick(w, QStringLiteral("ok(2)"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->t(1), QStringLiteral("Ölwechsel 'Traktor'"));
    });
    klick(&v, QStringLiteral("neu"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Termine where Termin = 'Ölwechsel `Traktor`' and "
                                    "Wiederholung = 'Wöchentlich' and Datum = '2007-06-05'")),
              2);
    // The list read anew: the latest date is current.
    EXPECT_EQ(v.li()->aktuellezeile(), 4);
    // There are four rows now, and the fourth, current one carries the new date.
    EXPECT_EQ(v.li()->zelle(QStringLiteral("Datum"), 4), QStringLiteral("05.06.2007"));

    // "Ändern" from row 1: a repetition outside the list stays as stored; wrapping both ways.
    v.li()->setzeaktuellezeile(1);
    // Row 1 holds A with Zweiwöchentlich, and that value is shown as stored. Each move saves the
    // row it leaves, so coming back to row 1 shows A2.
    dann(QStringLiteral("V_Termine_Buchen"), [&](QDialog* dlg) {
        auto* w = static_cast<V_Termine_Buchen*>(dlg);
        EXPECT_TRUE(kind<QPushButton>(w, QStringLiteral("ok(1)"))->isVisible());
        EXPECT_EQ(w->t(1), QStringLiteral("A"));
        EXPECT_EQ(w->wiederholung(), QStringLiteral("Zweiwöchentlich"));
        w->setzet(1, QStringLiteral("A2"));
        klick(w, QStringLiteral("ok(1)"));  // row 1: on to the last
        EXPECT_EQ(w->t(0), QStringLiteral("05.06.2007"));
        klick(w, QStringLiteral("ok(2)"));  // the last: on to row 1, as saved
        EXPECT_EQ(w->t(1), QStringLiteral("A2"));
        EXPECT_EQ(w->wiederholung(), QStringLiteral("Zweiwöchentlich"));
        // ok(0) ends the dialog.
        klick(w, QStringLiteral("ok(0)"));
    });
    klick(&v, QStringLiteral("ändern"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Termine where Termin = 'A2' and "
                                    "Wiederholung = 'Zweiwöchentlich'")),
              1);
    // The total is still 4, so none of the saves in change mode inserted a row.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Termine")), 4);
}

}  // namespace
