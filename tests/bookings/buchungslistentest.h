/*
 * Sets up a fixture that registers a five-column EinfachesHauptfenster as the main window for one
 * test and clears it again in TearDown. Its helpers write fields and bookings with plain SQL and
 * click buttons by object name.
 */
#pragma once
// A test of the booking windows with the main window's field list in place and rows written
// with plain SQL.
#include <QAbstractButton>
#include <QApplication>

#include "core/hauptfenster.h"
#include "core/globale.h"
#include "tevtest.h"

class BuchungslistenTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        hauptfenstersetzen(&hauptliste);
    }
    void TearDown() override {
        hauptfenstersetzen(nullptr);
        TevTest::TearDown();
    }
    // A field in the chosen year and a row of the main list for it.
    void schlag(qint64 id, const QString& name, const QString& parzelle, int jahr = 2007) {
        datenbank.ausfuehren(
            "insert into Schläge (ID, Jahr, Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, Bewirtschaftet) "
            "values (?, ?, ?, ?, 2.5, 2, 'J')",
            {Wert(id), Wert(jahr), Wert(name), Wert(parzelle)});
        // A field of another year lands only in the database and gets no list row.
        if (jahr == gewaehlteswj.toInt())
            hauptliste.zeileanfuegen({QString::number(id), name, parzelle, "2,5000", "2,0000"});
    }
    qint64 buchung(const QString& tabelle, qint64 kennung, const QString& datum, int jahr = 2007,
                   const QString& weitere = {}, const Werte& werte = {}) {
        // Nährstoffmessung and Schlagnotizen get no Jahr column and so no year value.
        const bool mitjahr = tabelle != "Nährstoffmessung" && tabelle != "Schlagnotizen";
        Werte w{Wert::datum(datum), Wert(kennung)};
        if (mitjahr) w << Wert(jahr);
        w << werte;
        QString spalten = mitjahr ? "Datum, Kennung, Jahr" : "Datum, Kennung";
        QString p = mitjahr ? "?, ?, ?" : "?, ?";
        // weitere is a comma list of column names and gets one placeholder per value in werte, so
        // both must have the same length. For example, "Menge, Mittel" with two values yields "?,
        // ?, ?, ?, ?" for a table with Jahr.
        if (!weitere.isEmpty()) {
            spalten += ", " + weitere;
            p += QString(", ?").repeated(werte.size());
        }
        datenbank.ausfuehren(QString("insert into %1 (%2) values (%3)").arg(tabelle, spalten, p), w);
        return datenbank.letzteid();
    }
    int anzahl(const QString& sql, const Werte& werte = {}) {
        return static_cast<int>(datenbank.wert(sql, werte).ganzzahl());
    }
    static void klick(QWidget* w, const QString& name) {
        auto* k = w->findChild<QAbstractButton*>(name);
        // ASSERT_NE ends this helper when the button is missing; processEvents then lets the work
        // of the click finish before the test checks results.
        ASSERT_NE(k, nullptr) << name.toStdString();
        k->click();
        QApplication::processEvents();
    }
    EinfachesHauptfenster hauptliste{{"ID", "Schlag", "Parzelle", "Schlagfläche_ha", "Fläche_Bew"}};
};
