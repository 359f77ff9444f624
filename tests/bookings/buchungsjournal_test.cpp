/*
 * Checks the booking journal. buchungsverlaufeintragen puts a tab-separated entry of date, table,
 * text and ids at the top of buchungsverlauf. journaleintraglesen parses such text back into an
 * entry with its ids. journalschlaege and journalrueckgaengigmachen then work on the database rows
 * that an entry names. The fixture writes bare field and booking rows, so every entry points at
 * real ids.
 */
#include "bookings/buchungsjournal.h"
#include "core/globale.h"
#include "tevtest.h"

namespace {

class BuchungsjournalTest : public TevTest {
protected:
    void schlag(qint64 id, int jahr, const QString& name, const QString& parzelle) {
        datenbank.ausfuehren("insert into Schläge (Schlag, Parzelle, Jahr, ID) values (?, ?, ?, ?)",
                             {Wert(name), Wert(parzelle), Wert(jahr), Wert(id)});
    }
    // Stores only the field id in Kennung and returns the new row's id, which is the number
    // journal entries list.
    qint64 buchung(const QString& tabelle, qint64 kennung) {
        datenbank.ausfuehren(QString("insert into %1 (Kennung) values (?)").arg(tabelle), {Wert(kennung)});
        return datenbank.letzteid();
    }
    int zeilen(const QString& tabelle) { return int(datenbank.wert("select count(*) from " + tabelle).ganzzahl()); }
};

TEST_F(BuchungsjournalTest, EintragNurMitZeilenUndBuchungstabelle) {
    buchungsverlauf[0] = "alt";
    buchungsverlauf[50] = "ältester";
    // Refused when there are no ids, or when the table holds no bookings; buchungsverlauf keeps
    // its old top entry.
    EXPECT_FALSE(buchungsverlaufeintragen("01.05.2007", "Pflanzenschutz", "Fyx", {}));
    EXPECT_FALSE(buchungsverlaufeintragen("01.05.2007", "Schläge", "x", {1}));
    EXPECT_EQ(buchungsverlauf[0], "alt");
    EXPECT_TRUE(buchungsverlaufeintragen("01.05.2007", "Pflanzenschutz", "Fyx  Brumo\tx  ", {7, 8, 9}));
    // The tab inside the text becomes a space while the double and trailing blanks stay. The older
    // entries move down one place, so "alt" sits at 1 and slot 50 no longer holds "ältester".
    EXPECT_EQ(buchungsverlauf[0], "01.05.2007\tPflanzenschutz\tFyx  Brumo x  \t7\t8\t9");
    EXPECT_EQ(buchungsverlauf[1], "alt");
    EXPECT_EQ(buchungsverlauf[50], "");
    EXPECT_TRUE(buchungsverlaufeintragen("", "Anbauplanung", "Weizen / A", {3}));
    EXPECT_EQ(buchungsverlauf[0], "\tAnbauplanung\tWeizen / A\t3");
}

TEST_F(BuchungsjournalTest, EintragLesen) {
    struct Fall {
        QString text;
        bool gueltig;
        int ids;
    } faelle[] = {
        {"01.05.2007\tPflanzenschutz\tFyx\t7\t8", true, 2},
        {"\tAnbauplanung\tWeizen / A\t3", true, 1},
        {"01.05.2007\tDüngung\t", true, 0},
        {"01.05.2007\tSchläge\t\t7", false, 0},  // no booking table
        {"01.05.2007\tSaat; drop table Saat\t\t7", false, 0},
        {"01.05.2007\tSaat\t\t7 or 1=1", false, 0},  // no whole number
        {"01.05.2007\tSaat\t\t-1", false, 0},
        {"nur Text", false, 0},
    };
    for (const auto& f : faelle) {
        auto e = journaleintraglesen(f.text);
        EXPECT_EQ(e.has_value(), f.gueltig) << f.text.toStdString();
        if (e) {
            EXPECT_EQ(e->ids.size(), f.ids) << f.text.toStdString();
        }
    }
}

TEST_F(BuchungsjournalTest, SchlaegeUndRueckgaengigInEinerTransaktion) {
    schlag(1, 2006, "Acker", "1");
    schlag(1, 2007, "Acker", "1");  // the same field in two years: listed once
    schlag(2, 2007, "Wiese", "2");
    const qint64 a = buchung("Pflanzenschutz", 2), b = buchung("Pflanzenschutz", 1), c = buchung("Pflanzenschutz", 1);
    buchung("Pflanzenschutz", 1);  // not in the entry
    // 999 names no row, and the fourth booking is left out on purpose.
    auto e = journaleintraglesen(QString("01.05.2007\tPflanzenschutz\t\t%1\t%2\t%3\t999").arg(a).arg(b).arg(c));
    ASSERT_TRUE(e);
    EXPECT_EQ(journalschlaege(datenbank, *e), (QStringList{"Acker ; 1", "Wiese ; 2"}));
    // Deletes the three rows a, b and c; the unknown 999 is not counted, and the booking outside
    // the entry survives.
    EXPECT_EQ(journalrueckgaengigmachen(datenbank, *e), 3);
    EXPECT_EQ(zeilen("Pflanzenschutz"), 1);
    EXPECT_TRUE(journalschlaege(datenbank, *e).isEmpty());
}

}  // namespace
