/*
 * Tests the text output window that `textausgabezeigen` opens for the file named in
 * `ausgabedatei`. It covers the title and loading, truncation of long texts with a warning, and
 * page breaks at "#" lines. "dateidrucken" prints the whole file and "drucken" prints the edited
 * text; the printed pages are read back through `pdfseiten` from `drucke`. The last tests check
 * how the font, margin and print settings in `einstellwerte` are read on opening and written back
 * on closing. Expected messages are queued on `dialoge` before the call that shows them.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "core/A_Textausgabe.h"
#include "core/globale.h"
#include "tevtest.h"
#include "platform/textdatei.h"

namespace {
class TextausgabeTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        // Setting 52 is the shown font size. The size test shows that it is kept within 10 to 30
        // on opening.
        einstellwerte[52] = 10;
    }
    // Shows `datei` in the text window and works it with `aktion` (the window stays open for
    // the action to close it; an open window is closed by its frame afterwards).
    void zeige(const QString& datei, std::function<void(A_Textausgabe*)> aktion) {
        ausgabedatei = datei;
        // The handler must be registered before `textausgabezeigen` runs, because it acts on the
        // window while the call is still open.
        fenster.dann("A_Textausgabe", [aktion](QDialog* d) {
            aktion(static_cast<A_Textausgabe*>(d));
            if (d->isVisible()) d->reject();
        });
        textausgabezeigen(nullptr);
    }
    static void klick(QWidget* d, const char* name) {
        // Buttons are found by object name. A failed ASSERT leaves only this helper, so the
        // failure message names the button.
        auto* k = d->findChild<QAbstractButton*>(name);
        ASSERT_TRUE(k) << name;
        k->click();
    }
    static QString text(QWidget* d) { return d->findChild<QPlainTextEdit*>("t")->toPlainText(); }
};
}  // namespace

TEST_F(TextausgabeTest, ZeigtDieDateiUnterIhremNamen) {
    // Three lines, the last one empty. The window shows them with LF, so the text ends in two line
    // feeds.
    ASSERT_TRUE(textdateischreiben(pfad("S_INFOS.TXT"), {"Schlag:   Acker", "Größe", ""}));
    zeige("S_INFOS.TXT", [](A_Textausgabe* d) {
        EXPECT_EQ(d->windowTitle(), "Listen-Ausgabe S_INFOS.TXT");
        EXPECT_EQ(text(d), "Schlag:   Acker\nGröße\n\n");
        EXPECT_EQ(d->findChild<QComboBox*>("kom")->currentText(), "Courier New");
    });
    EXPECT_TRUE(uebergabetext.isEmpty());
}

TEST_F(TextausgabeTest, FehlendeUndUnlesbareDateiSchliessenNurDasFenster) {
    ausgabedatei = "fehlt.txt";
    // The message for the missing file names it in capitals. The folder message below keeps the
    // name as given.
    dialoge.meldung(
        "Die Datei FEHLT.TXT, aus der eine Datei LISTE1.TXT (für den Listen-Editor) generiert wird, existiert nicht");
    textausgabezeigen(nullptr);
    ASSERT_TRUE(QDir(programmpfad).mkdir("ordner.txt"));
    ausgabedatei = "ordner.txt";
    dialoge.meldung("Die Datei ordner.txt kann nicht gelesen werden.");
    textausgabezeigen(nullptr);
    // Neither case opened the window.
    EXPECT_TRUE(fenster.gezeigt.isEmpty());
}

TEST_F(TextausgabeTest, LangeDateiWirdGekuerztUndDateiDruckenDrucktAlles) {
    // 400 lines of 99 characters: with CR LF 101 each, 40,400 in all.
    QStringList zeilen;
    // Each line is numbered with three digits and padded with 'x' to 99 characters.
    for (int i = 1; i <= 400; ++i)
        zeilen << QStringLiteral("Zeile %1 ").arg(i, 3, 10, QLatin1Char('0')).leftJustified(99, 'x');
    ASSERT_TRUE(textdateischreiben(pfad("LANG.TXT"), zeilen));
    dialoge.meldung(
        "Der Text ist über 32 kB groß. Es ist deshalb u.U. nicht alles im Textfeld enthalten. Beim Ausdruck mit 'Datei "
        "drucken' werden trotzdem alle Daten ausgedruckt!");
    zeige("LANG.TXT", [](A_Textausgabe* d) {
        const QString t = text(d);
        // 317 lines make 32,017 characters, the first text of 32,000 or more.
        EXPECT_EQ(t.count('\n'), 317);
        EXPECT_TRUE(t.contains("Zeile 317"));
        EXPECT_FALSE(t.contains("Zeile 318"));
        klick(d, "dateidrucken");
    });
    // The warning is shown with the prefix "ACHTUNG:" and an empty line before its text.
    EXPECT_EQ(dialoge.gezeigt.value(0).text.left(15), "ACHTUNG:\r\n\r\nDer");
    // The file print holds both the first and the 400th line, so it is not cut like the window
    // text.
    const QString alles = pdfseiten(drucke.value(0)).join("");
    EXPECT_TRUE(alles.contains("Zeile 001"));
    EXPECT_TRUE(alles.contains("Zeile 400"));

    // Exactly 32,000 characters: no warning.
    zeilen.clear();
    // 320 lines of 98 characters plus CR LF give exactly 32,000 characters. No message is queued,
    // and the window shows all 320 × 99 characters with LF.
    for (int i = 0; i < 320; ++i) zeilen << QString(98, 'y');
    ASSERT_TRUE(textdateischreiben(pfad("GENAU.TXT"), zeilen));
    zeige("GENAU.TXT", [](A_Textausgabe* d) { EXPECT_EQ(text(d).size(), 320 * 99); });
}

TEST_F(TextausgabeTest, RautenzeilenBrechenSeitenUm) {
    ASSERT_TRUE(textdateischreiben(pfad("SEITEN.TXT"), {"erste", "#", "zweite", "  #  ", "noch zweite"}));
    einstellwerte[10] = 4;
    zeige("SEITEN.TXT", [](A_Textausgabe* d) {
        klick(d, "dateidrucken");  // " # " breaks too
        klick(d, "drucken");       // only "#" breaks; " # " is printed
    });
    const QStringList datei = pdfseiten(drucke.value(0));
    // Both marker lines, "#" and "  #  ", start a new page, and neither is printed.
    ASSERT_EQ(datei.size(), 3);
    EXPECT_TRUE(datei[0].contains("erste"));
    EXPECT_TRUE(datei[1].contains("zweite"));
    EXPECT_TRUE(datei[2].contains("noch zweite"));
    EXPECT_FALSE(datei.join("").contains("#"));
    const QStringList text = pdfseiten(drucke.value(1));
    // Printing the window text breaks only at the bare "#", so "  #  " appears on the second page.
    ASSERT_EQ(text.size(), 2);
    EXPECT_TRUE(text[1].contains("#"));
    EXPECT_TRUE(text[1].contains("noch zweite"));
    QStringList druckauf;
    ASSERT_TRUE(textdateilesen(pfad("DRUCKAUF.TXT"), druckauf));
    // DRUCKAUF.TXT keeps all five lines, markers included, with a final line end.
    EXPECT_EQ(druckauf, (QStringList{"erste", "#", "zweite", "  #  ", "noch zweite", ""}));
}

TEST_F(TextausgabeTest, GeaenderterTextWirdGedruckt) {
    ASSERT_TRUE(textdateischreiben(pfad("X.TXT"), {"alt"}));
    zeige("X.TXT", [](A_Textausgabe* d) {
        // The edited text, not the file, is printed and breaks at its "#" line.
        d->findChild<QPlainTextEdit*>("t")->setPlainText("neu\n#\nzwei");
        klick(d, "drucken");
    });
    const QStringList seiten = pdfseiten(drucke.value(0));
    ASSERT_EQ(seiten.size(), 2);
    EXPECT_TRUE(seiten[0].contains("neu"));
    EXPECT_TRUE(seiten[1].contains("zwei"));
}

TEST_F(TextausgabeTest, EinstellungenBeimLadenUndSchliessen) {
    ASSERT_TRUE(textdateischreiben(pfad("X.TXT"), {"x"}));
    struct Fall {
        int s52, gezeigt;
    };
    // Sizes below 10 are raised to 10 and sizes above 30 lowered to 30. A size in between is kept.
    for (const Fall f : {Fall{6, 10}, Fall{40, 30}, Fall{12, 12}}) {
        einstellwerte[52] = f.s52;
        zeige("X.TXT", [&](A_Textausgabe* d) {
            EXPECT_EQ(d->findChild<QLabel*>("größe")->text(), QString::number(f.gezeigt)) << f.s52;
            EXPECT_EQ(d->findChild<QPlainTextEdit*>("t")->font().pointSize(), f.gezeigt);
        });
    }

    einstellwerte[10] = 25;
    einstellwerte[11] = 1;
    einstellwerte[52] = 12;
    zeige("X.TXT", [](A_Textausgabe* d) {
        // Setting 10 is shown as at most 20 here, and setting 11 at 1 ticks kon(0) and makes the
        // text bold.
        EXPECT_EQ(d->findChild<QLineEdit*>("tz")->text(), "20");
        EXPECT_TRUE(d->findChild<QCheckBox*>("kon(0)")->isChecked());
        EXPECT_TRUE(d->findChild<QPlainTextEdit*>("t")->font().bold());
        // Each plus5(0) click lowers the size: 12 → 7, then the second click stops at 4. plus1(1)
        // then gives 5, the value stored in setting 52.
        klick(d, "plus5(0)");
        EXPECT_EQ(d->findChild<QLabel*>("größe")->text(), "7");
        klick(d, "plus5(0)");
        EXPECT_EQ(d->findChild<QLabel*>("größe")->text(), "4");
        klick(d, "plus1(1)");
        klick(d, "kon(1)");
        EXPECT_TRUE(d->findChild<QPlainTextEdit*>("t")->font().italic());
        auto* tz = d->findChild<QLineEdit*>("tz");
        tz->setFocus();
        // The negative margin becomes 0 when the field loses focus. "runter" keeps it at 0, and
        // two "hoch" clicks make it 2, as stored in setting 10.
        tz->setText("-3");
        d->findChild<QPlainTextEdit*>("t")->setFocus();
        EXPECT_EQ(tz->text(), "0");
        klick(d, "runter");
        EXPECT_EQ(tz->text(), "0");
        klick(d, "hoch");
        klick(d, "hoch");
        klick(d, "druckformat(1)");
        klick(d, "abbv");
    });
    // Closing with "abbv" writes 10 = 2, 11 = 1, 13 = 1, 52 = 5 and 18 = 1.
    EXPECT_EQ(einstellwerte[10], 2);
    EXPECT_EQ(einstellwerte[11], 1);
    EXPECT_EQ(einstellwerte[13], 1);
    EXPECT_EQ(einstellwerte[52], 5);
    EXPECT_EQ(einstellwerte[18], 1);

    // Closed by its frame: only the orientation, stored at its click, stays.
    zeige("X.TXT", [](A_Textausgabe* d) {
        klick(d, "druckformat(0)");
        klick(d, "kon(0)");
    });
    EXPECT_EQ(einstellwerte[18], 0);
    EXPECT_EQ(einstellwerte[11], 1);
}

TEST_F(TextausgabeTest, EnterImTextfeldGehtNachDemUmbruchWeiter) {
    ASSERT_TRUE(textdateischreiben(pfad("X.TXT"), {"ab"}));
    zeige("X.TXT", [](A_Textausgabe* d) {
        // The window is made active so that focus is real and `hasFocus` shows whether Return
        // moved it away.
        d->activateWindow();
        auto* t = d->findChild<QPlainTextEdit*>("t");
        t->setFocus();
        t->moveCursor(QTextCursor::End);
        QTest::keyClick(t, Qt::Key_Return);
        EXPECT_EQ(t->toPlainText(), "ab\n\n");
        EXPECT_FALSE(t->hasFocus());
    });
}
