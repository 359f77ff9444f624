/*
 * Checks how backups are named, which files go into the zip archive, and how writing and restoring
 * it behave when something fails. DatensicherungTest provides a program folder with a client
 * database in datenbank, file helpers, sichern() and archiv() for the archive, and reste() listing
 * leftovers, which every path must leave empty. A backup holds only committed data and only the
 * data files. A restore checks every entry before its closing callback runs, refuses unsafe names
 * and contents, and is all or nothing even when the process is cut at any step; it is finished
 * from a journal at the next start. Tests needing a full or read-only disk use a small volume of
 * their own and are skipped where none can be made.
 */
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include "core/einstellung.h"
#include "core/einstellungen.h"
#include "core/globale.h"
#include "core/schema.h"
#include "datensicherungtest.h"
#include "kleinerdatentraeger.h"
#include "platform/ziparchiv.h"

namespace {

TEST(Sicherungsname, AusDemStarttag) {
    // The day, given as dd.mm.yyyy, turns into year_month_day in the archive name.
    EXPECT_EQ(sicherungsname("15.03.2007"), "TEV7_backup_2007_03_15.zip");
    EXPECT_EQ(sicherungsname("01.12.2024"), "TEV7_backup_2024_12_01.zip");
}

TEST(Wirdgesichert, DieLetztenDreiZeichenUndDieLaufzeitdateien) {
    struct Fall {
        const char* name;
        bool gesichert;
    };
    // Files kept: databases, .tv7, .htm and .html, and .hof files, whatever their case. Files left
    // out: text lists, programs, help files, libraries, older archives, SQLite side files
    // (-journal, -WAL, -shm) and lock files.
    const Fall faelle[] = {
        {"TEV7.mdb", true},      {"tev7_Hof.mdb", true},        {"TEV7_Einstell.tv7", true},
        {"report.htm", true},    {"Gehaltsklasse_2.tv7", true}, {"2007.hof", true},
        {"seite.html", true},    {"LISTE.TXT", false},          {"notiz.Txt", false},
        {"messung.xtxt", false}, {"bericht.docx", false},       {"TEV7_backup_2007_03_15.zip", false},
        {"tev7.exe", false},     {"HILFETEV7.HLP", false},      {"qt.dll", false},
        {"tev.ini", false},      {"grid.ocx", false},           {"alt.vbx", false},
        {"brief.doc", false},    {"TEV7.mdb-journal", false},   {"tev7_Hof.mdb-WAL", false},
        {"TEV7.mdb-shm", false}, {"TEV7.lock", false},
    };
    for (const auto& f : faelle) EXPECT_EQ(wirdgesichert(QString::fromUtf8(f.name)), f.gesichert) << f.name;
}

TEST_F(DatensicherungTest, ArchivHaeltGenauDieDatendateienDesOrdners) {
    schlaganlegen(1);
    dateischreiben(pfad("report.htm"), "<p>Bericht</p>");
    dateischreiben(pfad("Gehaltsklasse_2.tv7"), "1.00\r\n");
    // Decoys that must stay out: text lists, a program, an older archive, a database side file, a
    // lock file and a hidden file.
    for (const char* n : {"LISTE.TXT", "Notiz.Txt", "tev7.exe", "alt.zip", "x.mdb-journal", "TEV7.lock", ".versteckt"})
        dateischreiben(pfad(n), "weg");
    // A database in a subfolder is not picked up; only the folder's own files count.
    QDir(programmpfad).mkdir("unter");
    dateischreiben(pfad("unter/tief.mdb"), "weg");

    // ordnerdateien lists only the folder's own visible files, so the hidden file and the
    // subfolder never reach the archive step.
    const QStringList dateien = ordnerdateien(programmpfad);
    EXPECT_FALSE(dateien.contains(".versteckt"));
    EXPECT_FALSE(dateien.contains("unter"));
    QList<int> schritte;
    // sicherungschreiben applies the filter itself. Of all listed files only the three data files
    // are stored, while the callback receives a running count.
    sicherungschreiben(programmpfad, dateien, archiv(), [&](int n) { schritte << n; });

    // the bar advances once for every file of the list, whether it went in or not
    ASSERT_EQ(schritte.size(), dateien.size());
    EXPECT_EQ(schritte.last(), dateien.size());
    // The entry order is not fixed, so the list is sorted before the comparison.
    QStringList eintraege = zipeintraege(archiv());
    eintraege.sort();
    EXPECT_EQ(eintraege, QStringList({"Gehaltsklasse_2.tv7", "TEV7.mdb", "report.htm"}));
    EXPECT_EQ(archiveintrag(archiv(), "report.htm"), "<p>Bericht</p>");
    // No work folder or partial file may be left behind.
    EXPECT_TRUE(reste().isEmpty()) << reste().join(", ").toStdString();
}

TEST_F(DatensicherungTest, OffeneTransaktionBleibtDraussenUndDieKopieIstHeil) {
    for (int id = 1; id <= 3; ++id) schlaganlegen(id);
    {
        // A record being written while the backup runs: only what was committed goes in.
        Transaktion t(datenbank);
        // 190 inserts on the same connection stay uncommitted while sichern runs.
        for (int id = 10; id < 200; ++id) schlaganlegen(id);
        sichern();
    }
    QTemporaryDir anderswo;
    // Restoring into a separate folder gives a copy that can be opened without touching the live
    // database.
    rueckgewinnen(archiv(), anderswo.path());
    Datenbank kopie = Datenbank::oeffnen(anderswo.filePath("TEV7.mdb"));
    // The copy passes the integrity check and holds only the 3 committed rows.
    EXPECT_EQ(kopie.wert("pragma integrity_check").text(), "ok");
    EXPECT_EQ(schlaege(kopie), 3);
    EXPECT_EQ(schlaege(datenbank), 3);  // the transaction rolled back; the original is untouched
}

TEST_F(DatensicherungTest, AbsturzjournalWirdVorDerKopieZurueckgerolltUndNichtGesichert) {
    // absturzanlegen leaves a database with its journal file still beside it, as after a crash.
    // The copy is expected to hold 20 rows.
    ASSERT_TRUE(absturzanlegen(pfad("tev7_Hof.mdb"), 20, 300));
    ASSERT_TRUE(QFileInfo::exists(pfad("tev7_Hof.mdb-journal")));
    // The archived database is the one after rollback: no journal entry, and the 20 committed rows
    // with a passing integrity check.
    sichern();
    EXPECT_FALSE(zipeintraege(archiv()).contains("tev7_Hof.mdb-journal"));
    QTemporaryDir anderswo;
    const Zipleser z(archiv());
    z.entpacken(z.nummer("tev7_Hof.mdb"), anderswo.filePath("tev7_Hof.mdb"));
    // The raw SQLite API opens the unpacked file, and one query returns both the row count of t
    // and the integrity result.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(anderswo.filePath("tev7_Hof.mdb")).constData(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select count(*), (select integrity_check from pragma_integrity_check) from t", -1, &st,
                       nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 20);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "ok");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(DatensicherungTest, FehlerBeimAblegenLaesstNichtsZurueck) {
    // Something that is no file stands where the archive has to go.
    QDir(programmpfad).mkdir("TEV7_backup_2007_03_15.zip");
    // try/catch with ADD_FAILURE, because the message text must be checked and not just the
    // exception type.
    try {
        sichern();
        ADD_FAILURE() << "kein Fehler";
    } catch (const SicherungsFehler& f) {
        EXPECT_TRUE(f.text().contains("TEV7_backup_2007_03_15.zip")) << f.text().toStdString();
    }
    // The directory standing in the way is left as it was.
    EXPECT_TRUE(QFileInfo(archiv()).isDir());
    EXPECT_TRUE(reste().isEmpty()) << reste().join(", ").toStdString();
}

