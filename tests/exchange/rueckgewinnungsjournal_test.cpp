// The journal of a restore and what the next start makes of it, whatever cut the restore off
// or damaged what it left; and a restore of archives that other systems wrote.
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <time.h>

#include "core/globale.h"
#include "core/schema.h"
#include "datensicherungtest.h"
#include "kleinerdatentraeger.h"
#include "platform/ziparchiv.h"

namespace {

// A restore cut off with the old database moved aside and the new one not yet in its place,
// and then its journal damaged. Line ends CR LF are read as written; anything else leaves the
// work folder and every file in it where they are, names the folder and keeps the start from
// going on, at this start and the next.
TEST_F(DatensicherungTest, BeschaedigtesJournalLaesstDenArbeitsordnerUnberuehrt) {
    schlaganlegen(1);
    sichern();
    schlaganlegen(2);
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    struct Fall {
        const char* was;
        QByteArray (*aendern)(QByteArray);
        bool lesbar;
    };
    const Fall faelle[] = {
        {"CR LF", [](QByteArray j) { return j.replace("\n", "\r\n"); }, true},
        {"eine Müllzeile", [](QByteArray j) { return j.insert(j.indexOf("datei"), "\x01 Müll\n"); }, false},
        {"das erste Byte", [](QByteArray j) { return j.replace(0, 1, "t"); }, false},
        {"ein Zeichen eines Namens", [](QByteArray j) { return j.replace("TEV7.mdb", "TEV7.mdc"); }, false},
        {"wenige Bytes zu kurz", [](QByteArray j) { return j.left(j.size() - 5); }, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QTemporaryDir anderswo;
        const QString ordner = anderswo.path() + "/";
        ASSERT_TRUE(QFile::copy(datenbankpfad, ordner + "TEV7.mdb"));
        ASSERT_EQ(rueckgewinnungabbrechen(archiv(), ordner, [](const QString& s) { return s == "einsetzen TEV7.mdb"; }),
                  9);
        ASSERT_FALSE(QFileInfo::exists(ordner + "TEV7.mdb"));
        const QString journal = ordner + ".rueckgewinnung.journal";
        dateischreiben(journal, f.aendern(dateiinhalt(journal)));
        const QString arbeit = arbeitsordner(ordner);
        ASSERT_FALSE(arbeit.isEmpty());
        const QMap<QString, QByteArray> vorher = baum(arbeit);
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            const Rueckgewinnungsabschluss a = rueckgewinnungabschliessen(ordner);
            arbeitsordnerentfernen(ordner);
            if (f.lesbar) {
                EXPECT_FALSE(a.offen);
                EXPECT_TRUE(a.meldung.contains("Sie wurde jetzt abgeschlossen")) << a.meldung.toStdString();
                const bool da = QFileInfo::exists(ordner + "TEV7.mdb");
                EXPECT_TRUE(da);
                if (da) {
                    EXPECT_EQ(schlaege(clientdatenbankoeffnen(ordner + "TEV7.mdb")), 1);
                }
                Datenbank::allesschliessen();
                EXPECT_FALSE(QFileInfo::exists(arbeit));
                break;
            }
            EXPECT_TRUE(a.offen);
            EXPECT_TRUE(a.meldung.contains(arbeit)) << a.meldung.toStdString();
            EXPECT_EQ(baum(arbeit), vorher);
            EXPECT_TRUE(QFileInfo::exists(journal));
            EXPECT_FALSE(QFileInfo::exists(ordner + "TEV7.mdb"));
        }
    }
}

// A work folder that was replaced by a link: nothing is moved through it, nothing in the folder
// it points to is removed, and the start stops with a message that names it.
TEST_F(DatensicherungTest, ArbeitsordnerAlsVerknuepfungWirdNichtDurchlaufen) {
    abbrechenbei("einsetzen TEV7.mdb");
    const QString arbeit = arbeitsordner();
    ASSERT_FALSE(arbeit.isEmpty());
    QTemporaryDir draussen;
    const QString ziel = draussen.path() + "/ziel";
    ASSERT_TRUE(QDir().rename(arbeit, ziel));
    ASSERT_TRUE(QFile::link(ziel, arbeit));
    const QMap<QString, QByteArray> vorher = baum(ziel);
    ASSERT_FALSE(vorher.isEmpty());

    const Rueckgewinnungsabschluss a = rueckgewinnungabschliessen(programmpfad);
    arbeitsordnerentfernen(programmpfad);
    EXPECT_TRUE(a.offen);
    EXPECT_TRUE(a.meldung.contains(arbeit)) << a.meldung.toStdString();
    EXPECT_EQ(baum(ziel), vorher);
    EXPECT_TRUE(QFileInfo(arbeit).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(pfad("TEV7.mdb")));
}

// Journals of the earlier form. One that says no file stood where TEV7.mdb stands, with a
// later step that cannot be carried out: the rollback leaves TEV7.mdb, which the restore did
// not put there. One cut a few bytes short: no file is put in place under the cut name.
TEST_F(DatensicherungTest, JournalDerFrueherenFormErsetztNurWasEsHingestelltHat) {
    schlaganlegen(1);
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    const QByteArray db = dateiinhalt(datenbankpfad);
    const QByteArray kopf = "TEV7 Rueckgewinnung 1\narchiv\tTEV7_backup_2007_03_15.zip\narbeit\t.rueckgewinnung-abc123\n";

    // Where b.dat goes stands a folder: that step fails.
    QDir(programmpfad).mkpath("b.dat/innen");
    QDir(programmpfad).mkpath(".rueckgewinnung-abc123");
    dateischreiben(pfad(".rueckgewinnung-abc123/1"), "neu");
    dateischreiben(pfad(".rueckgewinnung.journal"), kopf + "datei\t0\t0\tTEV7.mdb\ndatei\t1\t0\tb.dat\n");
    Rueckgewinnungsabschluss a = rueckgewinnungabschliessen(programmpfad);
    arbeitsordnerentfernen(programmpfad);
    EXPECT_FALSE(a.offen);
    EXPECT_TRUE(a.meldung.contains("nicht abgeschlossen werden")) << a.meldung.toStdString();
    EXPECT_EQ(dateiinhalt(datenbankpfad), db);
    EXPECT_TRUE(QFileInfo(pfad("b.dat")).isDir());
    EXPECT_TRUE(reste().isEmpty()) << reste().join(", ").toStdString();

    // The last line cut: it named TEV7_Einstell.tv7.
    dateischreiben(pfad("TEV7_Einstell.tv7"), "alt");
    QDir(programmpfad).mkpath(".rueckgewinnung-abc123");
    dateischreiben(pfad(".rueckgewinnung-abc123/0"), "neue Datenbank");
    dateischreiben(pfad(".rueckgewinnung-abc123/1"), "neue Einstellungen");
    dateischreiben(pfad(".rueckgewinnung.journal"), kopf + "datei\t0\t1\tTEV7.mdb\ndatei\t1\t1\tTEV7_E");
    a = rueckgewinnungabschliessen(programmpfad);
    arbeitsordnerentfernen(programmpfad);
    EXPECT_TRUE(a.offen);
    EXPECT_FALSE(QFileInfo::exists(pfad("TEV7_E")));
    EXPECT_EQ(dateiinhalt(datenbankpfad), db);
    EXPECT_EQ(dateiinhalt(pfad("TEV7_Einstell.tv7")), "alt");
    EXPECT_EQ(dateiinhalt(pfad(".rueckgewinnung-abc123/1")), "neue Einstellungen");
}

// When replacing fails, the rollback removes a restored file only where no file stood before,
// and only while it is the file the restore put there; every other file stays.
TEST_F(DatensicherungTest, ZurueckrollenEntferntNurDieZurueckgewonneneDatei) {
    for (const char* n : {"a.dat", "n.dat", "z.dat"}) dateischreiben(pfad(n), "neu");
    sichern();
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    struct Fall {
        const char* was;
        QByteArray dazwischen;  // what is written into n.dat before the rollback ("": nothing)
        bool bleibt;            // n.dat is there afterwards
    };
    const Fall faelle[] = {{"zurückgewonnen", "", false}, {"danach geändert", "fremd", true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        dateischreiben(pfad("a.dat"), "alt");
        dateischreiben(pfad("z.dat"), "alt");
        QFile::remove(pfad("n.dat"));
        sicherungsschritt = [&](const QString& schritt) {
            if (schritt != "einsetzen z.dat") return;
            QFile::remove(arbeitsordner() + "/neu/z.dat");
            if (!f.dazwischen.isEmpty()) dateischreiben(pfad("n.dat"), f.dazwischen);
        };
        EXPECT_THROW(rueckgewinnen(archiv(), programmpfad), SicherungsFehler);
        sicherungsschritt = {};
        EXPECT_EQ(dateiinhalt(pfad("a.dat")), "alt");
        EXPECT_EQ(dateiinhalt(pfad("z.dat")), "alt");
        EXPECT_EQ(QFileInfo::exists(pfad("n.dat")), f.bleibt);
        if (f.bleibt) {
            EXPECT_EQ(dateiinhalt(pfad("n.dat")), f.dazwischen);
        }
        EXPECT_TRUE(reste().isEmpty()) << reste().join(", ").toStdString();
    }
}

// A journal whose work folder is gone cannot tell whether the restore went through: the message
// says so and claims no finish.
TEST_F(DatensicherungTest, JournalOhneArbeitsordnerMeldetKeinenAbschluss) {
    abbrechenbei("einsetzen TEV7.mdb");
    ASSERT_TRUE(QDir(arbeitsordner()).removeRecursively());
    const Rueckgewinnungsabschluss a = rueckgewinnungabschliessen(programmpfad);
    EXPECT_FALSE(a.offen);
    EXPECT_TRUE(a.meldung.contains("fehlt")) << a.meldung.toStdString();
    EXPECT_FALSE(a.meldung.contains("abgeschlossen")) << a.meldung.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pfad(".rueckgewinnung.journal")));
}

