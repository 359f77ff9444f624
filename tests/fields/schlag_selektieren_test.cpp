/*
 * Tests the field-selection window S_Schlag_selektieren. Its buttons set or clear the Selektiert
 * mark by all, none, invert, ownership, field name, crop plan or parcel. The "kon" checkbox
 * decides whether old marks are cleared first, and closing the window stores the choices in
 * einstellwerte and einstelltexte for the next opening. SetUp stores five fields over 2006 and
 * 2007, two crop plans and a parcel, then loads the window. auswahl reads the marks back as one
 * string in a fixed row order.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <QPlainTextEdit>

#include "core/H_Hilfe.h"
#include "fields/S_Schlag_selektieren.h"
#include "core/globale.h"
#include "tevtest.h"

namespace {

class SchlagSelektieren : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        // field, year, name, ownership, selected
        const struct {
            int id, jahr;
            const char *name, *eigentum, *sel;
        } schlaege[] = {{1, 2007, "Acker", "eigen", nullptr},
                        {2, 2007, "Bach", "gepachtet", "X"},
                        {3, 2007, "Acker", "fremd", ""},
                        {1, 2006, "Acker", "eigen", nullptr},
                        {2, 2006, "Bach", "gepachtet", nullptr}};
        for (const auto& s : schlaege)
            datenbank.ausfuehren(
                "insert into Schläge (ID, Jahr, Schlag, Eigentum, Selektiert) values (?, ?, ?, ?, ?)",
                {Wert(s.id), Wert(s.jahr), Wert(s.name), Wert(s.eigentum), s.sel ? Wert(s.sel) : Wert()});
        // Field 1's plan covers 2005 to 2007 and field 2's covers 2008, so the crop-year list runs
        // from 2005 to 2008.
        datenbank.ausfuehren(
            "insert into Anbauplanung (Kennung, Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte) values (1, 2005, 2007, "
            "'Weizen', 'Dekan')");
        datenbank.ausfuehren(
            "insert into Anbauplanung (Kennung, Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte) values (2, 2008, 2008, "
            "'Raps', 'Lion')");
        // The parcel belongs to field 3 in 2005, a year with no field rows.
        datenbank.ausfuehren("insert into Flurnummern (Kennung, Jahr, Flurnummer) values (3, 2005, '77/1')");
        fenster_ = std::make_unique<S_Schlag_selektieren>();
        fenster_->laden();
    }
    void TearDown() override {
        // The window is destroyed before the base fixture tears down.
        fenster_.reset();
        TevTest::TearDown();
    }
    // "X" or "" per row, ordered by year and ID.
    QString auswahl() const {
        QString r;
        for (auto s = datenbank.abfrage("select Selektiert from Schläge order by Jahr desc, ID"); !s.eof();
             s.naechsterDatensatz())
            r += s.feld(0).text() == "X" ? "X" : "-";
        return r;
    }
    void knopf(const QString& name) { fenster_->findChild<QPushButton*>(name)->click(); }
    QComboBox* liste(const QString& name) { return fenster_->findChild<QComboBox*>(name); }
    std::unique_ptr<S_Schlag_selektieren> fenster_;
};

TEST_F(SchlagSelektieren, ListenBeimOeffnen) {
    // Two distinct names, Acker and Bach, are listed.
    EXPECT_EQ(liste("komschlag")->count(), 2);
    EXPECT_EQ(liste("komanbau(2)")->count(), 4);  // 2005..2008
    EXPECT_EQ(liste("komanbau(2)")->itemText(0), "2005");
    EXPECT_EQ(liste("komflur")->itemText(0), "77/1");
    EXPECT_EQ(liste("komschlag")->currentText(), "");  // nothing stored
}

TEST_F(SchlagSelektieren, KnoepfeSetzenDieAuswahl) {
    struct Fall {
        const char* knopf;
        bool kon;
        const char* soll;  // 2007: IDs 1,2,3; then 2006: IDs 1,2
    };
    // Each case starts from "-X---". entselekt(2) gives "X-X--": the 2007 rows flip and the 2006
    // rows stay unmarked. selektpacht(3) adds ID 3 to the old mark when kon is off, giving
    // "-XX--", but replaces it when kon is on, giving "--X--".
    const Fall faelle[] = {
        {"entselekt(0)", false, "-----"},   {"entselekt(1)", false, "XXXXX"},  {"entselekt(2)", false, "X-X--"},
        {"selektpacht(3)", false, "-XX--"}, {"selektpacht(0)", true, "-X--X"}, {"selektpacht(3)", true, "--X--"},
        {"selektpacht(2)", true, "X--X-"},  {"selektpacht(7)", true, "-----"},
    };
    for (const auto& f : faelle) {
        datenbank.ausfuehren("update Schläge set Selektiert = null");
        datenbank.ausfuehren("update Schläge set Selektiert = 'X' where ID = 2 and Jahr = 2007");
        fenster_->findChild<QCheckBox*>("kon")->setChecked(f.kon);
        listenneulesen = 0;
        knopf(f.knopf);
        EXPECT_EQ(auswahl(), f.soll) << f.knopf << " kon=" << f.kon;
        // Every button asks for exactly one list reload.
        EXPECT_EQ(listenneulesen, 1);
    }
}

TEST_F(SchlagSelektieren, AuswahlNachSchlagAnbauUndFlur) {
    fenster_->findChild<QCheckBox*>("kon")->setChecked(true);
    liste("komschlag")->setCurrentText("Acker");
    // Selecting by name marks the Acker rows of both years.
    knopf("selektpacht(4)");
    EXPECT_EQ(auswahl(), "X-XX-");  // every year

    liste("komanbau(0)")->setCurrentText("Weizen");
    liste("komanbau(1)")->setCurrentText("Dekan");
    liste("komanbau(2)")->setCurrentText("2006");
    knopf("selektpacht(5)");
    EXPECT_EQ(auswahl(), "X----");  // only the chosen crop year

    liste("komflur")->setCurrentText("77/1");  // a parcel of an earlier year
    // The 2005 parcel of field 3 marks field 3's 2007 row only.
    knopf("selektpacht(6)");
    EXPECT_EQ(auswahl(), "--X--");

    // An empty choice clears the old selection (kon) and selects nothing.
    liste("komanbau(1)")->setCurrentIndex(-1);
    dialoge.meldung("Bitte wahlen Sie die Fruchtart, Fruchtsorte sowie das Anbaujahr aus.");
    // The empty crop sort is refused with a message, yet kon has already cleared the earlier
    // marks.
    knopf("selektpacht(5)");
    EXPECT_EQ(auswahl(), "-----");
    liste("komschlag")->setCurrentIndex(-1);
    dialoge.meldung("Bitte wählen Sie den zu selektierenden Schlag aus.");
    knopf("selektpacht(4)");
    liste("komflur")->setCurrentIndex(-1);
    dialoge.meldung("Bitte wahlen Sie eine Flurnummer aus.");
    knopf("selektpacht(6)");
}

TEST_F(SchlagSelektieren, SchliessenMerktSichDieWahl) {
    fenster_->findChild<QCheckBox*>("kon")->setChecked(true);
    liste("komschlag")->setCurrentText("Bach");
    liste("komanbau(2)")->setCurrentText("2007");
    knopf("abbv");
    // The checkbox is stored in einstellwerte[20] as 1, the field name in einstelltexte[24] and
    // the crop year in einstelltexte[27].
    EXPECT_EQ(einstellwerte[20], 1);
    EXPECT_EQ(einstelltexte[24], "Bach");
    EXPECT_EQ(einstelltexte[27], "2007");
    EXPECT_EQ(einstelltexte[28], "");

    // A stored value the list does not hold leaves komanbau(1) empty on reopening, while the other
    // stored choices come back.
    einstelltexte[26] = "gibtsnicht";
    S_Schlag_selektieren neu;
    neu.laden();
    EXPECT_EQ(neu.findChild<QComboBox*>("komschlag")->currentText(), "Bach");
    EXPECT_TRUE(neu.findChild<QCheckBox*>("kon")->isChecked());
    EXPECT_EQ(neu.findChild<QComboBox*>("komanbau(1)")->currentText(), "");
}

TEST_F(SchlagSelektieren, HilfeZeigtIhrenAbschnitt) {
    ASSERT_TRUE(hilfedateianlegen());
    QString text;
    fenster.dann("H_Hilfe", [&](QDialog* d) {
        // The help dialog's text is captured before rejecting it, so its content can be checked
        // after the button returns.
        if (auto* t = d->findChild<QPlainTextEdit*>()) text = t->toPlainText();
        d->reject();
    });
    knopf("hilfe");
    EXPECT_EQ(hilfethema, "S_Schlag_selektieren");
    EXPECT_TRUE(text.contains("Selektierte Schläge tragen")) << text.toStdString();
}

}  // namespace
