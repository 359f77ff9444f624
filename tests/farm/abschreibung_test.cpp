// Depreciation objects: what the entry works out, the entry window and the list window.
#include "farm/V_Abschreibungen.h"
#include "farm/V_Abschreibungen_Buchen.h"
#include "farm/abschreibung.h"
#include "betriebstest.h"
#include "masterdata/stammliste.h"

namespace {

// The cases fix the period as 100 divided by the rate with the fraction dropped: 30 % gives 3, 15
// % gives 6, 12,5 % gives 8. A rate of 0 or below gives 0.
TEST(Abschreibungsrechnung, DauerRateBetragUndLetztesJahr) {
    struct Fall {
        float rate;
        int dauer;
    };
    for (const Fall& f : {Fall{30, 3}, Fall{15, 6}, Fall{12.5f, 8}, Fall{0.5f, 200}, Fall{25, 4}, Fall{100, 1},
                          Fall{0.1f, 1000}, Fall{0, 0}, Fall{-5, 0}})
        EXPECT_EQ(abschreibungsdauer(f.rate), f.dauer) << f.rate;
    EXPECT_EQ(abschreibungsrate(4), QStringLiteral("25,00"));
    // 100 / 6 is shown with two decimals and a decimal comma.
    EXPECT_EQ(abschreibungsrate(6), QStringLiteral("16,67"));
    // A period of 0 is taken as 1 year, so the rate is 100 %; abschreibungjejahr below does the
    // same with 500 over 0 years.
    EXPECT_EQ(abschreibungsrate(0), QStringLiteral("100,00"));
    EXPECT_EQ(abschreibungjejahr(12000, 4), QStringLiteral("3000,00"));
    EXPECT_EQ(abschreibungjejahr(10000, 6), QStringLiteral("1666,67"));
    EXPECT_EQ(abschreibungjejahr(500, 0), QStringLiteral("500,00"));
    // The last year is the first year plus the period minus one: 2004 + 6 − 1 = 2009. With no
    // first year it counts from 0, so 0 + 6 − 1 gives "5".
    EXPECT_EQ(letztesabschreibungsjahr(QStringLiteral("2004"), 6), QStringLiteral("2009"));
    EXPECT_EQ(letztesabschreibungsjahr(QString(), 6), QStringLiteral("5"));
}

class AbschreibungBuchen : public Betriebstest {
protected:
    // Each window under test gets a list over the Abschreibungen table, keyed by Objekt.
    std::unique_ptr<Tabellenliste> liste() {
        return std::make_unique<Tabellenliste>(datenbank, QStringLiteral("Abschreibungen"), QStringLiteral("Objekt"));
    }
};

TEST_F(AbschreibungBuchen, NeuesObjektRechnetUndPrueft) {
    // The mode is set before the window is built and loaded, because the window reads it while
    // loading.
    eingabemodus = QStringLiteral("Neu");
    auto l = liste();
    V_Abschreibungen_Buchen w(l.get());
    w.laden();
    zeigen(&w);
    EXPECT_EQ(QApplication::focusWidget(), kind(&w, QStringLiteral("t(1)")));
    // An empty window starts on the date 15.03.2007 with 100 % over 1 year, so both the first and
    // the last year are 2007.
    const QStringList erwartet = {QStringLiteral("15.03.2007"), QStringLiteral("0,00"), QStringLiteral("100,0"),
                                  QStringLiteral("1"),          QStringLiteral("0,00"), QStringLiteral("2007"),
                                  QStringLiteral("2007")};
    EXPECT_EQ(QStringList({w.t(0), w.tz(0), w.tz(1), w.tz(2), w.tz(3), w.tz(4), w.tz(5)}), erwartet);
    // The expected message is queued before the click; OK on the empty window must show exactly
    // this text.
    dialoge.meldung(
        QStringLiteral("Das Abschreibungsobjekt, das Datum, der Kaufpreis, die Abschreibungsdauer und "
                       "der Abschreibungswert je Jahr muß angegeben werden."));
    klick(&w, QStringLiteral("ok(0)"));

    auto* objekt = kind(&w, QStringLiteral("t(1)"));
    auto* datum = kind(&w, QStringLiteral("t(0)"));
    auto* preis = kind(&w, QStringLiteral("tz(0)"));
    auto* rate = kind(&w, QStringLiteral("tz(1)"));
    auto* dauer = kind(&w, QStringLiteral("tz(2)"));
    auto* erstes = kind(&w, QStringLiteral("tz(4)"));
    // Each tippen moves the focus to the third argument when done, so leaving a box triggers its
    // recalculation.
    tippen(objekt, QStringLiteral("Bauer's Schlepper"), datum);
    tippen(datum, QStringLiteral("01012004"), preis);
    tippen(preis, QStringLiteral("12000"), rate);
    tippen(dauer, QStringLiteral("4"), objekt);
    // From 12000 over 4 years: 100 / 4 = 25 %, 12000 / 4 = 3000 per year, and years 2004 to 2004 +
    // 4 − 1 = 2007.
    EXPECT_EQ(w.tz(1), QStringLiteral("25,00"));
    EXPECT_EQ(w.tz(3), QStringLiteral("3000,00"));
    EXPECT_EQ(w.tz(4), QStringLiteral("2004"));
    EXPECT_EQ(w.tz(5), QStringLiteral("2007"));
    // A rate worked into a period: 30 % of 9000.
    tippen(preis, QStringLiteral("9000"), rate);
    tippen(rate, QStringLiteral("30"), objekt);
    // 100 / 30 = 3,33 is cut to 3 years, and 9000 / 3 = 3000 per year. The last year is 2004 + 3 −
    // 1 = 2006, and the rate keeps the box's one decimal.
    EXPECT_EQ(
        QStringList({w.tz(1), w.tz(2), w.tz(3), w.tz(5)}),
        QStringList({QStringLiteral("30,0"), QStringLiteral("3"), QStringLiteral("3000,00"), QStringLiteral("2006")}));
    tippen(rate, QStringLiteral("150"), objekt);
    // A rate above 100 is held at 100,0 and gives 1 year.
    EXPECT_EQ(w.tz(1), QStringLiteral("100,0"));
    EXPECT_EQ(w.tz(2), QStringLiteral("1"));
    // A rate of 0 changes nothing else; a period of 0 becomes 1.
    tippen(dauer, QStringLiteral("6"), objekt);
    tippen(rate, QStringLiteral("0"), objekt);
    EXPECT_EQ(w.tz(2), QStringLiteral("6"));
    tippen(dauer, QStringLiteral("0"), objekt);
    EXPECT_EQ(w.tz(2), QStringLiteral("1"));
    tippen(dauer, QStringLiteral("6"), objekt);
    EXPECT_EQ(w.tz(5), QStringLiteral("2009"));
    // A first year typed by hand changes nothing else; OK refuses the years.
    tippen(erstes, QStringLiteral("2005"), objekt);
    // The last year stays 2009, but 2005 + 6 − 1 would be 2010, so the OK below shows the message
    // and writes no row.
    EXPECT_EQ(w.tz(5), QStringLiteral("2009"));
    dialoge.meldung(
        QStringLiteral("Das Erste Abschreibungsjahr und das letzte Abschreibungsjahr muß bezogen auf "
                       "die Abschreibungsdauer logisch sein.\r\n\r\nBeispiel: Wenn im Jahr 2004 etwas "
                       "eingekauft wurde und die Abschreibungsdauer beträgt 6 Jahre, dann endet die "
                       "Abschreibung im Jahr 2009."));
    klick(&w, QStringLiteral("ok(0)"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Abschreibungen")), 0);
    // setzetz changes the box without typing, so no recalculation runs before ok(2) stores the
    // row.
    w.setzetz(5, QStringLiteral("2010"));
    klick(&w, QStringLiteral("ok(2)"));
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from Abschreibungen"));
    ASSERT_EQ(rs.anzahl(), 1);
    // The apostrophe typed in the name is stored as a backtick.
    EXPECT_EQ(rs.feld(QStringLiteral("Objekt")).text(), QStringLiteral("Bauer`s Schlepper"));
    EXPECT_EQ(rs.feld(QStringLiteral("Kaufdatum")).text(), QStringLiteral("01.01.2004"));
    EXPECT_EQ(rs.feld(QStringLiteral("Abschreibung_Jahre")).ganzzahl(), 6);
    // 9000 / 6 = 1500 per year and 100 / 6 = 16,67 %, from the period of 6 entered last.
    EXPECT_DOUBLE_EQ(rs.feld(QStringLiteral("Abschreibung_je_Jahr")).zahl(), 1500);
    EXPECT_FLOAT_EQ(rs.feld(QStringLiteral("Abschreibung_P")).single(), 16.67f);
    EXPECT_EQ(rs.feld(QStringLiteral("Erstes_Abschreibungsjahr")).text(), QStringLiteral("2005"));
    EXPECT_EQ(rs.feld(QStringLiteral("Letztes_Abschreibungsjahr")).text(), QStringLiteral("2010"));
    // The next object keeps the date; the years start again from today's.
    EXPECT_EQ(w.t(0), QStringLiteral("01.01.2004"));
    EXPECT_EQ(w.t(1), QString());
    EXPECT_EQ(w.tz(4), QStringLiteral("2007"));
}

TEST_F(AbschreibungBuchen, AusgerechneteWerteDuerfenLaengerSeinAlsGetippte) {
    eingabemodus = QStringLiteral("Neu");
    auto l = liste();
    V_Abschreibungen_Buchen w(l.get());
    w.laden();
    zeigen(&w);
    auto* objekt = kind(&w, QStringLiteral("t(1)"));
    auto* preis = kind(&w, QStringLiteral("tz(0)"));
    auto* rate = kind(&w, QStringLiteral("tz(1)"));
    auto* dauer = kind(&w, QStringLiteral("tz(2)"));
    // A period of 0 becomes 1 and rewrites the rate with two decimals.
    tippen(dauer, QStringLiteral("0"), objekt);
    // A rate the window works out gets two decimals, while a typed rate shows one.
    EXPECT_EQ(QStringList({w.tz(1), w.tz(2)}), QStringList({QStringLiteral("100,00"), QStringLiteral("1")}));
    // 0,5 % give 200 years, more than the period box takes by typing.
    tippen(preis, QStringLiteral("1000"), rate);
    tippen(rate, QStringLiteral("0,5"), objekt);
    // 1000 at 0,5 % gives 100 / 0,5 = 200 years and 1000 / 200 = 5,00 per year. The last year is
    // 2007 + 200 − 1 = 2206.
    EXPECT_EQ(QStringList({w.tz(1), w.tz(2), w.tz(3), w.tz(4), w.tz(5)}),
              QStringList({QStringLiteral("0,5"), QStringLiteral("200"), QStringLiteral("5,00"), QStringLiteral("2007"),
                           QStringLiteral("2206")}));
    // Typing stays within the box's length.
    tippen(dauer, QStringLiteral("123"), objekt);
    // The period box takes only two characters by typing, and the rate box only one decimal.
    EXPECT_EQ(w.tz(2), QStringLiteral("12"));
    tippen(rate, QStringLiteral("12,345"), objekt);
    EXPECT_EQ(w.tz(1), QStringLiteral("12,3"));
}

TEST_F(AbschreibungBuchen, ListeNachObjektUndAendernLaeuftRund) {
    // Pflug is 6000 at 16,67 % over 6 years. Egge is 3000 at 50 % over 2 years.
    objekt(QStringLiteral("Pflug"), QStringLiteral("01.01.2004"), 6000, 16.67f, 6, 1000, QStringLiteral("2004"),
           QStringLiteral("2009"));
    objekt(QStringLiteral("Egge"), QStringLiteral("01.01.2005"), 3000, 50, 2, 1500, QStringLiteral("2005"),
           QStringLiteral("2006"));
    V_Abschreibungen v;
    v.laden();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Abschreibungs-Objekte"));
    // The list is sorted by object name, so Egge is row 1. Pflug, in row 2, is the current row.
    EXPECT_EQ(v.li()->zelle(QStringLiteral("Objekt"), 1), QStringLiteral("Egge"));
    EXPECT_EQ(v.li()->aktuellezeile(), 2);
    EXPECT_EQ(v.findChild<QPushButton*>(QStringLiteral("kopieren")), nullptr);
    // The handler runs when the window of that name opens from the click on "ändern" below.
    dann(QStringLiteral("V_Abschreibungen_Buchen"), [](QDialog* d) {
        auto* w = static_cast<V_Abschreibungen_Buchen*>(d);
        EXPECT_EQ(w->t(1), QStringLiteral("Pflug"));
        // The stored 16,67 is shown with the rate box's one decimal.
        EXPECT_EQ(w->tz(1), QStringLiteral("16,7"));
        EXPECT_EQ(w->tz(0), QStringLiteral("6000,00"));
        // From Pflug, ok(2) moves to Egge and ok(1) moves back to Pflug.
        klick(w, QStringLiteral("ok(2)"));
        EXPECT_EQ(w->t(1), QStringLiteral("Egge"));
        klick(w, QStringLiteral("ok(1)"));
        EXPECT_EQ(w->t(1), QStringLiteral("Pflug"));
    });
    klick(&v, QStringLiteral("ändern"));
    // The click on "ändern" switches the global mode used by the entry window.
    EXPECT_EQ(eingabemodus, QStringLiteral("Ändern"));
}

}  // namespace
