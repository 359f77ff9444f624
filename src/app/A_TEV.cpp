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
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include "core/H_Hilfe.h"
#include "core/dutabell.h"
#include "core/einstellungen.h"
#include "core/fensteroeffner.h"
#include "core/gehaltsklassen.h"
#include "core/hauptfensterdienste.h"
#include "core/globale.h"
#include "app/hauptfenster_routinen.h"
#include "platform/programmordner.h"
#include "platform/raster.h"
#include "core/routinen.h"
#include "core/schema.h"
#include "fields/schlagdatenloeschen.h"

namespace {

// Lengths of the old layout are given in twips.
int px(int twips) { return twipsinpixel(twips); }

void sanduhr() {
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
}
void normalzeiger() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// A small picture for a tool-bar key: a coloured tile with a short label.
QIcon werkzeugbild(const QString& kurz, const QColor& farbe) {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setBrush(farbe);
    m.setPen(farbe.darker(140));
    m.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
    QFont f = m.font();
    f.setBold(true);
    f.setPixelSize(kurz.size() > 2 ? 10 : 13);
    m.setFont(f);
    m.setPen(Qt::white);
    m.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, kurz);
    return QIcon(p);
}

// A small printer for the print button.
QIcon druckerbild() {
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

const QString hinweistext =
    QStringLiteral("HINWEIS!!!") + zeilenumbruch + zeilenumbruch +
    QStringLiteral(
        "Die 'ersten Schritte' mit TEV sowie eine Kurzbeschreibung aller Hauptmenuepunkte "
        "können Sie unter der Hilfe nachlesen.") +
    zeilenumbruch + zeilenumbruch +
    QStringLiteral("Umfangreiche Hilfe erhalten Sie direkt in den verschiedenen Modulen!") + zeilenumbruch +
    zeilenumbruch + QStringLiteral("Sobald ein Schlag eingegeben wurde, wird diese Information nicht mehr angezeigt!");

}  // namespace

A_TEV::A_TEV(QWidget* eltern) : QMainWindow(eltern) {
    setObjectName(QStringLiteral("A_TEV"));
    setWindowTitle(QStringLiteral("TEV 7.0 - Die Schlagkartei für Landwirte"));
    fensterinhaltanlegen();
    menueanlegen();
    werkzeugleisteanlegen();
    popupanlegen();
    hauptfeldlistesetzen(this);
    // The clients window re-reads the list of the client it opened.
    hauptfensterdienste().listeneulesen = [this] { datentevlesen(); };
    hauptfensterdienste().statistik = [this] { datenschlagstatistik(); };
    hauptfensterdienste().programmbeenden = [this] {
        sofortende_ = true;
        QCoreApplication::exit(0);
    };
    befehlefreigeben();
}

A_TEV::~A_TEV() {
    if (hauptfeldliste() == this) hauptfeldlistesetzen(nullptr);
    hauptfensterdienste().listeneulesen = nullptr;
    hauptfensterdienste().statistik = nullptr;
    hauptfensterdienste().programmbeenden = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Window contents

void A_TEV::fensterinhaltanlegen() {
    auto* mitte = new QWidget;
    mitte->setObjectName(QStringLiteral("mitte"));
    setCentralWidget(mitte);

    datali_ = new Raster(mitte);
    datali_->setObjectName(QStringLiteral("datali"));
    gridli_ = new Raster(mitte);
    gridli_->setObjectName(QStringLiteral("gridli"));
    gridli_->hide();

    text1_ = new QPlainTextEdit(mitte);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text1_->setFont(QFont(QStringLiteral("Courier New"), 9));

    cmdok_ = new QPushButton(QStringLiteral("Schlagdaten anzeigen"), mitte);
    cmdok_->setObjectName(QStringLiteral("cmdok"));
    const QString pfeile[2] = {QStringLiteral("▼"), QStringLiteral("▲")};
    for (int i = 0; i < 2; ++i) {
        abwaerts_[i] = new QPushButton(pfeile[i], mitte);
        abwaerts_[i]->setObjectName(QStringLiteral("abwaerts(%1)").arg(i));
        abwaerts_[i]->setToolTip(i == 0 ? QStringLiteral("Nächster Schlag") : QStringLiteral("Vorheriger Schlag"));
        connect(abwaerts_[i], &QPushButton::clicked, this, [this, i] { abwaerts(i); });
    }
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
    connect(linksrechts_, &QToolButton::clicked, this, [this] {
        einstellwerte[81] = einstellwerte[81] == 0 ? 1 : 0;
        fensteraufteilen();
    });

    // The panel under the list: statistics, marking, view and crop year.
    unten_ = new QWidget(mitte);
    unten_->setObjectName(QStringLiteral("unten"));
    auto* lu = new QHBoxLayout(unten_);
    lu->setContentsMargins(4, 2, 4, 2);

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
    konbewfl_ = new QCheckBox(QStringLiteral("Bewirtsch. Fläche"));
    konbewfl_->setObjectName(QStringLiteral("konbewfl"));
    connect(konbewfl_, &QCheckBox::clicked, this, [this] { datenschlagstatistik(); });
    ls->addWidget(konbewfl_, 3, 0, 1, 3);
    lu->addWidget(statistik);

    auto* status = new QGroupBox(QStringLiteral("Status"));
    auto* lst = new QGridLayout(status);
    const QString statustexte[8] = {QStringLiteral("Alle"),      QStringLiteral("Bewirtsch."), QStringLiteral("Eigen"),
                                    QStringLiteral("Gepachtet"), QStringLiteral("Verpachtet"), QStringLiteral("Fremd"),
                                    QStringLiteral("Markiert"),  QStringLiteral("Getauscht")};
    for (int i = 0; i < 8; ++i) {
        optistati_[i] = new QRadioButton(statustexte[i]);
        optistati_[i]->setObjectName(QStringLiteral("optistati(%1)").arg(i));
        connect(optistati_[i], &QRadioButton::clicked, this, [this, i] { statistikoptiongeklickt(i); });
        lst->addWidget(optistati_[i], i % 4, i / 4);
    }
    auto* romarkieren = new QPushButton(QStringLiteral("Mark."));
    romarkieren->setObjectName(QStringLiteral("romarkieren"));
    connect(romarkieren, &QPushButton::clicked, this, [this] { markierennachstatus(); });
    lst->addWidget(romarkieren, 0, 2, 4, 1);
    lu->addWidget(status);

    auto* ansicht = new QGroupBox(QStringLiteral("Ansicht"));
    auto* la = new QVBoxLayout(ansicht);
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
    connect(komfrucht_, &QComboBox::activated, this, [this] { markierennachfrucht(); });
    lf->addWidget(komfrucht_);
    lu->addWidget(frucht);

    auto* jahr = new QGroupBox;
    auto* lj = new QGridLayout(jahr);
    lj->addWidget(new QLabel(QStringLiteral("Gewähltes WJ/Erntejahr")), 0, 0, 1, 3);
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

    connect(datali_, &Raster::sortiert, this, [this] {
        for (int i = 1; i <= datali_->spaltenanzahl(); ++i)
            if (datali_->sortierzustand(i) != 0) {
                einstellwerte[78] = static_cast<qint16>(i);
                einstellwerte[79] = static_cast<qint16>(datali_->sortierzustand(i));
            }
    });
    connect(datali_, &Raster::mausgeklickt, this, [this](int knopf) {
        if (knopf == 2) {
            if (popupliste_) popupliste_->popup(QCursor::pos());
        } else if (optistati_[6]->isChecked()) {
            datenschlagstatistik();
        }
    });
    connect(datali_, &Raster::doppelgeklickt, this, [this] { schlaginfo(); });
    connect(datali_, &Raster::spaltenbreitegeaendert, this,
            [this] { datali_->breitenspeichern(QStringLiteral("datali")); });
    connect(datali_, &Raster::auswahlgeaendert, this, [this] { befehlefreigeben(); });
}

void A_TEV::fensteraufteilen() {
    QWidget* mitte = centralWidget();
    const int w = mitte->width();
    const int untenhoehe = unten_->sizeHint().height();
    const int listenhoehe = std::max(px(1500), mitte->height() - untenhoehe - px(60));
    const int knopfhoehe = px(330);
    const int listenbreite = einstellwerte[81] == 0 ? w * 2 / 3 - px(100) : w / 3 - px(100);
    const int textbreite = einstellwerte[81] == 0 ? w / 3 - px(300) : w * 2 / 3 - px(300);
    linksrechts_->setArrowType(einstellwerte[81] == 0 ? Qt::LeftArrow : Qt::RightArrow);
    datali_->setGeometry(0, 0, std::max(50, listenbreite), listenhoehe);
    const int textlinks = listenbreite + px(200);
    text1_->setGeometry(textlinks, 0, std::max(50, textbreite), std::max(50, listenhoehe - px(360)));
    const int knopfoben = listenhoehe - px(360) + px(30);
    cmdok_->setGeometry(textlinks, knopfoben, px(2055), knopfhoehe);
    abwaerts_[0]->setGeometry(textlinks + px(2115), knopfoben, px(330), knopfhoehe);
    abwaerts_[1]->setGeometry(textlinks + px(2115) + px(360), knopfoben, px(330), knopfhoehe);
    comdrucken_->setGeometry(textlinks + px(2115) + px(720), knopfoben, px(330), knopfhoehe);
    linksrechts_->setGeometry(textlinks + px(2115) + px(1080), knopfoben, px(330), knopfhoehe);
    unten_->setGeometry(0, listenhoehe + px(60), w, untenhoehe);
    datali_->neuzeichnen();
}

void A_TEV::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    fensteraufteilen();
}

