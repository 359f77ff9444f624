#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <sys/wait.h>
#include <unistd.h>

#include "app/A_TEV.h"
#include "bookings/M_Massnahmen_Saat.h"
#include "app/anwendung.h"
#include "kleinerdatentraeger.h"
#include <sqlite3.h>
#include "core/einstellungen.h"
#include "core/fensteroeffner.h"
#include "app/fensteroeffner_app.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/sanduhr.h"
#include "core/schema.h"
#include "exchange/datensicherung.h"
#include "platform/programmordner.h"
#include "platform/raster.h"
#include "platform/textdatei.h"
#include "tevtest.h"
#include "xlsxlesen.h"

namespace {

// A stand-in for a window that no opener is registered for: an empty dialog with its name.
void attrappe(const QString& name) {
    if (fensteroeffnerda(name)) return;
    fensteroeffnerregistrieren(name, [name](QWidget* oeffner) {
        QDialog d(oeffner);
        d.setObjectName(name);
        zeigemodal(&d, oeffner);
    });
}

const auto schliessen = [](QDialog* d) { d->reject(); };

class HauptfensterTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, programmpfad + "einstellungsspeicher");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, programmpfad + "einstellungsspeicher");
        fensteroeffnerallesregistrieren();
    }
    void TearDown() override {
        fenster_.reset();
        TevTest::TearDown();
    }

    // Form_Load as the program runs it; the printer warning comes on machines without one.
    A_TEV& starten() {
        fenster_ = std::make_unique<A_TEV>();
        if (QPrinterInfo::availablePrinters().isEmpty()) dialoge.meldung("Es ist kein Drucker installiert");
        EXPECT_TRUE(fenster_->laden());
        gewaehlteswj = "2007";
        tagesdatum = "15.03.2007";
        return *fenster_;
    }
    // Start and first activation with fields in the list.
    A_TEV& startenmitliste() {
        A_TEV& f = starten();
        f.aktivieren();
        return f;
    }
    void schlag(qint64 id, int jahr, const QString& name, const QString& eigentum = "eigen",
                const QString& frucht = QString(), double flaeche = 1.0) {
        datenbank.ausfuehren(
            "insert into Schläge (ID, Jahr, Schlag, Parzelle, Eigentum, Bewirtschaftet, Akt_Frucht, Schlagfläche_ha) "
            "values (?, ?, ?, '1', ?, 'J', ?, ?)",
            {Wert(id), Wert(jahr), Wert(name), Wert(eigentum), frucht.isEmpty() ? Wert() : Wert(frucht),
             Wert(static_cast<float>(flaeche))});
    }
    void dreischlaege() {
        schlag(1, 2007, "Acker", "eigen", "Gerste/Sorte", 1.5);
        schlag(2, 2007, "Bach", "gepachtet", "Wintergerste/Lomerit", 2.25);
        schlag(3, 2007, "Feld", "eigen", "Weizen/Dekan", 0.25);
        schlag(1, 2006, "Acker", "eigen", "Mais/X", 1.5);
    }
    QAction* aktion(const QString& name) const { return fenster_->findChild<QAction*>(name); }
    QString label(const QString& name) const { return fenster_->findChild<QLabel*>(name)->text(); }
    qint64 zahl(const QString& sql, const Werte& w = {}) const { return datenbank.wert(sql, w).ganzzahl(); }

    std::unique_ptr<A_TEV> fenster_;
};

