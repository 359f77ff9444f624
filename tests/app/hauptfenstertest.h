/*
 * Builds on ProgrammfensterTest: starten creates and loads A_TEV and then fixes the global crop
 * year and date, while startenmitliste also activates the window. The window is owned by fenster_
 * and destroyed in TearDown before the base teardown runs. attrappe and schliessen serve modal
 * scripts, and the schlag helpers fill Schläge before a start so the list has rows.
 */
#pragma once
// The main window's test fixture: a program folder of its own, every window opener registered,
// start helpers and a few fields.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QToolBar>

#include "app/A_TEV.h"
#include "bookings/M_Massnahmen_Saat.h"
#include "app/anwendung.h"
#include "kleinerdatentraeger.h"
#include "rueckgewinnungsabbruch.h"
#include <sqlite3.h>
#include "core/einstellungen.h"
#include "core/fensteroeffner.h"
#include "app/fensteroeffner_app.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/sanduhr.h"
#include "core/schema.h"
#include "exchange/datensicherung.h"
#include "platform/programmordner.h"
#include "platform/raster.h"
#include "platform/textdatei.h"
#include "fensterbild.h"
#include "programmfenstertest.h"
#include "tevtest.h"
#include "xlsxlesen.h"



// A stand-in for a window that no opener is registered for: an empty dialog with its name.
inline void attrappe(const QString& name) {
    // An opener that is already registered is left in place and never replaced.
    if (fensteroeffnerda(name)) return;
    // The name is captured by value because the opener runs long after attrappe has returned.
    fensteroeffnerregistrieren(name, [name](QWidget* oeffner) {
        QDialog d(oeffner);
        d.setObjectName(name);
        zeigemodal(&d, oeffner);
    });
}

// A modal-script answer that closes the dialog by rejecting it.
inline const auto schliessen = [](QDialog* d) { d->reject(); };

class HauptfensterTest : public ProgrammfensterTest {
protected:
    void SetUp() override {
        ProgrammfensterTest::SetUp();
    }
    // Destroys the window while the base fixture's environment still exists.
    void TearDown() override {
        fenster_.reset();
        ProgrammfensterTest::TearDown();
    }

    // Form_Load as the program runs it; the printer warning comes on machines without one.
    A_TEV& starten() {
        fenster_ = std::make_unique<A_TEV>();
        // The expected message is queued before laden, which is where it appears.
        if (QPrinterInfo::availablePrinters().isEmpty()) dialoge.meldung("Es ist kein Drucker installiert");
        EXPECT_TRUE(fenster_->laden());
        // Set after laden, so tests see 2007 and 15.03.2007 whatever laden chose.
        gewaehlteswj = "2007";
        tagesdatum = "15.03.2007";
        return *fenster_;
    }
    // Start and first activation with fields in the list.
    A_TEV& startenmitliste() {
        A_TEV& f = starten();
        f.aktivieren();
        return f;
    }
    void schlag(qint64 id, int jahr, const QString& name, const QString& eigentum = "eigen",
                const QString& frucht = QString(), double flaeche = 1.0) {
        // Every field is managed ('J') with Parzelle '1'. An empty crop is bound as null.
        datenbank.ausfuehren(
            "insert into Schläge (ID, Jahr, Schlag, Parzelle, Eigentum, Bewirtschaftet, Akt_Frucht, Schlagfläche_ha) "
            "values (?, ?, ?, '1', ?, 'J', ?, ?)",
            {Wert(id), Wert(jahr), Wert(name), Wert(eigentum), frucht.isEmpty() ? Wert() : Wert(frucht),
             Wert(static_cast<float>(flaeche))});
    }
    // Field 1 appears twice under the same ID, once in 2007 and once in 2006.
    void dreischlaege() {
        schlag(1, 2007, "Acker", "eigen", "Gerste/Sorte", 1.5);
        schlag(2, 2007, "Bach", "gepachtet", "Wintergerste/Lomerit", 2.25);
        schlag(3, 2007, "Feld", "eigen", "Weizen/Dekan", 0.25);
        schlag(1, 2006, "Acker", "eigen", "Mais/X", 1.5);
    }
    QAction* aktion(const QString& name) const { return fenster_->findChild<QAction*>(name); }
    // Dereferences the lookup, so the label must exist.
    QString label(const QString& name) const { return fenster_->findChild<QLabel*>(name)->text(); }
    qint64 zahl(const QString& sql, const Werte& w = {}) const { return datenbank.wert(sql, w).ganzzahl(); }

    std::unique_ptr<A_TEV> fenster_;
};