// ---------------------------------------------------------------------------------------------
// Menus, tool bar, pop-up menu

bool A_TEV::verfuegbar(const QString& ziel) const { return ziel.isEmpty() || fensteroeffnerda(ziel); }

void A_TEV::oeffne(const QString& fenster, bool mitsanduhr) {
    if (mitsanduhr)
        sanduhr();
    else
        normalzeiger();
    if (!fensteroeffnen(fenster, this)) normalzeiger();
}

QAction* A_TEV::eintrag(QMenu* menue, const QString& name, const QString& text, Regel regel, const QString& ziel,
                        std::function<void()> aktion) {
    QAction* a = menue->addAction(text);
    a->setObjectName(name);
    befehle_.append({a, regel, ziel});
    befehlaktion_.insert(name, aktion);
    connect(a, &QAction::triggered, this, [aktion] { aktion(); });
    return a;
}

QAction* A_TEV::fenstereintrag(QMenu* menue, const QString& name, const QString& text, Regel regel,
                               const QString& fenster, std::function<void()> vorher) {
    return eintrag(menue, name, text, regel, fenster, [this, fenster, vorher] {
        if (vorher) vorher();
        oeffne(fenster);
    });
}

QMenu* A_TEV::untermenue(QMenu* menue, const QString& name, const QString& text, Regel regel) {
    QMenu* m = menue->addMenu(text);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    befehle_.append({m->menuAction(), regel, QString()});
    return m;
}

