/*
 * Drives the take-over window through its folder check, confirmation and run. Every dialog is
 * scripted ahead on the fixture's dialoge queue, in the order the window must show it. SetUp gives
 * the window a simple main window and a temporary old folder. gefundenesordner fakes an installed
 * version-6 folder and makes the window read an in-memory source, and durchlaufen confirms a run.
 * Results are read from the window's widgets found by object name, from the client database and
 * from the main window's end counter.
 */
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/einstellung.h"
#include "core/einstellungen.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "exchange/Z7_Update.h"
#include "exchange/tev6uebernahme.h"
#include "tev6testquelle.h"
#include "tevtest.h"

namespace {

// Dialog texts the scripts must match; kgefunden is the message shown once a folder is accepted.
const QString kgefunden = "TEV 6.0 wurde gefunden! Sie können die Datenübernahme jetzt mit [Start] starten!";
const QString kwirklich =
    "Durch die Datenübernahme von TEV 6.0 wird die Datenbasis in TEV 7.0 vorher komplett gelöscht.";
const QString kverteilen = "Sollen die Schläge aufgrund dieser Kriterien bis max. 10 Jahre zurück";

class Tev6FensterTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        hauptfenstersetzen(&hauptfenster_);
        // A fresh temporary folder for each test; alt_ gets a trailing slash so file names can be
        // appended to it.
        altordner_ = std::make_unique<QTemporaryDir>();
        alt_ = altordner_->path() + "/";
    }
    void TearDown() override {
        // The window goes first, and then the source opener is cleared, so no later test opens a
        // source captured here.
        fenster_.reset();
        Z7_Update::quellenoeffnersetzen({});
        TevTest::TearDown();
    }
    Z7_Update& oeffnen() {
        fenster_ = std::make_unique<Z7_Update>();
        fenster_->laden();
        return *fenster_;
    }
    void datei(const QString& name, const QByteArray& inhalt = "x") {
        QFile f(alt_ + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QPushButton* start() const { return fenster_->findChild<QPushButton*>("start"); }
    QString status() const { return fenster_->findChild<QLabel*>("Label1(2)")->text(); }
    QString protokoll() const { return fenster_->findChild<QPlainTextEdit*>("t")->toPlainText(); }
    int schlaege() const { return datenbank.wert("select count(*) from Schläge").ganzzahl(); }
    // A version-6 folder whose database the take-over reads from memory.
    void gefundenesordner(const Speicherquelle& q) {
        // Both files are needed: OrdnerpruefungZeigtStartNurBeiTev6 shows that tev6.exe alone does
        // not make the window offer Start.
        datei("tev6.exe");
        datei("Einstellungen.tv6");
        // Each open gets its own copy of q, so a run cannot change the test's source.
        Z7_Update::quellenoeffnersetzen([q](const QString&) { return std::make_unique<Speicherquelle>(q); });
        // The found message is queued before the folder is set, because setting the folder shows
        // it.
        dialoge.meldung(kgefunden);
        fenster_->ordnersetzen(alt_);
        ASSERT_FALSE(start()->isHidden());
    }

    // A confirmed run without spreading the fields, to its closing messages.
    void durchlaufen() {
        // Yes to the wipe warning, No to spreading the fields, then the two closing messages that
        // come before the program ends.
        dialoge.frage(kwirklich, Antwort::Ja)
            .frage(kverteilen, Antwort::Nein)
            .meldung("Die Datenübernahme aus TEV 6.0 war erfolgreich.")
            .meldung("TEV 7.0 wird jetzt beendet.");
        start()->click();
    }

    std::unique_ptr<Z7_Update> fenster_;
    std::unique_ptr<QTemporaryDir> altordner_;
    QString alt_;
    EinfachesHauptfenster hauptfenster_{QStringList{"Schlag"}};
};

TEST_F(Tev6FensterTest, OrdnerpruefungZeigtStartNurBeiTev6) {
    oeffnen();
    EXPECT_EQ(fenster_->windowTitle(), "Datenübernahme aus TEV 6.0");
    EXPECT_TRUE(start()->isHidden());
    datei("tev6.exe");
    // A folder without the settings file is refused.
    fenster_->ordnersetzen(alt_);
    EXPECT_EQ(status(), "Im aktuellen Ordner ist TEV 6.0 nicht installiert!");
    EXPECT_TRUE(start()->isHidden());
    EXPECT_EQ(fenster_->gewaehlterordner(), alt_);  // no second slash

    datei("Einstellungen.tv6");
    dialoge.meldung(kgefunden);
    // Given without the trailing slash, the folder is still stored as alt_.
    fenster_->ordnersetzen(altordner_->path());
    EXPECT_EQ(status(), "TEV 6.0 wurde gefunden. Sie können jetzt mit [Start] die Übernahme anstarten!");
    EXPECT_FALSE(start()->isHidden());
    EXPECT_EQ(fenster_->gewaehlterordner(), alt_);

    // Switching to a folder without version-6 files hides Start again.
    fenster_->ordnersetzen(programmpfad);
    EXPECT_TRUE(start()->isHidden());
    EXPECT_EQ(status(), "Im aktuellen Ordner ist TEV 6.0 nicht installiert!");
}

TEST_F(Tev6FensterTest, FalschesBestaetigungswortStopptOhneAenderung) {
    datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (1, 2007, 'Acker')");
    hauptfenster_.zeileanfuegen({"Acker"});
    oeffnen();
    gefundenesordner(tev6leerequelle());
    // A No to the wipe warning ends the first click with no further dialog.
    dialoge.frage(kwirklich, Antwort::Nein);
    start()->click();
    // A lower-case word, a trailing space and an empty answer are each refused, and each refusal
    // must show the stop message.
    for (const QString antwort : {"ja", "JA ", ""}) {
        dialoge.frage(kwirklich, Antwort::Ja)
            .eingabe("geben Sie bitte das Wort  JA  ein!", antwort)
            .meldung("Der Datenimport wurde gestoppt!");
        start()->click();
    }
    // Nothing was taken: the field stays, the log is empty and the program does not end.
    EXPECT_EQ(schlaege(), 1);
    EXPECT_TRUE(protokoll().isEmpty());
    EXPECT_EQ(hauptfenster_.beendet, 0);
}

TEST_F(Tev6FensterTest, VollstaendigeUebernahmeBeendetDasProgramm) {
    einstellwerte[einstellung::Buchungswirtschaftsjahr] = 0;
    Speicherquelle q = tev6leerequelle();
    // In the source the field has ID 7 and the name Neu; after the run it has replaced the
    // client's field Alt.
    q.tabellesetzen("Schläge", {"ID", "Schlag", "Bodenart", "Aktiv", "Grafikdatei"},
                    {{7, "Neu", "Mittel", "J", Wert()}});
    datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (1, 2007, 'Alt')");
    oeffnen();
    gefundenesordner(q);
    durchlaufen();
    EXPECT_EQ(hauptfenster_.beendet, 1);
    EXPECT_EQ(datenbank.wert("select Schlag from Schläge").text(), "Neu");
    EXPECT_TRUE(protokoll().startsWith("Die Datenübernahme wurde angestartet.\nDie Tabelleninhalte wurden gelöscht\n"));
    EXPECT_TRUE(protokoll().endsWith("Die Übernahme wurde erfolgreich abgeschlossen.\n"));
    // the crop-year rule of a booking is kept for the next start
    QFile f(einstellungsdatei());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    // The settings file holds one value per line at the setting's index; the take-over leaves 1
    // there although the test set 0 before.
    EXPECT_EQ(zeilen.value(einstellung::Buchungswirtschaftsjahr).trimmed(), "1");
}

// The closing message names the pictures that the old folder no longer holds.
TEST_F(Tev6FensterTest, FehlendeBilderStehenInDerSchlussmeldung) {
    Speicherquelle q = tev6leerequelle();
    q.tabellesetzen("Schläge", {"ID", "Schlag", "Bodenart", "Aktiv", "Grafikdatei"},
                    {{7, "Acker", "Mittel", "J", alt_ + "Acker.bmp"}, {8, "Wiese", "Mittel", "J", alt_ + "Wiese.bmp"}});
    oeffnen();
    gefundenesordner(q);
    durchlaufen();
    EXPECT_EQ(hauptfenster_.beendet, 1);
    EXPECT_EQ(schlaege(), 2);
    const auto& gezeigt = dialoge.gezeigt;
    // The last dialog is the end notice, so the list of missing pictures is in the one before it,
    // joined by CR LF.
    ASSERT_GE(gezeigt.size(), 2);
    EXPECT_TRUE(gezeigt[gezeigt.size() - 2].text.endsWith(
        "installiert haben.\r\nFolgende Bilder von Schlägen wurden im Ordner von TEV 6.0 nicht gefunden; die Schläge "
        "behalten ihren bisherigen Bildpfad:\r\n" +
        alt_ + "Acker.bmp\r\n" + alt_ + "Wiese.bmp"))
        << gezeigt[gezeigt.size() - 2].text.toStdString();
}

TEST_F(Tev6FensterTest, UnlesbareDatenbankBrichtAbUndLaesstDenMandanten) {
    datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (1, 2007, 'Alt')");
    datei("tev6.exe");
    datei("Einstellungen.tv6");
    // A TEV6.MDB that is not a Jet file makes the run stop, and the client keeps its field Alt.
    datei("TEV6.MDB", "keine Jet-Datei");
    oeffnen();
    dialoge.meldung(kgefunden);
    fenster_->ordnersetzen(alt_);
    dialoge.frage(kwirklich, Antwort::Ja).meldung("ist keine Datenbank von TEV 6.0");
    start()->click();
    EXPECT_TRUE(dialoge.gezeigt.last().text.startsWith(
        "Die Datenübernahme aus TEV 6.0 wurde abgebrochen. Der Datenbestand von TEV 7.0 ist unverändert geblieben."));
    EXPECT_EQ(datenbank.wert("select Schlag from Schläge").text(), "Alt");
    EXPECT_EQ(hauptfenster_.beendet, 0);
    EXPECT_TRUE(protokoll().endsWith("Die Datenübernahme wurde abgebrochen.\n"));
}

// With TEV_BILDER set to a folder, the window after a failed run is saved there as a PNG.
TEST_F(Tev6FensterTest, Bildschirmfoto) {
    datei("tev6.exe");
    datei("Einstellungen.tv6");
    oeffnen();
    dialoge.meldung(kgefunden);
    fenster_->ordnersetzen(alt_);
    dialoge.frage(kwirklich, Antwort::Ja).meldung("wurde nicht gefunden");
    start()->click();
    fenster_->show();
    // Gives the window time to paint before it is grabbed.
    QTest::qWait(300);
    const QString ordner = qEnvironmentVariable("TEV_BILDER");
    if (!ordner.isEmpty()) fenster_->grab().save(ordner + "/Z7_Update.png");
    // After a failed run, Start stays visible.
    EXPECT_FALSE(start()->isHidden());
}

}  // namespace
