// What the booking windows share through their base, window by window: where the calendar of
// the booking date opens and what closes it, the tab order after the last box, and Enter.
#include <QCalendarWidget>
#include <functional>

#include "bookings/M_Massnahmen_Bodenbearbeitung.h"
#include "bookings/M_Massnahmen_Duengung.h"
#include "bookings/M_Massnahmen_Ernte.h"
#include "bookings/M_Massnahmen_Pacht.h"
#include "bookings/M_Massnahmen_Pflanzenschutz.h"
#include "bookings/M_Massnahmen_Saat.h"
#include "bookings/M_Massnahmen_Schlagkosten.h"
#include "buchungsfenstertest.h"
#include "kalenderpruefung.h"

namespace {

class Buchungsfenstergemeinsam : public Buchungsfenstertest {
protected:
    using Oeffner = std::function<std::unique_ptr<Buchungsfenster>()>;
    // Wraps the opening of window type F in a function returning the common base, so windows of
    // different types share one table. Each call opens a fresh window; the function captures this
    // and is only usable while the fixture lives.
    template <typename F>
    Oeffner oeffner() {
        return [this] { return std::unique_ptr<Buchungsfenster>(oeffnen<F>()); };
    }
    // The names of `namen` in the order the tab chain reaches them after `von`.
    static QStringList tabfolge(QWidget* von, const QStringList& namen) {
        QStringList gefunden;
        // Walks the focus chain until it returns to the start, ends, or all names are found. Each
        // wanted name is recorded once, in the order first reached. The result equals namen only
        // when the chain reaches them in that order.
        for (QWidget* w = von->nextInFocusChain(); w && w != von && gefunden.size() < namen.size();
             w = w->nextInFocusChain())
            if (namen.contains(w->objectName()) && !gefunden.contains(w->objectName())) gefunden << w->objectName();
        return gefunden;
    }
};

}  // namespace

TEST_F(Buchungsfenstergemeinsam, KalenderStehtGanzAmDatumsfeldUndTippenSchliesstIhn) {
    struct Fall {
        const char* fenster;
        Oeffner oeffnen;
    };
    const Fall faelle[] = {
        {"Pflanzenschutz", oeffner<M_Massnahmen_Pflanzenschutz>()},
        {"Düngung", oeffner<M_Massnahmen_Duengung>()},
        {"Saat", oeffner<M_Massnahmen_Saat>()},
        {"Ernte", oeffner<M_Massnahmen_Ernte>()},
        {"Bodenbearbeitung", oeffner<M_Massnahmen_Bodenbearbeitung>()},
        {"Pacht", oeffner<M_Massnahmen_Pacht>()},
        {"Schlagkosten", oeffner<M_Massnahmen_Schlagkosten>()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fenster);
        auto w = f.oeffnen();
        auto* calend = kind<QCalendarWidget>(w.get(), "calend");
        QLineEdit* datum = kind(w.get(), "t(0)");
        // Opens the calendar, which should stand at the date box.
        klick(w.get(), "calender(0)");
        EXPECT_EQ(kalenderfehler(calend, datum), "");
        // Any character typed into the date box closes it, also one the box does not take.
        datum->setFocus(Qt::OtherFocusReason);
        const QString vorher = datum->text();
        QTest::keyClick(datum, Qt::Key_X);
        EXPECT_FALSE(calend->isVisible());
        EXPECT_EQ(datum->text(), vorher);
        // Two clicks on the button open the calendar and close it again.
        klick(w.get(), "calender(0)");
        klick(w.get(), "calender(0)");
        EXPECT_FALSE(calend->isVisible());
    }
}

