// The plant-protection agent window: defaults, cost per hectare, pick lists, the save with its
// EUREPGAP question, the rename and the price recalculation.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QToolButton>

#include "masterdata/V_Stammdaten_PfSchutz.h"
#include "core/routinen.h"
#include "kulturfenstertest.h"
#include "kalenderpruefung.h"

namespace {

// Fixture for the plant-protection agent window. Its helpers seed StammPfSchutz rows and open the
// window either for a new agent or on a stored row, through the templates of Kulturfenstertest.
class PfSchutzfenster : public Kulturfenstertest {
protected:
    // Inserts one agent with the given name, unit, price, person and person count. Every other
    // column is fixed: quantity 2 per ha, stored cost per ha 7, category 'C', Herbizid 'J',
    // Wasserschutz_erlaubt 'N', Naturschutz_erlaubt lower-case 'j', and approval until 2009-12-31.
    // The price is a float, so 12.347f is what reaches Kosten_kg. The id from letzteid is
    // returned, but no test here reads it.
    qint64 mittel(const QString& name, float preis = 12, const QString& person = QString(), int anzahl = 0,
                  const QString& einheit = QStringLiteral("l")) {
        datenbank.ausfuehren(
            "insert into StammPfSchutz (Mittel, Menge_ha, Einheit, Kosten_kg, Kosten_ha, Personal_1, "
            "Anzahl_Personal_1, "
            "Anwendung_bei, Ausbringmethode, Kategorie, Herbizid, Wasserschutz_erlaubt, Naturschutz_erlaubt, "
            "Zulassung_bis) values (?, 2, ?, ?, 7, ?, ?, 'Unkraut', 'Spritzen', 'C', 'J', 'N', 'j', '2009-12-31')",
            {name, einheit, Wert(preis), person, anzahl});
        return datenbank.letzteid();
    }
    // Opens the window in change mode on the given row, passing the table StammPfSchutz and the
    // column Mittel to the base template; the default is row 1.
    std::unique_ptr<V_Stammdaten_PfSchutz> aendern(int zeile = 1) {
        return Kulturfenstertest::aendern<V_Stammdaten_PfSchutz>(QStringLiteral("StammPfSchutz"),
                                                                 QStringLiteral("Mittel"), zeile);
    }
    std::unique_ptr<V_Stammdaten_PfSchutz> neu() { return Kulturfenstertest::neu<V_Stammdaten_PfSchutz>(); }
};

}  // namespace

// Checks the empty defaults, then the live cost per hectare: quantity times price, so 2,5 × 12
// gives 30,00, written when the quantity or price field is left.
TEST_F(PfSchutzfenster, NeuZeigtDieVorgabenUndRechnetKostenJeHektar) {
    auto w = neu();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Stammdaten Pflanzenschutzmittel eingeben/ändern"));
    EXPECT_EQ(w->t(0), QString());
    EXPECT_EQ(w->t(1), QString());
    // Number formats by field: tz(0) shows three decimals, tz(1), tz(2), tz(3) and tz(7) show two,
    // and tz(4), tz(5), tz(6) and tz(8) show whole numbers.
    EXPECT_EQ(w->tz(0), QStringLiteral("0,000"));
    for (int i : {1, 2, 3, 7}) EXPECT_EQ(w->tz(i), QStringLiteral("0,00")) << i;
    for (int i : {4, 5, 6, 8}) EXPECT_EQ(w->tz(i), QStringLiteral("0")) << i;
    // A new agent starts with unit kg and category A; the save further down stores exactly these.
    EXPECT_EQ(text(w.get(), QStringLiteral("kom(0)")), QStringLiteral("kg"));
    EXPECT_EQ(text(w.get(), QStringLiteral("kom(10)")), QStringLiteral("A"));
    for (int i : {1, 7, 8, 9, 11, 14, 17, 18})
        EXPECT_EQ(text(w.get(), QStringLiteral("kom(%1)").arg(i)), QString()) << i;
    // Boxes kon(0) to kon(2) start unchecked and kon(3) and kon(4) start checked; the save below
    // stores Herbizid 'N' and Naturschutz_erlaubt 'J' from these defaults.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(kind<QCheckBox>(w.get(), QStringLiteral("kon(%1)").arg(i))->isChecked(), i >= 3) << i;
    // ok(1) is hidden for a new agent and shown in change mode, where it steps between rows.
    EXPECT_FALSE(kind<QPushButton>(w.get(), QStringLiteral("ok(1)"))->isVisible());
    EXPECT_TRUE(kind<QPushButton>(w.get(), QStringLiteral("ok(2)"))->isVisible());

    auto* menge = kind(w.get(), QStringLiteral("tz(0)"));
    auto* preis = kind(w.get(), QStringLiteral("tz(1)"));
    auto* proha = kind(w.get(), QStringLiteral("tz(2)"));
    auto* zeit = kind(w.get(), QStringLiteral("tz(3)"));
    // tippen moves the focus to its third argument when done, and that leave formats the field and
    // triggers the recalculation: 2,5 becomes 2,500 and 12 becomes 12,00.
    tippen(menge, QStringLiteral("2,5"), preis);
    tippen(preis, QStringLiteral("12"), proha);
    EXPECT_EQ(menge->text(), QStringLiteral("2,500"));
    EXPECT_EQ(preis->text(), QStringLiteral("12,00"));
    EXPECT_EQ(proha->text(), QStringLiteral("30,00"));
    // A cost typed afterwards stays until quantity or price is left again.
    tippen(proha, QStringLiteral("25"), zeit);
    EXPECT_EQ(proha->text(), QStringLiteral("25,00"));
    // Leaving the quantity again recomputes 2,5 × 12 = 30,00, overwriting the 25,00 typed by hand.
    tippen(menge, QStringLiteral("2,5"), zeit);
    EXPECT_EQ(proha->text(), QStringLiteral("30,00"));
}

