/*
 * Tests the picture viewer S_Schlaggrafik. It takes the file path from uebergabetext and the
 * heading from the current main-list row. BMP, JPG and GIF files are shown at their own pixel
 * size. An empty path, a missing file or an empty file gives a message, and the window closes
 * before it is seen. A file that holds no picture opens without a message and with an empty image.
 */
#include <QFile>
#include <QImage>
#include <QLabel>

#include "fields/S_Schlaggrafik.h"
#include "core/feldliste.h"
#include "core/globale.h"
#include "schlagtesthilfe.h"

namespace {

class SchlaggrafikTest : public HauptlistenTest {
protected:
    void SetUp() override {
        HauptlistenTest::SetUp();
        // The main-list row of field 3 gives the heading, and its size 2 is shown as 2,0000.
        hauptliste.zeileanfuegen({"3", "Acker", "Nord", "2"});
    }
    void zeigen(const QString& pfad) {
        // The path must be set before the window is built and loaded.
        uebergabetext = pfad;
        S_Schlaggrafik w;
        w.laden();
        zeigemodal(&w, nullptr);
    }
};

TEST_F(SchlaggrafikTest, ZeigtDasBildMitDemAktuellenSchlag) {
    // Qt writes no GIF: a 1x1 one by its bytes.
    const QByteArray gif = QByteArray::fromHex(
        "474946383961010001008000000000"
        "00ffffff21f90401000000002c00000000010001000002024401003b");
    QFile g(pfad("feld.GIF"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(gif);
    g.close();
    for (const auto& [endung, groesse] :
         {std::pair{"BMP", QSize(40, 30)}, {"JPG", QSize(40, 30)}, {"GIF", QSize(1, 1)}}) {
        SCOPED_TRACE(endung);
        const QString datei = pfad(QString("feld.") + endung);
        QImage bild(40, 30, QImage::Format_RGB32);
        bild.fill(Qt::darkGreen);
        // The image is saved only for formats Qt writes. The GIF file already exists.
        if (QString(endung) != "GIF") {
            ASSERT_TRUE(bild.save(datei, endung));
        }
        fenster.dann("S_Schlaggrafik", [&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "Schlag-Grafik");
            EXPECT_EQ(d->findChild<QLabel*>("Label1(0)")->text(), "Schlag: Acker    Parzelle: Nord    Größe: 2,0000");
            EXPECT_EQ(d->findChild<QLabel*>("Label1(1)")->text(), "Grafikdatei: " + datei);
            EXPECT_EQ(d->findChild<QLabel*>("image1")->pixmap().size(), groesse);
            d->reject();
        });
        zeigen(datei);
    }
}

TEST_F(SchlaggrafikTest, OhneBrauchbareDateiMeldungUndZu) {
    QFile leer(pfad("leer.jpg"));
    ASSERT_TRUE(leer.open(QIODevice::WriteOnly));
    leer.close();
    const QString keinbild = pfad("kein.jpg");
    QFile k(keinbild);
    ASSERT_TRUE(k.open(QIODevice::WriteOnly));
    k.write("kein Bild");
    k.close();

    // An empty path, a file that does not exist and a file of zero bytes all give the same
    // message.
    for (const QString& p : {QString(), pfad("fehlt.jpg"), pfad("leer.jpg")}) {
        dialoge.meldung(
            "Die ausgewählte Grafikdatei konnte nicht gefunden werden oder der Schlag ist noch nicht mit einer "
            "Grafik verlinkt.\r\n\r\nBitte gehen Sie unter Schläge / Aktuellen Schlag ändern");
        // laden() has already closed the dialog by the time it would be shown.
        fenster.dann("S_Schlaggrafik", [](QDialog* d) { EXPECT_FALSE(d->isVisible()); });
        zeigen(p);
    }
    // A file that is no picture: no message, an empty box.
    hauptliste.leeren();
    fenster.dann("S_Schlaggrafik", [](QDialog* d) {
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->findChild<QLabel*>("image1")->pixmap().isNull());
        EXPECT_EQ(d->findChild<QLabel*>("Label1(0)")->text(), "");
        d->reject();
    });
    zeigen(keinbild);
}

}  // namespace
