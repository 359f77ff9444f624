/*
 * The main window of the field register: it builds a hand-placed central area (a list grid, a
 * hidden second grid, a read-only information box, a row of buttons and a bottom panel for
 * statistics, marking, view and crop year) and re-places it in fensteraufteilen() on every resize.
 * laden() runs the start-up checks and opens or creates the client database, returning false to
 * stop the start. aktivieren() rereads the list while the shared flag listenneulesen is 1 and runs
 * the first-start steps once. beenden() runs once at close. Handlers read and write the shared
 * setting arrays einstellwerte and einstelltexte, and list rows count from 1, with 0 meaning no
 * row.
 */
#include "app/A_TEV.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>

#include "core/H_Hilfe.h"
#include "core/dutabell.h"
#include "core/einstellungen.h"
#include "core/fensteroeffner.h"
#include "core/gehaltsklassen.h"
#include "core/listenuebergabe.h"
#include "core/einstellung.h"
#include "core/globale.h"
#include "core/hauptlisteabfrage.h"
#include "app/hauptfenster_routinen.h"
#include "exchange/datensicherung.h"
#include "exchange/uebernahmedateien.h"
#include "platform/programmordner.h"
#include "platform/raster.h"
#include "core/routinen.h"
#include "core/sanduhr.h"
#include "core/schema.h"
#include "core/schlaginfos.h"
#include "fields/schlagdatenloeschen.h"

namespace {

// Lengths of the old layout are given in twips.
int px(int twips) { return twipsinpixel(twips); }

// A small printer for the print button.
QIcon druckerbild() {
    // The icon is drawn on a transparent 16×16 pixmap, so only the three outlined rectangles show
    // on the button.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setPen(QColor(60, 60, 60));
    m.setBrush(Qt::white);
    m.drawRect(4, 1, 7, 5);  // paper in
    m.setBrush(QColor(150, 150, 150));
    m.drawRect(1, 6, 13, 6);  // body
    m.setBrush(Qt::white);
    m.drawRect(4, 10, 7, 5);  // paper out
    return QIcon(p);
}

// Shown by aktivieren() only on the first activation, and only when the list then holds no rows.
const QString hinweistext =
    QStringLiteral("HINWEIS!!!") + zeilenumbruch + zeilenumbruch +
    QStringLiteral(
        "Die 'ersten Schritte' mit TEV sowie eine Kurzbeschreibung aller Hauptmenuepunkte "
        "können Sie unter der Hilfe nachlesen.") +
    zeilenumbruch + zeilenumbruch +
    QStringLiteral("Umfangreiche Hilfe erhalten Sie direkt in den verschiedenen Modulen!") + zeilenumbruch +
    zeilenumbruch + QStringLiteral("Sobald ein Schlag eingegeben wurde, wird diese Information nicht mehr angezeigt!");

}  // namespace

// The widgets exist before the menus, toolbar and popup are made. The window is registered as main
// window before befehlefreigeben() first sets which commands are enabled. No database is opened
// here: laden() does that and can refuse the start.
A_TEV::A_TEV(QWidget* eltern) : QMainWindow(eltern) {
    setObjectName(QStringLiteral("A_TEV"));
    setWindowTitle(QStringLiteral("TEV 7.0 - Die Schlagkartei für Landwirte"));
    fensterinhaltanlegen();
    menueanlegen();
    werkzeugleisteanlegen();
    popupanlegen();
    hauptfenstersetzen(this);
    befehlefreigeben();
}

