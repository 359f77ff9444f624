/*
 * Tests jahreneuzuordnen, which recomputes the Jahr column of booking rows from their Datum.
 * Values 12 and 85 choose the rule. With flag 1 it first asks through the dialog queue, then
 * reports; any other flag skips the question. Seven booking tables take part; rows without a date
 * and other tables keep their data. A failure during the run rolls back every change and shows a
 * message instead.
 */
#include "core/hauptfenster.h"
#include "core/E_Einstellungen.h"
#include "core/globale.h"
#include "core/jahreneuzuordnen.h"
#include "tevtest.h"

class JahreNeuZuordnenTest : public TevTest {
protected:
    void TearDown() override {
        hauptfenstersetzen(nullptr);
        TevTest::TearDown();
    }
    // Inserts one booking row for field schlag and returns its new ID.
    qint64 buchen(const QString& tabelle, qint64 schlag, const QString& datum, const Wert& jahr) {
        datenbank.ausfuehren("insert into " + tabelle + " (Kennung, Datum, Jahr) values (?, ?, ?)",
                             {Wert(schlag), Wert::datum(datum), jahr});
        return datenbank.letzteid();
    }
    Wert jahrvon(const QString& tabelle, qint64 id) {
        return datenbank.wert("select Jahr from " + tabelle + " where ID = ?", {Wert(id)});
    }
    // The question and the closing message of a confirmed run.
    void ja() {
        dialoge
            .frage(
                "Sollen die Wirtschaftsjahre bzw. Erntejahre aufgrund des Datums wirklich neu zugeordnet werden? "
                "Dabei gilt folgende Regel:\r\n\r\nBeim Wirtschaftsjahr vom 01.01. bis 31.12.",
                Antwort::Ja)
            .meldung("Die Daten wurden aktualisiert!");
    }
};

TEST_F(JahreNeuZuordnenTest, JahrFolgtDemDatumNachDerEingestelltenRegel) {
    struct Fall {
        qint16 wechsel;  // S[12]
        const char* datum;
        qint64 jahr;
    };
    // Each case is {value 12, date, expected year}. With 0 the year turns on 01.07: 30.06.2007
    // gives 2007 and 01.07.2007 gives 2008; with 1 it is the calendar year.
    const Fall faelle[] = {
        {0, "15.08.2006", 2007}, {0, "15.03.2007", 2007}, {0, "30.06.2007", 2007}, {0, "01.07.2007", 2008},
        {1, "15.08.2006", 2006}, {1, "15.03.2007", 2007}, {1, "01.07.2007", 2007},
    };
    const QString tabellen[] = {"Düngung",      "Pflanzenschutz",  "Saat", "Ernte", "Pacht",
                                "Schlagkosten", "Bodenbearbeitung"};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.datum) + " S12=" + std::to_string(f.wechsel));
        einstellwerte[12] = f.wechsel;
        einstellwerte[85] = 1;
        QList<qint64> ids;
        // A year set by hand is computed again.
        for (const auto& t : tabellen) ids << buchen(t, 1, f.datum, Wert(1999));
        ja();
        jahreneuzuordnen(1);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(jahrvon(tabellen[i], ids[i]).ganzzahl(), f.jahr) << tabellen[i].toStdString();
    }
}

TEST_F(JahreNeuZuordnenTest, BuchungOhneDatumUndAndereTabellenBleiben) {
    einstellwerte[85] = 1;
    datenbank.ausfuehren("insert into Saat (Kennung, Jahr) values (1, 1999)");
    const qint64 ohnedatum = datenbank.letzteid();
    datenbank.ausfuehren("insert into Schlagnotizen (Kennung, Datum) values (1, ?)", {Wert::datum("15.08.2006")});
    ja();
    jahreneuzuordnen(1);
    // The row without a date keeps 1999, and the Schlagnotizen row stays in place.
    EXPECT_EQ(jahrvon("Saat", ohnedatum).ganzzahl(), 1999);
    EXPECT_EQ(datenbank.wert("select count(*) from Schlagnotizen").ganzzahl(), 1);

    // Empty tables: the message still comes.
    datenbank.ausfuehren("delete from Saat");
    // Even with no rows the question and the message come.
    ja();
    jahreneuzuordnen(1);
}

