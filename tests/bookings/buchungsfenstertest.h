/*
 * Provides a fixture that registers hauptliste and buchungen as the program-wide main window and
 * open booking list. Any booking window built during a test then reads its fields, marks and
 * booking ids from these two members. Each field is written twice, as a 2007 row of Schläge and as
 * a hauptliste row in the same column order, so the database and the list stay in step. oeffnen
 * sets the edit mode before it builds a window, then loads, shows and activates it. The static
 * helpers find children by object name and drive them the way a user would.
 */
#pragma once
// The fixture of the booking-window tests: the main window's field list with three fields of the
// chosen year (the first current), an open booking list, and helpers that work a window as the
// user does.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "bookings/buchungsliste.h"
#include "core/hauptfenster.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "fensterbedienung.h"
#include "tevtest.h"

class Buchungsfenstertest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        // The globals are set before any field is added and cleared in TearDown before the base,
        // so they never outlive the members they point to.
        hauptfenstersetzen(&hauptliste);
        offenebuchungslistesetzen(&buchungen);
        // Three fields of the chosen year; the first is the current one.
        schlag(1, "Acker", "1", 3, 2.3456f, "10", "", "");
        // Berg carries "J" in Wasserschutzgebiet; Tal below carries it in Naturschutzgebiet.
        schlag(2, "Berg", "2", 2, 2, "", "J", "");
        schlag(3, "Tal", "3", 3, 3, "", "", "J");
        hauptliste.setzeaktuellezeile(1);
    }
    void TearDown() override {
        hauptfenstersetzen(nullptr);
        offenebuchungslistesetzen(nullptr);
        TevTest::TearDown();
    }
    void schlag(qint64 id, const char* name, const char* parzelle, float groesse, float bew, const char* abstand,
                const char* wasser, const char* natur) {
        datenbank.ausfuehren(
            "insert into Schläge (ID, Jahr, Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, Bewirtschaftet) "
            "values (?, 2007, ?, ?, ?, ?, 'J')",
            {Wert(id), name, parzelle, Wert(groesse), Wert(bew)});
        hauptliste.zeileanfuegen({QString::number(id), name, parzelle, zahlformatieren(Wert(groesse), 4),
                                  zahlformatieren(Wert(bew), 4), "", "Weizen/Ares", "", abstand, wasser, natur});
    }
    template <typename Fenster>
    std::unique_ptr<Fenster> oeffnen(const char* modus = "Neu") {
        // Set before construction, so laden runs in the mode the test asks for: "Neu" by default,
        // or "Ändern".
        bearbeitungsmodus = QString::fromUtf8(modus);
        auto w = std::make_unique<Fenster>();
        w->laden();
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        // Lets pending show and focus events run before the test starts typing.
        QApplication::processEvents();
        return w;
    }
    template <typename T = QLineEdit>
    static T* kind(QWidget* w, const QString& name) {
        T* k = w->findChild<T*>(name);
        EXPECT_NE(k, nullptr) << name.toStdString();
        return k;
    }
    static void tippen(QWidget* w, const QString& feld, const QString& text, const QString& nach = "t(1)") {
        eintippen(w, feld, text, nach);
    }
    static void klick(QWidget* w, const QString& name) { knopfklicken(w, name); }
    static QString beschriftung(QWidget* w, const QString& name) { return kind<QLabel>(w, name)->text(); }
    int anzahl(const QString& sql) { return int(datenbank.wert(sql).ganzzahl()); }
    // Rows are numbered from 1 in the order the fields were appended, so row z is field z in these
    // tests.
    void markieren(std::initializer_list<int> zeilen) {
        for (int z : zeilen) hauptliste.markieren(z, true);
    }

    EinfachesHauptfenster hauptliste{{"ID", "Schlag", "Parzelle", "Schlagfläche_ha", "Fläche_Bew", "Vor_Frucht",
                                  "Akt_Frucht", "Nach_Frucht", "Gewässerabstand_m", "Wasserschutzgebiet",
                                  "Naturschutzgebiet"}};
    // Tests give it booking ids with setzeids before they open a window in "Ändern" mode.
    EinfacheBuchungsliste buchungen;
};
