// The N-min update: the newest soil test of each marked field, nothing else.
#include <QLabel>
#include <QLineEdit>

#include "bookings/M_Massnahmen_N_Aktualisierung.h"
#include "buchungslistentest.h"
#include "core/routinen.h"

namespace {

// Fixture for the N-min window. probe stores a soil test with year 0, the given Nmin and P2O5 12.
// test returns a test's date, Nmin and P2O5 joined by "|".
class NminTest : public BuchungslistenTest {
protected:
    qint64 probe(qint64 feld, const QString& datum, float nmin) {
        return buchung("Nährstoffmessung", feld, datum, 0, "Nmin, P2O5", {Wert(nmin), Wert(12.0f)});
    }
    QString test(qint64 id) {
        Datensatzgruppe r =
            datenbank.abfrage("select Datum, Nmin, P2O5 from Nährstoffmessung where ID = ?", {Wert(id)});
        return feldtext(r.feld(0)) + "|" + feldtext(r.feld(1)) + "|" + feldtext(r.feld(2));
    }
};

// Field 1 has two tests, field 2 none and field 3 one. The four-digit "0104" reads as 01.04.2007,
// and "55,5" uses a decimal comma. Only the newest test of each marked field changes, so two of
// the three fields report a find. The March 2006 test stays, and P2O5 keeps 12 everywhere.
TEST_F(NminTest, NeuesteProbeDerMarkiertenSchlaege) {
    schlag(1, "Acker", "1");
    schlag(2, "Wiese", "2");
    schlag(3, "Feld", "3");
    const qint64 alt = probe(1, "10.03.2006", 30), neu = probe(1, "15.09.2006", 40),
                 andere = probe(3, "01.01.2006", 50);
    for (int z : {1, 2, 3}) hauptliste.markieren(z, true);
    M_Massnahmen_N_Aktualisierung w;
    w.laden();
    EXPECT_EQ(w.findChild<QLineEdit*>("t(0)")->text(), "15.03.2007");
    EXPECT_EQ(w.findChild<QLineEdit*>("tz(0)")->text(), "0,00");
    w.findChild<QLineEdit*>("t(0)")->setText("0104");
    w.findChild<QLineEdit*>("tz(0)")->setText("55,5");
    dialoge
        .frage("Soll die Stickstoff-Aktualisierung wirklich auf die 3 markierten Schläge übertragen werden?",
               Antwort::Ja)
        .meldung("Es wurden bei 2 Schlägen Nährstoffmessungen gefunden und die neueste davon aktualisiert.");
    klick(&w, "ok(0)");
    EXPECT_EQ(test(neu), "01.04.2007|55,5|12");
    EXPECT_EQ(test(alt), "10.03.2006|30|12");
    EXPECT_EQ(test(andere), "01.04.2007|55,5|12");

    // No: nothing changes, no message. An empty value is 0.
    w.findChild<QLineEdit*>("tz(0)")->setText("");
    // After No, nothing changes and no message follows. The empty value then saves as 0 after Yes.
    dialoge.frage("Soll die Stickstoff-Aktualisierung", Antwort::Nein);
    klick(&w, "ok(0)");
    EXPECT_EQ(test(neu), "01.04.2007|55,5|12");
    dialoge.frage("Soll die Stickstoff-Aktualisierung", Antwort::Ja).meldung("Es wurden bei 2 Schlägen");
    klick(&w, "ok(0)");
    EXPECT_EQ(test(neu), "01.04.2007|0|12");
}

// The first click shows that the date is checked before the marks. Since the second click gets the
// marks message instead, aktivieren has put a valid date back into t(0).
TEST_F(NminTest, OhneDatumOderOhneMarkierung) {
    schlag(1, "Acker", "1");
    M_Massnahmen_N_Aktualisierung w;
    w.laden();
    w.findChild<QLineEdit*>("t(0)")->setText("abc");
    dialoge.meldung("Das Datum muß eingetragen werden.");
    klick(&w, "ok(0)");
    w.aktivieren();
    dialoge.meldung(
        "Die Stickstoff-Aktualisierung wirkt sich auf alle markierten (im Hauptmodul blau hinterlegten) "
        "Schläge aus. Es sind noch keine Schläge markiert.");
    klick(&w, "ok(0)");
}

TEST_F(NminTest, HinweisUnverkuerztMitSeinerOffenenKlammer) {
    M_Massnahmen_N_Aktualisierung w;
    w.laden();
    // Only the start and the end of the label are compared, so the middle of the hint is not
    // checked here.
    const QString hinweis = w.findChild<QLabel*>("Label1")->text();
    // The hint is given as it stands: its bracket stays open, the message's bracket closes.
    EXPECT_TRUE(hinweis.startsWith("Hinweis: Die N-Aktualisierung wird bei allen markierten (im Hauptmodul blau "
                                   "hinterlegten Schlägen ausgeführt. Die Aktualisierung ist"));
    EXPECT_TRUE(hinweis.endsWith("daß der Langzeitdünger P2O5, K2O und MgO sich nicht verändert hat."));
}

}  // namespace