void A_TEV::menueanlegen() {
    auto hauptmenue = [this](const QString& name, const QString& text) {
        QMenu* m = menuBar()->addMenu(text);
        m->setObjectName(name);
        hauptmenues_.append(m);
        return m;
    };
    const Regel I = Regel::Immer, F = Regel::Schlag, Z = Regel::Zeilen;
    auto tabelle = [](int art) { return [art] { tabellenart = art; }; };

    // &Schläge
    QMenu* m = hauptmenue(QStringLiteral("schläge"), QStringLiteral("&Schläge"));
    fenstereintrag(m, QStringLiteral("S_Neuerschlag"), QStringLiteral("Neuer &Schlag"), I,
                   QStringLiteral("S_Schlageingabe"), [] { schlageingabemodus = QStringLiteral("Neu"); });
    fenstereintrag(m, QStringLiteral("S_aktschlagändern"), QStringLiteral("Aktuellen Schlag &ändern"), F,
                   QStringLiteral("S_Schlageingabe"), [] { schlageingabemodus = QStringLiteral("Ändern"); });
    eintrag(m, QStringLiteral("S_aktschlaglöschen"), QStringLiteral("Aktuellen Schlag &löschen"), F, QString(),
            [this] { schlagloeschen(); });
    fenstereintrag(m, QStringLiteral("S_xSchlaggrafik"), QStringLiteral("Schlaggrafik anzeigen"), F,
                   QStringLiteral("S_Schlaggrafik"),
                   [this] { uebergabetext = zelle(QStringLiteral("Grafikdatei"), aktuellezeile()); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    m->addSeparator();
    eintrag(m, QStringLiteral("S_Markierteschlägeselekt"), QStringLiteral("Alle markierten Schläge selektieren"), I,
            QString(), [this] { markiertezuselektierten(); });
    eintrag(m, QStringLiteral("S_Selektschlägemarkieren"), QStringLiteral("Alle selektierten Schläge markieren"), I,
            QString(), [this] { selektiertezumarkierten(); });
    eintrag(m, QStringLiteral("S_schlägeselekt"), QStringLiteral("Schläge selek&tieren"), Z,
            QStringLiteral("S_Schlag_selektieren"), [this] { schlaegeselektieren(); });
    m->addSeparator();
    eintrag(m, QStringLiteral("s_schlagübernahme1"), QStringLiteral("Schläge aus anderem Jahr übernehmen"), I,
            QStringLiteral("S_Schläge_aus_anderem_WJ"),
            [this] { oeffne(QStringLiteral("S_Schläge_aus_anderem_WJ"), false); });
    fenstereintrag(m, QStringLiteral("S_Schlaegeteilen1"), QStringLiteral("Aktuellen Schlag teilen"), F,
                   QStringLiteral("S_Schlag_teilen"));
    eintrag(m, QStringLiteral("S_Schlagzusammenfügen1"), QStringLiteral("Schläge zusammenfügen"), I,
            QStringLiteral("S_Schlag_zusammenfügen"), [this] { schlaegezusammenfuegen(); });
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("s_mandantenverwaltung"), QStringLiteral("Mandantenverwaltung"), I,
                   QStringLiteral("S_Mandant"));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("S_xdatenaktualisierung"), QStringLiteral("Datenaktualisierung"), I,
                   QStringLiteral("M_Aktualisierungen"));
    eintrag(m, QStringLiteral("S_xdatensicherung"), QStringLiteral("&Datensicherung"), I,
            QStringLiteral("S_Datensicherung"), [this] {
                einstellungenspeichern();  // so the archive holds the current settings
                oeffne(QStringLiteral("S_Datensicherung"));
            });
    eintrag(m, QStringLiteral("S_TEVbeenden"), QStringLiteral("TEV beenden"), I, QString(), [this] {
        beenden();
        close();
        QApplication::quit();
    });

    // &Maßnahmen
    m = hauptmenue(QStringLiteral("M_masnahmen"), QStringLiteral("&Maßnahmen"));
    const QString liste = QStringLiteral("M_Maßnahmen");
    fenstereintrag(m, QStringLiteral("M_saatarb"), QStringLiteral("Saa&t"), F, liste, tabelle(0));
    fenstereintrag(m, QStringLiteral("M_erntearb"), QStringLiteral("E&rnte"), F, liste, tabelle(1));
    fenstereintrag(m, QStringLiteral("M_düngearb"), QStringLiteral("&Düngung"), F, liste, tabelle(2));
    fenstereintrag(m, QStringLiteral("M_pflanzenscharb"), QStringLiteral("&Pflanzenschutz"), F, liste, tabelle(3));
    fenstereintrag(m, QStringLiteral("M_bodenarb"), QStringLiteral("B&odenbearbeitung / Sonstiges"), F, liste,
                   tabelle(4));
    fenstereintrag(m, QStringLiteral("M_Anbauplanung"), QStringLiteral("Anbau&planung"), F, liste, tabelle(5));
    fenstereintrag(m, QStringLiteral("M_naehrstoffmessung"), QStringLiteral("Nährstoff-&Messung"), F, liste,
                   tabelle(6));
    fenstereintrag(m, QStringLiteral("M_Nährstoffmessung_Naktualisierung"),
                   QStringLiteral("Nährstoff-Messung (nur N-Aktualisierung)"), F,
                   QStringLiteral("M_Maßnahmen_N_Aktualisierung"));
    fenstereintrag(m, QStringLiteral("M_pachtzahlungen"), QStringLiteral("Pachtzahlungen"), F, liste, tabelle(7));
    fenstereintrag(m, QStringLiteral("M_schlagkosten"), QStringLiteral("Schlagspezifische &Kosten"), F, liste,
                   tabelle(8));
    fenstereintrag(m, QStringLiteral("M_schlaginfo"), QStringLiteral("Schlag-&Notizen"), F, liste, tabelle(9));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("bmaßnahmensuchen"), QStringLiteral("Maßnahmen suchen"), I,
                   QStringLiteral("M_Maßnahmen_Suchen"));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("M_Buchungenausanderemwj"),
                   QStringLiteral("Buchungen aus einem anderen Wirtschaftsjahr übernehmen"), Z,
                   QStringLiteral("M_Buchungen_aus_Vorjahr"));
    eintrag(m, QStringLiteral("M_Anbauplanungverängern"),
            QStringLiteral("Anbauplanung für die selektierten Schläge verlängern"), I, QString(),
            [this] { anbauplanungverlaengern(); });
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("M_Buchungenrückgängig"), QStringLiteral("Buchungen rückgängig machen"), I,
                   QStringLiteral("M_Maßnahmen_Rückgängig"));

    // &Berichte
    m = hauptmenue(QStringLiteral("berichte"), QStringLiteral("&Berichte"));
    QMenu* u = untermenue(m, QStringLiteral("B_Schlägeb"), QStringLiteral("&Schläge"), Z);
    fenstereintrag(u, QStringLiteral("B_bschlaegelisten"), QStringLiteral("Schlagdaten"), I,
                   QStringLiteral("B_Schläge_listen"));
    fenstereintrag(u, QStringLiteral("B_bschlaggruppiert"), QStringLiteral("Schlagdaten gruppiert"), I,
                   QStringLiteral("B_Schläge_gruppiert_listen"));
    fenstereintrag(u, QStringLiteral("B_bflurnummern"), QStringLiteral("Flurnummern"), I,
                   QStringLiteral("B_Flurnummern_listen"));
    fenstereintrag(u, QStringLiteral("B_bnemathoden"), QStringLiteral("Nemathoden"), I,
                   QStringLiteral("B_Nemathoden_listen"));
    u = untermenue(m, QStringLiteral("B_bbewegungsdaten"), QStringLiteral("&Maßnahmen"), Z);
    fenstereintrag(u, QStringLiteral("B_bmasnahmenschlag"), QStringLiteral("Maßnahmen je Schlag"), I,
                   QStringLiteral("B_Maßnahmen_Schlagbezogen"));
    fenstereintrag(u, QStringLiteral("B_bmasnahmenereignisbericht"), QStringLiteral("Maßnahmen als Ereignisbericht"), I,
                   QStringLiteral("B_Maßnahmen_Ereignisbericht"));
    u->addSeparator();
    fenstereintrag(u, QStringLiteral("B_bmaßnahmen"), QStringLiteral("Maßnahmenliste"), I,
                   QStringLiteral("B_Maßnahmen"));
    fenstereintrag(u, QStringLiteral("B_banbauplanung"), QStringLiteral("&Anbauplanung"), I,
                   QStringLiteral("B_Anbauplanung"));
    fenstereintrag(u, QStringLiteral("B_bnaehrstoffmessungen"), QStringLiteral("&Nährstoff-Messungen"), I,
                   QStringLiteral("B_Nährstoffmessung"));
    fenstereintrag(u, QStringLiteral("B_bpfschutzbeobacht"), QStringLiteral("Pflanzenschutz-Beobachtungen"), I,
                   QStringLiteral("B_PfSchutz_Beobachtungen"));
    u = untermenue(m, QStringLiteral("B_bdeckungsbeiträge"), QStringLiteral("&Deckungsbeiträge"), Z);
    const QString arbeitsart = QStringLiteral("B_Deckungsbeitrag_Arbeitsart");
    auto art = [](const char* t) { return [t] { uebergabetext = QString::fromUtf8(t); }; };
    fenstereintrag(u, QStringLiteral("b_bdeckungsbeitragschlag"), QStringLiteral("Deckungsbeitrag nach Schlägen"), I,
                   QStringLiteral("B_Deckungsbeitrag_Schlag"));
    fenstereintrag(u, QStringLiteral("b_bdeckungsbeitragfrucht"), QStringLiteral("Deckungsbeitrag nach Früchten"), I,
                   QStringLiteral("B_Deckungsbeitrag_Frucht"));
    u->addSeparator();
    fenstereintrag(u, QStringLiteral("b_dbdüngemittel"), QStringLiteral("Düngemittelkosten"), I, arbeitsart,
                   art("Düngekosten"));
    fenstereintrag(u, QStringLiteral("b_dbpflanzenschutzmittel"), QStringLiteral("Pflanzenschutzmittelkosten"), I,
                   arbeitsart, art("Pflanzenschutzkosten"));
    fenstereintrag(u, QStringLiteral("b_dbkfz"), QStringLiteral("Kfz-Kosten"), I, arbeitsart, art("Kfz-Kosten"));
    fenstereintrag(u, QStringLiteral("b_dbmaschinen"), QStringLiteral("Maschinenkosten"), I, arbeitsart,
                   art("Maschinenkosten"));
    fenstereintrag(u, QStringLiteral("b_dbpersonal"), QStringLiteral("Personalkosten"), I, arbeitsart,
                   art("Personalkosten"));
    fenstereintrag(u, QStringLiteral("b_dbsaat"), QStringLiteral("Saatgutkosten"), I, arbeitsart, art("Saat-Kosten"));
    fenstereintrag(u, QStringLiteral("b_dbernte"), QStringLiteral("Ernteguteinnahmen"), I, arbeitsart,
                   art("Ernteeinnahmen"));
    fenstereintrag(u, QStringLiteral("b_dbpacht"), QStringLiteral("Pachtkosten/Pachteinnahmen"), I,
                   QStringLiteral("B_Deckungsbeitrag_Pacht"));
    fenstereintrag(u, QStringLiteral("b_dbarbeitsart"), QStringLiteral("Arbeitsartkosten"), I, arbeitsart,
                   art("Arbeiten"));
    fenstereintrag(u, QStringLiteral("b_dbeinverkauf"), QStringLiteral("Kosten Ein- und Verkäufe"), I,
                   QStringLiteral("B_Deckungsbeitrag_EinVerkauf"));
    fenstereintrag(u, QStringLiteral("b_dbabschreibungen"), QStringLiteral("Abschreibungen"), I,
                   QStringLiteral("B_Deckungsbeitrag_Abschreibungen"));
    u = untermenue(m, QStringLiteral("b_statistik"), QStringLiteral("&Statistik"), Z);
    fenstereintrag(u, QStringLiteral("B_bverbrauchstatistik"), QStringLiteral("&Verbrauchsstatistik"), I,
                   QStringLiteral("B_Statistik_Verbrauch"));
    fenstereintrag(u, QStringLiteral("B_beinsatzzeiten"), QStringLiteral("Einsatz&zeiten"), I,
                   QStringLiteral("B_Statistik_Einsatzzeiten"));
    fenstereintrag(u, QStringLiteral("B_schlagstatistik"), QStringLiteral("&Schlagstatistik"), I,
                   QStringLiteral("B_Statistik_Schläge"));
    u = untermenue(m, QStringLiteral("b_eurepgap"), QStringLiteral("EUREPGAP"), I);
    eintrag(u, QStringLiteral("b_eurepgap_schlag_excel"), QStringLiteral("Schlagdokumentation Excel"), Z,
            QStringLiteral("eurepgapschlagexcel"),
            [this] { fensteroeffnen(QStringLiteral("eurepgapschlagexcel"), this); });
    eintrag(u, QStringLiteral("b_eurepgap_schlag_text"), QStringLiteral("Schlagdokumentation TEXT"), Z,
            QStringLiteral("eurepgapschlagtext"),
            [this] { fensteroeffnen(QStringLiteral("eurepgapschlagtext"), this); });
    fenstereintrag(u, QStringLiteral("b_eurepgap_lager_excel"), QStringLiteral("Lagerdokumentation"), I,
                   QStringLiteral("V_Lagerdokumentation_neu"));
    fenstereintrag(u, QStringLiteral("b_bericht_spritzfolge"), QStringLiteral("Sprizfolge"), I,
                   QStringLiteral("B_Spritzfolge"));
    m->addSeparator();
    u = untermenue(m, QStringLiteral("B_bsonstigeberichte"), QStringLiteral("S&onstige Berichte"), Z);
    fenstereintrag(u, QStringLiteral("B_bpachtpaechter"), QStringLiteral("&Pacht"), Z, QStringLiteral("B_Pacht"));
    fenstereintrag(u, QStringLiteral("b_bmaxpfschutzdumittel"), QStringLiteral("Max. &Pflanzenschutz/Düngemittel"), I,
                   QStringLiteral("B_Max_Du_PfMittel"));
    fenstereintrag(u, QStringLiteral("b_pruef_ernten"), QStringLiteral("Prüfbericht Wartezeit Ernten"), I,
                   QStringLiteral("B_Wartezeit_Ernte"));
    eintrag(u, QStringLiteral("b_schlaege_in_wartezeit"), QStringLiteral("Schläge in Wartezeit"), I,
            QStringLiteral("b_schlaege_in_wartezeit"), [this] { oeffne(QStringLiteral("b_schlaege_in_wartezeit")); });
    m->addSeparator();
    eintrag(m, QStringLiteral("b_excelschlagübersicht"), QStringLiteral("Excel-Schlagübersicht"), Z,
            QStringLiteral("excelschlaguebersicht"),
            [this] { fensteroeffnen(QStringLiteral("excelschlaguebersicht"), this); });
    eintrag(m, QStringLiteral("B_schlaginfosdrucken"), QStringLiteral("Schlag-Infos drucken"), Z,
            QStringLiteral("schlaginfosdrucken"),
            [this] { fensteroeffnen(QStringLiteral("schlaginfosdrucken"), this); });

    // Dünge&planung
    m = hauptmenue(QStringLiteral("ddüngeplanung"), QStringLiteral("Dünge&planung"));
    fenstereintrag(m, QStringLiteral("bdüngeplanlisten"), QStringLiteral("Düngevorschläge &berechnen"), Z,
                   QStringLiteral("D_Düngevorschlag"));
    fenstereintrag(m, QStringLiteral("dnährstoffgabenlisten"), QStringLiteral("&Nährstoffgaben listen"), I,
                   QStringLiteral("D_Nährstoffgaben"));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("mdüngeplanhoftorbilanz"), QStringLiteral("Düngeverordnung &Hoftor-Bilanz"), I,
                   QStringLiteral("D_Hoftorbilanz"));
    fenstereintrag(m, QStringLiteral("bnährstoffbilanz"), QStringLiteral("Düngeverordnung Feld-Stall-&Bilanz"), Z,
                   QStringLiteral("D_Feldstallbilanz_DVO"));
    fenstereintrag(m, QStringLiteral("d_humusbilanzx"), QStringLiteral("Humus-Bilanz"), I,
                   QStringLiteral("D_Humusbilanz"));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("dmanuelleduberech"), QStringLiteral("&Manuelle Düngemittelberechnung"), I,
                   QStringLiteral("D_ManuelleDüngeberechnung"));
    fenstereintrag(m, QStringLiteral("dautoduberech"), QStringLiteral("&Automatische Düngemittelberechnung"), I,
                   QStringLiteral("D_AutomatischeDüngeberechnung"));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("edüngegehaltsklassen"), QStringLiteral("Düngegehalts&klassen"), I,
                   QStringLiteral("D_Düngegehaltsklassen"));
    eintrag(m, QStringLiteral("dduhinweise"), QStringLiteral("Dünge&tabellen / Düngehinweise"), I,
            QStringLiteral("A_Textausgabe"), [this] {
                ausgabedatei = QStringLiteral("DUTABELL.TXT");
                fensteroeffnen(QStringLiteral("A_Textausgabe"), this);
            });

    // &Verwaltung
    m = hauptmenue(QStringLiteral("verwaltung"), QStringLiteral("&Verwaltung"));
    u = untermenue(m, QStringLiteral("stammdatenx"), QStringLiteral("Stamm&daten"), I);
    const QString stammtexte[8] = {QStringLiteral("Personal"),
                                   QStringLiteral("Fahrzeuge"),
                                   QStringLiteral("Maschinen"),
                                   QStringLiteral("Düngemittel"),
                                   QStringLiteral("Pflanzenschutzmittel"),
                                   QStringLiteral("Früchte"),
                                   QStringLiteral("Arbeitsarten"),
                                   QStringLiteral("Pächter")};
    for (int i = 0; i < 8; ++i)
        fenstereintrag(u, QStringLiteral("xstammdatenteil(%1)").arg(i), stammtexte[i], I,
                       QStringLiteral("V_Stammdaten"), tabelle(i));
    fenstereintrag(m, QStringLiteral("verwaltungstichwortex"), QStringLiteral("Stich&worte"), I,
                   QStringLiteral("V_Stichworte"));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("v_eurep_lagerdoku"), QStringLiteral("EUREPGAP Lagerdokumentation"), I,
                   QStringLiteral("V_Lagerdokumentation_neu"));
    fenstereintrag(m, QStringLiteral("m_lagertransportdokumentation"),
                   QStringLiteral("Lager- und Transportdokumentation (alt)"), I,
                   QStringLiteral("V_Transportdokumentation"));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("bwartungreperaturen"), QStringLiteral("Wartung und Reparaturen"), I,
                   QStringLiteral("V_WartungReperatur"));
    fenstereintrag(m, QStringLiteral("aeinundverkauf"), QStringLiteral("&Ein- und Verkäufe / Betriebskosten"), I,
                   QStringLiteral("V_EinVerkauf"));
    fenstereintrag(m, QStringLiteral("vlagerverwaltung"), QStringLiteral("Lagerverwaltung"), I,
                   QStringLiteral("V_Lager"));
    fenstereintrag(m, QStringLiteral("vabschreibung"), QStringLiteral("Abschreibungen"), I,
                   QStringLiteral("V_Abschreibungen"));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("vterminverwaltung"), QStringLiteral("Termine"), I, QStringLiteral("V_Termine"));

    // &Optionen
    m = hauptmenue(QStringLiteral("einstellungen"), QStringLiteral("&Optionen"));
    fenstereintrag(m, QStringLiteral("allgemeines"), QStringLiteral("&Globale Einstellungen"), I,
                   QStringLiteral("E_Einstellungen"));
    eintrag(m, QStringLiteral("xedatenbankkomprimieren"), QStringLiteral("Datenbank komprimieren"), I,
            QStringLiteral("datenbankkomprimieren"),
            [this] { fensteroeffnen(QStringLiteral("datenbankkomprimieren"), this); });
    fenstereintrag(m, QStringLiteral("exmaschinenkosten"), QStringLiteral("Maschinenkosten"), I,
                   QStringLiteral("E_Maschinenkosten"));
    m->addSeparator();
    eintrag(m, QStringLiteral("optiexportpocketpc"), QStringLiteral("Datenexport an PDA (Pocket-PC)"), I,
            QStringLiteral("pocketexport"), [this] { fensteroeffnen(QStringLiteral("pocketexport"), this); });
    eintrag(m, QStringLiteral("optiimportpocketpc"), QStringLiteral("Datenimport von PDA (Pocket-PC)"), I,
            QStringLiteral("pocketimport"), [this] { fensteroeffnen(QStringLiteral("pocketimport"), this); });
    fenstereintrag(m, QStringLiteral("optiexportvisa"), QStringLiteral("Datenexport an VISA-GIS-PROJECT"), I,
                   QStringLiteral("S_VISA_GIS"));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("edatenübernahmetev5"), QStringLiteral("Datenübernahme von TEV 5.0"), I,
                   QStringLiteral("Z_Update"));
    fenstereintrag(m, QStringLiteral("edatenübernahmetev6"), QStringLiteral("Datenübernahme von TEV 6.0"), I,
                   QStringLiteral("Z7_Update"));

    // &Hilfe
    m = hauptmenue(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    auto hilfe = [this, m](const QString& name, const QString& text, const QString& thema) {
        eintrag(m, name, text, Regel::Immer, QString(), [this, thema] {
            sanduhr();
            hilfezeigen(thema, this);
        });
    };
    hilfe(QStringLiteral("hilfestartmenue"), QStringLiteral("Das Start&menue"), QStringLiteral("Hilfe_Startmenue"));
    m->addSeparator();
    hilfe(QStringLiteral("hilfewiesammelbuchungen"), QStringLiteral("Sammelbuchungen"),
          QStringLiteral("Hilfe_Sammelbuchungen"));
    hilfe(QStringLiteral("hilfewiemacheich"), QStringLiteral("Wie mache ich..."), QStringLiteral("Hilfe_Wiemacheich"));
    hilfe(QStringLiteral("hilfewieanfangen"), QStringLiteral("Wie &Fangen Sie an"),
          QStringLiteral("Hilfe_Wieanfangen"));
    m->addSeparator();
    hilfe(QStringLiteral("hilfeschläge"), QStringLiteral("Schläge"), QStringLiteral("Hilfe_Schläge"));
    hilfe(QStringLiteral("hilfebewegungsdaten"), QStringLiteral("Maßnahmen"), QStringLiteral("Hilfe_Maßnahmen"));
    hilfe(QStringLiteral("hilfeberichte"), QStringLiteral("Berichte"), QStringLiteral("Hilfe_Berichte"));
    hilfe(QStringLiteral("hilfedüngeplanung"), QStringLiteral("Düngeplanung"), QStringLiteral("Hilfe_Düngeplanung"));
    hilfe(QStringLiteral("hilfeverwaltung"), QStringLiteral("Verwaltung"), QStringLiteral("Hilfe_Verwaltung"));
    hilfe(QStringLiteral("hilfeoptionen"), QStringLiteral("Optionen"), QStringLiteral("Hilfe_Optionen"));
}