// A whole journal with a right count and checksum is still taken only when it names files a
// backup holds: one naming "x.exe" (beside its new file in the work folder) is unreadable, the
// start stops and nothing is put in place; the same journal naming b.dat is carried out.
TEST_F(DatensicherungTest, JournalMitEinemNamenOhneSicherungWirdAbgewiesen) {
    for (const QString name : {"x.exe", "b.dat"}) {
        SCOPED_TRACE(name.toStdString());
        const bool gesichert = name == "b.dat";
        const QString arbeit = pfad(".rueckgewinnung-abc123");
        ASSERT_TRUE(QDir(programmpfad).mkpath(".rueckgewinnung-abc123/neu"));
        ASSERT_TRUE(QDir(programmpfad).mkpath(".rueckgewinnung-abc123/alt"));
        const QByteArray datei = "neuer Inhalt";
        dateischreiben(arbeit + "/neu/" + name, datei);
        const QByteArray inhalt =
            "TEV7 Rueckgewinnung 2\narchiv\tTEV7_backup_2007_03_15.zip\narbeit\t.rueckgewinnung-abc123\ndatei\t0\t0\t" +
            QCryptographicHash::hash(datei, QCryptographicHash::Sha256).toHex() + "\t" + name.toUtf8() + "\n";
        dateischreiben(pfad(".rueckgewinnung.journal"), versiegelt(inhalt, 1));
        const QMap<QString, QByteArray> vorher = baum(arbeit);

        const Rueckgewinnungsabschluss a = rueckgewinnungabschliessen(programmpfad);
        arbeitsordnerentfernen(programmpfad);
        EXPECT_EQ(a.offen, !gesichert) << a.meldung.toStdString();
        if (gesichert) {
            EXPECT_TRUE(a.meldung.contains("Sie wurde jetzt abgeschlossen")) << a.meldung.toStdString();
            EXPECT_EQ(dateiinhalt(pfad(name)), datei);
            EXPECT_FALSE(QFileInfo::exists(arbeit));
        } else {
            EXPECT_TRUE(a.meldung.contains("unlesbar")) << a.meldung.toStdString();
            EXPECT_TRUE(a.meldung.contains(arbeit)) << a.meldung.toStdString();
            EXPECT_FALSE(QFileInfo::exists(pfad(name)));
            EXPECT_EQ(baum(arbeit), vorher);
            EXPECT_TRUE(QFileInfo::exists(pfad(".rueckgewinnung.journal")));
            ASSERT_TRUE(QDir(arbeit).removeRecursively());
            ASSERT_TRUE(QFile::remove(pfad(".rueckgewinnung.journal")));
        }
    }
}

