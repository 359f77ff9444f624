#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <clocale>

int main(int argc, char** argv) {
    // Offscreen the tests see one screen of 1280 x 1024 whose windows have frames, as on a
    // farmer's desktop, so a window that does not fit or a frame off the screen shows.
    QByteArray plattform = qgetenv("QT_QPA_PLATFORM");
    if (plattform.isEmpty() || plattform == "offscreen")
        plattform = QByteArray("offscreen:configfile=") + TEV_TESTDATEN "/bildschirm.json";
    qputenv("QT_QPA_PLATFORM", plattform);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