TEST_F(DatensicherungTest, VollerDatentraegerBehaeltDieAlteSicherung) {
    // A volume of its own holding 4 << 20 = 4,194,304 bytes.
    KleinerDatentraeger platte(4 << 20);
    if (!platte.bereit()) GTEST_SKIP() << "kein eigenes Dateisystem möglich";
    platte.alsprogrammordner();
    dateischreiben(archiv(), "die alte Sicherung");
    const qint64 frei = QStorageInfo(programmpfad).bytesAvailable();
    // Two thirds of the free space is taken, so the new archive cannot be written in full.
    ASSERT_TRUE(platte.fuellen("messwerte.dat", frei * 2 / 3));
    EXPECT_THROW(sichern(), SicherungsFehler);
    // The old archive at the same name keeps its content after the failed backup.
    EXPECT_EQ(dateiinhalt(archiv()), "die alte Sicherung");
    EXPECT_TRUE(reste().isEmpty()) << reste().join(", ").toStdString();
    // The database is closed before platte is destroyed at the end of the scope.
    datenbank = Datenbank();
    Datenbank::allesschliessen();
}

// The disk fills up while the client database is copied for the archive: the cause is given
// in German, as every full-disk message gives it, not in the engine's words.
TEST_F(DatensicherungTest, VollerDatentraegerBeimKopierenDerDatenbankNenntDieUrsacheAufDeutsch) {
    KleinerDatentraeger platte(4 << 20);
    if (!platte.bereit()) GTEST_SKIP() << "kein eigenes Dateisystem möglich";
    platte.alsprogrammordner();
    // 300 notes of 200 characters push the database past 64 << 10 = 65,536 bytes.
    for (int id = 1; id <= 300; ++id)
        datenbank.ausfuehren("insert into Schlagnotizen (Kennung, Notiz) values (?, ?)",
                             {Wert(id), Wert(QString(200, QLatin1Char('n')))});
    const qint64 groesse = QFileInfo(datenbankpfad).size();
    ASSERT_GT(groesse, 64 << 10);
    // The free space left is about half the database's size, so copying it fails partway.
    ASSERT_TRUE(platte.fuellen("messwerte.dat", QStorageInfo(programmpfad).bytesAvailable() - groesse / 2));
    try {
        sichern();
        ADD_FAILURE() << "kein Fehler";
    } catch (const SicherungsFehler& f) {
        // The exact German message naming the database path, not the engine's own error text.
        EXPECT_EQ(f.text(), "Die Datenbank " + datenbankpfad + " kann nicht kopiert werden. Der Datenträger ist voll.")
            << f.text().toStdString();
    }
    // No archive and no partial copy remain.
    EXPECT_FALSE(QFileInfo::exists(archiv()));
    EXPECT_TRUE(reste().isEmpty()) << reste().join(", ").toStdString();
    datenbank = Datenbank();
    Datenbank::allesschliessen();
}

