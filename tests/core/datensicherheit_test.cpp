// What the program's files and databases go through when the disk is full, a database is
// another program's or left by a crash, or a file holds numbers beyond their range.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <cmath>
#include <memory>
#include <sqlite3.h>

#include "core/einstellungen.h"
#include "core/gehaltsklassen.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/listenuebergabe.h"
#include "core/S_Mandant.h"
#include "core/mandanten.h"
#include "core/routinen.h"
#include "core/schema.h"
#include "kleinerdatentraeger.h"
#include "platform/listendatei.h"
#include "platform/textdatei.h"
#include "tevtest.h"

namespace {

// Reads the whole file, or gives an empty array if it cannot be opened, so a missing file and an
// empty one compare equal.
QByteArray dateiinhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds a two-column list, the second column right-aligned, with one row per count: 3 rows make a
// small file, and 400 are used for the write that must fail on the filled disk.
Listeninhalt zeilenliste(int zeilen) {
    Listeninhalt l;
    l.titel = QStringLiteral("Schläge");
    l.spalten = {{QStringLiteral("Schlag"), QStringLiteral("Schlag"), false, -1},
                 {QStringLiteral("Fläche"), QStringLiteral("Fläche"), true, -1}};
    for (int i = 1; i <= zeilen; ++i) l.zeilen.append({QStringLiteral("Acker %1 am langen Weg").arg(i), "12,50"});
    return l;
}

// Runs a raw statement on a connection of its own.
void sql(sqlite3* db, const char* text) {
    // The statement is streamed with the failure so a broken setup line is named; an ASSERT here
    // ends only this helper, not the test.
    ASSERT_EQ(sqlite3_exec(db, text, nullptr, nullptr, nullptr), SQLITE_OK) << text;
}

}  // namespace

// ---- a full disk ----

class VollerDatentraegerTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        // 4 << 20 bytes is a 4 MiB file system of its own; if none can be made the test is
        // skipped, and otherwise it becomes the program folder.
        platte_ = std::make_unique<KleinerDatentraeger>(4 << 20);
        if (!platte_->bereit()) GTEST_SKIP() << "kein eigenes Dateisystem möglich";
        platte_->alsprogrammordner();
    }
    void TearDown() override {
        // The connection and all databases are closed before platte_ is reset, so no file on the
        // small disk is still open when it goes away.
        datenbank = Datenbank();
        Datenbank::allesschliessen();
        platte_.reset();
        TevTest::TearDown();
    }
    // Fills what is left of the disk (the last write fails, as it should).
    void vollmachen() {
        // Asks for 64 KiB more than is free, so the filler takes the last free space; fewer than
        // 4096 bytes may remain afterwards.
        platte_->fuellen(QStringLiteral("fuellung.dat"), QStorageInfo(programmpfad).bytesAvailable() + (1 << 16));
        ASSERT_LT(QStorageInfo(programmpfad).bytesAvailable(), 4096);
    }
    // Files the writers left behind besides the ones named.
    QStringList reste(const QStringList& erwartet) const {
        // Hidden files are listed too, so a hidden temporary file of a failed write counts as a
        // leftover; the filler and the main database TEV7.mdb are always allowed.
        QStringList r = QDir(programmpfad).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString& e : erwartet) r.removeAll(e);
        r.removeAll(QStringLiteral("fuellung.dat"));
        r.removeAll(QStringLiteral("TEV7.mdb"));
        return r;
    }
    std::unique_ptr<KleinerDatentraeger> platte_;
};

TEST_F(VollerDatentraegerTest, EinstellungsdateiBleibtErhaltenUndDerFehlerWirdGemeldet) {
    EXPECT_EQ(einstellungeneinlesen(), "");
    const QByteArray vorher = dateiinhalt(einstellungsdatei());
    // An empty result from einstellungeneinlesen means no error; the file must then exist with
    // more than 700 bytes to compare against.
    ASSERT_GT(vorher.size(), 700);
    vollmachen();
    // A changed value gives the save new content to write.
    einstellwerte[95] = 5;
    const QString meldung = einstellungenspeichern();
    EXPECT_TRUE(
        meldung.startsWith("Die Einstellungsdatei " + einstellungsdatei() + " konnte nicht geschrieben werden."))
        << meldung.toStdString();
    EXPECT_TRUE(meldung.contains("Der Datenträger ist voll.")) << meldung.toStdString();
    // The failed save leaves the old bytes in place and no temporary file next to them.
    EXPECT_EQ(dateiinhalt(einstellungsdatei()), vorher);
    EXPECT_EQ(reste({"TEV7_Einstell.tv7"}), QStringList());

    // The next start reads the old file whole: no copy of a broken file is kept.
    einstellwerte[95] = 0;
    EXPECT_EQ(einstellungeneinlesen(), "");
    EXPECT_FALSE(QFileInfo::exists(einstellungsdatei() + ".bak"));
}

