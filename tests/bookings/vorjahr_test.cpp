// Bookings taken from another crop year: checks, the two confirmations, the copy and the follow-up.
#include <QCheckBox>
#include <QLineEdit>

#include "bookings/M_Aktualisierungen.h"
#include "bookings/M_Buchungen_aus_Vorjahr.h"
#include "bookings/buchungsuebernahme.h"
#include "buchungslistentest.h"
#include "core/routinen.h"

namespace {

// Fixture with a main list of two fields in which only field 1 counts as selected, so the start
// question speaks of 1 field.
class VorjahrTest : public BuchungslistenTest {
protected:
    void SetUp() override {
        BuchungslistenTest::SetUp();
        hauptliste = EinfachesHauptfenster({"ID", "Schlag", "Parzelle", "Selektiert"});
        hauptliste.zeileanfuegen({"1", "Acker", "1", "X"});
        hauptliste.zeileanfuegen({"2", "Wiese", "2", "x"});  // only a capital X selects
    }
    // The start question as built for the window's default years, 2006 to 2007, and the one
    // selected field.
    const QString frage =
        "Soll die Buchungsübernahme wirklich gestartet werden und die Buchungen der 1 selektierten "
        "Schläge vom Wirtschaftsjahr 2006 in das Wirtschaftsjahr 2007 kopiert werden?";
    // Opening words of the prompt that asks for the typed confirmation.
    const QString bestaetigung = "Da sich die Buchungsübernahme nicht mehr rückgängig machen läßt";
};

TEST_F(VorjahrTest, KopieVerschiebtDatumUndJahr) {
    const qint64 ps = buchung("Pflanzenschutz", 1, "29.02.2004", 2004, "Wartezeit_bis, Mittel_1",
                              {Wert::datum("10.03.2004"), Wert("Fox")});
    datenbank.ausfuehren("insert into PfSchutz_Beobachtungen (Kennung) values (?)", {Wert(ps)});
    buchung("Pacht", 1, "01.10.2004", 2004, "Pachtdauer_von", {Wert::datum("01.01.2000")});
    buchung("Saat", 2, "01.04.2004", 2004);                                     // a field not selected
    datenbank.ausfuehren("insert into Saat (Jahr, Kennung) values (2004, 1)");  // no date: not copied
    // The seven flags choose the kinds in the order the result message lists them: Saat, Ernte,
    // Düngung, Pflanzenschutz, Pacht, Schlagkosten, Bodenbearbeitungen. Only field 1 is passed,
    // from 2004 to 2005.
    auto z = buchungenuebernehmen(datenbank, {1}, 2004, 2005, {true, true, true, true, true, true, true});
    // One Pflanzenschutz and one Pacht copy; Saat is 0 because the field 2 booking is not in the
    // field list and the dateless one is skipped.
    EXPECT_EQ(z, (Uebernahmezaehler{0, 0, 0, 1, 1, 0, 0}));
    Datensatzgruppe r = datenbank.abfrage("select * from Pflanzenschutz where Jahr = 2005");
    ASSERT_EQ(r.anzahl(), 1);
    // Only the booking date moves by the year difference: 29.02.2004 has no such day in 2005 and
    // becomes 28.02.2005, while Wartezeit_bis and Pachtdauer_von keep their dates and the
    // observation row is not copied.
    EXPECT_EQ(feldtext(r["Datum"]), "28.02.2005");
    EXPECT_EQ(feldtext(r["Wartezeit_bis"]), "10.03.2004");
    EXPECT_EQ(feldtext(r["Mittel_1"]), "Fox");
    EXPECT_EQ(r["Kennung"].ganzzahl(), 1);
    EXPECT_EQ(anzahl("select count(*) from PfSchutz_Beobachtungen"), 1);
    EXPECT_EQ(anzahl("select count(*) from Pacht where Jahr = 2005 and Datum = '2005-10-01' and "
                     "Pachtdauer_von = '2000-01-01'"),
              1);
    // Into an earlier year: the date moves back.
    buchungenuebernehmen(datenbank, {1}, 2004, 2002, {false, false, false, false, true, false, false});
    // Going back two years with only the Pacht flag set puts 01.10.2004 at 2002-10-01.
    EXPECT_EQ(anzahl("select count(*) from Pacht where Jahr = 2002 and Datum = '2002-10-01'"), 1);
}

TEST_F(VorjahrTest, PruefungenUndBestaetigungen) {
    M_Buchungen_aus_Vorjahr w;
    w.laden();
    auto* t0 = w.findChild<QLineEdit*>("t(0)");
    auto* t1 = w.findChild<QLineEdit*>("t(1)");
    EXPECT_EQ(t0->text(), "2006");
    EXPECT_EQ(t1->text(), "2007");
    // bez(0) shows the number of selected fields.
    EXPECT_EQ(w.findChild<QLabel*>("bez(0)")->text(), "1");

    hauptliste.leeren();
    t0->setText("2098");
    t1->setText("2099");
    // 2098 and 2099 leave 2099 after the step up, so the end year cannot pass 2099. After the
    // start year is stepped, the count reads 0 for the emptied main list.
    klick(w.findChild<QWidget*>("UpDown(1)"), "hoch");  // stays at 2099
    EXPECT_EQ(t1->text(), "2099");
    klick(w.findChild<QWidget*>("UpDown(0)"), "hoch");
    EXPECT_EQ(w.findChild<QLabel*>("bez(0)")->text(), "0");
    // Both years are now 2099, no kind is ticked and no field is selected, so all three reasons
    // come in one message.
    dialoge.meldung(
        "Die Buchungsübernahme kann nicht gestartet werden, weil...\r\n\r\n...der Zeitraum für die "
        "Buchungsübernahme darf nicht genau identisch sein und darf auch nicht über 2 Jahre später oder "
        "früher sein.\r\n...mindestens eine Maßnahme für die Buchungsübernahme ausgewählt werden muß.\r\n"
        "...keine Schläge selektiert sind.\r\n");
    klick(&w, "cmdok");

    hauptliste.zeileanfuegen({"1", "Acker", "1", "X"});
    buchung("Saat", 1, "01.04.2006", 2006);
    t0->setText("2006");
    t1->setText("2007");
    // One step up and one down bring the start back to 2006 and leave the count at 1 for the
    // re-added row, as the question expects.
    klick(w.findChild<QWidget*>("UpDown(0)"), "hoch");
    klick(w.findChild<QWidget*>("UpDown(0)"), "runter");
    w.findChild<QCheckBox*>("kon(0)")->setChecked(true);
    // Answering Nein copies nothing and shows no further message.
    dialoge.frage(frage, Antwort::Nein);
    klick(&w, "cmdok");
    // Lower case, a leading blank and an empty answer are each refused in turn, so the
    // confirmation must be typed exactly as JA.
    for (const char* antwort : {"ja", " JA", ""})
        dialoge.frage(frage, Antwort::Ja)
            .eingabe(bestaetigung, antwort)
            .meldung("Die Bestätigung war nicht korrekt. Die Buchungen wurden nicht kopiert!");
    for (int i = 0; i < 3; ++i) klick(&w, "cmdok");
    EXPECT_EQ(anzahl("select count(*) from Saat"), 1);

    // A correct JA copies the one Saat booking, reports the seven counts and then asks for the
    // main module's last bookings to be updated.
    dialoge.frage(frage, Antwort::Ja)
        .eingabe(bestaetigung, "JA")
        .meldung(
            "Es wurden folgende Buchungen ausgeführt (nur Anzahlen):\r\n\r\n 1 x Saat\r\n 0 x Ernte\r\n 0 x "
            "Düngung\r\n 0 x Pflanzenschutz\r\n 0 x Pacht\r\n 0 x Schlagkosten\r\n 0 x Bodenbearbeitungen")
        .meldung("Sie sollen nun auch die letzten Buchungen im Hauptmodul aktualisieren.");
    // The update dialog opens with only the first kind ticked, matching the kon(0) choice of the
    // copy.
    fenster.dann("M_Aktualisierungen", [](QDialog* d) {
        auto* a = static_cast<M_Aktualisierungen*>(d);
        EXPECT_TRUE(a->art(0)->isChecked());
        EXPECT_FALSE(a->art(1)->isChecked());
        EXPECT_FALSE(a->art(4)->isChecked());
        d->reject();
    });
    klick(&w, "cmdok");
    EXPECT_EQ(anzahl("select count(*) from Saat where Jahr = 2007 and Datum = '2007-04-01'"), 1);

    // A box that is no whole year never reaches the query.
    t0->setText("1*");
    // bez(0) is set to 1 by hand so that the year check is the only one left to fail.
    t1->setText("2*");
    w.findChild<QLabel*>("bez(0)")->setText("1");
    dialoge.meldung("Bitte geben Sie das Jahr als Zahl von 1900 bis 2099 ein.");
    klick(&w, "cmdok");
}

TEST_F(VorjahrTest, EinLaufVerschiebtNichtsImFenster) {
    buchung("Pacht", 1, "01.10.2006", 2006);
    M_Buchungen_aus_Vorjahr w;
    w.laden();
    w.show();
    QApplication::processEvents();
    auto* start = w.findChild<QWidget*>("cmdok");
    // The start button's place and the window size are taken after showing, so a layout shift
    // during the run would change them.
    const QPoint vorher = start->mapTo(&w, QPoint());
    const QSize groesse = w.size();
    // kon(4) is Pacht, the fifth kind, so the 2006 lease is copied into 2007.
    w.findChild<QCheckBox*>("kon(4)")->setChecked(true);
    dialoge.frage(frage, Antwort::Ja)
        .eingabe(bestaetigung, "JA")
        .meldung("Es wurden folgende Buchungen ausgeführt (nur Anzahlen):");
    klick(&w, "cmdok");
    QApplication::processEvents();
    EXPECT_EQ(anzahl("select count(*) from Pacht where Jahr = 2007"), 1);
    // The progress bar came and went in its own place.
    EXPECT_FALSE(w.findChild<QWidget*>("meter")->isVisible());
    EXPECT_EQ(start->mapTo(&w, QPoint()), vorher);
    EXPECT_EQ(w.size(), groesse);
}

}  // namespace
