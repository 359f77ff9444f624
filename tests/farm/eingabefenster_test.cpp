// What every entry window of the farm records shares: the heading label above the frame and
// the row labels, each name given once.
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSet>
#include <functional>

#include "betriebstest.h"
#include "kalenderpruefung.h"
#include "farm/V_Abschreibungen_Buchen.h"
#include "farm/V_EinVerkauf_Buchen.h"
#include "farm/V_Lagerartikel.h"
#include "farm/V_Lagerbuchungen.h"
#include "farm/V_Termine_Buchen.h"
#include "farm/V_Transportdokumentation_Buchen.h"
#include "farm/V_WartungReperatur_Buchen.h"

namespace {

class Eingabefenster : public Betriebstest {};

template <typename Fenster>
std::unique_ptr<QWidget> bauen(Stammliste* liste) {
    return std::make_unique<Fenster>(liste);
}

TEST_F(Eingabefenster, UeberschriftUndZeilenbeschriftungen) {
    struct Fall {
        const char* tabelle;
        std::function<std::unique_ptr<QWidget>(Stammliste*)> bau;
        const char* ueberschrift;
        QStringList beschriftungen;  // a few row labels that must keep their text
    };
    const Fall faelle[] = {
        {"Ein_Verkauf", bauen<V_EinVerkauf_Buchen>, "Einkauf / Verkauf", {"Datum:", "Kunde:"}},
        {"Abschreibungen", bauen<V_Abschreibungen_Buchen>, "Abschreibungs-Objekt", {"Abschreibungs-Objekt:"}},
        {"Lagerartikel", bauen<V_Lagerartikel>, "Lagerartikel", {"Artikel", "Lieferant:"}},
        {"Lagerbuchungen", bauen<V_Lagerbuchungen>, "Lagerbuchungen", {"Warenausgang:"}},
        {"Termine", bauen<V_Termine_Buchen>, "Termineingabe", {"Wiederholung:"}},
        {"Reperaturkosten", bauen<V_WartungReperatur_Buchen>, "Wartung / Reperaturen", {"Bemerkungen:"}},
        {"Transportdokumentation",
         bauen<V_Transportdokumentation_Buchen>,
         "Lager- und Transportdokumentation",
         {"Bemerkung:", "Feuchte in %:"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tabelle);
        Tabellenliste liste(datenbank, QString::fromUtf8(f.tabelle), QStringLiteral("ID"));
        const std::unique_ptr<QWidget> w = f.bau(&liste);
        const QList<QLabel*> bez = w->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^bez\\(\\d+\\)$")));
        QSet<QString> namen;
        QStringList texte;
        for (QLabel* l : bez) {
            EXPECT_FALSE(namen.contains(l->objectName())) << l->objectName().toStdString();
            namen.insert(l->objectName());
            texte << l->text();
        }
        auto* kopf = w->findChild<QLabel*>(QStringLiteral("bez(13)"));
        ASSERT_NE(kopf, nullptr);
        EXPECT_EQ(kopf->text(), QString::fromUtf8(f.ueberschrift));
        for (const QString& b : f.beschriftungen) EXPECT_TRUE(texte.contains(b)) << b.toStdString();
    }
}

TEST_F(Eingabefenster, JedeTasteImDatumsfeldSchliesstDenKalender) {
    struct Fall {
        const char* tabelle;
        std::function<std::unique_ptr<QWidget>(Stammliste*)> bau;
    };
    const Fall faelle[] = {
        {"Ein_Verkauf", bauen<V_EinVerkauf_Buchen>},
        {"Abschreibungen", bauen<V_Abschreibungen_Buchen>},
        {"Lagerbuchungen", bauen<V_Lagerbuchungen>},
        {"Termine", bauen<V_Termine_Buchen>},
        {"Transportdokumentation", bauen<V_Transportdokumentation_Buchen>},
    };
    // Keys that leave the text as it was: a letter the box refuses, a digit into a full box.
    const struct {
        const char* vorher;
        Qt::Key taste;
    } tasten[] = {{"01.02.2007", Qt::Key_X}, {"01.02.2007", Qt::Key_5}, {"01.02", Qt::Key_Period}};
    for (const Fall& f : faelle) {
        Tabellenliste liste(datenbank, QString::fromUtf8(f.tabelle), QStringLiteral("ID"));
        const std::unique_ptr<QWidget> w = f.bau(&liste);
        zeigen(w.get());
        auto* datum = kind(w.get(), QStringLiteral("t(0)"));
        auto* calend = kind<QCalendarWidget>(w.get(), QStringLiteral("calend"));
        for (const auto& t : tasten) {
            SCOPED_TRACE(std::string(f.tabelle) + " " + t.vorher);
            datum->setFocus();
            datum->setText(QString::fromUtf8(t.vorher));
            datum->end(false);
            klick(w.get(), QStringLiteral("calender(0)"));
            ASSERT_TRUE(calend->isVisible());
            const QString erwartet = datum->text() + (t.taste == Qt::Key_Period ? QStringLiteral(".") : QString());
            QTest::keyClick(datum, t.taste);
            EXPECT_FALSE(calend->isVisible());
            EXPECT_EQ(datum->text(), erwartet);
        }
    }
}

// The calendar opened with "..." shows whole beside the date box, as a window of its own that
// the small entry window does not cut, on the screen wherever the window stands. The date box
// takes the focus when it opens, so a character typed then goes into the date box and closes
// the calendar, whichever box had the focus before (the object box of the depreciation window).
TEST_F(Eingabefenster, KalenderGanzAmDatumsfeld) {
    struct Fall {
        const char* tabelle;
        std::function<std::unique_ptr<QWidget>(Stammliste*)> bau;
        const char* vorher;  // the box that has the focus when "..." is clicked
    };
    const Fall faelle[] = {
        {"Ein_Verkauf", bauen<V_EinVerkauf_Buchen>, "tz(0)"},
        {"Abschreibungen", bauen<V_Abschreibungen_Buchen>, "t(1)"},
        {"Lagerbuchungen", bauen<V_Lagerbuchungen>, "tz(0)"},
        {"Termine", bauen<V_Termine_Buchen>, "t(1)"},
        {"Transportdokumentation", bauen<V_Transportdokumentation_Buchen>, "t(1)"},
        {"Reperaturkosten", bauen<V_WartungReperatur_Buchen>, "tz(0)"},
    };
    for (const Fall& f : faelle) {
        Tabellenliste liste(datenbank, QString::fromUtf8(f.tabelle), QStringLiteral("ID"));
        const std::unique_ptr<QWidget> w = f.bau(&liste);
        zeigen(w.get());
        const QRect schirm = w->screen()->availableGeometry();
        auto* datum = kind(w.get(), QStringLiteral("t(0)"));
        auto* vorher = kind(w.get(), QString::fromUtf8(f.vorher));
        auto* calend = kind<QCalendarWidget>(w.get(), QStringLiteral("calend"));
        for (const QPoint ecke : {schirm.topLeft(), schirm.bottomRight() - QPoint(w->width(), w->height())}) {
            SCOPED_TRACE(testing::Message() << f.tabelle << " bei " << ecke.x() << "," << ecke.y());
            w->move(ecke);
            QApplication::processEvents();
            datum->setText(QStringLiteral("01.02.2007"));
            vorher->setFocus();
            QApplication::processEvents();
            klick(w.get(), QStringLiteral("calender(0)"));
            EXPECT_EQ(kalenderfehler(calend, datum), "");
            nutzertippt(QStringLiteral("x"));
            EXPECT_FALSE(calend->isVisible());
            EXPECT_FALSE(vorher->text().contains(QLatin1Char('x'))) << vorher->text().toStdString();
            EXPECT_EQ(datum->text(), "01.02.2007");
            EXPECT_EQ(w->focusWidget(), datum);
        }
    }
}

}  // namespace