void A_TEV::werkzeugleisteanlegen() {
    mleiste_ = addToolBar(QStringLiteral("Symbolleiste"));
    mleiste_->setObjectName(QStringLiteral("mleiste"));
    mleiste_->setMovable(false);
    mleiste_->setIconSize(QSize(24, 24));
    struct Knopf {
        const char* schluessel;
        const char* tipp;
        const char* befehl;  // the menu entry whose command runs; nullptr: separator
        Regel regel;
        const char* kurz;
        QColor farbe;
    };
    const QColor schlag(40, 90, 170), massnahme(40, 130, 60), bericht(200, 110, 20), bilanz(120, 60, 150),
        verwaltung(100, 100, 100), eurep(20, 130, 130);
    const Regel I = Regel::Immer, F = Regel::Schlag, Z = Regel::Zeilen;
    const Knopf knoepfe[] = {
        {"SchlagNeu", "Neuer Schlag", "S_Neuerschlag", I, "S+", schlag},
        {"ÄndernSchlag", "Schlag ändern", "S_aktschlagändern", F, "S✎", schlag},
        {"Schlagselektieren", "Schläge selektieren", "S_schlägeselekt", Z, "Sel", schlag},
        {nullptr, nullptr, nullptr, I, nullptr, {}},
        {"Maßnahme_Saat", "Maßnahme Saat", "M_saatarb", F, "Sa", massnahme},
        {"Maßnahme_Ernte", "Maßnahme Ernte", "M_erntearb", F, "Er", massnahme},
        {"Maßnahme_Düngung", "Maßnahme Düngung", "M_düngearb", F, "Dü", massnahme},
        {"Maßnahme_PfSchutz", "Maßnahme Pflanzenschutz", "M_pflanzenscharb", F, "PS", massnahme},
        {"Maßnahme_Bodenbearbeitung", "Maßnahme Bodenbearbeitung", "M_bodenarb", F, "Bo", massnahme},
        {"Maßnahme_Nährstoffmessung", "Nährstoffmessung", "M_naehrstoffmessung", F, "Nä", massnahme},
        {"Maßnahme_Anbauplanung", "Anbauplanung", "M_Anbauplanung", F, "An", massnahme},
        {"Maßnahme_Pacht", "Pachtzahlungen", "M_pachtzahlungen", F, "Pa", massnahme},
        {"Maßnahme_Kosten", "Schlagbezogene Kosten/Einnahmen", "M_schlagkosten", F, "€", massnahme},
        {"Maßnahme_Notizen", "Notizen", "M_schlaginfo", F, "No", massnahme},
        {nullptr, nullptr, nullptr, I, nullptr, {}},
        {"Bericht_Schläge", "Bericht Schläge", "B_bschlaegelisten", Z, "BS", bericht},
        {"Bericht_Deckungsbeiträge", "Bericht Deckungsbeiträge", "b_bdeckungsbeitragschlag", Z, "DB", bericht},
        {"Bericht_Anbauplanung", "Bericht Anbauplanung", "B_banbauplanung", Z, "BA", bericht},
        {"Bericht_Nährstoffmessung", "Bericht Nährstoffmessung", "B_bnaehrstoffmessungen", Z, "BN", bericht},
        {"Bericht_Pacht", "Bericht Pacht", "B_bpachtpaechter", Z, "BP", bericht},
        {"Bericht_Düngevorschlag", "Bericht Düngevorschlag", "bdüngeplanlisten", Z, "DV", bericht},
        {nullptr, nullptr, nullptr, I, nullptr, {}},
        {"Hoftorbilanz", "Dünge-VO Hoftorbilanz", "mdüngeplanhoftorbilanz", I, "HT", bilanz},
        {"FeldStallBilanz", "Dünge-VO Feld-Stall-Bilanz", "bnährstoffbilanz", I, "FS", bilanz},
        {nullptr, nullptr, nullptr, I, nullptr, {}},
        {"Stammdaten", "Stammdaten-Verwaltung", "xstammdatenteil(0)", I, "St", verwaltung},
        {"Transport", "Lager- und Transportdokumentation", "m_lagertransportdokumentation", I, "Tr", verwaltung},
        {"Reperatur", "Wartungs- und Reperaturkosten", "bwartungreperaturen", I, "Re", verwaltung},
        {"Lager", "Lagerverwaltung", "vlagerverwaltung", I, "La", verwaltung},
        {"Abschreibungen", "Abschreibungen", "vabschreibung", I, "Ab", verwaltung},
        {nullptr, nullptr, nullptr, I, nullptr, {}},
        {"Einstellungen", "Globale Einstellungen", "allgemeines", I, "⚙", verwaltung},
        {nullptr, nullptr, nullptr, I, nullptr, {}},
        {"Eurepexcel", "EUREPGAP-Excel-Schlagdokumentation", "b_eurepgap_schlag_excel", Z, "EX", eurep},
        {"Eureptext", "EUREPGAP-Text-Schlagdokumentation", "b_eurepgap_schlag_text", Z, "ET", eurep},
        {"Eureplager", "EUREPGAP-Lagerdokumentation", "v_eurep_lagerdoku", I, "EL", eurep},
    };
    for (const Knopf& k : knoepfe) {
        if (!k.schluessel) {
            mleiste_->addSeparator();
            continue;
        }
        const QString schluessel = QString::fromUtf8(k.schluessel);
        const QString befehl = QString::fromUtf8(k.befehl);
        QAction* a = mleiste_->addAction(werkzeugbild(QString::fromUtf8(k.kurz), k.farbe), QString::fromUtf8(k.tipp));
        a->setObjectName(schluessel);
        a->setToolTip(QString::fromUtf8(k.tipp));
        QString ziel;
        for (const Befehl& b : befehle_)
            if (b.aktion->objectName() == befehl) ziel = b.ziel;
        werkzeuge_.append({a, Befehl{a, k.regel, ziel}});
        werkzeugbefehl_.insert(schluessel, befehl);
        connect(a, &QAction::triggered, this, [this, schluessel] { werkzeugklick(schluessel); });
    }
}