// A folder named like the journal is no journal: no message at any start, and it stays.
TEST_F(DatensicherungTest, OrdnerMitDemNamenDesJournalsIstKeinJournal) {
    ASSERT_TRUE(QDir(programmpfad).mkdir(".rueckgewinnung.journal"));
    for (int start = 1; start <= 2; ++start) {
        const Rueckgewinnungsabschluss a = rueckgewinnungabschliessen(programmpfad);
        arbeitsordnerentfernen(programmpfad);
        EXPECT_TRUE(a.meldung.isEmpty()) << a.meldung.toStdString();
        EXPECT_FALSE(a.offen);
    }
    EXPECT_TRUE(QFileInfo(pfad(".rueckgewinnung.journal")).isDir());
}

// The temporary files that cut-off writes left go at the next start, the journal's of the
// earlier form too; a hidden file of the user stays, however it is named.
TEST_F(DatensicherungTest, ZwischendateienAbgebrochenerSchreibvorgaengeWerdenEntfernt) {
    const QStringList weg = {"..rueckgewinnung.journal.Ab12Cd", "..rueckgewinnung.journal.tevtmp-Q9w8E7",
                             ".TEV7_Einstell.tv7.tevtmp-x1Y2z3"};
    const QStringList bleiben = {".profil.backup", ".TEV7.mdb.sicher", "TEV7.mdb.tevtmp-abcdef",
                                 ".TEV7.mdb.tevtmp-zu-lang"};
    for (const QString& n : weg + bleiben) dateischreiben(pfad(n), "x");
    arbeitsordnerentfernen(programmpfad);
    for (const QString& n : weg) EXPECT_FALSE(QFileInfo::exists(pfad(n))) << n.toStdString();
    for (const QString& n : bleiben) EXPECT_TRUE(QFileInfo::exists(pfad(n))) << n.toStdString();
}