// A database that cannot grow says why in German; SQLite's own text and the statement stay out
// of the message.
TEST_F(VollerDatentraegerTest, DatenbankfehlerNenntDieUrsacheAufDeutsch) {
    // 20000 notes of 200 characters are about 4,000,000 characters, far beyond the few KiB left,
    // so an insert or the commit must fail.
    vollmachen();
    try {
        Transaktion t(datenbank);
        for (int id = 1; id <= 20000; ++id)
            datenbank.ausfuehren("insert into Schlagnotizen (Kennung, Notiz) values (?, ?)",
                                 {Wert(id), Wert(QString(200, QLatin1Char('n')))});
        t.bestaetigen();
        // Reaching this line means nothing failed, which is itself a test failure.
        ADD_FAILURE() << "kein Fehler";
    } catch (const DatenbankFehler& f) {
        EXPECT_TRUE(f.text().contains("Der Datenträger ist voll.")) << f.text().toStdString();
        EXPECT_FALSE(f.text().contains("disk is full")) << f.text().toStdString();
        EXPECT_FALSE(f.text().contains("insert")) << f.text().toStdString();
    }
}

// The disk holds the journal of the few pages an action's rows change, but not the pages they
// add: the commit of the outermost guard fails. Its end rolls the action back, so the message
// says that nothing of it was saved, as for a failure in mid-action; then the connection works.
TEST_F(VollerDatentraegerTest, ScheiterndeBestaetigungVerwirftDieGanzeAktion) {
    // 96 << 10 leaves 96 KiB free. 2000 notes of 200 characters, about 400,000 characters, do not
    // fit there, yet the inserts go through and the commit is what fails.
    ASSERT_TRUE(platte_->fuellen(QStringLiteral("fuellung.dat"), QStorageInfo(programmpfad).bytesAvailable() - (96 << 10)));
    {
        Transaktion t(datenbank);
        for (int id = 1; id <= 2000; ++id)
            datenbank.ausfuehren("insert into Schlagnotizen (Kennung, Notiz) values (?, ?)",
                                 {Wert(id), Wert(QString(200, QLatin1Char('n')))});
        try {
            t.bestaetigen();
            ADD_FAILURE() << "kein Fehler";
        } catch (const DatenbankFehler& f) {
            // transaktionverloren tells the caller that the whole action is gone, which the last
            // sentence of the message repeats.
            EXPECT_TRUE(f.transaktionverloren()) << f.text().toStdString();
            EXPECT_EQ(f.text(), "Die Datenbank " + datenbankpfad +
                                    " kann nicht bearbeitet werden. Der Datenträger ist voll.\r\nDer Vorgang wurde "
                                    "deshalb abgebrochen; keine seiner Änderungen wurde gespeichert.");
        }
    }
    EXPECT_EQ(datenbank.wert("select count(*) from Schlagnotizen").ganzzahl(), 0);
    ASSERT_TRUE(QFile::remove(programmpfad + "fuellung.dat"));
    Transaktion wieder(datenbank);
    datenbank.ausfuehren("insert into Schlagnotizen (Kennung, Notiz) values (1, 'danach')");
    wieder.bestaetigen();
    EXPECT_EQ(datenbank.wert("select count(*) from Schlagnotizen").ganzzahl(), 1);
}

