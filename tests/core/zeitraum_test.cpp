/*
 * Tests the period helpers. `wirtschaftsjahr` turns a date or year text into a crop year, writes
 * the normalised date and year back, and can shift the year to a crop's change date from the
 * current field's plan. `zeitraumermitteln` fills the global `berechnungszeitraum` from a mode and
 * years or dates. `schlagfilter` builds a WHERE clause with bound values for nine field scopes.
 * The results depend on shared globals: settings 12 and 85, `gewaehlteswj`, `tagesdatum` and the
 * main window set through `hauptfenstersetzen`.
 */
#include "core/hauptfenster.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "tevtest.h"

class ZeitraumTest : public TevTest {
protected:
    void TearDown() override {
        // List windows live on a test's stack, so the main window is cleared to keep later tests
        // from reaching a destroyed one.
        hauptfenstersetzen(nullptr);
        TevTest::TearDown();
    }
    // The arguments are copies, so the written-back values are discarded here. The write-back test
    // calls `wirtschaftsjahr` directly.
    QString wj(QString datum, QString jahr = {}, QString modus = {}) { return wirtschaftsjahr(datum, jahr, modus); }
};

TEST_F(ZeitraumTest, WirtschaftsjahrNachDatumUndEinstellung) {
    struct Fall {
        int s12, s85;
        const char* datum;
        const char* jahr;
        const char* ergebnis;
    };
    // With setting 12 at 0, the year turns on 1 July: 30.06.2007 gives 2007 and 01.07.2007 gives
    // 2008. Setting 12 at 1 uses the calendar year. Short years are completed, so "'07" and "7"
    // give 2007 and "207" gives 2207. A given year overrides the date, and 31.02 gives nothing.
    // "1.8" takes the current year 2007, and August is after July, so the result is 2008.
    const Fall faelle[] = {
        {0, 1, "30.06.2007", "", "2007"},
        {0, 1, "01.07.2007", "", "2008"},
        {1, 1, "30.06.2007", "", "2007"},
        {1, 1, "01.07.2007", "", "2007"},
        {0, 0, "01.07.2007", "", "2007"},  // the main window's crop year
        {0, 1, "1.2.07", "", "2007"},
        {0, 1, "", "'07", "2007"},
        {0, 1, "", "2007/08", "2007"},
        {0, 1, "", "7", "2007"},
        {0, 1, "", "207", "2207"},
        {0, 1, "31.02.2007", "", ""},
        {0, 1, "", "", "2007"},  // today, 15.03.2007
        {0, 1, "01.08.2007", "2005", "2005"},
        {0, 1, "1.8", "", "2008"},
    };
    for (const auto& f : faelle) {
        einstellwerte[12] = f.s12;
        einstellwerte[85] = f.s85;
        // Reset on every case because the case with setting 85 at 0 returns this year.
        gewaehlteswj = "2007";
        EXPECT_EQ(wj(f.datum, f.jahr), QString::fromUtf8(f.ergebnis)) << f.datum << " / " << f.jahr;
    }
}

TEST_F(ZeitraumTest, WirtschaftsjahrSchreibtDatumUndJahrZurueck) {
    einstellwerte[85] = 0;
    gewaehlteswj = "2006";
    QString datum = "1.2.2007", jahr = "", modus = "";
    EXPECT_EQ(wirtschaftsjahr(datum, jahr, modus), "2006");
    // The date is rewritten as dd.MM.yyyy, and the year field receives the result.
    EXPECT_EQ(datum, "01.02.2007");
    EXPECT_EQ(jahr, "2006");

    einstellwerte[85] = 1;
    datum = "01.09.2007", jahr = "", modus = "15.9.2007";
    // The later date in `modus` replaces the booking date, and 15.09.2007 falls in crop year 2008.
    EXPECT_EQ(wirtschaftsjahr(datum, jahr, modus), "2008");
    EXPECT_EQ(datum, "15.09.2007");
    EXPECT_EQ(modus, "15.09.2007");
    // An earlier date in `modus` is rewritten but does not replace the booking date.
    datum = "01.09.2007", modus = "1.8.2007";
    wirtschaftsjahr(datum, jahr, modus);
    EXPECT_EQ(datum, "01.09.2007");
    EXPECT_EQ(modus, "01.08.2007");

    datum = "kein Datum", jahr = " x ";
    // A date that cannot be read and a blank year both clear their fields and give an empty
    // result.
    EXPECT_EQ(wirtschaftsjahr(datum, jahr, modus), "");
    EXPECT_EQ(datum, "");
    EXPECT_EQ(jahr, "");
}