// Unregisters only while this window is still the registered one, so a main window registered
// later stays in place.
A_TEV::~A_TEV() {
    if (hauptfenster() == this) hauptfenstersetzen(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Window contents

void A_TEV::fensterinhaltanlegen() {
    // The central widget gets no layout: every child is placed by absolute geometry in
    // fensteraufteilen().
    auto* mitte = new QWidget;
    mitte->setObjectName(QStringLiteral("mitte"));
    setCentralWidget(mitte);

    datali_ = new Raster(mitte);
    datali_->setObjectName(QStringLiteral("datali"));
    // gridli_ is never shown; aenderungslistezeigen() fills it with the change list and hands it
    // to listenuebergabe.
    gridli_ = new Raster(mitte);
    gridli_->setObjectName(QStringLiteral("gridli"));
    gridli_->hide();

    // Read-only, unwrapped and in a fixed-width font; informationstextsetzen() fills it and lays
    // out every line so sideways scrolling reaches the longest one.
    text1_ = new QPlainTextEdit(mitte);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text1_->setFont(QFont(QStringLiteral("Courier New"), 9));
    // A click in the box tells where its data come from.
    text1_->viewport()->installEventFilter(this);

    cmdok_ = new QPushButton(QStringLiteral("Schlagdaten anzeigen"), mitte);
    cmdok_->setObjectName(QStringLiteral("cmdok"));
    // Index 0 (▼) moves to the next row and index 1 (▲) to the previous one; abwaerts(i) reads the
    // same index.
    const QString pfeile[2] = {QStringLiteral("▼"), QStringLiteral("▲")};
    for (int i = 0; i < 2; ++i) {
        abwaerts_[i] = new QPushButton(pfeile[i], mitte);
        abwaerts_[i]->setObjectName(QStringLiteral("abwaerts(%1)").arg(i));
        abwaerts_[i]->setToolTip(i == 0 ? QStringLiteral("Nächster Schlag") : QStringLiteral("Vorheriger Schlag"));
        connect(abwaerts_[i], &QPushButton::clicked, this, [this, i] { abwaerts(i); });
    }
    // The print button opens the print window only when verfuegbar() reports it; otherwise the
    // click does nothing.
    comdrucken_ = new QPushButton(mitte);
    comdrucken_->setIcon(druckerbild());
    comdrucken_->setObjectName(QStringLiteral("comdrucken"));
    comdrucken_->setToolTip(QStringLiteral("Schlag-Infos drucken"));
    linksrechts_ = new QToolButton(mitte);
    linksrechts_->setObjectName(QStringLiteral("linksrechts"));
    connect(cmdok_, &QPushButton::clicked, this, [this] { schlaginfo(); });
    connect(comdrucken_, &QPushButton::clicked, this, [this] {
        if (verfuegbar(QStringLiteral("schlaginfosdrucken")))
            fensteroeffnen(QStringLiteral("schlaginfosdrucken"), this);
    });
    // Toggles Hauptlistebreite between 0 and 1 and re-places the widgets: 0 gives the list about
    // two thirds of the width, 1 about one third.
    connect(linksrechts_, &QToolButton::clicked, this, [this] {
        einstellwerte[einstellung::Hauptlistebreite] = einstellwerte[einstellung::Hauptlistebreite] == 0 ? 1 : 0;
        fensteraufteilen();
    });

    // The panel under the list: statistics, marking, view and crop year.
    unten_ = new QWidget(mitte);
    unten_->setObjectName(QStringLiteral("unten"));
    auto* lu = new QHBoxLayout(unten_);
    lu->setContentsMargins(4, 2, 4, 2);

    // Header labels take row 0 and the row labels take column 0. bezstatistik_ 0 and 1 (counts, at
    // least 40 px wide) go in column 1, and 2 and 3 (areas, at least 80 px) in column 2.
    // datenschlagstatistik() fills them in that order with field count, parcel-number count, field
    // area and parcel area.
    auto* statistik = new QGroupBox(QStringLiteral("Statistik"));
    auto* ls = new QGridLayout(statistik);
    ls->addWidget(new QLabel(QStringLiteral("Anz.")), 0, 1);
    ls->addWidget(new QLabel(QStringLiteral("Fläche ha")), 0, 2);
    ls->addWidget(new QLabel(QStringLiteral("Schläge")), 1, 0);
    ls->addWidget(new QLabel(QStringLiteral("Flurnr")), 2, 0);
    for (int i = 0; i < 4; ++i) {
        bezstatistik_[i] = new QLabel;
        bezstatistik_[i]->setObjectName(QStringLiteral("bezstatistik(%1)").arg(i));
        bezstatistik_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        bezstatistik_[i]->setMinimumWidth(i < 2 ? 40 : 80);
        bezstatistik_[i]->setFrameShape(QFrame::Panel);
        bezstatistik_[i]->setFrameShadow(QFrame::Sunken);
    }
    ls->addWidget(bezstatistik_[0], 1, 1);
    ls->addWidget(bezstatistik_[1], 2, 1);
    ls->addWidget(bezstatistik_[2], 1, 2);
    ls->addWidget(bezstatistik_[3], 2, 2);
    // Clicking the checkbox only recomputes the statistics; its state is read by
    // datenschlagstatistik().
    konbewfl_ = new QCheckBox(QStringLiteral("Bewirtsch. Fläche"));
    konbewfl_->setObjectName(QStringLiteral("konbewfl"));
    connect(konbewfl_, &QCheckBox::clicked, this, [this] { datenschlagstatistik(); });
    ls->addWidget(konbewfl_, 3, 0, 1, 3);
    lu->addWidget(statistik);

    auto* status = new QGroupBox(QStringLiteral("Status"));
    auto* lst = new QGridLayout(status);
    // The option index is the value stored in Hauptlistestatus and the scope passed to
    // schlagstatistikberechnen. Index 6, "Markiert", is treated apart by the list's click handler
    // and by markierennachstatus().
    const QString statustexte[8] = {QStringLiteral("Alle"),      QStringLiteral("Bewirtsch."), QStringLiteral("Eigen"),
                                    QStringLiteral("Gepachtet"), QStringLiteral("Verpachtet"), QStringLiteral("Fremd"),
                                    QStringLiteral("Markiert"),  QStringLiteral("Getauscht")};
    for (int i = 0; i < 8; ++i) {
        optistati_[i] = new QRadioButton(statustexte[i]);
        optistati_[i]->setObjectName(QStringLiteral("optistati(%1)").arg(i));
        connect(optistati_[i], &QRadioButton::clicked, this, [this, i] { statistikoptiongeklickt(i); });
        // i % 4 and i / 4 lay the eight options out as two columns of four.
        lst->addWidget(optistati_[i], i % 4, i / 4);
    }
    // The marking button spans all four rows in column 2, beside both columns of options.
    auto* romarkieren = new QPushButton(QStringLiteral("Mark."));
    romarkieren->setObjectName(QStringLiteral("romarkieren"));
    connect(romarkieren, &QPushButton::clicked, this, [this] { markierennachstatus(); });
    lst->addWidget(romarkieren, 0, 2, 4, 1);
    lu->addWidget(status);

    auto* ansicht = new QGroupBox(QStringLiteral("Ansicht"));
    auto* la = new QVBoxLayout(ansicht);
    // Index 1 ("Bewirtsch.") is what datentevlesen() passes to feldlistenabfrage as the view flag.
    const QString ansichttexte[2] = {QStringLiteral("Alle"), QStringLiteral("Bewirtsch.")};
    for (int i = 0; i < 2; ++i) {
        optiansicht_[i] = new QRadioButton(ansichttexte[i]);
        optiansicht_[i]->setObjectName(QStringLiteral("optiansicht(%1)").arg(i));
        connect(optiansicht_[i], &QRadioButton::clicked, this, [this, i] { ansichtoptiongeklickt(i); });
        la->addWidget(optiansicht_[i]);
    }
    lu->addWidget(ansicht);

    auto* frucht = new QGroupBox;
    auto* lf = new QVBoxLayout(frucht);
    lf->addWidget(new QLabel(QStringLiteral("Schlagmarkierung Fruchtart")));
    komfrucht_ = new QComboBox;
    komfrucht_->setObjectName(QStringLiteral("komfrucht"));
    komfrucht_->setMinimumWidth(150);
    // activated is emitted only on a choice by the user, so the setCurrentIndex(-1) in
    // fruchtartenlesen() marks nothing.
    connect(komfrucht_, &QComboBox::activated, this, [this] { markierennachfrucht(); });
    lf->addWidget(komfrucht_);
    lu->addWidget(frucht);

    auto* jahr = new QGroupBox;
    auto* lj = new QGridLayout(jahr);
    lj->addWidget(new QLabel(QStringLiteral("Gewähltes WJ/Erntejahr")), 0, 0, 1, 3);
    // Button 0 steps the crop year back and button 1 steps it forward; the ampersands give each a
    // keyboard mnemonic. The year label sits between them in column 1.
    const QString jahrtexte[2] = {QStringLiteral("&Zurück"), QStringLiteral("&Weiter")};
    bezwj_ = new QLabel;
    bezwj_->setObjectName(QStringLiteral("bezwj"));
    bezwj_->setAlignment(Qt::AlignCenter);
    QFont fett = bezwj_->font();
    fett.setBold(true);
    bezwj_->setFont(fett);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(jahrtexte[i]);
        b->setObjectName(QStringLiteral("wjvornach(%1)").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { wjvornach(i); });
        lj->addWidget(b, 1, i == 0 ? 0 : 2);
    }
    lj->addWidget(bezwj_, 1, 1);
    lu->addWidget(jahr);
    lu->addStretch();

    // Scans columns 1 to spaltenanzahl() and stores the last one with a nonzero sort state.
    // datentevlesen() restores that column and sort kind on the next read.
    connect(datali_, &Raster::sortiert, this, [this] {
        for (int i = 1; i <= datali_->spaltenanzahl(); ++i)
            if (datali_->sortierzustand(i) != 0) {
                einstellwerte[einstellung::Hauptlistesortierspalte] = static_cast<qint16>(i);
                einstellwerte[einstellung::Hauptlistesortierart] = static_cast<qint16>(datali_->sortierzustand(i));
            }
    });
    // Button code 2 opens the popup at the cursor, if one was made. Any other click refreshes the
    // statistics only while "Markiert" is chosen, since the click may have changed the marks they
    // count.
    connect(datali_, &Raster::mausgeklickt, this, [this](int knopf) {
        if (knopf == 2) {
            if (popupliste_) popupliste_->popup(QCursor::pos());
        } else if (optistati_[6]->isChecked()) {
            datenschlagstatistik();
        }
    });
    connect(datali_, &Raster::doppelgeklickt, this, [this] { schlaginfo(); });
    // Widths are saved under the key "datali", the same key datentevlesen() loads them from.
    connect(datali_, &Raster::spaltenbreitegeaendert, this,
            [this] { datali_->breitenspeichern(QStringLiteral("datali")); });
    // Every change of selection re-evaluates which commands are enabled.
    connect(datali_, &Raster::auswahlgeaendert, this, [this] { befehlefreigeben(); });
}

// Lengths are given in twips and converted by px(). The list is at least px(1500) high, otherwise
// the central height minus the bottom panel and a px(60) gap. With Hauptlistebreite 0 and a width
// w of 900 px, the list gets 600 − px(100) and the text box 300 − px(300); mode 1 swaps the
// thirds. Each width is kept at 50 px or more.
void A_TEV::fensteraufteilen() {
    QWidget* mitte = centralWidget();
    const int w = mitte->width();
    const int untenhoehe = unten_->sizeHint().height();
    const int listenhoehe = std::max(px(1500), mitte->height() - untenhoehe - px(60));
    const int knopfhoehe = px(330);
    const int listenbreite = einstellwerte[einstellung::Hauptlistebreite] == 0 ? w * 2 / 3 - px(100) : w / 3 - px(100);
    const int textbreite = einstellwerte[einstellung::Hauptlistebreite] == 0 ? w / 3 - px(300) : w * 2 / 3 - px(300);
    linksrechts_->setArrowType(einstellwerte[einstellung::Hauptlistebreite] == 0 ? Qt::LeftArrow : Qt::RightArrow);
    datali_->setGeometry(0, 0, std::max(50, listenbreite), listenhoehe);
    const int textlinks = listenbreite + px(200);
    // The text box ends px(360) above the list's bottom. The button row starts px(30) below it,
    // with buttons px(330) wide spaced every px(360).
    text1_->setGeometry(textlinks, 0, std::max(50, textbreite), std::max(50, listenhoehe - px(360)));
    const int knopfoben = listenhoehe - px(360) + px(30);
    cmdok_->setGeometry(textlinks, knopfoben, px(2055), knopfhoehe);
    abwaerts_[0]->setGeometry(textlinks + px(2115), knopfoben, px(330), knopfhoehe);
    abwaerts_[1]->setGeometry(textlinks + px(2115) + px(360), knopfoben, px(330), knopfhoehe);
    comdrucken_->setGeometry(textlinks + px(2115) + px(720), knopfoben, px(330), knopfhoehe);
    linksrechts_->setGeometry(textlinks + px(2115) + px(1080), knopfoben, px(330), knopfhoehe);
    // The bottom panel spans the full width, px(60) below the list, at the height of its size
    // hint.
    unten_->setGeometry(0, listenhoehe + px(60), w, untenhoehe);
    datali_->neuzeichnen();
}

void A_TEV::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    fensteraufteilen();
}

