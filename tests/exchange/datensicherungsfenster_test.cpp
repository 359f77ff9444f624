/*
 * Tests the backup window through its named buttons, and the main-window paths that open it from
 * the menu and from the reminder at exit. Each test writes archives into the program folder, opens
 * a fresh window, queues the dialogs it expects with dialoge.frage and dialoge.meldung, then
 * clicks. It checks the files, the list entries, einstelltexte[31] (the date of the last backup)
 * and the main window's beendet counter. The expected dialogs must be queued before the click that
 * shows them. The last test starts the program while an interrupted restore is still waiting in
 * the folder.
 */
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include "app/A_TEV.h"
#include "app/fensteroeffner_app.h"
#include "core/H_Hilfe.h"
#include "core/einstellung.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/schema.h"
#include "exchange/S_Datensicherung.h"
#include "exchange/datensicherung.h"
#include "kleinerdatentraeger.h"
#include "platform/ziparchiv.h"
#include "rueckgewinnungsabbruch.h"
#include "sicherungstest.h"
#include "programmfenstertest.h"
#include "tevtest.h"

namespace {

// The %1 is filled with the archive's full path through arg, as in kerfolg.arg(archiv()).
const QString kerfolg = QStringLiteral(
    "Die Datensicherung wurde erfolgreich beendet. Die Datensicherung ist im Installationsverzeichnis von TEV 7.0 "
    "unter dem Dateinamen %1 abgelegt!\r\n\r\nBitte kopieren Sie die Datensicherungsdatei noch auf einen anderen "
    "Datenträger!");
// Expected both when copying to a drive and when copying from one fails, for example when the
// chosen drive is a folder that does not exist.
const QString kkopierfehler = QStringLiteral(
    "Es ist ein Fehler aufgetreten. Bitte überprüfen Sie den Datenträger. Eine Datensicherung auf CD ist nur mit "
    "einem Brennprogramm möglich!");
// Only a part of the restore question, used as its expected text.
const QString kersetzen = QStringLiteral("werden durch die Dateien der Datensicherung");
const QString keingelesen = QStringLiteral(
    "Die Daten wurden eingelesen. Das Programm wird nun beendet. Bei einem erneuten Programmstart werden die Daten "
    "endgültig übernommen!");

// Every test gets its window from oeffnen, and hauptfenster_ receives the window's request to end
// the program.
class DatensicherungsfensterTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        // Registers the fixture's main window, so a restore that ends the program is counted in
        // beendet instead of quitting the test run.
        hauptfenstersetzen(&hauptfenster_);
    }
    void TearDown() override {
        // The window is destroyed before the base TearDown, while everything the base fixture set
        // up still exists.
        fenster_.reset();
        TevTest::TearDown();
    }
    S_Datensicherung& oeffnen() {
        // Replaces any earlier window. laden reads the program folder, so the files a test needs
        // must be written before this call.
        fenster_ = std::make_unique<S_Datensicherung>();
        fenster_->laden();
        return *fenster_;
    }
    void klick(const QString& knopf) { fenster_->findChild<QPushButton*>(knopf)->click(); }
    QListWidget* liste(const QString& name) const { return fenster_->findChild<QListWidget*>(name); }
    QStringList eintraege(const QString& name) const {
        QStringList l;
        // The item texts in row order, so comparisons also check the sorting.
        for (int i = 0; i < liste(name)->count(); ++i) l << liste(name)->item(i)->text();
        return l;
    }
    // Points the drive list at a folder of the test.
    void laufwerk(const QString& ordner) {
        // Adds the folder as both text and data and selects it. Repeated calls append, and the
        // last call wins.
        auto* d = fenster_->findChild<QComboBox*>("drive");
        d->addItem(ordner, ordner);
        d->setCurrentIndex(d->count() - 1);
    }
    // The archive name for a day tag in the program folder. The default is the tag the tests
    // expect for the backup made today.
    QString archiv(const QString& tag = "2007_03_15") const { return pfad("TEV7_backup_" + tag + ".zip"); }
    int schlaege() const { return datenbank.wert("select count(*) from Schläge").ganzzahl(); }
    void schlaganlegen(int id) {
        datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (?, 2007, 'Acker')", {Wert(id)});
    }

    std::unique_ptr<S_Datensicherung> fenster_;
    EinfachesHauptfenster hauptfenster_;
    // Reading beendet always gives the current count held by hauptfenster_.
    const int& beendet = hauptfenster_.beendet;
};

