/*
 * Drives the Raster grid widget through its public calls and simulated user input. In every test a
 * QAbstractItemModelTester watches the grid's model and stops fatally on any inconsistency. The
 * tests cover unbound rows built from tab text and sorting of numbers, dates and German text. They
 * check marks that stay apart from the current row and follow their rows through a sort, mouse
 * clicks, column widths kept in QSettings and nested paint suspension. A grid bound to a database
 * query must write edits, new rows and deletions straight into the table. The grid's own calls
 * count rows and columns from 1 and use 0 for none, while the model's index() counts from 0.
 */
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/globale.h"
#include "platform/raster.h"
#include "tevtest.h"

namespace {

class RasterTest : public TevTest {
protected:
    // Each test gets a fresh grid, and the model tester is attached only after the grid exists.
    void SetUp() override {
        TevTest::SetUp();
        raster = std::make_unique<Raster>();
        tester = std::make_unique<QAbstractItemModelTester>(raster->modell(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    // The tester watches the grid's model, so it is destroyed before the grid to avoid watching a
    // deleted model.
    void TearDown() override {
        tester.reset();
        raster.reset();
        TevTest::TearDown();
    }
    // Columns 1 to 3 are keyed Schlag, Fläche and Datum, and only Fläche is right-aligned.
    void dreispalten() {
        raster->spalteanfuegen("Schlag", "Schlag");
        raster->spalteanfuegen("Fläche", "Fläche", Qt::AlignRight);
        raster->spalteanfuegen("Datum", "Datum");
    }
    // The open cell editor (a closed one lingers hidden until it is deleted).
    QLineEdit* editor() const {
        for (auto* e : raster->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    // Reads column s from row 1 down, so the list shows the display order after a sort.
    QStringList spalte(int s) const {
        QStringList r;
        for (int z = 1; z <= raster->zeilenanzahl(); ++z) r << raster->zelle(s, z);
        return r;
    }
    std::unique_ptr<Raster> raster;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(RasterTest, UngebundenZeilenAusTabText) {
    dreispalten();
    raster->zeileanfuegen("Acker\t1,5\t01.02.2007\t");
    // A row with fewer cells than columns leaves the rest empty, as the Datum check for row 2
    // shows.
    raster->zeileanfuegen("Wiese");
    raster->zeileanfuegen("Koppel\t2\t\tÜberhang");  // a fourth cell gets a column
    EXPECT_EQ(raster->zeilenanzahl(), 3);
    EXPECT_EQ(raster->spaltenanzahl(), 4);
    EXPECT_EQ(raster->zelle("fläche", 1), "1,5");  // column keys are case-blind
    EXPECT_EQ(raster->zelle("Datum", 2), "");
    EXPECT_EQ(raster->zelle(4, 3), "Überhang");
    // An unknown key and a row past the end both read as empty text instead of failing.
    EXPECT_EQ(raster->zelle("gibtsnicht", 1), "");
    EXPECT_EQ(raster->zelle("Schlag", 4), "");
    EXPECT_EQ(raster->spaltenueberschrift(2), "Fläche");
    EXPECT_EQ(raster->spaltenausrichtung(2), Qt::AlignRight);
    // Adding rows makes none of them current, and 0 stands for no current row.
    EXPECT_EQ(raster->aktuellezeile(), 0);

    // With false only the rows go and the columns stay, while the default call drops the columns
    // as well.
    raster->leeren(false);
    EXPECT_EQ(raster->zeilenanzahl(), 0);
    EXPECT_EQ(raster->spaltenanzahl(), 4);
    raster->leeren();
    EXPECT_EQ(raster->spaltenanzahl(), 0);
}

TEST_F(RasterTest, SortiertZahlenDatenUndTexteWieAngezeigt) {
    dreispalten();
    for (const char* z :
         {"Zwiebel\t10\t02.01.2008", "äcker\t9,5\t31.12.2007", "Bach\t\t15.06.2007", "Acker\t1.000\t01.01.2006"})
        raster->zeileanfuegen(QString::fromUtf8(z));
    // zustand 1 sorts ascending and 2 descending, as each pair of cases for the same column shows
    // with reversed lists.
    struct Fall {
        int spalte, zustand;
        QStringList schlaege;
    };
    const Fall faelle[] = {
        {1, 1, {"Acker", "äcker", "Bach", "Zwiebel"}},  // German order: ä beside a
        {1, 2, {"Zwiebel", "Bach", "äcker", "Acker"}},
        {2, 1, {"Bach", "äcker", "Zwiebel", "Acker"}},  // empty first, then by value: 9,5 < 10 < 1.000
        {3, 1, {"Acker", "Bach", "äcker", "Zwiebel"}},  // dates by date, not by text
        {3, 2, {"Zwiebel", "äcker", "Bach", "Acker"}},
    };
    for (const auto& f : faelle) {
        // A fresh spy for each case, so the count below covers only this case's sort.
        QSignalSpy sortiert(raster.get(), &Raster::sortiert);
        raster->sortieren(f.spalte, f.zustand);
        EXPECT_EQ(spalte(1), f.schlaege) << f.spalte << "/" << f.zustand;
        // Sorting one column resets the state of every other column to 0.
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(raster->sortierzustand(s), s == f.spalte ? f.zustand : 0);
        EXPECT_EQ(sortiert.count(), 0);  // only the user's click reports a finished sort
    }
}

TEST_F(RasterTest, KopfklickSortiertAbwechselndUndMeldetEs) {
    dreispalten();
    raster->zeileanfuegen("B\t1");
    raster->zeileanfuegen("A\t2");
    raster->resize(600, 300);
    QSignalSpy sortiert(raster.get(), &Raster::sortiert);
    // Emitting the header's click signal stands in for a user click on the first column, and the
    // first click sorts ascending.
    emit raster->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(raster->sortierzustand(1), 1);
    EXPECT_EQ(spalte(1), (QStringList{"A", "B"}));
    // A second click on the same column switches it to descending.
    emit raster->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(raster->sortierzustand(1), 2);
    EXPECT_EQ(spalte(1), (QStringList{"B", "A"}));
    // Unlike a direct sortieren call, each click-driven sort emits sortiert, giving two for two
    // clicks.
    EXPECT_EQ(sortiert.count(), 2);
}

TEST_F(RasterTest, MarkierungUnabhaengigVonAktuellerZeileUndFolgtDerSortierung) {
    dreispalten();
    for (const char* z : {"C", "A", "D", "B"}) raster->zeileanfuegen(z);
    QSignalSpy geaendert(raster.get(), &Raster::auswahlgeaendert);

    // Marking rows 3 and then 1 leaves the current row at 0, so marking does not move the current
    // row.
    raster->markieren(3, true);
    raster->markieren(1, true);
    EXPECT_EQ(raster->aktuellezeile(), 0);
    raster->setzeaktuellezeile(2);
    EXPECT_EQ(raster->aktuellezeile(), 2);
    ASSERT_EQ(raster->markiertanzahl(), 2);
    EXPECT_EQ(raster->markiertezeile(0), 3);  // in marking order
    EXPECT_EQ(raster->markiertezeile(1), 1);
    // Asking for a mark past the marked count yields 0.
    EXPECT_EQ(raster->markiertezeile(2), 0);
    EXPECT_FALSE(raster->istmarkiert(2));
    // GE rather than EQ, so the check allows more than one emission per change.
    EXPECT_GE(geaendert.count(), 3);

    raster->sortieren(1, 1);  // A B C D: the marks stay on C and D
    EXPECT_EQ(raster->zelle(1, raster->markiertezeile(0)), "D");
    EXPECT_EQ(raster->zelle(1, raster->markiertezeile(1)), "C");
    // Row 2 was current and held A, which the sort moves to row 1, so the current row follows its
    // content too.
    EXPECT_EQ(raster->zelle(1, raster->aktuellezeile()), "A");

    raster->markieren(4, false);  // D
    ASSERT_EQ(raster->markiertanzahl(), 1);
    EXPECT_EQ(raster->zelle(1, raster->markiertezeile(0)), "C");
    raster->zeileloeschen(3);  // C goes, with its mark
    EXPECT_EQ(raster->markiertanzahl(), 0);

    // An out-of-range row clears the current row to 0 and does not keep the previous one.
    raster->setzeaktuellezeile(99);
    EXPECT_EQ(raster->aktuellezeile(), 0);
    // With rows A, B, D left, the Schlag key matches b against B regardless of case, and row 2 is
    // returned and made current.
    EXPECT_EQ(raster->findeersten({{"Schlag", "b"}}), 2);
    EXPECT_EQ(raster->aktuellezeile(), 2);
    // No match returns 0 and leaves the current row where it was.
    EXPECT_EQ(raster->findeersten({{"Schlag", "X"}}), 0);
    EXPECT_EQ(raster->aktuellezeile(), 2);
}

TEST_F(RasterTest, VieleZeilenInEinemSchrittMarkieren) {
    dreispalten();
    for (int i = 0; i < 8; ++i) raster->zeileanfuegen(QString(QChar('A' + i)));
    raster->markieren(6, true);
    // Rows already marked keep their place; new ones follow in row order; rows out of range
    // and duplicates change nothing.
    raster->markieren(QList<int>{5, 2, 3, 6, 0, 99, 2}, true);
    // Row 6 was marked first. From the list, 2, 3 and 5 are added in row order, while 6, 0, 99 and
    // the second 2 add nothing, giving 6, 2, 3, 5.
    ASSERT_EQ(raster->markiertanzahl(), 4);
    EXPECT_EQ(raster->markiertezeile(0), 6);
    EXPECT_EQ(raster->markiertezeile(1), 2);
    EXPECT_EQ(raster->markiertezeile(2), 3);
    EXPECT_EQ(raster->markiertezeile(3), 5);
    EXPECT_FALSE(raster->istmarkiert(4));
    // Unmarking 2, 3 and the never-marked 4 leaves 6 and 5 in their earlier order.
    raster->markieren(QList<int>{2, 3, 4}, false);
    ASSERT_EQ(raster->markiertanzahl(), 2);
    EXPECT_EQ(raster->markiertezeile(0), 6);
    EXPECT_EQ(raster->markiertezeile(1), 5);
    raster->sortieren(1, 2);  // H..A: the marks follow their rows
    // Before the sort, row 6 held F and row 5 held E.
    EXPECT_EQ(raster->zelle(1, raster->markiertezeile(0)), "F");
    EXPECT_EQ(raster->zelle(1, raster->markiertezeile(1)), "E");
}

TEST_F(RasterTest, MausklicksMeldenDenKnopfRechtsBewegtNichts) {
    dreispalten();
    for (const char* z : {"A", "B", "C"}) raster->zeileanfuegen(z);
    raster->resize(600, 300);
    raster->show();
    QSignalSpy klick(raster.get(), &Raster::mausgeklickt);
    // visualRect takes a 0-based model index, so index(1, 0) is grid row 2.
    const QPoint zeile2 = raster->visualRect(raster->modell()->index(1, 0)).center();
    // A plain left click makes the row current and marks only that row.
    QTest::mouseClick(raster->viewport(), Qt::LeftButton, {}, zeile2);
    EXPECT_EQ(raster->aktuellezeile(), 2);
    EXPECT_EQ(raster->markiertanzahl(), 1);
    const QPoint zeile3 = raster->visualRect(raster->modell()->index(2, 0)).center();
    // The right click changes neither the current row nor the marks, yet it still emits
    // mausgeklickt, as the count of three shows.
    QTest::mouseClick(raster->viewport(), Qt::RightButton, {}, zeile3);
    EXPECT_EQ(raster->aktuellezeile(), 2);
    EXPECT_EQ(raster->markiertezeile(0), 2);
    // With Ctrl held, the left click adds row 3 to the marks instead of replacing them.
    QTest::mouseClick(raster->viewport(), Qt::LeftButton, Qt::ControlModifier, zeile3);
    EXPECT_EQ(raster->markiertanzahl(), 2);
    ASSERT_EQ(klick.count(), 3);
    // Only the first argument of the first two signals is checked: 1 for the left click and 2 for
    // the right click.
    EXPECT_EQ(klick[0][0].toInt(), 1);
    EXPECT_EQ(klick[1][0].toInt(), 2);
}

TEST_F(RasterTest, SpaltenbreitenImBenutzerspeicher) {
    QTemporaryDir ablage;
    // Pointing both user-scope formats at a temporary folder keeps the test away from the real
    // user settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ablage.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ablage.path());
    dreispalten();
    QSignalSpy breite(raster.get(), &Raster::spaltenbreitegeaendert);
    raster->setzespaltenbreite(1, 120);
    raster->setzespaltenbreite(2, 45);
    raster->setzespaltenbreite(3, 77);
    EXPECT_EQ(breite.count(), 0);  // only the user's drag reports a width
    raster->breitenspeichern("datali");
    // Widths are stored in column order as one semicolon-joined string under ColWidths in the
    // TEV70/datali settings.
    EXPECT_EQ(QSettings("TEV70", "datali").value("ColWidths").toString(), "120;45;77");

    Raster anderes;
    anderes.spalteanfuegen("a");
    anderes.spalteanfuegen("b");
    // Another grid with two columns takes the stored widths by position, 120 and 45.
    anderes.breitenladen("datali");
    EXPECT_EQ(anderes.spaltenbreite(1), 120);
    EXPECT_EQ(anderes.spaltenbreite(2), 45);

    raster->horizontalHeader()->resizeSection(0, 99);  // as a drag does
    ASSERT_EQ(breite.count(), 1);
    // The signal reports the 1-based column and the new width, so header section 0 is column 1.
    EXPECT_EQ(breite[0][0].toInt(), 1);
    EXPECT_EQ(breite[0][1].toInt(), 99);
}

TEST_F(RasterTest, ZeichnenAussetzenUndFortsetzenVerschachtelt) {
    raster->zeichnenaussetzen();
    raster->zeichnenaussetzen();
    raster->zeichnenfortsetzen();
    // Suspension nests: after two suspends, one resume still leaves updates off, and only the
    // second turns them on again.
    EXPECT_FALSE(raster->updatesEnabled());
    raster->zeichnenfortsetzen();
    EXPECT_TRUE(raster->updatesEnabled());
}

TEST_F(RasterTest, GebundenSchreibtAenderungenSofortInDieTabelle) {
    datenbank.ausfuehren("insert into Nemathoden (Datum, Bemerkung, Kennung) values (?, ?, ?)",
                         {Wert::datum("05.03.2007"), "befallen", 7});
    datenbank.ausfuehren("insert into Nemathoden (Datum, Bemerkung, Kennung) values (?, ?, ?)",
                         {Wert::datum("01.04.2006"), "frei", 7});
    // Binding to the parameterised select * yields three columns, with Datum first.
    raster->binden(datenbank.abfrage("select * from Nemathoden where Kennung = ?", {7}));
    raster->setzebearbeitbar(true);
    ASSERT_EQ(raster->spaltenanzahl(), 3);
    EXPECT_EQ(raster->spaltenueberschrift(1), "Datum");
    EXPECT_EQ(raster->zelle("Datum", 1), "05.03.2007");
    EXPECT_EQ(raster->zelle("Kennung", 2), "7");

    // Ascending by date puts the 01.04.2006 row, frei, first.
    raster->sortieren("Datum", 1);
    EXPECT_EQ(raster->zelle("Bemerkung", 1), "frei");

    // A typed date becomes a date in the table and comes back formatted.
    EXPECT_TRUE(raster->setzezelle("Datum", 1, "2.4.2006"));
    // The typed 2.4.2006 is stored as a date, so the frei row in the table now equals 02.04.2006.
    EXPECT_EQ(raster->zelle("Datum", 1), "02.04.2006");
    EXPECT_EQ(
        datenbank
            .wert("select count(*) from Nemathoden where Datum = ? and Bemerkung = 'frei'", {Wert::datum("02.04.2006")})
            .ganzzahl(),
        1);

    // A value the table refuses leaves the row as it was.
    dialoge.meldung("kein gültiges Datum");
    // 31.02.2006 is no real date, so setzezelle returns false and the cell keeps 02.04.2006.
    EXPECT_FALSE(raster->setzezelle("Datum", 1, "31.02.2006"));
    EXPECT_EQ(raster->zelle("Datum", 1), "02.04.2006");

    // neuezeile takes starting values by column key and returns the new 1-based row, which is 3
    // after two rows.
    const int neu = raster->modell()->neuezeile({{"Kennung", Wert(7)}});
    ASSERT_EQ(neu, 3);
    // The new row is in the table already, because filling one of its cells writes there.
    EXPECT_TRUE(raster->setzezelle("Bemerkung", neu, "neu"));
    EXPECT_EQ(datenbank.wert("select count(*) from Nemathoden where Kennung = 7 and Bemerkung = 'neu'").ganzzahl(), 1);

    // After the date sort, row 2 is befallen.
    EXPECT_TRUE(raster->zeileloeschen(2));  // befallen
    EXPECT_EQ(raster->zeilenanzahl(), 2);
    EXPECT_EQ(datenbank.wert("select count(*) from Nemathoden where Bemerkung = 'befallen'").ganzzahl(), 0);
    // Of the three rows in the table, one is deleted and two remain.
    EXPECT_EQ(datenbank.wert("select count(*) from Nemathoden").ganzzahl(), 2);

    // The model's own edit path writes as well.
    EXPECT_TRUE(raster->modell()->setData(raster->modell()->index(0, 1), "geprüft"));
    EXPECT_EQ(datenbank.wert("select count(*) from Nemathoden where Bemerkung = 'geprüft'").ganzzahl(), 1);
}

// A bound grid shows its set's rows; a column of its own and a row read afresh keep their cells.
TEST_F(RasterTest, GebundenEigeneSpalteUndAufgefrischteZeile) {
    for (const char* b : {"frei", "befallen"})
        datenbank.ausfuehren("insert into Nemathoden (Bemerkung, Kennung) values (?, 7)", {b});
    // Ordered by Bemerkung, row 1 is befallen and row 2 is frei.
    raster->binden(datenbank.abfrage("select Bemerkung, Kennung from Nemathoden order by Bemerkung"));
    raster->setzebearbeitbar(true);
    // The added column takes the next number, 3, after the two bound columns, and its cells start
    // empty.
    EXPECT_EQ(raster->spalteanfuegen("Hinweis", "Hinweis"), 3);
    EXPECT_EQ(raster->zelle("Hinweis", 1), "");
    EXPECT_EQ(raster->zelle("Bemerkung", 2), "frei");

    datenbank.ausfuehren("update Nemathoden set Bemerkung = 'geprüft' where Bemerkung = 'frei'");
    // Row 2 is refreshed from a query that returns only Bemerkung, yet Kennung keeps its 7.
    raster->modell()->zeileauffrischen(
        2, datenbank.abfrage("select Bemerkung from Nemathoden where Bemerkung = 'geprüft'"));
    EXPECT_EQ(raster->zelle("Bemerkung", 2), "geprüft");
    EXPECT_EQ(raster->zelle("Kennung", 2), "7");
    EXPECT_EQ(raster->zelle("Bemerkung", 1), "befallen");

    EXPECT_TRUE(raster->setzezelle("Kennung", 1, "8"));
    EXPECT_EQ(raster->zelle("Kennung", 1), "8");
    EXPECT_EQ(datenbank.wert("select count(*) from Nemathoden where Kennung = 8").ganzzahl(), 1);
    // Descending by Bemerkung puts geprüft first, so the befallen row with Kennung 8 moves to row
    // 2.
    raster->sortieren("Bemerkung", 2);
    EXPECT_EQ(raster->zelle("Bemerkung", 1), "geprüft");
    EXPECT_EQ(raster->zelle("Kennung", 2), "8");
}

TEST_F(RasterTest, PruefungHaeltDieZelleOffenBisDerTextPasst) {
    datenbank.ausfuehren("insert into Nemathoden (Datum, Bemerkung, Kennung) values (?, ?, ?)",
                         {Wert::datum("05.03.2007"), "alt", 3});
    raster->binden(datenbank.abfrage("select * from Nemathoden"));
    raster->setzebearbeitbar(true);
    QList<int> gepruefte;
    // The check gets the 1-based column and may rewrite the text, and returning false refuses the
    // input.
    raster->setzepruefung([&](int spalte, QString& text) {
        gepruefte << spalte;
        if (text == "falsch") {
            meldung("Bitte ein Datum eingeben.");
            return false;
        }
        text = text.toUpper();
        return true;
    });
    raster->resize(600, 300);
    raster->show();
    QApplication::setActiveWindow(raster.get());

    // Row 1, column 2 is Bemerkung under select *, as the first checked column shows.
    raster->zelleoeffnen(1, 2);
    auto* feld = editor();
    ASSERT_NE(feld, nullptr);
    feld->setText("falsch");
    // The refused text is expected to raise this message.
    dialoge.meldung("Bitte ein Datum eingeben.");
    QTest::keyClick(feld, Qt::Key_Return);
    QCoreApplication::processEvents();
    // A refused text leaves the editor open and the table unchanged.
    EXPECT_TRUE(raster->zelleoffen());
    EXPECT_EQ(datenbank.wert("select Bemerkung from Nemathoden").text(), "alt");

    // The same editor stays open, and no new one is created.
    EXPECT_EQ(editor(), feld);
    feld->setText("gut");
    QTest::keyClick(feld, Qt::Key_Return);
    QCoreApplication::processEvents();  // the view takes the text in a queued call
    EXPECT_FALSE(raster->zelleoffen());
    // The check uppercased gut, and the uppercased text is what reaches both the table and the
    // grid.
    EXPECT_EQ(datenbank.wert("select Bemerkung from Nemathoden").text(), "GUT");
    EXPECT_EQ(raster->zelle("Bemerkung", 1), "GUT");
    EXPECT_EQ(gepruefte.first(), 2);

    // Esc abandons an edit without a check.
    raster->zelleoeffnen(1, 2);
    feld = editor();
    ASSERT_NE(feld, nullptr);
    feld->setText("falsch");
    const auto vorher = gepruefte.size();
    QTest::keyClick(feld, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(raster->zelleoffen());
    // Escape never called the check, so the count is unchanged and the table keeps GUT.
    EXPECT_EQ(gepruefte.size(), vorher);
    EXPECT_EQ(datenbank.wert("select Bemerkung from Nemathoden").text(), "GUT");
}

}  // namespace
