/*
 * Keyword-list window. Ten checkable buttons in a QButtonGroup pick one Liste_ table from arten,
 * and its rows are bound to an editable Raster grid. A button click or aktivieren reloads the grid
 * through stichworteeinlesen. Neu, Ändern and Löschen, reached from the buttons, the context menu
 * or a double click, edit the grid directly, and pruefen vets each typed cell value. laden must
 * open the database before the first read, and Schließen closes it. neuezeile_ links neu with the
 * editor-close handler so that a new row left empty is removed again.
 */
#include "masterdata/V_Stichworte.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/sanduhr.h"
#include "core/H_Hilfe.h"
#include "platform/dialoge.h"
#include "core/globale.h"
#include "platform/katalog.h"
#include "masterdata/stammlistendruck.h"
#include "platform/raster.h"
#include "core/routinen.h"

namespace {
// A button caption and its table. The index into arten is the button id in opti_ and the value
// art() returns.
struct Stichwortart {
    const char* knopf;
    const char* tabelle;
};
// The buttons from top to bottom; the tables are names of the schema.
const Stichwortart arten[10] = {
    {"Bemerkungen", "Liste_Bemerkungen"},
    {"Lieferanten", "Liste_Lieferant"},
    {"Wirkstoffe", "Liste_Wirkstoff"},
    {"Pflanzenschutz-Gruppe", "Liste_PfSchutzGruppe"},
    {"PfSchutz-Anwendung-Frucht", "Liste_PfSchutzAnwendungFrucht"},
    {"Stadium", "Liste_Stadium"},
    {"Sonstige Beobachtung", "Liste_Sonstigesbeobacht"},
    {"Banken", "Liste_Banken"},
    {"Geor. Lage", "Liste_Geogr_Lage"},
    {"Anwender", "Liste_Anwender"},
};
// The index of Liste_Banken in arten. This table is ordered by Bank and skips the duplicate check,
// so the constant must follow any reordering of arten.
constexpr int banken = 7;

QString u(const char* s) { return QString::fromUtf8(s); }

// For example, art 2 gives select * from "Liste_Wirkstoff" order by Inhalt, and art 7 orders by
// Bank.
QString abfrage(int art) {
    return QStringLiteral("select * from \"%1\" order by %2")
        .arg(u(arten[art].tabelle), art == banken ? QStringLiteral("Bank") : QStringLiteral("Inhalt"));
}
}  // namespace

