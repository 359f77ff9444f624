/*
 * Checks that, once everything is registered, fensteroeffnen opens each of the three
 * field-register windows by name. Also checks that the generated help file gives two of them their
 * titled sections.
 */
#include "core/H_Hilfe.h"
#include "core/fensteroeffner.h"
#include "app/fensteroeffner_app.h"
#include "core/globale.h"
#include "platform/textdatei.h"
#include "tevtest.h"

using SchlagfensterOeffnerTest = TevTest;

// The main window opens the field register's windows by these names.
TEST_F(SchlagfensterOeffnerTest, FensterSindUnterIhrenNamenRegistriert) {
    fensteroeffnerallesregistrieren();
    schlageingabemodus = "Neu";
    // The graphic window is handed a path that does not exist, so its not-found message is
    // announced as expected.
    uebergabetext = "/gibt/es/nicht.jpg";
    dialoge.meldung("Die ausgewählte Grafikdatei konnte nicht gefunden werden");
    for (const char* name : {"S_Schlageingabe", "S_Schlaggrafik", "S_Schlag_zusammenfügen"}) {
        // Each window is rejected as soon as it shows, so fensteroeffnen returns at once.
        fenster.dann(name, [](QDialog* d) { d->reject(); });
        EXPECT_TRUE(fensteroeffnen(QString::fromUtf8(name), nullptr)) << name;
    }
}

TEST_F(SchlagfensterOeffnerTest, HilfeZuDenFensternDesSchlagregisters) {
    ASSERT_TRUE(hilfedateianlegen());
    QStringList zeilen;
    ASSERT_TRUE(textdateilesen(pfad("HILFETEV7.HLP"), zeilen));
    EXPECT_EQ(hilfeabschnitt(zeilen, "S_Schlageingabe").titel, "Schlag eingeben/ändern");
    EXPECT_EQ(hilfeabschnitt(zeilen, "S_Schlag_zusammenfügen").titel, "Schläge zusammenfügen");
}
