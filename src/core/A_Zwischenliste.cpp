/*
 * Shows a report grid that was handed over and passes it on to print, a text file, an Excel file
 * or an HTML page. listenuebergabe saves the grid to gridli.txt and opens this window. The
 * window's laden reads that file back, spreads the window over the screen and fits the column
 * widths when the stored setting asks for it. The buttons and the pop-up menu run the same output
 * methods. The text output sets ausgabedatei and hands on to the text window. Closing stores the
 * column-width choice.
 */
#include "core/A_Zwischenliste.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/sanduhr.h"
#include "core/A_Textausgabe.h"
#include "core/H_Hilfe.h"
#include "platform/dialoge.h"
#include "platform/druck.h"
#include "core/einstellung.h"
#include "core/globale.h"
#include "platform/listendatei.h"
#include "core/listenuebergabe.h"
#include "platform/raster.h"
#include "platform/standardprogramm.h"
#include "platform/tabellenblatt.h"
#include "platform/textdatei.h"

namespace {
// The message shown by each output that finds no rows.
const QString keinedaten = QStringLiteral("Es sind keine Daten in der Liste.");
}

A_Zwischenliste::A_Zwischenliste(QWidget* parent) : TevFenster(QStringLiteral("A_Zwischenliste"), parent) {
    setWindowTitle(QStringLiteral("Daten listen"));
    gridli_ = new Raster(this);
    gridli_->setObjectName(QStringLiteral("gridli"));
    gridli_->setToolTip(QStringLiteral("Strg+P: Liste drucken"));
    kon_ = new QCheckBox(QStringLiteral("Automatische Spaltenbreite"), this);
    kon_->setObjectName(QStringLiteral("kon"));

    auto knopf = [this](const QString& name, const QString& text, auto aktion) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(name);
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, aktion);
        return k;
    };
    auto* comexcel =
        knopf(QStringLiteral("comexcel"), QStringLiteral("&Excel-Auswertung"), [this] { excelauswertung(); });
    auto* comtext = knopf(QStringLiteral("comtext"), QStringLiteral("&Text-Auswertung"), [this] { textauswertung(); });
    auto* ro0 =
        knopf(QStringLiteral("roexplorer(0)"), QStringLiteral("Stan&dard-Explorer"), [this] { htmlauswertung(0); });
    auto* ro1 =
        knopf(QStringLiteral("roexplorer(1)"), QStringLiteral("&Internet-Explorer"), [this] { htmlauswertung(1); });
    auto* hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), [this] {
        sanduhrzeigen();
        hilfezeigen(QStringLiteral("A_Zwischenliste"), this);
    });
    auto* schliessenknopf =
        knopf(QStringLiteral("cmdschließen"), QStringLiteral("&Schließen"), [this] { schliessen(); });

    popup_ = new QMenu(QStringLiteral("Liste"), this);
    popup_->setObjectName(QStringLiteral("popupliste"));
    const QStringList texte = {QStringLiteral("Übergabe an &Texteditor"),
                               QStringLiteral("Übergabe an &Excel"),
                               QStringLiteral("Übergabe an &Standard-Explorer"),
                               QStringLiteral("Übergabe an &Internet-Explorer"),
                               QStringLiteral("-"),
                               QStringLiteral("&Schließen")};
    // Menu entries are tied to their position in texte: the separator at index 4 does nothing, and
    // index 5 closes the window.
    for (int i = 0; i < texte.size(); ++i) {
        QAction* a = texte[i] == QLatin1String("-") ? popup_->addSeparator() : popup_->addAction(texte[i]);
        a->setObjectName(QStringLiteral("popzeile(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] {
            switch (i) {
                case 0:
                    textauswertung();
                    break;
                case 1:
                    excelauswertung();
                    break;
                case 2:
                    htmlauswertung(0);
                    break;
                case 3:
                    htmlauswertung(1);
                    break;
                case 5:
                    schliessen();
                    break;
                default:
                    break;
            }
        });
    }
    // The print command, with its key shown, where the user looks for the list's commands.
    QAction* drucken = popup_->addAction(QStringLiteral("&Drucken"));
    drucken->setObjectName(QStringLiteral("popdrucken"));
    drucken->setShortcut(QKeySequence::Print);
    drucken->setShortcutVisibleInContextMenu(true);
    connect(drucken, &QAction::triggered, this, [this] { this->drucken(); });
    // Every click in the list opens the pop-up menu, whatever the button.
    connect(gridli_, &Raster::mausgeklickt, this, [this](int) { popup_->popup(QCursor::pos()); });
    // A second shortcut on the window itself prints by the same key while the pop-up menu is
    // closed.
    auto* druckkuerzel = new QShortcut(QKeySequence::Print, this);
    connect(druckkuerzel, &QShortcut::activated, this, [this] { this->drucken(); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(kon_);
    knoepfe->addStretch();
    for (QWidget* w :
         {static_cast<QWidget*>(comexcel), static_cast<QWidget*>(comtext), static_cast<QWidget*>(ro0),
          static_cast<QWidget*>(ro1), static_cast<QWidget*>(hilfe), static_cast<QWidget*>(schliessenknopf)})
        knoepfe->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gridli_, 1);
    layout->addLayout(knoepfe);
    steuerelementeeinrichten();
}

