/*
 * Builds the stock window with two tabs, articles and movements, each a Betriebsraster with its
 * own button row and pop-up. laden sets up the controls, opens the window's own database, shows
 * the movements tab and reads both grids. aktivieren and the delete and take-over steps reread
 * them through listeeinlesen, which keeps the movements' current row. The buttons are collected in
 * knoepfe_ so they can be switched off while reading, and Schließen closes the database before
 * accepting.
 */
#include "farm/V_Lager.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/H_Hilfe.h"
#include "core/fensteroeffner.h"
#include "core/globale.h"
#include "core/sanduhr.h"
#include "farm/V_Lagerartikel.h"
#include "farm/V_Lagerbuchungen.h"
#include "farm/betriebslistenfenster.h"
#include "farm/betriebsraster.h"
#include "farm/lager.h"
#include "masterdata/stammliste.h"
#include "platform/dialoge.h"
#include "platform/raster.h"

namespace {
// One set of pop-up texts serves both grids; the connects at the end use entries 0, 1 and 3, entry
// 2 being the "-".
const QStringList poptexte = {QStringLiteral("&Neu"), QStringLiteral("&Ändern"), QStringLiteral("-"),
                              QStringLiteral("&Löschen")};
}

V_Lager::V_Lager(QWidget* parent) : TevFenster(QStringLiteral("V_Lager"), parent) {
    setWindowTitle(QStringLiteral("Lagerverwaltung"));
    // With CustomizeWindowHint and only WindowTitleHint, the title bar shows the title but no
    // close or other buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* haupt = new QVBoxLayout(this);
    sstab_ = new QTabWidget(this);
    sstab_->setObjectName(QStringLiteral("sstab"));
    haupt->addWidget(sstab_);

    // Each button gets an object name, no auto-default, so it does not become the dialog's default
    // button for Enter, its slot, and a place in knoepfe_ for knoepfesperren.
    auto knopf = [this](QWidget* eltern, QHBoxLayout* reihe, const QString& name, const QString& text, auto aktion) {
        auto* k = new QPushButton(text, eltern);
        k->setObjectName(name);
        k->setAutoDefault(false);
        reihe->addWidget(k);
        connect(k, &QPushButton::clicked, this, aktion);
        knoepfe_ << k;
        return k;
    };
    // Each page gets a grid at least 720×360 and an empty button row, which is returned with it;
    // the grid pointer is written through the reference, so artikel_ and buchungen_ are set before
    // the connects at the end use them.
    auto seite = [&](Betriebsraster*& raster, Betriebsraster::Art art) {
        auto* s = new QWidget(sstab_);
        auto* l = new QVBoxLayout(s);
        raster = new Betriebsraster(std::move(art), s);
        raster->li()->setMinimumSize(720, 360);
        l->addWidget(raster->li());
        auto* reihe = new QHBoxLayout;
        l->addLayout(reihe);
        return std::pair{s, reihe};
    };
    auto [artikelseite, artikelreihe] = seite(artikel_, {.name = QStringLiteral("liartikel"),
                                                         .tabelle = QStringLiteral("Lagerartikel"),
                                                         .sortierung = QStringLiteral("Warengruppe, Artikel"),
                                                         .abschnitt = QStringLiteral("lagerartikel"),
                                                         .popupname = QStringLiteral("popupliste2"),
                                                         .popuptitel = QStringLiteral("Liste2"),
                                                         .popzeile = QStringLiteral("popzeile2"),
                                                         .poptexte = poptexte});
    knopf(artikelseite, artikelreihe, QStringLiteral("neuartikel"), QStringLiteral("Neu"), [this] { neuartikel(); });
    knopf(artikelseite, artikelreihe, QStringLiteral("ändernartikel"), QStringLiteral("Ändern"),
          [this] { aendernartikel(); });
    knopf(artikelseite, artikelreihe, QStringLiteral("löschenartikel"), QStringLiteral("Löschen"),
          [this] { loeschenartikel(); });
    knopf(artikelseite, artikelreihe, QStringLiteral("comimport"),
          QStringLiteral("Die Düngemittel und Pflanzenschutzmittel aus den Stammdaten übernehmen"),
          [this] { uebernehmen(); });
    artikelreihe->addStretch();
    sstab_->addTab(artikelseite, QStringLiteral("Lager-Artikel"));

    auto [buchungsseite, buchungsreihe] =
        seite(buchungen_, {.name = QStringLiteral("li"),
                           .tabelle = QStringLiteral("Lagerbuchungen"),
                           .sortierung = QStringLiteral("Datum, Warengruppe, Artikel"),
                           .abschnitt = QStringLiteral("lagerbuchungen"),
                           .popupname = QStringLiteral("popupliste"),
                           .popuptitel = QStringLiteral("Liste"),
                           .popzeile = QStringLiteral("popzeile"),
                           .poptexte = poptexte});
    knopf(buchungsseite, buchungsreihe, QStringLiteral("neu"), QStringLiteral("&Neu"), [this] { neu(); });
    knopf(buchungsseite, buchungsreihe, QStringLiteral("ändern"), QStringLiteral("&Ändern"), [this] { aendern(); });
    knopf(buchungsseite, buchungsreihe, QStringLiteral("löschen"), QStringLiteral("&Löschen"), [this] { loeschen(); });
    buchungsreihe->addStretch();
    sstab_->addTab(buchungsseite, QStringLiteral("Lager-Buchungen"));

    auto* unten = new QHBoxLayout;
    // The list button is also kept in listen_, since knoepfesperren enables it only when an opener
    // for V_Lager_Listen exists.
    listen_ = knopf(this, unten, QStringLiteral("comlisten"), QStringLiteral("L&isten"),
                    [this] { fensteroeffnen(QStringLiteral("V_Lager_Listen"), this); });
    knopf(this, unten, QStringLiteral("comhilfe"), QStringLiteral("&Hilfe"),
          [this] { hilfezeigen(QStringLiteral("V_Lager"), this); });
    unten->addStretch();
    knopf(this, unten, QStringLiteral("cmdschließen"), QStringLiteral("&Schließen"), [this] {
        // The database opened in laden is closed before the dialog is accepted.
        db_.schliessen();
        accept();
    });
    haupt->addLayout(unten);

    connect(buchungen_->popzeile(0), &QAction::triggered, this, &V_Lager::neu);
    connect(buchungen_->popzeile(1), &QAction::triggered, this, &V_Lager::aendern);
    connect(buchungen_->popzeile(3), &QAction::triggered, this, &V_Lager::loeschen);
    connect(buchungen_, &Betriebsraster::doppelgeklickt, this, &V_Lager::aendern);
    connect(artikel_->popzeile(0), &QAction::triggered, this, &V_Lager::neuartikel);
    connect(artikel_->popzeile(1), &QAction::triggered, this, &V_Lager::aendernartikel);
    connect(artikel_->popzeile(3), &QAction::triggered, this, &V_Lager::loeschenartikel);
    connect(artikel_, &Betriebsraster::doppelgeklickt, this, &V_Lager::aendernartikel);
}

