#pragma once
// Fills the table of window openers at start. A window is registered under its object name
// (umlauts kept, "M_Maßnahmen"); a routine that a menu calls directly under its routine name
// ("excelschlaguebersicht"). The opener gets the window that opens it (the main window for the
// menus) and shows the window modally through zeigemodal, so the opener's activation follows.
// It also hands the fertiliser need to the fertilising window.
#include <QString>
#include <QWidget>

#include "core/fensteroeffner.h"
#include "platform/modal.h"

// The usual opener of a window class: made with the opener as parent, laden(), shown modally.
template <typename Fenster>
void fensterregistrieren(const QString& name) {
    fensteroeffnerregistrieren(name, [](QWidget* oeffner) {
        Fenster f(oeffner);
        f.laden();
        zeigemodal(&f, oeffner);
    });
}

void fensteroeffnerallesregistrieren();
