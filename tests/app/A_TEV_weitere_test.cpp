// The main window: deleting fields, the end of the program, the field information box, exports
// and a start that cannot go on.
#include "hauptfenstertest.h"

namespace {

// Deleting a field is one transaction: when the last delete fails, everything stays; after a
// delete the statistics no longer count the field.
TEST_F(HauptfensterTest, SchlagLoeschenGanzOderGarNichtUndStatistikZaehltNeu) {
    dreischlaege();
    datenbank.ausfuehren("insert into Flurnummern (Kennung, Jahr) values (1, 2007)");
    datenbank.ausfuehren("insert into Saat (Kennung, Jahr) values (1, 2007)");
    A_TEV& f = startenmitliste();
    ASSERT_EQ(label("bezstatistik(0)"), "3");

    datenbank.ausfuehren(
        "create trigger loeschsperre before delete on Schläge begin select raise(abort, 'gesperrt'); end");
    f.setzeaktuellezeile(f.erstezeile("ID", "1"));
    dialoge.frage("Soll der markierte Schlag wirklich gelöscht werden?", Antwort::Ja).meldung();
    aktion("S_aktschlaglöschen")->trigger();
    EXPECT_EQ(zahl("select count(*) from Schläge where ID = 1 and Jahr = 2007"), 1);
    EXPECT_EQ(zahl("select count(*) from Flurnummern where Kennung = 1"), 1);
    EXPECT_EQ(zahl("select count(*) from Saat where Kennung = 1"), 1);
    EXPECT_EQ(f.zeilenanzahl(), 3);

    datenbank.ausfuehren("drop trigger loeschsperre");
    f.setzeaktuellezeile(f.erstezeile("ID", "1"));
    dialoge.frage("Soll der markierte Schlag wirklich gelöscht werden?", Antwort::Ja);
    aktion("S_aktschlaglöschen")->trigger();
    EXPECT_EQ(zahl("select count(*) from Schläge where ID = 1 and Jahr = 2007"), 0);
    EXPECT_EQ(zahl("select count(*) from Flurnummern where Kennung = 1"), 0);
    EXPECT_EQ(f.zeilenanzahl(), 2);
    EXPECT_EQ(f.erstezeile("ID", "1"), 0);
    EXPECT_EQ(label("bezstatistik(0)"), "2");
    EXPECT_EQ(label("bezstatistik(2)"), "2,5000");
}

// "Ja" to the backup question at exit opens the backup window, or says that none was made.
TEST_F(HauptfensterTest, DatensicherungsfrageBeimBeendenBleibtNichtStumm) {
    dreischlaege();
    A_TEV& f = startenmitliste();
    einstelltexte[31] = "23.02.2007";
    einstellwerte[77] = 14;
    aenderungslisteaktiv = 0;
    dialoge.frage("Soll jetzt eine Datensicherung gemacht werden?", Antwort::Ja);
    if (fensteroeffnerda("S_Datensicherung"))
        fenster.dann("S_Datensicherung", schliessen);
    else
        dialoge.meldung("Es wurde keine Datensicherung gemacht.");
    f.close();
}

// A click in the field information box tells where its data come from.
// The field information shows every line whole: the box scrolls sideways to the end of its
// longest line, also when that line stands far below the lines shown first.
TEST_F(HauptfensterTest, SchlaginfosRollenBisZumEndeDerLaengstenZeile) {
    dreischlaege();
    A_TEV& f = startenmitliste();
    f.show();
    QStringList zeilen(200, "SCHLAG      Acker");
    zeilen << QString(150, '-') + " ENDE";
    f.informationstextsetzen(zeilen.join("\r\n"));
    QCoreApplication::processEvents();
    auto* box = f.findChild<QPlainTextEdit*>("Text1");
    const int noetig = box->fontMetrics().horizontalAdvance(zeilen.last());
    EXPECT_GE(box->horizontalScrollBar()->maximum() + box->viewport()->width(), noetig);
    EXPECT_EQ(f.informationstext(), zeilen.join("\n"));
}

// A picture of the main window for docs/, taken only when TEV_FOTOS names a folder (run under
// Xvfb with QT_QPA_PLATFORM=xcb): the information of the current field beside the list.
TEST_F(HauptfensterTest, Bildschirmfoto) {
    if (qEnvironmentVariableIsEmpty("TEV_FOTOS")) GTEST_SKIP() << "TEV_FOTOS nicht gesetzt";
    dreischlaege();
    datenbank.ausfuehren(
        "insert into Saat (Datum, Jahr, Fläche_ha, Gesamtkosten, Saatgut_Art, Saatgut_Sorte, Saatmenge_ha, Saatmenge, "
        "Kennung) values ('2006-10-05', 2007, 1.5, 142.5, 'Gerste', 'Sorte', 1.8, 2.7, 1)");
    datenbank.ausfuehren(
        "insert into Düngung (Datum, Jahr, Fläche_ha, Gesamtkosten, Mittel_1, Menge_1_ha, Kennung) "
        "values ('2007-03-10', 2007, 1.5, 96, 'KAS', 2.5, 1)");
    datenbank.ausfuehren(
        "insert into Pflanzenschutz (Datum, Jahr, Fläche_ha, Gesamtkosten, Mittel_1, Menge_1_ha, Mittel_2, "
        "Menge_2_ha, Kennung) values ('2007-04-20', 2007, 1.5, 58.2, 'Bolta', 1.5, 'Cipo', 0.25, 1)");
    A_TEV& f = startenmitliste();
    f.show();
    f.setzeaktuellezeile(1);
    f.findChild<QPushButton*>("cmdok")->click();
    QTest::qWait(200);
    fensterbild(&f).save(QDir(qEnvironmentVariable("TEV_FOTOS")).filePath("hauptfenster_feldliste.png"));
}

TEST_F(HauptfensterTest, KlickInDieSchlaginfosZeigtDenHinweis) {
    dreischlaege();
    A_TEV& f = startenmitliste();
    dialoge.meldung("Die hier angezeigten Daten können nur über die Buchungen geändert werden");
    QTest::mouseClick(f.findChild<QPlainTextEdit*>("Text1")->viewport(), Qt::LeftButton);
}

// After a client change the main window shows the new client whole: options from S[89] and
// S[90], its crops to mark by, its list and statistics.
TEST_F(HauptfensterTest, MandantenwechselBringtAllesAufDenNeuenMandanten) {
    dreischlaege();
    datenbank.ausfuehren("insert into Stammfrüchte (Art) values ('Erstfrucht')");
    A_TEV& f = startenmitliste();
    auto* komfrucht = f.findChild<QComboBox*>("komfrucht");
    ASSERT_GE(komfrucht->findText("Erstfrucht"), 0);

    datenbankpfad = pfad("tev7_Nordhof.mdb");
    clientdatenbankanlegen(datenbankpfad);
    datenbank = clientdatenbankoeffnen(datenbankpfad);
    datenbank.ausfuehren("insert into Stammfrüchte (Art) values ('Zweitfrucht')");
    schlag(9, 2007, "Neuhof", "gepachtet");
    einstellwerte[89] = 1;
    einstellwerte[90] = 3;
    hauptfenster()->allesneulesen();
    EXPECT_TRUE(f.findChild<QRadioButton*>("optiansicht(1)")->isChecked());
    EXPECT_TRUE(f.findChild<QRadioButton*>("optistati(3)")->isChecked());
    EXPECT_LT(komfrucht->findText("Erstfrucht"), 0);
    EXPECT_GE(komfrucht->findText("Zweitfrucht"), 0);
    EXPECT_EQ(f.zeilenanzahl(), 1);
    EXPECT_EQ(label("bezstatistik(0)"), "1");  // the leased field
}

}  // namespace

