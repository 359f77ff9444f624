// Purchases and sales: the list window, its copy and delete, and the entry window.
#include <QPlainTextEdit>

#include "core/H_Hilfe.h"
#include "farm/V_Abschreibungen.h"
#include "farm/V_EinVerkauf.h"
#include "farm/V_Lager.h"
#include "farm/V_EinVerkauf_Buchen.h"
#include "betriebstest.h"
#include "core/routinen.h"
#include "masterdata/stammliste.h"

namespace {

// The list and the entry-window fixtures both use the seeders and the window script from
// Betriebstest.
class EinVerkauf : public Betriebstest {};

// Rows sort by date and then by amount: C (10.01.) comes first, then A before B on 01.02. because
// 2 is less than 5.
TEST_F(EinVerkauf, ListeNachDatumUndBetraegenMitLetzterZeileAktuell) {
    einverkauf(QStringLiteral("01.02.2007"), 2007, 5, 0, QStringLiteral("B"));
    einverkauf(QStringLiteral("01.02.2007"), 2007, 2, 0, QStringLiteral("A"));
    einverkauf(QStringLiteral("10.01.2007"), 2007, 9, 0, QStringLiteral("C"));
    V_EinVerkauf w;
    w.laden();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Ein- und Verkäufe"));
    ASSERT_EQ(w.li()->zeilenanzahl(), 3);
    EXPECT_EQ(w.li()->zelle(QStringLiteral("Produkt"), 1), QStringLiteral("C"));
    EXPECT_EQ(w.li()->zelle(QStringLiteral("Produkt"), 2), QStringLiteral("A"));
    EXPECT_EQ(w.li()->zelle(QStringLiteral("Produkt"), 3), QStringLiteral("B"));
    EXPECT_EQ(w.li()->aktuellezeile(), 3);
    QStringList spalten;
    for (int i = 1; i <= w.li()->spaltenanzahl(); ++i) spalten << w.li()->spaltenueberschrift(i);
    // The table columns appear in insert order, with ID last.
    EXPECT_EQ(spalten.join(QLatin1Char(',')), QStringLiteral("Datum,Jahr,Einnahmen,Ausgaben,Menge,Produkt,Kunde,ID"));
    // Whatever row was current, the list read anew makes the last one current.
    w.li()->setzeaktuellezeile(1);
    // aktivieren reads the list anew, and that moves the current row back from 1 to the last row,
    // 3.
    w.aktivieren();
    EXPECT_EQ(w.li()->aktuellezeile(), 3);
}

TEST_F(EinVerkauf, HilfeZeigtDenAbschnittDesFensters) {
    // The help window reads its text from the help file, so the file is created first.
    ASSERT_TRUE(hilfedateianlegen());
    struct Fall {
        std::function<TevFenster*()> machen;
        const char* thema;
        const char* text;
    };
    const Fall faelle[] = {
        {[] { return new V_EinVerkauf; }, "V_EinVerkauf", "Kopieren: trägt den markierten Eintrag"},
        {[] { return new V_Abschreibungen; }, "V_Abschreibungen", "letzte Abschreibungsjahr muss"},
        {[] { return new V_Lager; }, "V_Lager", "Der Bestand wird nie kleiner als 0."},
    };
    for (const Fall& f : faelle) {
        // The unique_ptr deletes each window at the end of its round, so only one window is open
        // at a time.
        std::unique_ptr<TevFenster> w(f.machen());
        w->laden();
        QString text;
        // Takes the text shown in the help dialog and closes it, so the click on comhilfe returns.
        fenster.dann(QStringLiteral("H_Hilfe"), [&](QDialog* d) {
            if (auto* t = d->findChild<QPlainTextEdit*>()) text = t->toPlainText();
            d->reject();
        });
        klick(w.get(), QStringLiteral("comhilfe"));
        // hilfethema names the section the help window was asked for, which is the class name of
        // each window.
        EXPECT_EQ(hilfethema, QString::fromUtf8(f.thema));
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.text))) << f.thema;
    }
}

