// Pictures of the farm-record windows as a user sees them: with TEV_BILDSCHIRMFOTOS set to a
// folder and a real display (xvfb-run, QT_QPA_PLATFORM=xcb) each window is saved there as PNG.
#include <QCalendarWidget>
#include <QDir>
#include <QTabWidget>

#include "farm/V_Abschreibungen.h"
#include "farm/V_Abschreibungen_Buchen.h"
#include "farm/V_Abschreibungen_Listen.h"
#include "farm/V_EinVerkauf.h"
#include "farm/V_EinVerkauf_Buchen.h"
#include "farm/V_EinVerkauf_Listen.h"
#include "farm/V_Lager.h"
#include "farm/V_Lager_Listen.h"
#include "farm/V_Lagerartikel.h"
#include "farm/V_Lagerbuchungen.h"
#include "farm/V_Termine.h"
#include "farm/V_Termine_Buchen.h"
#include "farm/V_Termine_Listen.h"
#include "farm/V_Transportdokumentation.h"
#include "farm/V_Transportdokumentation_Buchen.h"
#include "farm/V_Transportdokumentation_Listen.h"
#include "farm/V_WartungReperatur.h"
#include "farm/V_WartungReperatur_Buchen.h"
#include "farm/V_Wartung_Reperatur_Listen.h"
#include "betriebstest.h"
#include "fensterbild.h"
#include "kalenderpruefung.h"