// LISTE.TXT, gridli.txt and report.htm: each written first small, then 400 rows on a full disk.
TEST_F(VollerDatentraegerTest, ListenDateienBehaltenIhrenAltenInhalt) {
    // Each case pairs a file name with a writer of the shared signature: path, list, an optional
    // error text to fill, and success as the result.
    struct Fall {
        const char* datei;
        std::function<bool(const QString&, const Listeninhalt&, QString*)> schreiben;
    };
    const Fall faelle[] = {
        {"LISTE.TXT", [](const QString& p, const Listeninhalt& l,
                         QString* f) { return textdateischreiben(p, listentextzeilen(l), f); }},
        {"gridli.txt", [](const QString& p, const Listeninhalt& l, QString* f) { return listeschreiben(p, l, f); }},
        {"report.htm", [](const QString& p, const Listeninhalt& l, QString* f) { return listehtmlschreiben(p, l, f); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.datei);
        const QString pfad = programmpfad + fall.datei;
        // The filler of the previous case is removed first so that the small version can be
        // written.
        QFile::remove(programmpfad + "fuellung.dat");
        ASSERT_TRUE(fall.schreiben(pfad, zeilenliste(3), nullptr));
        const QByteArray vorher = dateiinhalt(pfad);
        vollmachen();
        QString fehler;
        EXPECT_FALSE(fall.schreiben(pfad, zeilenliste(400), &fehler));
        // The error names the file in native separators and the cause in German.
        EXPECT_TRUE(fehler.contains(QDir::toNativeSeparators(pfad))) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains("Der Datenträger ist voll.")) << fehler.toStdString();
        EXPECT_EQ(dateiinhalt(pfad), vorher);
        // All three names count as expected because the earlier cases' files stay in the folder.
        EXPECT_EQ(reste({"LISTE.TXT", "gridli.txt", "report.htm"}), QStringList());
    }
}

// ---- client databases ----

class MandantendatenTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        // The client functions get a main window for the test and lose it again in TearDown.
        hauptfenstersetzen(&haupt_);
    }
    void TearDown() override {
        hauptfenstersetzen(nullptr);
        TevTest::TearDown();
    }
    EinfachesHauptfenster haupt_;
};