// An archive written on a system that does not tell the case of letters apart: the program's
// own files replace those of the folder under the program's names, a client's under the name
// the folder spells it with; any other file keeps its name.
TEST_F(DatensicherungTest, ArchivEinesAnderenSystemsErsetztDieEigenenDateien) {
    schlaganlegen(1);
    schlaganlegen(2);
    clientdatenbankanlegen(pfad("tev7_Hof.mdb"));
    dateischreiben(pfad("TEV7_Einstell.tv7"), "alt");
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    QTemporaryDir quelle;
    const QString neu = quelle.filePath("TEV7.mdb");
    clientdatenbankanlegen(neu);
    Datenbank::allesschliessen();
    const QByteArray db = dateiinhalt(neu);
    ASSERT_TRUE(archivbauen(archiv(), {{"tev7.mdb", db},
                                       {"tev7_einstell.tv7", "Einstellungen"},
                                       {"TEV7_HOF.MDB", db},
                                       {"TEV7_HOF_EINSTELL.TV7", "Hof"},
                                       {"TEV7_WALD.MDB", db},
                                       {"tev7_wald_einstell.tv7", "Wald"},
                                       {"GEHALTSKLASSE_2.TV7", "Klassen"},
                                       {"Bericht.HTM", "Bericht"}}));
    const Rueckgewinnung r = rueckgewinnen(archiv(), programmpfad);
    EXPECT_EQ(r.geschrieben, QStringList({"TEV7.mdb", "TEV7_Einstell.tv7", "tev7_Hof.mdb", "tev7_Hof_Einstell.tv7",
                                          "tev7_WALD.mdb", "tev7_WALD_Einstell.tv7", "Gehaltsklasse_2.tv7",
                                          "Bericht.HTM"}));
    QStringList dateien = QDir(programmpfad).entryList(QDir::Files);
    dateien.removeOne("TEV7_backup_2007_03_15.zip");
    dateien.sort();
    QStringList soll = r.geschrieben;
    soll.sort();
    EXPECT_EQ(dateien, soll);
    EXPECT_EQ(dateiinhalt(pfad("TEV7.mdb")), db);
    EXPECT_EQ(dateiinhalt(pfad("TEV7_Einstell.tv7")), "Einstellungen");
    EXPECT_EQ(dateiinhalt(pfad("tev7_Hof_Einstell.tv7")), "Hof");
}