TEST_F(Buchungsfenstergemeinsam, TabfolgeNachDemLetztenFeld) {
    struct Fall {
        const char* fenster;
        Oeffner oeffnen;
        const char* letztes;
        QStringList folge;
    };
    // Each window has its own row of buttons after the last field. Düngung reaches ok(2) and the
    // sewage-sludge box right after ok(0), while Saat reaches ok(1) before ok(2).
    const Fall faelle[] = {
        {"Düngung",
         oeffner<M_Massnahmen_Duengung>(),
         "kom(14)",
         {"ok(0)", "ok(2)", "konklärschlamm", "konverteilen(0)", "konverteilen(1)", "ok(1)", "abbrechen",
          "cmdanbauplan"}},
        {"Saat",
         oeffner<M_Massnahmen_Saat>(),
         "t(1)",
         {"ok(0)", "konverteilen(0)", "konverteilen(1)", "ok(1)", "ok(2)", "abbrechen", "cmdanbauplan"}},
        {"Ernte",
         oeffner<M_Massnahmen_Ernte>(),
         "t(1)",
         {"ok(0)", "ok(2)", "konverteilen(0)", "konverteilen(1)", "ok(1)", "abbrechen", "cmdletztesaat"}},
        {"Bodenbearbeitung",
         oeffner<M_Massnahmen_Bodenbearbeitung>(),
         "tz(21)",
         {"ok(0)", "ok(2)", "konverteilen(0)", "konverteilen(1)", "ok(1)", "abbrechen"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fenster);
        auto w = f.oeffnen();
        QWidget* letztes = w->findChild<QWidget*>(QString::fromUtf8(f.letztes));
        ASSERT_NE(letztes, nullptr);
        EXPECT_EQ(tabfolge(letztes, f.folge), f.folge);
    }
}

TEST_F(Buchungsfenstergemeinsam, EnterAusDemDatumGehtZurFlaecheAuchVomZahlenblock) {
    // The main Enter key is sent without a modifier and the keypad Enter with KeypadModifier. Both
    // should move the focus from the date box to the area box.
    for (const Qt::KeyboardModifiers taste :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
        auto w = oeffnen<M_Massnahmen_Saat>();
        QLineEdit* datum = kind(w.get(), "t(0)");
        datum->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QTest::keyClick(datum, taste == Qt::NoModifier ? Qt::Key_Return : Qt::Key_Enter, taste);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), kind(w.get(), "tz(0)")) << int(taste);
        // The whole area value is selected, so typing replaces it.
        EXPECT_EQ(kind(w.get(), "tz(0)")->selectedText(), w->tz(0));
    }
}

TEST_F(Buchungsfenstergemeinsam, FeldarbeitsfensterHabenHellgelbeRahmen) {
    const QColor hellgelb(255, 255, 192);
    struct Fall {
        const char* fenster;
        Oeffner oeffnen;
        bool gelb;
    };
    // Saat, Ernte and Bodenbearbeitung fill frames 1, 3 and 4 with light yellow. Düngung leaves
    // them unfilled, so its colour is not checked.
    const Fall faelle[] = {{"Saat", oeffner<M_Massnahmen_Saat>(), true},
                           {"Ernte", oeffner<M_Massnahmen_Ernte>(), true},
                           {"Bodenbearbeitung", oeffner<M_Massnahmen_Bodenbearbeitung>(), true},
                           {"Düngung", oeffner<M_Massnahmen_Duengung>(), false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fenster);
        auto w = f.oeffnen();
        for (const char* rahmen : {"Frame1", "Frame3", "Frame4"}) {
            auto* g = kind<QWidget>(w.get(), rahmen);
            EXPECT_EQ(g->autoFillBackground(), f.gelb) << rahmen;
            if (f.gelb) {
                EXPECT_EQ(g->palette().color(QPalette::Window), hellgelb) << rahmen;
            }
        }
        // The captions and cost labels stand on it; the boxes keep their blue text.
        if (f.gelb) {
            EXPECT_EQ(kind<QLabel>(w.get(), "bezkosten(0)")->palette().color(QPalette::Window), hellgelb);
            EXPECT_EQ(kind(w.get(), "tz(0)")->palette().color(QPalette::Text), QColor(Qt::blue));
        }
    }
}
