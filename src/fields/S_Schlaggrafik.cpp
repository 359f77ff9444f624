/*
 * Shows a picture file whose path is in uebergabetext, headed by the Schlag, Parzelle and size of
 * the main window's current row, with buttons to print the window or close it. laden sizes the
 * window to the screen, fills the two heading labels and loads the picture, recording the file
 * size in dateilaenge_. showEvent reads dateilaenge_ as laden left it: when it is 0 it shows a
 * message once the window is visible and then closes the window.
 */
#include "fields/S_Schlaggrafik.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "core/sanduhr.h"
#include "core/hauptfenster.h"
#include "platform/druck.h"
#include "core/globale.h"
#include "platform/raster.h"
#include "core/routinen.h"

// Builds the two heading labels, the picture box and the two buttons. laden gives them their
// places and looks the buttons up again by their object names.
S_Schlaggrafik::S_Schlaggrafik(QWidget* parent) : TevFenster(QStringLiteral("S_Schlaggrafik"), parent) {
    setWindowTitle(QStringLiteral("Schlag-Grafik"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    for (int i = 0; i < 2; ++i) {
        label_[i] = new QLabel(this);
        label_[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        label_[i]->setFrameShape(QFrame::Box);
        label_[i]->setAutoFillBackground(true);
        QPalette p = label_[i]->palette();
        p.setColor(QPalette::Window, QColor(255, 255, 192));
        label_[i]->setPalette(p);
    }
    bild_ = new QLabel(this);
    bild_->setObjectName(QStringLiteral("image1"));
    bild_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* drucken = new QPushButton(QStringLiteral("&Drucken"), this);
    drucken->setObjectName(QStringLiteral("comdrucken"));
    drucken->setAutoDefault(false);
    // Prints the window as it currently shows, picture and headings included.
    connect(drucken, &QPushButton::clicked, this, [this] { fensterbilddrucken(this); });
    auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    schliessen->setObjectName(QStringLiteral("abbv"));
    schliessen->setAutoDefault(false);
    // Closing rejects the dialog, so the window never reports acceptance.
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
}

void S_Schlaggrafik::laden() {
    // The window fills the screen; the old layout's offsets are in twips.
    const QRect schirm = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // The frame (title bar and border) lies on the screen too.
    const QMargins rand(4, 30, 4, 4);
    // The width is the screen's usable width minus the frame's left and right border.
    const int breite = schirm.width() - rand.left() - rand.right();
    // The height also leaves 600 twips of the screen unused below the window.
    const int hoehe = schirm.height() - twipsinpixel(600) - rand.top() - rand.bottom();
    resize(breite, hoehe);
    move(schirm.topLeft());
    // The fixed size keeps the user from resizing, so the positions set below stay valid.
    setFixedSize(breite, hoehe);
    const int zeile = twipsinpixel(375);
    const int bildbreite = schirm.width() - twipsinpixel(300);
    label_[0]->setGeometry(twipsinpixel(120), twipsinpixel(120), bildbreite, zeile);
    // The second heading sits one heading height plus 60 twips below the first.
    label_[1]->setGeometry(twipsinpixel(120), twipsinpixel(120) + zeile + twipsinpixel(60), bildbreite, zeile);
    // The picture box starts 1200 twips down and takes the remaining height except 1845 twips,
    // which keeps room for the buttons.
    bild_->setGeometry(twipsinpixel(120), twipsinpixel(1200), bildbreite, hoehe - twipsinpixel(1845));
    auto* drucken = element<QPushButton>(QStringLiteral("comdrucken"));
    auto* schliessen = element<QPushButton>(QStringLiteral("abbv"));
    // The buttons' top is measured from the screen height rather than the window height.
    const int knopfoben = schirm.height() - twipsinpixel(1475);
    drucken->setGeometry(breite - twipsinpixel(2925), knopfoben, twipsinpixel(1300), twipsinpixel(375));
    schliessen->setGeometry(breite - twipsinpixel(1530), knopfoben, twipsinpixel(1300), twipsinpixel(375));

    Feldliste* liste = hauptfenster();
    // Without a main window list, z is 0. Only a row above 0 fills the first heading; otherwise it
    // stays empty.
    const int z = liste ? liste->aktuellezeile() : 0;
    if (z > 0) {
        QString groesse = liste->zelle(QStringLiteral("Schlagfläche_ha"), z);
        label_[0]->setText(QStringLiteral("Schlag: ") + liste->zelle(QStringLiteral("Schlag"), z) +
                           QStringLiteral("    Parzelle: ") + liste->zelle(QStringLiteral("Parzelle"), z) +
                           QStringLiteral("    Größe: ") + zahlformatieren(groesse, 4));
    }
    label_[1]->setText(QStringLiteral("Grafikdatei: ") + uebergabetext);

    const QFileInfo datei(uebergabetext);
    // An empty path, a missing file, a directory or a zero-byte file all give 0, and showEvent
    // then closes the window.
    dateilaenge_ = uebergabetext.isEmpty() || !datei.isFile() ? 0 : datei.size();
    if (dateilaenge_ != 0) {
        // A file that is no picture leaves the box empty.
        QImageReader leser(uebergabetext);
        leser.setAutoTransform(true);
        const QImage bild = leser.read();
        // A picture larger than the box is shown whole, made smaller.
        if (!bild.isNull()) {
            // Only a picture larger than the box is scaled. For example, 2000×1000 in a 1000×800
            // box is shown at 1000×500, keeping the aspect ratio.
            const bool zugross = bild.width() > bild_->width() || bild.height() > bild_->height();
            bild_->setPixmap(QPixmap::fromImage(
                zugross ? bild.scaled(bild_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation) : bild));
        }
    }
    normalzeiger();
}

void S_Schlaggrafik::showEvent(QShowEvent* e) {
    TevFenster::showEvent(e);
    // A file that was found but is no picture still returns here, so the window stays open with an
    // empty box.
    if (dateilaenge_ != 0) return;
    // After the window is shown, as the old activation did.
    QTimer::singleShot(0, this, [this] {
        meldung(QStringLiteral(
                    "Die ausgewählte Grafikdatei konnte nicht gefunden werden oder der Schlag ist noch nicht mit einer "
                    "Grafik verlinkt.") +
                zeilenumbruch + zeilenumbruch +
                QStringLiteral(
                    "Bitte gehen Sie unter Schläge / Aktuellen Schlag ändern und wählen Sie dort rechts unten mit dem "
                    "Schalter [Auswählen] die Grafik zu diesem Schlag aus."));
        // The window closes as rejected after the message is acknowledged.
        reject();
    });
}
