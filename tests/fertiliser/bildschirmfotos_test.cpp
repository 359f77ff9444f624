// Pictures of the fertiliser windows for docs/, taken only when TEV_BILDSCHIRMFOTOS names a
// folder (run under Xvfb with QT_QPA_PLATFORM=xcb).
#include <QDir>

#include "core/gehaltsklassen.h"
#include "core/globale.h"
#include "duengetesthilfe.h"
#include "fertiliser/D_AutomatischeDuengeberechnung.h"
#include "fertiliser/D_Duengegehaltsklassen.h"
#include "fertiliser/D_Duengevorschlag.h"
#include "fertiliser/D_ManuelleDuengeberechnung.h"
#include "tevtest.h"

namespace {

using BildschirmfotoTest = TevTest;

// Queues a handler under an empty name, then builds the window, loads it and shows it modally; the
// handler sizes it to fit, waits 200 ms for painting, saves the grab as ordner/name and accepts,
// which ends zeigemodal.
template <typename Fenster>
void fotografieren(Modalskript& fenster, const QString& name, const QString& ordner) {
    fenster.dann(QString(), [&](QDialog* d) {
        d->adjustSize();
        QTest::qWait(200);
        d->grab().save(QDir(ordner).filePath(name));
        d->accept();
    });
    // The window lives on the stack and ends with this call, after the handler has closed it.
    Fenster w;
    w.laden();
    zeigemodal(&w, nullptr);
}

TEST_F(BildschirmfotoTest, Fenster) {
    const QString ordner = qEnvironmentVariable("TEV_BILDSCHIRMFOTOS");
    if (ordner.isEmpty()) GTEST_SKIP() << "TEV_BILDSCHIRMFOTOS nicht gesetzt";
    // Class data, four soil class names and one fertiliser give the windows content to show.
    gehaltsklassenanlegen();
    einstelltexte[40] = "Leicht";
    einstelltexte[41] = "Mittel";
    einstelltexte[42] = "Schwer";
    einstelltexte[43] = "Moorboden";
    einfuegen(datenbank, "StammDüngemittel", {{"Mittel", "KAS"}, {"Kosten_dt", 25.0f}, {"Wert_N", 27.0f}});
    fotografieren<D_Duengegehaltsklassen>(fenster, "duengegehaltsklassen.png", ordner);
    fotografieren<D_Duengevorschlag>(fenster, "duengevorschlag.png", ordner);
    fotografieren<D_ManuelleDuengeberechnung>(fenster, "manuelle_duengeberechnung.png", ordner);
    fotografieren<D_AutomatischeDuengeberechnung>(fenster, "automatische_duengeberechnung.png", ordner);
}

}  // namespace