// LISTE.TXT is shown in datei1 but is not archived. Only TEV7.mdb lands in the zip, yet the
// meter's maximum of 2 counts both rows.
TEST_F(DatensicherungsfensterTest, SicherungMeldetErfolgUndMerktDenTag) {
    dateischreiben(pfad("LISTE.TXT"), "x");
    oeffnen();
    EXPECT_EQ(fenster_->windowTitle(), "Datensicherung");
    EXPECT_EQ(eintraege("datei1"), QStringList({"LISTE.TXT", "TEV7.mdb"}));
    EXPECT_TRUE(eintraege("datei2").isEmpty());
    auto* meter = fenster_->findChild<QProgressBar*>("meter");
    EXPECT_TRUE(meter->isHidden());

    dialoge.meldung(kerfolg.arg(archiv()));
    klick("sichern(0)");
    // The setting takes the backup's day in dd.MM.yyyy form.
    EXPECT_EQ(einstelltexte[31], "15.03.2007");
    EXPECT_EQ(eintraege("datei2"), QStringList({"TEV7_backup_2007_03_15.zip"}));
    EXPECT_EQ(zipeintraege(archiv()), QStringList({"TEV7.mdb"}));
    EXPECT_EQ(meter->maximum(), 2);  // every entry of the list, the left-out one too
    EXPECT_EQ(meter->value(), 0);
    EXPECT_TRUE(meter->isHidden());
}

// An archive for today already exists. Nein must leave both the file and the old date untouched,
// and Ja overwrites the file and moves the date forward.
TEST_F(DatensicherungsfensterTest, ZweiteSicherungAmSelbenTagNurNachJa) {
    dateischreiben(archiv(), "die erste");
    einstelltexte[31] = "01.03.2007";
    oeffnen();
    const QString frage =
        "Für den heutigen Tag existiert bereits eine Datensicherung. Soll diese überschrieben werden?";
    dialoge.frage(frage, Antwort::Nein);
    klick("sichern(0)");
    EXPECT_EQ(dateiinhalt(archiv()), "die erste");
    EXPECT_EQ(einstelltexte[31], "01.03.2007");

    // Chained expectations are met in the order given: first the question, then the success
    // message.
    dialoge.frage(frage, Antwort::Ja).meldung(kerfolg.arg(archiv()));
    klick("sichern(0)");
    EXPECT_EQ(zipeintraege(archiv()), QStringList({"TEV7.mdb"}));
    EXPECT_EQ(einstelltexte[31], "15.03.2007");
}

TEST_F(DatensicherungsfensterTest, SchreibgeschuetzterOrdnerMeldetFehlerStattErfolg) {
    // A separate file system of 4 << 20 = 4194304 bytes becomes the program folder, so write
    // protection can be set on it. The test is skipped where this is not possible.
    KleinerDatentraeger platte(4 << 20);
    if (!platte.bereit()) GTEST_SKIP() << "kein eigenes Dateisystem möglich";
    platte.alsprogrammordner();
    schlaganlegen(1);
    // The database is dropped and every connection closed, so no open file is held on the volume
    // when it becomes read-only.
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    ASSERT_TRUE(platte.schreibschutz(true));
    einstelltexte[31] = "01.03.2007";
    oeffnen();
    dialoge.meldung("Die Datensicherung konnte nicht erstellt werden.");
    klick("sichern(0)");
    EXPECT_EQ(einstelltexte[31], "01.03.2007");
    EXPECT_FALSE(QFileInfo::exists(archiv()));
    EXPECT_TRUE(eintraege("datei2").isEmpty());
}

