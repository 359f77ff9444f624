#include <QFile>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSettings>

#include "app/A_TEV.h"
#include "app/fensteroeffner_app.h"
#include "core/fensteroeffner.h"
#include "core/globale.h"
#include "allefenstertest.h"

namespace {

class HilfeAlleFensterTest : public AlleFensterTest {};

// The program writes its help file at start; every registered window with a Hilfe button
// finds its own section there.
TEST_F(HilfeAlleFensterTest, JedesFensterMitHilfeknopfFindetSeinenAbschnitt) {
    ASSERT_FALSE(QFile::exists(pfad("HILFETEV7.HLP")));
    zweischlaegeanlegen();
    A_TEV haupt;
    if (QPrinterInfo::availablePrinters().isEmpty()) dialoge.meldung("Es ist kein Drucker installiert");
    ASSERT_TRUE(haupt.laden());
    gewaehlteswj = "2007";
    haupt.aktivieren();
    EXPECT_TRUE(QFile::exists(pfad("HILFETEV7.HLP")));
    haupt.setzeaktuellezeile(1);
    haupt.markieren(1, true);
    haupt.markieren(2, true);

    int mithilfe = 0;
    for (const QString& name : fensteroeffnernamen()) {
        if (!name.at(0).isUpper()) continue;  // routines, not windows
        // Whatever else the window asks or opens is answered with its default here.
        Dialogskript antworten;
        Modalskript fenster;
        QString hilfetitel;
        bool hilfeknopf = false;
        fenster.dann(name, [&](QDialog* d) {
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == "&Hilfe") {
                    hilfeknopf = true;
                    b->click();
                    break;
                }
            if (d->isVisible()) d->reject();
        });
        fenster.dann("H_Hilfe", [&](QDialog* d) {
            hilfetitel = d->windowTitle();
            d->reject();
        });
        dialogskriptsetzen(&antworten);
        modalskriptsetzen(&fenster);
        fensteroeffnen(name, &haupt);
        dialogskriptsetzen(&dialoge);
        modalskriptsetzen(&this->fenster);
        if (!hilfeknopf) continue;
        ++mithilfe;
        EXPECT_GT(hilfetitel.size(), QString("Hilfe zu: ").size()) << name.toStdString();
        for (const Dialogaufruf& a : antworten.gezeigt)
            EXPECT_FALSE(a.text.contains("Hilfedatei")) << name.toStdString() << ": " << a.text.toStdString();
    }
    EXPECT_GE(mithilfe, 10);
    // The exit steps are not part of this test.
    aenderungslisteaktiv = 0;
    einstelltexte[31] = tagesdatum;
}

}  // namespace