TEST_F(JahreNeuZuordnenTest, WechseldatumDerHauptfruchtGiltFuerDenSchlagDerBuchung) {
    einstellwerte[12] = 0;
    einstellwerte[85] = 2;
    // With value 85 = 2, the change date 01.11. of the main crop planned for field 7 in 2006
    // decides the year.
    datenbank.ausfuehren("insert into Stammfrüchte (Art, Sorte, WJ_Wechsel) values ('Weizen', 'Dekan', '01.11.')");
    datenbank.ausfuehren(
        "insert into Anbauplanung (Kennung, Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte, Hauptfrucht) "
        "values (7, 2006, 2006, 'Weizen', 'Dekan', 'J')");
    // The main window stands on another field: each booking still counts for its own.
    EinfachesHauptfenster liste({"ID"});
    liste.zeileanfuegen({"8"});
    liste.setzeaktuellezeile(1);
    hauptfenstersetzen(&liste);

    // For field 7: 15.09.2006 is before 01.11. and gives 2006; 15.11.2006 and 20.03.2007 give
    // 2007. Field 8 has no plan and, like 15.08.2006 in the first test, gives 2007.
    const qint64 vorwechsel = buchen("Düngung", 7, "15.09.2006", Wert());
    const qint64 nachwechsel = buchen("Düngung", 7, "15.11.2006", Wert());
    const qint64 fruehjahr = buchen("Düngung", 7, "20.03.2007", Wert());
    const qint64 ohneplan = buchen("Düngung", 8, "15.09.2006", Wert());
    ja();
    jahreneuzuordnen(1);
    EXPECT_EQ(jahrvon("Düngung", vorwechsel).ganzzahl(), 2006);
    EXPECT_EQ(jahrvon("Düngung", nachwechsel).ganzzahl(), 2007);
    EXPECT_EQ(jahrvon("Düngung", fruehjahr).ganzzahl(), 2007);
    EXPECT_EQ(jahrvon("Düngung", ohneplan).ganzzahl(), 2007);
    // The run leaves the installed main window in place.
    EXPECT_EQ(hauptfenster(), &liste);
}

TEST_F(JahreNeuZuordnenTest, NeinAendertNichts) {
    einstellwerte[85] = 1;
    const qint64 id = buchen("Ernte", 1, "15.08.2006", Wert(1999));
    dialoge.frage("wirklich neu zugeordnet", Antwort::Nein);
    jahreneuzuordnen(1);
    EXPECT_EQ(jahrvon("Ernte", id).ganzzahl(), 1999);

    // Any other flag runs without the question.
    dialoge.meldung("Die Daten wurden aktualisiert!");
    // Flag 0 skips the question, and with value 12 not set here the date 15.08.2006 gives 2007.
    jahreneuzuordnen(0);
    EXPECT_EQ(jahrvon("Ernte", id).ganzzahl(), 2007);
}

TEST_F(JahreNeuZuordnenTest, FehlerMittendrinNimmtAllesZurueck) {
    einstellwerte[85] = 1;
    const qint64 duengung = buchen("Düngung", 1, "15.08.2006", Wert(1999));
    buchen("Bodenbearbeitung", 1, "15.08.2006", Wert(1999));
    // The trigger makes every update of Bodenbearbeitung fail, so the run stops after Düngung has
    // been updated.
    datenbank.ausfuehren(
        "create trigger gesperrt before update on Bodenbearbeitung begin select raise(abort, 'gesperrt'); end");
    dialoge.frage("wirklich neu zugeordnet", Antwort::Ja).meldung("Die Wirtschaftsjahre wurden nicht neu zugeordnet.");
    jahreneuzuordnen(1);
    // The Düngung row keeps 1999, so the earlier update was rolled back as well.
    EXPECT_EQ(jahrvon("Düngung", duengung).ganzzahl(), 1999);
}