// Five archives are present. Closing with abbv asks when more than three exist. Ja keeps the three
// newest tags (2007_01_10, 2007_03_01, 2007_03_15) and deletes 2005_06_30 and 2006_12_24.
TEST_F(DatensicherungsfensterTest, SchliessenBehaeltDieDreiNeuestenNachJa) {
    const QStringList tage = {"2007_03_01", "2006_12_24", "2007_01_10", "2007_03_15", "2005_06_30"};
    for (const QString& t : tage) dateischreiben(archiv(t), "x");
    const QString frage =
        "Es sind zur Zeit mehr als 3 Datensicherungen auf Ihrem Rechner vorhanden.\r\n\r\nSollen die ältesden "
        "Datensicherungen (bis auf die jünsten 3) gelöscht werden?";
    oeffnen();
    // The tags are in yyyy_MM_dd form, so name order is date order and the oldest comes first.
    EXPECT_EQ(eintraege("datei2").first(), "TEV7_backup_2005_06_30.zip");  // oldest first
    dialoge.frage(frage, Antwort::Nein);
    klick("abbv");
    EXPECT_EQ(sicherungsdateien(programmpfad).size(), 5);

    oeffnen();
    dialoge.frage(frage, Antwort::Ja);
    klick("abbv");
    EXPECT_EQ(sicherungsdateien(programmpfad),
              QStringList({"TEV7_backup_2007_01_10.zip", "TEV7_backup_2007_03_01.zip", "TEV7_backup_2007_03_15.zip"}));
    EXPECT_EQ(fenster_->result(), QDialog::Accepted);

    // No question is queued here: with exactly three archives, closing asks nothing.
    oeffnen();  // three left: no question
    klick("abbv");
    EXPECT_EQ(sicherungsdateien(programmpfad).size(), 3);
}

// lwakopie(1) copies archives from the chosen drive into the program folder.
TEST_F(DatensicherungsfensterTest, KopieVonLaufwerk) {
    QTemporaryDir stick;
    oeffnen();
    laufwerk(stick.path());
    dialoge.meldung("Auf dem Datenträger wurde keine Datensicherung gefunden!");
    klick("lwakopie(1)");

    dateischreiben(stick.filePath("TEV7_backup_2007_01_01.zip"), "neu vom Stick");
    dateischreiben(stick.filePath("TEV7_backup_2007_02_01_zweite_Kopie.zip"), "lang");
    dateischreiben(stick.filePath("andere.zip"), "fremd");
    dateischreiben(archiv("2007_01_01"), "alt im Ordner");
    klick("lwakopie(1)");
    EXPECT_EQ(dateiinhalt(archiv("2007_01_01")), "neu vom Stick");           // replaced without a question
    // The 34-character name is cut to its first 30 characters, "TEV7_backup_" (12) plus
    // "2007_02_01" (10) plus "_zweite_" (8), so the ".zip" ending is lost.
    EXPECT_EQ(dateiinhalt(pfad("TEV7_backup_2007_02_01_zweite_")), "lang");  // cut to 30 characters
    // A zip whose name lacks the backup prefix is not copied.
    EXPECT_FALSE(QFileInfo::exists(pfad("andere.zip")));
    // The cut name no longer ends in .zip, so only the 2007_01_01 archive is listed.
    EXPECT_EQ(eintraege("datei2"), QStringList({"TEV7_backup_2007_01_01.zip"}));

    laufwerk(stick.filePath("fehlt"));
    dialoge.meldung(kkopierfehler);
    klick("lwakopie(1)");
}

