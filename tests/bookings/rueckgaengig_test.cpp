// The undo window: the question with the count and fields, exact deletes, the rewritten journal.
#include <QCheckBox>
#include <QListWidget>

#include "bookings/M_Massnahmen_Rueckgaengig.h"
#include "bookings/buchungsjournal.h"
#include "buchungslistentest.h"

namespace {

// Adds two helpers: the journal list widget "li", and the start of the closing message shown after
// anything was undone.
class RueckgaengigTest : public BuchungslistenTest {
protected:
    QListWidget* liste(M_Massnahmen_Rueckgaengig& w) { return w.findChild<QListWidget*>("li"); }
    const QString schlussmeldung = "Sie haben Buchungen rückgängig gemacht. Damit auch die letzten Datumangaben";
};

TEST_F(RueckgaengigTest, SammelbuchungMitFrageUndNeuerVerlauf) {
    schlag(1, "Acker", "1");
    schlag(2, "Wiese", "2");
    schlag(3, "Feld", "3");
    QList<qint64> ids;
    // Three bookings on 01.05.2007, one per field, form a batch. A fourth booking on 02.05.2007
    // stays outside it.
    for (qint64 feld : {1, 2, 3}) ids << buchung("Pflanzenschutz", feld, "01.05.2007");
    const qint64 andere = buchung("Pflanzenschutz", 1, "02.05.2007");
    ASSERT_TRUE(buchungsverlaufeintragen("02.05.2007", "Pflanzenschutz", "Fyx", {andere}));
    ASSERT_TRUE(buchungsverlaufeintragen("01.05.2007", "Pflanzenschutz", "Fyx  Brumo", ids));
    // Entry 2 points at ID 77, which matches no row.
    buchungsverlauf[2] = "01.01.2007\tSaat\tWeizen / A\t77";  // its rows are gone

    M_Massnahmen_Rueckgaengig w;
    w.laden();
    QListWidget* li = liste(w);
    // List row 0 holds the batch, which is the entry added last.
    ASSERT_EQ(li->count(), 3);
    li->setCurrentRow(0);
    w.findChild<QCheckBox*>("kon")->setChecked(true);  // a batch asks all the same
    dialoge.frage(
        "Soll die ausgewählte (Sammel)Buchung wirklich rückgängig gemacht werden?\r\n\r\nEs werden dadurch "
        "insgesamt  3 Buchungen gelöscht auf folgenden Schlägen:\r\nAcker ; 1\r\nFeld ; 3\r\nWiese ; 2\r\n",
        Antwort::Ja);
    // Only the batch's three rows are deleted. The question counts them and lists their fields
    // sorted by name.
    klick(&w, "comlöschen");
    EXPECT_EQ(anzahl("select count(*) from Pflanzenschutz"), 1);
    EXPECT_EQ(anzahl("select count(*) from Pflanzenschutz where ID = ?", {Wert(andere)}), 1);
    ASSERT_EQ(li->count(), 2);
    EXPECT_EQ(li->currentRow(), 0);  // the next older entry moved up

    // A single booking with "kon" ticked goes without a question; an entry whose rows are gone
    // goes silently.
    klick(&w, "comlöschen");
    EXPECT_EQ(anzahl("select count(*) from Pflanzenschutz"), 0);
    klick(&w, "comlöschen");
    EXPECT_EQ(li->count(), 0);
    // The six parts are the date, the table, the names and three IDs.
    EXPECT_EQ(buchungsverlauf[0].split('\t').size(), 6);  // untouched until the window closes

    dialoge.meldung(schlussmeldung);
    fenster.dann("M_Aktualisierungen", [](QDialog* d) { d->reject(); });
    klick(&w, "cmdschließen");
    // After closing, every undone or stale entry has been removed from the journal.
    for (const QString& e : buchungsverlauf) EXPECT_EQ(e, "");
}

// A No deletes nothing. Entries without a booking table or with a malformed ID list are refused
// and dropped from the list, and the journal keeps only the rest.
TEST_F(RueckgaengigTest, NeinUndUngueltigeEintraege) {
    schlag(1, "Acker", "1");
    const qint64 id = buchung("Saat", 1, "01.04.2007");
    buchungsverlauf[0] = QString("01.04.2007\tSaat\tWeizen / A\t%1").arg(id);
    buchungsverlauf[1] = QString("01.04.2007\tSchläge\t\t1");  // not a booking table
    buchungsverlauf[2] = QString("01.04.2007\tSaat\t\t%1 or 1=1").arg(id);
    buchungsverlauf[3] = "01.01.2006\tErnte\talt\t5";
    M_Massnahmen_Rueckgaengig w;
    w.laden();
    QListWidget* li = liste(w);

    dialoge.meldung("Bitte markieren Sie zuerst die Buchung, die rückgängig gemacht werden soll.");
    klick(&w, "comlöschen");

    li->setCurrentRow(0);
    dialoge.frage("insgesamt  1 Buchungen gelöscht auf folgenden Schlägen:\r\nAcker ; 1\r\n", Antwort::Nein);
    klick(&w, "comlöschen");
    EXPECT_EQ(anzahl("select count(*) from Saat"), 1);
    EXPECT_EQ(li->count(), 4);

    const QString ungueltig = "Der ausgewählte Eintrag nennt keine Buchungstabelle oder keine gültigen IDs";
    li->setCurrentRow(1);
    // Each invalid entry shows one message, and after each one the next entry slides up into row
    // 1.
    dialoge.meldung(ungueltig).meldung(ungueltig);
    klick(&w, "comlöschen");
    EXPECT_EQ(li->currentRow(), 1);
    klick(&w, "comlöschen");
    EXPECT_EQ(anzahl("select count(*) from Saat"), 1);
    EXPECT_EQ(anzahl("select count(*) from Schläge"), 1);
    ASSERT_EQ(li->count(), 2);
    EXPECT_EQ(li->currentRow(), 1);

    dialoge.meldung(schlussmeldung);
    fenster.dann("M_Aktualisierungen", [](QDialog* d) { d->reject(); });
    klick(&w, "cmdschließen");
    // The remaining entries move to the front, and the freed slot is emptied.
    EXPECT_EQ(buchungsverlauf[0], QString("01.04.2007\tSaat\tWeizen / A\t%1").arg(id));
    EXPECT_EQ(buchungsverlauf[1], "01.01.2006\tErnte\talt\t5");
    EXPECT_EQ(buchungsverlauf[2], "");
}

TEST_F(RueckgaengigTest, LeererVerlaufUndSchliessenOhneAenderung) {
    {
        // An empty journal shows this message when the window loads.
        dialoge.meldung("Es sind keine Buchungen vorhanden, die rückgängig gemacht werden können.");
        M_Massnahmen_Rueckgaengig w;
        w.laden();
        klick(&w, "cmdschließen");
    }
    buchungsverlauf[0] = "01.04.2007\tSaat\t\t1";
    M_Massnahmen_Rueckgaengig w;
    w.laden();
    EXPECT_EQ(w.windowTitle(), "Maßnahmen (Einzelmaßnahmen und Sammenlbuchungen) rückgängig machen");
    klick(&w, "cmdschließen");  // nothing undone: no message, journal as it was
    EXPECT_EQ(buchungsverlauf[0], "01.04.2007\tSaat\t\t1");
}

}  // namespace