void A_Zwischenliste::laden() {
    ausgabefensterlegen(this);
    QString fehler;
    // A load failure is reported, but the window still opens with whatever the grid holds.
    if (!gridli_->laden(programmpfad + QStringLiteral("gridli.txt"), &fehler)) meldung(fehler);
    // With the setting off, the column widths stay as loaded.
    if (einstellwerte[einstellung::Spaltenbreiteautomatisch] == 0) {
        kon_->setChecked(false);
        return;
    }
    kon_->setChecked(true);
    // Drawing is paused around the column changes and resumed once after the last one.
    gridli_->zeichnenaussetzen();
    // Columns count from 1. Each column is fitted to its contents and then widened to at least 400
    // twips, so narrow columns stay readable.
    for (int c = 1; c <= gridli_->spaltenanzahl(); ++c) {
        gridli_->breiteanpassen(c);
        if (gridli_->spaltenbreite(c) < twipsinpixel(400)) gridli_->setzespaltenbreite(c, twipsinpixel(400));
    }
    gridli_->zeichnenfortsetzen();
}

void A_Zwischenliste::aktivieren() { normalzeiger(); }

bool A_Zwischenliste::drucken() {
    Listendruckhaken haken;
    haken.kopfzeile = seitenzahlkopf;
    haken.fusszeile = fusszeileanzahl;
    return gridli_->drucken(haken);
}

void A_Zwischenliste::textauswertung() {
    if (gridli_->zeilenanzahl() == 0) {
        meldung(keinedaten);
        return;
    }
    // An empty separator setting is filled with " | " before the rows are written, and it stays
    // that way in the settings.
    if (einstelltexte[einstellung::Spaltentrenner].isEmpty())
        einstelltexte[einstellung::Spaltentrenner] = QStringLiteral(" | ");
    // ausgabedatei is the global that textausgabezeigen reads, so it must be set before that call.
    ausgabedatei = programmpfad + QStringLiteral("LISTE.TXT");
    QString fehler;
    if (!textdateischreiben(ausgabedatei, listentextzeilen(gridli_->listeninhalt()), &fehler)) {
        meldung(fehler, Symbol::Warnung);
        return;
    }
    textausgabezeigen(this);
}

void A_Zwischenliste::excelauswertung() {
    if (gridli_->zeilenanzahl() == 0) {
        meldung(keinedaten);
        return;
    }
    // uebergabetext is cleared before each attempt.
    uebergabetext.clear();
    const QString datei = programmpfad + QStringLiteral("Liste.xlsx");
    QString fehler;
    Sanduhr sanduhr;
    const bool geschrieben = listenmappe(gridli_->listeninhalt()).speichern(datei, &fehler);
    sanduhr.beenden();
    if (!geschrieben) {
        meldung(fehler);
        return;
    }
    // The file stays written even when no program opens it; the message names the file.
    if (!standardprogrammoeffnen(datei)) {
        meldung(nichtgezeigtmeldung(datei));
        uebergabetext = QStringLiteral("xyz");
    }
}

void A_Zwischenliste::htmlauswertung(int explorer) {
    // Both choices show the page in the desktop's browser; there is no other browser to pick.
    Q_UNUSED(explorer);
    // The page title and the lines per page come from the current settings each time the page is
    // written.
    gridli_->druck.titel = listenkopf();
    gridli_->druck.zeilenjeseite = einstellwerte[einstellung::Zeilenjeseite];
    const QString datei = programmpfad + QStringLiteral("report.htm");
    QString fehler;
    // When writing fails, a warning appears and nothing is opened.
    if (!gridli_->htmlschreiben(datei, &fehler))
        meldung(fehler, Symbol::Warnung);
    else if (!standardprogrammoeffnen(datei))
        meldung(nichtgezeigtmeldung(datei));
}

void A_Zwischenliste::schliessen() {
    einstellwerte[einstellung::Spaltenbreiteautomatisch] = kon_->isChecked() ? 1 : 0;
    accept();
}

// The hand-over of a report grid to this window (declared with the list routines).
bool listenuebergabe(const Raster& gridli, QWidget* oeffner) {
    // The grid is saved first because the window's laden reads it back from this file. When saving
    // fails, the window is not shown and false is returned.
    const QString datei = programmpfad + QStringLiteral("gridli.txt");
    QString fehler;
    if (!gridli.speichern(datei, &fehler)) {
        meldung(fehler, Symbol::Warnung);
        return false;
    }
    A_Zwischenliste fenster(oeffner);
    fenster.laden();
    zeigemodal(&fenster, oeffner);
    return true;
}
