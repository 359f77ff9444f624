// The soil-test booking window: the fill, the content classes while typing, the EUF conversion,
// the checks and questions of the save, the rows and the journal entry it writes, and "Ändern".
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "bookings/buchungsliste.h"
#include "core/hauptfenster.h"
#include "core/gehaltsklassen.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "duengetesthilfe.h"
#include "fertiliser/M_Massnahmen_Naehrstoffmessung.h"
#include "fensterbedienung.h"
#include "tevtest.h"

namespace {

// Fixture for the soil-test window. It sets up three main-list rows with soil type 1, 0 and 7,
// registers them as the main window together with a booking list, and makes row 1 current.
class Naehrstoffmessungsfenster : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        // The class tables must exist before any grading. Settings 40 to 43 hold the soil names
        // for the label: type 1 shows "Mittel" on row 1, and the unknown type 7 shows nothing.
        gehaltsklassenanlegen();
        einstelltexte[40] = "Leicht";
        einstelltexte[41] = "Mittel";
        einstelltexte[42] = "Schwer";
        einstelltexte[43] = "Moorboden";
        hauptfenstersetzen(&hauptliste);
        offenebuchungslistesetzen(&buchungen);
        hauptliste.zeileanfuegen({"4", "Acker", "1", "3,0000", "2,5000", "Raps", "Weizen", "Gerste", "1"});
        hauptliste.zeileanfuegen({"7", "Berg", "2", "2,0000", "2,0000", "", "", "", "0"});
        hauptliste.zeileanfuegen({"9", "Tal", "3", "1,0000", "1,0000", "", "", "", "7"});
        hauptliste.setzeaktuellezeile(1);
    }
    void TearDown() override {
        hauptfenstersetzen(nullptr);
        offenebuchungslistesetzen(nullptr);
        TevTest::TearDown();
    }
    // Sets the edit mode before the window is built and loaded. Showing, activating and processing
    // events lets the window fill its header and take focus before the test reads it.
    std::unique_ptr<M_Massnahmen_Naehrstoffmessung> oeffnen(const char* modus = "Neu") {
        bearbeitungsmodus = QString::fromUtf8(modus);
        auto w = std::make_unique<M_Massnahmen_Naehrstoffmessung>();
        w->laden();
        w->show();
        QApplication::setActiveWindow(w.get());
        QApplication::processEvents();
        return w;
    }
    // By default the typing leaves the box toward the date box t(0), so the box's leave handling
    // (formatting and grading) runs.
    static void tippen(QWidget* w, const QString& feld, const QString& text, const QString& nach = "t(0)") {
        eintippen(w, feld, text, nach);
    }
    static void klick(QWidget* w, const QString& name) { knopfklicken(w, name); }
    static QString label(QWidget* w, const QString& name) { return w->findChild<QLabel*>(name)->text(); }
    int zeilen() { return int(datenbank.wert("select count(*) from Nährstoffmessung").ganzzahl()); }
    // The smallest whole value of P2O5 on light soil in class `klasse`.
    static float wertinklasse(const QString& klasse) {
        for (int v = 0; v < 1000; ++v)
            if (gehaltsklasseermitteln(0, float(v), 0, 0) == klasse) return float(v);
        return -1;
    }

    // These are the column names the window reads; Bodenart holds the soil-type code.
    EinfachesHauptfenster hauptliste{{"ID", "Schlag", "Parzelle", "Schlagfläche_ha", "Fläche_Bew", "Vor_Frucht",
                                  "Akt_Frucht", "Nach_Frucht", "Bodenart"}};
    EinfacheBuchungsliste buchungen;
};