void A_TEV::popupanlegen() {
    popupliste_ = new QMenu(QStringLiteral("Liste"), this);
    popupliste_->setObjectName(QStringLiteral("popupliste"));
    const char* const texte[15] = {"&Neuer Schlag",
                                   "Schlag &ändern",
                                   "-",
                                   "Schlag &löschen",
                                   "-",
                                   "Saat",
                                   "Ernte",
                                   "Düngung",
                                   "Pflanzenschutz",
                                   "Bodenbearbeitung",
                                   "Anbauplanung",
                                   "Nächstoffmessung",
                                   "Pachtzahlung",
                                   "Schlagspezifische Kosten",
                                   "Schlag-Notizen"};
    for (int i = 0; i < 15; ++i) {
        QAction* a = popupliste_->addAction(QString::fromUtf8(texte[i]));
        a->setObjectName(QStringLiteral("popzeile(%1)").arg(i));
        if (i == 2 || i == 4) a->setSeparator(true);
        connect(a, &QAction::triggered, this, [this, i] { popupklick(i); });
        const QString ziel = i <= 1   ? QStringLiteral("S_Schlageingabe")
                             : i >= 5 ? QStringLiteral("M_Maßnahmen")
                                      : QString();
        popupziele_.append({a, ziel});
    }
}

