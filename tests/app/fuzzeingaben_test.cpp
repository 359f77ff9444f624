// The fixed inputs of the fuzz targets (tests/data/fuzz/<target>/): the seeds each run starts
// from and every input that once crashed or hung a reader. None may do so again.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>

#include "fuzzziele.h"
#include "tevtest.h"

class FuzzeingabenTest : public TevTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FuzzeingabenTest, LaufenOhneAbsturz) {
    const Fuzzziel* ziel = fuzzziel(QString::fromUtf8(GetParam()));
    ASSERT_NE(ziel, nullptr);
    QStringList dateien;
    QDirIterator it(QStringLiteral(TEV_TESTDATEN "/fuzz/") + ziel->name, QDir::Files);
    while (it.hasNext()) dateien << it.next();
    dateien.sort();
    ASSERT_FALSE(dateien.isEmpty());
    // The fuzz programs name their inputs relative to the working folder: it stays the caller's.
    const QString arbeitsordner = QDir::currentPath();
    Fuzzumgebung umgebung;
    EXPECT_EQ(QDir::currentPath(), arbeitsordner);
    for (const QString& d : dateien) {
        SCOPED_TRACE(d.toStdString());
        QFile f(d);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QElapsedTimer uhr;
        uhr.start();
        umgebung.ausfuehren(*ziel, f.readAll());
        EXPECT_LT(uhr.elapsed(), 10000);
        EXPECT_EQ(QDir::currentPath(), arbeitsordner);
    }
}

INSTANTIATE_TEST_SUITE_P(Leser, FuzzeingabenTest,
                         ::testing::Values("einstellungen", "gehaltsklassen", "gridli", "import", "schlagvorgaben",
                                           "hilfe", "datenbank"));
