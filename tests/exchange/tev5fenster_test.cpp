/*
 * Drives the TEV 5.0 takeover window through its folder check, confirmation dialogs and import run
 * against a throwaway TEV 5.0 folder. The fixture registers a simple main window and seeds one
 * field named Alt, so each test can tell from the Schläge table whether the import replaced the
 * data. oeffnen must come before the accessors, which look up widgets of the open window by object
 * name. installation must also follow oeffnen, because it points that window at the folder.
 * Expected dialogs are queued on dialoge before the click that shows them, in the order they
 * appear.
 */
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/einstellung.h"
#include "core/einstellungen.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "exchange/Z_Update.h"
#include "tev5testordner.h"
#include "tevtest.h"

namespace {

const QString kgefunden = "TEV 5.0 wurde gefunden! Sie können die Datenübernahme jetzt mit [Start] starten!";
const QString kwirklich =
    "Durch die Datenübernahme von TEV 5.0 wird die Datenbasis in TEV 7.0 vorher komplett gelöscht. D.h. der "
    "Datenbestand ist nach dem Import mit dem von TEV 5.0 identisch. Soll die Datenübernahme wirklich ausgeführt "
    "werden?";
const QString kja =
    "Wie bereits erwähnt, wird durch die Datenübernahme aus TEV 5.0 der aktuelle Datenbestand von TEV 7.0 komplett "
    "gelöscht!. Falls Sie jetzt wirklich fortfahren möchten, dann geben Sie bitte das Wort  JA  ein!";

class Tev5FensterTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        hauptfenstersetzen(&hauptfenster_);
        // The single row Alt is what schlaege() reports while the data is untouched; a successful
        // takeover leaves only the imported field.
        datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (1, 2007, 'Alt')");
    }
    void TearDown() override {
        // The window is destroyed first, while the main window is still registered, and only then
        // is the registration cleared.
        fenster_.reset();
        hauptfenstersetzen(nullptr);
        TevTest::TearDown();
    }
    Z_Update& oeffnen() {
        fenster_ = std::make_unique<Z_Update>();
        fenster_->laden();
        return *fenster_;
    }
    QPushButton* start() const { return fenster_->findChild<QPushButton*>("start"); }
    // Dereferences the label found by name, so it needs an open window that holds a label of that
    // name.
    QString status() const { return fenster_->findChild<QLabel*>("Label1(2)")->text(); }
    QPlainTextEdit* log() const { return fenster_->findChild<QPlainTextEdit*>("t"); }
    // group_concat joins every field name, so the seeded row gives "Alt" before a takeover and the
    // imported row gives "Neu" after it.
    QString schlaege() const { return datenbank.wert("select group_concat(Schlag) from Schläge").text(); }
    // A version-5 installation: the program file and a settings file that takes over the
    // start of the crop year, one vehicle and one field.
    void installation(bool kaputt = false) {
        alt.roh("TEV.EXE", "x");
        Tev5Einstellungsdatei e;
        e.einstellungen[12] = {1, ""};
        e.fahrzeuge[0] = "Schlepper";
        QStringList z = e.zeilen();
        // Keeping only the first 300 lines makes the reader run past the end of the settings file,
        // which aborts the run with the "endet vorzeitig" error.
        if (kaputt) z = z.mid(0, 300);
        alt.text("EINSTELL.TV5", z);
        // Two head lines and one index line for record 3 named Neu; the year file 2004 becomes
        // year 2005 in the database, as the full-takeover test checks.
        alt.text("TEV2004.5", {"Kopf", "Kopf", Tev5Zeile().setze(1, "Neu").rechts(53, 59, "2.5").rechts(62, 66, "3")});
        // Setting the folder shows the found message, so it is queued before ordnersetzen.
        dialoge.meldung(kgefunden);
        fenster_->ordnersetzen(alt.pfad());
        ASSERT_FALSE(start()->isHidden());
    }

    std::unique_ptr<Z_Update> fenster_;
    Tev5Testordner alt;
    EinfachesHauptfenster hauptfenster_{QStringList{"Schlag"}};
};