void A_TEV::werkzeugklick(const QString& schluessel) {
    const auto it = werkzeugbefehl_.constFind(schluessel);
    if (it == werkzeugbefehl_.constEnd()) return;
    for (const auto& w : werkzeuge_)
        if (w.first->objectName() == schluessel && !w.first->isEnabled()) return;
    if (auto f = befehlaktion_.value(it.value())) f();
}

void A_TEV::popupklick(int index) {
    if (index == 0) {
        befehlaktion_.value(QStringLiteral("S_Neuerschlag"))();
        return;
    }
    if (aktuellezeile() <= 0) {
        meldung(QStringLiteral("Bitte markieren Sie zuerst einen Schlag."));
        return;
    }
    if (index == 1) {
        befehlaktion_.value(QStringLiteral("S_aktschlagändern"))();
    } else if (index == 3) {
        schlagloeschen();
    } else if (index >= 5 && index <= 14) {
        tabellenart = index - 5;
        oeffne(QStringLiteral("M_Maßnahmen"));
    }
}

void A_TEV::befehlefreigeben() {
    const bool c = aktuellezeile() > 0;
    const bool r = zeilenanzahl() > 0;
    auto regelerfuellt = [c, r](Regel regel) { return regel == Regel::Immer || (regel == Regel::Schlag ? c : r); };
    for (const Befehl& b : befehle_) b.aktion->setEnabled(regelerfuellt(b.regel) && verfuegbar(b.ziel));
    for (const auto& w : werkzeuge_) w.first->setEnabled(regelerfuellt(w.second.regel) && verfuegbar(w.second.ziel));
    for (const auto& p : popupziele_) p.first->setEnabled(verfuegbar(p.second));
}

