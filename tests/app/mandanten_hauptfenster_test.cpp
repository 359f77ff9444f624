/*
 * Tests the clients window, the settings window and the compaction, each reached through a
 * main-window menu action. SetUp inserts one 2007 field, then loads, dates and activates a fresh
 * A_TEV, which TearDown destroys before the base teardown. menue triggers an action by object
 * name. Scripted windows (fenster.dann) and expected dialogs (dialoge) must be registered before
 * menue, because the dialogs open inside the trigger call.
 */
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSettings>

#include "app/A_TEV.h"
#include "app/fensteroeffner_app.h"
#include "core/globale.h"
#include "programmfenstertest.h"
#include "tevtest.h"

// The clients window, the settings window and the compaction, opened from the main window's menus.
class MandantenHauptfensterTest : public ProgrammfensterTest {
protected:
    void SetUp() override {
        ProgrammfensterTest::SetUp();
        // This single row lets the tests check the list count, 0 or 1, when switching clients.
        datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag, Parzelle) values (1, 2007, 'Acker', '1')");
        f = std::make_unique<A_TEV>();
        if (QPrinterInfo::availablePrinters().isEmpty()) dialoge.meldung("Es ist kein Drucker installiert");
        ASSERT_TRUE(f->laden());
        gewaehlteswj = "2007";
        f->aktivieren();
    }
    void TearDown() override {
        f.reset();
        ProgrammfensterTest::TearDown();
    }
    void menue(const QString& name) {
        QAction* a = f->findChild<QAction*>(name);
        // A failing ASSERT only leaves menue, so the calling test continues.
        ASSERT_TRUE(a && a->isEnabled()) << name.toStdString();
        a->trigger();
    }
    std::unique_ptr<A_TEV> f;
};

// The new client's database and settings files both take the tev7_ prefix. Its empty database
// leaves the list with 0 rows.
TEST_F(MandantenHauptfensterTest, NeuerMandantStehtImFenstertitel) {
    EXPECT_EQ(f->windowTitle(), "TEV 7.065  -  Die Schlagkartei für Landwirte");
    fenster.dann("S_Mandant", [](QDialog* d) {
        d->findChild<QLineEdit*>("t")->setText("Nordhof");
        d->findChild<QPushButton*>("ok_neuermandant")->click();
        d->accept();
    });
    dialoge.frage("leeren Datenbasis", Antwort::Ja)
        .meldung("Im aktuellen Wirtschaftsjahr/Erntejahr befinden sich noch keine Schläge.")
        .meldung("Der Mandant Nordhof ist jetzt aktiv.");
    menue("s_mandantenverwaltung");
    EXPECT_TRUE(QFileInfo::exists(pfad("tev7_Nordhof.mdb")));
    EXPECT_TRUE(QFileInfo::exists(pfad("tev7_Nordhof_Einstell.tv7")));
    EXPECT_EQ(f->windowTitle(), "TEV 7.065  -  Die Schlagkartei für Landwirte   Mandant: Nordhof.mdb");
    EXPECT_EQ(f->zeilenanzahl(), 0);

    // And back: the standard client's fields and caption.
    fenster.dann("S_Mandant", [](QDialog* d) {
        // Index 0 is the standard client: after the switch, the plain caption and the one field
        // return.
        d->findChild<QComboBox*>("kom(1)")->setCurrentIndex(0);
        d->findChild<QPushButton*>("ok_wechsel")->click();
        d->accept();
    });
    menue("s_mandantenverwaltung");
    EXPECT_EQ(f->windowTitle(), "TEV 7.065  -  Die Schlagkartei für Landwirte");
    EXPECT_EQ(f->zeilenanzahl(), 1);
}

// The list has 44 entries. Moving row 1 up swaps the first two columns, Schlag and Parzelle, and
// the new order is stored as the select in einstelltexte[18].
TEST_F(MandantenHauptfensterTest, SpaltenreihenfolgeAusDenEinstellungenGiltInDerListe) {
    ASSERT_EQ(f->spaltenname(1), "Schlag");
    fenster.dann("E_Einstellungen", [](QDialog* d) {
        auto* li = d->findChild<QListWidget*>("li");
        EXPECT_EQ(li->count(), 44);
        li->setCurrentRow(1);
        d->findChild<QPushButton*>("aufwaerts(0)")->click();
        d->findChild<QPushButton*>("beenden")->click();
    });
    dialoge.meldung("Bitte passen Sie im Hauptmodul ggf. noch die Spaltenbreite an.");
    menue("allgemeines");
    EXPECT_TRUE(einstelltexte[18].startsWith("select Parzelle, Schlag, Schlagfläche_ha, "));
    EXPECT_EQ(f->spaltenname(1), "Parzelle");
    EXPECT_EQ(f->spaltenname(2), "Schlag");
}

// The temporary TEV7.$$$ is gone afterwards and the one field survives.
TEST_F(MandantenHauptfensterTest, KomprimierungAusDemMenueOhneBeendenSchritte) {
    dialoge.frage("Soll die Datenbasis wirklich komprimiert werden?", Antwort::Ja)
        .meldung("Die Komprimierung wurde erfolgreich abgeschlossen.");
    menue("xedatenbankkomprimieren");
    EXPECT_FALSE(QFileInfo::exists(pfad("TEV7.$$$")));
    EXPECT_EQ(datenbank.wert("select count(*) from Schläge").ganzzahl(), 1);
}
