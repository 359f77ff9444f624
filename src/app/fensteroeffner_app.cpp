#include "fensteroeffner_app.h"

#include "S_Schlag_selektieren.h"

// One line per window or routine; keep the lines sorted by folder to ease merges.
void fensteroeffnerallesregistrieren() {
    // fields
    fensterregistrieren<S_Schlag_selektieren>(QStringLiteral("S_Schlag_selektieren"));
}
