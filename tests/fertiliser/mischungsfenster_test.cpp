/*
 * Tests the manual and the automatic fertiliser-mixture dialogs. SetUp adds four fertilisers with
 * price and N and P2O5 content, and replaces the file chooser with a hook. The hook records
 * whether each choice is for saving or loading and returns `naechstedatei`. Handlers queued with
 * `fenster.dann` run while the modal dialog opened by `oeffnen` is up. The manual dialog saves and
 * loads mixtures as text lines. The automatic dialog hands its result to the manual dialog through
 * `uebergabedatei()`.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "../fields/schlagtesthilfe.h"
#include "core/globale.h"
#include "duengetesthilfe.h"
#include "fertiliser/D_AutomatischeDuengeberechnung.h"
#include "fertiliser/D_ManuelleDuengeberechnung.h"
#include "fertiliser/duengemischung.h"
#include "fertiliser/mischungsdateiwahl.h"
#include "platform/textdatei.h"
#include "tevtest.h"

namespace {

class MischungsfensterTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        // The combo positions used by `waehlen` follow these rows: 1 Ammonsulfat, 2 Harnstoff, 3
        // KAS, 4 NPK. Position 0 is the empty entry.
        for (const auto& [name, preis, n, p] : std::initializer_list<std::tuple<const char*, float, float, float>>{
                 {"Ammonsulfat", 20, 25, 0}, {"Harnstoff", 30, 20, 20}, {"KAS", 25, 27, 0}, {"NPK", 20, 20, 0}})
            einfuegen(datenbank, "StammDüngemittel",
                      {{"Mittel", name}, {"Kosten_dt", preis}, {"Wert_N", n}, {"Wert_P2O5", p}});
        mischungsdateiwahlsetzen([this](bool speichern) {
            // `true` marks a save choice and `false` a load choice. The list is compared at the
            // end of the manual test.
            dateiwahlen << speichern;
            return naechstedatei;
        });
    }
    void TearDown() override {
        // The hook is reset so later tests get the normal file chooser again.
        mischungsdateiwahlsetzen({});
        TevTest::TearDown();
    }
    static QString text(QDialog* d, const QString& name) {
        // Values are shown either in labels or in boxes, so the label is tried first.
        if (auto* l = d->findChild<QLabel*>(name)) return l->text();
        return d->findChild<QLineEdit*>(name)->text();
    }
    static QLineEdit* box(QDialog* d, const QString& name) { return d->findChild<QLineEdit*>(name); }
    static void waehlen(QDialog* d, int i, int position) {
        auto* k = d->findChild<QComboBox*>(QString("kom(%1)").arg(i));
        k->setCurrentIndex(position);
        // `setCurrentIndex` does not emit `activated`, so the signal is sent by hand to run the
        // dialog's selection code.
        emit k->activated(position);
    }
    static void klick(QDialog* d, const QString& name) { d->findChild<QAbstractButton*>(name)->click(); }
    template <typename Fenster>
    void oeffnen() {
        Fenster w;
        // `laden` must run before the dialog is shown so that it holds its data.
        w.laden();
        zeigemodal(&w, nullptr);
    }
    QList<bool> dateiwahlen;
    QString naechstedatei;
};

TEST_F(MischungsfensterTest, ManuelleMischungRechnetUndPrueftDieMengen) {
    ASSERT_TRUE(
        textdateischreiben(pfad("Werte_letzte_Düngeberechnung.txt"), {" 1250 ", " 80 ", " 0 ", " 0 ", " 0 ", " 0 "}));
    fenster.dann("D_ManuelleDüngeberechnung", [&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Manuelle Düngemittelberechnung");
        EXPECT_EQ(text(d, "t"), "  10.00");
        EXPECT_EQ(text(d, "tmenge(0)"), "   0.00");
        EXPECT_EQ(text(d, "bezgeskost(4)"), "   0.00");
        EXPECT_EQ(text(d, "bezsumme(2)"), "    0.00");
        EXPECT_EQ(text(d, "beztoleranz(0)"), "  12.50");
        EXPECT_EQ(text(d, "beztoleranz(1)"), "   0.80");
        EXPECT_EQ(text(d, "beztoleranz(5)"), "   0.00");

        tippen(box(d, "tmenge(0)"), "2");
        verlassen(box(d, "tmenge(1)"));
        waehlen(d, 0, 3);  // KAS
        EXPECT_EQ(text(d, "bezkost(0)"), "  25.00");
        // 2 dt of KAS at 25 per dt cost 50.00, and 2 × 27 gives 54.00 N.
        EXPECT_EQ(text(d, "bezgeskost(0)"), "   50.00");
        EXPECT_EQ(text(d, "bezn(0)"), "  54.00");
        // Two fertilisers: the plain average of their prices.
        waehlen(d, 1, 4);  // NPK, 20 per dt
        tippen(box(d, "tmenge(1)"), "9");
        verlassen(box(d, "tmenge(2)"));
        // The prices are averaged, (25 + 20) / 2 = 22.50, while `bezsumme(1)` sums the quantities,
        // 2 + 9 = 11.00.
        EXPECT_EQ(text(d, "bezsumme(0)"), "   22.50");
        EXPECT_EQ(text(d, "bezsumme(1)"), "   11.00");

        // Quantities snap to the slider's tenths, a decimal comma reads as the point, the maximum holds.
        tippen(box(d, "tmenge(2)"), "2.57");
        verlassen(box(d, "tmenge(3)"));
        // The first entry is snapped to the slider's tenths (2.57 → 2.60, slider 26). Entering
        // 2.57 again keeps it.
        EXPECT_EQ(text(d, "tmenge(2)"), "   2.60");
        EXPECT_EQ(d->findChild<QSlider*>("lauf(2)")->value(), 26);
        tippen(box(d, "tmenge(2)"), "2.57");
        verlassen(box(d, "tmenge(3)"));
        EXPECT_EQ(text(d, "tmenge(2)"), "   2.57");
        tippen(box(d, "tmenge(3)"), "2,5");
        verlassen(box(d, "tmenge(4)"));
        EXPECT_EQ(text(d, "tmenge(3)"), "   2.50");
        EXPECT_EQ(d->findChild<QSlider*>("lauf(3)")->value(), 25);
        tippen(box(d, "tmenge(4)"), "15");
        verlassen(box(d, "t"));
        // Quantities are capped at the maximum in box "t", 10.00, so the slider ends at 100.
        EXPECT_EQ(text(d, "tmenge(4)"), "  10.00");
        EXPECT_EQ(d->findChild<QSlider*>("lauf(4)")->value(), 100);
        for (const char* maximum : {"640,5", "700"}) {
            tippen(box(d, "t"), maximum);
            verlassen(box(d, "tmenge(0)"));
            EXPECT_EQ(text(d, "t"), " 640.00") << maximum;
            // The maximum itself is capped at 640. "640,5" and "700" both give 640.00, with the
            // slider range set to 6400 tenths.
            EXPECT_EQ(d->findChild<QSlider*>("lauf(0)")->maximum(), 6400);
        }

        // The empty entry empties its row.
        waehlen(d, 1, 0);
        EXPECT_EQ(text(d, "bezkost(1)"), "   0.00");
        EXPECT_EQ(text(d, "tmenge(1)"), "   0.00");
        // Clearing row 1 leaves only KAS, so the average price becomes 25.00.
        EXPECT_EQ(text(d, "bezsumme(0)"), "   25.00");

        // Saved, then closed: no question, also after the focus was moved on with Tab.
        naechstedatei = pfad("mix.MAN");
        klick(d, "sichern");
        tippen(box(d, "tmenge(0)"), "");
        // Tab moves the focus on before the click, and closing must still not ask.
        QTest::keyClick(box(d, "tmenge(0)"), Qt::Key_Tab);
        klick(d, "beenden");
    });
    oeffnen<D_ManuelleDuengeberechnung>();
    QStringList zeilen;
    ASSERT_TRUE(textdateilesen(pfad("mix.MAN"), zeilen));
    // The saved file is the maximum, then for each of the five rows its quantity and combo
    // position. "-1" marks rows with no product, and row 1 keeps position 0 after being emptied.
    EXPECT_EQ(zeilen, QStringList({" 640.00", "   2.00", " 3 ", "   0.00", " 0 ", "   2.57", "-1 ", "   2.50", "-1 ",
                                   "  10.00", "-1 "}));

    // A change asks before closing; a damaged file loads nothing.
    ASSERT_TRUE(textdateischreiben(pfad("kaputt.MAN"), zeilen.mid(0, 5)));
    fenster.dann("D_ManuelleDüngeberechnung", [&](QDialog* d) {
        naechstedatei = pfad("mix.MAN");
        klick(d, "laden");
        EXPECT_EQ(d->findChild<QComboBox*>("kom(0)")->currentText(), "KAS");
        // Loading runs the quantity check, so the stored 2.57 comes back snapped to 2.60.
        EXPECT_EQ(text(d, "tmenge(2)"), "   2.60");  // the quantity check snaps it to the slider
        naechstedatei = pfad("kaputt.MAN");
        dialoge.meldung("keine gültige Düngemittelmischung");
        klick(d, "laden");
        // The failed load leaves the shown mixture unchanged.
        EXPECT_EQ(text(d, "tmenge(2)"), "   2.60");
        tippen(box(d, "tmenge(0)"), "1");
        verlassen(box(d, "tmenge(1)"));
        dialoge.frage("Die Daten wurden geändert. Sollen die Änderungen gesichert werden", Antwort::Ja);
        // An empty file name cancels the save offered at close, and the dialog still closes.
        naechstedatei = QString();
        klick(d, "beenden");
    });
    oeffnen<D_ManuelleDuengeberechnung>();
    // The choices were save, load, load, then save at close.
    EXPECT_EQ(dateiwahlen, QList<bool>({true, false, false, true}));
}

TEST_F(MischungsfensterTest, AutomatischeMischungUndUebergabe) {
    fenster.dann("D_AutomatischeDüngeberechnung", [&](QDialog* d) {
        // Handing over and loading targets stay disabled until there is a result.
        EXPECT_FALSE(d->findChild<QPushButton*>("weitermitmanuell")->isEnabled());
        EXPECT_FALSE(d->findChild<QPushButton*>("sollnährstoffeladen")->isEnabled());
        EXPECT_TRUE(d->findChild<QCheckBox*>("konabgleich")->isChecked());
        EXPECT_EQ(text(d, "bezsumme(8)"), "     0.00");
        // The worked example: Ammonsulfat (N 25, 20 per dt) and Harnstoff (N 20, P2O5 20, 30 per dt).
        waehlen(d, 0, 1);
        waehlen(d, 1, 2);
        tippen(box(d, "t(0)"), "1");
        tippen(box(d, "t(1)"), "0,5");
        verlassen(box(d, "t(2)"));
        // "0,5" is read with the point and shown as 0.50.
        EXPECT_EQ(text(d, "t(1)"), "   0.50");
        EXPECT_EQ(text(d, "bezmenge(0)"), "   7.42");
        EXPECT_EQ(text(d, "bezmenge(1)"), "   0.23");
        EXPECT_EQ(text(d, "bezsumme(0)"), "  25.00");
        EXPECT_EQ(text(d, "bezsumme(2)"), "   155.44");
        EXPECT_EQ(text(d, "beztoleranz(0)"), "90.24");
        EXPECT_EQ(text(d, "beztoleranz(1)"), "-90.72");
        EXPECT_EQ(text(d, "beztoleranz(2)"), "");
        EXPECT_TRUE(d->findChild<QPushButton*>("weitermitmanuell")->isEnabled());
        d->findChild<QCheckBox*>("konabgleich")->click();
        // Unchecking `konabgleich` changes the result to 4.00 dt and 0.00 dt.
        EXPECT_EQ(text(d, "bezmenge(0)"), "   4.00");
        EXPECT_EQ(text(d, "bezmenge(1)"), "   0.00");

        // A quantity above 640 dt cannot be handed over.
        tippen(box(d, "t(0)"), "200");
        verlassen(box(d, "t(2)"));
        // 640 dt is the limit the manual dialog accepts, so the handover is refused and no file is
        // written.
        dialoge.meldung("nur 640 dt je Düngemittel akzepiert werden.");
        klick(d, "weitermitmanuell");
        EXPECT_FALSE(QFile::exists(uebergabedatei()));

        // Only the fourth fertiliser in slot 2: 3.50 dt handed to the manual window.
        klick(d, "neu");
        waehlen(d, 2, 4);
        tippen(box(d, "t(0)"), "0.7");
        tippen(box(d, "t(1)"), "0.1");
        verlassen(box(d, "t(2)"));
        EXPECT_EQ(text(d, "bezmenge(2)"), "   3.50");
        fenster.dann("D_ManuelleDüngeberechnung", [&](QDialog* m) {
            QStringList zeilen;
            EXPECT_TRUE(textdateilesen(uebergabedatei(), zeilen));
            // The handover file has the same layout as a saved mixture, with the maximum set to
            // the largest quantity, 3.50, and NPK's position 4 in row 2.
            EXPECT_EQ(zeilen, QStringList({"   3.50", "-1 ", "   0.00", "-1 ", "   0.00", " 4 ", "   3.50", "-1 ",
                                           "   0.00", "-1 ", "   0.00"}));
            EXPECT_EQ(m->findChild<QGroupBox*>("Rahmen2(1)")->title(),
                      "Nährstoffsollwerte aus automatischer Berechnung");
            // The manual dialog marks its targets as coming from the automatic calculation and
            // shows them from the handed-over data.
            EXPECT_EQ(text(m, "beztoleranz(0)"), "   0.70");
            EXPECT_EQ(m->findChild<QComboBox*>("kom(2)")->currentText(), "NPK");
            EXPECT_EQ(text(m, "tmenge(2)"), "   3.50");
            EXPECT_EQ(text(m, "t"), "   3.50");
            klick(m, "beenden");
        });
        klick(d, "weitermitmanuell");
        // The handover file is removed once the manual dialog has read it.
        EXPECT_FALSE(QFile::exists(uebergabedatei()));
        klick(d, "beenden");
    });
    oeffnen<D_AutomatischeDuengeberechnung>();
}

}  // namespace
