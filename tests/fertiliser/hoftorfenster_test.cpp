/*
 * Drives the nutrient-balance dialog through its widgets, found by object name, and checks the
 * files it leaves behind. SetUp registers every window opener and adds fields for 1990 and 2007.
 * `oeffnen` queues the test body with `fenster.dann`, so it runs once the dialog is shown, then
 * opens the dialog and closes it with "beenden" if the body left it open. Most tests first write
 * the state file with `zustand`, which picks the year position and category the dialog starts on.
 * Expected messages and questions are queued on `dialoge` before the action that raises them.
 */
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/fensteroeffner_app.h"
#include "core/fensteroeffner.h"
#include "core/globale.h"
#include "fertiliser/D_Hoftorbilanz.h"
#include "fertiliser/hoftorbilanz.h"
#include "platform/listendatei.h"
#include "tevtest.h"
#include "kalenderpruefung.h"

namespace {

const QString erstmeldung = "Bitte stellen Sie das Kombinationsfeld links unten auf das korrekte Wirtschaftsjahr";

class HoftorfensterTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        fensteroeffnerallesregistrieren();
        // In 1990, fields A and B are managed ('J') and C is not, so the computed area is 10.25 +
        // 2.25 = 12.50. In 2007 only A is present, with 12.5 ha.
        datenbank.ausfuehren(
            "insert into Schläge (ID, Jahr, Schlag, Parzelle, Schlagfläche_ha, Bewirtschaftet) values "
            "(1, 1990, 'A', '1', 10.25, 'J'), (2, 1990, 'B', '1', 2.25, 'J'), (3, 1990, 'C', '1', 5, 'N'),"
            "(1, 2007, 'A', '1', 12.5, 'J')");
    }
    // Opens the window, lets `arbeit` work it and closes it with "Schließen" when still open.
    void oeffnen(std::function<void(D_Hoftorbilanz*)> arbeit) {
        // The handler is queued before the dialog opens and runs while it is modal. It closes the
        // dialog itself so that `fensteroeffnen` can return.
        fenster.dann("D_Hoftorbilanz", [&](QDialog* d) {
            auto* w = static_cast<D_Hoftorbilanz*>(d);
            QApplication::setActiveWindow(w);
            arbeit(w);
            if (w->isVisible()) knopf(w, "beenden")->click();
        });
        ASSERT_TRUE(fensteroeffnerda("D_Hoftorbilanz"));
        fensteroeffnen("D_Hoftorbilanz", nullptr);
    }
    // The boxes are named "t(i)", so i is the index used throughout the tests.
    static QLineEdit* t(QWidget* d, int i) { return d->findChild<QLineEdit*>(QString("t(%1)").arg(i)); }
    static QPushButton* knopf(QWidget* d, const QString& n) { return d->findChild<QPushButton*>(n); }
    static QComboBox* kom(QWidget* d, const QString& n = "kom") { return d->findChild<QComboBox*>(n); }
    static QListWidget* li(QWidget* d) { return d->findChild<QListWidget*>("li"); }
    static QLabel* label(QWidget* d, const QString& n) { return d->findChild<QLabel*>(n); }
    // Types into box i and leaves it, which runs its leave rules.
    static void eingeben(D_Hoftorbilanz* d, int i, const QString& text) {
        t(d, i)->setFocus();
        t(d, i)->setText(text);
        // Moving the focus to the product box is what fires the leave rules of box i, such as
        // rounding, limits and reformatting.
        kom(d)->setFocus();
    }
    static void jahrwaehlen(D_Hoftorbilanz* d, const QString& jahr) {
        kom(d, "komwj")->setCurrentText(jahr);
        // Setting the text of the year box alone does not switch the year, so the test calls the
        // year change itself.
        d->jahrwechsel();
    }
    static void kategorie(D_Hoftorbilanz* d, int c) {
        d->findChild<QRadioButton*>(QString("opti(%1)").arg(c))->click();
    }
    // Books a product of category 7 with quantity `menge` and N content 10.
    void buchen(D_Hoftorbilanz* d, const QString& produkt, const QString& menge) {
        // Box 1 takes the quantity and box 4 the N content. A product typed into the combo's edit
        // field is enough for saving.
        kom(d)->setEditText(produkt);
        eingeben(d, 1, menge);
        eingeben(d, 4, "10");
        knopf(d, "neu(0)")->click();
    }
    QByteArray datei(const QString& name) {
        QFile f(pfad(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Position 17 counts years from 1990, which the tests see as year 2007.
    void zustand(int kategorie, int position) { hoftorzustandschreiben({kategorie, position}); }
};

TEST_F(HoftorfensterTest, ErsteOeffnungLegtKatalogeAnUndZeigtHinweis) {
    // Without a state file the dialog shows the note to set the financial year, then starts on
    // 1990 and category 0.
    dialoge.meldung(erstmeldung);
    oeffnen([&](D_Hoftorbilanz* d) {
        EXPECT_EQ(d->windowTitle(), "Dünge-Verordnung (Hoftor-Bilanz)");
        // The year box holds 110 years, starting at 1990.
        EXPECT_EQ(kom(d, "komwj")->currentText(), "1990");
        EXPECT_EQ(kom(d, "komwj")->count(), 110);
        EXPECT_EQ(d->kategorie(), 0);
        EXPECT_EQ(kom(d)->count(), 14);
        // The product box is filled from the catalogue line format: 25-character name, a space,
        // four 8-wide fields.
        EXPECT_EQ(kom(d)->itemText(0), "Schweine" + QString(17, ' ') + " " + "    2.56    1.17    0.24    0.00");
        // the managed fields of 1990: 10.25 + 2.25 ha, with the decimal comma
        EXPECT_EQ(t(d, 8)->text(), "12,50");
        // A year without managed fields: no area, still with the comma.
        jahrwaehlen(d, "1991");
        knopf(d, "neueflaeche")->click();
        // A year with no managed fields gives "0,00", still with the decimal comma.
        EXPECT_EQ(t(d, 8)->text(), "0,00");
        jahrwaehlen(d, "1990");
        knopf(d, "neueflaeche")->click();
        EXPECT_EQ(t(d, 8)->text(), "12,50");
        // The overview and "Ändern" buttons stay disabled while the year has no bookings.
        EXPECT_FALSE(knopf(d, "bilanz(0)")->isEnabled());
        EXPECT_FALSE(knopf(d, "neu(1)")->isEnabled());

        // The calendar: a key typed into the date box closes it, a picked day fills the box.
        auto* kalender = d->findChild<QCalendarWidget*>("calend");
        knopf(d, "calender(0)")->click();
        EXPECT_EQ(kalenderfehler(kalender, t(d, 0)), "");
        QKeyEvent buchstabe(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
        // Typing a letter into the date box hides the calendar.
        QApplication::sendEvent(t(d, 0), &buchstabe);
        EXPECT_FALSE(kalender->isVisible());
        knopf(d, "calender(0)")->click();
        emit kalender->clicked(QDate(2007, 6, 30));
        EXPECT_EQ(t(d, 0)->text(), "30.06.2007");
        EXPECT_FALSE(kalender->isVisible());
        // The date box is cleared so that closing does not ask about entered data.
        t(d, 0)->clear();
    });
    // The first opening writes the default catalogues for every category but 6.
    for (int c : {0, 1, 2, 3, 4, 5, 7, 8, 9}) EXPECT_TRUE(QFile::exists(pfad(QString("%1.hof").arg(c))));
    EXPECT_FALSE(QFile::exists(pfad("6.hof")));
    // Closing writes the state: category 0 and year position 0.
    EXPECT_EQ(datei("VHOFTOR.ST6"), QByteArray(" 0 \r\n 0 \r\n"));
}

TEST_F(HoftorfensterTest, StickstoffverlusteBegrenztUndErsteBuchung) {
    // State (3, 17) opens on 2007 with category 3, the N-loss layout, where box 5 is hidden.
    zustand(3, 17);
    oeffnen([&](D_Hoftorbilanz* d) {
        EXPECT_EQ(kom(d, "komwj")->currentText(), "2007");
        EXPECT_EQ(d->kategorie(), 3);
        EXPECT_EQ(label(d, "bez(0)")->text(), "Tierart:");
        EXPECT_EQ(label(d, "bez(3)")->text(), "Lagerverlust (%):");
        EXPECT_FALSE(t(d, 5)->isVisibleTo(d));
        EXPECT_EQ(t(d, 2)->text(), "  10.00");
        EXPECT_EQ(t(d, 3)->text(), "  20.00");
        EXPECT_EQ(label(d, "bezli")->text(), "Tierart                   Datum        Anzahl   Lager  Ausbr.     GesN");
        // Both 45 and "30,5" are left as 30.00, the upper limit of box 2.
        for (const char* eingabe : {"45", "30,5"}) {
            eingeben(d, 2, eingabe);
            EXPECT_EQ(t(d, 2)->text(), "  30.00");
        }
        eingeben(d, 2, "30");
        EXPECT_EQ(t(d, 2)->text(), "  30.00");
        // Box 2 is set back to 10, so the booking below uses 10 and the default 20 in box 3.
        eingeben(d, 2, "10");

        // saving without product
        eingeben(d, 1, "100");
        dialoge.meldung("Bitte geben Sie vor der Datenübergabe das Buchungsprodukt und die Nährstoffwerte ein.");
        knopf(d, "neu(0)")->click();
        // The refused booking must not create the year file.
        EXPECT_FALSE(QFile::exists(pfad("2007.hof")));

        // Picking from the list does not fire on its own here, so `produktgewaehlt` is called to
        // copy the catalogue values into the boxes.
        kom(d)->setCurrentIndex(7);  // Mastschweine, 10 kg N per animal
        d->produktgewaehlt();
        EXPECT_EQ(t(d, 4)->text(), "   10.00");
        // Leaving box 4 runs the calculation, which fills the total labels.
        eingeben(d, 4, t(d, 4)->text());
        EXPECT_EQ(label(d, "bezges(0)")->text(), "  300.00");
        EXPECT_EQ(label(d, "bezges(1)")->text(), "    0.00");
        knopf(d, "neu(0)")->click();
        EXPECT_EQ(d->buchungsanzahl(), 1);
        ASSERT_EQ(li(d)->count(), 1);
        // The list row repeats the booking: the padded product, a 10-space date, the five numbers,
        // padding, and the booking number at the end.
        EXPECT_EQ(li(d)->item(0)->text(), "Mastschweine" + QString(13, ' ') + " " + QString(10, ' ') +
                                              "   100.00   10.00   20.00   300.00" + QString(27, ' ') + "    1");
        EXPECT_EQ(label(d, "bezsummeli")->text(), QString("Summe (1 Buchungen)").leftJustified(61) + "   300.00");
        EXPECT_TRUE(knopf(d, "bilanz(0)")->isEnabled());
        // the loss boxes keep their defaults; nothing to ask at close
    });
    EXPECT_EQ(datei("2007.ho1").left(5), QByteArray(" 1 \r\n"));
    // One booking is exactly one 83-byte record.
    EXPECT_EQ(datei("2007.hof").size(), 83);
    const QList<Hoftorbuchung> b = hoftorbuchungenlesen("2007", 1);
    EXPECT_EQ(b[0].summe[0], 300.0f);
    EXPECT_EQ(b[0].summe[1], 0.0f);
    EXPECT_EQ(b[0].produkt.trimmed(), "Mastschweine");
}

TEST_F(HoftorfensterTest, TiereGesamtgewichtUndKatalogzeileDerBuchung) {
    zustand(0, 17);
    oeffnen([&](D_Hoftorbilanz* d) {
        kom(d)->setCurrentIndex(0);
        d->produktgewaehlt();
        kom(d)->setEditText("Schweine");
        eingeben(d, 1, "10");
        eingeben(d, 2, "2.5");
        // 10 animals of 2.5 dt each give 25 dt total in box 3, and at 2.56 N per dt that is 64.00
        // N.
        EXPECT_EQ(t(d, 3)->text(), "  25.00");
        EXPECT_EQ(label(d, "bezges(0)")->text(), "   64.00");
        eingeben(d, 4, "3");  // a changed content replaces the catalogue line
        knopf(d, "neu(0)")->click();
        // Saving with a changed content rewrites that product's catalogue line, here N 3.00
        // instead of 2.56.
        EXPECT_EQ(kom(d)->itemText(0), "Schweine" + QString(17, ' ') + " " + "    3.00    1.17    0.24    0.00");
        kom(d)->setEditText("Wildschweine");
        eingeben(d, 1, "1");
        eingeben(d, 2, "1");
        knopf(d, "neu(0)")->click();
        EXPECT_EQ(kom(d)->count(), 15);
        EXPECT_TRUE(kom(d)->itemText(14).startsWith("Wildschweine "));
    });
    QStringList katalog = hoftorkatalogzeilen(0);
    EXPECT_EQ(katalog.size(), 15);
    EXPECT_TRUE(katalog[0].startsWith("Schweine" + QString(17, ' ') + " " + "    3.00"));
}

TEST_F(HoftorfensterTest, LoeschenHaeltJedeZeileBeiIhrerBuchung) {
    zustand(7, 17);
    oeffnen([&](D_Hoftorbilanz* d) {
        for (int i = 1; i <= 5; ++i) buchen(d, QString("Dünger %1").arg(i), QString::number(i));
        ASSERT_EQ(li(d)->count(), 5);
        // Picking a row loads that booking, so the product box shows "Dünger 3".
        li(d)->setCurrentRow(2);
        EXPECT_EQ(kom(d)->currentText(), "Dünger 3");
        EXPECT_TRUE(knopf(d, "löschen")->isEnabled());
        dialoge.frage("Soll die markierte Buchung wirklich gelöscht werden?", Antwort::Ja);
        knopf(d, "löschen")->click();
        EXPECT_EQ(d->buchungsanzahl(), 4);
        ASSERT_EQ(li(d)->count(), 4);
        for (int r = 0; r < 4; ++r) {
            li(d)->setCurrentRow(r);
            const QString produkt = kom(d)->currentText();
            EXPECT_TRUE(li(d)->item(r)->text().startsWith(produkt)) << produkt.toStdString();
            // The booking number starts at column 101 and is renumbered 1 to 4 after the delete.
            EXPECT_EQ(li(d)->item(r)->text().mid(101), QString::number(r + 1));
        }
        // "Ändern" on the row after the deleted one changes that booking
        li(d)->setCurrentRow(2);
        EXPECT_EQ(kom(d)->currentText(), "Dünger 4");
        eingeben(d, 1, "40");
        knopf(d, "neu(1)")->click();
        // Row 2 is now the fourth booking, so "Ändern" writes record index 2; record index 3 still
        // holds "Dünger 5".
        EXPECT_EQ(hoftorbuchungenlesen("2007", 4)[2].menge[0], 40.0f);
        EXPECT_EQ(hoftorbuchungenlesen("2007", 4)[3].produkt.trimmed(), "Dünger 5");
    });
    EXPECT_EQ(datei("2007.ho1").left(5), QByteArray(" 4 \r\n"));
    // As in the storage test, the year file keeps all five records after the delete; only the
    // count drops to 4.
    EXPECT_EQ(datei("2007.hof").size(), 5 * 83);
}

TEST_F(HoftorfensterTest, SortiertNachDatumUndKategorieBleibtBeimJahreswechsel) {
    zustand(9, 17);
    oeffnen([&](D_Hoftorbilanz* d) {
        const QStringList daten = {"05.01.2008", "20.12.2007", ""};
        for (const QString& datum : daten) {
            // The date is put into the product name so the sorted order can be read from the list.
            kom(d)->setEditText("Erbsen " + datum);
            eingeben(d, 0, datum);
            eingeben(d, 1, "1");
            eingeben(d, 2, "1");
            eingeben(d, 4, "1");
            knopf(d, "neu(0)")->click();
        }
        knopf(d, "sortieren(0)")->click();
        QStringList ist;
        for (int r = 0; r < li(d)->count(); ++r) ist << li(d)->item(r)->text().left(25).trimmed();
        // Sorting by date puts the empty date first, then 2007 before 2008.
        EXPECT_EQ(ist, QStringList({"Erbsen", "Erbsen 20.12.2007", "Erbsen 05.01.2008"}));
        jahrwaehlen(d, "2008");
        // The year change keeps category 9 and shows the empty list of 2008 with its header.
        EXPECT_EQ(d->kategorie(), 9);
        EXPECT_EQ(li(d)->count(), 0);
        EXPECT_EQ(label(d, "bezli")->text(), "Leguminosen               Datum         Anbau Ertr/ha  Ertrag     GesN");
    });
}

TEST_F(HoftorfensterTest, SchliessenMitDatenFragtAuchUeberDieTitelleiste) {
    zustand(0, 17);
    oeffnen([&](D_Hoftorbilanz* d) {
        eingeben(d, 0, "1.2.2007");
        // A short date is widened to two-digit day and month.
        EXPECT_EQ(t(d, 0)->text(), "01.02.2007");
        dialoge.frage("In der Eingabemaske sind noch Daten enthalten!", Antwort::Nein);
        d->close();
        // Answering "Nein" to the entered-data question keeps the dialog open.
        EXPECT_TRUE(d->isVisible());
        kom(d)->setCurrentIndex(1);  // a catalogue change
        // Removing a catalogue entry counts as a change, so closing asks once more.
        kom(d)->removeItem(13);
        dialoge.frage("Trotzdem beenden?", Antwort::Ja);
        d->close();
        EXPECT_FALSE(d->isVisible());
    });
    // The catalogue is saved at close with the entry removed.
    EXPECT_EQ(hoftorkatalogzeilen(0).size(), 13);
    // The state keeps category 0 and position 17.
    EXPECT_EQ(datei("VHOFTOR.ST6"), QByteArray(" 0 \r\n 17 \r\n"));
}

TEST_F(HoftorfensterTest, UebersichtenPruefenAnzahlUndFlaeche) {
    zustand(7, 17);
    oeffnen([&](D_Hoftorbilanz* d) {
        dialoge.frage("Im aktuellen Wirtschaftsjahr wurden keine Buchungen gefunden!", Antwort::Ok);
        t(d, 8)->setText("0");
        // The button is disabled with no bookings, so the overview is called directly to reach the
        // "no bookings" message.
        d->bilanz(0);
        buchen(d, "NPK", "20");
        // An area of zero, empty or not a number is refused before any list opens.
        for (const char* flaeche : {"0", "", "abc"}) {
            t(d, 8)->setText(flaeche);
            dialoge.frage("Die zu berechnende Schlaggröße muß größer als 0 sein", Antwort::Abbrechen);
            knopf(d, "bilanz(2)")->click();
        }
        t(d, 8)->setText("12,50");
        Listeninhalt liste;
        // The overview is written to gridli.txt, and the list window opened next reads it.
        fenster.dann("A_Zwischenliste", [&](QDialog* z) {
            ASSERT_TRUE(listelesen(pfad("gridli.txt"), liste));
            z->reject();
        });
        knopf(d, "bilanz(0)")->click();
        ASSERT_EQ(liste.zeilen.size(), 16);
        EXPECT_EQ(liste.zeilen[0].value(0), "Nährstoffbilanz 2007");
        EXPECT_EQ(liste.zeilen[1].value(0), "Bew. Fläche 12,50 ha");
        EXPECT_EQ(liste.zeilen[11].value(0), "Zufuhr Mineraldünger");
        // Mineral fertiliser in: 200 kg N on 12.50 ha is 16.00 per ha.
        EXPECT_EQ(liste.zeilen[11].value(1), "16,00");
        EXPECT_EQ(liste.zeilen[11].value(5), "200,00");

        // The product overview first asks about sorting by product. Cancelling still opens the
        // list.
        dialoge.frage("werden die Datensätze Produkt-Sortiert", Antwort::Abbrechen);
        fenster.dann("A_Zwischenliste", [&](QDialog* z) {
            ASSERT_TRUE(listelesen(pfad("gridli.txt"), liste));
            z->reject();
        });
        knopf(d, "bilanz(1)")->click();
        // Three title rows plus one category group: heading, product, SUMME and blank.
        EXPECT_EQ(liste.zeilen.size(), 3 + 4);
        EXPECT_EQ(liste.zeilen[3].value(0), "ZUFUHR MINERALDÜNGER");
    });
    // The area used for the overview is saved with the count.
    EXPECT_EQ(datei("2007.ho1"), QByteArray(" 1 \r\n12,50\r\n"));
}

TEST_F(HoftorfensterTest, BeschaedigteJahresdateiMeldetUndSchreibtNichts) {
    zustand(7, 17);
    QFile f(pfad("2007.hof"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100, 'x'));
    f.close();
    QFile z(pfad("2007.ho1"));
    ASSERT_TRUE(z.open(QIODevice::WriteOnly));
    z.write("abc\r\n");
    z.close();
    // A count that is not a number is reported at opening with the count file's name, and the
    // dialog starts with no bookings.
    dialoge.meldung("2007.ho1 ist beschädigt");
    oeffnen([&](D_Hoftorbilanz* d) {
        EXPECT_EQ(d->buchungsanzahl(), 0);
        kom(d)->setEditText("NPK");
        eingeben(d, 1, "1");
        eingeben(d, 4, "1");
        dialoge.meldung("nichts gespeichert");
        knopf(d, "neu(0)")->click();
        EXPECT_EQ(li(d)->count(), 0);
        d->maskeleeren();
    });
    // Saving failed, so both damaged files are left as they were.
    EXPECT_EQ(datei("2007.hof"), QByteArray(100, 'x'));
    EXPECT_EQ(datei("2007.ho1"), QByteArray("abc\r\n"));

    // a year file without its count file counts as empty
    QFile::remove(pfad("2007.ho1"));
    dialoge.meldung("fehlt die Datei");
    // A missing count file gives a message and zero bookings rather than reading the year file.
    oeffnen([&](D_Hoftorbilanz* d) { EXPECT_EQ(d->buchungsanzahl(), 0); });
}

}  // namespace
