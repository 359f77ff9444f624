// The field split and the take-over opened from the main window's menu, through the
// registered openers, with the list re-read afterwards.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSettings>

#include "A_TEV.h"
#include "fensteroeffner_app.h"
#include "globale.h"
#include "tevtest.h"

namespace {

// Redirects both settings formats into the program folder and registers all openers. Two 2007
// fields appear in the list; the 2006 field "Hang" is the take-over source.
class SchlagteilenHauptfensterTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, programmpfad + "einstellungsspeicher");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, programmpfad + "einstellungsspeicher");
        fensteroeffnerallesregistrieren();
        for (auto [id, jahr, name] : {std::tuple{1, 2007, "Acker"}, {2, 2007, "Bach"}, {3, 2006, "Hang"}})
            datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, DB_Faktor) "
                                 "values (?, ?, ?, '1', 2, 2, 1)",
                                 {Wert(id), Wert(jahr), Wert(name)});
        haupt = std::make_unique<A_TEV>();
        if (QPrinterInfo::availablePrinters().isEmpty()) dialoge.meldung("Es ist kein Drucker installiert");
        ASSERT_TRUE(haupt->laden());
        gewaehlteswj = "2007";
        haupt->aktivieren();
    }
    void TearDown() override {
        haupt.reset();
        TevTest::TearDown();
    }
    // Rows are 1-based. Sorting makes the result independent of row order.
    QStringList schlaege() const {
        QStringList s;
        for (int z = 1; z <= haupt->zeilenanzahl(); ++z) s << haupt->zelle("Schlag", z);
        s.sort();
        return s;
    }
    std::unique_ptr<A_TEV> haupt;
};

// Row 1 is whichever field the list shows first. It is split into Nord and Süd, and the other 2007
// field remains.
TEST_F(SchlagteilenHauptfensterTest, TeilenUndUebernehmenAusDemMenue) {
    haupt->setzeaktuellezeile(1);
    const QString alt = haupt->zelle("Schlag", 1);
    fenster.dann("S_Schlag_teilen", [](QDialog* d) {
        // Each of the eight names is paired with the text at the same index.
        const char* namen[] = {"t(0)", "t(1)", "tz(0)", "tz(1)", "t(2)", "t(3)", "tz(3)", "tz(4)"};
        const char* texte[] = {"Nord", "1", "0,5", "0,5", "Süd", "1", "1,5", "1,5"};
        for (int i = 0; i < 8; ++i) d->findChild<QLineEdit*>(namen[i])->setText(texte[i]);
        d->findChild<QPushButton*>("neu")->click();
    });
    dialoge.frage("Soll der aktuelle Schlag " + alt + " / 1 wirklich geteilt werden.", Antwort::Ja);
    dialoge.meldung("Der Schlag wurde erfolgreich geteilt.");
    haupt->findChild<QAction*>("S_Schlaegeteilen1")->trigger();
    // Covers either list order.
    QStringList soll = {alt == "Acker" ? "Bach" : "Acker", "Nord", "Süd"};
    EXPECT_EQ(schlaege(), soll);

    fenster.dann("S_Schläge_aus_anderem_WJ", [](QDialog* d) {
        d->findChild<QPushButton*>("markieren(0)")->click();
        d->findChild<QPushButton*>("cmdok")->click();
        d->findChild<QPushButton*>("cmdschließen")->click();
    });
    // The question text carries the count and both years.
    dialoge.frage("Sollen die 1 Schläge wirklich vom Jahr 2006 in das Jahr 2007", Antwort::Ja);
    dialoge.meldung("Es wurden 1 Schläge vom Jahr 2006 in das Jahr 2007 übernommen.");
    haupt->findChild<QAction*>("s_schlagübernahme1")->trigger();
    // "Hang" sorts after Acker and Bach but before Nord, so it goes in at index 1.
    soll.insert(1, "Hang");
    EXPECT_EQ(schlaege(), soll);
}

}  // namespace