namespace {

// A window opened with the hourglass shows the normal cursor while it waits for the user.
TEST_F(HauptfensterTest, FensterWartenMitNormalemZeiger) {
    dreischlaege();
    startenmitliste();
    const std::pair<const char*, const char*> befehle[] = {{"xstammdatenteil(1)", "V_Stammdaten"},
                                                           {"verwaltungstichwortex", "V_Stichworte"},
                                                           {"exmaschinenkosten", "E_Maschinenkosten"},
                                                           {"S_schlägeselekt", "S_Schlag_selektieren"}};
    for (const auto& [befehl, name] : befehle) {
        QAction* a = aktion(befehl);
        ASSERT_TRUE(a) << befehl;
        fenster.dann(name, [name](QDialog* d) {
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << name;
            d->reject();
        });
        a->trigger();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << name;
    }
}

// The field documentation exports from the menu work on the main window's marked fields: the
// text file and both workbooks hold the marked fields in list order, the last one first in the
// text file.
TEST_F(HauptfensterTest, FeldexporteAusDemMenue) {
    dreischlaege();
    A_TEV& f = startenmitliste();
    const int acker = f.erstezeile("Schlag", "Acker"), feld = f.erstezeile("Schlag", "Feld");
    ASSERT_LT(acker, feld);
    f.markieren(acker, true);
    f.markieren(feld, true);
    f.setzeaktuellezeile(acker);
    f.befehlefreigeben();

    fenster.dann("A_Textausgabe", schliessen);
    aktion("b_eurepgap_schlag_text")->trigger();
    QStringList z;
    ASSERT_TRUE(textdateilesen(pfad("Eurepgap_Schlag.txt"), z));
    ASSERT_EQ(z.count("#"), 1);
    const int trenner = z.indexOf("#");
    EXPECT_TRUE(z.mid(0, trenner).join("\n").contains("Schlag:       Feld"));
    EXPECT_TRUE(z.mid(trenner).join("\n").contains("Schlag:       Acker"));
    EXPECT_TRUE(z.contains("HAUPTFRUCHT:     Gerste               Sorte"));

    aktion("b_excelschlagübersicht")->trigger();
    aktion("b_eurepgap_schlag_excel")->trigger();
    ASSERT_EQ(geoeffnet, (QStringList{pfad("Schlagübersicht.xlsx"), pfad("Eurepgap_Schlag.xlsx")}));
    for (const QString& datei : geoeffnet) {
        const QList<Xlsxblatt> b = xlsxlesen(datei);
        ASSERT_EQ(b.size(), 2) << datei.toStdString();
        EXPECT_EQ(b[0].name, "Acker 1");
        EXPECT_EQ(b[1].name, "Feld 1");
    }
}

}  // namespace

