#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

#include "app/A_TEV.h"
#include "platform/dialoge.h"
#include "app/fensteroeffner_app.h"
#include "platform/programmordner.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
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
    if (!fenster.laden()) return 0;
    fenster.show();
    fenster.aktivieren();  // the first activation: list, statistics, hints
    return app.exec();
}