TEST_F(Tev5FensterTest, OrdnerpruefungZeigtStartNurBeiTev5) {
    oeffnen();
    EXPECT_EQ(fenster_->windowTitle(), "Datenübernahme aus TEV 5.0");
    EXPECT_TRUE(start()->isHidden());
    // The program file alone is not enough; the folder also needs the settings file before Start
    // appears.
    alt.roh("tev.exe", "x");
    fenster_->ordnersetzen(alt.pfad());
    EXPECT_EQ(status(), "Im aktuellen Ordner ist TEV 5.0 nicht installiert!");
    EXPECT_TRUE(start()->isHidden());
    // The chosen folder keeps a single trailing separator.
    EXPECT_EQ(fenster_->gewaehlterordner(), alt.pfad());  // no second slash

    alt.roh("Einstell.TV5", "x");  // letter case aside, as on Windows
    dialoge.meldung(kgefunden);
    // The path without its trailing separator still yields the same chosen folder, so the
    // separator is added only when it is missing.
    fenster_->ordnersetzen(alt.pfad().chopped(1));
    EXPECT_EQ(status(), "TEV 5.0 wurde gefunden. Sie können jetzt mit [Start] die Übernahme anstarten!");
    EXPECT_FALSE(start()->isHidden());
    EXPECT_EQ(fenster_->gewaehlterordner(), alt.pfad());

    // Switching to a folder without TEV 5.0 hides Start again.
    fenster_->ordnersetzen(programmpfad);
    EXPECT_TRUE(start()->isHidden());
    EXPECT_EQ(status(), "Im aktuellen Ordner ist TEV 5.0 nicht installiert!");
}

TEST_F(Tev5FensterTest, AblehnungLaesstAllesUnveraendert) {
    hauptfenster_.zeileanfuegen({"Alt"});
    oeffnen();
    installation();
    // Saying no to the first question ends the run before any input prompt.
    dialoge.frage(kwirklich, Antwort::Nein);
    start()->click();
    // Only the exact word JA goes on: lower case, a leading or trailing space and an empty answer
    // each end with the stop message.
    for (const QString antwort : {"ja", " JA", "JA ", ""}) {
        dialoge.frage(kwirklich, Antwort::Ja).eingabe(kja, antwort).meldung("Der Datenimport wurde gestoppt!");
        start()->click();
    }
    EXPECT_EQ(schlaege(), "Alt");
    // Nothing was logged, so a refused run never started.
    EXPECT_TRUE(log()->toPlainText().isEmpty());
    EXPECT_EQ(hauptfenster_.beendet, 0);
    // No settings file was written for the next start.
    EXPECT_FALSE(QFile::exists(einstellungsdatei()));
}