TEST_F(DatensicherungTest, RueckgewinnungSchreibtDieGesichertenDateienZurueck) {
    schlaganlegen(1);
    dateischreiben(pfad("report.htm"), "vorher");
    dateischreiben(pfad("Gehaltsklasse_2.tv7"), "klassen");
    // The archive holds one field, "vorher" and the class file; after it the folder is changed in
    // all three ways.
    sichern();
    schlaganlegen(2);
    dateischreiben(pfad("report.htm"), "nachher");
    QFile::remove(pfad("Gehaltsklasse_2.tv7"));
    dateischreiben(pfad("neu.dat"), "bleibt");

    int geschlossen = 0;
    // The callback closes the live database. The restore calls it exactly once before replacing
    // files.
    const Rueckgewinnung r = rueckgewinnen(archiv(), programmpfad, [&] {
        ++geschlossen;
        datenbank = Datenbank();
        Datenbank::allesschliessen();
    });
    EXPECT_EQ(geschlossen, 1);
    EXPECT_TRUE(r.abgelehnt.isEmpty());
    EXPECT_EQ(dateiinhalt(pfad("report.htm")), "vorher");
    EXPECT_EQ(dateiinhalt(pfad("Gehaltsklasse_2.tv7")), "klassen");
    EXPECT_EQ(dateiinhalt(pfad("neu.dat")), "bleibt");  // a file the archive does not hold stays
    // The restored database is reopened to count its fields: one, as at backup time.
    datenbank = clientdatenbankoeffnen(datenbankpfad);
    EXPECT_EQ(schlaege(datenbank), 1);
    EXPECT_TRUE(reste().isEmpty()) << reste().join(", ").toStdString();
}

