#include "core/fensteroeffner.h"
#include "app/fensteroeffner_app.h"
#include "core/globale.h"
#include "tevtest.h"

using KulturfensterOeffnerTest = TevTest;

// The master-data window opens the crop, fertiliser, agent and import windows by these names.
TEST_F(KulturfensterOeffnerTest, FensterSindUnterIhrenNamenRegistriert) {
    fensteroeffnerallesregistrieren();
    bearbeitungsmodus = "Neu";
    dialoge.meldung("Stammdaten_StammFrüchte.txt existiert nicht!");
    for (const char* name :
         {"V_Stammdaten_Früchte", "V_Stammdaten_Düngemittel", "V_Stammdaten_PfSchutz", "V_Stammdaten_Import"}) {
        fenster.dann(QString::fromUtf8(name), [](QDialog* d) { d->reject(); });
        EXPECT_TRUE(fensteroeffnen(QString::fromUtf8(name), nullptr)) << name;
    }
}