// A new agent with a reason and a method but quantity 0 raises the EUREPGAP question. Nein keeps
// the window open with its input and writes nothing; Ja on ok(2) saves the row.
TEST_F(PfSchutzfenster, MengeNullFragtNachEurepgapUndNeinSchreibtNichts) {
    auto w = neu();
    // The apostrophe stays in the field, but the stored name holds a backtick instead.
    tippen(kind(w.get(), QStringLiteral("t(0)")), QStringLiteral("Bolta's"), kind(w.get(), QStringLiteral("tz(0)")));
    // Reason and method given: the quantity 0 alone raises the question.
    tippen(kind<QComboBox>(w.get(), QStringLiteral("kom(8)")), QStringLiteral("Unkraut"),
           kind(w.get(), QStringLiteral("tz(0)")));
    tippen(kind<QComboBox>(w.get(), QStringLiteral("kom(17)")), QStringLiteral("Spritzen"),
           kind(w.get(), QStringLiteral("tz(0)")));
    // The expected question is registered with its answer before the click that raises it.
    dialoge.frage(
        QStringLiteral("Laut EUREPGAP sind die Werte Anwendungsgrund, Ausbringmethode und Menge Pflichtfelder. "
                       "Im aktuellen Stammdatensatz sind nicht alle dieser Werte eingetragen. Soll die Buchung "
                       "trotzdem ausgeführt werden?"),
        Antwort::Nein);
    klick(w.get(), QStringLiteral("ok(0)"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from StammPfSchutz")), 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->t(0), QStringLiteral("Bolta's"));

    const int ton = quittungstonanzahl();
    // A leading part of the question text is enough for the check here.
    dialoge.frage(QStringLiteral("Laut EUREPGAP"), Antwort::Ja);
    // Each save here gives exactly one acknowledgement sound, so the count rises by 1.
    klick(w.get(), QStringLiteral("ok(2)"));
    EXPECT_EQ(quittungstonanzahl(), ton + 1);
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from StammPfSchutz"));
    ASSERT_EQ(rs.anzahl(), 1);
    EXPECT_EQ(rs.feld(QStringLiteral("Mittel")).text(), QStringLiteral("Bolta`s"));
    EXPECT_EQ(rs.feld(QStringLiteral("Einheit")).text(), QStringLiteral("kg"));
    EXPECT_EQ(rs.feld(QStringLiteral("Kategorie")).text(), QStringLiteral("A"));
    EXPECT_EQ(rs.feld(QStringLiteral("Herbizid")).text(), QStringLiteral("N"));
    EXPECT_EQ(rs.feld(QStringLiteral("Naturschutz_erlaubt")).text(), QStringLiteral("J"));
    // No approval date was typed, so Zulassung_bis is stored as null, not as an empty date.
    EXPECT_TRUE(rs.feld(QStringLiteral("Zulassung_bis")).istNull());
    EXPECT_EQ(rs.feld(QStringLiteral("Menge_ha")).zahl(), 0);
    // Saved in "Neu": the window is empty again for the next agent.
    EXPECT_EQ(w->t(0), QString());

    // The same name in other letter case is refused.
    w->setzet(0, QStringLiteral("BOLTA`S"));
    // The duplicate check ignores letter case: 'BOLTA`S' matches the stored 'Bolta`s'. An empty
    // name is then refused with the mandatory-field message.
    dialoge.meldung(QStringLiteral("Das Pflanzenschutzmittel existiert bereits."));
    klick(w.get(), QStringLiteral("ok(0)"));
    dialoge.meldung(QStringLiteral("Das Pflanzenschutzmittel muß eingegeben werden."));
    w->setzet(0, QString());
    klick(w.get(), QStringLiteral("ok(0)"));
}

// Change mode shows the stored values of row 1. Values the window has no choice for, such as the
// unit 'L' beside the list's 'l', are kept.
TEST_F(PfSchutzfenster, AendernZeigtDenSatzUndHaeltUnbekannteWerte) {
    // Alpha has a person but Anzahl_Personal_1 0; Beta has the count 2. This pair shows where the
    // count shown comes from.
    mittel(QStringLiteral("Alpha"), 12.347f, QStringLiteral("Hans"), 0, QStringLiteral("L"));
    mittel(QStringLiteral("Beta"), 5, QStringLiteral("Hans"), 2);
    auto w = aendern();
    EXPECT_EQ(w->t(0), QStringLiteral("Alpha"));
    // The ISO date 2009-12-31 is shown in German form.
    EXPECT_EQ(w->t(1), QStringLiteral("31.12.2009"));
    EXPECT_EQ(w->tz(0), QStringLiteral("2,000"));
    // 12.347 is shown rounded to two decimals, as 12,35.
    EXPECT_EQ(w->tz(1), QStringLiteral("12,35"));
    EXPECT_EQ(w->tz(2), QStringLiteral("7,00"));  // the stored cost, not the product
    EXPECT_EQ(w->tz(4), QStringLiteral("1"));     // a named person counts one
    EXPECT_EQ(text(w.get(), QStringLiteral("kom(0)")), QStringLiteral("L"));
    EXPECT_EQ(text(w.get(), QStringLiteral("kom(10)")), QStringLiteral("C"));
    EXPECT_EQ(text(w.get(), QStringLiteral("kom(1)")), QStringLiteral("Hans"));
    EXPECT_TRUE(kind<QCheckBox>(w.get(), QStringLiteral("kon(0)"))->isChecked());
    EXPECT_FALSE(kind<QCheckBox>(w.get(), QStringLiteral("kon(3)"))->isChecked());
    EXPECT_FALSE(kind<QCheckBox>(w.get(), QStringLiteral("kon(4)"))->isChecked());  // lower-case j
    EXPECT_TRUE(kind<QPushButton>(w.get(), QStringLiteral("ok(1)"))->isVisible());

    // Saved unchanged: the price shown is the old price, nothing is asked, the unit stays "L".
    klick(w.get(), QStringLiteral("ok(2)"));
    EXPECT_EQ(datenbank.wert("select Einheit from StammPfSchutz where Mittel = 'Alpha'").text(), QStringLiteral("L"));
    // The stored price becomes the shown 12,35, not the 12.347 stored before.
    EXPECT_DOUBLE_EQ(datenbank.wert("select Kosten_kg from StammPfSchutz where Mittel = 'Alpha'").zahl(), 12.35);
    EXPECT_EQ(w->t(0), QStringLiteral("Beta"));
    EXPECT_EQ(w->tz(4), QStringLiteral("2"));
    EXPECT_EQ(text(w.get(), QStringLiteral("kom(0)")), QStringLiteral("l"));
    // On from the last row to the first.
    klick(w.get(), QStringLiteral("ok(2)"));
    EXPECT_EQ(w->t(0), QStringLiteral("Alpha"));
}

// Renaming 'Alt' to 'Neu' while raising the price from 12 to 13. Bookings, cultivation planning
// and stock rows of the plant-protection group take the new name; fertiliser, seed and Düngung
// rows keep 'Alt'. Costs are recalculated only from the date typed.
TEST_F(PfSchutzfenster, UmbenennungUndPreisAbDatum) {
    mittel(QStringLiteral("Alt"));
    // Writes one Pflanzenschutz booking of 1 ha with agent 'Alt' in the given column and quantity
    // 2 in the matching quantity column. The number is the last character of the column name, so
    // "Mittel_3" fills Mittel_3 and Menge_3.
    const auto buchung = [](const char* datum, const char* spalte) {
        datenbank.ausfuehren(
            QStringLiteral("insert into Pflanzenschutz (Datum, Fläche_ha, %1, Menge_%2) values (?, 1, 'Alt', 2)")
                .arg(QString::fromUtf8(spalte), QString::fromUtf8(spalte).right(1)),
            {Wert::datum(QString::fromUtf8(datum))});
    };
    // One booking before, one on and one after the cut-off date entered below.
    buchung("28.02.2007", "Mittel_1");
    buchung("01.03.2007", "Mittel_3");
    buchung("12.03.2007", "Mittel_5");
    datenbank.ausfuehren(
        "insert into Anbauplanung (Erf_PfSchutz_1, Erf_PfSchutz_2, Erf_PfSchutz_3) values ('Alt', 'Alt', 'Alt')");
    datenbank.ausfuehren(
        "insert into Lagerartikel (Warengruppe, Artikel) values ('Pflanzenschutzmittel', 'Alt'), ('Düngemittel', "
        "'Alt')");
    datenbank.ausfuehren(
        "insert into Lagerbuchungen (Warengruppe, Artikel) values ('Pflanzenschutzmittel', 'Alt'), ('Saatgut', 'Alt')");
    datenbank.ausfuehren("insert into Düngung (Mittel_1) values ('Alt')");

    auto w = aendern();
    auto* preis = kind(w.get(), QStringLiteral("tz(1)"));
    tippen(kind(w.get(), QStringLiteral("t(0)")), QStringLiteral("Neu"), preis);
    tippen(preis, QStringLiteral("13"), kind(w.get(), QStringLiteral("tz(3)")));
    dialoge.frage(
        QStringLiteral("Das Pflanzenschutzmittel wurde von Alt auf Neu geändert. Soll die Änderung auch auf die "
                       "Maßnahmenbuchungen ausgeführt werden?"),
        Antwort::Ja);
    // 0103 is read as 01.03.2007, as 0503 becomes 05.03.2007 in the date test; the bookings of
    // 01.03 and 12.03 count, giving the 2 reported.
    dialoge.eingabe(
        QStringLiteral("Der Preis je dt wurde geändert von 12,00 auf 13,00. Falls der neue Kostensatz auf die "
                       "Buchungen übertragen werden soll, dann geben Sie jetzt bitte an, ab welchem Datum die "
                       "Buchungen neu berechnet werden sollen!"),
        QStringLiteral("0103"));
    dialoge.meldung(QStringLiteral("Es wurden 2 Buchungen aktualisiert!"));
    // ok(0) saves the change and closes the window.
    klick(w.get(), QStringLiteral("ok(0)"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dialoge.gezeigt.last().text, QStringLiteral("Es wurden 2 Buchungen aktualisiert!"));

    EXPECT_EQ(anzahl("select count(*) from Pflanzenschutz where 'Neu' in (Mittel_1, Mittel_3, Mittel_5)"), 3);
    // The two recalculated bookings get 13 × quantity 2 = 26. The February booking matches none of
    // the conditions, so the count is 2.
    EXPECT_EQ(anzahl("select count(*) from Pflanzenschutz where Kosten_1_kg = 13 or Kosten_3 = 26 or Kosten_5 = 26"),
              2);
    EXPECT_EQ(anzahl("select count(*) from Pflanzenschutz where Datum < '2007-03-01' and Kosten_1 is null"), 1);
    EXPECT_EQ(anzahl("select count(*) from Anbauplanung where Erf_PfSchutz_1 = 'Neu' and Erf_PfSchutz_2 = 'Neu' and "
                     "Erf_PfSchutz_3 = 'Neu'"),
              1);
    EXPECT_EQ(anzahl("select count(*) from Lagerartikel where Artikel = 'Neu'"), 1);
    // Only the Pflanzenschutzmittel group is renamed in stock articles and stock bookings; the
    // same name under other groups, and in Düngung, stays.
    EXPECT_EQ(anzahl("select count(*) from Lagerartikel where Warengruppe = 'Düngemittel' and Artikel = 'Alt'"), 1);
    EXPECT_EQ(
        anzahl("select count(*) from Lagerbuchungen where Artikel = 'Neu' and Warengruppe = 'Pflanzenschutzmittel'"),
        1);
    EXPECT_EQ(anzahl("select count(*) from Lagerbuchungen where Warengruppe = 'Saatgut' and Artikel = 'Alt'"), 1);
    EXPECT_EQ(anzahl("select count(*) from Düngung where Mittel_1 = 'Alt'"), 1);
}

// Combo boxes trim their text, cut it to the column and add new entries to their pick lists.
TEST_F(PfSchutzfenster, KombisKuerzenLegenAnUndErweiternIhreListen) {
    datenbank.ausfuehren("insert into StammPersonal (Name_Person) values ('Hans')");
    auto w = neu();
    auto* person = kind<QComboBox>(w.get(), QStringLiteral("kom(1)"));
    auto* person2 = kind<QComboBox>(w.get(), QStringLiteral("kom(2)"));
    auto* anzahl1 = kind(w.get(), QStringLiteral("tz(4)"));
    auto* grund = kind<QComboBox>(w.get(), QStringLiteral("kom(8)"));

    // A person known: nothing asked, the count becomes 1 at the first character.
    tippen(person, QStringLiteral("  Hans  "), grund);
    EXPECT_EQ(person->currentText(), QStringLiteral("Hans"));
    EXPECT_EQ(anzahl1->text(), QStringLiteral("1"));
    tippen(person, QString(), grund);
    EXPECT_EQ(anzahl1->text(), QStringLiteral("0"));

    // An unknown person raises a question; Ja stores the name with a backtick in StammPersonal and
    // adds it to both person boxes.
    dialoge.frage(
        QStringLiteral("Die Person O`Neill existiert noch nicht in den Stammdaten. Soll diese jetzt eingetragen "
                       "werden?"),
        Antwort::Ja);
    dialoge.meldung(QStringLiteral("Die Person wurde in die Stammdaten"));
    tippen(person2, QStringLiteral("O'Neill"), grund);
    EXPECT_GE(person->findText(QStringLiteral("O`Neill")), 0);
    EXPECT_GE(person2->findText(QStringLiteral("O`Neill")), 0);
    EXPECT_EQ(anzahl("select count(*) from StammPersonal where Name_Person = 'O`Neill'"), 1);

    // Active ingredients go silently into their pick list and all three boxes.
    auto* wirkstoff = kind<QComboBox>(w.get(), QStringLiteral("kom(15)"));
    // The entry is cut to 20 characters, so "Glyphosat mit sehr l" is kept. It is stored at once
    // in Liste_Wirkstoff and offered in boxes 14, 15 and 16.
    tippen(wirkstoff, QStringLiteral("Glyphosat mit sehr langem Namen"), grund);
    EXPECT_EQ(wirkstoff->currentText(), QStringLiteral("Glyphosat mit sehr l"));
    EXPECT_EQ(anzahl("select count(*) from Liste_Wirkstoff where Inhalt = 'Glyphosat mit sehr l'"), 1);
    for (int i : {14, 15, 16})
        EXPECT_GE(kind<QComboBox>(w.get(), QStringLiteral("kom(%1)").arg(i))
                      ->findText(QStringLiteral("Glyphosat mit sehr l")),
                  0);

    // A reason of use stays in its own list until the save.
    tippen(grund, QStringLiteral("Ackerfuchsschwanz"), person);
    EXPECT_GE(grund->findText(QStringLiteral("Ackerfuchsschwanz")), 0);
    EXPECT_EQ(anzahl("select count(*) from StammPfSchutz"), 0);
}

// Four digits ddmm complete to a date in 2007, and an unreadable entry empties the field. The
// calendar button toggles the calendar, which opens on 15.03.2007 here. Picking a date fills the
// field and hides the calendar.
TEST_F(PfSchutzfenster, ZulassungsdatumAusTippenUndKalender) {
    auto w = neu();
    auto* datum = kind(w.get(), QStringLiteral("t(1)"));
    auto* wartezeit = kind(w.get(), QStringLiteral("tz(6)"));
    tippen(datum, QStringLiteral("0503"), wartezeit);
    EXPECT_EQ(datum->text(), QStringLiteral("05.03.2007"));
    tippen(datum, QStringLiteral("123"), wartezeit);
    EXPECT_EQ(datum->text(), QString());

    auto* kalender = kind<QCalendarWidget>(w.get(), QStringLiteral("calend"));
    EXPECT_FALSE(kalender->isVisible());
    klick(w.get(), QStringLiteral("calender(0)"));
    EXPECT_EQ(kalenderfehler(kalender, datum), "");
    EXPECT_EQ(kalender->selectedDate(), QDate(2007, 3, 15));
    emit kalender->clicked(QDate(2008, 6, 30));
    EXPECT_EQ(datum->text(), QStringLiteral("30.06.2008"));
    EXPECT_FALSE(kalender->isVisible());
    klick(w.get(), QStringLiteral("calender(0)"));
    // A second click on the button closes the calendar it opened.
    klick(w.get(), QStringLiteral("calender(0)"));
    EXPECT_FALSE(kalender->isVisible());
}