// ---------------------------------------------------------------------------------------------
// Start-up, activation, exit

bool A_TEV::laden() {
    // A second instance would share the client database and the settings file.
    sperre_ = std::make_unique<QLockFile>(programmordner() + QStringLiteral("TEV7.lock"));
    sperre_->setStaleLockTime(0);
    // A wait time of 0 makes the lock attempt return at once instead of waiting for another
    // instance to let go.
    if (!sperre_->tryLock(0)) {
        // Only a lock held by a running instance means a second start; a folder that cannot be
        // written fails here as well and is said so.
        const bool belegt = sperre_->error() == QLockFile::LockFailedError;
        // The lock object is dropped before the message, so a refused start holds no lock.
        sperre_.reset();
        if (belegt)
            meldung(QStringLiteral(
                "Die Anwendung wurde bereits gestartet!  Mit der Tastenkombination CTRL+ESC können Sie alle "
                "aktiven Programme auflisten und auswählen."));
        else
            meldung(QStringLiteral("Im Programmordner %1 kann nicht geschrieben werden (die Datei TEV7.lock lässt "
                                   "sich nicht anlegen). TEV 7.0 braucht einen Ordner, in dem es seine Datenbank "
                                   "und seine Dateien speichern darf. Bitte prüfen Sie die Berechtigungen des "
                                   "Ordners oder starten Sie TEV mit einem anderen Programmordner.")
                        .arg(QDir::toNativeSeparators(programmordner())),
                    Symbol::Kritisch);
        return false;
    }
    // Bad regional settings stop the start. A DM currency and a missing printer only produce a
    // message, and the start goes on.
    if (!regionaleinstellungenok(QLocale())) {
        meldung(regionalmeldung());
        return false;
    }
    if (waehrungistdm(QLocale()))
        meldung(
            QStringLiteral("Ihr Rechner ist noch auf die Währung DM eingestellt. Bitte stellen Sie in den "
                           "Systemeinstellungen (Ländereinstellung) die Währung auf Euro ein!"));
    if (QPrinterInfo::availablePrinters().isEmpty())
        meldung(QStringLiteral(
            "Es ist kein Drucker installiert bzw. eingerichtet. Bitte installieren Sie einen Drucker, bevor Sie "
            "mit TEV arbeiten, weil es sonst zu Programmabbrüchen kommen kann! Falls Sie keinen Drucker "
            "verwenden, installieren Sie bitte trotzdem einen beliebigen Druckertreiber."));

    // The global paths are set only once the lock is held.
    programmpfad = programmordner();
    datenbankpfad = programmpfad + QStringLiteral("TEV7.mdb");
    // With the lock held no other instance works in the folder: a restore that was cut off is
    // finished first, then what cut-off backups and restores left behind goes.
    const Rueckgewinnungsabschluss abschluss = rueckgewinnungabschliessen(programmpfad);
    if (!abschluss.meldung.isEmpty())
        meldung(abschluss.meldung, abschluss.offen ? Symbol::Kritisch : Symbol::Information);
    // A restore that waits keeps the only copies of files in its work folder: nothing may be
    // opened or created over them.
    if (abschluss.offen) return false;
    // A take-over cut off after its commit gets its files put in place, one cut off before it loses them.
    if (const QString hinweis = uebernahmenabschliessen(programmpfad); !hinweis.isEmpty()) meldung(hinweis);
    arbeitsordnerentfernen(programmpfad);
    // listenneulesen = 1 makes the first aktivieren() read the list, and startabgeschlossen_ = 0
    // lets its first-start steps run once.
    listenneulesen = 1;
    startabgeschlossen_ = 0;
    try {
        // A missing database file is created first, with the controls disabled while it is built.
        // A DatenbankFehler from creating or opening it ends the start with a critical message.
        if (!QFileInfo::exists(datenbankpfad)) {
            bedienungfreigeben(false);
            clientdatenbankanlegen(datenbankpfad);
            bedienungfreigeben(true);
        }
        datenbank = clientdatenbankoeffnen(datenbankpfad);
    } catch (const DatenbankFehler& f) {
        meldung(f.text(), Symbol::Kritisch);
        return false;
    }

    // The user is told how many files are write-protected, then owner write permission is added to
    // each of them.
    const QStringList geschuetzt = schreibgeschuetztedateien(programmpfad);
    if (!geschuetzt.isEmpty()) {
        meldung(schreibschutzmeldung(static_cast<int>(geschuetzt.size())));
        for (const QString& d : geschuetzt) QFile::setPermissions(d, QFile::permissions(d) | QFileDevice::WriteOwner);
    }

    if (const QString hinweis = einstellungeneinlesen(); !hinweis.isEmpty()) meldung(hinweis);
    // tagesdatum uses the dd.MM.yyyy form. The chosen crop year is derived from it and the
    // crop-year change setting.
    tagesdatum = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    gewaehlteswj = startwirtschaftsjahr(tagesdatum, einstellwerte[einstellung::Wirtschaftsjahrwechsel]);
    bezwj_->setText(gewaehlteswj);
    optionensetzen();
    // An empty last-backup date is set to today, so the backup reminder in beenden() counts from
    // the first start.
    if (einstelltexte[einstellung::LetzteSicherung].trimmed().isEmpty())
        einstelltexte[einstellung::LetzteSicherung] = tagesdatum;
    duengetabellenanlegen();
    if (const QString fehler = gehaltsklassenanlegen(); !fehler.isEmpty()) meldung(fehler);
    hilfedateianlegen();

    // Placement and layout come before the crop list. A failed crop read only warns: the start
    // still returns true.
    fensterplatzieren();
    fensteraufteilen();
    try {
        fruchtartenlesen();
    } catch (const DatenbankFehler& f) {
        meldung(f.text(), Symbol::Warnung);
    }
    return true;
}

