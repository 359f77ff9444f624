/*
 * Tests the proposal dialog: its defaults on first opening, how the percentage boxes keep their
 * range and switch on the N reduction, and that only closing with beenden stores the choices in
 * einstellwerte. It also covers the messages and the list output when OK is pressed. Each test
 * queues its dialog script with fenster.dann before oeffnen shows the dialog modally. Messages and
 * questions are queued on dialoge in the order they must appear.
 */
#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "../fields/schlagtesthilfe.h"
#include "core/gehaltsklassen.h"
#include "core/globale.h"
#include "duengetesthilfe.h"
#include "fertiliser/D_Duengevorschlag.h"
#include "platform/listendatei.h"
#include "tevtest.h"

namespace {

class VorschlagsfensterTest : public HauptlistenTest {
protected:
    void SetUp() override {
        HauptlistenTest::SetUp();
        gewaehlteswj = "2008";
        gehaltsklassenstandard(1);
    }
    void oeffnen() {
        D_Duengevorschlag w;
        w.laden();
        zeigemodal(&w, nullptr);
    }
    static QLineEdit* box(QDialog* d, const QString& name) { return d->findChild<QLineEdit*>(name); }
    static QCheckBox* kon(QDialog* d, const QString& name) { return d->findChild<QCheckBox*>(name); }
    static QRadioButton* opti(QDialog* d, const QString& name) { return d->findChild<QRadioButton*>(name); }
    static void klick(QDialog* d, const QString& name) { d->findChild<QAbstractButton*>(name)->click(); }
};

TEST_F(VorschlagsfensterTest, ErsterAufrufZeigtDieVorgabenUndNurSchliessenSpeichert) {
    // Starts at 30, yet reads 70 after either way of closing.
    einstellwerte[58] = 30;
    fenster.dann("D_Düngevorschlag", [&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Düngevorschläge berechnen");
        EXPECT_EQ(d->findChild<QComboBox*>("komschlag")->currentIndex(), 0);
        EXPECT_TRUE(opti(d, "optiauswahl(0)")->isChecked());
        EXPECT_TRUE(opti(d, "optizeit(0)")->isChecked());
        // The option names the year after gewaehlteswj 2008.
        EXPECT_EQ(opti(d, "optizeit(1)")->text(), "Nächstes Wirtschaftsjahr/Erntejahr 2009");
        EXPECT_TRUE(opti(d, "optiberechnung(0)")->isChecked());
        EXPECT_FALSE(kon(d, "konkg")->isChecked());
        EXPECT_EQ(box(d, "t(0)")->text(), "70");
        EXPECT_EQ(box(d, "t(1)")->text(), "0");
        // Out-of-range percentages are brought into range when left.
        tippen(box(d, "t(0)"), "120");
        verlassen(box(d, "t(1)"));
        EXPECT_EQ(box(d, "t(0)")->text(), "100");
        // A box that is cleared and left falls back to 50.
        tippen(box(d, "t(0)"), "");
        box(d, "t(0)")->clear();
        verlassen(box(d, "t(1)"));
        EXPECT_EQ(box(d, "t(0)")->text(), "50");
        EXPECT_FALSE(kon(d, "konstickstoffreduzierung")->isChecked());
        tippen(box(d, "t(1)"), "");
        QTest::keyClick(box(d, "t(1)"), Qt::Key_Tab);  // Tab only moves on
        EXPECT_FALSE(kon(d, "konstickstoffreduzierung")->isChecked());
        tippen(box(d, "t(1)"), "x");  // swallowed, yet the reduction is switched on
        EXPECT_TRUE(kon(d, "konstickstoffreduzierung")->isChecked());
        // 150 is brought down to 100, as in t(0).
        tippen(box(d, "t(1)"), "150");
        verlassen(box(d, "t(0)"));
        EXPECT_EQ(box(d, "t(1)")->text(), "100");
        opti(d, "optiauswahl(4)")->click();
        kon(d, "konkg")->click();
        d->reject();  // closed without "&Schließen": nothing is kept
    });
    oeffnen();
    // After reject, 53 is still 0: the list choice 4 and the kg option were not kept.
    EXPECT_EQ(einstellwerte[58], 70);
    EXPECT_EQ(einstellwerte[53], 0);

    fenster.dann("D_Düngevorschlag", [&](QDialog* d) {
        opti(d, "optiauswahl(4)")->click();
        kon(d, "konkg")->click();
        tippen(box(d, "t(1)"), "20");
        verlassen(box(d, "t(0)"));
        klick(d, "beenden");
    });
    oeffnen();
    // After beenden, 53 holds the list choice 4 and 63 the 20 typed into t(1).
    EXPECT_EQ(einstellwerte[53], 4);
    EXPECT_EQ(einstellwerte[61], 1);
    EXPECT_EQ(einstellwerte[62], 1);
    EXPECT_EQ(einstellwerte[63], 20);
    EXPECT_EQ(einstellwerte[58], 70);
}

TEST_F(VorschlagsfensterTest, MeldungenUndListeImListenfenster) {
    einfuegen(datenbank, "StammDüngemittel", {{"Mittel", "KAS"}});
    fenster.dann("D_Düngevorschlag", [&](QDialog* d) {
        // No fields exist yet, so OK only reports that none were found.
        dialoge.meldung("Es wurden keine 'passenden' Schläge gefunden!");
        klick(d, "ok");
        // Index 3 needs a marked current field, and none is marked.
        d->findChild<QComboBox*>("komschlag")->setCurrentIndex(3);
        dialoge.meldung("Es ist kein (aktueller) Schlag markiert.");
        klick(d, "ok");

        d->findChild<QComboBox*>("komschlag")->setCurrentIndex(1);
        einfuegen(datenbank, "Schläge",
                  {{"ID", 1},
                   {"Jahr", 2008},
                   {"Schlag", "Acker"},
                   {"Parzelle", "P"},
                   {"Fläche_Bew", 4.0f},
                   {"DB_Faktor", 1.0f},
                   {"Bodenart", 1}});
        // With another list kind the quantities option is switched off, and the list is built.
        opti(d, "optiauswahl(3)")->click();
        kon(d, "konoptimal")->setChecked(true);
        // Expected in this order: the quantities option is turned off for lack of a fertiliser,
        // the question on all measurements is answered No, and then no data is found because the
        // field has no soil test yet.
        dialoge
            .meldung(
                "Die Düngemittel-Mengen können nicht berechnet werden, weil kein Düngemittel ausgewählt "
                "wurde!\r\n\r\nDieser Punkt wird deshalb wieder deaktiviert.")
            .frage(
                "Sollen alle Nährstoffmessungen gelistet werden?\r\n\r\n[Ja] listet alle und [Nein] nur die "
                "letzten (aktuellsten) Nährstoffmessungen.",
                Antwort::Nein)
            .meldung("Es wurden keine Daten gefunden!");
        klick(d, "ok");
        EXPECT_FALSE(kon(d, "konoptimal")->isChecked());

        einfuegen(datenbank, "Nährstoffmessung",
                  {{"Kennung", 1}, {"Datum", Wert::datum("01.10.2007")}, {"P2O5", 15.0f}});
        opti(d, "optiauswahl(0)")->click();
        dialoge.meldung(
            "Die optimalen Düngemittel-Mengen können nur bei der Listenauswahl 'Düngevorschläge...' "
            "gelistet werden.\r\n\r\nDieser Punkt wird deshalb wieder deaktiviert.");
        opti(d, "optiauswahl(2)")->click();
        kon(d, "konoptimal")->setChecked(true);
        d->findChild<QComboBox*>("kom")->setCurrentIndex(0);
        // The list window opens after OK and is closed at once; the rows are then read from
        // gridli.txt.
        fenster.dann("A_Zwischenliste", [](QDialog* l) { l->reject(); });
        einfuegen(datenbank, "Stammfrüchte", {{"Art", "Weizen"}, {"Sorte", "A"}});
        klick(d, "ok");
        Listeninhalt liste;
        ASSERT_TRUE(listelesen(pfad("gridli.txt"), liste));
        // The crops list has 15 columns and one row for the single master crop.
        ASSERT_EQ(liste.spalten.size(), 15);
        EXPECT_EQ(liste.zeilen.size(), 1);
        EXPECT_EQ(liste.zeilen[0].value(0), "Weizen");

        // The proposal list writes the targets of the last proposal.
        opti(d, "optiauswahl(0)")->click();
        fenster.dann("A_Zwischenliste", [](QDialog* l) { l->reject(); });
        klick(d, "ok");
        EXPECT_TRUE(QFile::exists(pfad("Werte_letzte_Düngeberechnung.txt")));
        ASSERT_TRUE(listelesen(pfad("gridli.txt"), liste));
        // Column 10 carries the hint for the field, which has no crop plan.
        EXPECT_EQ(liste.zeilen[0].value(10), "Anbauplanung fehlt!");
        klick(d, "beenden");
    });
    oeffnen();
}

}  // namespace