TEST_F(ZeitraumTest, WirtschaftsjahrVerschiebtBisZumFruchtwechsel) {
    datenbank.ausfuehren(
        "insert into Stammfrüchte (Art, Sorte, WJ_Wechsel) values ('Winterweizen', 'Bussard', '01.09.')");
    datenbank.ausfuehren("insert into Stammfrüchte (Art, Sorte, WJ_Wechsel) values ('Mais', '', '15.08.')");
    // Field 17 grows Winterweizen Bussard in 2006 with change date 01.09. Field 18 grows Mais in
    // 2005–2007 with 15.08. Field 19 has no plan.
    datenbank.ausfuehren(
        "insert into Anbauplanung (Kennung, Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte, Hauptfrucht) "
        "values (17, 2006, 2006, 'Winterweizen', 'Bussard', 'J')");
    datenbank.ausfuehren(
        "insert into Anbauplanung (Kennung, Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte, Hauptfrucht) "
        "values (18, 2005, 2007, 'Mais', '', 'J')");
    EinfachesHauptfenster liste({"Schlag", "ID"});
    liste.zeileanfuegen({"Acker", "17"});
    liste.zeileanfuegen({"Wiese", "18"});
    liste.zeileanfuegen({"Neu", "19"});
    hauptfenstersetzen(&liste);
    einstellwerte[12] = 0;
    einstellwerte[85] = 2;

    struct Fall {
        int zeile;
        const char* datum;
        const char* modus;
        const char* ergebnis;
    };
    // Rows count from 1. For field 17, 20.08.2006 would be 2007 by the July rule, but it lies
    // before 01.09., so it stays 2006.
    const Fall faelle[] = {
        {1, "20.08.2006", "X", "2006"},                                  // before the change date 01.09.
        {1, "01.09.2006", "X", "2007"}, {1, "20.08.2006", "", "2007"},   // report dialogs never read the plan
        {1, "20.03.2007", "X", "2007"},                                  // spring is never shifted
        {2, "20.08.2006", "X", "2007"},                                  // change date 15.08. already passed
        {2, "10.08.2006", "X", "2006"}, {3, "20.08.2006", "X", "2007"},  // no plan
        {0, "20.08.2006", "X", "2007"},                                  // no current field
    };
    for (const auto& f : faelle) {
        liste.setzeaktuellezeile(f.zeile);
        EXPECT_EQ(wj(f.datum, "", f.modus), QString::fromUtf8(f.ergebnis)) << f.zeile << " " << f.datum;
    }
}

TEST_F(ZeitraumTest, Zeitraumermitteln) {
    const QString hoeher = "Der Berechnungszeitraum von... ist höher ist als der Berechnungszeitraum bis...!";
    const QString falsch = "Der Berechnungszeitraum von... bis... ist nicht korrekt.";
    struct Fall {
        const char* heute;
        int s12;
        int modus;
        const char* jv;
        const char* jb;
        const char* dv;
        const char* db;
        QString von, bis, fehler;
        const char* jahrvon;
        const char* jahrbis;
    };
    // Mode 0 takes today: 15.06.2007 gives 01.07.2006–30.06.2007. Mode 1 takes years: 2006–2007
    // give 01.07.2005–30.06.2007. A reversed range still fills the dates but sets the "höher"
    // text. "1899,4" is read as 1899, while "12345" and "1e9" are rejected. Mode 2 takes dates and
    // leaves both years untouched. Mode 3 spans 1900–2099, and mode 7 is rejected.
    const Fall faelle[] = {
        {"15.06.2007", 0, 0, "", "", "", "", "01.07.2006", "30.06.2007", "", "2007", "2007"},
        {"15.07.2007", 0, 0, "", "", "", "", "01.07.2007", "30.06.2008", "", "2008", "2008"},
        {"15.06.2007", 1, 0, "", "", "", "", "01.01.2007", "31.12.2007", "", "2007", "2007"},
        {"15.06.2007", 0, 1, "2006", "2007", "", "", "01.07.2005", "30.06.2007", "", "2006", "2007"},
        {"15.06.2007", 1, 1, "2006", "2007", "", "", "01.01.2006", "31.12.2007", "", "2006", "2007"},
        {"15.06.2007", 0, 1, "", "", "", "", "", "", falsch, "", ""},
        {"15.06.2007", 0, 1, "2008", "2006", "", "", "01.07.2007", "30.06.2006", hoeher, "2008", "2006"},
        {"15.06.2007", 0, 1, "12345", "2007", "", "", "", "30.06.2007", falsch, "12345", "2007"},
        {"15.06.2007", 0, 1, "2100", "2101", "", "", "01.07.2099", "30.06.2101", "", "2100", "2101"},
        {"15.06.2007", 1, 1, "1899,4", "1900", "", "", "01.01.1899", "31.12.1900", "", "1899,4", "1900"},
        {"15.06.2007", 0, 1, "1e9", "2007", "", "", "", "", falsch, "1e9", "2007"},
        {"15.06.2007", 0, 2, "x", "y", "01.01.2007", "31.12.2007", "01.01.2007", "31.12.2007", "", "vorher", "vorher"},
        {"15.06.2007", 0, 2, "", "", "31.12.2007", "01.01.2007", "31.12.2007", "01.01.2007", hoeher, "vorher",
         "vorher"},
        {"15.06.2007", 0, 2, "", "", "01.01.2007", "", "01.01.2007", "", falsch, "vorher", "vorher"},
        {"15.06.2007", 0, 2, "", "", "1.2.07", "28.2.2007", "01.02.2007", "28.02.2007", "", "vorher", "vorher"},
        {"15.06.2007", 0, 3, "", "", "", "", "01.01.1900", "31.12.2099", "", "vorher", "vorher"},
        {"15.06.2007", 0, 7, "", "", "", "", "", "", falsch, "vorher", "vorher"},
    };
    for (const auto& f : faelle) {
        // "Today" for this case.
        tagesdatum = f.heute;
        einstellwerte[12] = f.s12;
        // [3] and [4] keep their values unless the mode sets them
        berechnungszeitraum = Berechnungszeitraum{"alt", "alt", "alt", "vorher", "vorher"};
        zeitraumermitteln(f.modus, f.jv, f.jb, f.dv, f.db);
        const auto& z = berechnungszeitraum;
        SCOPED_TRACE(std::to_string(f.modus) + " " + f.jv + " " + f.dv + " " + f.db);
        EXPECT_EQ(z.datumvon, f.von);
        EXPECT_EQ(z.datumbis, f.bis);
        EXPECT_EQ(z.fehlertext, f.fehler);
        EXPECT_EQ(z.jahrvon, QString::fromUtf8(f.jahrvon));
        EXPECT_EQ(z.jahrbis, QString::fromUtf8(f.jahrbis));
    }
}

