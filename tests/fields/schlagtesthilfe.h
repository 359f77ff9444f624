#pragma once
// Rows the field tests start from, written with plain SQL.
#include "platform/datenbank.h"

inline void schlaganlegen(const Datenbank& db, qint64 id, qint64 jahr, const QString& schlag, const QString& parzelle,
                          float flaeche, float bewirtschaftet = -1) {
    db.ausfuehren(
        "insert into Schläge (ID, Jahr, Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, DB_Faktor, Bewirtschaftet,"
        " Eigentum, Bodenart) values (?, ?, ?, ?, ?, ?, 1, 'J', 'eigen', 1)",
        {Wert(id), Wert(jahr), Wert(schlag), Wert(parzelle), Wert(flaeche),
         Wert(bewirtschaftet < 0 ? flaeche : bewirtschaftet)});
}

inline void flurnummeranlegen(const Datenbank& db, qint64 kennung, qint64 jahr, const QString& nummer, float groesse,
                              const QString& eigentum = "eigen", const QString& paechter = QString()) {
    db.ausfuehren(
        "insert into Flurnummern (Jahr, Flurnummer, Größe_ha, Eigentum, Pächter_Flurnr, Kennung)"
        " values (?, ?, ?, ?, ?, ?)",
        {Wert(jahr), Wert(nummer), Wert(groesse), Wert(eigentum), paechter.isNull() ? Wert() : Wert(paechter),
         Wert(kennung)});
}

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// Types into a box as a user would: focus, select all, keys.
inline void tippen(QWidget* box, const QString& text) {
    QApplication::setActiveWindow(box->window());
    box->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(box)) e->selectAll();
    QTest::keyClicks(box, text);
}

// Moves the focus on, which runs the leave rules of the box that had it.
inline void verlassen(QWidget* nach) {
    QApplication::setActiveWindow(nach->window());
    nach->setFocus();
}

#include "core/hauptfenster.h"
#include "tevtest.h"

// A test with the main window's field list in place: `hauptliste` with the columns the field
// register's windows read.
class HauptlistenTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        hauptfenstersetzen(&hauptliste);
    }
    void TearDown() override {
        hauptfenstersetzen(nullptr);
        TevTest::TearDown();
    }
    EinfachesHauptfenster hauptliste{
        {"ID", "Schlag", "Parzelle", "Schlagfläche_ha", "Fläche_Bew", "DB_Faktor", "Grafikdatei"}};
};
