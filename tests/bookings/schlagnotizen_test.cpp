// Field notes: one note per marked field after the questions, a changed note stays on its field.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "bookings/M_Massnahmen_Schlagnotizen.h"
#include "bookings/buchungsliste.h"
#include "buchungslistentest.h"
#include "core/routinen.h"

namespace {

// Each test starts with three fields and with field 1 as the current row.
class SchlagnotizenTest : public BuchungslistenTest {
protected:
    void SetUp() override {
        BuchungslistenTest::SetUp();
        schlag(1, "Acker", "1");
        schlag(2, "Wiese", "2");
        schlag(3, "Feld", "3");
        hauptliste.setzeaktuellezeile(1);
    }
};

TEST_F(SchlagnotizenTest, NeuAufDreiMarkiertenSchlaegen) {
    for (int z : {1, 2, 3}) hauptliste.markieren(z, true);
    bearbeitungsmodus = "Neu";
    M_Massnahmen_Schlagnotizen w;
    w.laden();
    EXPECT_EQ(w.windowTitle(), "Maßnahmen Schlagnotizen eingeben/ändern");
    EXPECT_EQ(w.findChild<QLabel*>("bezschlag(2)")->text(), "2,5000");
    EXPECT_TRUE(w.findChild<QCheckBox*>("konverteilen(0)")->isVisibleTo(&w));
    EXPECT_EQ(w.findChild<QLineEdit*>("t(0)")->text(), "15.03.2007");
    w.findChild<QComboBox*>("kom(0)")->setEditText("Unkraut");
    w.findChild<QPlainTextEdit*>("t(1)")->setPlainText("Distel's am Rand");
    // With several fields marked but no tick, the save first sets the distribution tick itself and
    // then asks. A No writes nothing.
    dialoge
        .meldung(
            "Sie haben mehrere Schläge markiert aber die Übertragung auf die markierten Schläge noch nicht "
            "aktiviert. Diese wird jetzt aktiviert (links unten).")
        .frage("Soll die Buchung wirklich auf die 3 markierten Schläge übertragen werden?", Antwort::Nein);
    klick(&w, "ok(2)");
    EXPECT_EQ(anzahl("select count(*) from Schlagnotizen"), 0);
    dialoge.frage("Soll die Buchung wirklich auf die 3 markierten Schläge übertragen werden?", Antwort::Ja);
    // A Yes writes one note per marked field, with the apostrophe stored as a backtick.
    klick(&w, "ok(2)");  // saves and stays for a further note
    EXPECT_EQ(anzahl("select count(*) from Schlagnotizen where Datum = '2007-03-15' and Stichwort = 'Unkraut' and "
                     "Notiz = 'Distel`s am Rand'"),
              3);
    EXPECT_EQ(anzahl("select count(distinct Kennung) from Schlagnotizen"), 3);
    // The keyword joins the list, and the note box is cleared for the next note.
    EXPECT_EQ(w.findChild<QComboBox*>("kom(0)")->findText("Unkraut"), 0);
    EXPECT_EQ(w.findChild<QPlainTextEdit*>("t(1)")->toPlainText(), "");
    EXPECT_EQ(buchungsverlauf[0], "");  // notes cannot be undone
}

TEST_F(SchlagnotizenTest, OhneMarkierungUndAendernBleibtAufDemSchlag) {
    bearbeitungsmodus = "Neu";
    {
        M_Massnahmen_Schlagnotizen w;
        w.laden();
        w.findChild<QLineEdit*>("t(0)")->setText("");
        dialoge.meldung("Das Datum muß eingegeben werden!");
        klick(&w, "ok(0)");
        // "0103" gets past the date check, and the save then stops because no field is marked.
        w.findChild<QLineEdit*>("t(0)")->setText("0103");
        dialoge.meldung("Bitte markieren Sie zuerst den Schlag");
        klick(&w, "ok(0)");
    }
    const qint64 a = buchung("Schlagnotizen", 1, "01.03.2007", 0, "Stichwort, Notiz", {Wert("A"), Wert("alt")});
    const qint64 b = buchung("Schlagnotizen", 1, "02.03.2007", 0, "Stichwort, Notiz", {Wert("B"), Wert("zwei")});
    // The list holds two notes on field 1, and the second one is open.
    EinfacheBuchungsliste liste({a, b}, 1);
    offenebuchungslistesetzen(&liste);
    // In "Ändern" the marked field 2 is ignored, and the note stays on field 1.
    hauptliste.markieren(2, true);  // another field marked
    bearbeitungsmodus = "Ändern";
    M_Massnahmen_Schlagnotizen w;
    w.laden();
    EXPECT_EQ(w.findChild<QPlainTextEdit*>("t(1)")->toPlainText(), "zwei");
    w.findChild<QPlainTextEdit*>("t(1)")->setPlainText("neu");
    w.findChild<QComboBox*>("kom(0)")->setEditText("Aussaat");
    klick(&w, "ok(2)");  // on the last note: on to the first
    // A new keyword joins the sorted list in its place.
    EXPECT_EQ(w.findChild<QComboBox*>("kom(0)")->findText("Aussaat"), 1);
    EXPECT_EQ(anzahl("select count(*) from Schlagnotizen where ID = ? and Notiz = 'neu' and Kennung = 1", {Wert(b)}),
              1);
    EXPECT_EQ(w.findChild<QPlainTextEdit*>("t(1)")->toPlainText(), "alt");
    EXPECT_EQ(anzahl("select count(*) from Schlagnotizen"), 2);
    // The list is local, so the pointer is cleared before the list goes out of scope.
    offenebuchungslistesetzen(nullptr);
}

// With real keystrokes and a mouse click, the invalid 30.02.2027 gives exactly one message, and
// the date box is emptied.
TEST_F(SchlagnotizenTest, UngueltigesDatumEinOkEineAntwort) {
    hauptliste.markieren(1, true);
    bearbeitungsmodus = "Neu";
    M_Massnahmen_Schlagnotizen w;
    w.laden();
    w.show();
    // The window is made active so that the keystrokes reach the focused date box.
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    auto* datum = w.findChild<QLineEdit*>("t(0)");
    auto* ok = w.findChild<QPushButton*>("ok(0)");
    datum->setFocus();
    datum->selectAll();
    QTest::keyClicks(datum, "30.02.2027");
    dialoge.meldung("Das Datum muß eingegeben werden!");
    QTest::mouseClick(ok, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(datum->text(), "");
    EXPECT_EQ(anzahl("select count(*) from Schlagnotizen"), 0);
}

}  // namespace
