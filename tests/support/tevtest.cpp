/*
 * Gives each test a fresh temporary program folder with a newly created client database, resets
 * the globals shared within one test binary, and installs scripted dialogs, modal windows, a
 * recording default program and PDF printing. TearDown removes these hooks and fails the test on
 * script errors or unused script entries. It then closes the database and deletes the folder.
 */
#include "tevtest.h"

#include <QFile>

#include <QPrinter>
#include <QProcess>

#include "platform/druck.h"
#include "core/einstellung.h"
#include "core/fensteroeffner.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "platform/programmordner.h"
#include "core/schema.h"
#include "platform/standardprogramm.h"

void TevTest::SetUp() {
    ordner_ = std::make_unique<QTemporaryDir>();
    // ASSERT_TRUE returns from SetUp on failure, so no later step runs against an invalid folder.
    ASSERT_TRUE(ordner_->isValid());
    programmordnersetzen(ordner_->path());
    programmpfad = programmordner();
    datenbankpfad = programmpfad + QStringLiteral("TEV7.mdb");
    clientdatenbankanlegen(datenbankpfad);
    datenbank = clientdatenbankoeffnen(datenbankpfad);
    // A fixed date and year keep date-dependent output the same from one run to the next.
    tagesdatum = QStringLiteral("15.03.2007");
    gewaehlteswj = QStringLiteral("2007");
    // a test binary run whole shares these between tests: every test starts from the same state
    tabellenart = 0;
    bearbeitungsmodus.clear();
    eingabemodus.clear();
    schlageingabemodus.clear();
    buchunggespeichert.clear();
    listenneulesen = 0;
    zielbuchung = 0;
    hilfethema.clear();
    ausgabedatei.clear();
    uebergabetext.clear();
    berechnungszeitraum = Berechnungszeitraum();
    einstellung::grundwertesetzen();
    fensteroeffnerleeren();
    hauptfenstersetzen(nullptr);
    dialogskriptsetzen(&dialoge);
    modalskriptsetzen(&fenster);
    standardprogrammsetzen([this](const QString& datei) {
        geoeffnet << datei;
        return true;
    });
    druckerwahlsetzen([this](QPrinter& drucker) {
        // Each print takes the next number, so the first goes to druck1.pdf and the second to
        // druck2.pdf in the program folder.
        drucke << pfad(QStringLiteral("druck%1.pdf").arg(drucke.size() + 1));
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(drucke.last());
        return true;
    });
}

void TevTest::TearDown() {
    dialogskriptsetzen(nullptr);
    modalskriptsetzen(nullptr);
    standardprogrammsetzen({});
    druckerwahlsetzen({});
    fensteroeffnerleeren();
    hauptfenstersetzen(nullptr);
    EXPECT_TRUE(dialoge.fehler.isEmpty()) << dialoge.fehler.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(dialoge.alleverbraucht())
        << "nicht gezeigt: " << dialoge.offen().join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(fenster.fehler.isEmpty()) << fenster.fehler.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(fenster.alleverbraucht())
        << "nicht gezeigt: " << fenster.offen().join(QStringLiteral("; ")).toStdString();
    // The database handle is dropped and its connections closed before the folder is deleted. The
    // working directory is moved out so that it no longer points into the folder being removed.
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    QDir::setCurrent(QDir::tempPath());
    ordner_.reset();
}

QString TevTest::pfad(const QString& datei) const { return programmpfad + datei; }

QByteArray TevTest::testdatei(const QString& name) {
    QFile f(QStringLiteral(TEV_TESTDATEN "/") + name);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "Referenzdatei fehlt: " << name.toStdString();
        return {};
    }
    return f.readAll();
}

void TevTest::vergleichemitreferenz(const QString& geschrieben, const QString& referenz) {
    QFile f(geschrieben);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "nicht geschrieben: " << geschrieben.toStdString();
    const QByteArray ist = f.readAll();
    const QByteArray soll = testdatei(referenz);
    if (ist != soll) {
        // Keep what was written beside the build, so a new reference can be checked by eye.
        QFile aus(QDir::tempPath() + QStringLiteral("/") + referenz + QStringLiteral(".ist"));
        if (aus.open(QIODevice::WriteOnly)) aus.write(ist);
        ADD_FAILURE() << "weicht von " << referenz.toStdString() << " ab (geschrieben nach "
                      << aus.fileName().toStdString() << ")";
    }
}

QStringList TevTest::pdfseiten(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits at most 30 seconds; a timeout or a nonzero exit code counts as a failure and yields no
    // pages.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext scheitert an " << pdf.toStdString();
        return {};
    }
    // Pages are separated by form feeds, and a trailing form feed leaves an empty last piece,
    // which is removed.
    QStringList seiten = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!seiten.isEmpty() && seiten.last().trimmed().isEmpty()) seiten.removeLast();
    return seiten;
}