// A client database entry that is no database is refused before any entry is unpacked.
TEST_F(DatensicherungTest, KeineDatenbankWirdVorDemEntpackenAbgewiesen) {
    for (const QByteArray& inhalt : {QByteArray(8 << 20, '\0'), QByteArray("Brief an den Hof")}) {
        ASSERT_TRUE(archivbauen(archiv(), {{"report.htm", "Bericht"}, {"tev7_Hof.mdb", inhalt}}));
        QStringList schritte;
        sicherungsschritt = [&](const QString& s) { schritte << s; };
        try {
            rueckgewinnen(archiv(), programmpfad);
            ADD_FAILURE() << "kein Fehler";
        } catch (const SicherungsFehler& f) {
            EXPECT_EQ(f.text(), "Die Datei tev7_Hof.mdb der Sicherungsdatei " + archiv() +
                                    " ist keine Datenbank von TEV 7.0.")
                << f.text().toStdString();
        }
        sicherungsschritt = {};
        EXPECT_TRUE(schritte.isEmpty()) << schritte.join(", ").toStdString();
        EXPECT_TRUE(reste().isEmpty()) << reste().join(", ").toStdString();
    }
}

// A disk that fills up while the archive is unpacked: the message names the archive's entry,
// not the hidden file it was unpacked to, and nothing is left behind.
TEST_F(DatensicherungTest, VollerDatentraegerBeimEntpackenNenntDenEintrag) {
    KleinerDatentraeger platte(4 << 20);
    if (!platte.bereit()) GTEST_SKIP() << "kein eigenes Dateisystem möglich";
    ASSERT_TRUE(archivbauen(archiv(), {{"gross.dat", QByteArray(8 << 20, 'g')}}));
    sicherungsplatz = [](const QString&) { return qint64(1) << 40; };
    try {
        rueckgewinnen(archiv(), platte.pfad());
        ADD_FAILURE() << "kein Fehler";
    } catch (const SicherungsFehler& f) {
        EXPECT_EQ(f.text(),
                  "Die Datei gross.dat kann nicht geschrieben werden. Der Datenträger ist voll.\r\n\r\nEs wurde "
                  "keine Datei verändert.")
            << f.text().toStdString();
    }
    sicherungsplatz = {};
    EXPECT_TRUE(QDir(platte.pfad()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// The disk fills up when everything is unpacked and the journal is to be written: the message
// names the archive and the folder, not the hidden journal, and says that nothing changed; the
// folder's files are as they were and nothing of the restore is left.
TEST_F(DatensicherungTest, VollerDatentraegerVorDemJournalNenntArchivUndOrdner) {
    KleinerDatentraeger platte(4 << 20);
    if (!platte.bereit()) GTEST_SKIP() << "kein eigenes Dateisystem möglich";
    ASSERT_TRUE(archivbauen(archiv(), {{"a.dat", "neu"}, {"b.dat", "neu"}}));
    dateischreiben(platte.pfad() + "a.dat", "alt");
    sicherungsplatz = [](const QString&) { return qint64(1) << 40; };
    sicherungsschritt = [&](const QString& schritt) {
        if (schritt == "journal schreiben")
            platte.fuellen("fuellung.dat", QStorageInfo(platte.pfad()).bytesAvailable() + (1 << 16));
    };
    try {
        rueckgewinnen(archiv(), platte.pfad());
        ADD_FAILURE() << "kein Fehler";
    } catch (const SicherungsFehler& f) {
        EXPECT_EQ(f.text(), "Die Sicherungsdatei " + archiv() + " kann im Ordner " + platte.pfad() +
                                " nicht zurückgewonnen werden. Der Datenträger ist voll.\r\n\r\nEs wurde keine "
                                "Datei verändert.")
            << f.text().toStdString();
    }
    sicherungsschritt = {};
    sicherungsplatz = {};
    EXPECT_EQ(dateiinhalt(platte.pfad() + "a.dat"), "alt");
    EXPECT_EQ(QDir(platte.pfad()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"a.dat", "fuellung.dat"}));
}

// The causes libzip gives in English are told in German.
TEST_F(DatensicherungTest, ZipFehlerNennenDieUrsacheAufDeutsch) {
    ASSERT_TRUE(archivrohbauen(archiv(), {{"a.dat", QByteArray(3000, 'a')}, {"b.dat", "b"}}));
    const QByteArray ganz = dateiinhalt(archiv());
    struct Fall {
        const char* was;
        QByteArray archiv;
        const char* ursache;
    };
    QByteArray mehrteilig = ganz;
    mehrteilig[mehrteilig.size() - 18] = 1;  // the number of this disk in the end record
    QByteArray zukurz = ganz;
    zukurz[28] = char(0xf0);  // the first entry's head claims more extra bytes than the file holds
    zukurz[29] = char(0x0f);
    const Fall faelle[] = {
        {"mehrteilig", mehrteilig, "auf mehrere Datenträger verteilt"},
        {"zu kurz", zukurz, "Die Datei endet vorzeitig"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        dateischreiben(archiv(), f.archiv);
        try {
            rueckgewinnen(archiv(), programmpfad);
            ADD_FAILURE() << "kein Fehler";
        } catch (const SicherungsFehler& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(f.ursache))) << e.text().toStdString();
            EXPECT_FALSE(e.text().contains("Zip-Fehler")) << e.text().toStdString();
        }
    }
}

// The restore reads the archive once, not once per entry: eight times the entries take about
// eight times as long, surely less than sixteen. Counted in processor time, which waits for the
// disk do not blur.
TEST_F(DatensicherungTest, RueckgewinnungWaechstLinearMitDenEintraegen) {
    const auto rechenzeit = [] {
        timespec t;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    const auto dauer = [&](int anzahl) {
        QList<QPair<QString, QByteArray>> eintraege;
        for (int i = 0; i < anzahl; ++i) eintraege.append({QString("d%1.dat").arg(i), "x"});
        EXPECT_TRUE(archivbauen(archiv(), eintraege));
        qint64 beste = std::numeric_limits<qint64>::max();
        for (int lauf = 0; lauf < 2; ++lauf) {
            QTemporaryDir anderswo;
            const qint64 anfang = rechenzeit();
            rueckgewinnen(archiv(), anderswo.path());
            beste = std::min(beste, rechenzeit() - anfang);
        }
        return beste;
    };
    const qint64 klein = dauer(100), gross = dauer(800);
    EXPECT_LT(gross, 16 * klein) << klein / 1000 << " µs, " << gross / 1000 << " µs";
}

// A journal larger than any a restore writes is refused without being read.
TEST_F(DatensicherungTest, UebergrossesJournalWirdUngelesenAbgewiesen) {
    abbrechenbei("einsetzen TEV7.mdb");
    QFile journal(pfad(".rueckgewinnung.journal"));
    ASSERT_TRUE(journal.resize(qint64(512) << 20));  // a hole: it takes no room on the disk
    const QMap<QString, QByteArray> vorher = baum(arbeitsordner());
    const auto speicher = [] {
        rusage r;
        getrusage(RUSAGE_SELF, &r);
        return qint64(r.ru_maxrss) << 10;
    };
    const qint64 davor = speicher();
    const Rueckgewinnungsabschluss a = rueckgewinnungabschliessen(programmpfad);
    EXPECT_LT(speicher() - davor, qint64(64) << 20);
    EXPECT_TRUE(a.offen);
    EXPECT_EQ(baum(arbeitsordner()), vorher);
}

}  // namespace