// lwakopie(0) copies an archive from the program folder to the drive.
TEST_F(DatensicherungsfensterTest, KopieNachLaufwerk) {
    QTemporaryDir stick;
    dateischreiben(archiv("2007_01_01"), "älter");
    dateischreiben(archiv("2007_02_01"), "neuer");
    oeffnen();
    laufwerk(stick.path());
    const QString ziel = stick.path() + "/TEV7_backup_2007_02_01.zip";
    // none marked: the newest, without a question
    dialoge.meldung("Die Datensicherung wurde kopiert und ist unter " + ziel + " abgelegt.");
    klick("lwakopie(0)");
    EXPECT_EQ(dateiinhalt(ziel), "neuer");

    // The copy on the stick gets different content, so the test can tell whether the next click
    // copies again.
    dateischreiben(ziel, "auf dem Stick");
    const QString vorhanden =
        "Auf dem Datenträger befindet sich bereits eine Datensicherung. Soll die Datensicherung "
        "dennoch kopiert werden?";
    dialoge.frage(vorhanden, Antwort::Nein);
    klick("lwakopie(0)");
    EXPECT_EQ(dateiinhalt(ziel), "auf dem Stick");
    dialoge.frage(vorhanden, Antwort::Ja).meldung("Die Datensicherung wurde kopiert");
    klick("lwakopie(0)");
    EXPECT_EQ(dateiinhalt(ziel), "neuer");

    // Row 0 is the older archive, because the list runs oldest first. Nein then copies nothing.
    liste("datei2")->setCurrentRow(0);
    dialoge.frage("Sie haben nicht die aktuellste Datei markiert!\r\n\r\nSoll diese Datei auf Diskette kopiert werden?",
                  Antwort::Nein);
    klick("lwakopie(0)");
    EXPECT_FALSE(QFileInfo::exists(stick.filePath("TEV7_backup_2007_01_01.zip")));

    laufwerk(stick.filePath("fehlt"));
    dialoge.meldung(kkopierfehler);
    klick("lwakopie(0)");
}

// The backup holds one field and the folder two. Nein changes nothing. Ja puts the archive back
// and ends the program.
TEST_F(DatensicherungsfensterTest, RueckgewinnungSchreibtZurueckUndBeendet) {
    schlaganlegen(1);
    oeffnen();
    dialoge.meldung(kerfolg.arg(archiv()));
    klick("sichern(0)");
    schlaganlegen(2);

    // nothing happens without the answer Ja
    dialoge.frage(kersetzen, Antwort::Nein);
    klick("sichern(1)");
    EXPECT_EQ(schlaege(), 2);

    dialoge.frage(kersetzen, Antwort::Ja).meldung(keingelesen);
    klick("sichern(1)");
    EXPECT_EQ(beendet, 1);
    // The restore replaced the database file, so the client is opened again from its path before
    // counting.
    datenbank = clientdatenbankoeffnen(datenbankpfad);
    EXPECT_EQ(schlaege(), 1);
}

// Marking the older of two archives triggers a question first. Nein stops the restore before
// anything ends.
TEST_F(DatensicherungsfensterTest, RueckgewinnungEinerAelterenFragtZuerst) {
    dateischreiben(archiv("2007_01_01"), "x");
    dateischreiben(archiv("2007_02_01"), "x");
    oeffnen();
    liste("datei2")->setCurrentRow(0);
    dialoge.frage("Sie haben nicht die aktuellste Datei markiert!\r\n\r\nSoll diese Datei wirklich verwendet werden?",
                  Antwort::Nein);
    klick("sichern(1)");
    EXPECT_EQ(beendet, 0);
}

// Without any archive, neither button shows a dialog or ends the program. None is queued here.
TEST_F(DatensicherungsfensterTest, RueckgewinnungOhneSicherungTutNichts) {
    oeffnen();
    klick("sichern(1)");
    klick("lwakopie(0)");
    EXPECT_EQ(beendet, 0);
}

TEST_F(DatensicherungsfensterTest, EintragAusserhalbDesOrdnersWirdGemeldet) {
    // A name of its own: the folder above is shared with other tests running at the same time.
    const QString name = "tev_draussen_" + QString::number(QCoreApplication::applicationPid());
    // archivbauen writes a zip from name and content pairs. One entry points into the folder above
    // the program folder.
    ASSERT_TRUE(archivbauen(archiv(), {{"../" + name, "böse"}, {"gut.dat", "gut"}}));
    QDir oben(programmpfad);
    oben.cdUp();
    ASSERT_FALSE(oben.exists(name));
    oeffnen();
    dialoge.frage(kersetzen, Antwort::Ja)
        .meldung("Folgende Einträge der Datensicherung wurden nicht zurückgewonnen")
        .meldung(keingelesen);
    klick("sichern(1)");
    // Index 1 is the second dialog shown, the report after the question. It names the skipped
    // entry after a blank line.
    EXPECT_TRUE(dialoge.gezeigt.at(1).text.endsWith("\r\n\r\n../" + name));
    EXPECT_FALSE(oben.exists(name));
    EXPECT_EQ(dateiinhalt(pfad("gut.dat")), "gut");
    EXPECT_EQ(beendet, 1);
}