// A program folder that cannot be written is not taken for a running instance.
TEST_F(HauptfensterTest, SchreibgeschuetzterOrdnerHatEineEigeneMeldung) {
    KleinerDatentraeger platte(1 << 20);
    if (!platte.bereit()) GTEST_SKIP() << "kein eigenes Dateisystem möglich";
    ASSERT_TRUE(platte.schreibschutz(true));
    programmordnersetzen(platte.pfad());
    A_TEV f;
    dialoge.meldung("Im Programmordner " + QDir::toNativeSeparators(platte.pfad()) + " kann nicht geschrieben werden");
    EXPECT_FALSE(f.laden());
    ASSERT_EQ(dialoge.gezeigt.size(), 1);
    EXPECT_FALSE(dialoge.gezeigt[0].text.contains("bereits gestartet"));
    programmordnersetzen(programmpfad);
}

// TEV7.mdb is an SQLite database of another program: the start stops with a message before
// anything is written into the folder.
TEST_F(HauptfensterTest, FremdeStartdatenbankBeendetDenStartOhneDateienZuSchreiben) {
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    ASSERT_TRUE(QFile::remove(pfad("TEV7.mdb")));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(pfad("TEV7.mdb")).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Kunden (Name TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const QStringList vorher = QDir(programmpfad).entryList(QDir::Files, QDir::Name);
    A_TEV f;
    if (QPrinterInfo::availablePrinters().isEmpty()) dialoge.meldung("Es ist kein Drucker installiert");
    dialoge.meldung("ist keine Mandantendatenbank dieses Programms: die Tabelle 'Schläge' fehlt.");
    EXPECT_FALSE(f.laden());
    QStringList nachher = QDir(programmpfad).entryList(QDir::Files, QDir::Name);
    nachher.removeAll("TEV7.lock");
    EXPECT_EQ(nachher, vorher);
}

// No error of the database layer ends the program: a step that throws one shows it.
TEST_F(HauptfensterTest, DatenbankfehlerEinesSchrittsWirdGezeigt) {
    dialoge.meldung("Die Datenbank ist nicht geöffnet.");
    EXPECT_FALSE(sicherausfuehren([] { Datenbank().wert("select 1"); }));
    dialoge.meldung("Es ist ein Fehler aufgetreten: kaputt");
    EXPECT_FALSE(sicherausfuehren([] { throw std::runtime_error("kaputt"); }));
    bool gelaufen = false;
    EXPECT_TRUE(sicherausfuehren([&] { gelaufen = true; }));
    EXPECT_TRUE(gelaufen);
}
