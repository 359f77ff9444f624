// Pictures of the master-record entry windows and the settings tabs for docs/, taken only when
// TEV_FOTOS names a folder (run under Xvfb with QT_QPA_PLATFORM=xcb).
#include <QDir>
#include <QTabWidget>

#include "core/E_Einstellungen.h"
#include "masterdata/V_Stammdaten_Arbeitsart.h"
#include "masterdata/V_Stammdaten_Fahrzeug.h"
#include "masterdata/V_Stammdaten_Maschine.h"
#include "masterdata/V_Stammdaten_Paechter.h"
#include "masterdata/V_Stammdaten_Personal.h"
#include "stammfenstertest.h"

namespace {

// Adds helpers for taking pictures to the master-record window fixture.
class Stammbildschirmfotos : public Stammfenstertest {
protected:
    // processEvents and the 200 ms wait let the window lay out and paint before it is grabbed.
    // Hiding it afterwards lets the same window be shown again for the next tab.
    static void foto(QWidget* w, const QString& name) {
        w->show();
        QApplication::processEvents();
        QTest::qWait(200);
        w->grab().save(QDir(qEnvironmentVariable("TEV_FOTOS")).filePath(name + ".png"));
        w->hide();
    }
    // Relies on the caller having set bearbeitungsmodus before the window loads.
    template <typename Fenster>
    static void eingabefoto(const QString& name) {
        Fenster w;
        w.laden();
        foto(&w, name);
    }
};

TEST_F(Stammbildschirmfotos, Eingabefenster) {
    if (qEnvironmentVariableIsEmpty("TEV_FOTOS")) GTEST_SKIP() << "TEV_FOTOS nicht gesetzt";
    // In new mode the windows open empty.
    bearbeitungsmodus = QStringLiteral("Neu");
    eingabefoto<V_Stammdaten_Paechter>("V_Stammdaten_Paechter");
    eingabefoto<V_Stammdaten_Arbeitsart>("V_Stammdaten_Arbeitsart");
    eingabefoto<V_Stammdaten_Fahrzeug>("V_Stammdaten_Fahrzeug");
    eingabefoto<V_Stammdaten_Maschine>("V_Stammdaten_Maschine");
    eingabefoto<V_Stammdaten_Personal>("V_Stammdaten_Personal");
    E_Einstellungen e;
    e.laden();
    auto* reiter = e.findChild<QTabWidget*>();
    ASSERT_NE(reiter, nullptr);
    // One picture per tab, named by its index: E_Einstellungen_0, E_Einstellungen_1, and so on.
    for (int i = 0; i < reiter->count(); ++i) {
        reiter->setCurrentIndex(i);
        foto(&e, QString("E_Einstellungen_%1").arg(i));
    }
}

}  // namespace