// With a single marked field, the transfer box stays hidden, and in Neu the back button ok(1) does
// too. All 29 value boxes start at 0,00 and all three classes at A.
TEST_F(Naehrstoffmessungsfenster, NeuFuelltKopfUndLeert) {
    hauptliste.markieren(1, true);
    auto w = oeffnen();
    EXPECT_EQ(w->objectName(), QStringLiteral("M_Maßnahmen_Nährstoffmessung"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Maßnahmen Nährstoffmessung eingeben/ändern"));
    EXPECT_EQ(label(w.get(), "bezschlag(0)"), QStringLiteral("Acker"));
    EXPECT_EQ(label(w.get(), "bezschlag(3)"), QStringLiteral("2,5000"));
    EXPECT_EQ(label(w.get(), "bezschlag(4)"), QStringLiteral("Letzte:_Raps"));
    EXPECT_EQ(label(w.get(), "bezschlag(6)"), QStringLiteral("Nächste:_Gerste"));
    EXPECT_EQ(label(w.get(), "bezklasse(3)"), QStringLiteral("Mittel"));
    EXPECT_EQ(w->t0(), QStringLiteral("15.03.2007"));
    for (int k = 0; k < 29; ++k) EXPECT_EQ(w->tz(k), QStringLiteral("0,00")) << k;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w->klasse(i), QStringLiteral("A"));
    EXPECT_TRUE(w->findChild<QPushButton*>("ok(1)")->isHidden());
    EXPECT_FALSE(w->findChild<QPushButton*>("ok(2)")->isHidden());
    EXPECT_TRUE(w->findChild<QCheckBox*>("konverteilen(0)")->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QLineEdit*>("tz(0)"));
}

// A whole number typed into a box is reformatted to two decimals and graded at once. Ticking kon
// moves each class one lower, and unticking it restores the classes.
TEST_F(Naehrstoffmessungsfenster, GehaltsklassenBeimTippenUndMitStandorteigenschaften) {
    hauptliste.setzeaktuellezeile(2);  // light soil
    auto w = oeffnen();
    const float c = wertinklasse("C");
    ASSERT_GT(c, 0);
    tippen(w.get(), "tz(1)", zahlformatieren(Wert(c), 0));
    EXPECT_EQ(w->tz(1), zahlformatieren(Wert(c), 2));
    EXPECT_EQ(w->klasse(0), QStringLiteral("C"));
    klick(w.get(), "kon");  // favourable site: every class one lower, "A" stays
    EXPECT_EQ(w->klasse(0), QStringLiteral("B"));
    EXPECT_EQ(w->klasse(1), QStringLiteral("A"));
    klick(w.get(), "kon");
    EXPECT_EQ(w->klasse(0), QStringLiteral("C"));
    tippen(w.get(), "tz(4)", "6,5");  // no class of its own
    EXPECT_EQ(w->tz(4), QStringLiteral("6,50"));
    // Non-numeric text falls back to 0,00.
    tippen(w.get(), "tz(5)", "abc");
    EXPECT_EQ(w->tz(5), QStringLiteral("0,00"));
    // Entering a box trims it and selects all of it.
    w->setzetz(6, " 7 ");
    auto* schwefel = w->findChild<QLineEdit*>("tz(6)");
    schwefel->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(schwefel->text(), QStringLiteral("7"));
    EXPECT_EQ(schwefel->selectedText(), QStringLiteral("7"));
}

// Soil type 7 has no name, so the label stays empty, yet grading gives the same class as light
// soil.
TEST_F(Naehrstoffmessungsfenster, UnbekannteBodenartStuftAlsLeicht) {
    hauptliste.setzeaktuellezeile(3);  // Bodenart 7
    auto w = oeffnen();
    EXPECT_EQ(label(w.get(), "bezklasse(3)"), QString());
    const float c = wertinklasse("C");
    tippen(w.get(), "tz(1)", zahlformatieren(Wert(c), 0));
    EXPECT_EQ(w->klasse(0), gehaltsklasseermitteln(0, c, 0, 0));
}

TEST_F(Naehrstoffmessungsfenster, GehaltsklasseneditorSetztWerteZurueckUndStuftNeu) {
    hauptliste.setzeaktuellezeile(2);
    auto w = oeffnen();
    const float c = wertinklasse("C");
    tippen(w.get(), "tz(0)", "40");
    tippen(w.get(), "tz(1)", zahlformatieren(Wert(c), 0));
    ASSERT_EQ(w->klasse(0), QStringLiteral("C"));
    // Queues a reject for the class editor, so the dialog closes as soon as it is shown.
    fenster.dann("D_Düngegehaltsklassen", [](QDialog* d) { d->reject(); });
    klick(w.get(), "comeinstell");
    EXPECT_EQ(fenster.gezeigt, QStringList{"D_Düngegehaltsklassen"});
    // The activation after the editor clears the values typed before ("Neu"), the date stays.
    EXPECT_EQ(w->tz(0), QStringLiteral("0,00"));
    EXPECT_EQ(w->tz(1), QStringLiteral("0,00"));
    EXPECT_EQ(w->klasse(0), QStringLiteral("A"));
    EXPECT_EQ(w->t0(), QStringLiteral("15.03.2007"));
}

// The traced rules: N = (N1 + N2) × 44, so 3,5 gives 154. In these three cases the P2O5 factor
// equals Ca2 / 10, so 5 × 5 = 25 and 5 × 4,001 = 20,005, printed as 20,01. K2O is K1 + K2 and MgO
// is Ca1 + Ca2.
TEST_F(Naehrstoffmessungsfenster, EufUmrechnung) {
    struct Fall {
        float n1, n2, p1, p2, k1, k2, ca1, ca2;
        const char *nmin, *p2o5, *k2o, *mgo;
    };
    const Fall faelle[] = {
        {1.5f, 2, 2, 3, 10, 12, 20, 50, "154,00", "25,00", "22,00", "70,00"},
        {0, 0, 2, 3, 0, 0, 0, 40, "0,00", "20,00", "0,00", "40,00"},      // 40 keeps the factor 4
        {0, 0, 2, 3, 0, 0, 0, 40.01f, "0,00", "20,01", "0,00", "40,01"},  // (P1+P2) * 4,001
    };
    auto w = oeffnen();
    for (const Fall& f : faelle) {
        tippen(w.get(), "tz(1)", "99");  // typed values are overwritten
        const float werte[] = {f.n1, f.n2, f.p1, f.p2, f.k1, f.k2, f.ca1, f.ca2};
        // Boxes 21 to 28 hold N1, N2, P1, P2, K1, K2, Ca1 and Ca2, in that order.
        for (int i = 0; i < 8; ++i) w->setzetz(21 + i, zahlformatieren(Wert(werte[i]), 2));
        klick(w.get(), "umrechnen");
        EXPECT_EQ(w->tz(0), QString::fromUtf8(f.nmin));
        EXPECT_EQ(w->tz(1), QString::fromUtf8(f.p2o5));
        EXPECT_EQ(w->tz(2), QString::fromUtf8(f.k2o));
        EXPECT_EQ(w->tz(3), QString::fromUtf8(f.mgo));
        QString p = QString::fromUtf8(f.p2o5);
        // The class is regraded from the new P2O5 on row 1's medium soil.
        EXPECT_EQ(w->klasse(0), gehaltsklasseermitteln(0, zahlausstring(p), 1, 0));  // medium soil
    }
    // The hint button must show this message.
    dialoge.meldung("N = (N1+N2) * 44");
    klick(w.get(), "eufhinweis");
}

// A missing date stops the save after its message. No row is written, setting 5 stays 0, the
// journal stays empty and the window stays open.
TEST_F(Naehrstoffmessungsfenster, OhneDatumWirdNichtsGeschrieben) {
    hauptliste.markieren(1, true);
    auto w = oeffnen();
    tippen(w.get(), "t(0)", "", "tz(0)");
    EXPECT_EQ(w->t0(), QString());
    dialoge.meldung("Das Datum muß eingetragen werden.");
    klick(w.get(), "ok(0)");
    EXPECT_EQ(zeilen(), 0);
    EXPECT_EQ(einstellwerte[5], 0);
    EXPECT_EQ(buchungsverlauf[0], QString());
    EXPECT_TRUE(w->isVisible());
}

// With two marked fields, the first save ticks the transfer box itself after a message and then
// asks. Answering Ja writes one row per marked field (IDs 7 and 9) and one journal line.
TEST_F(Naehrstoffmessungsfenster, ZweiMarkierteSchlaegeZweiZeilenEinJournaleintrag) {
    hauptliste.markieren(2, true);
    hauptliste.markieren(3, true);
    auto w = oeffnen();
    EXPECT_FALSE(w->findChild<QCheckBox*>("konverteilen(0)")->isHidden());
    // The short date 2.4.07 is expanded to 02.04.2007.
    tippen(w.get(), "t(0)", "2.4.07", "tz(0)");
    tippen(w.get(), "tz(0)", "55");
    const float c = wertinklasse("C");
    tippen(w.get(), "tz(1)", zahlformatieren(Wert(c), 0));
    tippen(w.get(), "tz(20)", "1,25");
    klick(w.get(), "kon");

    // No on the question writes nothing; the box stays ticked.
    dialoge
        .meldung(
            "Sie haben mehrere Schläge markiert aber die Übertragung auf die markierten Schläge noch nicht "
            "aktiviert. Diese wird jetzt aktiviert (links unten).")
        .frage("Soll die Buchung wirklich auf die 2 markierten Schläge übertragen werden?", Antwort::Nein);
    klick(w.get(), "ok(0)");
    EXPECT_EQ(zeilen(), 0);
    EXPECT_EQ(einstellwerte[5], 0);
    EXPECT_TRUE(w->findChild<QCheckBox*>("konverteilen(0)")->isChecked());

    dialoge.frage("Soll die Buchung wirklich auf die 2 markierten Schläge übertragen werden?", Antwort::Ja);
    // ok(2) saves and keeps the window open for the next entry.
    klick(w.get(), "ok(2)");
    ASSERT_EQ(zeilen(), 2);
    EXPECT_EQ(einstellwerte[5], 1);
    Datensatzgruppe rs = datenbank.abfrage("select * from Nährstoffmessung order by ID");
    QStringList ids;
    for (qint64 kennung : {7, 9}) {
        ASSERT_FALSE(rs.eof());
        ids << feldtext(rs.feld("ID"));
        EXPECT_EQ(rs.feld("Kennung").ganzzahl(), kennung);
        EXPECT_EQ(feldtext(rs.feld("Datum")), QStringLiteral("02.04.2007"));
        EXPECT_FLOAT_EQ(float(rs.feld("Nmin").zahl()), 55.0f);
        EXPECT_FLOAT_EQ(float(rs.feld("Schwerm_Zink").zahl()), 1.25f);
        EXPECT_EQ(feldtext(rs.feld("Klasse_P2O5")), QStringLiteral("B"));  // as shown, with kon ticked
        EXPECT_EQ(feldtext(rs.feld("Klasse_K2O")), QStringLiteral("A"));
        EXPECT_EQ(feldtext(rs.feld("Bodenbewertung")), QStringLiteral("J"));
        rs.naechsterDatensatz();
    }
    // The journal line holds the date, the kind, an empty cell, then the new row IDs separated by
    // tabs.
    EXPECT_EQ(buchungsverlauf[0], QStringLiteral("02.04.2007\tNährstoffmessung\t\t") + ids.join('\t'));
    EXPECT_EQ(buchungsverlauf[1], QString());
    // "OK + &Nächster" in "Neu": open, values cleared, the date and the tick kept.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->t0(), QStringLiteral("02.04.2007"));
    EXPECT_EQ(w->tz(0), QStringLiteral("0,00"));
    EXPECT_FALSE(w->findChild<QCheckBox*>("kon")->isChecked());
    EXPECT_TRUE(w->findChild<QCheckBox*>("konverteilen(0)")->isChecked());
}

// Stores two tests for field 4. The booking list's current index picks which one the window shows,
// and reactivating after the index changes reloads it.
TEST_F(Naehrstoffmessungsfenster, AendernZeigtGespeichertesUndSchreibtUm) {
    const qint64 a = einfuegen(datenbank, "Nährstoffmessung",
                               {{"Kennung", 4},
                                {"Datum", Wert::datum("01.02.2006")},
                                {"P2O5", 18.5f},
                                {"EUF_Ca2", 3.0f},
                                {"Klasse_P2O5", "E"},
                                {"Klasse_K2O", "D"},
                                {"Klasse_MgO", "C"},
                                {"Bodenbewertung", "J"}});
    const qint64 b = einfuegen(datenbank, "Nährstoffmessung", {{"Kennung", 4}, {"Datum", Wert::datum("01.03.2006")}});
    // Index 1 makes b current, so the window opens on 01.03.2006.
    buchungen.setzeids({a, b}, 1);
    hauptliste.markieren(2, true);
    auto w = oeffnen("Ändern");
    // Aborting and reopening must show the same booking again.
    klick(w.get(), "abbrechen");
    w = oeffnen("Ändern");
    EXPECT_EQ(w->t0(), QStringLiteral("01.03.2006"));
    buchungen.setzeids({a, b}, 0);
    w->aktivieren();
    EXPECT_EQ(w->t0(), QStringLiteral("01.02.2006"));
    EXPECT_EQ(w->tz(1), QStringLiteral("18,50"));
    EXPECT_EQ(w->tz(28), QStringLiteral("3,00"));
    EXPECT_EQ(w->klasse(0) + w->klasse(1) + w->klasse(2), QStringLiteral("EDC"));  // stored, not graded again
    // kon follows the stored Bodenbewertung 'J'.
    EXPECT_TRUE(w->findChild<QCheckBox*>("kon")->isChecked());
    EXPECT_FALSE(w->findChild<QPushButton*>("ok(1)")->isHidden());

    tippen(w.get(), "tz(0)", "12");
    klick(w.get(), "ok(1)");  // before the first booking comes the last
    // The save updates in place, leaving two rows and adding no journal entry, while setting 5
    // becomes 1. The row moves to the marked field ID 7 and keeps its stored class E.
    EXPECT_EQ(zeilen(), 2);
    EXPECT_EQ(buchungsverlauf[0], QString());
    EXPECT_EQ(einstellwerte[5], 1);
    Datensatzgruppe rs = datenbank.abfrage("select * from Nährstoffmessung where ID = ?", {Wert(a)});
    EXPECT_EQ(rs.feld("Kennung").ganzzahl(), 7);  // the marked field
    EXPECT_FLOAT_EQ(float(rs.feld("Nmin").zahl()), 12.0f);
    EXPECT_EQ(feldtext(rs.feld("Klasse_P2O5")), QStringLiteral("E"));
    // Going back from the first booking wraps around to the last one, b.
    EXPECT_EQ(buchungen.aktuellebuchung(), b);
    EXPECT_EQ(w->t0(), QStringLiteral("01.03.2006"));
}

// Runs only when the screenshot folder variable is set. The short wait gives the window time to
// finish laying out before the grab.
TEST_F(Naehrstoffmessungsfenster, Bildschirmfoto) {
    const QString ordner = qEnvironmentVariable("TEV_BILDSCHIRMFOTOS");
    if (ordner.isEmpty()) GTEST_SKIP() << "TEV_BILDSCHIRMFOTOS nicht gesetzt";
    hauptliste.markieren(1, true);
    hauptliste.markieren(2, true);
    auto w = oeffnen();
    w->adjustSize();
    QTest::qWait(200);
    w->grab().save(QDir(ordner).filePath("naehrstoffmessung.png"));
}

}  // namespace
