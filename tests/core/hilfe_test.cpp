#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/H_Hilfe.h"
#include "core/globale.h"
#include "platform/textdatei.h"
#include "tevtest.h"

using HilfeTest = TevTest;

TEST(Hilfeabschnitt, Abschnittsregeln) {
    const QStringList datei = {
        "Vorspann",  "A_Fenster",     "",          "Titel A", "Zeile 1", "",           "B_Fenster", "Zeile 2",
        "#ende#",    "außerhalb",     "a_fenster", "klein",   "#ende#",  "A_Fenster ", "falsch",    "#ende#",
        "A_Fenster", "Zweiter Titel", "Zeile 3",   "#ende#",  "Offen",   "Titel O",    "Rest",      "#ende",
    };
    struct Fall {
        const char* thema;
        const char* titel;
        QString text;
    };
    const Fall faelle[] = {
        // an empty line after the key line: the next line is the title; another key line is text;
        // a second section of the same key adds its lines (its title line too) to the text
        {"A_Fenster", "Titel A", "Zeile 1\r\n\r\nB_Fenster\r\nZeile 2\r\nZweiter Titel\r\nZeile 3\r\n"},
        {"a_fenster", "klein", ""},
        {"Unbekannt", "", ""},
        {"Offen", "Titel O", "Rest\r\n#ende\r\n"},  // without "#ende#" the rest of the file is text
    };
    for (const auto& f : faelle) {
        const Hilfeabschnitt a = hilfeabschnitt(datei, f.thema);
        EXPECT_EQ(a.titel, f.titel) << f.thema;
        EXPECT_EQ(a.text, f.text) << f.thema;
    }
}

TEST_F(HilfeTest, FensterZeigtDenAbschnitt) {
    ASSERT_TRUE(hilfedateianlegen());
    QStringList zeilen;
    ASSERT_TRUE(textdateilesen(pfad("HILFETEV7.HLP"), zeilen));
    QFile roh(pfad("HILFETEV7.HLP"));
    ASSERT_TRUE(roh.open(QIODevice::ReadOnly));
    const QByteArray bytes = roh.readAll();
    EXPECT_TRUE(
        bytes.contains("Hilfe_D\xfc"
                       "ngeplanung\r\n"));  // Windows-1252, CR LF

    fenster.dann("H_Hilfe", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Hilfe zu: Düngeplanung");
        auto* t = d->findChild<QPlainTextEdit*>("t");
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->toPlainText().startsWith("Düngevorschläge berechnen"));
        const QString vorher = t->toPlainText();
        QTest::keyClicks(t, "xyz");
        EXPECT_EQ(t->toPlainText(), vorher);
        d->findChild<QPushButton*>("ok")->click();
    });
    fenster.dann("H_Hilfe", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Hilfe zu: ");
        EXPECT_EQ(d->findChild<QPlainTextEdit*>("t")->toPlainText(), "");
        // Escape in the text box closes the window as it does elsewhere.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
        QApplication::sendEvent(d->findChild<QPlainTextEdit*>("t"), &esc);
        EXPECT_FALSE(d->isVisible());
        if (d->isVisible()) d->accept();
    });
    hilfezeigen("Hilfe_Düngeplanung", nullptr);
    EXPECT_EQ(hilfethema, "Hilfe_Düngeplanung");
    hilfezeigen("Gibt_es_nicht", nullptr);

    // Every key of the help menu and every window with a help button has its section.
    for (const char* k : {"Hilfe_Startmenue", "Hilfe_Wieanfangen", "Hilfe_Wiemacheich", "Hilfe_Optionen",
                          "Hilfe_Schläge", "Hilfe_Maßnahmen", "Hilfe_Sammelbuchungen", "Hilfe_Berichte",
                          "Hilfe_Düngeplanung", "Hilfe_Verwaltung", "S_Mandant", "E_Einstellungen"})
        EXPECT_FALSE(hilfeabschnitt(zeilen, k).text.isEmpty()) << k;
}

TEST_F(HilfeTest, VorhandeneDateiBleibtFehlendeWirdGemeldet) {
    ASSERT_TRUE(textdateischreiben(pfad("HILFETEV7.HLP"), {"X", "Eigener Titel", "eigen", "#ende#"}));
    ASSERT_TRUE(hilfedateianlegen());
    QStringList zeilen;
    ASSERT_TRUE(textdateilesen(pfad("HILFETEV7.HLP"), zeilen));
    EXPECT_EQ(zeilen.size(), 4);

    QFile::remove(pfad("HILFETEV7.HLP"));
    dialoge.meldung("Die Hilfedatei " + programmpfad + "HILFETEV7.HLP existiert nicht!");
    hilfezeigen("X", nullptr);  // no window
}
