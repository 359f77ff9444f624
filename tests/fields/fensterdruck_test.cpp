/*
 * Prints the field-entry window and the field-graphic window through their print buttons. It then
 * runs the pdfinfo tool on the PDF that was produced and checks that there is one page, wider than
 * it is tall. pdfangaben parses pdfinfo's text output. pruefen applies the checks after the window
 * has been shown modally and closed by the callback handed to fenster.dann.
 */
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QPushButton>

#include "fields/S_Schlageingabe.h"
#include "fields/S_Schlaggrafik.h"
#include "core/feldliste.h"
#include "core/globale.h"
#include "schlagtesthilfe.h"

namespace {

// Pages and the first page's size in points, as pdfinfo reads them.
struct Pdfangaben {
    int seiten = 0;
    double breite = 0, hoehe = 0;
};
// On a timeout after 30 seconds or a non-zero exit, it records a non-fatal failure and returns the
// zeroed struct, so the page check in pruefen fails as well.
Pdfangaben pdfangaben(const QString& pdf) {
    Pdfangaben a;
    QProcess p;
    p.start("pdfinfo", {pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdfinfo scheitert an " << pdf.toStdString();
        return a;
    }
    for (const QString& z : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        if (z.startsWith("Pages:")) a.seiten = z.mid(6).trimmed().toInt();
        if (z.startsWith("Page size:")) {
            // A line such as "Page size:  841.89 x 595.276 pts (A4)" becomes "841.89", "x",
            // "595.276", … after the prefix is cut off and the spaces are collapsed. So width is
            // item 0 and height is item 2; a missing item reads as 0.
            const QStringList t = z.mid(10).simplified().split(' ');
            a.breite = t.value(0).toDouble();
            a.hoehe = t.value(2).toDouble();
        }
    }
    return a;
}

class FensterdruckTest : public HauptlistenTest {
protected:
    void pruefen() {
        // ASSERT stops here on an empty list, before first() is called.
        ASSERT_EQ(drucke.size(), 1);
        const Pdfangaben a = pdfangaben(drucke.first());
        EXPECT_EQ(a.seiten, 1);
        EXPECT_GT(a.breite, a.hoehe);  // landscape
    }
};

TEST_F(FensterdruckTest, SchlagfensterQuerAufEinerSeite) {
    schlageingabemodus = "Neu";
    fenster.dann("S_Schlageingabe", [](QDialog* d) {
        d->findChild<QPushButton*>("drucken")->click();
        d->reject();
    });
    S_Schlageingabe w;
    w.laden();
    zeigemodal(&w, nullptr);
    pruefen();
}

TEST_F(FensterdruckTest, SchlaggrafikQuerAufEinerSeite) {
    QImage bild(40, 30, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    // The picture must exist on disk before its path goes into uebergabetext for the graphic
    // window to load.
    ASSERT_TRUE(bild.save(pfad("feld.bmp"), "BMP"));
    uebergabetext = pfad("feld.bmp");
    fenster.dann("S_Schlaggrafik", [](QDialog* d) {
        d->findChild<QPushButton*>("comdrucken")->click();
        d->reject();
    });
    S_Schlaggrafik w;
    w.laden();
    zeigemodal(&w, nullptr);
    pruefen();
}

}  // namespace
