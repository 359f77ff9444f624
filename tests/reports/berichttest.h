/*
 * Gives each report test a registered set of window openers and a simple main window with the
 * columns Schlag, Parzelle and ID, and unsets that main window again on teardown. Helpers insert
 * fields, plant-protection and harvest rows through parameterized SQL, find and click named child
 * widgets, and run a report dialog's button. To run a button, a handler is queued on `fenster` for
 * the output window; it reads what the window shows and rejects it, so the click returns. Each
 * handler is queued before the click that opens its window.
 */
#pragma once
// The fixture of the report tests: a main-window field list and small writers of fields and
// bookings through plain SQL.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "app/fensteroeffner_app.h"
#include "core/hauptfenster.h"
#include "core/globale.h"
#include "platform/raster.h"
#include "platform/textdatei.h"
#include "reports/berichtswerkzeug.h"
#include "tevtest.h"

class BerichtTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        fensteroeffnerallesregistrieren();
        // The fixture owns the main window, and the global gets only its raw pointer. TearDown
        // resets that pointer before the member is destroyed.
        liste = std::make_unique<EinfachesHauptfenster>(QStringList{"Schlag", "Parzelle", "ID"});
        hauptfenstersetzen(liste.get());
        einstellwerte[21] = 40;
    }
    void TearDown() override {
        hauptfenstersetzen(nullptr);
        TevTest::TearDown();
    }
    // The one area goes into both Schlagfläche_ha and Fläche_Bew, so total and managed area match
    // unless a test changes them afterwards.
    void schlag(qint64 id, const QString& name, const QString& parzelle = "1", float flaeche = 2.5f,
                const QString& eigentum = "eigen", int jahr = 2007, const QString& bewirtschaftet = "J") {
        datenbank.ausfuehren(
            "insert into Schläge (Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, Eigentum, Bewirtschaftet, Jahr, ID) "
            "values (?, ?, ?, ?, ?, ?, ?, ?)",
            {Wert(name), Wert(parzelle), Wert(flaeche), Wert(flaeche), Wert(eigentum), Wert(bewirtschaftet), Wert(jahr),
             Wert(id)});
    }
    // An empty wartezeit is written as NULL, not as a date.
    void pfschutz(qint64 kennung, const QString& datum, const QString& wartezeit, int jahr = 2007) {
        datenbank.ausfuehren(
            "insert into Pflanzenschutz (Datum, Jahr, Wartezeit_bis, Mittel_1, Kennung) "
            "values (?, ?, ?, 'Mittel', ?)",
            {Wert::datum(datum), Wert(jahr), wartezeit.isEmpty() ? Wert() : Wert::datum(wartezeit), Wert(kennung)});
    }
    void ernte(qint64 kennung, const QString& datum, int jahr = 2007, float menge = 80.0f) {
        datenbank.ausfuehren(
            "insert into Ernte (Datum, Jahr, Erntegut_Art, Erntegut_Sorte, Erntemenge, Kennung) "
            "values (?, ?, 'Weizen', 'Ritmo', ?, ?)",
            {Wert::datum(datum), Wert(jahr), Wert(menge), Wert(kennung)});
    }
    // Shows the window active, so leaving a box runs its leave handler.
    void aktivieren(QWidget* w) {
        w->show();
        QApplication::setActiveWindow(w);
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    template <typename T = QWidget>
    static T* kind(QWidget* w, const QString& name) {
        // A missing child fails the test with its name but still returns null; klick checks for
        // that before clicking.
        T* k = w->findChild<T*>(name);
        EXPECT_TRUE(k) << name.toStdString();
        return k;
    }
    static void klick(QWidget* w, const QString& name) {
        if (auto* k = kind<QPushButton>(w, name)) k->click();
    }
    // Every date: the time option "Alle Daten".
    static Zeitauswahl alledaten() {
        Zeitauswahl z;
        z.option = 3;
        z.von = z.datumvon = "01.01.1900";
        z.bis = z.datumbis = "31.12.2099";
        return z;
    }
    // Presses OK of a text report and returns the lines of S_INFOS.TXT the text window showed.
    QStringList textlauf(QWidget* d) {
        QString titel;
        fenster.dann("A_Textausgabe", [&titel](QDialog* w) {
            titel = w->windowTitle();
            // Rejecting closes the text window, so the click in textlauf can return.
            w->reject();
        });
        klick(d, "ok");
        EXPECT_EQ(titel, "Listen-Ausgabe S_INFOS.TXT");
        EXPECT_EQ(ausgabedatei, "S_INFOS.TXT");
        QStringList zeilen;
        // The lines come from the file the report wrote, not from the window itself.
        EXPECT_TRUE(textdateilesen(pfad("S_INFOS.TXT"), zeilen));
        return zeilen;
    }
    // Presses `knopf` and returns what the list window got: the headings, then the rows, cells
    // joined by "|"; `rechts` gets the right-aligned columns.
    QStringList listenlauf(QWidget* d, const QString& knopf = "ok", QList<bool>* rechts = nullptr) {
        QStringList zeilen;
        fenster.dann("A_Zwischenliste", [&](QDialog* w) {
            auto* g = w->findChild<Raster*>("gridli");
            QStringList kopf;
            // Grid columns and rows count from 1. A row of empty cells joins to separators only;
            // for example, four columns give "|||".
            for (int c = 1; c <= g->spaltenanzahl(); ++c) {
                kopf << g->spaltenueberschrift(c);
                if (rechts) *rechts << g->spaltenausrichtung(c).testFlag(Qt::AlignRight);
            }
            zeilen << kopf.join('|');
            for (int r = 1; r <= g->zeilenanzahl(); ++r) {
                QStringList z;
                for (int c = 1; c <= g->spaltenanzahl(); ++c) z << g->zelle(c, r);
                zeilen << z.join('|');
            }
            w->reject();
        });
        klick(d, knopf);
        return zeilen;
    }
    std::unique_ptr<EinfachesHauptfenster> liste;
};