TEST_F(DatensicherungTest, EintraegeAusserhalbDesOrdnersWerdenAbgelehnt) {
    QDir oben(programmpfad);
    oben.cdUp();
    // The process id keeps this absolute name apart from other runs going on at the same time.
    const QString absolut = QDir::tempPath() + "/tev_absolut_" + QString::number(QCoreApplication::applicationPid());
    // Names that reach outside the folder (parent steps with either slash, an absolute path, a
    // drive path, a subfolder, a bare ..) and names a restore must not write (a program, a
    // journal, a hidden file, a lock file).
    const QStringList boese = {"../x.mdb", absolut + ".mdb",   "unter/y.mdb",    "..\\z.mdb", "C:\\w.mdb",
                               "prog.exe", "TEV7.mdb-journal", ".versteckt.mdb", "..",        "TEV7.lock"};
    QList<QPair<QString, QByteArray>> eintraege = {{"gut.dat", "gut"}};
    for (const QString& b : boese) eintraege.append({b, "böse"});
    ASSERT_TRUE(archivbauen(archiv(), eintraege));

    // rueckgewinnungsplan sorts the entries without writing anything. Only gut.dat would be
    // written, and the rejected names come back in archive order.
    const Rueckgewinnung plan = rueckgewinnungsplan(archiv());
    EXPECT_EQ(plan.geschrieben, QStringList({"gut.dat"}));
    EXPECT_EQ(plan.abgelehnt, boese);
    rueckgewinnen(archiv(), programmpfad);
    EXPECT_EQ(dateiinhalt(pfad("gut.dat")), "gut");
    // The folder above is shared with other tests running at the same time: look for the names.
    for (const char* name : {"x.mdb", "z.mdb"}) EXPECT_FALSE(oben.exists(name)) << name;
    // The backslash name is not created as a file inside the folder either.
    EXPECT_FALSE(QFileInfo::exists(pfad("..\\z.mdb")));
    EXPECT_FALSE(QFileInfo::exists(absolut + ".mdb"));
    EXPECT_FALSE(QFileInfo::exists(pfad("unter")));
    EXPECT_FALSE(QFileInfo::exists(pfad("prog.exe")));
}

TEST_F(DatensicherungTest, BeschaedigtesArchivAendertNichts) {
    QByteArray zufall(5000, Qt::Uninitialized);
    // Filler bytes from a fixed formula, so every run builds the same archive.
    for (int i = 0; i < zufall.size(); ++i) zufall[i] = static_cast<char>((i * 7919 + i / 13) % 251);
    ASSERT_TRUE(archivbauen(archiv(), {{"report.htm", zufall}, {"b.dat", "b"}}));
    QByteArray roh = dateiinhalt(archiv());
    // Flipping one byte at offset 200 damages the first entry's data.
    roh[200] = static_cast<char>(roh[200] ^ 0x55);  // inside the first entry's data
    dateischreiben(archiv(), roh);
    dateischreiben(pfad("report.htm"), "bleibt");
    int geschlossen = 0;
    // The damage is found before the closing callback runs. The database is never closed,
    // report.htm keeps its text and b.dat is not written.
    EXPECT_THROW(rueckgewinnen(archiv(), programmpfad, [&] { ++geschlossen; }), SicherungsFehler);
    EXPECT_EQ(geschlossen, 0);
    EXPECT_EQ(dateiinhalt(pfad("report.htm")), "bleibt");
    EXPECT_FALSE(QFileInfo::exists(pfad("b.dat")));
    EXPECT_TRUE(reste().isEmpty()) << reste().join(", ").toStdString();
}