namespace {

// Seeds one sale, one purchase, one depreciation object, one stock article and two movements, so
// that every window in the pictures shows data.
class Bildschirmfoto : public Betriebstest {
protected:
    void SetUp() override {
        Betriebstest::SetUp();
        ordner = qEnvironmentVariable("TEV_BILDSCHIRMFOTOS");
        // The skip comes before the seeding, so without the folder nothing is written to the
        // database.
        if (ordner.isEmpty()) GTEST_SKIP() << "TEV_BILDSCHIRMFOTOS nicht gesetzt";
        einverkauf(QStringLiteral("01.02.2007"), 2007, 1234.5, 0, QStringLiteral("Weizen"), QStringLiteral("Mühle"),
                   250);
        einverkauf(QStringLiteral("03.02.2007"), 2007, 0, 380, QStringLiteral("Kalkammonsalpeter"),
                   QStringLiteral("Landhandel"), 1000);
        // 60000 over 6 years gives the 10000 a year written here, for the years 2004 through 2009.
        objekt(QStringLiteral("Schlepper"), QStringLiteral("01.01.2004"), 60000, 16.67f, 6, 10000,
               QStringLiteral("2004"), QStringLiteral("2009"));
        datenbank.ausfuehren(
            QStringLiteral("insert into Lagerartikel (Warengruppe, Artikel, Bestand, "
                           "Mindestbestand, Lieferant) values ('Düngemittel', 'KAS', 12, 5, "
                           "'Landhandel')"));
        // 20 in and 8 out give the stock of 12 stored on the KAS article above, so the article and
        // its movements agree.
        datenbank.ausfuehren(
            QStringLiteral("insert into Lagerbuchungen (Datum, Warengruppe, Artikel, Wareneingang, "
                           "Warenausgang) values ('2007-02-01', 'Düngemittel', 'KAS', 20, 0), "
                           "('2007-02-10', 'Düngemittel', 'KAS', 0, 8)"));
    }
    void foto(QWidget* w, const QString& name) {
        zeigen(w);
        // The short wait lets the shown window get drawn before it is captured.
        QTest::qWait(200);
        EXPECT_TRUE(fensterbild(w).save(QDir(ordner).filePath(name + QStringLiteral(".png"))));
    }
    // With `kalender` also a picture of the window with its calendar open: the window as the
    // window manager framed it and the calendar beside its date box, whole and on the screen.
    template <typename Fenster>
    void eingabefoto(Raster* li, const QString& name, bool aendern, bool kalender = false) {
        // The entry window reads this mode when it loads, so `aendern` decides whether it opens on
        // the marked row or empty.
        eingabemodus = aendern ? QStringLiteral("Ändern") : QStringLiteral("Neu");
        // The entry window takes its rows from the list grid of the open window through this
        // wrapper.
        Rasterliste liste(li);
        liste.setzequelle(datenbank, QString());
        Fenster f(&liste);
        f.laden();
        foto(&f, name);
        if (kalender) kalenderfoto(&f, name + QStringLiteral("_Kalender"));
        // The entry window is closed before it leaves scope, so only the list window stays open
        // for the next picture.
        f.reject();
    }
    void kalenderfoto(QWidget* w, const QString& name) {
        auto* calend = kind<QCalendarWidget>(w, QStringLiteral("calend"));
        // Clicking "..." opens the calendar of the date box t(0); the picture is taken while it is
        // open.
        klick(w, QStringLiteral("calender(0)"));
        const QPixmap bild = fensterbild(w, calend);
        // An empty text from kalenderfehler means the calendar passed the placement check against
        // the date box; the picture name is printed when it fails.
        EXPECT_EQ(kalenderfehler(calend, kind(w, QStringLiteral("t(0)"))), "") << name.toStdString();
        EXPECT_TRUE(bild.save(QDir(ordner).filePath(name + QStringLiteral(".png"))));
        // Hiding the calendar keeps it out of any later picture of the same window.
        calend->hide();
    }
    QString ordner;
};

TEST_F(Bildschirmfoto, Betriebsfenster) {
    V_EinVerkauf e;
    e.laden();
    foto(&e, QStringLiteral("V_EinVerkauf"));
    eingabefoto<V_EinVerkauf_Buchen>(e.li(), QStringLiteral("V_EinVerkauf_Buchen"), true, true);
    V_Abschreibungen a;
    a.laden();
    foto(&a, QStringLiteral("V_Abschreibungen"));
    eingabefoto<V_Abschreibungen_Buchen>(a.li(), QStringLiteral("V_Abschreibungen_Buchen"), true, true);
    V_Lager l;
    l.laden();
    foto(&l, QStringLiteral("V_Lager"));
    eingabefoto<V_Lagerbuchungen>(l.li(), QStringLiteral("V_Lagerbuchungen"), true, true);
    // The article window works on the second grid of the stock window, and it has no date box, so
    // no calendar picture.
    eingabefoto<V_Lagerartikel>(l.liartikel(), QStringLiteral("V_Lagerartikel"), true);
}

TEST_F(Bildschirmfoto, Betriebsberichte) {
    einstelltexte[21] = QStringLiteral(";Datum;Einnahmen;Ausgaben;Produkt;");
    einstelltexte[32] = einstelltexte[33] = QStringLiteral("2007");
    einstellwerte[14] = 1;
    // 2004 and 2009 are the first and last depreciation years of the Schlepper seeded in SetUp.
    einstellwerte[72] = 2004;
    einstellwerte[73] = 2009;
    V_EinVerkauf_Listen e;
    e.laden();
    foto(&e, QStringLiteral("V_EinVerkauf_Listen"));
    // Each report window is closed before the next one opens.
    e.reject();
    V_Lager_Listen l;
    l.laden();
    foto(&l, QStringLiteral("V_Lager_Listen"));
    l.reject();
    V_Abschreibungen_Listen a;
    a.laden();
    foto(&a, QStringLiteral("V_Abschreibungen_Listen"));
    a.reject();
}

TEST_F(Bildschirmfoto, Nebenbuecher) {
    // Adds one appointment repeated Monatlich, so the appointment windows have a row to show.
    termin(QStringLiteral("01.06.2007"), QStringLiteral("Ölwechsel Traktor"), QStringLiteral("Monatlich"));
    datenbank.ausfuehren(
        QStringLiteral("insert into Reperaturkosten (Art_der_Reperatur, Datum, Jahr, Einnahmen, Ausgaben, Fahrzeug, "
                       "Maschine, Bemerkung) values ('Reifen', '2007-02-01', 2007, 0, 450, 'Fenko', '', 'vorn')"));
    datenbank.ausfuehren(
        QStringLiteral("insert into Transportdokumentation (Aktion, Datum, Fruchtart, Fruchtsorte, Fahrzeug, "
                       "Lagerplatz, Lieferant, Lieferschein, Temperatur, Feuchtigkeit) values ('Transport', "
                       "'2007-08-01', 'Weizen', 'Ritmo', 'Fenko', 'Silo 1', 'Mühle', 'L-17', 14.5, 13.8)"));
    einstellwerte[74] = 7;
    einstellwerte[75] = 30;
    V_Termine t;
    t.laden();
    foto(&t, QStringLiteral("V_Termine"));
    eingabefoto<V_Termine_Buchen>(t.li(), QStringLiteral("V_Termine_Buchen"), true, true);
    V_Termine_Listen tl;
    tl.laden();
    foto(&tl, QStringLiteral("V_Termine_Listen"));
    tl.reject();
    V_WartungReperatur w;
    w.laden();
    foto(&w, QStringLiteral("V_WartungReperatur"));
    // The repair and transport entry windows get no calendar picture.
    eingabefoto<V_WartungReperatur_Buchen>(w.li(), QStringLiteral("V_WartungReperatur_Buchen"), true);
    V_Wartung_Reperatur_Listen wl;
    wl.laden();
    foto(&wl, QStringLiteral("V_Wartung_Reperatur_Listen"));
    wl.reject();
    V_Transportdokumentation v;
    v.laden();
    foto(&v, QStringLiteral("V_Transportdokumentation"));
    eingabefoto<V_Transportdokumentation_Buchen>(v.li(), QStringLiteral("V_Transportdokumentation_Buchen"), true);
    V_Transportdokumentation_Listen vl;
    vl.laden();
    foto(&vl, QStringLiteral("V_Transportdokumentation_Listen"));
    vl.reject();
}

}  // namespace
