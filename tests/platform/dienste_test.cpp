/*
 * Checks platform services. Text files are written and read in Windows-1252 with CR LF. Scripted
 * answers are given to questions, input boxes, messages and modal windows in the order they were
 * queued. Enter moves the focus on and fires leave handlers. The month calendar of a date box
 * opens, is placed and closes.
 */
#include <QCalendarWidget>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScreen>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/kalender.h"
#include "platform/textdatei.h"
#include "core/tevfenster.h"
#include "kalenderpruefung.h"
#include "tevtest.h"

using DiensteTest = TevTest;

// Every line ends with CR LF, the last one too, and an empty line is a bare CR LF. Reading decodes
// the same lines back, and reading a missing file returns false.
TEST_F(DiensteTest, TextdateienSindWindows1252MitCrLf) {
    const QString p = pfad("probe.txt");
    ASSERT_TRUE(textdateischreiben(p, {"Grüße €", "", "Ende"}));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Gr\xFC\xDF"
                                      "e \x80\r\n\r\nEnde\r\n"));
    QStringList zeilen;
    ASSERT_TRUE(textdateilesen(p, zeilen));
    EXPECT_EQ(zeilen, QStringList({"Grüße €", "", "Ende"}));
    // A character outside Windows-1252 is written as "?".
    EXPECT_EQ(nachwindows1252("Ω"), QByteArray("?"));
    EXPECT_FALSE(textdateilesen(pfad("fehlt.txt"), zeilen));
}

TEST_F(DiensteTest, SkripteBeantwortenMeldungenUndFensterDerReiheNach) {
    // The input answer queued under "Name" is taken by the box prompted "Name des Mandanten".
    // gezeigt records all three dialogs in order.
    dialoge.frage("Speichern?", Antwort::Nein).eingabe("Name", "Nordhof").meldung("fertig");
    EXPECT_EQ(frage("Speichern?"), Antwort::Nein);
    EXPECT_EQ(eingabefeld("Name des Mandanten"), "Nordhof");
    meldung("fertig");
    EXPECT_EQ(dialoge.gezeigt.size(), 3);

    struct Oeffner : QWidget, Aktivierbar {
        int aktiviert = 0;
        void aktivieren() override { ++aktiviert; }
    } oeffner;
    TevFenster kind("K_Probe");
    auto* feld = new QLineEdit(&kind);
    feld->setObjectName("Text1");
    auto* zweites = new QLineEdit(&kind);
    zweites->setObjectName("Text2");
    auto* lay = new QVBoxLayout(&kind);
    lay->addWidget(feld);
    lay->addWidget(zweites);
    int verlassen = 0;
    // The leave handler of Text1 must fire once, when Enter takes the focus to Text2.
    kind.beimverlassen(feld, [&] { ++verlassen; });
    kind.steuerelementeeinrichten();
    // fenster.dann acts on the modal window named K_Probe once it is shown: it types into Text1,
    // presses Enter, checks the focus and accepts.
    fenster.dann("K_Probe", [&](QDialog* d) {
        auto* t1 = d->findChild<QLineEdit*>("Text1");
        t1->setFocus();
        QTest::keyClicks(t1, "12");
        QTest::keyClick(t1, Qt::Key_Return);  // Enter moves on like Tab
        EXPECT_TRUE(d->findChild<QLineEdit*>("Text2")->hasFocus());
        d->accept();
    });
    EXPECT_EQ(zeigemodal(&kind, &oeffner), QDialog::Accepted);
    EXPECT_EQ(oeffner.aktiviert, 1);
    EXPECT_EQ(verlassen, 1);
}

// The month calendar of a date box opens as a window of its own at its full size beside the box,
// on the screen wherever the small dialog of the box stands; it closes again on its button, on
// Escape, and on a character typed, which goes into the box.
TEST_F(DiensteTest, MonatskalenderGanzAmDatumsfeldAufDemSchirm) {
    QDialog d;
    d.setObjectName("K_Probe");
    auto* datum = new QLineEdit(&d);
    datum->setObjectName("t(0)");
    auto* anderes = new QLineEdit(&d);
    anderes->setObjectName("t(1)");
    auto* lay = new QHBoxLayout(&d);
    lay->addWidget(datum);
    lay->addWidget(anderes);
    // monatskalender creates the calendar named "calend" for the dialog, hidden until it is
    // toggled.
    QCalendarWidget* kalender = monatskalender(&d);
    EXPECT_EQ(kalender->objectName(), "calend");
    EXPECT_FALSE(kalender->isVisible());
    d.resize(d.minimumSizeHint());
    d.show();
    QApplication::setActiveWindow(&d);
    const QRect schirm = d.screen()->availableGeometry();
    // Three corners of the available screen area: top left, bottom right and top right. The
    // calendar must be placed beside the box wherever the dialog stands.
    const QPoint ecken[] = {schirm.topLeft(), QPoint(schirm.right() - d.width(), schirm.bottom() - d.height()),
                            QPoint(schirm.right() - d.width(), schirm.top())};
    for (const QPoint ecke : ecken) {
        SCOPED_TRACE(testing::Message() << "Dialog bei " << ecke.x() << "," << ecke.y());
        d.move(ecke);
        QApplication::processEvents();
        anderes->setFocus();
        // The first toggle opens the calendar, and kalenderfehler returns an empty text when its
        // placement checks pass. The second toggle closes it again.
        monatskalenderumschalten(kalender, datum);
        EXPECT_EQ(kalenderfehler(kalender, datum), "");
        monatskalenderumschalten(kalender, datum);
        EXPECT_FALSE(kalender->isVisible());
    }
    monatskalenderumschalten(kalender, datum);
    // Escape on the focused calendar closes it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(kalender->isVisible());
    datum->setText("01.02.");
    // The cursor goes to the end of "01.02.", so the typed "2" is appended there and not typed
    // into the other box.
    datum->end(false);
    monatskalenderumschalten(kalender, datum);
    nutzertippt("2");
    EXPECT_FALSE(kalender->isVisible());
    EXPECT_EQ(datum->text(), "01.02.2");
    EXPECT_EQ(anderes->text(), "");
}