// With an available area of 1920×1040 and the window not yet shown, the assumed margins (4, 30, 4,
// 4) give a width of 1912 and a height of max(300, 1040 − px(600) − 34). The frame's corner then
// goes to the area's top left.
void A_TEV::fensterplatzieren() {
    QScreen* s = screen();
    if (!s) return;
    const QRect r = s->availableGeometry();
    // The whole frame, title bar included, lies on the screen: the frame's margins (known once
    // the window is shown, else those of a usual title bar and border) come off the size, and
    // move() places the frame's corner.
    QMargins rand(4, 30, 4, 4);
    if (isVisible()) {
        const QRect f = frameGeometry(), g = geometry();
        rand = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    }
    resize(r.width() - rand.left() - rand.right(), std::max(300, r.height() - px(600) - rand.top() - rand.bottom()));
    move(r.topLeft());
}

// The combo box is refilled with the distinct crop kinds in sorted order. Index −1 leaves no entry
// chosen, so markierennachfrucht() sees empty text until the user picks one.
void A_TEV::fruchtartenlesen() {
    komfrucht_->clear();
    for (Datensatzgruppe s = datenbank.abfrage(QStringLiteral("select distinct Art from Stammfrüchte order by Art"));
         !s.eof(); s.naechsterDatensatz())
        komfrucht_->addItem(feldtext(s.feld(0)));
    komfrucht_->setCurrentIndex(-1);
}