TEST_F(MandantendatenTest, KopieNachAbsturzNimmtNurBestaetigteDaten) {
    // 3000 committed rows in a new client database, closed afterwards so the next connection
    // starts from the file.
    clientdatenbankanlegen(mandantenpfad("Quelle"));
    {
        Datenbank q = clientdatenbankoeffnen(mandantenpfad("Quelle"));
        Transaktion t(q);
        for (int i = 1; i <= 3000; ++i)
            q.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (?, 2007, 'Bestätigt')", {Wert(i)});
        t.bestaetigen();
    }
    Datenbank::dateischliessen(mandantenpfad("Quelle"));

    // A crash in the middle of a change of every field: the file holds part of the change, its
    // journal the pages from before. The two are kept as they are at that moment.
    {
        Datenbank q = clientdatenbankoeffnen(mandantenpfad("Quelle"));
        // Ten cache pages cannot hold an update of 3000 rows with longer text, so SQLite writes
        // changed pages into the file before commit and keeps their old contents in the rollback
        // journal.
        q.ausfuehren("pragma cache_size = 10");
        Transaktion t(q);
        q.ausfuehren("update Schläge set Schlag = 'Halb geändert, nie bestätigt, mit einem langen Text'");
        // Copies are taken while the transaction is still open: file and journal together as the
        // crashed client, the file alone for the comparison below.
        ASSERT_TRUE(QFile::copy(mandantenpfad("Quelle"), mandantenpfad("Absturz")));
        ASSERT_TRUE(QFile::copy(mandantenpfad("Quelle") + "-journal", mandantenpfad("Absturz") + "-journal"));
        ASSERT_TRUE(QFile::copy(mandantenpfad("Quelle"), pfad("ohnejournal.db")));
    }
    Datenbank::dateischliessen(mandantenpfad("Quelle"));
    // The file alone really holds part of the change.
    ASSERT_NE(dateiinhalt(pfad("ohnejournal.db")), dateiinhalt(mandantenpfad("Quelle")));

    // Setting 95 is set before the copy and must still read 5 afterwards, with a settings file
    // created for the new client Kopie.
    einstellwerte[95] = 5;
    dialoge.frage("sämtliche Daten des Mandanten 'tev7_Absturz.mdb'", Antwort::Ja)
        .meldung("Der Mandant Kopie ist jetzt aktiv.");
    ASSERT_TRUE(neuermandantkopie("tev7_Absturz.mdb", "Kopie"));
    EXPECT_EQ(datenbankpfad, mandantenpfad("Kopie"));
    // The copy holds the state from before the half change: all 3000 rows read Bestätigt and none
    // of the longer text survives.
    EXPECT_EQ(datenbank.wert("select count(*) from Schläge where Schlag = 'Bestätigt'").ganzzahl(), 3000);
    EXPECT_EQ(datenbank.wert("select count(*) from Schläge where Schlag like 'Halb%'").ganzzahl(), 0);
    EXPECT_EQ(datenbank.wert("pragma integrity_check").text(), "ok");
    EXPECT_EQ(einstellwerte[95], 5);
    EXPECT_TRUE(QFileInfo::exists(pfad("tev7_Kopie_Einstell.tv7")));
    EXPECT_FALSE(QFileInfo::exists(mandantenpfad("Kopie") + "-journal"));
    EXPECT_TRUE(QDir(programmpfad).entryList({"*.neu", ".*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// A file that is an SQLite database but no client database of this program.
TEST_F(MandantendatenTest, FremdeDatenbankWirdAbgewiesenUndBleibtUnveraendert) {
    // Three files that SQLite opens but that lack a table or a column of the client schema, each
    // with the reason the message must name.
    struct Fall {
        const char* name;
        std::function<void(const QString&)> anlegen;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"Fremd",
         [](const QString& p) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(QFile::encodeName(p).constData(), &db), SQLITE_OK);
             sql(db, "CREATE TABLE Kunden (Name TEXT); INSERT INTO Kunden VALUES ('Meier')");
             sqlite3_close(db);
         },
         "die Tabelle 'Schläge' fehlt"},
        {"OhneTabelle",
         [](const QString& p) {
             clientdatenbankanlegen(p);
             Datenbank db = clientdatenbankoeffnen(p);
             db.ausfuehren("drop table Stammfrüchte");
             // Assigning an empty Datenbank drops the connection so that dateischliessen can close
             // the file.
             db = Datenbank();
             Datenbank::dateischliessen(p);
         },
         "die Tabelle 'Stammfrüchte' fehlt"},
        {"OhneSpalte",
         [](const QString& p) {
             clientdatenbankanlegen(p);
             Datenbank db = clientdatenbankoeffnen(p);
             db.ausfuehren("alter table Schläge drop column Fläche_Bew");
             db = Datenbank();
             Datenbank::dateischliessen(p);
         },
         "in der Tabelle 'Schläge' fehlt das Feld 'Fläche_Bew'"},
    };
    // A row in the current database shows that a failed switch leaves it open and unchanged.
    datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (1, 2007, 'Am Bach')");
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString p = mandantenpfad(fall.name);
        fall.anlegen(p);
        const QByteArray vorher = dateiinhalt(p);
        // Opening throws DatenbankFehler; switching to the file shows the reason, returns false
        // and keeps TEV7.mdb as the current database.
        EXPECT_THROW(clientdatenbankoeffnen(p), DatenbankFehler);

        einstellwerte[95] = 5;
        dialoge.meldung(QString("keine Mandantendatenbank dieses Programms: ") + fall.meldung);
        EXPECT_FALSE(mandantwechseln(QFileInfo(p).fileName()));
        EXPECT_EQ(datenbankpfad, pfad("TEV7.mdb"));
        EXPECT_EQ(datenbank.wert("select Schlag from Schläge").text(), "Am Bach");
        EXPECT_EQ(einstellwerte[95], 5);
        // The refused file keeps its bytes and gets no settings file of its own.
        EXPECT_EQ(dateiinhalt(p), vorher);
        EXPECT_FALSE(QFileInfo::exists(einstellungsdateivon(p)));
    }
}

// ---- numbers beyond their range ----

