// The data update: last operations of the listed fields, crop sequence of all, shift of plans.
#include <QCheckBox>

#include "bookings/M_Aktualisierungen.h"
#include "buchungslistentest.h"
#include "core/routinen.h"

namespace {

// Helpers read one value back from Schläge and the first Anbauplanung row.
class AktualisierungTest : public BuchungslistenTest {
protected:
    // The column name is spliced in with arg because a name cannot be bound as a parameter. A null
    // value reads "<Null>", so null and empty text stay distinct.
    QString spalte(const QString& name, qint64 id, int jahr = 2007) {
        Datensatzgruppe r = datenbank.abfrage(QString("select %1 from Schläge where ID = ? and Jahr = ?").arg(name),
                                              {Wert(id), Wert(jahr)});
        return r.feld(0).istNull() ? QString("<Null>") : feldtext(r.feld(0));
    }
    QString plan() {
        Datensatzgruppe r = datenbank.abfrage("select Jahr_von, Jahr_bis from Anbauplanung");
        return feldtext(r.feld(0)) + "-" + feldtext(r.feld(1));
    }
};

// All five kinds start ticked, and kind 2 is cleared. The plan row for 2006 (Raps/B) becomes the
// 2006 field's current crop and the 2007 field's previous crop. The 2007 sowing does not reach the
// 2006 row.
TEST_F(AktualisierungTest, LaufSchreibtDieAngekreuztenArten) {
    schlag(1, "Acker", "1");
    schlag(2, "Wiese", "2");
    schlag(1, "Acker", "1", 2006);  // another crop year: its last operations stay
    buchung("Saat", 1, "01.04.2007", 2007, "Saatgut_Art", {Wert("Weizen")});
    buchung("Düngung", 2, "02.04.2007");
    datenbank.ausfuehren(
        "insert into Anbauplanung (Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte, Hauptfrucht, Kennung) "
        "values (2006, 2006, 'Raps', 'B', 'J', 1)");
    M_Aktualisierungen w;
    w.laden();
    EXPECT_EQ(w.windowTitle(), "Daten-Aktualisierungen");
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(w.art(i)->isChecked());
    w.art(2)->setChecked(false);
    dialoge.meldung("Die Daten wurden aktualisiert!");
    klick(&w, "cmdok");
    EXPECT_EQ(spalte("L_Saat", 1), "01.04.2007");
    EXPECT_EQ(spalte("L_Saatgut", 1), "Weizen");
    EXPECT_EQ(spalte("L_Düngung", 2), "<Null>");  // not ticked
    EXPECT_EQ(spalte("L_Saat", 1, 2006), "<Null>");
    EXPECT_EQ(spalte("Vor_Frucht", 1), "Raps/B");
    EXPECT_EQ(spalte("Akt_Frucht", 1, 2006), "Raps/B");
    // One run asks the list to re-read exactly once.
    EXPECT_EQ(listenneulesen, 1);

    // With nothing ticked, only the refusal message is expected.
    for (int i = 0; i < 5; ++i) w.art(i)->setChecked(false);
    dialoge.meldung(
        "Die Buchungsübernahme kann nicht gestartet werden, weil...\r\n\r\n...mindestens eine "
        "Aktualisierung ausgewählt werden muß.\r\n");
    klick(&w, "cmdok");
}

// Forward moves 2004-2005 to 2005-2006. A Nein answer to backward leaves it unchanged, and Ja
// brings it back to 2004-2005.
TEST_F(AktualisierungTest, AnbauplanungVerschieben) {
    datenbank.ausfuehren(
        "insert into Anbauplanung (Jahr_von, Jahr_bis, Fruchtart, Hauptfrucht, Kennung) "
        "values (2004, 2005, 'Mais', 'J', 1)");
    M_Aktualisierungen w;
    w.laden();
    const QString frage = "Sollen die eingetragenen Wirtschaftsjahre in der Anbauplanung wirklich um ein Jahr nach ";
    dialoge
        .frage(frage +
                   "vorne verschoben werden?\r\n\r\nNach vorne heißt vom WJ/Erntejahr 2004 nach 2005 und nach "
                   "hinten von 2004 nach 2003",
               Antwort::Ja)
        .meldung("Die Daten wurden aktualisiert!");
    klick(&w, "comnächster(0)");
    EXPECT_EQ(plan(), "2005-2006");
    // The shift question comes without an icon, the message with the information icon.
    ASSERT_EQ(dialoge.gezeigt.size(), 2);
    EXPECT_EQ(dialoge.gezeigt[0].symbol, Symbol::Keins);
    EXPECT_EQ(dialoge.gezeigt[1].symbol, Symbol::Information);
    dialoge.frage(frage + "hinten", Antwort::Nein);
    klick(&w, "comnächster(1)");
    EXPECT_EQ(plan(), "2005-2006");
    dialoge.frage(frage + "hinten", Antwort::Ja).meldung("Die Daten wurden aktualisiert!");
    klick(&w, "comnächster(1)");
    EXPECT_EQ(plan(), "2004-2005");
}

}  // namespace