void A_TEV::bedienungfreigeben(bool an) {
    mleiste_->setEnabled(an);
    for (QMenu* m : hauptmenues_) m->menuAction()->setEnabled(an);
    cmdok_->setEnabled(an);
    abwaerts_[0]->setEnabled(an);
    abwaerts_[1]->setEnabled(an);
    comdrucken_->setEnabled(an);
    linksrechts_->setEnabled(an);
    datali_->setEnabled(an);
}

// ---------------------------------------------------------------------------------------------
// Start-up, activation, exit

bool A_TEV::laden() {
    // A second instance would share the client database and the settings file.
    sperre_ = std::make_unique<QLockFile>(programmordner() + QStringLiteral("TEV7.lock"));
    sperre_->setStaleLockTime(0);
    if (!sperre_->tryLock(0)) {
        sperre_.reset();
        meldung(
            QStringLiteral("Die Anwendung wurde bereits gestartet!  Mit der Tastenkombination CTRL+ESC können Sie alle "
                           "aktiven Programme auflisten und auswählen."));
        return false;
    }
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

    programmpfad = programmordner();
    datenbankpfad = programmpfad + QStringLiteral("TEV7.mdb");
    listenneulesen = 1;
    startabgeschlossen_ = 0;
    try {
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

    const QStringList geschuetzt = schreibgeschuetztedateien(programmpfad);
    if (!geschuetzt.isEmpty()) {
        meldung(schreibschutzmeldung(static_cast<int>(geschuetzt.size())));
        for (const QString& d : geschuetzt) QFile::setPermissions(d, QFile::permissions(d) | QFileDevice::WriteOwner);
    }

    einstellungeneinlesen();
    tagesdatum = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    gewaehlteswj = startwirtschaftsjahr(tagesdatum, einstellwerte[12]);
    bezwj_->setText(gewaehlteswj);
    optiansicht_[einstellwerte[89] == 1 ? 1 : 0]->setChecked(true);
    optistati_[(einstellwerte[90] >= 0 && einstellwerte[90] <= 7) ? einstellwerte[90] : 0]->setChecked(true);
    if (einstelltexte[31].trimmed().isEmpty()) einstelltexte[31] = tagesdatum;
    duengetabellenanlegen();
    gehaltsklassenanlegen();

    if (QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        setGeometry(r.left(), r.top(), r.width(), std::max(300, r.height() - px(600)));
    }
    fensteraufteilen();

    komfrucht_->clear();
    for (Datensatzgruppe s = datenbank.abfrage(QStringLiteral("select distinct Art from Stammfrüchte order by Art"));
         !s.eof(); s.naechsterDatensatz())
        komfrucht_->addItem(feldtext(s.feld(0)));
    komfrucht_->setCurrentIndex(-1);
    return true;
}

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
    listenneulesen = 0;
    if (startabgeschlossen_ == 0) {
        startabgeschlossen_ = 1;
        if (einstellwerte[76] == 1 && verfuegbar(QStringLiteral("V_Termine_Listen")))
            fensteroeffnen(QStringLiteral("V_Termine_Listen"), this);
        if (zeilenanzahl() == 0) meldung(hinweistext);
        if (aenderungslisteaktiv == 1) {
            startstand_ = startstandermitteln(datenbank);
            startstandpfad_ = datenbankpfad;
        }
    }
}