// li() is the movements grid, whose rows and ID column listeeinlesen and loeschen use.
Raster* V_Lager::li() const { return buchungen_->li(); }
Raster* V_Lager::liartikel() const { return artikel_->li(); }

// Order: controls first, then the database, the movements tab (index 1), and only then the read,
// which needs db_.
void V_Lager::laden() {
    steuerelementeeinrichten();
    db_ = Datenbank::oeffnen(datenbankpfad);
    sstab_->setCurrentIndex(1);
    listeeinlesen();
}

void V_Lager::aktivieren() { listeeinlesen(); }

void V_Lager::knoepfesperren(bool gesperrt) {
    for (QPushButton* k : knoepfe_) k->setEnabled(!gesperrt);
    // The report dialog that is not part of the program yet stays off.
    if (!gesperrt) listen_->setEnabled(fensteroeffnerda(QStringLiteral("V_Lager_Listen")));
}

// The buttons stay off while reading and are turned back on even after a DatenbankFehler is shown;
// the hourglass is ended before the message box.
void V_Lager::listeeinlesen() {
    Sanduhr sanduhr;
    knoepfesperren(true);
    try {
        artikel_->einlesen(db_);
        // The movements keep their current row by number; otherwise the last row.
        const int zeile = li()->aktuellezeile();
        buchungen_->einlesen(db_);
        // Row 0 counts as no current row: with 12 rows a kept row 5 stays 5, while 0 or 13 moves
        // to the last row.
        if (zeile > 0 && zeile <= li()->zeilenanzahl())
            li()->setzeaktuellezeile(zeile);
        else
            buchungen_->letztezeile();
    } catch (const DatenbankFehler& f) {
        sanduhr.beenden();
        meldung(f.text());
    }
    knoepfesperren(false);
}

void V_Lager::neu() {
    // The shared eingabemodus is set to "Neu" before the entry window opens; aendern opens it only
    // when aendernmoeglich allows.
    eingabemodus = QStringLiteral("Neu");
    eingabezeigen<V_Lagerbuchungen>(buchungen_->liste(), this);
}

void V_Lager::aendern() {
    if (buchungen_->aendernmoeglich()) eingabezeigen<V_Lagerbuchungen>(buchungen_->liste(), this);
}

void V_Lager::loeschen() {
    // loeschzeile gives 0 when nothing is to be deleted, otherwise the row whose ID names the
    // movement; the grids are reread even after a failed delete.
    const int r = buchungen_->loeschzeile();
    if (r == 0) return;
    try {
        lagerbuchungloeschen(db_, li()->zelle(QStringLiteral("ID"), r).toLongLong());
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
    listeeinlesen();
}

void V_Lager::neuartikel() {
    eingabemodus = QStringLiteral("Neu");
    eingabezeigen<V_Lagerartikel>(artikel_->liste(), this);
}

void V_Lager::aendernartikel() {
    if (artikel_->aendernmoeglich()) eingabezeigen<V_Lagerartikel>(artikel_->liste(), this);
}

// Articles are deleted through the grid's zeileloeschen rather than a lager function, and nothing
// is reread afterwards.
void V_Lager::loeschenartikel() {
    const int r = artikel_->loeschzeile();
    if (r > 0) liartikel()->zeileloeschen(r);
}

void V_Lager::uebernehmen() {
    // Any answer but Ja stops before the database is touched.
    if (frage(QStringLiteral("Sollen die Düngemittel und Pflanzenschutzmittel wirklich von den Stammdaten übernommen "
                             "und als Lagerartikel eingetragen werden?"),
              Knoepfe::JaNein, Antwort::Ja) != Antwort::Ja)
        return;
    try {
        lagerartikeluebernehmen(db_);
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
    // Both grids are reread after the take-over, whether it failed or not.
    listeeinlesen();
}
