#include "app/programmstart.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

#include "app/A_TEV.h"
#include "app/anwendung.h"
#include "app/fensteroeffner_app.h"
#include "platform/dialoge.h"
#include "platform/programmordner.h"

int programmausfuehren(Anwendung& app, const std::function<void(QWidget&)>& gezeigt) {
    // SQLite, libxlsxwriter and libmdb print numbers with the C library: keep its point.
    std::setlocale(LC_NUMERIC, "C");
    // The program reads and writes numbers and dates in German whatever the desktop uses.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator qtuebersetzung;
    if (qtuebersetzung.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtuebersetzung);

    programmordnereinrichten(app.arguments());
    fensteroeffnerallesregistrieren();

    A_TEV fenster;
    bool geladen = false;
    // A start step that fails on the database says so and ends the program in order.
    if (!sicherausfuehren([&] { geladen = fenster.laden(); }) || !geladen) return 0;
    fenster.show();
    sicherausfuehren([&] { fenster.aktivieren(); });  // the first activation: list, statistics, hints
    if (gezeigt) gezeigt(fenster);
    return app.exec();
}