TEST_F(DatensicherungTest, JournalNebenDerZurueckgeschriebenenDatenbankWirdEntfernt) {
    // The archive holds a client database; the folder holds another one with a crash journal.
    clientdatenbankanlegen(pfad("quelle.werk"));
    ASSERT_TRUE(archivbauen(archiv(), {{"tev7_Hof.mdb", dateiinhalt(pfad("quelle.werk"))}}));
    QFile::remove(pfad("quelle.werk"));
    // The folder's own tev7_Hof.mdb gets a leftover journal.
    ASSERT_TRUE(absturzanlegen(pfad("tev7_Hof.mdb"), 50, 400));
    rueckgewinnen(archiv(), programmpfad);
    // After the restore the journal is gone and the database equals the archive entry byte for
    // byte, so the old journal is not played back onto the restored file.
    EXPECT_FALSE(QFileInfo::exists(pfad("tev7_Hof.mdb-journal")));
    EXPECT_EQ(dateiinhalt(pfad("tev7_Hof.mdb")), archiveintrag(archiv(), "tev7_Hof.mdb"));
}

// What a restore leaves at the next start when the process ends at any of its steps: either the
// folder's files as they were or every file of the archive, never a mix, and no work folder.
TEST_F(DatensicherungTest, RueckgewinnungIstNachEinemAbbruchBeiJedemSchrittGanzOderGarNicht) {
    // The archive: one field, and files that the folder will hold otherwise afterwards.
    schlaganlegen(1);
    dateischreiben(pfad("report.htm"), "neu");
    dateischreiben(pfad("Gehaltsklasse_2.tv7"), "neu");
    dateischreiben(pfad("nur_neu.dat"), "neu");
    sichern();
    // The folder as it stands before the restore: two fields, other files, a crash journal.
    schlaganlegen(2);
    dateischreiben(pfad("report.htm"), "alt");
    dateischreiben(pfad("Gehaltsklasse_2.tv7"), "alt");
    QFile::remove(pfad("nur_neu.dat"));
    // The database is closed so that the folder's files can be copied into vorher as they stand.
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    QTemporaryDir vorher;
    for (const QString& n : QDir(programmpfad).entryList(QDir::Files)) QFile::copy(pfad(n), vorher.filePath(n));

    enum Stand { Alt, Neu, Gemischt };
    // Opens the database to count fields and reads the two files and nur_neu.dat. The result is
    // all old, all new, or anything else as Gemischt.
    const auto stand = [&] {
        const Datenbank db = clientdatenbankoeffnen(datenbankpfad);
        const int n = schlaege(db);
        Datenbank::allesschliessen();
        const QByteArray r = dateiinhalt(pfad("report.htm")), g = dateiinhalt(pfad("Gehaltsklasse_2.tv7"));
        const bool nurneu = QFileInfo::exists(pfad("nur_neu.dat"));
        if (n == 2 && r == "alt" && g == "alt" && !nurneu) return Alt;
        if (n == 1 && r == "neu" && g == "neu" && nurneu) return Neu;
        return Gemischt;
    };
    int abgeschlossen = 0, zurueckgestellt = 0;
    bool durch = false;
    // Each pass puts back the old folder from vorher and cuts the restore one step later, until a
    // run gets through; there are 99 passes at most.
    for (int halt = 1; !durch && halt < 100; ++halt) {
        SCOPED_TRACE(halt);
        for (const QString& n : QDir(programmpfad).entryList(QDir::Files)) QFile::remove(pfad(n));
        for (const QString& n : QDir(vorher.path()).entryList(QDir::Files))
            QFile::copy(vorher.filePath(n), pfad(n));
        // The restore in a process of its own that ends without a word at step `halt`.
        int schritte = 0;
        // The restore runs in a child process. The callback is called at each step, and returning
        // true ends the process there. An exit code of 0 means it finished.
        const int ende = rueckgewinnungabbrechen(archiv(), programmpfad,
                                                 [&](const QString&) { return ++schritte == halt; });
        ASSERT_GE(ende, 0);
        ASSERT_NE(ende, 3);
        durch = ende == 0;
        // The next start.
        const bool journal = QFileInfo::exists(pfad(".rueckgewinnung.journal"));
        const Rueckgewinnungsabschluss abschluss = rueckgewinnungabschliessen(programmpfad);
        const QString& hinweis = abschluss.meldung;
        // Work folders are removed as at a normal start; the state must then be wholly old or
        // wholly new.
        arbeitsordnerentfernen(programmpfad);
        EXPECT_EQ(hinweis.isEmpty(), !journal) << hinweis.toStdString();
        EXPECT_FALSE(abschluss.offen);
        const Stand s = stand();
        EXPECT_NE(s, Gemischt);
        // Cuts that left a journal are counted by outcome: finished to Neu or rolled back to Alt.
        if (journal && s == Neu) ++abgeschlossen;
        if (journal && s == Alt) ++zurueckgestellt;
        if (durch) {
            EXPECT_EQ(s, Neu);
        }
        EXPECT_TRUE(reste().isEmpty()) << reste().join(", ").toStdString();
        EXPECT_FALSE(QFileInfo::exists(pfad(".rueckgewinnung.journal")));
    }
    EXPECT_TRUE(durch);
    // Every cut after the journal was written is finished at the next start.
    EXPECT_GT(abgeschlossen, 5);
    EXPECT_EQ(zurueckgestellt, 0);
}

