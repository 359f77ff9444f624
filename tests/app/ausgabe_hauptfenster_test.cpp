/*
 * Checks that the main window shows the current field's data in its information box, that other
 * windows see the same text through the main-window interface, and that printing writes
 * S_INFOS.TXT and opens it in a text window. The fixture adds one field for 2007, loads and
 * activates the main window.
 */
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSettings>

#include "app/A_TEV.h"
#include "app/fensteroeffner_app.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "programmfenstertest.h"
#include "tevtest.h"

namespace {
class AusgabeHauptfensterTest : public ProgrammfensterTest {
protected:
    void SetUp() override {
        ProgrammfensterTest::SetUp();
        datenbank.ausfuehren(
            "insert into Schläge (ID, Jahr, Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, Akt_Frucht) "
            "values (4, 2007, 'Acker', 'Süd', 2.5, 2.5, 'Weizen')");
        haupt = std::make_unique<A_TEV>();
        // The expected message is queued before laden, which shows it when no printer is
        // available.
        if (QPrinterInfo::availablePrinters().isEmpty()) dialoge.meldung("Es ist kein Drucker installiert");
        ASSERT_TRUE(haupt->laden());
        gewaehlteswj = "2007";
        tagesdatum = "15.03.2007";
        einstelltexte[46] = "01.01.1900";
        einstellwerte[86] = 0;
        haupt->aktivieren();
    }
    void TearDown() override {
        // The window is destroyed before the base fixture's teardown runs.
        haupt.reset();
        ProgrammfensterTest::TearDown();
    }
    std::unique_ptr<A_TEV> haupt;
};
}  // namespace

TEST_F(AusgabeHauptfensterTest, SchlagdatenImTextfeldUndGedrucktImTextfenster) {
    // The one inserted field is row 1 and current after activation.
    ASSERT_EQ(haupt->aktuellezeile(), 1);
    haupt->findChild<QPushButton*>("cmdok")->click();
    const QString text = haupt->findChild<QPlainTextEdit*>("Text1")->toPlainText();
    EXPECT_TRUE(text.startsWith("Schlag:   Acker\nParzelle: Süd\nGröße:         2,5000\n")) << text.toStdString();
    // Other windows see the same through the main-window interface.
    ASSERT_EQ(hauptfenster(), static_cast<Hauptfenster*>(haupt.get()));
    EXPECT_EQ(hauptfenster()->informationstext(), text);
    EXPECT_EQ(hauptfenster()->erstezeile("Schlag", "Acker"), 1);

    fenster.dann("A_Textausgabe", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Listen-Ausgabe S_INFOS.TXT");
        d->reject();
    });
    haupt->findChild<QPushButton*>("comdrucken")->click();
    QFile f(pfad("S_INFOS.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The printed file ends its lines with CRLF and holds ü as a single byte.
    EXPECT_TRUE(
        f.readAll().startsWith("Schlag:   Acker\r\nParzelle: S\xfc"
                               "d\r\n"));
}