TEST_F(DatensicherungsfensterTest, MisslungeneRueckgewinnungLaesstDasProgrammLaufen) {
    // A file that is not a zip makes the restore fail. The program keeps running with the database
    // that was open.
    dateischreiben(archiv(), "kein Zip-Archiv");
    schlaganlegen(1);
    oeffnen();
    dialoge.frage(kersetzen, Antwort::Ja).meldung("Die Datensicherung konnte nicht zurückgewonnen werden.");
    klick("sichern(1)");
    EXPECT_EQ(beendet, 0);
    EXPECT_EQ(schlaege(), 1);  // the client stays open
}

TEST_F(DatensicherungsfensterTest, HilfeZeigtDenAbschnittDesFensters) {
    hilfedateianlegen();
    oeffnen();
    // fenster.dann runs the handler when a window of that class opens. Here it closes the help
    // window, so the click returns.
    fenster.dann("H_Hilfe", [](QDialog* d) { d->reject(); });
    klick("hilfe");
    EXPECT_EQ(hilfethema, "S_Datensicherung");
}

// The main window opens the backup window from its menu and from the reminder at exit.
class HauptfensterSicherungTest : public ProgrammfensterTest {
protected:
    void SetUp() override {
        ProgrammfensterTest::SetUp();
        hilfedateianlegen();
        fenster_ = std::make_unique<A_TEV>();
        // The printer message is expected only on machines without a printer.
        if (QPrinterInfo::availablePrinters().isEmpty()) dialoge.meldung("Es ist kein Drucker installiert");
        EXPECT_TRUE(fenster_->laden());
        // a field in the chosen year, so the activation after a window shows no first-steps hints
        datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (1, ?, 'Acker')",
                             {Wert(gewaehlteswj.toInt())});
        // With this date, the backup the tests expect is named TEV7_backup_2007_03_15.zip.
        tagesdatum = "15.03.2007";
        aenderungslisteaktiv = 0;
    }
    void TearDown() override {
        fenster_.reset();
        ProgrammfensterTest::TearDown();
    }
    std::unique_ptr<A_TEV> fenster_;
};

TEST_F(HauptfensterSicherungTest, MenueUndErinnerungOeffnenDasFenster) {
    // The settings file is removed first, so the check inside the handler proves that the menu
    // wrote it before opening the window.
    QFile::remove(pfad("TEV7_Einstell.tv7"));
    fenster.dann("S_Datensicherung", [](QDialog* d) {
        // the menu writes the settings first, so the archive holds them
        EXPECT_TRUE(QFileInfo::exists(programmpfad + "TEV7_Einstell.tv7"));
        d->findChild<QPushButton*>("abbv")->click();
    });
    fenster_->findChild<QAction*>("S_xdatensicherung")->trigger();

    // An empty last-backup date makes closing the main window ask for a first backup.
    einstelltexte[31].clear();
    dialoge
        .frage(
            "Sie haben noch nie ein Backup (Datensicherung) gemacht.\r\n\r\nSoll jetzt eine Datensicherung "
            "gemacht werden?",
            Antwort::Ja)
        .meldung(kerfolg.arg(pfad("TEV7_backup_2007_03_15.zip")));
    fenster.dann("S_Datensicherung", [](QDialog* d) {
        d->findChild<QPushButton*>("sichern(0)")->click();
        d->findChild<QPushButton*>("abbv")->click();
    });
    fenster_->close();
    // the exit writes the settings after the window: the new date of the last backup is kept
    EXPECT_TRUE(dateiinhalt(pfad("TEV7_Einstell.tv7")).contains("15.03.2007"));
}