TEST_F(Tev5FensterTest, VollstaendigeUebernahmeBeendetDasProgramm) {
    hauptfenster_.zeileanfuegen({"Alt"});
    // Starting from 0 means the 1 read back at the end can only come from the taken-over settings.
    einstellwerte[einstellung::Wirtschaftsjahrwechsel] = 0;
    oeffnen();
    installation();
    dialoge.frage(kwirklich, Antwort::Ja)
        .eingabe(kja, "JA")
        .meldung("Die Datenübernahme aus TEV 5.0 war erfolgreich.")
        .meldung("TEV 7.0 wird jetzt beendet.");
    start()->click();
    EXPECT_EQ(hauptfenster_.beendet, 1);
    EXPECT_EQ(schlaege(), "Neu");
    EXPECT_EQ(datenbank.wert("select Jahr from Schläge").ganzzahl(), 2005);
    const QString text = log()->toPlainText();
    EXPECT_TRUE(text.startsWith("Die Datenübernahme wurde angestartet.\nDie Tabelleninhalte wurden gelöscht\n"));
    EXPECT_TRUE(
        text.endsWith("Die Hoftorbilanzdaten wurden in die Datenbasis übertragen.\n"
                      "Die Übernahme wurde erfolgreich abgeschlossen.\n"))
        << text.toStdString();
    // The cursor stands right before the last line break, at the end of the final log line.
    EXPECT_EQ(log()->textCursor().position(), text.size() - 1);

    const auto& gezeigt = dialoge.gezeigt;
    // Guards the two indexes below.
    ASSERT_GE(gezeigt.size(), 2);
    EXPECT_EQ(gezeigt[gezeigt.size() - 2].text,
              "Die Datenübernahme aus TEV 5.0 war erfolgreich. Bitte bachten Sie folgende Hinweise:\r\n"
              "Falls die Daten nicht korrekt übernommen wurden, kontrollieren Sie bitte, ob Sie TEV 5.0 doppelt und "
              "somit in einem anderen Verzeichnis installiert haben.\r\n"
              "Die Nährstoffauswaschungen werden nicht mehr schlagbezogen verwaltet, weil dies eigentlich keinen Sinn "
              "macht.\r\n"
              "In TEV 7.0 wurden alle Schlage auf Bewirtschaftet gestellt. Bitte dies für jeden Schlag prüfen und "
              "ggf. ändern.\r\n"
              "Die Flurnummern, die Sie in TEV 5.0 in den Schlagbemerkungen eingetragen haben, müssen händisch in "
              "TEV 7.0 übernommen werden.");
    EXPECT_EQ(gezeigt.last().text,
              "Hinweis:\r\n\r\nIn TEV 7.0 werden die Termine der letzten Maßnahmen sowie Anteile der Anbauplanung im "
              "Hauptmodul angezeigt. Diese Daten sollten Sie nach dem nächsten Programmstart über "
              "Schläge/Datenaktualisierung aktualisieren.\r\n\r\nTEV 7.0 wird jetzt beendet. Beim nächsten "
              "Programmstart sind alle Daten aus TEV 5.0 in TEV 7.0 eingearbeitet.");
    // the settings taken over are in the settings file for the next start
    QFile f(einstellungsdatei());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The settings file holds one value per line, indexed by the setting's number.
    EXPECT_EQ(f.readAll().split('\n').value(einstellung::Wirtschaftsjahrwechsel).trimmed(), "1");
}

TEST_F(Tev5FensterTest, OhneSchlaegeKeineEingabeUndFehlerLaesstDenMandanten) {
    oeffnen();
    installation(true);
    // Only the first question is answered and no JA input is queued, so reading the broken
    // settings file has to fail before that prompt.
    dialoge.frage(kwirklich, Antwort::Ja).meldung("endet vorzeitig");
    start()->click();
    EXPECT_EQ(dialoge.gezeigt.last().text,
              "Die Datenübernahme aus TEV 5.0 wurde abgebrochen. Der Datenbestand von "
              "TEV 7.0 ist unverändert geblieben.\r\n\r\nDie Datei " +
                  alt.pfad() + "EINSTELL.TV5 endet vorzeitig.");
    EXPECT_EQ(schlaege(), "Alt");
    EXPECT_EQ(hauptfenster_.beendet, 0);
    EXPECT_TRUE(log()->toPlainText().endsWith("Die Datenübernahme wurde abgebrochen.\n"));
    EXPECT_FALSE(start()->isHidden());  // the window stays usable
}

// With TEV_BILDER set to a folder, the window after a failed run is saved there as a PNG.
TEST_F(Tev5FensterTest, Bildschirmfoto) {
    oeffnen();
    installation(true);
    dialoge.frage(kwirklich, Antwort::Ja).meldung("endet vorzeitig");
    start()->click();
    fenster_->show();
    // Lets the shown window paint before it is grabbed.
    QTest::qWait(300);
    const QString ordner = qEnvironmentVariable("TEV_BILDER");
    // Without TEV_BILDER the test only checks that Start stays visible.
    if (!ordner.isEmpty()) fenster_->grab().save(ordner + "/Z_Update.png");
    EXPECT_FALSE(start()->isHidden());
}

}  // namespace