TEST_F(HauptfensterTest, ErsterStartImLeerenOrdner) {
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    ASSERT_TRUE(QFile::remove(pfad("TEV7.mdb")));

    A_TEV& f = starten();
    for (const char* datei : {"TEV7.mdb", "TEV7_Einstell.tv7", "DUTABELL.TXT", "Gehaltsklasse_0.tv7",
                              "Gehaltsklasse_1.tv7", "Gehaltsklasse_2.tv7"})
        EXPECT_TRUE(QFile::exists(pfad(datei))) << datei;
    EXPECT_EQ(einstelltexte[31], QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(f.windowTitle(), "TEV 7.0 - Die Schlagkartei für Landwirte");

    dialoge.meldung("Im aktuellen Wirtschaftsjahr/Erntejahr befinden sich noch keine Schläge.");
    dialoge.meldung("HINWEIS!!!\r\n\r\nDie 'ersten Schritte' mit TEV");
    f.aktivieren();
    EXPECT_EQ(f.windowTitle(), "TEV 7.065  -  Die Schlagkartei für Landwirte");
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
    einstellwerte[76] = 1;
    int gezeigt = 0;
    fenster.dann("V_Termine_Listen", [&gezeigt](QDialog* d) {
        ++gezeigt;
        d->reject();
    });
    f.aktivieren();
    f.aktivieren();
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(einstellwerte[76], 1);
}

TEST_F(HauptfensterTest, ZweiteInstanzEndetMitMeldung) {
    QLockFile erste(pfad("TEV7.lock"));
    ASSERT_TRUE(erste.tryLock(0));
    A_TEV f;
    dialoge.meldung(
        "Die Anwendung wurde bereits gestartet!  Mit der Tastenkombination CTRL+ESC können Sie alle aktiven "
        "Programme auflisten und auswählen.");
    EXPECT_FALSE(f.laden());
    EXPECT_FALSE(QFile::exists(pfad("TEV7_Einstell.tv7")));
}

TEST_F(HauptfensterTest, FremdeRegionaleinstellungenBeendenVorDerDatenbank) {
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    ASSERT_TRUE(QFile::remove(pfad("TEV7.mdb")));
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    A_TEV f;
    dialoge.meldung("WICHTIG!!! Die Datumsberechnung oder Zahlenumrechnung kann nicht korrekt erkannt werden.");
    EXPECT_FALSE(f.laden());
    QLocale::setDefault(vorher);
    EXPECT_FALSE(QFile::exists(pfad("TEV7.mdb")));
}

// A restore cut off while it replaced the files is finished by the next start, which says so,
// and the work folders that cut-off backups left go.
TEST_F(HauptfensterTest, StartSchliesstEineUnterbrocheneRueckgewinnungAbUndRaeumtAuf) {
    schlag(1, 2007, "Acker");
    const QString archiv = pfad("TEV7_backup_2007_03_15.zip");
    sicherungschreiben(programmpfad, ordnerdateien(programmpfad), archiv);
    schlag(2, 2007, "Bach");
    QDir(programmpfad).mkpath(".datensicherung-abc123/innen");
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        // The old database is moved aside, the new one not yet in its place, when the process ends.
        sicherungsschritt = [](const QString& schritt) {
            if (schritt == "einsetzen TEV7.mdb") _exit(9);
        };
        try {
            rueckgewinnen(archiv, programmpfad);
        } catch (...) {
            _exit(3);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9);
    ASSERT_FALSE(QFile::exists(pfad("TEV7.mdb")));

    fenster_ = std::make_unique<A_TEV>();
    if (QPrinterInfo::availablePrinters().isEmpty()) dialoge.meldung("Es ist kein Drucker installiert");
    dialoge.meldung("Die Rückgewinnung der Datensicherung TEV7_backup_2007_03_15.zip wurde beim letzten Mal "
                    "unterbrochen. Sie wurde jetzt abgeschlossen");
    EXPECT_TRUE(fenster_->laden());
    EXPECT_EQ(zahl("select count(*) from Schläge"), 1);
    EXPECT_TRUE(QDir(programmpfad)
                    .entryList({".datensicherung-*", ".rueckgewinnung*"}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
}

TEST_F(HauptfensterTest, SchreibschutzWirdNachMeldungEntfernt) {
    QFile d(pfad("alt.txt"));
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.close();
    QFile::setPermissions(pfad("alt.txt"), QFile::ReadOwner);
    A_TEV f;
    if (QPrinterInfo::availablePrinters().isEmpty()) dialoge.meldung("Es ist kein Drucker installiert");
    dialoge.meldung(" 1 Dateien, die mit einem Schreibschutz versehen sind.");
    EXPECT_TRUE(f.laden());
    EXPECT_TRUE(QFile::permissions(pfad("alt.txt")) & QFile::WriteOwner);
}

TEST_F(HauptfensterTest, ListeStatistikUndBlaettern) {
    dreischlaege();
    datenbank.ausfuehren(
        "insert into Flurnummern (Kennung, Jahr, Flurnummer, Größe_ha, Eigentum) values (1, 2007, '12', 1.5, 'eigen')");
    A_TEV& f = startenmitliste();
    ASSERT_EQ(f.zeilenanzahl(), 3);
    EXPECT_EQ(f.aktuellezeile(), 1);
    EXPECT_EQ(f.spaltenname(1), "Schlag");
    EXPECT_EQ(f.spaltenname(44), "ID");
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
    f.abwaerts(0);
    EXPECT_EQ(f.aktuellezeile(), 1);

    f.setzeaktuellezeile(0);  // rows but no current row
    EXPECT_FALSE(aktion("S_aktschlaglöschen")->isEnabled());
    EXPECT_FALSE(aktion("ÄndernSchlag")->isEnabled());
    EXPECT_TRUE(aktion("B_Schlägeb")->isEnabled());
    EXPECT_TRUE(aktion("FeldStallBilanz")->isEnabled() == fensteroeffnerda("D_Feldstallbilanz_DVO"));

    // A re-read keeps the row number, not the field.
    f.setzeaktuellezeile(3);
    listenneulesen = 1;
    f.aktivieren();
    EXPECT_EQ(f.aktuellezeile(), 3);

    // "Markiert": count and area of the marked rows, recomputed by a click in the list.
    f.findChild<QRadioButton*>("optistati(6)")->click();
    EXPECT_EQ(einstellwerte[90], 6);
    f.markieren(1, true);
    f.markieren(2, true);
    emit f.datali()->mausgeklickt(1);
    EXPECT_EQ(label("bezstatistik(0)"), "2");
    EXPECT_EQ(label("bezstatistik(2)"), "3,7500");
    EXPECT_EQ(label("bezstatistik(1)"), "");
}

TEST_F(HauptfensterTest, SortierungBleibtUeberDenJahreswechsel) {
    dreischlaege();
    A_TEV& f = startenmitliste();
    Raster* liste = f.datali();
    emit liste->horizontalHeader()->sectionClicked(0);
    emit liste->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(einstellwerte[78], 1);
    EXPECT_EQ(einstellwerte[79], 2);
    EXPECT_EQ(f.zelle("Schlag", 1), "Feld");

    dialoge.meldung("befinden sich noch keine Schläge");  // 2008 is empty
    f.wjvornach(1);
    EXPECT_EQ(gewaehlteswj, "2008");
    EXPECT_EQ(f.findChild<QLabel*>("bezwj")->text(), "2008");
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
    f.markierennachfrucht();
    ASSERT_EQ(f.markiertanzahl(), 1);  // not Wintergerste
    EXPECT_EQ(f.zelle("Schlag", f.markiertezeile(0)), "Acker");
    EXPECT_EQ(f.zelle("Schlag", f.aktuellezeile()), "Acker");

    f.findChild<QRadioButton*>("optistati(2)")->click();  // Eigen
    f.findChild<QPushButton*>("romarkieren")->click();
    EXPECT_EQ(f.markiertanzahl(), 2);

    f.findChild<QRadioButton*>("optistati(5)")->click();  // Fremd: none
    f.setzeaktuellezeile(3);
    dialoge.meldung("Es wurden keine passenden Schläge gefunden.");
    f.markierennachstatus();
    EXPECT_EQ(f.markiertanzahl(), 0);
    EXPECT_EQ(f.aktuellezeile(), 1);

    f.findChild<QRadioButton*>("optistati(6)")->click();  // Markiert, nothing marked
    dialoge.meldung("Es wurden keine passenden Schläge gefunden.");
    f.markierennachstatus();
}

TEST_F(HauptfensterTest, MarkiertUndSelektiertTauschen) {
    dreischlaege();
    datenbank.ausfuehren("update Schläge set Selektiert = 'X' where Jahr = 2006");
    A_TEV& f = startenmitliste();
    f.markieren(2, true);
    f.markieren(3, true);
    aktion("S_Markierteschlägeselekt")->trigger();
    EXPECT_EQ(zahl("select count(*) from Schläge where Selektiert = 'X'"), 2);
    EXPECT_EQ(zahl("select count(*) from Schläge where Selektiert = 'X' and Jahr = 2006"), 0);
    EXPECT_EQ(f.zelle("Selektiert", 2), "X");

    dialoge.meldung("Sie können die Schläge auch mit gedrückter STRG-Taste und der Maus markieren");
    aktion("S_Selektschlägemarkieren")->trigger();
    EXPECT_EQ(f.markiertanzahl(), 2);
    EXPECT_EQ(f.aktuellezeile(), 2);

    // The selection window through the menu: select all, then the offer to mark them.
    fenster.dann("S_Schlag_selektieren", [](QDialog* d) {
        d->findChild<QPushButton*>("entselekt(1)")->click();
        d->findChild<QPushButton*>("abbv")->click();
    });
    dialoge.frage("Es sind 3 Schläge selektiert. Sollen diese auch gleich markiert werden?", Antwort::Ja);
    dialoge.meldung("Sie können die Schläge auch mit gedrückter STRG-Taste");
    aktion("S_schlägeselekt")->trigger();
    EXPECT_EQ(f.markiertanzahl(), 3);
}

TEST_F(HauptfensterTest, SchlagLoeschenNurImGewaehltenJahr) {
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
        datenbank.ausfuehren("insert into PfSchutz_Beobachtungen (Kennung) values (?)", {Wert(datenbank.letzteid())});
        datenbank.ausfuehren("insert into Pflanzenschutz (Kennung, Jahr) values (?, 2006)", {Wert(id)});
        datenbank.ausfuehren("insert into PfSchutz_Beobachtungen (Kennung) values (?)", {Wert(datenbank.letzteid())});
    }
    A_TEV& f = startenmitliste();
    ASSERT_EQ(f.zeilenanzahl(), 2);
    f.datali()->sortieren("Schlag", 1);

    dialoge.frage("Die Löschung wirkt sich auf das Wirtschaftsjahr 2007 aus.", Antwort::Nein);
    aktion("S_aktschlaglöschen")->trigger();
    EXPECT_EQ(zahl("select count(*) from Schläge"), 3);

    for (int id : {1, 2}) {
        f.setzeaktuellezeile(f.datali()->findeersten({{"ID", QString::number(id)}}));
        dialoge.frage("Soll der markierte Schlag wirklich gelöscht werden?", Antwort::Ja);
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
    for (int id : {1, 2}) {
        EXPECT_EQ(zahl("select count(*) from Saat where Kennung = ? and Jahr = 2007", {Wert(id)}), 0);
        EXPECT_EQ(zahl("select count(*) from Saat where Kennung = ? and Jahr = 2006", {Wert(id)}), 1);
        EXPECT_EQ(zahl("select count(*) from Flurnummern where Kennung = ?", {Wert(id)}), 0);
        EXPECT_EQ(zahl("select count(*) from Pflanzenschutz where Kennung = ?", {Wert(id)}), 1);
    }
    EXPECT_EQ(zahl("select count(*) from PfSchutz_Beobachtungen"), 2);  // those of 2006
    EXPECT_EQ(
        zahl(
            "select count(*) from PfSchutz_Beobachtungen b, Pflanzenschutz p where b.Kennung = p.ID and p.Jahr = 2006"),
        2);
}

TEST_F(HauptfensterTest, AnbauplanungVerlaengern) {
    dreischlaege();
    datenbank.ausfuehren("update Schläge set Selektiert = 'X' where ID in (1, 2) and Jahr = 2007");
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
    f.anbauplanungverlaengern();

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
    EXPECT_EQ(zahl("select count(*) from Anbauplanung where Jahr_bis = 2025"), 2);  // both plans of field 1
    EXPECT_EQ(zahl("select Jahr_bis from Anbauplanung where Fruchtart = 'Mais'"), 2023);
    EXPECT_EQ(zahl("select Jahr_bis from Anbauplanung where Fruchtart = 'Raps'"), 2024);  // not selected

    datenbank.ausfuehren("update Schläge set Selektiert = ''");
    dialoge.frage("Möchten Sie wirklich", Antwort::Ja);
    dialoge.meldung("Bitte selektieren Sie zuerst die Schläge");
    f.anbauplanungverlaengern();
}

// A sowing that adds a crop plan: the main list and the head of the next booking window show the
// field's new crop at once, and the list keeps its marks and current row.
TEST_F(HauptfensterTest, SaatMitAnbauplanZeigtDieFruchtOhneNeustart) {
    dreischlaege();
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
    fenster.dann("M_Maßnahmen", [&](QDialog* liste) {
        fenster.dann("M_Maßnahmen_Saat", [&](QDialog* d) {
            auto* w = static_cast<M_Massnahmen_Saat*>(d);
            kopf = w->findChild<QLabel*>("bezschlag(5)")->text();
            w->setzekom(0, "Roggen");
            w->setzekom(1, "Conduct");
            w->setzet(5, "2007");
            dialoge.frage("Die eingetragene Saat existiert noch nicht in der Anbauplanung.", Antwort::Ja);
            dialoge.frage("Die Fruchtart existiert noch nicht in den Stammdaten.", Antwort::Nein);
            w->findChild<QPushButton*>("ok(2)")->click();
            // The window stays open for the next booking, its head already up to date.
            kopfdanach = w->findChild<QLabel*>("bezschlag(5)")->text();
            w->reject();
        });
        liste->findChild<QPushButton*>("neu")->click();
        EXPECT_EQ(f.zelle("Akt_Frucht", zeile), neuefrucht);
        fenster.dann("M_Maßnahmen_Bodenbearbeitung", [&](QDialog* d) {
            kopf = d->findChild<QLabel*>("bezschlag(5)")->text();
            d->reject();
        });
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
    EXPECT_EQ(zahl("select count(*) from Anbauplanung where Kennung = 4 and Hauptfrucht = 'J'"), 1);
}

TEST_F(HauptfensterTest, BefehleOeffnenIhreFenster) {
    dreischlaege();
    for (const char* n : {"M_Maßnahmen", "V_Stammdaten", "S_Schlag_zusammenfügen", "B_Deckungsbeitrag_Arbeitsart"})
        attrappe(n);
    A_TEV& f = startenmitliste();
    f.befehlefreigeben();

    fenster.dann("M_Maßnahmen", schliessen);
    f.popupklick(7);
    EXPECT_EQ(tabellenart, 2);
    f.popupklick(2);  // a separator does nothing

    tabellenart = 5;
    fenster.dann("V_Stammdaten", schliessen);
    f.werkzeugklick("Stammdaten");
    EXPECT_EQ(tabellenart, 0);
    f.werkzeugklick("stammdaten");  // keys are exact

    fenster.dann("B_Deckungsbeitrag_Arbeitsart", schliessen);
    aktion("b_dbsaat")->trigger();
    EXPECT_EQ(uebergabetext, "Saat-Kosten");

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
        const char* boxen[] = {"t(0)", "t(1)", "tz(0)", "tz(1)", "t(2)", "t(3)", "tz(3)", "tz(4)"};
        const char* texte[] = {"Nord", "1", "0,5", "0,5", "Süd", "1", "1,5", "1,5"};
        for (int i = 0; i < 8; ++i) d->findChild<QLineEdit*>(boxen[i])->setText(texte[i]);
        d->findChild<QPushButton*>("neu")->click();
    });
    dialoge.frage("Soll der aktuelle Schlag Acker / 1 wirklich geteilt werden.", Antwort::Ja);
    dialoge.meldung("Der Schlag wurde erfolgreich geteilt.");
    aktion("S_Schlaegeteilen1")->trigger();
    QStringList soll = {"Bach", "Feld", "Nord", "Süd"};
    EXPECT_EQ(namen(), soll);

    fenster.dann("S_Schläge_aus_anderem_WJ", [](QDialog* d) {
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
    einstelltexte[31] = "23.02.2007";
    einstellwerte[77] = 14;
    dialoge.frage(
        "Sie haben seit dem 23.02.2007 keine Datensicherung mehr gemacht.\r\n\r\nSoll jetzt eine Datensicherung "
        "gemacht werden?",
        Antwort::Nein);
    const bool liste = fensteroeffnerda("A_Zwischenliste");
    if (liste) {
        dialoge.meldung("Es werden Ihnen nun alle Änderunen seit dem letzen Programmstart angezeigt.");
        fenster.dann("A_Zwischenliste", schliessen);
    }
    f.close();
    EXPECT_FALSE(QFile::exists(pfad("report-1.htm")));
    EXPECT_FALSE(QFile::exists(pfad("report-2.htm")));
    QFile einst(pfad("TEV7_Einstell.tv7"));
    ASSERT_TRUE(einst.open(QIODevice::ReadOnly));
    EXPECT_TRUE(einst.readAll().contains("23.02.2007"));
    Raster* g = f.gridli();
    ASSERT_EQ(g->zeilenanzahl(), 11);  // name, header, rows, two empty rows per table
    EXPECT_EQ(g->zelle(1, 1), "Saat");
    EXPECT_EQ(g->zelle(1, 2), "DATUM");
    EXPECT_EQ(g->zelle(1, 7), "Termine");
    EXPECT_EQ(g->zelle(2, 9), "Spritzen");
    if (liste) {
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
    hauptfenster()->allesneulesen();
    EXPECT_NE(f.startstand()[0].second, "0");
    EXPECT_EQ(f.zeilenanzahl(), 1);
    EXPECT_EQ(label("bezstatistik(0)"), "1");
}

}  // namespace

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
