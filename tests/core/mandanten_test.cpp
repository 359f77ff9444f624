/*
 * Tests client (Mandant) management: creating an empty client or a copy, switching, deleting,
 * compacting, and the S_Mandant window that calls these. The fixture installs Hauptattrappe as
 * main window, and its listelesen appends the open database path to gelesen. Tests can therefore
 * check which clients were read and in which order. Each test queues the dialogs it expects on
 * dialoge, by a text fragment and an answer. It then checks the database path, the files on disk,
 * the settings and the journal.
 */
#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/H_Hilfe.h"
#include "core/S_Mandant.h"
#include "core/einstellungen.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/mandanten.h"
#include "core/schema.h"
#include "tevtest.h"

// The main window's part in a client change is recorded instead of done.
class MandantenTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        // Set after the base SetUp so the hook is in place before the window is handed over.
        haupt.beimlesen = [this] { gelesen << datenbankpfad; };
        hauptfenstersetzen(&haupt);
    }
    void TearDown() override {
        // The main window pointer is cleared before the base teardown, because haupt is a member
        // and is destroyed with the fixture.
        hauptfenstersetzen(nullptr);
        TevTest::TearDown();
    }

    // A further client made directly, with a settings file of its own.
    void mandantanlegen(const QString& name, qint16 s95) {
        // Creates the database file, then briefly makes the new client current so
        // einstellungenspeichern writes its own settings file with setting 95 set to s95. Path and
        // settings are restored afterwards, so the open client is unaffected.
        clientdatenbankanlegen(mandantenpfad(name));
        const auto werte = einstellwerte;
        const QString offen = datenbankpfad;
        einstellwerte[95] = s95;
        datenbankpfad = mandantenpfad(name);
        einstellungenspeichern();
        datenbankpfad = offen;
        einstellwerte = werte;
    }
    int schlaege(const Datenbank& db) const { return db.wert("select count(*) from Schläge").ganzzahl(); }
    void schlaganlegen(const QString& name) {
        datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (1, 2007, ?)", {Wert(name)});
    }
    // Only plain files of the program folder, sorted by name, so a before/after comparison is
    // stable.
    QStringList dateienimordner() const { return QDir(programmpfad).entryList(QDir::Files, QDir::Name); }
    // What the invalid names below could leave in the folder above ("x", "TEV7_x.mdb", "a",
    // "b", "Hof Süd.ini", ...). That folder is shared with tests and programs running at the
    // same time, so only such names are compared.
    QStringList dateiendarueber() const {
        QDir d(programmpfad);
        d.cdUp();
        // Matches an optional "tev7" or "tev7_" prefix, then one of the stems, then either the end
        // or a blank, dot, underscore or star followed by anything. For example, "TEV7_x.mdb"
        // matches via "tev7_", "x", ".mdb", and "Hof Süd.ini" via "hof" and a blank.
        static const QRegularExpression spur(QStringLiteral("^(tev7_?)?(x|a|b|hof|vorhanden)([ ._*].*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
        QStringList r = d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        r.removeIf([](const QString& n) { return !spur.match(n).hasMatch(); });
        return r;
    }

    // Records which database was open when the list was read.
    struct Hauptattrappe : EinfachesHauptfenster {
        std::function<void()> beimlesen;
        void listelesen() override {
            // The base list is read first, so the recorded path is the one open when the list was
            // read.
            EinfachesHauptfenster::listelesen();
            beimlesen();
        }
    } haupt;
    QStringList gelesen;
};

// Setting 36 and a journal line are set on the standard client before the new one is made. The new
// client starts at 36 = 0 and 83 = 1 with an empty journal and 8 rows in Liste_Geogr_Lage. The
// list and statistics were each refreshed once.
TEST_F(MandantenTest, NeuerLeererMandantIstOffenMitEigenenGrundeinstellungen) {
    einstellwerte[36] = 1;
    buchungsverlauf[0] = "15.03.2007\tSaat\tWeizen\t1";
    // The question containing "leeren Datenbasis" is answered Yes, and the message that follows
    // must contain the given text.
    dialoge.frage("leeren Datenbasis", Antwort::Ja).meldung("Der Mandant Nordhof ist jetzt aktiv.");
    ASSERT_TRUE(neuermandantleer("Nordhof"));

    EXPECT_EQ(datenbankpfad, pfad("tev7_Nordhof.mdb"));
    EXPECT_TRUE(QFileInfo::exists(pfad("tev7_Nordhof.mdb")));
    EXPECT_TRUE(QFileInfo::exists(pfad("tev7_Nordhof_Einstell.tv7")));
    EXPECT_EQ(datenbank.pfad(), pfad("tev7_Nordhof.mdb"));
    EXPECT_EQ(datenbank.wert("select count(*) from Liste_Geogr_Lage").ganzzahl(), 8);
    EXPECT_EQ(einstellwerte[36], 0);
    EXPECT_EQ(einstellwerte[83], 1);
    EXPECT_TRUE(buchungsverlauf[0].isEmpty());
    EXPECT_EQ(gelesen, QStringList{pfad("tev7_Nordhof.mdb")});
    EXPECT_EQ(haupt.statistiken, 1);

    // The client left kept its settings and journal in its own file.
    ASSERT_TRUE(mandantwechseln(standardmandant));
    EXPECT_EQ(einstellwerte[36], 1);
    EXPECT_EQ(buchungsverlauf[0], "15.03.2007\tSaat\tWeizen\t1");
}

TEST_F(MandantenTest, FensterNimmtDenNeuenMandantenInWechselUndLoeschenAuf) {
    mandantanlegen("Alt", 0);
    S_Mandant w;
    w.laden();
    auto* kom0 = w.element<QComboBox>("kom(0)");
    auto* kom1 = w.element<QComboBox>("kom(1)");
    auto* kom2 = w.element<QComboBox>("kom(2)");
    EXPECT_EQ(w.windowTitle(), "Mandanten-Verwaltung");
    // kom(0) lists the standard client first plus Alt. kom(2), the delete list, holds only the
    // further clients. kom(1) starts with nothing selected.
    EXPECT_EQ(kom0->count(), 2);
    EXPECT_EQ(kom0->itemText(0), "Standard (Start-Datenbasis)");
    EXPECT_EQ(kom2->count(), 1);
    EXPECT_EQ(kom2->itemText(0), "tev7_Alt.mdb");
    EXPECT_TRUE(kom1->currentText().isEmpty());
    EXPECT_TRUE(w.element<QRadioButton>("optineuermandant(0)")->isChecked());

    w.element<QLineEdit>("t")->setText("Nordhof");
    dialoge.frage("leeren Datenbasis", Antwort::Ja).meldung("Der Mandant Nordhof ist jetzt aktiv.");
    w.element<QPushButton>("ok_neuermandant")->click();
    EXPECT_EQ(kom0->count(), 2);
    // After creation the new client appears in the switch list at index 2 (after Standard and Alt)
    // and in the delete list at index 1, while kom(0) keeps its two entries.
    EXPECT_EQ(kom1->findText("tev7_Nordhof.mdb"), 2);
    EXPECT_EQ(kom2->findText("tev7_Nordhof.mdb"), 1);

    // Back to the standard client, then delete the new one at once.
    kom1->setCurrentIndex(0);
    w.element<QPushButton>("ok_wechsel")->click();
    EXPECT_EQ(datenbankpfad, pfad("TEV7.mdb"));
    kom2->setCurrentIndex(1);
    dialoge.eingabe("Falls der Mandant tev7_Nordhof.mdb wirklich gelöscht werden soll", "JA")
        .meldung("Der Mandant tev7_Nordhof.mdb wurde gelöscht.");
    w.element<QPushButton>("ok_mandantlsch")->click();
    EXPECT_FALSE(QFileInfo::exists(pfad("tev7_Nordhof.mdb")));
    // A successful delete clears the selection in both the delete list and the switch list.
    EXPECT_EQ(kom2->currentIndex(), -1);
    EXPECT_EQ(kom1->currentIndex(), -1);
    // It stays listed until the window opens again, and then is gone.
    kom2->setCurrentIndex(1);
    // The deleted name is still selectable, and deleting it again only reports that the client no
    // longer exists.
    dialoge.meldung("Der ausgewählt Mandant existiert nicht mehr.");
    w.element<QPushButton>("ok_mandantlsch")->click();
}

TEST_F(MandantenTest, UngueltigeNamenWerdenAbgewiesenUndNichtsAusserhalbEntsteht) {
    mandantanlegen("Vorhanden", 0);
    const QStringList vorher = dateienimordner();
    const QStringList darueber = dateiendarueber();
    struct Fall {
        const char* name;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"", "Bitte geben Sie zuerst einen Namen für den Mandanten ein."},
        {"../x", "nur Buchstaben, Ziffern"},
        {"a/b", "nur Buchstaben, Ziffern"},
        {"..", "nur Buchstaben, Ziffern"},
        {"Hof Süd", "nur Buchstaben, Ziffern"},
        {"x*", "nur Buchstaben, Ziffern"},
        {"Vorhanden", "weil dieser bereits existiert"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Every name goes through both the empty-client path and the copy path. Each must return
        // false with the expected message. A question is queued for each path in case the name
        // check comes after it.
        dialoge.frage("leeren Datenbasis", Antwort::Ja).meldung(QString::fromUtf8(f.meldung));
        EXPECT_FALSE(neuermandantleer(QString::fromUtf8(f.name)));
        dialoge.frage("sämtliche Daten", Antwort::Ja).meldung(QString::fromUtf8(f.meldung));
        EXPECT_FALSE(neuermandantkopie(standardmandant, QString::fromUtf8(f.name)));
    }
    // Neither the program folder nor the matching names in the folder above changed, the standard
    // database is still open, and the list was never read.
    EXPECT_EQ(dateienimordner(), vorher);
    EXPECT_EQ(dateiendarueber(), darueber);
    EXPECT_EQ(datenbankpfad, pfad("TEV7.mdb"));
    EXPECT_TRUE(gelesen.isEmpty());

    // Letters with umlauts or ß, hyphens, underscores and digits are allowed, so the blank and the
    // star are what reject "Hof Süd" and "x*".
    EXPECT_TRUE(mandantennamegueltig("Müller-Hof_2"));
    EXPECT_TRUE(mandantennamegueltig("Große"));
}

TEST_F(MandantenTest, ListenEintraegeAusserhalbDesProgrammordnersWerdenNichtAngefasst) {
    // Entries that would name a file elsewhere are refused before anything is touched.
    for (const char* e : {"tev7_../../x.mdb", "../tev7_x.mdb", "tev7_a/b.mdb", "TEV7.mdb"}) {
        SCOPED_TRACE(e);
        // Entries with a path part, and the standard file name written as an entry, resolve to no
        // file. Only the standardmandant token maps to TEV7.mdb, and only when the second argument
        // is true.
        EXPECT_TRUE(mandantendatei(e, true).isEmpty());
        dialoge.meldung("Der ausgewählt Mandant existiert nicht mehr.");
        EXPECT_FALSE(mandantloeschen(e));
        dialoge.meldung("Der ausgewählt Mandant existiert nicht mehr.");
        EXPECT_FALSE(mandantwechseln(e));
    }
    EXPECT_EQ(mandantendatei(standardmandant, true), pfad("TEV7.mdb"));
    EXPECT_TRUE(mandantendatei(standardmandant, false).isEmpty());
}

TEST_F(MandantenTest, LoeschenNurMitGenauJA) {
    mandantanlegen("Alt", 0);
    // Only the exact answer "JA" confirms. Lower case, mixed case, a leading or trailing blank,
    // empty input and "NEIN" all refuse and keep both the database and its settings file.
    for (const char* antwort : {"", "ja", "Ja", " JA", "JA ", "NEIN"}) {
        SCOPED_TRACE(antwort);
        dialoge
            .eingabe("mit den Worten  JA  beantworten müssen.\r\n\r\nFalls der Mandant tev7_Alt.mdb wirklich", antwort)
            .meldung("Die Bestätigung war nicht korrekt. Der Mandant tev7_Alt.mdb wurde nicht gelöscht!");
        EXPECT_FALSE(mandantloeschen("tev7_Alt.mdb"));
        EXPECT_TRUE(QFileInfo::exists(pfad("tev7_Alt.mdb")));
        EXPECT_TRUE(QFileInfo::exists(pfad("tev7_Alt_Einstell.tv7")));
    }
    dialoge.eingabe("Durch das Löschen eines Mandanten", "JA").meldung("Der Mandant tev7_Alt.mdb wurde gelöscht.");
    // Deleting removes both the client database and its _Einstell.tv7 file, but not the standard
    // database.
    EXPECT_TRUE(mandantloeschen("tev7_Alt.mdb"));
    EXPECT_FALSE(QFileInfo::exists(pfad("tev7_Alt.mdb")));
    EXPECT_FALSE(QFileInfo::exists(pfad("tev7_Alt_Einstell.tv7")));
    EXPECT_TRUE(QFileInfo::exists(pfad("TEV7.mdb")));

    dialoge.meldung("Bitte wählen Sie zuerst den Mandanten aus, den Sie löschen möchten!");
    EXPECT_FALSE(mandantloeschen(""));
}

TEST_F(MandantenTest, GeoeffneterMandantWirdWederGeloeschtNochNeuGeoeffnet) {
    mandantanlegen("Offen", 0);
    ASSERT_TRUE(mandantwechseln("tev7_Offen.mdb"));
    // The list read by the first switch is dropped, so only the later switch back to the standard
    // client must show in gelesen.
    gelesen.clear();
    dialoge.meldung(
        "Der Mandant 'tev7_Offen.mdb' ist bereits geöffnet! Sie können keinen Mandanten löschen, der zur Zeit geöffnet "
        "ist.");
    EXPECT_FALSE(mandantloeschen("tev7_Offen.mdb"));
    dialoge.meldung("Der Mandant 'tev7_Offen.mdb' ist bereits geöffnet! Ein Wechsel ist deshalb nicht erforderlich.");
    EXPECT_FALSE(mandantwechseln("tev7_Offen.mdb"));
    ASSERT_TRUE(mandantwechseln(standardmandant));
    dialoge.meldung(
        "Der Mandant 'Standard (Start-Datenbasis)' ist bereits geöffnet! Ein Wechsel ist deshalb nicht erforderlich.");
    EXPECT_FALSE(mandantwechseln(standardmandant));
    dialoge.meldung("Bitte wählen Sie zuerst den Mandanten aus, zu dem Sie wechseln möchten!");
    EXPECT_FALSE(mandantwechseln(""));
    EXPECT_EQ(gelesen, QStringList{pfad("TEV7.mdb")});
    EXPECT_TRUE(QFileInfo::exists(pfad("tev7_Offen.mdb")));
}

TEST_F(MandantenTest, WechselHaeltDieEinstellungenJedesMandantenGetrennt) {
    // Client A (standard) has setting 95 = 5, a journal line and one field, while B was created
    // with 95 = 0. Each switch must bring back exactly the state the client had when it was left.
    // B's 2 therefore reappears on the third switch, and the list is read three times.
    mandantanlegen("B", 0);
    einstellwerte[95] = 5;
    buchungsverlauf[0] = "15.03.2007\tSaat\tWeizen\t1";
    schlaganlegen("Am Bach");

    ASSERT_TRUE(mandantwechseln("tev7_B.mdb"));
    EXPECT_EQ(datenbankpfad, pfad("tev7_B.mdb"));
    EXPECT_EQ(schlaege(datenbank), 0);
    EXPECT_EQ(einstellwerte[95], 0);
    EXPECT_TRUE(buchungsverlauf[0].isEmpty());  // B's journal: nothing of A's rows
    einstellwerte[95] = 2;

    ASSERT_TRUE(mandantwechseln(standardmandant));
    EXPECT_EQ(einstellwerte[95], 5);
    EXPECT_EQ(buchungsverlauf[0], "15.03.2007\tSaat\tWeizen\t1");
    EXPECT_EQ(schlaege(datenbank), 1);

    ASSERT_TRUE(mandantwechseln("tev7_B.mdb"));
    EXPECT_EQ(einstellwerte[95], 2);
    EXPECT_EQ(gelesen, (QStringList{pfad("tev7_B.mdb"), pfad("TEV7.mdb"), pfad("tev7_B.mdb")}));
    EXPECT_EQ(haupt.statistiken, 3);
}

TEST_F(MandantenTest, WechselZuKeinerDatenbankLaesstDenOffenenMandantenOffen) {
    QFile f(pfad("tev7_Kaputt.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A file named like a client but not a database of this program. The switch must fail before
    // anything of the open client is replaced.
    f.write("Standard Jet DB, keine SQLite-Datei");
    f.close();
    einstellwerte[95] = 5;
    dialoge.meldung("keine Datenbank dieser Programmversion");
    EXPECT_FALSE(mandantwechseln("tev7_Kaputt.mdb"));
    EXPECT_EQ(datenbankpfad, pfad("TEV7.mdb"));
    EXPECT_EQ(einstellwerte[95], 5);
    EXPECT_EQ(schlaege(datenbank), 0);
    EXPECT_TRUE(gelesen.isEmpty());
}

TEST_F(MandantenTest, KopieDesOffenenMandantenBehaeltDatenUndJournal) {
    schlaganlegen("Am Bach");
    einstellwerte[95] = 5;
    buchungsverlauf[0] = "15.03.2007\tSaat\tWeizen\t1";
    dialoge.frage("sämtliche Daten des Mandanten 'Standard (Start-Datenbasis)' übernehmen?", Antwort::Ja)
        .meldung("Der Mandant Kopie ist jetzt aktiv.");
    // Copying the open client carries its field, setting 95 and journal into the new client. The
    // source file keeps its own row.
    ASSERT_TRUE(neuermandantkopie(standardmandant, "Kopie"));
    EXPECT_EQ(datenbankpfad, pfad("tev7_Kopie.mdb"));
    EXPECT_EQ(schlaege(datenbank), 1);
    EXPECT_EQ(datenbank.wert("select Schlag from Schläge").text(), "Am Bach");
    EXPECT_EQ(einstellwerte[95], 5);
    EXPECT_EQ(buchungsverlauf[0], "15.03.2007\tSaat\tWeizen\t1");
    EXPECT_TRUE(QFileInfo::exists(pfad("tev7_Kopie_Einstell.tv7")));
    EXPECT_EQ(gelesen, QStringList{pfad("tev7_Kopie.mdb")});
    // The original is untouched and still a client of its own.
    Datenbank original = clientdatenbankoeffnen(pfad("TEV7.mdb"));
    EXPECT_EQ(schlaege(original), 1);
}

TEST_F(MandantenTest, KopieEinesAnderenMandantenNimmtDessenDatenOhneFremdesJournal) {
    // The source is created with setting 95 = 7. After the copy the value is 5, from the client
    // that was open, and the journal is empty.
    mandantanlegen("Quelle", 7);
    {
        Datenbank q = clientdatenbankoeffnen(mandantenpfad("Quelle"));
        q.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (1, 2007, 'Quellschlag')");
    }
    einstellwerte[95] = 5;
    buchungsverlauf[0] = "15.03.2007\tSaat\tWeizen\t1";
    dialoge.frage("sämtliche Daten des Mandanten 'tev7_Quelle.mdb'", Antwort::Ja)
        .meldung("Der Mandant Neu ist jetzt aktiv.");
    ASSERT_TRUE(neuermandantkopie("tev7_Quelle.mdb", "Neu"));
    EXPECT_EQ(datenbank.wert("select Schlag from Schläge").text(), "Quellschlag");
    // The settings are those of the client that was open, its journal is not carried over.
    EXPECT_EQ(einstellwerte[95], 5);
    EXPECT_TRUE(buchungsverlauf[0].isEmpty());
    ASSERT_TRUE(mandantwechseln(standardmandant));
    // The journal of the standard client is still in its own file and returns on switching back.
    EXPECT_EQ(buchungsverlauf[0], "15.03.2007\tSaat\tWeizen\t1");
}

// An empty source, a missing source file and a No answer each return false, and no new database is
// left behind.
TEST_F(MandantenTest, KopieFehlerfaelle) {
    dialoge.meldung("Bitte wählen Sie zuerst den Mandanten aus, von dem die Daten übernommen werden sollen!");
    EXPECT_FALSE(neuermandantkopie("", "Neu"));
    dialoge.meldung("Der ausgewählt Mandant existiert nicht mehr.");
    EXPECT_FALSE(neuermandantkopie("tev7_Fehlt.mdb", "Neu"));
    dialoge.frage("sämtliche Daten", Antwort::Nein);
    EXPECT_FALSE(neuermandantkopie(standardmandant, "Neu"));
    EXPECT_FALSE(QFileInfo::exists(mandantenpfad("Neu")));
}

TEST_F(MandantenTest, MisslungeneKopieOeffnetDenVorigenMandantenWieder) {
    // The source is no database: the copy is made, but cannot be opened.
    QFile f(pfad("tev7_Alt.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keine Datenbank");
    f.close();
    schlaganlegen("Am Bach");
    dialoge.frage("sämtliche Daten", Antwort::Ja).meldung("Der Mandant Neu konnte nicht angelegt werden.");
    // The copy of a non-database fails to open. The previous client is reopened with its row, and
    // neither the new database nor its settings file remains.
    EXPECT_FALSE(neuermandantkopie("tev7_Alt.mdb", "Neu"));
    EXPECT_EQ(datenbankpfad, pfad("TEV7.mdb"));
    ASSERT_TRUE(datenbank.istOffen());
    EXPECT_EQ(schlaege(datenbank), 1);
    EXPECT_FALSE(QFileInfo::exists(mandantenpfad("Neu")));
    EXPECT_FALSE(QFileInfo::exists(pfad("tev7_Neu_Einstell.tv7")));
    EXPECT_TRUE(gelesen.isEmpty());
}

TEST_F(MandantenTest, KomprimierungVerkleinertDieDateiOhneZeilenZuVerlieren) {
    mandantanlegen("Hof", 0);
    ASSERT_TRUE(mandantwechseln("tev7_Hof.mdb"));
    {
        Transaktion t(datenbank);
        const QString text(200, QLatin1Char('x'));
        // 3000 rows of 200 characters are inserted in one transaction. The later delete then
        // leaves many unused pages, so the compacted file must come out smaller.
        for (int i = 0; i < 3000; ++i)
            datenbank.ausfuehren("insert into Schlagnotizen (Kennung, Notiz) values (?, ?)", {Wert(i), Wert(text)});
        t.bestaetigen();
    }
    datenbank.ausfuehren("delete from Schlagnotizen where Kennung >= 500");
    const qint64 vorher = QFileInfo(datenbankpfad).size();
    einstellwerte[95] = 9;

    dialoge.frage("Soll die Datenbasis wirklich komprimiert werden?\r\n\r\nDurch das komprimieren", Antwort::Ja)
        .meldung(
            "Die Komprimierung wurde erfolgreich abgeschlossen.\r\n\r\nTEV 7.0 wird nun beendet. Bitte starten Sie TEV "
            "neu, damit die Datenbasis geladen wird!");
    // The program is asked to end once, and the temporary tev7_Hof.$$$ file is gone. The 500
    // remaining rows and the 8 list rows survive in the compacted file.
    datenbankkomprimieren();

    EXPECT_EQ(haupt.beendet, 1);
    EXPECT_LT(QFileInfo(pfad("tev7_Hof.mdb")).size(), vorher);
    EXPECT_FALSE(QFileInfo::exists(pfad("tev7_Hof.$$$")));
    Datenbank db = clientdatenbankoeffnen(pfad("tev7_Hof.mdb"));
    EXPECT_EQ(db.wert("select count(*) from Schlagnotizen").ganzzahl(), 500);
    EXPECT_EQ(db.wert("select count(*) from Liste_Geogr_Lage").ganzzahl(), 8);
    // The settings were written before the program ends without its exit steps.
    einstellwerte[95] = 0;
    einstellungeneinlesen();
    EXPECT_EQ(einstellwerte[95], 9);
}

TEST_F(MandantenTest, MisslungeneKomprimierungLaesstDieDatenbankUnberuehrtUndOffen) {
    schlaganlegen("Am Bach");
    QFile original(datenbankpfad);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray inhalt = original.readAll();
    original.close();
    // A folder in the way of the temporary file makes the compaction fail.
    ASSERT_TRUE(QDir().mkpath(pfad("TEV7.$$$/belegt")));

    dialoge.frage("komprimiert", Antwort::Ja).meldung("Bei der Komprimierung ist ein Fehler aufgetreten!");
    datenbankkomprimieren();
    EXPECT_EQ(haupt.beendet, 0);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), inhalt);
    ASSERT_TRUE(datenbank.istOffen());
    EXPECT_EQ(schlaege(datenbank), 1);

    // Answering No must not end the program either.
    dialoge.frage("komprimiert", Antwort::Nein);
    datenbankkomprimieren();
    EXPECT_EQ(haupt.beendet, 0);
}

TEST_F(MandantenTest, HilfeZeigtDenAbschnittDesFensters) {
    ASSERT_TRUE(hilfedateianlegen());
    S_Mandant w;
    w.laden();
    // The handler runs when the H_Hilfe dialog opens; it checks the title and closes the dialog so
    // the click returns.
    fenster.dann("H_Hilfe", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Hilfe zu: Mandanten-Verwaltung");
        d->accept();
    });
    w.element<QPushButton>("comhilfe")->click();
    EXPECT_EQ(hilfethema, "S_Mandant");
}
