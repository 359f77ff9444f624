/*
 * Drives the dialog that merges two marked fields through its widgets. The fixture writes two 2007
 * fields to the database and the same two as marked rows of the main list. Each test does its work
 * inside a hook that runs on the open dialog, then checks what the dialog filled in, its refusals
 * and question, and the merged row it leaves.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "fields/S_Schlag_zusammenfuegen.h"
#include "core/feldliste.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "schlagtesthilfe.h"
#include "tevtest.h"

namespace {

class SchlagZusammenfuegenTest : public HauptlistenTest {
protected:
    void SetUp() override {
        HauptlistenTest::SetUp();
        // Field 3's worked area defaults to its area, and field 5's is 1 ha, so the sums the
        // dialog shows are 2.5 + 1.25 = 3.75 and 2.5 + 1 = 3.5.
        schlaganlegen(datenbank, 3, 2007, "Acker", "Nord", 2.5f);
        schlaganlegen(datenbank, 5, 2007, "Acker", "Süd", 1.25f, 1);
        hauptliste.zeileanfuegen({"3", "Acker", "Nord", "2,5", "2,5", "1"});
        // This list row gives field 5 a DB factor of 1,1 while both database rows hold 1; bez(9)
        // below shows 1,10, so the labels come from the list.
        hauptliste.zeileanfuegen({"5", "Acker", "Süd", "1,25", "1", "1,1"});
        hauptliste.markieren(1, true);
        hauptliste.markieren(2, true);
    }
    void oeffnen(std::function<void(QDialog*)> arbeit) {
        fenster.dann("S_Schlag_zusammenfügen", [&](QDialog* d) {
            QApplication::setActiveWindow(d);
            arbeit(d);
            // A dialog left open by the work is rejected here, so every test still ends the modal
            // show.
            if (d->isVisible()) d->reject();
        });
        S_Schlag_zusammenfuegen w;
        w.laden();
        zeigemodal(&w, nullptr);
    }
    static QLineEdit* box(QDialog* d, const QString& n) { return d->findChild<QLineEdit*>(n); }
};

TEST_F(SchlagZusammenfuegenTest, VorbelegungDbFaktorUndRueckfragen) {
    oeffnen([&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Schläge zusammenfügen");
        QStringList bez;
        // bez(0) to bez(4) describe the first field and bez(5) to bez(9) the second: field,
        // parcel, area and worked area with four decimals, then DB factor with two.
        for (int i = 0; i < 10; ++i) bez << d->findChild<QLabel*>(QString("bez(%1)").arg(i))->text();
        EXPECT_EQ(bez, QStringList(
                           {"Acker", "Nord", "2,5000", "2,5000", "1,00", "Acker", "Süd", "1,2500", "1,0000", "1,10"}));
        EXPECT_EQ(box(d, "tz(0)")->text(), "3,7500");
        EXPECT_EQ(box(d, "tz(1)")->text(), "3,5000");
        EXPECT_EQ(box(d, "tz(2)")->text(), "1,00");
        // Each factor is checked only after the focus leaves the box: 1,7 comes back as 1,50 and
        // 0,3 as 0,50.
        for (const auto& [getippt, gezeigt] : {std::pair{"1,7", "1,50"}, {"0,3", "0,50"}, {"1", "1,00"}}) {
            tippen(box(d, "tz(2)"), getippt);
            verlassen(box(d, "t(0)"));
            EXPECT_EQ(box(d, "tz(2)")->text(), gezeigt) << getippt;
        }
        // Both name boxes are still empty, so clicking neu must give only this message.
        dialoge.meldung(
            "Die Aktion kann nicht ausgeführt werden, weil...\r\n\r\n...der neue Schlag eingeben werden muß.");
        d->findChild<QPushButton*>("neu")->click();
        tippen(box(d, "t(0)"), "Acker");
        tippen(box(d, "t(1)"), "Ganz");
        // Answering Nein must keep the dialog open and both rows in place, which the count of 2
        // checks.
        dialoge.frage(
            "Sollen die beiden markierten Schläge wirklich zu Schlag Acker / Ganz zusammengefaßt werden. Diese Aktion "
            "läßt sich nicht mehr rückgängig machen!",
            Antwort::Nein);
        d->findChild<QPushButton*>("neu")->click();
        EXPECT_TRUE(d->isVisible());
    });
    EXPECT_EQ(datenbank.wert("select count(*) from Schläge").ganzzahl(), 2);
}

TEST_F(SchlagZusammenfuegenTest, ZusammenfuehrenUndMeldung) {
    // With kon ticked, this sowing row of field 3 must get a copy under the new ID 6.
    datenbank.ausfuehren("insert into Saat (Jahr, Kennung) values (2007, 3)");
    oeffnen([&](QDialog* d) {
        tippen(box(d, "t(0)"), "Acker");
        tippen(box(d, "t(1)"), "Ganz");
        d->findChild<QCheckBox*>("kon")->setChecked(true);
        dialoge.frage("Sollen die beiden markierten Schläge wirklich", Antwort::Ja);
        dialoge.meldung("Der Schlag wurde erfolgreich zusammengeführt.");
        d->findChild<QPushButton*>("neu")->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(listenneulesen, 1);
    Datensatzgruppe r = datenbank.abfrage("select * from Schläge");
    ASSERT_EQ(r.anzahl(), 1);
    // The new ID 6 is one past the highest existing ID, 5.
    EXPECT_EQ(r.feld("ID").ganzzahl(), 6);
    EXPECT_EQ(zahlformatieren(r.feld("Schlagfläche_ha"), 4), "3,7500");
    EXPECT_EQ(zahlformatieren(r.feld("Fläche_Bew"), 4), "3,5000");
    EXPECT_EQ(feldtext(r.feld("Parzelle")), "Ganz");
    EXPECT_EQ(datenbank.wert("select count(*) from Saat where Kennung = 6").ganzzahl(), 1);
}

}  // namespace
