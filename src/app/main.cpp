#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>
#include <clocale>

#include "dialoge.h"
#include "globale.h"
#include "programmordner.h"
#include "schema.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // SQLite, libxlsxwriter and libmdb print numbers with the C library: keep its point.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator qtuebersetzung;
    if (qtuebersetzung.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtuebersetzung);

    programmpfad = programmordnereinrichten(app.arguments());
    datenbankpfad = programmpfad + QStringLiteral("TEV7.mdb");
    try {
        if (!QFileInfo::exists(datenbankpfad)) clientdatenbankanlegen(datenbankpfad);
        datenbank = clientdatenbankoeffnen(datenbankpfad);
    } catch (const DatenbankFehler& f) {
        meldung(f.text(), Symbol::Kritisch);
        return 1;
    }

    QMainWindow fenster;
    fenster.setObjectName(QStringLiteral("A_TEV"));
    fenster.setWindowTitle(QStringLiteral("TEV 7.065  -  Die Schlagkartei für Landwirte"));
    fenster.resize(1000, 700);
    fenster.show();
    return app.exec();
}