// When replacing fails halfway (here the second new file vanishes), the old files are put back
// at once and the message says so.
TEST_F(DatensicherungTest, FehlerBeimErsetzenStelltDieAltenDateienZurueck) {
    dateischreiben(pfad("a.dat"), "neu");
    dateischreiben(pfad("b.dat"), "neu");
    sichern();
    dateischreiben(pfad("a.dat"), "alt");
    dateischreiben(pfad("b.dat"), "alt");
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    int schritte = 0;
    // sicherungsschritt is called with each step's name. On the first "einsetzen b.dat" it deletes
    // the unpacked b.dat from every .rueckgewinnung-* work folder, so setting that file in fails.
    sicherungsschritt = [&](const QString& schritt) {
        if (schritt != "einsetzen b.dat" || ++schritte != 1) return;
        for (const QString& arbeit : QDir(programmpfad).entryList({".rueckgewinnung-*"}, QDir::Dirs | QDir::Hidden))
            QFile::remove(pfad(arbeit + "/neu/b.dat"));
    };
    try {
        rueckgewinnen(archiv(), programmpfad);
        ADD_FAILURE() << "kein Fehler";
    } catch (const SicherungsFehler& f) {
        EXPECT_TRUE(f.text().contains("Es wurde keine Datei ersetzt")) << f.text().toStdString();
    }
    // The hook is cleared before the checks so that later restores in this process run normally.
    sicherungsschritt = {};
    EXPECT_EQ(dateiinhalt(pfad("a.dat")), "alt");
    EXPECT_EQ(dateiinhalt(pfad("b.dat")), "alt");
    // The database opens again after the old files have been put back.
    datenbank = clientdatenbankoeffnen(datenbankpfad);
    EXPECT_TRUE(reste().isEmpty()) << reste().join(", ").toStdString();
    EXPECT_FALSE(QFileInfo::exists(pfad(".rueckgewinnung.journal")));
}

