#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include "core/globale.h"
#include "core/schema.h"
#include "exchange/datensicherung.h"
#include "kleinerdatentraeger.h"
#include "platform/ziparchiv.h"
#include "sicherungstest.h"
#include "tevtest.h"

namespace {

TEST(Sicherungsname, AusDemStarttag) {
    EXPECT_EQ(sicherungsname("15.03.2007"), "TEV7_backup_2007_03_15.zip");
    EXPECT_EQ(sicherungsname("01.12.2024"), "TEV7_backup_2024_12_01.zip");
}

TEST(Wirdgesichert, DieLetztenDreiZeichenUndDieLaufzeitdateien) {
    struct Fall {
        const char* name;
        bool gesichert;
    };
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

class DatensicherungTest : public TevTest {
protected:
    QString archiv() const { return pfad("TEV7_backup_2007_03_15.zip"); }
    int schlaege(const Datenbank& db) const { return db.wert("select count(*) from Schläge").ganzzahl(); }
    void schlaganlegen(int id) {
        datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (?, 2007, 'Acker')", {Wert(id)});
    }
    // Hidden working folders of a backup or restore that stayed behind.
    QStringList reste() const {
        return QDir(programmpfad)
            .entryList({".datensicherung-*", ".rueckgewinnung-*", ".*.XXXXXX", "*.neu"},
                       QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    void sichern() { sicherungschreiben(programmpfad, ordnerdateien(programmpfad), archiv()); }
};

TEST_F(DatensicherungTest, ArchivHaeltGenauDieDatendateienDesOrdners) {
    schlaganlegen(1);
    dateischreiben(pfad("report.htm"), "<p>Bericht</p>");
    dateischreiben(pfad("Gehaltsklasse_2.tv7"), "1.00\r\n");
    for (const char* n : {"LISTE.TXT", "Notiz.Txt", "tev7.exe", "alt.zip", "x.mdb-journal", "TEV7.lock", ".versteckt"})
        dateischreiben(pfad(n), "weg");
    QDir(programmpfad).mkdir("unter");
    dateischreiben(pfad("unter/tief.mdb"), "weg");

    const QStringList dateien = ordnerdateien(programmpfad);
    EXPECT_FALSE(dateien.contains(".versteckt"));
    EXPECT_FALSE(dateien.contains("unter"));
    QList<int> schritte;
    sicherungschreiben(programmpfad, dateien, archiv(), [&](int n) { schritte << n; });

    // the bar advances once for every file of the list, whether it went in or not
    ASSERT_EQ(schritte.size(), dateien.size());
    EXPECT_EQ(schritte.last(), dateien.size());
    QStringList eintraege = zipeintraege(archiv());
    eintraege.sort();
    EXPECT_EQ(eintraege, QStringList({"Gehaltsklasse_2.tv7", "TEV7.mdb", "report.htm"}));
    EXPECT_EQ(archiveintrag(archiv(), "report.htm"), "<p>Bericht</p>");
    EXPECT_TRUE(reste().isEmpty()) << reste().join(", ").toStdString();
}

TEST_F(DatensicherungTest, OffeneTransaktionBleibtDraussenUndDieKopieIstHeil) {
    for (int id = 1; id <= 3; ++id) schlaganlegen(id);
    {
        // A record being written while the backup runs: only what was committed goes in.
        Transaktion t(datenbank);
        for (int id = 10; id < 200; ++id) schlaganlegen(id);
        sichern();
    }
    QTemporaryDir anderswo;
    rueckgewinnen(archiv(), anderswo.path());
    Datenbank kopie = Datenbank::oeffnen(anderswo.filePath("TEV7.mdb"));
    EXPECT_EQ(kopie.wert("pragma integrity_check").text(), "ok");
    EXPECT_EQ(schlaege(kopie), 3);
    EXPECT_EQ(schlaege(datenbank), 3);  // the transaction rolled back; the original is untouched
}

TEST_F(DatensicherungTest, AbsturzjournalWirdVorDerKopieZurueckgerolltUndNichtGesichert) {
    ASSERT_TRUE(absturzanlegen(pfad("tev7_Hof.mdb"), 20, 300));
    ASSERT_TRUE(QFileInfo::exists(pfad("tev7_Hof.mdb-journal")));
    sichern();
    EXPECT_FALSE(zipeintraege(archiv()).contains("tev7_Hof.mdb-journal"));
    QTemporaryDir anderswo;
    zipentpacken(archiv(), "tev7_Hof.mdb", anderswo.filePath("tev7_Hof.mdb"));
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
    try {
        sichern();
        ADD_FAILURE() << "kein Fehler";
    } catch (const SicherungsFehler& f) {
        EXPECT_TRUE(f.text().contains("TEV7_backup_2007_03_15.zip")) << f.text().toStdString();
    }
    EXPECT_TRUE(QFileInfo(archiv()).isDir());
    EXPECT_TRUE(reste().isEmpty()) << reste().join(", ").toStdString();
}

TEST_F(DatensicherungTest, VollerDatentraegerBehaeltDieAlteSicherung) {
    KleinerDatentraeger platte(4 << 20);
    if (!platte.bereit()) GTEST_SKIP() << "kein eigenes Dateisystem möglich";
    platte.alsprogrammordner();
    dateischreiben(archiv(), "die alte Sicherung");
    const qint64 frei = QStorageInfo(programmpfad).bytesAvailable();
    ASSERT_TRUE(platte.fuellen("messwerte.dat", frei * 2 / 3));
    EXPECT_THROW(sichern(), SicherungsFehler);
    EXPECT_EQ(dateiinhalt(archiv()), "die alte Sicherung");
    EXPECT_TRUE(reste().isEmpty()) << reste().join(", ").toStdString();
    datenbank = Datenbank();
    Datenbank::allesschliessen();
}

TEST_F(DatensicherungTest, RueckgewinnungSchreibtDieGesichertenDateienZurueck) {
    schlaganlegen(1);
    dateischreiben(pfad("report.htm"), "vorher");
    dateischreiben(pfad("Gehaltsklasse_2.tv7"), "klassen");
    sichern();
    schlaganlegen(2);
    dateischreiben(pfad("report.htm"), "nachher");
    QFile::remove(pfad("Gehaltsklasse_2.tv7"));
    dateischreiben(pfad("neu.dat"), "bleibt");

    int geschlossen = 0;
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
    datenbank = clientdatenbankoeffnen(datenbankpfad);
    EXPECT_EQ(schlaege(datenbank), 1);
    EXPECT_TRUE(reste().isEmpty()) << reste().join(", ").toStdString();
}

TEST_F(DatensicherungTest, EintraegeAusserhalbDesOrdnersWerdenAbgelehnt) {
    QDir oben(programmpfad);
    oben.cdUp();
    const QString absolut = QDir::tempPath() + "/tev_absolut_" + QString::number(QCoreApplication::applicationPid());
    const QStringList boese = {"../x.mdb", absolut + ".mdb",   "unter/y.mdb",    "..\\z.mdb", "C:\\w.mdb",
                               "prog.exe", "TEV7.mdb-journal", ".versteckt.mdb", "..",        "TEV7.lock"};
    QList<QPair<QString, QByteArray>> eintraege = {{"gut.dat", "gut"}};
    for (const QString& b : boese) eintraege.append({b, "böse"});
    ASSERT_TRUE(archivbauen(archiv(), eintraege));

    const Rueckgewinnung plan = rueckgewinnungsplan(archiv());
    EXPECT_EQ(plan.geschrieben, QStringList({"gut.dat"}));
    EXPECT_EQ(plan.abgelehnt, boese);
    rueckgewinnen(archiv(), programmpfad);
    EXPECT_EQ(dateiinhalt(pfad("gut.dat")), "gut");
    // The folder above is shared with other tests running at the same time: look for the names.
    for (const char* name : {"x.mdb", "z.mdb"}) EXPECT_FALSE(oben.exists(name)) << name;
    EXPECT_FALSE(QFileInfo::exists(pfad("..\\z.mdb")));
    EXPECT_FALSE(QFileInfo::exists(absolut + ".mdb"));
    EXPECT_FALSE(QFileInfo::exists(pfad("unter")));
    EXPECT_FALSE(QFileInfo::exists(pfad("prog.exe")));
}

TEST_F(DatensicherungTest, BeschaedigtesArchivAendertNichts) {
    QByteArray zufall(5000, Qt::Uninitialized);
    for (int i = 0; i < zufall.size(); ++i) zufall[i] = static_cast<char>((i * 7919 + i / 13) % 251);
    ASSERT_TRUE(archivbauen(archiv(), {{"report.htm", zufall}, {"b.dat", "b"}}));
    QByteArray roh = dateiinhalt(archiv());
    roh[200] = static_cast<char>(roh[200] ^ 0x55);  // inside the first entry's data
    dateischreiben(archiv(), roh);
    dateischreiben(pfad("report.htm"), "bleibt");
    int geschlossen = 0;
    EXPECT_THROW(rueckgewinnen(archiv(), programmpfad, [&] { ++geschlossen; }), SicherungsFehler);
    EXPECT_EQ(geschlossen, 0);
    EXPECT_EQ(dateiinhalt(pfad("report.htm")), "bleibt");
    EXPECT_FALSE(QFileInfo::exists(pfad("b.dat")));
    EXPECT_TRUE(reste().isEmpty()) << reste().join(", ").toStdString();
}

TEST_F(DatensicherungTest, JournalNebenDerZurueckgeschriebenenDatenbankWirdEntfernt) {
    // The archive's database has 5 rows; the folder holds another one with a crash journal.
    ASSERT_TRUE(tabellendatei(pfad("quelle.werk"), 5));
    ASSERT_TRUE(archivbauen(archiv(), {{"tev7_Hof.mdb", dateiinhalt(pfad("quelle.werk"))}}));
    QFile::remove(pfad("quelle.werk"));
    ASSERT_TRUE(absturzanlegen(pfad("tev7_Hof.mdb"), 50, 400));
    rueckgewinnen(archiv(), programmpfad);
    EXPECT_FALSE(QFileInfo::exists(pfad("tev7_Hof.mdb-journal")));
    EXPECT_EQ(dateiinhalt(pfad("tev7_Hof.mdb")), archiveintrag(archiv(), "tev7_Hof.mdb"));
}

}  // namespace