// Out-of-range settings fall back to option 0. A view value of exactly 1 picks option 1; any other
// value picks option 0.
void A_TEV::optionensetzen() {
    optiansicht_[einstellwerte[einstellung::Hauptlisteansicht] == 1 ? 1 : 0]->setChecked(true);
    const int status = einstellwerte[einstellung::Hauptlistestatus];
    optistati_[(status >= 0 && status <= 7) ? status : 0]->setChecked(true);
}

// A failed crop read is reported, but the base class's reread still runs.
void A_TEV::allesneulesen() {
    optionensetzen();
    try {
        fruchtartenlesen();
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
    Hauptfenster::allesneulesen();
}

// sofortende_ makes aktivieren() and beenden() return at once. exit(0) leaves the event loop
// without a close event going through beenden().
void A_TEV::programmbeenden() {
    sofortende_ = true;
    QCoreApplication::exit(0);
}

// Installed on the information box's viewport in fensterinhaltanlegen(). The event is handed on to
// the base filter afterwards, so the click still reaches the box.
bool A_TEV::eventFilter(QObject* objekt, QEvent* ereignis) {
    // A click in the information box: where the shown data come from.
    if (objekt == text1_->viewport() && ereignis->type() == QEvent::MouseButtonPress)
        meldung(QStringLiteral(
            "Die hier angezeigten Daten können nur über die Buchungen geändert werden und werden wahlweise ab einem "
            "beliebigen Datum oder ab dem links oben eingestellen Wirtschaftsjahr +x -x Jahre angezeigt. Das Datum "
            "oder den Jahresbereich können Sie in den Einstellungen im Register Berichte/Listen (links unten) selbst "
            "bestimmen."));
    return QMainWindow::eventFilter(objekt, ereignis);
}

// A reread keeps the current row where it can. Row 0 becomes 1 once rows exist, and the row is
// clamped to the new count: row 7 in a list reread to 5 rows becomes row 5.
void A_TEV::aktivieren() {
    normalzeiger();
    if (sofortende_) return;
    if (listenneulesen == 1) {
        int r = aktuellezeile();
        datentevlesen();
        datenschlagstatistik();
        if (zeilenanzahl() > 0 && r == 0) r = 1;
        setzeaktuellezeile(std::min(r, zeilenanzahl()));
    }
    // The shared flag is cleared on every activation, whether or not a reread ran.
    listenneulesen = 0;
    // Runs only on the first activation: it may open the appointments window, shows the hint when
    // the list is empty, and takes the start state that aenderungslistezeigen() later compares
    // against.
    if (startabgeschlossen_ == 0) {
        startabgeschlossen_ = 1;
        if (einstellwerte[einstellung::TermineBeimStart] == 1 && verfuegbar(QStringLiteral("V_Termine_Listen")))
            fensteroeffnen(QStringLiteral("V_Termine_Listen"), this);
        if (zeilenanzahl() == 0) meldung(hinweistext);
        if (aenderungslisteaktiv == 1) {
            startstand_ = startstandermitteln(datenbank);
            startstandpfad_ = datenbankpfad;
        }
    }
}

// Drawing is suspended while the query is bound and sorted. A query error empties the list and
// reports it, but the widths, the sort and the rest still run. A sort column of 0 or past the last
// column resets to 1, and a sort kind above 2 resets to 0.
void A_TEV::datentevlesen() {
    sanduhrzeigen();
    bedienungfreigeben(false);
    const QStringList spalten = listenspalten(einstelltexte[einstellung::Hauptlisteabfrage]);
    const Listenabfrage a = feldlistenabfrage(spalten, gewaehlteswj, optiansicht_[1]->isChecked());
    datali_->zeichnenaussetzen();
    try {
        datali_->binden(datenbank.abfrage(a.sql, a.werte));
    } catch (const DatenbankFehler& f) {
        datali_->leeren();
        normalzeiger();
        meldung(f.text());
    }
    datali_->breitenladen(QStringLiteral("datali"));
    if (einstellwerte[einstellung::Hauptlistesortierspalte] == 0 ||
        einstellwerte[einstellung::Hauptlistesortierspalte] > datali_->spaltenanzahl())
        einstellwerte[einstellung::Hauptlistesortierspalte] = 1;
    if (einstellwerte[einstellung::Hauptlistesortierart] > 2) einstellwerte[einstellung::Hauptlistesortierart] = 0;
    datali_->sortieren(einstellwerte[einstellung::Hauptlistesortierspalte],
                       einstellwerte[einstellung::Hauptlistesortierart]);
    datali_->zeichnenfortsetzen();
    // The first row becomes current whenever rows exist, so the earlier current row is not kept
    // here; aktivieren() restores it afterwards.
    if (datali_->zeilenanzahl() > 0) datali_->setzeaktuellezeile(1);
    befehlefreigeben();
    normalzeiger();
    if (datali_->zeilenanzahl() == 0)
        meldung(QStringLiteral(
            "Im aktuellen Wirtschaftsjahr/Erntejahr befinden sich noch keine Schläge. Bitte übernehmen Sie die "
            "Schläge aus einem anderen Wirtschaftsjahr/Erntejahr (über Schläge / Schläge aus anderem Jahr "
            "übernehmen) oder tragen Sie neue Schläge ein."));
    bedienungfreigeben(true);
    // The title is set from the database and program paths after every read.
    setWindowTitle(hauptfenstertitel(datenbankpfad, programmpfad));
    // A client opened since the start state was taken: its own start state counts from now.
    if (startabgeschlossen_ == 1 && aenderungslisteaktiv == 1 && !startstandpfad_.isEmpty() &&
        startstandpfad_ != datenbankpfad) {
        startstand_ = startstandermitteln(datenbank);
        startstandpfad_ = datenbankpfad;
    }
}

// Each ID is looked up in the list's "ID" column, and IDs not shown are skipped. Each row is
// reread with the list's own query, the view flag off and the ID bound as one more value. A
// DatenbankFehler stops the IDs still to do. An empty ID list or an empty grid does nothing.
void A_TEV::felderauffrischen(const QList<qint64>& ids) {
    if (ids.isEmpty() || datali_->zeilenanzahl() == 0) return;
    Listenabfrage a =
        feldlistenabfrage(listenspalten(einstelltexte[einstellung::Hauptlisteabfrage]), gewaehlteswj, false);
    a.sql += QStringLiteral(" and ID = ?");
    try {
        for (qint64 id : ids) {
            const int zeile = erstezeile(QStringLiteral("ID"), QString::number(id));
            if (zeile == 0) continue;
            Werte werte = a.werte;
            werte << Wert(id);
            datali_->modell()->zeileauffrischen(zeile, datenbank.abfrage(a.sql, werte));
        }
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
}

// The scope is the index of the last checked status option, or 0 when none is checked. After a
// DatenbankFehler the labels show the texts of a default-built Schlagstatistik.
void A_TEV::datenschlagstatistik() {
    int umfang = 0;
    for (int i = 0; i < 8; ++i)
        if (optistati_[i]->isChecked()) umfang = i;
    Schlagstatistik s;
    try {
        s = schlagstatistikberechnen(datenbank, gewaehlteswj, umfang, konbewfl_->isChecked(), this);
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
    bezstatistik_[0]->setText(s.schlaege);
    bezstatistik_[1]->setText(s.flurnummern);
    bezstatistik_[2]->setText(s.schlagflaeche);
    bezstatistik_[3]->setText(s.flurflaeche);
}

// Runs at most once, and not at all after programmbeenden(). Report files go first, then the
// backup reminder and, if the user agrees, the backup window. Settings are saved afterwards, and
// the change list is shown last when it is switched on.
void A_TEV::beenden() {
    if (beendet_ || sofortende_) return;
    beendet_ = true;
    berichtsdateienloeschen(programmpfad);
    const QString erinnerung = sicherungserinnerung(einstelltexte[einstellung::LetzteSicherung], tagesdatum,
                                                    einstellwerte[einstellung::Sicherungsabstand]);
    if (!erinnerung.isEmpty() &&
        frage(erinnerung + zeilenumbruch + zeilenumbruch +
              QStringLiteral("Soll jetzt eine Datensicherung gemacht werden?")) == Antwort::Ja) {
        if (verfuegbar(QStringLiteral("S_Datensicherung")))
            oeffne(QStringLiteral("S_Datensicherung"));
        else
            meldung(QStringLiteral("Es wurde keine Datensicherung gemacht."));
    }
    // A restore ended the program: the settings file just put back must stay as it is.
    if (sofortende_) return;
    if (const QString fehler = einstellungenspeichern(); !fehler.isEmpty()) meldung(fehler, Symbol::Warnung);
    if (aenderungslisteaktiv == 1) aenderungslistezeigen();
}

// A DatenbankFehler is reported and nothing is shown. Otherwise the lines go into the hidden grid.
// Nothing is shown when there are no lines or A_Zwischenliste is not available.
void A_TEV::aenderungslistezeigen() {
    QStringList zeilen;
    try {
        zeilen = aenderungslistezeilen(datenbank, startstand_);
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
        return;
    }
    gridli_->leeren();
    gridli_->zeichnenaussetzen();
    for (const QString& z : zeilen) gridli_->zeileanfuegen(z);
    gridli_->zeichnenfortsetzen();
    if (gridli_->zeilenanzahl() == 0 || !verfuegbar(QStringLiteral("A_Zwischenliste"))) return;
    meldung(QStringLiteral(
        "Es werden Ihnen nun alle Änderunen seit dem letzen Programmstart angezeigt. Diese Funktion können Sie "
        "in den Einstellungen ausschalten."));
    // The print title starts with today's date and three spaces when Datumimlistenkopf is 1,
    // followed by the list header text.
    gridli_->druck.titel =
        (einstellwerte[einstellung::Datumimlistenkopf] == 1 ? tagesdatum + QStringLiteral("   ") : QString()) +
        einstelltexte[einstellung::Listenkopftext];
    gridli_->druck.zeilenjeseite = einstellwerte[einstellung::Zeilenjeseite];
    gridli_->druck.seitenzahlen = einstellwerte[einstellung::Seitenzahlen] == 1;
    gridli_->druck.weitereoption = true;
    listenuebergabe(*gridli_, this);
}

// The close is always accepted; beenden() guards against running twice.
void A_TEV::closeEvent(QCloseEvent* e) {
    beenden();
    e->accept();
}

// ---------------------------------------------------------------------------------------------
// The list's controls

void A_TEV::schlaginfo() {
    if (verfuegbar(QStringLiteral("schlaginfosanzeigen"))) fensteroeffnen(QStringLiteral("schlaginfosanzeigen"), this);
}

// Wraps around: with 5 rows, row 5 plus 1 gives 6, which becomes 1. Row 1 minus 1 gives 0, which
// becomes the last row. The field information is then opened for the new row.
void A_TEV::abwaerts(int index) {
    int n = aktuellezeile() + (index == 1 ? -1 : 1);
    if (n <= 0) n = zeilenanzahl();
    if (n > zeilenanzahl()) n = 1;
    setzeaktuellezeile(n);
    schlaginfo();
}

// Clicking the option that matches the stored setting returns early. Otherwise the statistics are
// recomputed from the checked option, and only then is the new index stored.
void A_TEV::statistikoptiongeklickt(int index) {
    const int s = einstellwerte[einstellung::Hauptlistestatus];
    if (s >= 0 && s <= 7 && optistati_[s]->isChecked()) return;
    datenschlagstatistik();
    einstellwerte[einstellung::Hauptlistestatus] = static_cast<qint16>(index);
}

// Same guard as for the status options; the list is reread before the new view value is stored.
void A_TEV::ansichtoptiongeklickt(int index) {
    const int s = einstellwerte[einstellung::Hauptlisteansicht];
    if (s >= 0 && s <= 1 && optiansicht_[s]->isChecked()) return;
    datentevlesen();
    einstellwerte[einstellung::Hauptlisteansicht] = static_cast<qint16>(index == 0 ? 0 : 1);
}

// The year is stepped and clamped to 1900..2099: "2024" forward gives 2025. A year text that is
// not a number reads as 0 and clamps to 1900.
void A_TEV::wjvornach(int index) {
    int y = gewaehlteswj.toInt() + (index == 0 ? -1 : 1);
    y = std::clamp(y, 1900, 2099);
    gewaehlteswj = QString::number(y);
    bezwj_->setText(gewaehlteswj);
    datentevlesen();
    datenschlagstatistik();
}

// Clears the current row, then makes the first matching row current. A row matches when its
// Akt_Frucht starts with the chosen text. With no crop chosen the marks stay as they are, but the
// statistics are still refreshed.
void A_TEV::markierennachfrucht() {
    setzeaktuellezeile(0);
    const QString t = komfrucht_->currentText();
    if (!t.isEmpty()) {
        QList<int> passend, andere;
        for (int r = 1; r <= zeilenanzahl(); ++r) {
            const bool passt = zelle(QStringLiteral("Akt_Frucht"), r).left(t.size()) == t;
            (passt ? passend : andere).append(r);
            if (passt && aktuellezeile() == 0) setzeaktuellezeile(r);
        }
        // One selection each, not one per row: marking stays linear in the number of fields.
        datali_->markieren(andere, false);
        datali_->markieren(passend, true);
    }
    datenschlagstatistik();
}

// With "Markiert" chosen the marks stay as they are and only their count is checked. Otherwise all
// marks are cleared and rows are matched: "Alle" matches every row, "Bewirtsch." matches
// Bewirtschaftet "J", and options 2 to 5 and 7 match the Eigentum text. No match gives a message
// and makes row 1 current.
void A_TEV::markierennachstatus() {
    int n = 0;
    if (optistati_[6]->isChecked()) {
        n = markiertanzahl();
    } else {
        datali_->markierungenaufheben();
        QList<int> passend;
        static const char* const eigentum[8] = {nullptr,      nullptr, "eigen", "gepachtet",
                                                "verpachtet", "fremd", nullptr, "getauscht"};
        for (int r = 1; r <= zeilenanzahl(); ++r) {
            bool passt = false;
            if (optistati_[0]->isChecked())
                passt = true;
            else if (optistati_[1]->isChecked())
                passt = zelle(QStringLiteral("Bewirtschaftet"), r) == QStringLiteral("J");
            else
                for (int i = 2; i < 8; ++i)
                    if (eigentum[i] && optistati_[i]->isChecked())
                        passt = zelle(QStringLiteral("Eigentum"), r) == QString::fromUtf8(eigentum[i]);
            if (passt) passend.append(r);
        }
        datali_->markieren(passend, true);
        n = static_cast<int>(passend.size());
    }
    if (n == 0) {
        meldung(QStringLiteral("Es wurden keine passenden Schläge gefunden."));
        if (zeilenanzahl() > 0) setzeaktuellezeile(1);
    }
}

// ---------------------------------------------------------------------------------------------
// Commands on the field sets

void A_TEV::schlagloeschen() {
    // The confirmation defaults to Nein. With no current row nothing is deleted, and after a
    // DatenbankFehler the list stays unchanged.
    const QString leer = zeilenumbruch + zeilenumbruch;
    const QString text =
        QStringLiteral(
            "Das Löschen eines Schlages entfernt den markierten Schlag/Parzelle unwiederbringlich mit allen für "
            "diesen Schlag markierten Buchungen aus der Schlagkartei.") +
        leer + QStringLiteral("Die Löschung wirkt sich auf das Wirtschaftsjahr ") + gewaehlteswj +
        QStringLiteral(" aus. D.h. der Schlag ist mit sämtlichen auf das Wirtschaftsjahr bzw. Erntejahr ") +
        gewaehlteswj + QStringLiteral(" gebuchten Maßnahmen komplett weg!!!") + leer +
        QStringLiteral("Soll der markierte Schlag wirklich gelöscht werden?");
    if (frage(text, Knoepfe::JaNein, Antwort::Nein) != Antwort::Ja) return;
    const int zeile = aktuellezeile();
    if (zeile <= 0) return;
    const qint64 id = zelle(QStringLiteral("ID"), zeile).toLongLong();
    try {
        ::schlagloeschen(datenbank, id, gewaehlteswj.toInt());
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
        return;
    }
    // The row is taken out of the grid before the whole list is reread and the statistics are
    // recomputed.
    zeileentfernen(zeile);
    datentevlesen();
    datenschlagstatistik();
}

// Both updates run in one transaction. The first clears Selektiert on every row of Schläge, in
// every year. The second sets "X" on each marked row's ID in the chosen year. bestaetigen() is
// reached only when every update succeeded.
void A_TEV::markiertezuselektierten() {
    try {
        Transaktion t(datenbank);
        datenbank.ausfuehren(QStringLiteral("UPDATE Schläge SET Selektiert = ''"));
        sanduhrzeigen();
        for (int k = 0; k < markiertanzahl(); ++k)
            datenbank.ausfuehren(
                QStringLiteral("UPDATE Schläge SET Selektiert = 'X' WHERE Jahr = ? AND ID = ?"),
                {Wert(gewaehlteswj.toInt()), Wert(zelle(QStringLiteral("ID"), markiertezeile(k)).toLongLong())});
        t.bestaetigen();
    } catch (const DatenbankFehler& f) {
        normalzeiger();
        meldung(f.text());
        return;
    }
    datentevlesen();
}

// The first row with "X" becomes current. Then all other rows are unmarked, the "X" rows are
// marked, and a hint on marking by hand follows.
void A_TEV::selektiertezumarkierten() {
    sanduhrzeigen();
    for (int r = 1; r <= zeilenanzahl(); ++r)
        if (zelle(QStringLiteral("Selektiert"), r) == QStringLiteral("X")) {
            setzeaktuellezeile(r);
            break;
        }
    QList<int> selektiert, andere;
    for (int r = 1; r <= zeilenanzahl(); ++r)
        (zelle(QStringLiteral("Selektiert"), r) == QStringLiteral("X") ? selektiert : andere).append(r);
    datali_->markieren(andere, false);
    datali_->markieren(selektiert, true);
    normalzeiger();
    meldung(QStringLiteral("Sie können die Schläge auch mit gedrückter STRG-Taste und der Maus markieren (z.B. für "
                           "Sammelbuchungen).") +
            zeilenumbruch + zeilenumbruch +
            QStringLiteral(
                "Sobald mehr als ein Schlag markiert ist, wird Ihnen bei den Maßnahme-Buchungen eine Möglichkeit "
                "angeboten, die Maßnahme auf die markierten Schläge zu verteilen!"));
}

// After the selection window the list is reread. The "X" rows are counted from the fresh list
// before the user is asked whether to mark them.
void A_TEV::schlaegeselektieren() {
    oeffne(QStringLiteral("S_Schlag_selektieren"));
    datentevlesen();
    int n = 0;
    for (int r = 1; r <= zeilenanzahl(); ++r)
        if (zelle(QStringLiteral("Selektiert"), r) == QStringLiteral("X")) ++n;
    if (n > 0 &&
        frage(QStringLiteral("Es sind ") + QString::number(n) +
              QStringLiteral(" Schläge selektiert. Sollen diese auch gleich markiert werden? Dies ist z.B. für "
                             "Sammelbuchungen erforderlich!")) == Antwort::Ja)
        selektiertezumarkierten();
}

// Only selected fields of the chosen year are changed. An entry that verlaengerungsjahr() turns
// into 0 is refused. For 2030, each selected field's planning rows ending in 2030 are set to end
// in 2031; the new end is capped at 2099. All updates share one transaction.
void A_TEV::anbauplanungverlaengern() {
    const QString leer = zeilenumbruch + zeilenumbruch;
    if (frage(QStringLiteral(
                  "In der Anbauplanung von TEV werden die künftig geplanten Anbauten auf den Schlägen bezogen auf die "
                  "Wirtschaftsjahre von... bis... verwaltet. Sie können mit dieser Funktion die Anbauplanung von den "
                  "selektierten Schlägen um ein Wirtschaftsjahr verlängern.") +
              leer + QStringLiteral("Möchten Sie wirklich die Anbauplanung um ein Wirtschaftsjahr verlängern?")) !=
        Antwort::Ja)
        return;
    Datensatzgruppe s = datenbank.abfrage(QStringLiteral("select ID from Schläge where Selektiert = 'X' and Jahr = ?"),
                                          {Wert(gewaehlteswj.toInt())});
    if (s.eof()) {
        meldung(
            QStringLiteral("Bitte selektieren Sie zuerst die Schläge, bei denen die Anbauplangung um ein Jahr "
                           "verlängert werden soll!"));
        return;
    }
    const QString eingabe =
        eingabefeld(QStringLiteral("Es sind ") + QString::number(s.anzahl()) +
                    QStringLiteral(" Schläge selektiert. Bitte geben Sie jetzt das Wirtschaftsjahr (Erntejahr) ein, "
                                   "welches um ein Jahr hochgesetzt werden soll.") +
                    leer + QStringLiteral("Ihre Eingabe bezieht sich auf das 'Jahr bis'."));
    const int jahr = verlaengerungsjahr(eingabe);
    if (jahr == 0) {
        meldung(QStringLiteral("Das Wirtschaftsjahr war nicht korrekt!"));
        return;
    }
    const int neu = std::min(jahr + 1, 2099);
    try {
        Transaktion t(datenbank);
        for (; !s.eof(); s.naechsterDatensatz())
            datenbank.ausfuehren(
                QStringLiteral("UPDATE Anbauplanung SET Jahr_bis = ? where Jahr_bis = ? and Kennung = ?"),
                {Wert(neu), Wert(jahr), s.feld(QStringLiteral("ID"))});
        t.bestaetigen();
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
        return;
    }
    meldung(QStringLiteral("Die Anbauplanung wurde erhöht."));
}

// Exactly two marked fields open the merge window; any other count shows the hint.
void A_TEV::schlaegezusammenfuegen() {
    if (markiertanzahl() == 2) {
        oeffne(QStringLiteral("S_Schlag_zusammenfügen"));
        return;
    }
    meldung(QStringLiteral(
        "Sie können immer nur max. 2 Schläge zu einem zusammenfügen. Dazu müssen Sie die beiden gewünschten "
        "Schläge markieren. Sie machen dies, indem Sie die beiden gewünschten Schläge bei gedrückter STRG-Taste "
        "und mit der Maus markieren."));
}

QString A_TEV::informationstext() const { return text1_->toPlainText(); }

// CRLF line ends become LF before the text is set. The qobject_cast yields null when the document
// uses another layout, and then no line is laid out in advance.
void A_TEV::informationstextsetzen(const QString& text) {
    text1_->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Every line laid out at once: the box scrolls sideways as far as its longest line reaches,
    // not only as far as the lines shown so far.
    if (auto* l = qobject_cast<QPlainTextDocumentLayout*>(text1_->document()->documentLayout()))
        for (QTextBlock b = text1_->document()->begin(); b.isValid(); b = b.next()) l->ensureBlockLayout(b);
}