// Archives that another program, a damaged disk or an attacker wrote are refused before any
// file of the folder is replaced.
TEST_F(DatensicherungTest, FeindlicheArchiveWerdenVorDemErsetzenAbgewiesen) {
    // A database file of another kind, used below as a foreign client database.
    ASSERT_TRUE(tabellendatei(pfad("fremd.werk"), 3));
    const QByteArray fremd = dateiinhalt(pfad("fremd.werk"));
    QFile::remove(pfad("fremd.werk"));
    const QString einstellungen = "TEV7_Einstell.tv7";
    struct Fall {
        const char* was;
        QList<QPair<QString, QByteArray>> eintraege;
        bool roh;             // written byte by byte
        qint64 frei;          // the free space the check sees, -1: the volume's
        const char* meldung;  // part of the message
    };
    // The cases: a 308-character name; the same name twice, written raw; 8 MiB of zeros under a
    // client database name; a foreign database; a 2 MiB entry with 17 MiB of reported free space;
    // the 16-byte SQLite header (its ending zero included) plus 4080 bytes, 4096 in all; and names
    // that differ only in case.
    const Fall faelle[] = {
        {"langer Name", {{einstellungen, "neu"}, {QString(304, 'x') + ".dat", "x"}}, false, -1, "zu lang"},
        {"doppelter Name", {{einstellungen, "neu"}, {"a.dat", "1"}, {"a.dat", "2"}}, true, -1, "a.dat mehrmals"},
        {"Nullen als Mandant", {{einstellungen, "neu"}, {"tev7_Bombe.mdb", QByteArray(8 << 20, '\0')}}, false, -1,
         "tev7_Bombe.mdb der Sicherungsdatei"},
        {"fremde Datenbank", {{einstellungen, "neu"}, {"tev7_Fremd.mdb", fremd}}, false, -1,
         "ist keine Datenbank von TEV 7.0"},
        {"zu wenig Platz", {{einstellungen, "neu"}, {"gross.dat", QByteArray(2 << 20, 'g')}}, false, 17 << 20,
         "Auf dem Datenträger sind nur 1 MB frei"},
        // the cause names the archive's entry, not the hidden file it was unpacked to
        {"kaputte Datenbank",
         {{einstellungen, "neu"}, {"tev7_Kaputt.mdb", QByteArray("SQLite format 3", 16) + QByteArray(4080, 'k')}},
         false, -1, "Die Datei tev7_Kaputt.mdb ist keine lesbare Datenbank."},
        {"Namen, die sich nur in der Schreibweise unterscheiden", {{einstellungen, "neu"}, {"a.dat", "1"}, {"A.DAT", "2"}},
         false, -1, "a.dat mehrmals (als a.dat und als A.DAT)"},
        {"eigene Datei in anderer Schreibweise", {{einstellungen, "neu"}, {"tev7_einstell.TV7", "auch"}}, false, -1,
         "TEV7_Einstell.tv7 mehrmals"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        dateischreiben(pfad(einstellungen), "alt");
        // The duplicate-name case is built with archivrohbauen.
        ASSERT_TRUE(f.roh ? archivrohbauen(archiv(), f.eintraege) : archivbauen(archiv(), f.eintraege));
        const qint64 frei = f.frei;
        // sicherungsplatz replaces the free-space query for this case only and is reset after it.
        if (frei >= 0) sicherungsplatz = [frei](const QString&) { return frei; };
        int geschlossen = 0;
        try {
            rueckgewinnen(archiv(), programmpfad, [&] { ++geschlossen; });
            ADD_FAILURE() << "kein Fehler";
        } catch (const SicherungsFehler& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(f.meldung))) << e.text().toStdString();
            // The message never names the hidden work folder.
            EXPECT_FALSE(e.text().contains(".rueckgewinnung")) << e.text().toStdString();
        }
        sicherungsplatz = {};
        // The closing callback never ran, the settings file keeps "alt", and no entry was set into
        // the folder.
        EXPECT_EQ(geschlossen, 0);
        EXPECT_EQ(dateiinhalt(pfad(einstellungen)), "alt");
        EXPECT_EQ(QDir(programmpfad).entryList({"*.dat", "tev7_*.mdb"}, QDir::Files), QStringList());
        EXPECT_TRUE(reste().isEmpty()) << reste().join(", ").toStdString();
    }
}

