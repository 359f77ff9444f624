#pragma once
// A test of windows opened as the program opens them: the settings store in the program folder
// and every window opener registered.
#include <QSettings>

#include "app/fensteroeffner_app.h"
#include "core/globale.h"
#include "tevtest.h"

class ProgrammfensterTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, programmpfad + "einstellungsspeicher");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, programmpfad + "einstellungsspeicher");
        fensteroeffnerallesregistrieren();
    }
};