V_Stichworte::V_Stichworte(QWidget* parent) : TevFenster(QStringLiteral("V_Stichworte"), parent) {
    setWindowTitle(QStringLiteral("Stichwörter"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* haupt = new QVBoxLayout(this);
    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    opti_ = new QButtonGroup(this);
    for (int k = 0; k < 10; ++k) {
        auto* b = new QPushButton(u(arten[k].knopf), this);
        b->setObjectName(QStringLiteral("opti(%1)").arg(k));
        b->setCheckable(true);
        b->setAutoDefault(false);
        // The id equals the index in arten, so checkedId leads straight to the table.
        opti_->addButton(b, k);
        links->addWidget(b);
        connect(b, &QPushButton::clicked, this, &V_Stichworte::stichworteeinlesen);
    }
    links->addStretch();
    mitte->addLayout(links);

    auto* rechts = new QVBoxLayout;
    li_ = new Raster(this);
    li_->setObjectName(QStringLiteral("li"));
    li_->setMinimumSize(560, 360);
    li_->setzebearbeitbar(true);
    // pruefen may rewrite the text in place; false rejects the value.
    li_->setzepruefung([this](int spalte, QString& text) { return pruefen(spalte, text); });
    rechts->addWidget(li_);
    auto* unterli = new QHBoxLayout;
    auto knopf = [&](QBoxLayout* l, const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        l->addWidget(b);
        // knoepfe_ collects all six lower buttons so stichworteeinlesen can disable them while a
        // list loads.
        knoepfe_ << b;
        return b;
    };
    connect(knopf(unterli, QStringLiteral("neu"), QStringLiteral("&Neu")), &QPushButton::clicked, this,
            &V_Stichworte::neu);
    connect(knopf(unterli, QStringLiteral("ändern"), QStringLiteral("&Ändern")), &QPushButton::clicked, this,
            &V_Stichworte::aendern);
    connect(knopf(unterli, QStringLiteral("löschen"), QStringLiteral("&Löschen")), &QPushButton::clicked, this,
            &V_Stichworte::loeschen);
    unterli->addStretch();
    rechts->addLayout(unterli);
    mitte->addLayout(rechts);
    haupt->addLayout(mitte);

    meter_ = new QProgressBar(this);
    meter_->setObjectName(QStringLiteral("meter"));
    meter_->hide();
    haupt->addWidget(meter_);
    auto* unten = new QHBoxLayout;
    connect(knopf(unten, QStringLiteral("comlisten"), QStringLiteral("Stichworte listen")), &QPushButton::clicked, this,
            &V_Stichworte::listen);
    unten->addStretch();
    connect(knopf(unten, QStringLiteral("comhilfe"), QStringLiteral("&Hilfe")), &QPushButton::clicked, this,
            [this] { hilfezeigen(QStringLiteral("V_Stichworte"), this); });
    connect(knopf(unten, QStringLiteral("cmdschließen"), QStringLiteral("&Schließen")), &QPushButton::clicked, this,
            [this] {
                // The database is closed before the dialog is accepted.
                db_.schliessen();
                accept();
            });
    haupt->addLayout(unten);

    popupliste_ = new QMenu(QStringLiteral("Liste"), this);
    popupliste_->setObjectName(QStringLiteral("popupliste"));
    QAction* a = popupliste_->addAction(QStringLiteral("&Neu"));
    a->setObjectName(QStringLiteral("popzeile(0)"));
    connect(a, &QAction::triggered, this, &V_Stichworte::neu);
    a = popupliste_->addAction(QStringLiteral("&Ändern"));
    a->setObjectName(QStringLiteral("popzeile(1)"));
    connect(a, &QAction::triggered, this, &V_Stichworte::aendern);
    popupliste_->addSeparator()->setObjectName(QStringLiteral("popzeile(2)"));
    a = popupliste_->addAction(QStringLiteral("&Löschen"));
    a->setObjectName(QStringLiteral("popzeile(3)"));
    connect(a, &QAction::triggered, this, &V_Stichworte::loeschen);

    connect(li_, &Raster::doppelgeklickt, this, &V_Stichworte::aendern);
    connect(li_, &Raster::mausgeklickt, this, [this](int k) {
        if (k == 2) popupliste_->popup(QCursor::pos());
    });
    // A row "Neu" added and left without a value goes again, so no empty entry stays behind.
    connect(li_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        // neuezeile_ is cleared before the check, so a later editor close, for an existing row,
        // never deletes anything. For example, neu adds row 5, ESC leaves cell 1 empty, and row 5
        // is removed.
        const int r = neuezeile_;
        neuezeile_ = 0;
        if (r > 0 && r <= li_->zeilenanzahl() && li_->zelle(1, r).isEmpty()) li_->zeileloeschen(r);
    });
    // The first button starts checked, so art() is 0 until the user picks another list.
    opti_->button(0)->setChecked(true);
}

void V_Stichworte::laden() {
    steuerelementeeinrichten();
    // The database must be open before stichworteeinlesen queries it.
    db_ = Datenbank::oeffnen(datenbankpfad);
    stichworteeinlesen();
}

void V_Stichworte::aktivieren() { stichworteeinlesen(); }

// checkedId is -1 when no button is checked. The clamp to 0 keeps arten from being indexed with
// -1.
int V_Stichworte::art() const { return std::max(0, opti_->checkedId()); }

void V_Stichworte::stichworteeinlesen() {
    Sanduhr sanduhr;
    // While loading, only the checked list button stays enabled, so no other list can be started
    // mid-load. Everything is re-enabled afterwards, even after a database error.
    for (QAbstractButton* b : opti_->buttons()) b->setEnabled(b->isChecked());
    for (QPushButton* b : knoepfe_) b->setEnabled(false);
    // The grid is rebound, so a remembered new row no longer applies.
    neuezeile_ = 0;
    li_->leeren(true);
    li_->zeichnenaussetzen();
    try {
        li_->binden(db_.abfrage(abfrage(art())));
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
    // Every column gets the pixel width of 4000 twips.
    for (int s = 1; s <= li_->spaltenanzahl(); ++s) li_->setzespaltenbreite(s, twipsinpixel(4000));
    li_->zeichnenfortsetzen();
    for (QAbstractButton* b : opti_->buttons()) b->setEnabled(true);
    for (QPushButton* b : knoepfe_) b->setEnabled(true);
    sanduhr.beenden();
}

void V_Stichworte::neu() {
    // 0 means no row was added. Rows count from 1.
    const int r = li_->modell()->neuezeile();
    if (r == 0) return;
    neuezeile_ = r;
    li_->setzeaktuellezeile(r);
    li_->zelleoeffnen(r, 1);
}

void V_Stichworte::aendern() {
    const int r = li_->aktuellezeile();
    // Row 0 means no current row, so the user gets a hint instead.
    if (r == 0) {
        bedienhinweis();
        return;
    }
    li_->zelleoeffnen(r, 1);
}

void V_Stichworte::loeschen() {
    const int r = li_->aktuellezeile();
    if (r == 0) {
        bedienhinweis();
        return;
    }
    // The row goes only after Ja.
    if (loeschenbestaetigen() != Antwort::Ja) return;
    li_->zeileloeschen(r);
}

bool V_Stichworte::pruefen(int spalte, QString& text) {
    // Values are kept in the stored form of every name: trimmed, apostrophes as backticks, cut
    // to the column.
    const Spalte* s = Katalog::spalte(u(arten[art()].tabelle), li_->modell()->spalte(spalte).schluessel);
    text = feldtextsql(Wert(text));
    // For example, with size 30 a 40-character text keeps its first 30 characters.
    if (s && s->groesse > 0) text = text.left(s->groesse);
    // A list value (a bank's name) is never empty; a bank code may be.
    if (spalte == 1 && text.isEmpty()) {
        meldung(QStringLiteral("Bitte geben Sie einen Wert ein oder brechen Sie die Eingabe mit ESC ab."));
        return false;
    }
    // Bank rows and an empty grid are not checked for duplicates.
    if (art() == banken || li_->zeilenanzahl() == 0) return true;
    for (int r = 1; r <= li_->zeilenanzahl(); ++r) {
        // An exact, case-sensitive match on the rewritten text rejects the value, e.g. "Raps"
        // typed when "Raps" exists.
        if (li_->zelle(QStringLiteral("Inhalt"), r) == text) {
            meldung(
                QStringLiteral("Die Eingabe wird nicht übernommen, weil der Wert bereits vorhanden ist.") +
                zeilenumbruch + zeilenumbruch +
                QStringLiteral("Bitte korrigieren Sie die Eingabe oder brechen brechen Sie die Eingabe mit ESC ab."));
            return false;
        }
    }
    return true;
}

void V_Stichworte::listen() {
    Datensatzgruppe rs;
    try {
        // The list is read again from the table rather than taken from the grid.
        rs = db_.abfrage(abfrage(art()));
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
        return;
    }
    if (rs.eof()) {
        meldung(QStringLiteral("Es wurden keine Listeninhalte in der aktuellen Auswahl gefunden!"));
        return;
    }
    Stammdatenliste l;
    for (int i = 0; i < rs.spaltenanzahl(); ++i) {
        l.spalten << rs.spaltenname(i);
        // All columns are left-aligned.
        l.rechts << false;
    }
    for (; !rs.eof(); rs.naechsterDatensatz()) {
        QString zeile;
        // Each row becomes its fields joined by tabs, with a trailing tab.
        for (int i = 0; i < rs.spaltenanzahl(); ++i) zeile += feldtextsql(rs.feld(i)) + QLatin1Char('\t');
        l.zeilen << zeile;
    }
    // meter_ is handed over to show progress.
    stammlisteuebergeben(l, meter_, this);
}
