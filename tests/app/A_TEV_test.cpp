/*
 * Drives the main window A_TEV through the HauptfensterTest fixture, covering the start paths: an
 * empty folder, a second instance, a foreign locale, a cut-off restore or take-over, and
 * write-protected files. It also covers the field list with its statistics, sorting, year change,
 * marking and selection, and the commands that delete, split, take over, extend crop plans or book
 * a sowing, then exit and client change. Expected messages and questions are announced before the
 * step that raises them, and fenster.dann gives the code to run when a named window opens.
 * Settings are checked through the shared einstellwerte and einstelltexte.
 */
#include "../exchange/tev5testordner.h"
#include "core/einstellung.h"
#include "exchange/tev5uebernahme.h"
#include "exchange/uebernahmedateien.h"
#include "hauptfenstertest.h"

namespace {

TEST_F(HauptfensterTest, ErsterStartImLeerenOrdner) {
    // The fixture's database handle is dropped and every connection closed first, so the file can
    // be removed and the start finds no database.
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    ASSERT_TRUE(QFile::remove(pfad("TEV7.mdb")));

    // starten creates the database, the settings file and the tables checked below.
    A_TEV& f = starten();
    for (const char* datei : {"TEV7.mdb", "TEV7_Einstell.tv7", "DUTABELL.TXT", "Gehaltsklasse_0.tv7",
                              "Gehaltsklasse_1.tv7", "Gehaltsklasse_2.tv7"})
        EXPECT_TRUE(QFile::exists(pfad(datei))) << datei;
    // Text setting 31 gets today's date on a first start; the exit test shows the backup reminder
    // counts from this setting.
    EXPECT_EQ(einstelltexte[31], QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(f.windowTitle(), "TEV 7.0 - Die Schlagkartei für Landwirte");

    // The empty-year message and the first-steps hint belong to the first activation, which also
    // replaces the title shown before it.
    dialoge.meldung("Im aktuellen Wirtschaftsjahr/Erntejahr befinden sich noch keine Schläge.");
    dialoge.meldung("HINWEIS!!!\r\n\r\nDie 'ersten Schritte' mit TEV");
    f.aktivieren();
    EXPECT_EQ(f.windowTitle(), "TEV 7.065  -  Die Schlagkartei für Landwirte");
    // An empty year still gets all 44 columns and 27 start-state entries, and listenneulesen stays
    // 0 after the read.
    EXPECT_EQ(f.zeilenanzahl(), 0);
    EXPECT_EQ(f.spaltenanzahl(), 44);
    EXPECT_EQ(f.startstand().size(), 27);
    EXPECT_EQ(listenneulesen, 0);

    // Commands that need a field are off; those without a rule stay on.
    EXPECT_FALSE(aktion("S_aktschlaglöschen")->isEnabled());
    EXPECT_FALSE(aktion("Maßnahme_Saat")->isEnabled());
    EXPECT_FALSE(aktion("B_Schlägeb")->isEnabled());
    EXPECT_TRUE(aktion("S_Markierteschlägeselekt")->isEnabled());
    EXPECT_TRUE(aktion("hilfestartmenue")->isEnabled());

    // Popup entry 1 needs a marked field, and merging with no marks gives the limit message.
    dialoge.meldung("Bitte markieren Sie zuerst einen Schlag.");
    f.popupklick(1);
    dialoge.meldung("Sie können immer nur max. 2 Schläge zu einem zusammenfügen.");
    f.schlaegezusammenfuegen();

    // A second activation reads nothing and shows no hint.
    f.aktivieren();
}

// The appointment overview opens by itself at the first activation only, when so set.
TEST_F(HauptfensterTest, TerminuebersichtBeimErstenAktivieren) {
    dreischlaege();
    A_TEV& f = starten();
    // Setting 76 is set only after starten, so only the two activations below see it.
    einstellwerte[76] = 1;
    int gezeigt = 0;
    fenster.dann("V_Termine_Listen", [&gezeigt](QDialog* d) {
        ++gezeigt;
        d->reject();
    });
    f.aktivieren();
    f.aktivieren();
    // One opening for two activations, while setting 76 is left at 1, so the once-only rule does
    // not work by clearing the setting.
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(einstellwerte[76], 1);
}

TEST_F(HauptfensterTest, ZweiteInstanzEndetMitMeldung) {
    // The test holds the lock file itself, as a running first instance would.
    QLockFile erste(pfad("TEV7.lock"));
    ASSERT_TRUE(erste.tryLock(0));
    A_TEV f;
    dialoge.meldung(
        "Die Anwendung wurde bereits gestartet!  Mit der Tastenkombination CTRL+ESC können Sie alle aktiven "
        "Programme auflisten und auswählen.");
    EXPECT_FALSE(f.laden());
    // Loading ends before the settings file is written.
    EXPECT_FALSE(QFile::exists(pfad("TEV7_Einstell.tv7")));
}

TEST_F(HauptfensterTest, FremdeRegionaleinstellungenBeendenVorDerDatenbank) {
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    ASSERT_TRUE(QFile::remove(pfad("TEV7.mdb")));
    const QLocale vorher;
    // US English is made the default locale; the start check refuses its date and number formats.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    A_TEV f;
    dialoge.meldung("WICHTIG!!! Die Datumsberechnung oder Zahlenumrechnung kann nicht korrekt erkannt werden.");
    EXPECT_FALSE(f.laden());
    // The locale is restored right after laden, so later tests run under the previous one.
    QLocale::setDefault(vorher);
    // The check runs before the database is created, so the removed file stays absent.
    EXPECT_FALSE(QFile::exists(pfad("TEV7.mdb")));
}

// A restore cut off while it replaced the files is finished by the next start, which says so,
// and the work folders that cut-off backups left go.
TEST_F(HauptfensterTest, StartSchliesstEineUnterbrocheneRueckgewinnungAbUndRaeumtAuf) {
    schlag(1, 2007, "Acker");
    // The archive holds field 1 only; field 2 is added after it, so a finished restore shows one
    // field.
    const QString archiv = pfad("TEV7_backup_2007_03_15.zip");
    sicherungschreiben(programmpfad, ordnerdateien(programmpfad), archiv);
    schlag(2, 2007, "Bach");
    // A work folder as a cut-off backup leaves it, which the start must remove.
    QDir(programmpfad).mkpath(".datensicherung-abc123/innen");
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    // The old database is moved aside, the new one not yet in its place, when the process ends.
    ASSERT_EQ(rueckgewinnungabbrechen(archiv, programmpfad,
                                      [](const QString& schritt) { return schritt == "einsetzen TEV7.mdb"; }),
              9);
    // The next start finds no TEV7.mdb at all.
    ASSERT_FALSE(QFile::exists(pfad("TEV7.mdb")));

    fenster_ = std::make_unique<A_TEV>();
    // The printer message only comes on a machine without printers, so it is announced only then.
    if (QPrinterInfo::availablePrinters().isEmpty()) dialoge.meldung("Es ist kein Drucker installiert");
    dialoge.meldung("Die Rückgewinnung der Datensicherung TEV7_backup_2007_03_15.zip wurde beim letzten Mal "
                    "unterbrochen. Sie wurde jetzt abgeschlossen");
    EXPECT_TRUE(fenster_->laden());
    // One field: the archive's content, not the field added after the backup.
    EXPECT_EQ(zahl("select count(*) from Schläge"), 1);
    // Both the backup work folder and the restore's own work folders are gone, hidden ones
    // included.
    EXPECT_TRUE(QDir(programmpfad)
                    .entryList({".datensicherung-*", ".rueckgewinnung*"}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
}

// A take-over cut off after its commit gets its files put in place by the next start, before
// the settings are read.
TEST_F(HauptfensterTest, StartSetztDieDateienEinerUnterbrochenenUebernahmeEin) {
    Tev5Testordner alt;
    Tev5Einstellungsdatei e;
    // The old file's setting 12 is 1 while the current Wirtschaftsjahrwechsel is saved as 0, so
    // the value 1 expected at the end can only come from the taken-over files.
    e.einstellungen[12] = {1, ""};
    alt.text("EINSTELL.TV5", e.zeilen());
    einstellwerte[einstellung::Wirtschaftsjahrwechsel] = 0;
    ASSERT_TRUE(einstellungenspeichern().isEmpty());
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    // The take-over ends the process at its first step whose name begins with einsetzen, and the
    // run must report 9.
    ASSERT_EQ(abbrechbarerlauf([&] {
                  uebernahmeschritt = [](const QString& s) {
                      if (s.startsWith("einsetzen")) prozessabbrechen();
                  };
                  Tev5Lauf l(clientdatenbankoeffnen(datenbankpfad), alt.pfad(), programmpfad);
                  tev5uebernehmen(l);
              }),
              9);

    fenster_ = std::make_unique<A_TEV>();
    if (QPrinterInfo::availablePrinters().isEmpty()) dialoge.meldung("Es ist kein Drucker installiert");
    dialoge.meldung("Die Datenübernahme wurde beim letzten Mal nach dem Speichern der Daten unterbrochen.");
    EXPECT_TRUE(fenster_->laden());
    EXPECT_EQ(einstellwerte[einstellung::Wirtschaftsjahrwechsel], 1);
    // The take-over's work folders are removed as well.
    EXPECT_TRUE(QDir(programmpfad).entryList({".uebernahme-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST_F(HauptfensterTest, SchreibschutzWirdNachMeldungEntfernt) {
    QFile d(pfad("alt.txt"));
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.close();
    // An empty file that only its owner may read.
    QFile::setPermissions(pfad("alt.txt"), QFile::ReadOwner);
    A_TEV f;
    if (QPrinterInfo::availablePrinters().isEmpty()) dialoge.meldung("Es ist kein Drucker installiert");
    dialoge.meldung(" 1 Dateien, die mit einem Schreibschutz versehen sind.");
    // After the message the start goes on, and the owner may write the file again.
    EXPECT_TRUE(f.laden());
    EXPECT_TRUE(QFile::permissions(pfad("alt.txt")) & QFile::WriteOwner);
}

TEST_F(HauptfensterTest, ListeStatistikUndBlaettern) {
    dreischlaege();
    // Field 1 gets a Flurnummern row of 1.5 ha, matching the 1,5000 checked below.
    datenbank.ausfuehren(
        "insert into Flurnummern (Kennung, Jahr, Flurnummer, Größe_ha, Eigentum) values (1, 2007, '12', 1.5, 'eigen')");
    A_TEV& f = startenmitliste();
    ASSERT_EQ(f.zeilenanzahl(), 3);
    EXPECT_EQ(f.aktuellezeile(), 1);
    EXPECT_EQ(f.spaltenname(1), "Schlag");
    EXPECT_EQ(f.spaltenname(44), "ID");
    // Three fields with 4 ha in all; the last of the 44 columns is ID.
    EXPECT_EQ(label("bezstatistik(0)"), "3");
    EXPECT_EQ(label("bezstatistik(1)"), "1");
    EXPECT_EQ(label("bezstatistik(2)"), "4,0000");
    EXPECT_EQ(label("bezstatistik(3)"), "1,5000");
    EXPECT_TRUE(aktion("S_aktschlaglöschen")->isEnabled());
    EXPECT_TRUE(aktion("B_Schlägeb")->isEnabled());
    EXPECT_TRUE(aktion("S_schlägeselekt")->isEnabled());
    EXPECT_TRUE(aktion("Schlagselektieren")->isEnabled());

    f.abwaerts(1);  // previous from row 1 wraps to the last
    EXPECT_EQ(f.aktuellezeile(), 3);
    // From the last row, next wraps back to row 1.
    f.abwaerts(0);
    EXPECT_EQ(f.aktuellezeile(), 1);

    f.setzeaktuellezeile(0);  // rows but no current row
    EXPECT_FALSE(aktion("S_aktschlaglöschen")->isEnabled());
    EXPECT_FALSE(aktion("ÄndernSchlag")->isEnabled());
    EXPECT_TRUE(aktion("B_Schlägeb")->isEnabled());
    // FeldStallBilanz is on exactly when the opener for D_Feldstallbilanz_DVO exists.
    EXPECT_TRUE(aktion("FeldStallBilanz")->isEnabled() == fensteroeffnerda("D_Feldstallbilanz_DVO"));

    // A re-read keeps the row number, not the field.
    f.setzeaktuellezeile(3);
    // listenneulesen = 1 makes the next activation read the list again.
    listenneulesen = 1;
    f.aktivieren();
    EXPECT_EQ(f.aktuellezeile(), 3);

    // "Markiert": count and area of the marked rows, recomputed by a click in the list.
    f.findChild<QRadioButton*>("optistati(6)")->click();
    // The chosen option is stored in setting 90.
    EXPECT_EQ(einstellwerte[90], 6);
    f.markieren(1, true);
    f.markieren(2, true);
    // Rows 1 and 2 hold 3,75 ha, so the third field has 0,25 of the 4 ha, and the cell that showed
    // 1 is emptied for this option.
    emit f.datali()->mausgeklickt(1);
    EXPECT_EQ(label("bezstatistik(0)"), "2");
    EXPECT_EQ(label("bezstatistik(2)"), "3,7500");
    EXPECT_EQ(label("bezstatistik(1)"), "");
}

TEST_F(HauptfensterTest, SortierungBleibtUeberDenJahreswechsel) {
    dreischlaege();
    A_TEV& f = startenmitliste();
    Raster* liste = f.datali();
    // After two clicks on the first header, setting 78 is 1 and 79 is 2, and the list starts with
    // Feld, so the second click sorts in reverse.
    emit liste->horizontalHeader()->sectionClicked(0);
    emit liste->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(einstellwerte[78], 1);
    EXPECT_EQ(einstellwerte[79], 2);
    EXPECT_EQ(f.zelle("Schlag", 1), "Feld");

    dialoge.meldung("befinden sich noch keine Schläge");  // 2008 is empty
    // 2008 has no fields, so the empty-year message comes.
    f.wjvornach(1);
    EXPECT_EQ(gewaehlteswj, "2008");
    EXPECT_EQ(f.findChild<QLabel*>("bezwj")->text(), "2008");
    // Back in 2007 the stored sort applies again: Feld first, Acker third of three.
    f.wjvornach(0);
    EXPECT_EQ(f.zelle("Schlag", 1), "Feld");
    EXPECT_EQ(f.zelle("Schlag", 3), "Acker");

    // Settings beyond the columns are reset silently.
    einstellwerte[78] = 50;
    einstellwerte[79] = 3;
    f.datentevlesen();
    EXPECT_EQ(einstellwerte[78], 1);
    EXPECT_EQ(einstellwerte[79], 0);

    // An outdated column list is replaced by the default and stored.
    einstelltexte[18] = "select Schlag, Parzelle, ID from Schläge";
    f.datentevlesen();
    EXPECT_EQ(f.spaltenanzahl(), 44);
    EXPECT_TRUE(einstelltexte[18].contains("Stichwort"));
}

TEST_F(HauptfensterTest, JahreswechselAnDenGrenzen) {
    A_TEV& f = starten();
    // 2099 and 1900 are the ends: a step past them leaves the year unchanged but still reads the
    // list, so the empty-year message comes each time.
    gewaehlteswj = "2099";
    dialoge.meldung("befinden sich noch keine Schläge");
    f.wjvornach(1);
    EXPECT_EQ(gewaehlteswj, "2099");
    gewaehlteswj = "1900";
    dialoge.meldung("befinden sich noch keine Schläge");
    f.wjvornach(0);
    EXPECT_EQ(gewaehlteswj, "1900");
}

TEST_F(HauptfensterTest, MarkierenNachFruchtUndStatus) {
    dreischlaege();
    A_TEV& f = startenmitliste();
    auto* frucht = f.findChild<QComboBox*>("komfrucht");
    frucht->addItem("Gerste");
    frucht->setCurrentText("Gerste");
    // Marking by crop also makes the marked field the current row.
    f.markierennachfrucht();
    ASSERT_EQ(f.markiertanzahl(), 1);  // not Wintergerste
    EXPECT_EQ(f.zelle("Schlag", f.markiertezeile(0)), "Acker");
    EXPECT_EQ(f.zelle("Schlag", f.aktuellezeile()), "Acker");

    f.findChild<QRadioButton*>("optistati(2)")->click();  // Eigen
    // romarkieren marks by the chosen state, and two fields are Eigen.
    f.findChild<QPushButton*>("romarkieren")->click();
    EXPECT_EQ(f.markiertanzahl(), 2);

    f.findChild<QRadioButton*>("optistati(5)")->click();  // Fremd: none
    f.setzeaktuellezeile(3);
    dialoge.meldung("Es wurden keine passenden Schläge gefunden.");
    // No match clears the marks and resets the current row from 3 to 1.
    f.markierennachstatus();
    EXPECT_EQ(f.markiertanzahl(), 0);
    EXPECT_EQ(f.aktuellezeile(), 1);

    f.findChild<QRadioButton*>("optistati(6)")->click();  // Markiert, nothing marked
    dialoge.meldung("Es wurden keine passenden Schläge gefunden.");
    // Markiert with nothing marked finds nothing either and gives the same message.
    f.markierennachstatus();
}

TEST_F(HauptfensterTest, MarkiertUndSelektiertTauschen) {
    dreischlaege();
    // The 2006 rows start selected, to show that the swap clears them.
    datenbank.ausfuehren("update Schläge set Selektiert = 'X' where Jahr = 2006");
    A_TEV& f = startenmitliste();
    f.markieren(2, true);
    f.markieren(3, true);
    // The marked rows replace the selection across all years: 2 selected, none of 2006.
    aktion("S_Markierteschlägeselekt")->trigger();
    EXPECT_EQ(zahl("select count(*) from Schläge where Selektiert = 'X'"), 2);
    EXPECT_EQ(zahl("select count(*) from Schläge where Selektiert = 'X' and Jahr = 2006"), 0);
    EXPECT_EQ(f.zelle("Selektiert", 2), "X");

    dialoge.meldung("Sie können die Schläge auch mit gedrückter STRG-Taste und der Maus markieren");
    // The other way round: the selected rows are marked, and the first of them, row 2, becomes
    // current.
    aktion("S_Selektschlägemarkieren")->trigger();
    EXPECT_EQ(f.markiertanzahl(), 2);
    EXPECT_EQ(f.aktuellezeile(), 2);

    // The selection window through the menu: select all, then the offer to mark them.
    fenster.dann("S_Schlag_selektieren", [](QDialog* d) {
        d->findChild<QPushButton*>("entselekt(1)")->click();
        d->findChild<QPushButton*>("abbv")->click();
    });
    // entselekt(1) selects all three, and answering Ja to the offer marks them.
    dialoge.frage("Es sind 3 Schläge selektiert. Sollen diese auch gleich markiert werden?", Antwort::Ja);
    dialoge.meldung("Sie können die Schläge auch mit gedrückter STRG-Taste");
    aktion("S_schlägeselekt")->trigger();
    EXPECT_EQ(f.markiertanzahl(), 3);
}

TEST_F(HauptfensterTest, SchlagLoeschenNurImGewaehltenJahr) {
    // Field 1 exists in 2007 only, field 2 in 2007 and 2006, and both get the same booking rows
    // below.
    schlag(1, 2007, "Einzeln");
    schlag(2, 2007, "Zweijaehrig");
    schlag(2, 2006, "Zweijaehrig");
    for (int id : {1, 2}) {
        datenbank.ausfuehren("insert into Nemathoden (Kennung, Bemerkung) values (?, 'n')", {Wert(id)});
        datenbank.ausfuehren("insert into Anbauplanung (Kennung, Jahr_von, Jahr_bis) values (?, 2006, 2008)",
                             {Wert(id)});
        datenbank.ausfuehren("insert into Schlagnotizen (Kennung, Stichwort) values (?, 'x')", {Wert(id)});
        datenbank.ausfuehren("insert into Nährstoffmessung (Kennung, Nmin) values (?, 30)", {Wert(id)});
        datenbank.ausfuehren("insert into Saat (Kennung, Jahr) values (?, 2007)", {Wert(id)});
        datenbank.ausfuehren("insert into Saat (Kennung, Jahr) values (?, 2006)", {Wert(id)});
        datenbank.ausfuehren("insert into Flurnummern (Kennung, Jahr) values (?, 2007)", {Wert(id)});
        datenbank.ausfuehren("insert into Pflanzenschutz (Kennung, Jahr) values (?, 2007)", {Wert(id)});
        // Each observation belongs to the plant-protection row just inserted, through letzteid.
        datenbank.ausfuehren("insert into PfSchutz_Beobachtungen (Kennung) values (?)", {Wert(datenbank.letzteid())});
        datenbank.ausfuehren("insert into Pflanzenschutz (Kennung, Jahr) values (?, 2006)", {Wert(id)});
        datenbank.ausfuehren("insert into PfSchutz_Beobachtungen (Kennung) values (?)", {Wert(datenbank.letzteid())});
    }
    A_TEV& f = startenmitliste();
    ASSERT_EQ(f.zeilenanzahl(), 2);
    f.datali()->sortieren("Schlag", 1);

    // Answering Nein at the year warning leaves all three rows.
    dialoge.frage("Die Löschung wirkt sich auf das Wirtschaftsjahr 2007 aus.", Antwort::Nein);
    aktion("S_aktschlaglöschen")->trigger();
    EXPECT_EQ(zahl("select count(*) from Schläge"), 3);

    for (int id : {1, 2}) {
        f.setzeaktuellezeile(f.datali()->findeersten({{"ID", QString::number(id)}}));
        dialoge.frage("Soll der markierte Schlag wirklich gelöscht werden?", Antwort::Ja);
        // Deleting the last field of 2007 empties the year, so the empty-year message follows.
        if (id == 2) dialoge.meldung("befinden sich noch keine Schläge");
        aktion("S_aktschlaglöschen")->trigger();
    }
    EXPECT_EQ(f.zeilenanzahl(), 0);
    EXPECT_EQ(zahl("select count(*) from Schläge"), 1);  // field 2 in 2006
    // Field 1 existed in 2007 only: its year-free rows went with it.
    for (const char* t : {"Nemathoden", "Anbauplanung", "Schlagnotizen", "Nährstoffmessung"}) {
        EXPECT_EQ(zahl(QString("select count(*) from %1 where Kennung = 1").arg(t)), 0) << t;
        EXPECT_EQ(zahl(QString("select count(*) from %1 where Kennung = 2").arg(t)), 1) << t;
    }
    // Year-bound rows go only for 2007: Saat and Pflanzenschutz of 2006 stay, and Flurnummern,
    // inserted for 2007 only, go for both fields.
    for (int id : {1, 2}) {
        EXPECT_EQ(zahl("select count(*) from Saat where Kennung = ? and Jahr = 2007", {Wert(id)}), 0);
        EXPECT_EQ(zahl("select count(*) from Saat where Kennung = ? and Jahr = 2006", {Wert(id)}), 1);
        EXPECT_EQ(zahl("select count(*) from Flurnummern where Kennung = ?", {Wert(id)}), 0);
        EXPECT_EQ(zahl("select count(*) from Pflanzenschutz where Kennung = ?", {Wert(id)}), 1);
    }
    // The 2007 bookings took their observations with them, so both that are left belong to 2006
    // bookings.
    EXPECT_EQ(zahl("select count(*) from PfSchutz_Beobachtungen"), 2);  // those of 2006
    EXPECT_EQ(
        zahl(
            "select count(*) from PfSchutz_Beobachtungen b, Pflanzenschutz p where b.Kennung = p.ID and p.Jahr = 2006"),
        2);
}

TEST_F(HauptfensterTest, AnbauplanungVerlaengern) {
    dreischlaege();
    // Fields 1 and 2 of 2007 are selected; field 3 is not.
    datenbank.ausfuehren("update Schläge set Selektiert = 'X' where ID in (1, 2) and Jahr = 2007");
    // Field 1 gets Weizen to 2024, Senf for 2024 alone and Mais to 2023; field 3 gets Raps to
    // 2024.
    datenbank.ausfuehren(
        "insert into Anbauplanung (Kennung, Jahr_von, Jahr_bis, Fruchtart) values (1, 2020, 2024, 'Weizen')");
    datenbank.ausfuehren(
        "insert into Anbauplanung (Kennung, Jahr_von, Jahr_bis, Fruchtart) values (1, 2024, 2024, 'Senf')");
    datenbank.ausfuehren(
        "insert into Anbauplanung (Kennung, Jahr_von, Jahr_bis, Fruchtart) values (1, 2020, 2023, 'Mais')");
    datenbank.ausfuehren(
        "insert into Anbauplanung (Kennung, Jahr_von, Jahr_bis, Fruchtart) values (3, 2020, 2024, 'Raps')");
    A_TEV& f = startenmitliste();

    dialoge.frage("Möchten Sie wirklich die Anbauplanung um ein Wirtschaftsjahr verlängern?", Antwort::Nein);
    // Nein ends the command before any input.
    f.anbauplanungverlaengern();

    // A year with a letter, a two-digit year and an empty input are each refused.
    for (const char* falsch : {"20a4", "99", ""}) {
        dialoge.frage("Möchten Sie wirklich", Antwort::Ja);
        dialoge.eingabe("Es sind 2 Schläge selektiert. Bitte geben Sie jetzt das Wirtschaftsjahr", falsch);
        dialoge.meldung("Das Wirtschaftsjahr war nicht korrekt!");
        f.anbauplanungverlaengern();
    }
    dialoge.frage("Möchten Sie wirklich", Antwort::Ja);
    dialoge.eingabe("Ihre Eingabe bezieht sich auf das 'Jahr bis'.", "2024");
    dialoge.meldung("Die Anbauplanung wurde erhöht.");
    f.anbauplanungverlaengern();
    // Input 2024 raises the selected fields' plans whose Jahr_bis is 2024 by one: Weizen and Senf
    // go to 2025, while Mais and Raps stay.
    EXPECT_EQ(zahl("select count(*) from Anbauplanung where Jahr_bis = 2025"), 2);  // both plans of field 1
    EXPECT_EQ(zahl("select Jahr_bis from Anbauplanung where Fruchtart = 'Mais'"), 2023);
    EXPECT_EQ(zahl("select Jahr_bis from Anbauplanung where Fruchtart = 'Raps'"), 2024);  // not selected

    // With no field selected, the command asks first and then asks for a selection.
    datenbank.ausfuehren("update Schläge set Selektiert = ''");
    dialoge.frage("Möchten Sie wirklich", Antwort::Ja);
    dialoge.meldung("Bitte selektieren Sie zuerst die Schläge");
    f.anbauplanungverlaengern();
}

// A sowing that adds a crop plan: the main list and the head of the next booking window show the
// field's new crop at once, and the list keeps its marks and current row.
TEST_F(HauptfensterTest, SaatMitAnbauplanZeigtDieFruchtOhneNeustart) {
    dreischlaege();
    // Field 4, Dorf, has no crop plan yet.
    datenbank.ausfuehren(
        "insert into Schläge (ID, Jahr, Schlag, Parzelle, Eigentum, Bewirtschaftet, Schlagfläche_ha, Fläche_Bew) "
        "values (4, 2007, 'Dorf', '1', 'eigen', 'J', 2, 2)");
    A_TEV& f = startenmitliste();
    const int zeile = f.erstezeile("ID", "4");
    ASSERT_GT(zeile, 0);
    f.setzeaktuellezeile(zeile);
    f.markieren(zeile, true);
    const QString neuefrucht = "Roggen/Conduct";
    QString kopf, kopfdanach;
    // The Saat window opens from the booking list's neu button, and its handler books
    // Roggen/Conduct for 2007.
    fenster.dann("M_Maßnahmen", [&](QDialog* liste) {
        fenster.dann("M_Maßnahmen_Saat", [&](QDialog* d) {
            auto* w = static_cast<M_Massnahmen_Saat*>(d);
            kopf = w->findChild<QLabel*>("bezschlag(5)")->text();
            w->setzekom(0, "Roggen");
            w->setzekom(1, "Conduct");
            w->setzet(5, "2007");
            // Ja adds the sowing to the crop plan; Nein leaves the master data as they are.
            dialoge.frage("Die eingetragene Saat existiert noch nicht in der Anbauplanung.", Antwort::Ja);
            dialoge.frage("Die Fruchtart existiert noch nicht in den Stammdaten.", Antwort::Nein);
            w->findChild<QPushButton*>("ok(2)")->click();
            // The window stays open for the next booking, its head already up to date.
            kopfdanach = w->findChild<QLabel*>("bezschlag(5)")->text();
            w->reject();
        });
        liste->findChild<QPushButton*>("neu")->click();
        // The main list shows the new crop while the booking list is still open.
        EXPECT_EQ(f.zelle("Akt_Frucht", zeile), neuefrucht);
        fenster.dann("M_Maßnahmen_Bodenbearbeitung", [&](QDialog* d) {
            kopf = d->findChild<QLabel*>("bezschlag(5)")->text();
            d->reject();
        });
        // Option 4 changes the booking kind, so neu then opens the Bodenbearbeitung window, whose
        // head is read as well.
        liste->findChild<QRadioButton*>("opti(4)")->click();
        liste->findChild<QPushButton*>("neu")->click();
        liste->reject();
    });
    f.popupklick(5);
    EXPECT_EQ(tabellenart, 4);
    EXPECT_EQ(kopfdanach, "Aktuelle:_" + neuefrucht);
    EXPECT_EQ(kopf, "Aktuelle:_" + neuefrucht);
    EXPECT_EQ(f.zelle("Akt_Frucht", zeile), neuefrucht);
    EXPECT_EQ(f.aktuellezeile(), zeile);
    EXPECT_EQ(f.markiertanzahl(), 1);
    EXPECT_EQ(f.markiertezeile(0), zeile);
    // Field 4 has exactly one crop-plan row marked as main crop.
    EXPECT_EQ(zahl("select count(*) from Anbauplanung where Kennung = 4 and Hauptfrucht = 'J'"), 1);
}

TEST_F(HauptfensterTest, BefehleOeffnenIhreFenster) {
    dreischlaege();
    for (const char* n : {"M_Maßnahmen", "V_Stammdaten", "S_Schlag_zusammenfügen", "B_Deckungsbeitrag_Arbeitsart"})
        attrappe(n);
    A_TEV& f = startenmitliste();
    f.befehlefreigeben();

    fenster.dann("M_Maßnahmen", schliessen);
    // Popup entry 7 opens the booking list with tabellenart 2.
    f.popupklick(7);
    EXPECT_EQ(tabellenart, 2);
    f.popupklick(2);  // a separator does nothing

    // tabellenart starts at 5, so the master-data command must set it to 0.
    tabellenart = 5;
    fenster.dann("V_Stammdaten", schliessen);
    f.werkzeugklick("Stammdaten");
    EXPECT_EQ(tabellenart, 0);
    f.werkzeugklick("stammdaten");  // keys are exact

    fenster.dann("B_Deckungsbeitrag_Arbeitsart", schliessen);
    // The sowing cost command hands Saat-Kosten to its window through uebergabetext.
    aktion("b_dbsaat")->trigger();
    EXPECT_EQ(uebergabetext, "Saat-Kosten");

    // Merging: one mark gives the limit message, two open the window, and three give the message
    // again.
    f.markieren(1, true);
    dialoge.meldung("Sie können immer nur max. 2 Schläge zu einem zusammenfügen.");
    aktion("S_Schlagzusammenfügen1")->trigger();
    f.markieren(3, true);
    fenster.dann("S_Schlag_zusammenfügen", schliessen);
    aktion("S_Schlagzusammenfügen1")->trigger();
    f.markieren(2, true);
    dialoge.meldung("Sie können immer nur max. 2 Schläge");
    aktion("S_Schlagzusammenfügen1")->trigger();

    // A command whose window is not there yet is shown, but off.
    for (const char* name : {"vterminverwaltung", "optiexportvisa", "edatenübernahmetev5"}) {
        // Each of these commands is on exactly when its window's opener exists.
        QAction* a = aktion(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->isEnabled(), fensteroeffnerda(a->objectName() == "vterminverwaltung" ? "V_Termine"
                                                   : a->objectName() == "optiexportvisa"  ? "S_VISA_GIS"
                                                                                          : "Z_Update"));
    }
    EXPECT_TRUE(aktion("Maßnahme_Düngung")->isEnabled());
}

TEST_F(HauptfensterTest, SchlagTeilenUndSchlaegeUebernehmenAusDemMenue) {
    dreischlaege();
    schlag(4, 2006, "Hang");
    // All areas are 2 ha with factor 1, so the parts 0,5 and 1,5 add up to the whole field.
    datenbank.ausfuehren("update Schläge set Schlagfläche_ha = 2, Fläche_Bew = 2, DB_Faktor = 1");
    A_TEV& f = startenmitliste();
    auto namen = [&f] {
        QStringList s;
        for (int z = 1; z <= f.zeilenanzahl(); ++z) s << f.zelle("Schlag", z);
        s.sort();
        return s;
    };
    f.setzeaktuellezeile(1);
    const QString alt = f.zelle("Schlag", 1);
    ASSERT_EQ(alt, "Acker");
    fenster.dann("S_Schlag_teilen", [](QDialog* d) {
        // Each part has a name, a Parzelle and two area boxes: Nord 0,5 and 0,5, Süd 1,5 and 1,5.
        const char* boxen[] = {"t(0)", "t(1)", "tz(0)", "tz(1)", "t(2)", "t(3)", "tz(3)", "tz(4)"};
        const char* texte[] = {"Nord", "1", "0,5", "0,5", "Süd", "1", "1,5", "1,5"};
        for (int i = 0; i < 8; ++i) d->findChild<QLineEdit*>(boxen[i])->setText(texte[i]);
        d->findChild<QPushButton*>("neu")->click();
    });
    dialoge.frage("Soll der aktuelle Schlag Acker / 1 wirklich geteilt werden.", Antwort::Ja);
    dialoge.meldung("Der Schlag wurde erfolgreich geteilt.");
    aktion("S_Schlaegeteilen1")->trigger();
    // Acker is gone, replaced by its two parts.
    QStringList soll = {"Bach", "Feld", "Nord", "Süd"};
    EXPECT_EQ(namen(), soll);

    fenster.dann("S_Schläge_aus_anderem_WJ", [](QDialog* d) {
        // markieren(0) marks the offered rows, and the question then names 2 fields.
        d->findChild<QPushButton*>("markieren(0)")->click();
        d->findChild<QPushButton*>("cmdok")->click();
        d->findChild<QPushButton*>("cmdschließen")->click();
    });
    dialoge.frage("Sollen die 2 Schläge wirklich vom Jahr 2006 in das Jahr 2007", Antwort::Ja);
    // The split field's ID has left 2007, so its row of 2006 comes over again.
    dialoge.meldung("Es wurden 2 Schläge vom Jahr 2006 in das Jahr 2007 übernommen.");
    aktion("s_schlagübernahme1")->trigger();
    soll << "Hang"
         << "Acker";
    soll.sort();
    EXPECT_EQ(namen(), soll);
}

TEST_F(HauptfensterTest, BeendenErinnertSchreibtUndListetNeueZeilen) {
    A_TEV& f = starten();
    dreischlaege();
    f.aktivieren();
    for (const char* n : {"report-1.htm", "report-2.htm"}) {
        QFile d(pfad(n));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    }
    datenbank.ausfuehren("insert into Saat (Kennung, Jahr, Saatgut_Art) values (1, 2007, 'Weizen')");
    datenbank.ausfuehren("insert into Saat (Kennung, Jahr, Saatgut_Art) values (2, 2007, 'Gerste')");
    datenbank.ausfuehren("insert into Termine (Termin) values ('Spritzen')");
    // A last backup date with a 14-day interval in setting 77 makes the reminder come at close.
    einstelltexte[31] = "23.02.2007";
    einstellwerte[77] = 14;
    dialoge.frage(
        "Sie haben seit dem 23.02.2007 keine Datensicherung mehr gemacht.\r\n\r\nSoll jetzt eine Datensicherung "
        "gemacht werden?",
        Antwort::Nein);
    // The change list opens only when its window's opener exists.
    const bool liste = fensteroeffnerda("A_Zwischenliste");
    if (liste) {
        dialoge.meldung("Es werden Ihnen nun alle Änderunen seit dem letzen Programmstart angezeigt.");
        fenster.dann("A_Zwischenliste", schliessen);
    }
    // Closing deletes the report-*.htm files and writes the settings file with the backup date.
    f.close();
    EXPECT_FALSE(QFile::exists(pfad("report-1.htm")));
    EXPECT_FALSE(QFile::exists(pfad("report-2.htm")));
    QFile einst(pfad("TEV7_Einstell.tv7"));
    ASSERT_TRUE(einst.open(QIODevice::ReadOnly));
    EXPECT_TRUE(einst.readAll().contains("23.02.2007"));
    Raster* g = f.gridli();
    // Saat takes 1 + 1 + 2 + 2 = 6 rows and Termine 1 + 1 + 1 + 2 = 5, so Termine's name is in row
    // 7 and its booking in row 9.
    ASSERT_EQ(g->zeilenanzahl(), 11);  // name, header, rows, two empty rows per table
    EXPECT_EQ(g->zelle(1, 1), "Saat");
    EXPECT_EQ(g->zelle(1, 2), "DATUM");
    EXPECT_EQ(g->zelle(1, 7), "Termine");
    EXPECT_EQ(g->zelle(2, 9), "Spritzen");
    if (liste) {
        // The change list's lines per page come from setting 21.
        EXPECT_EQ(g->druck.zeilenjeseite, einstellwerte[21]);
    }

    // The exit steps run once, even when the window is closed again.
    f.beenden();
}

TEST_F(HauptfensterTest, MandantenwechselZaehltAenderungenAbDemWechsel) {
    dreischlaege();
    A_TEV& f = startenmitliste();
    EXPECT_EQ(f.startstand()[0].second, "0");  // no Saat yet

    // Another client with a sowing row becomes the open one; the list read takes its start state.
    datenbankpfad = pfad("tev7_Nordhof.mdb");
    clientdatenbankanlegen(datenbankpfad);
    datenbank = clientdatenbankoeffnen(datenbankpfad);
    datenbank.ausfuehren("insert into Saat (Kennung, Jahr) values (1, 2007)");
    schlag(9, 2007, "Neuhof");
    // The re-read takes the new client's start state, so its Saat entry is no longer 0, and its
    // one field fills the list.
    hauptfenster()->allesneulesen();
    EXPECT_NE(f.startstand()[0].second, "0");
    EXPECT_EQ(f.zeilenanzahl(), 1);
    EXPECT_EQ(label("bezstatistik(0)"), "1");
}

}  // namespace
