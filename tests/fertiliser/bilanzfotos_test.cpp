// Screenshots of the balance windows for docs/: run with TEV_BILDORDNER set, under Xvfb with QT_QPA_PLATFORM=xcb.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>

#include "app/fensteroeffner_app.h"
#include "core/fensteroeffner.h"
#include "core/globale.h"
#include "fertiliser/D_Hoftorbilanz.h"
#include "fertiliser/bilanzdialog.h"
#include "fertiliser/hoftorbilanz.h"
#include "fensterbild.h"
#include "tevtest.h"

class Bildschirmfotos : public TevTest {};

TEST_F(Bildschirmfotos, Fenster) {
    const QString ziel = qEnvironmentVariable("TEV_BILDORDNER");
    // Without a target folder the test is skipped, so normal runs take no pictures.
    if (ziel.isEmpty()) GTEST_SKIP();
    fensteroeffnerallesregistrieren();
    hoftorzustandschreiben({0, 17});
    // Builds a handler per picture name: it shows the dialog at its fitting size, lets painting
    // settle for 300 ms, saves name.png in the folder, then hides and rejects the dialog.
    auto foto = [&](const QString& name) {
        return [=](QDialog* d) {
            d->show();
            d->adjustSize();
            QApplication::processEvents();
            QTest::qWait(300);
            fensterbild(d).save(ziel + "/" + name + ".png");
            d->hide();
            d->done(QDialog::Rejected);
        };
    };
    // Each handler is queued before its fensteroeffnen call; the file names avoid the umlaut of
    // the window name.
    fenster.dann("D_Hoftorbilanz", foto("D_Hoftorbilanz"));
    fensteroeffnen("D_Hoftorbilanz", nullptr);
    fenster.dann("D_Nährstoffgaben", foto("D_Naehrstoffgaben"));
    fensteroeffnen("D_Nährstoffgaben", nullptr);
    fenster.dann("D_Feldstallbilanz_DVO", foto("D_Feldstallbilanz_DVO"));
    fensteroeffnen("D_Feldstallbilanz_DVO", nullptr);
    fenster.dann("D_Humusbilanz", foto("D_Humusbilanz"));
    fensteroeffnen("D_Humusbilanz", nullptr);
}