TEST_F(HauptfensterSicherungTest, RueckgewinnungBeimBeendenSchreibtKeineEinstellungenMehr) {
    // The settings file as it stood before the exit, which is what the backup made during the exit
    // contains.
    const QByteArray gesichert = dateiinhalt(pfad("TEV7_Einstell.tv7"));
    ASSERT_FALSE(gesichert.isEmpty());
    einstelltexte[31].clear();
    dialoge.frage("Sie haben noch nie ein Backup", Antwort::Ja)
        .meldung(kerfolg.arg(pfad("TEV7_backup_2007_03_15.zip")))
        .frage(kersetzen, Antwort::Ja)
        .meldung(keingelesen);
    fenster.dann("S_Datensicherung", [](QDialog* d) {
        d->findChild<QPushButton*>("sichern(0)")->click();
        d->findChild<QPushButton*>("sichern(1)")->click();
    });
    fenster_->close();
    // The program ended inside the window: the exit steps wrote nothing over the files put back;
    // the restore itself entered the archive's date as the last backup.
    // Only the line of the last backup (after 101 whole numbers and 11 numbers) differs.
    const int zeile = 101 + 11 + einstellung::LetzteSicherung;
    const QList<QByteArray> istzeilen = dateiinhalt(pfad("TEV7_Einstell.tv7")).split('\n'),
                            sollzeilen = gesichert.split('\n');
    ASSERT_EQ(istzeilen.size(), sollzeilen.size());
    for (int i = 0; i < istzeilen.size(); ++i)
        if (i != zeile) {
            EXPECT_EQ(istzeilen[i], sollzeilen[i]) << i;
        }
    // The file uses CRLF line ends, and split on '\n' keeps the '\r'.
    EXPECT_EQ(istzeilen[zeile], "15.03.2007\r");
    EXPECT_EQ(einstelltexte[31], "15.03.2007");
}

// A restore cut off with the old database moved aside, whose journal was then damaged: the
// start names the work folder and stops, and creates no empty database over it.
TEST_F(ProgrammfensterTest, StartEndetBeiEinerWartendenRueckgewinnung) {
    const QString archiv = pfad("TEV7_backup_2007_03_15.zip");
    // The folder is backed up, then every database connection is closed, so the restore can move
    // the database file.
    sicherungschreiben(programmpfad, ordnerdateien(programmpfad), archiv);
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    // The restore is stopped at the step that puts TEV7.mdb in place, leaving the old database
    // moved aside.
    ASSERT_EQ(rueckgewinnungabbrechen(archiv, programmpfad,
                                      [](const QString& schritt) { return schritt == "einsetzen TEV7.mdb"; }),
              9);
    const QString journal = pfad(".rueckgewinnung.journal");
    // A leading line of junk makes the journal unreadable for the start.
    dateischreiben(journal, "Müll\n" + dateiinhalt(journal));
    // Exactly one hidden work folder of the restore must remain.
    const QStringList arbeit = QDir(programmpfad).entryList({".rueckgewinnung-*"}, QDir::Dirs | QDir::Hidden);
    ASSERT_EQ(arbeit.size(), 1);

    A_TEV f;
    if (QPrinterInfo::availablePrinters().isEmpty()) dialoge.meldung("Es ist kein Drucker installiert");
    // The start's message has to name the work folder in native path form.
    dialoge.meldung(QDir::toNativeSeparators(pfad(arbeit.first())));
    // The start fails with a critical message. It creates no database, and it leaves both the
    // journal and the work folder as they were.
    EXPECT_FALSE(f.laden());
    EXPECT_EQ(dialoge.gezeigt.last().symbol, Symbol::Kritisch);
    EXPECT_FALSE(QFileInfo::exists(datenbankpfad));
    EXPECT_TRUE(QFileInfo::exists(journal));
    EXPECT_TRUE(QFileInfo(pfad(arbeit.first())).isDir());
}

}  // namespace