// With no rows the current row is 0, so each of the three buttons answers only with its message,
// queued in the order of the clicks.
TEST_F(EinVerkauf, LeereListeAntwortetMitDenMeldungen) {
    V_EinVerkauf w;
    w.laden();
    EXPECT_EQ(w.li()->aktuellezeile(), 0);
    dialoge.meldung(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten."))
        .meldung(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie löschen möchten."))
        .meldung(QStringLiteral("Bitte markieren Sie zuerst einen Datensatz, der kopiert und unter einem anderen "
                                "Datum wieder eingefügt werden soll!"));
    for (const char* k : {"ändern", "löschen", "kopieren"}) klick(&w, QString::fromUtf8(k));
    // After the three refused clicks the mode reads Ändern; the click on Neu below then sets it to
    // Neu.
    EXPECT_EQ(eingabemodus, QStringLiteral("Ändern"));
    // Neu opens the entry window on an empty list.
    fenster.dann(QStringLiteral("V_EinVerkauf_Buchen"), [](QDialog* d) { d->reject(); });
    klick(&w, QStringLiteral("neu"));
    EXPECT_EQ(eingabemodus, QStringLiteral("Neu"));
}

TEST_F(EinVerkauf, KopieAufNeuesDatumBehaeltDasJahr) {
    // Today is set to 20.05.2025, so a short date without a year takes 2025.
    tagesdatum = QStringLiteral("20.05.2025");
    einverkauf(QStringLiteral("01.02.2024"), 2024, 100.5, 0, QStringLiteral("Weizen"), QStringLiteral("Mühle"), 12);
    V_EinVerkauf w;
    w.laden();
    struct Fall {
        const char* antwort;
        const char* meldung;  // nullptr: none
        int zeilen;
    };
    // An empty answer copies nothing and shows no message; "3102" names no real day and is
    // refused; "1503" becomes 15.03.2025 and adds one row.
    const Fall faelle[] = {
        {"", nullptr, 1},
        {"3102", "Die markierte Buchung wurde nicht kopiert.", 1},
        {"1503", "Die markierte Buchung wurde auf das Datum 15.03.2025 kopiert.", 2},
    };
    for (const Fall& f : faelle) {
        w.li()->setzeaktuellezeile(1);
        dialoge.eingabe(QStringLiteral("Tipp: Das Datum kann in Kurzschreibweise (2, 4 oder 6-stellig) eingegeben "
                                       "werden."),
                        QString::fromUtf8(f.antwort));
        if (f.meldung) dialoge.meldung(QString::fromUtf8(f.meldung));
        klick(&w, QStringLiteral("kopieren"));
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Ein_Verkauf")), f.zeilen) << f.antwort;
    }
    // The first dialog shown is the date question, whose text starts with this request before the
    // tip.
    EXPECT_TRUE(dialoge.gezeigt.value(0).text.startsWith(
        QStringLiteral("Bitte geben Sie an, zu welchem neuen Datum der markierte Datensatz kopiert und eingetragen "
                       "werden soll! Wenn Sie nichts eintragen, wird der Datensatz nicht kopiert.\r\n\r\nTipp")));
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from Ein_Verkauf order by ID"));
    // The set starts on the first record, so one step moves to the second record: the copy, with
    // ID 2.
    rs.naechsterDatensatz();
    EXPECT_EQ(rs.feld(QStringLiteral("ID")).ganzzahl(), 2);
    EXPECT_EQ(rs.feld(QStringLiteral("Datum")).text(), QStringLiteral("15.03.2025"));
    // The copy keeps the year 2024 of the original even though its date now lies in 2025.
    EXPECT_EQ(rs.feld(QStringLiteral("Jahr")).ganzzahl(), 2024);
    EXPECT_EQ(rs.feld(QStringLiteral("Kunde")).text(), QStringLiteral("Mühle"));
    EXPECT_FLOAT_EQ(rs.feld(QStringLiteral("Menge")).single(), 12);
    // The list was read anew: the copy is the last row and current.
    EXPECT_EQ(w.li()->aktuellezeile(), 2);
    EXPECT_EQ(w.li()->zelle(QStringLiteral("Datum"), 2), QStringLiteral("15.03.2025"));
}

TEST_F(EinVerkauf, LoeschenFragtNurWennEingestellt) {
    einverkauf(QStringLiteral("01.02.2007"), 2007, 5, 0, QStringLiteral("A"));
    einverkauf(QStringLiteral("02.02.2007"), 2007, 5, 0, QStringLiteral("B"));
    V_EinVerkauf w;
    w.laden();
    // A setting of 1 makes delete ask first; the answer Nein leaves both rows.
    einstellwerte[92] = 1;
    dialoge.frage(QStringLiteral("Soll der ausgewählte Datensatz wirklich gelöscht werden?"), Antwort::Nein);
    klick(&w, QStringLiteral("löschen"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Ein_Verkauf")), 2);
    einstellwerte[92] = 0;
    // With the setting at 0 the current row, the last one (B), is deleted without a question.
    klick(&w, QStringLiteral("löschen"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Ein_Verkauf where Produkt = 'B'")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Ein_Verkauf")), 1);
}

TEST_F(EinVerkauf, SchmaleSpalteWirdBreiter25UndBleibtGespeichert) {
    // The stored column widths are cleared before and after the test, so no widths from another
    // run get in.
    QSettings(QStringLiteral("TEV70"), QStringLiteral("einverkauf")).clear();
    einverkauf(QStringLiteral("01.02.2007"), 2007, 5, 0, QStringLiteral("A"));
    {
        V_EinVerkauf w;
        w.laden();
        zeigen(&w);
        // The header counts sections from 0 and spaltenbreite counts from 1, so section 5 is
        // column 6. A width of 10 is raised to 25.
        w.li()->horizontalHeader()->resizeSection(5, 10);
        EXPECT_EQ(w.li()->spaltenbreite(6), 25);
        w.li()->horizontalHeader()->resizeSection(6, 140);
    }
    // The first window was destroyed at the end of the block; this one reads the widths back, 25
    // and 140.
    V_EinVerkauf w;
    w.laden();
    EXPECT_EQ(w.li()->spaltenbreite(6), 25);
    EXPECT_EQ(w.li()->spaltenbreite(7), 140);
    QSettings(QStringLiteral("TEV70"), QStringLiteral("einverkauf")).clear();
}

// --- the entry window ---------------------------------------------------------------------------

class EinVerkaufBuchen : public Betriebstest {
protected:
    std::unique_ptr<Tabellenliste> liste() {
        return std::make_unique<Tabellenliste>(datenbank, QStringLiteral("Ein_Verkauf"),
                                               QStringLiteral("Datum, Einnahmen, Ausgaben"));
    }
};

// The checks run in a fixed order: the product first, then the date, then the amounts. Each OK
// stops at the first check that fails, and one message is queued for each.
TEST_F(EinVerkaufBuchen, PruefungenInIhrerReihenfolge) {
    eingabemodus = QStringLiteral("Neu");
    auto l = liste();
    V_EinVerkauf_Buchen w(l.get());
    w.laden();
    zeigen(&w);
    EXPECT_EQ(w.t(0), QStringLiteral("15.03.2007"));
    // In Neu mode the button ok(1) is hidden; the change test below finds it visible.
    EXPECT_FALSE(kind<QPushButton>(&w, QStringLiteral("ok(1)"))->isVisible());
    w.setzet(0, QString());
    dialoge.meldung(QStringLiteral("Das Produkt muß eingegeben werden."));
    klick(&w, QStringLiteral("ok(0)"));
    w.setzekom(0, QStringLiteral("Weizen"));
    dialoge.meldung(QStringLiteral("Das Datum muß eingegeben werden."));
    klick(&w, QStringLiteral("ok(0)"));
    w.setzet(0, QStringLiteral("01.03.2007"));
    // tz(2) is not one of the amounts checked, so OK still fails on Einnahmen and Ausgaben.
    w.setzetz(2, QStringLiteral("5,00"));
    dialoge.meldung(QStringLiteral("Die Einnahmen und/oder Ausgaben müssen angegeben werden."));
    klick(&w, QStringLiteral("ok(0)"));
    EXPECT_EQ(dialoge.gezeigt.size(), 3);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Ein_Verkauf")), 0);
    // A negative amount is taken.
    w.setzetz(1, QStringLiteral("-3,00"));
    klick(&w, QStringLiteral("ok(0)"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Ein_Verkauf where Ausgaben = -3")), 1);
}

TEST_F(EinVerkaufBuchen, NeuMitNaechsterBehaeltDasDatumUndErgaenztDieAuswahl) {
    eingabemodus = QStringLiteral("Neu");
    einstellwerte[85] = 1;  // the year comes from the date
    auto l = liste();
    V_EinVerkauf_Buchen w(l.get());
    w.laden();
    zeigen(&w);
    auto* datum = kind(&w, QStringLiteral("t(0)"));
    auto* jahr = kind(&w, QStringLiteral("t(1)"));
    auto* ein = kind(&w, QStringLiteral("tz(0)"));
    auto* produkt = kind<QComboBox>(&w, QStringLiteral("kom(0)"));
    // "0108" becomes 01.08.2007, and with setting 85 at 1 the year box shows 2008.
    tippen(datum, QStringLiteral("0108"), jahr);
    EXPECT_EQ(w.t(0), QStringLiteral("01.08.2007"));
    EXPECT_EQ(w.t(1), QStringLiteral("2008"));
    tippen(ein, QStringLiteral("1234,5"), jahr);
    EXPECT_EQ(w.tz(0), QStringLiteral("1234,50"));
    // Leading blanks go and the product is cut to 20 characters: "Bauer's Weizen aus d".
    tippen(produkt, QStringLiteral("  Bauer's Weizen aus dem Norden "), ein);
    EXPECT_EQ(w.kom(0), QStringLiteral("Bauer's Weizen aus d"));
    // ok(2) saves and keeps the window open for the next entry, emptying the year, the amount and
    // the product but keeping the date.
    klick(&w, QStringLiteral("ok(2)"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.t(0), QStringLiteral("01.08.2007"));
    EXPECT_EQ(w.t(1), QString());
    EXPECT_EQ(w.tz(0), QStringLiteral("0,00"));
    EXPECT_EQ(w.kom(0), QString());
    // The saved product is added to the choices at index 0.
    EXPECT_EQ(produkt->findText(QStringLiteral("Bauer's Weizen aus d")), 0);
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from Ein_Verkauf"));
    ASSERT_EQ(rs.anzahl(), 1);
    // In the stored row the apostrophe is replaced by a backquote, while the choice list keeps the
    // apostrophe.
    EXPECT_EQ(rs.feld(QStringLiteral("Produkt")).text(), QStringLiteral("Bauer`s Weizen aus d"));
    EXPECT_EQ(rs.feld(QStringLiteral("Jahr")).ganzzahl(), 2008);
    EXPECT_DOUBLE_EQ(rs.feld(QStringLiteral("Einnahmen")).zahl(), 1234.5);
    // The year box: up-down on an empty box gives 1900, up from 2099 stays; a short year is
    // completed from today.
    auto* updown = kind<UpDown>(&w, QStringLiteral("UpDown(0)"));
    // Up on an empty year box gives 1900, and up from 2099 stays at 2099.
    updown->hoch();
    EXPECT_EQ(w.t(1), QStringLiteral("1900"));
    w.setzet(1, QStringLiteral("2099"));
    updown->hoch();
    EXPECT_EQ(w.t(1), QStringLiteral("2099"));
    // A one-digit year "8" is completed to 2008.
    tippen(jahr, QStringLiteral("8"), ein);
    EXPECT_EQ(w.t(1), QStringLiteral("2008"));
}

TEST_F(EinVerkaufBuchen, AendernMitNaechsterLaeuftRundUndZeigtGespeichertes) {
    einverkauf(QStringLiteral("01.02.2007"), 2007, 5, 0, QStringLiteral("A"));
    einverkauf(QStringLiteral("02.02.2007"), 2007, 6, 0, QStringLiteral("B"));
    V_EinVerkauf v;
    v.laden();
    int runde = 0;
    // Ändern opens the entry window on the current row, the last one (B).
    dann(QStringLiteral("V_EinVerkauf_Buchen"), [&](QDialog* d) {
        auto* w = static_cast<V_EinVerkauf_Buchen*>(d);
        EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("ok(1)"))->isVisible());
        EXPECT_EQ(w->kom(0), QStringLiteral("B"));
        EXPECT_EQ(w->tz(0), QStringLiteral("6,00"));
        w->setzetz(0, QStringLiteral("60,00"));
        // ok(2) on the last row saves it and moves to row 1.
        klick(w, QStringLiteral("ok(2)"));  // the last row: on to row 1
        EXPECT_EQ(w->kom(0), QStringLiteral("A"));
        // ok(1) on row 1 moves back to the last row, which now shows the 60,00 just saved.
        klick(w, QStringLiteral("ok(1)"));  // row 1: back to the last, as saved
        EXPECT_EQ(w->kom(0), QStringLiteral("B"));
        EXPECT_EQ(w->tz(0), QStringLiteral("60,00"));
        // Changing the date keeps the year.
        w->setzet(0, QStringLiteral("03.08.2007"));
        klick(w, QStringLiteral("ok(0)"));
        ++runde;
    });
    klick(&v, QStringLiteral("ändern"));
    // The handler ran exactly once, so the window was opened and worked only once.
    EXPECT_EQ(runde, 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Ein_Verkauf where Produkt = 'B' and Einnahmen = 60 "
                                    "and Jahr = 2007 and Datum = '2007-08-03'")),
              1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Ein_Verkauf where Produkt = 'A' and Einnahmen = 5")), 1);
    // The list was read anew after the change, so the second row shows the new amount.
    EXPECT_EQ(v.li()->zelle(QStringLiteral("Einnahmen"), 2), QStringLiteral("60"));
}

}  // namespace