TEST_F(MandantendatenTest, EinstellungszahlJenseitsDesSingleBereichsWirdNichtGelesen) {
    // The file has 224 lines: 101 blank-padded zeros, then 2.50 and 1e39 as the lines read into
    // einstellzahlen[0] and [1], 9 more zeros and 112 empty lines.
    QStringList z;
    for (int i = 0; i < 101; ++i) z << " 0 ";
    z << "2.50"
      << "1e39";
    for (int i = 0; i < 9; ++i) z << "0.00";
    for (int i = 0; i < 112; ++i) z << "";
    ASSERT_TRUE(textdateischreiben(einstellungsdatei(), z));
    EXPECT_TRUE(einstellungeneinlesen().contains("konnte nicht vollständig gelesen werden"));
    // 1e39 lies beyond the largest float, about 3.4e38, so it is not taken and einstellzahlen[1]
    // stays finite while the 2.5 before it is kept; the reader reports the file as incomplete and
    // a .bak copy exists.
    EXPECT_FLOAT_EQ(einstellzahlen[0], 2.5f);
    EXPECT_TRUE(std::isfinite(einstellzahlen[1]));
    EXPECT_TRUE(QFileInfo::exists(einstellungsdatei() + ".bak"));
}

TEST_F(MandantendatenTest, GehaltsklassenDateiMitUnendlicherZahlWirdAbgewiesen) {
    // A standard class set is written and read back as 108 lines, then the line at index 80 is
    // turned into 1e39.
    gehaltsklassenstandard(1);
    ASSERT_TRUE(gehaltsklassendateischreiben(pfad("Gehaltsklasse_2.tv7")));
    QStringList z;
    ASSERT_TRUE(textdateilesen(pfad("Gehaltsklasse_2.tv7"), z));
    ASSERT_EQ(z.size(), 108);
    const auto vorher = gehaltsklassenduengung;
    z[80] = "1e39";
    ASSERT_TRUE(textdateischreiben(pfad("Gehaltsklasse_2.tv7"), z));
    EXPECT_TRUE(gehaltsklassendateilesen(pfad("Gehaltsklasse_2.tv7"))
                    .contains("mit den Düngegehaltsklassen ist fehlerhaft und wurde nicht eingelesen."));
    // The refused file leaves gehaltsklassenduengung equal to its copy from before the read.
    EXPECT_EQ(gehaltsklassenduengung, vorher);
}

// ---- text padded to columns ----

// A character the code page lacks reaches the file as one "?", and the columns stay in line.
TEST_F(MandantendatenTest, SpaltenZaehlenDieZeichenDieInDieDateiKommen) {
    // Text 44 is the column separator, as the expected row shows.
    einstelltexte[44] = " | ";
    Listeninhalt l;
    l.spalten = {{"Schlag", "Schlag", false, -1}, {"Fläche", "Fläche", true, -1}};
    // The emoji is two UTF-16 units but one character; Ł and ź are not in Windows-1252 while ó and
    // € are, so each missing character becomes one "?".
    l.zeilen = {{QString::fromUtf8("Acker \U0001F33E Nord"), "1,00"},
                {QString::fromUtf8("Wiese \u0141\u00f3d\u017a"), "12,50"},
                {QString::fromUtf8("€ Hof"), "3"},
                {"Am Bach", "100,00"}};
    ASSERT_TRUE(textdateischreiben(pfad("LISTE.TXT"), listentextzeilen(l)));
    QList<QByteArray> zeilen = dateiinhalt(pfad("LISTE.TXT")).split('\n');
    while (!zeilen.isEmpty() && !zeilen.first().startsWith("Schlag")) zeilen.removeFirst();
    // Lines are cut at "\n", so each keeps its "\r"; from the header on, six lines are compared:
    // the header, the line after it and the four data rows.
    ASSERT_GE(zeilen.size(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(zeilen[i].size(), zeilen[0].size()) << zeilen[i].toStdString();
    // The first column is 12 wide, from "Acker ? Nord"; the separator adds 3 and the amount is
    // right-aligned in 6 as "  1,00", so every line is 21 characters plus "\r".
    EXPECT_EQ(zeilen[2], QByteArray("Acker ? Nord |   1,00\r"));

    // The columns of S_INFOS.TXT as well.
    for (const QString& t :
         {QString::fromUtf8("Hof \U0001F33E"), QString::fromUtf8("\U0001F33E\U0001F33E"), QString::fromUtf8("€uro")}) {
        // Padded or cut to 8 characters, each text stays 8 bytes after conversion: the text of two
        // emojis is two characters and two "?" bytes, not four.
        EXPECT_EQ(nachwindows1252(textlinksbuendig(t, 8)).size(), 8) << t.toStdString();
        EXPECT_EQ(nachwindows1252(textrechtsbuendig(t, 8)).size(), 8) << t.toStdString();
    }
}