TEST_F(ZeitraumTest, SchlagfilterWaehltDieSchlaegeDesUmfangs) {
    auto schlag = [](const char* name, const char* jahr, const char* bew, const char* sel, const char* eigentum) {
        // Each field gets the next free ID, so A to G become 1 to 7. C is ID 3, which matches the
        // list row below.
        datenbank.ausfuehren(
            "insert into Schläge (Schlag, Jahr, Bewirtschaftet, Selektiert, Eigentum, ID) "
            "values (?, ?, ?, ?, ?, (select ifnull(max(ID), 0) + 1 from Schläge))",
            {Wert(name), Wert(QString(jahr).toInt()), Wert(bew), Wert(sel), Wert(eigentum)});
    };
    schlag("A", "2007", "J", "X", "eigen");
    schlag("B", "2007", "N", "", "gepachtet");
    schlag("C", "2007", "J", "", "verpachtet");
    schlag("D", "2007", "J", "X", "fremd");
    schlag("E", "2007", "J", "", "getauscht");
    schlag("F", "2006", "J", "X", "eigen");
    schlag("G", "2007", "J", "", "O'Brien");  // a quote in a value steers nothing

    EinfachesHauptfenster liste({"Schlag", "ID"});
    liste.zeileanfuegen({"C", "3"});
    hauptfenstersetzen(&liste);

    // Scope 0 takes fields of 2007 marked J, so B (N) and F (2006) drop out. Scope 1 adds B, scope
    // 2 takes those with Selektiert X, and scope 3 takes the current field. Scopes 4 to 8 each
    // pick one Eigentum value.
    const char* erwartet[] = {"A C D E G", "A B C D E G", "A D", "C", "A", "B", "C", "D", "E"};
    for (int u = 0; u <= 8; ++u) {
        const Schlagbedingung f = schlagfilter(u);
        // The year must be bound, not written into the clause.
        EXPECT_FALSE(f.bedingung.contains("2007")) << "values are bound, not spliced";
        Datensatzgruppe r = datenbank.abfrage("select Schlag from Schläge" + f.bedingung + " order by Schlag", f.werte);
        QStringList namen;
        for (; !r.eof(); r.naechsterDatensatz()) namen << feldtext(r.feld(0));
        EXPECT_EQ(namen.join(' '), erwartet[u]) << schlagauswahltexte[u].toStdString();
    }
    EXPECT_EQ(schlagauswahltexte.size(), 9);
    EXPECT_EQ(schlagauswahltexte[3], "Aktueller Schlag");

    // "Aktueller Schlag" without a current row selects no field; further conditions append.
    liste.leeren();
    Schlagbedingung f = schlagfilter(3);
    // With no current row, "Aktueller Schlag" matches no field.
    EXPECT_EQ(datenbank.abfrage("select Schlag from Schläge" + f.bedingung, f.werte).anzahl(), 0);
    hauptfenstersetzen(nullptr);
    f = schlagfilter(1);
    f.bedingung += " and Schlag = ?";
    f.werte << Wert("b");
    // The appended condition and value combine with the filter's own values, even without a main
    // window. The lowercase "b" still finds B, so the Schlag comparison ignores case.
    EXPECT_EQ(datenbank.abfrage("select Schlag from Schläge" + f.bedingung, f.werte).anzahl(), 1);
}
