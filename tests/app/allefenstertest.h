#pragma once
// Fixture of the tests that walk every registered window from a started main window: the grid
// widths go to a settings store in the test folder, every window opener is registered, and the
// field list of 2007 holds two fields.
#include <QSettings>

#include "app/fensteroeffner_app.h"
#include "core/globale.h"
#include "programmfenstertest.h"
#include "tevtest.h"

class AlleFensterTest : public ProgrammfensterTest {
protected:
    void SetUp() override {
        ProgrammfensterTest::SetUp();
    }

    static void zweischlaegeanlegen() {
        for (int id = 1; id <= 2; ++id)
            datenbank.ausfuehren(
                "insert into Schläge (ID, Jahr, Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, "
                "Bewirtschaftet, Eigentum) values (?, 2007, ?, '1', 2, 2, 'J', 'eigen')",
                {Wert(id), Wert(QString("Schlag %1").arg(id))});
    }
};