void A_TEV::datentevlesen() {
    sanduhr();
    bedienungfreigeben(false);
    const QStringList spalten = listenspalten(einstelltexte[18]);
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
    if (einstellwerte[78] == 0 || einstellwerte[78] > datali_->spaltenanzahl()) einstellwerte[78] = 1;
    if (einstellwerte[79] > 2) einstellwerte[79] = 0;
    datali_->sortieren(einstellwerte[78], einstellwerte[79]);
    datali_->zeichnenfortsetzen();
    if (datali_->zeilenanzahl() > 0) datali_->setzeaktuellezeile(1);
    befehlefreigeben();
    normalzeiger();
    if (datali_->zeilenanzahl() == 0)
        meldung(QStringLiteral(
            "Im aktuellen Wirtschaftsjahr/Erntejahr befinden sich noch keine Schläge. Bitte übernehmen Sie die "
            "Schläge aus einem anderen Wirtschaftsjahr/Erntejahr (über Schläge / Schläge aus anderem Jahr "
            "übernehmen) oder tragen Sie neue Schläge ein."));
    bedienungfreigeben(true);
    setWindowTitle(hauptfenstertitel(datenbankpfad, programmpfad));
    // A client opened since the start state was taken: its own start state counts from now.
    if (startabgeschlossen_ == 1 && aenderungslisteaktiv == 1 && !startstandpfad_.isEmpty() &&
        startstandpfad_ != datenbankpfad) {
        startstand_ = startstandermitteln(datenbank);
        startstandpfad_ = datenbankpfad;
    }
}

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

void A_TEV::beenden() {
    if (beendet_ || sofortende_) return;
    beendet_ = true;
    berichtsdateienloeschen(programmpfad);
    const QString erinnerung = sicherungserinnerung(einstelltexte[31], tagesdatum, einstellwerte[77]);
    if (!erinnerung.isEmpty() &&
        frage(erinnerung + zeilenumbruch + zeilenumbruch +
              QStringLiteral("Soll jetzt eine Datensicherung gemacht werden?")) == Antwort::Ja &&
        verfuegbar(QStringLiteral("S_Datensicherung")))
        oeffne(QStringLiteral("S_Datensicherung"));
    // A restore ended the program: the settings file just put back must stay as it is.
    if (sofortende_) return;
    einstellungenspeichern();
    if (aenderungslisteaktiv == 1) aenderungslistezeigen();
}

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
    gridli_->druck.titel = (einstellwerte[1] == 1 ? tagesdatum + QStringLiteral("   ") : QString()) + einstelltexte[1];
    gridli_->druck.zeilenjeseite = einstellwerte[21];
    gridli_->druck.seitenzahlen = einstellwerte[9] == 1;
    gridli_->druck.weitereoption = true;
    fensteroeffnen(QStringLiteral("A_Zwischenliste"), this);
}

void A_TEV::closeEvent(QCloseEvent* e) {
    beenden();
    e->accept();
}

// ---------------------------------------------------------------------------------------------
// The list's controls

void A_TEV::schlaginfo() {
    if (verfuegbar(QStringLiteral("schlaginfosanzeigen"))) fensteroeffnen(QStringLiteral("schlaginfosanzeigen"), this);
}

void A_TEV::abwaerts(int index) {
    int n = aktuellezeile() + (index == 1 ? -1 : 1);
    if (n <= 0) n = zeilenanzahl();
    if (n > zeilenanzahl()) n = 1;
    setzeaktuellezeile(n);
    schlaginfo();
}

void A_TEV::statistikoptiongeklickt(int index) {
    const int s = einstellwerte[90];
    if (s >= 0 && s <= 7 && optistati_[s]->isChecked()) return;
    datenschlagstatistik();
    einstellwerte[90] = static_cast<qint16>(index);
}

void A_TEV::ansichtoptiongeklickt(int index) {
    const int s = einstellwerte[89];
    if (s >= 0 && s <= 1 && optiansicht_[s]->isChecked()) return;
    datentevlesen();
    einstellwerte[89] = static_cast<qint16>(index == 0 ? 0 : 1);
}

void A_TEV::wjvornach(int index) {
    int y = gewaehlteswj.toInt() + (index == 0 ? -1 : 1);
    y = std::clamp(y, 1900, 2099);
    gewaehlteswj = QString::number(y);
    bezwj_->setText(gewaehlteswj);
    datentevlesen();
    datenschlagstatistik();
}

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
        schlagdatenloeschen(id);
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
        return;
    }
    zeileentfernen(zeile);
    datentevlesen();
}

void A_TEV::markiertezuselektierten() {
    try {
        Transaktion t(datenbank);
        datenbank.ausfuehren(QStringLiteral("UPDATE Schläge SET Selektiert = ''"));
        sanduhr();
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

void A_TEV::selektiertezumarkierten() {
    sanduhr();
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

// ---------------------------------------------------------------------------------------------
// Feldliste

int A_TEV::zeilenanzahl() const { return datali_->zeilenanzahl(); }
int A_TEV::aktuellezeile() const { return datali_->aktuellezeile(); }
void A_TEV::setzeaktuellezeile(int zeile) { datali_->setzeaktuellezeile(zeile); }
QString A_TEV::zelle(const QString& spalte, int zeile) const { return datali_->zelle(spalte, zeile); }
int A_TEV::markiertanzahl() const { return datali_->markiertanzahl(); }
int A_TEV::markiertezeile(int i) const { return datali_->markiertezeile(i); }
void A_TEV::markieren(int zeile, bool an) { datali_->markieren(zeile, an); }
void A_TEV::zeileentfernen(int zeile) { datali_->zeileloeschen(zeile); }
int A_TEV::spaltenanzahl() const { return datali_->spaltenanzahl(); }
QString A_TEV::spaltenname(int spalte) const { return datali_->spaltenueberschrift(spalte); }