// The settings come back older than the archive: its date becomes the last backup, unless the
// settings already hold a later one.
TEST_F(DatensicherungTest, RueckgewinnungTraegtDasDatumDerSicherungAlsLetzteSicherungEin) {
    struct Fall {
        const char* gespeichert;
        const char* danach;
    };
    // The restore keeps the later of the stored date and the backup's day. Empty or earlier gives
    // the backup's day; a later one stays.
    const Fall faelle[] = {{"", "15.03.2007"}, {"01.02.2006", "15.03.2007"}, {"20.03.2007", "20.03.2007"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        einstelltexte[einstellung::LetzteSicherung] = QString::fromUtf8(f.gespeichert);
        ASSERT_TRUE(einstellungenspeichern().isEmpty());
        sichern();
        // An early value is saved after the backup, so the restored settings file decides, not
        // this one.
        einstelltexte[einstellung::LetzteSicherung] = QStringLiteral("01.01.2000");
        ASSERT_TRUE(einstellungenspeichern().isEmpty());
        rueckgewinnen(archiv(), programmpfad, [] {
            datenbank = Datenbank();
            Datenbank::allesschliessen();
        });
        datenbank = clientdatenbankoeffnen(datenbankpfad);
        // The settings are read back from the restored file.
        EXPECT_TRUE(einstellungeneinlesen().isEmpty());
        EXPECT_EQ(einstelltexte[einstellung::LetzteSicherung], QString::fromUtf8(f.danach));
        QFile::remove(archiv());
    }
}

// Work folders that cut-off backups and restores left are removed at the next start; a
// take-over's work folder is left to the take-over's own step.
TEST_F(DatensicherungTest, LiegengebliebeneArbeitsordnerWerdenEntfernt) {
    // One work folder of each kind, each with a file inside.
    for (const char* n : {".datensicherung-abc123", ".rueckgewinnung-def456", ".uebernahme-ghi789"}) {
        QDir(programmpfad).mkpath(QString(n) + "/innen");
        dateischreiben(pfad(QString(n) + "/innen/gross.dat"), QByteArray(1000, 'x'));
    }
    dateischreiben(pfad(".versteckt.dat"), "bleibt");
    // Two are removed: the backup and restore work folders with their contents. The take-over
    // folder and the hidden file stay.
    EXPECT_EQ(arbeitsordnerentfernen(programmpfad), 2);
    EXPECT_TRUE(reste().isEmpty()) << reste().join(", ").toStdString();
    EXPECT_EQ(QDir(programmpfad).entryList({".uebernahme-*"}, QDir::Dirs | QDir::Hidden).size(), 1);
    EXPECT_EQ(dateiinhalt(pfad(".versteckt.dat")), "bleibt");
}

// A backup into a write-protected folder says so in German, without the system's own words.
TEST_F(DatensicherungTest, SchreibgeschuetzterOrdnerWirdAufDeutschGemeldet) {
    KleinerDatentraeger platte(4 << 20);
    if (!platte.bereit()) GTEST_SKIP() << "kein eigenes Dateisystem möglich";
    platte.alsprogrammordner();
    // The database is closed before the volume becomes read-only.
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    ASSERT_TRUE(platte.schreibschutz(true));
    try {
        sichern();
        ADD_FAILURE() << "kein Fehler";
    } catch (const SicherungsFehler& f) {
        EXPECT_TRUE(f.text().contains("Der Datenträger ist schreibgeschützt.")) << f.text().toStdString();
        // No English system text such as "Read-only" may appear.
        EXPECT_FALSE(f.text().contains("Read-only")) << f.text().toStdString();
    }
    // Write protection is lifted again so the volume is writable after the test.
    ASSERT_TRUE(platte.schreibschutz(false));
}

}  // namespace
