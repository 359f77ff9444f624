/*
 * Shows, in a grid, the rows of PfSchutz_Beobachtungen whose Kennung is the booking list's current
 * booking. It offers new, change, delete and copy on them, plus steps to the previous or next
 * booking. laden opens the window's own connection before aktivieren reads the rows, so the
 * connection must be open before any re-read. New and change set the global eingabemodus and then
 * open M_Massnahmen_PfSchutz_Beobacht1 modally, which reads that mode, this window's grid and its
 * current row. The grid's column widths are kept under one section name: they are loaded on each
 * re-read and saved on each resize.
 */
#include "bookings/M_Massnahmen_PfSchutz_Beobacht.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "bookings/M_Massnahmen_PfSchutz_Beobacht1.h"
#include "bookings/buchungshilfen.h"
#include "bookings/buchungsliste.h"
#include "core/H_Hilfe.h"
#include "core/hauptfenster.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "platform/dialoge.h"
#include "platform/raster.h"

namespace {
// Section under which the grid's column widths are saved on resize and loaded again on every
// re-read.
const QString breitenabschnitt = QStringLiteral("pfschutz_beobachtungen");
}

// Reads the source row through quelle. The second recordset on the same query serves only as the
// target that neu() appends to, so the source values stay readable while the new row is filled.
qint64 beobachtungkopieren(const Datenbank& db, qint64 id, const QString& datum) {
    const QString sql = QStringLiteral("select * from PfSchutz_Beobachtungen where ID = ?");
    Datensatzgruppe quelle = db.abfrage(sql, {Wert(id)});
    if (quelle.eof()) return 0;
    Datensatzgruppe ziel = db.abfrage(sql, {Wert(id)});
    ziel.neu();
    for (int i = 0; i < quelle.spaltenanzahl(); ++i) {
        const QString spalte = quelle.spaltenname(i);
        // The ID is left out so the copy gets its own key, which letzteid reads back after the
        // save.
        if (spalte == QLatin1String("ID")) continue;
        // Datum gets the given date; every other column gets the source's value.
        ziel.setze(spalte, spalte == QLatin1String("Datum") ? Wert::datum(datum) : quelle.feld(i));
    }
    ziel.speichern();
    return ziel.letzteid();
}

M_Massnahmen_PfSchutz_Beobacht::M_Massnahmen_PfSchutz_Beobacht(QWidget* parent)
    : TevFenster(QStringLiteral("M_Maßnahmen_PfSchutz_Beobacht"), parent) {
    setWindowTitle(QStringLiteral("Pflanzenschutz-Beobachtungen"));
    auto* haupt = new QVBoxLayout(this);
    li_ = new Raster(this);
    li_->setObjectName(QStringLiteral("li"));
    li_->setMinimumSize(820, 360);
    li_->horizontalHeader()->setMinimumSectionSize(1);
    haupt->addWidget(li_, 1);
    auto* unten = new QHBoxLayout;
    // Makes a bottom-row button bound to a member slot; autoDefault off keeps a focused button
    // from becoming the one Enter clicks.
    auto knopf = [&](const QString& name, const QString& text, void (M_Massnahmen_PfSchutz_Beobacht::*aktion)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        unten->addWidget(b);
        connect(b, &QPushButton::clicked, this, aktion);
    };
    knopf(QStringLiteral("neu"), QStringLiteral("&Neu"), &M_Massnahmen_PfSchutz_Beobacht::neu);
    knopf(QStringLiteral("ändern"), QStringLiteral("&Ändern"), &M_Massnahmen_PfSchutz_Beobacht::aendern);
    knopf(QStringLiteral("löschen"), QStringLiteral("&Löschen"), &M_Massnahmen_PfSchutz_Beobacht::loeschen);
    knopf(QStringLiteral("kopieren"), QStringLiteral("&Kopieren"), &M_Massnahmen_PfSchutz_Beobacht::kopieren);
    const QString tipps[2] = {QStringLiteral("Vorherige Pflanzenshutzmaßnahme"),
                              QStringLiteral("Nächste Pflanzenschutzmaßnahme")};
    // Two arrow buttons: index 0 steps to the previous booking (-1), index 1 to the next (+1).
    for (int i = 0; i < 2; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("comnächster(%1)").arg(i));
        b->setToolTip(tipps[i]);
        b->setIcon(style()->standardIcon(i == 0 ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight));
        unten->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, i] { buchungschritt(i == 0 ? -1 : 1); });
    }
    unten->addStretch();
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("comhilfe"));
    hilfe->setAutoDefault(false);
    unten->addWidget(hilfe);
    connect(hilfe, &QPushButton::clicked, this,
            [this] { hilfezeigen(QStringLiteral("M_Maßnahmen_PfSchutz_Beobacht"), this); });
    auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    schliessen->setObjectName(QStringLiteral("cmdschließen"));
    schliessen->setAutoDefault(false);
    unten->addWidget(schliessen);
    // The window's connection is closed before the dialog is accepted.
    connect(schliessen, &QPushButton::clicked, this, [this] {
        db_.schliessen();
        accept();
    });
    haupt->addLayout(unten);

    popupliste_ = new QMenu(QStringLiteral("Liste"), this);
    popupliste_->setObjectName(QStringLiteral("popupliste"));
    // Entries with a null slot become separators; the order here is the menu order.
    const QList<QPair<QString, void (M_Massnahmen_PfSchutz_Beobacht::*)()>> eintraege = {
        {QStringLiteral("&Neu"), &M_Massnahmen_PfSchutz_Beobacht::neu},
        {QStringLiteral("&Ändern"), &M_Massnahmen_PfSchutz_Beobacht::aendern},
        {QString(), nullptr},
        {QStringLiteral("&Löschen"), &M_Massnahmen_PfSchutz_Beobacht::loeschen},
        {QString(), nullptr},
        {QStringLiteral("&Kopieren"), &M_Massnahmen_PfSchutz_Beobacht::kopieren}};
    int nr = 0;
    for (const auto& e : eintraege) {
        QAction* a = e.second ? popupliste_->addAction(e.first) : popupliste_->addSeparator();
        if (e.second) connect(a, &QAction::triggered, this, e.second);
        // Names are numbered over all entries, separators included: Neu is popzeile(0), Ändern 1,
        // Löschen 3, Kopieren 5.
        a->setObjectName(QStringLiteral("popzeile(%1)").arg(nr++));
    }
    // The menu opens at the mouse position only when mausgeklickt reports button 2; a double click
    // opens the change entry.
    connect(li_, &Raster::mausgeklickt, this, [this](int knopf) {
        if (knopf == 2) popupliste_->popup(QCursor::pos());
    });
    connect(li_, &Raster::doppelgeklickt, this, &M_Massnahmen_PfSchutz_Beobacht::aendern);
    // Widths under 25 are raised to 25 before all widths are saved, so a column dragged to 10
    // comes back at 25.
    connect(li_, &Raster::spaltenbreitegeaendert, this, [this](int spalte, int breite) {
        if (breite < 25) li_->setzespaltenbreite(spalte, 25);
        li_->breitenspeichern(breitenabschnitt);
    });
}

// The connection is opened before aktivieren, because the re-read it triggers queries db_.
void M_Massnahmen_PfSchutz_Beobacht::laden() {
    steuerelementeeinrichten();
    db_ = Datenbank::oeffnen(datenbankpfad);
    aktivieren();
}

// 0 when no booking list is open.
qint64 M_Massnahmen_PfSchutz_Beobacht::buchung() const {
    Buchungsliste* l = offenebuchungsliste();
    return l ? l->aktuellebuchung() : 0;
}

// Any database error gives an empty date, which leaves the window title with nothing after "vom".
QString M_Massnahmen_PfSchutz_Beobacht::buchungsdatum() const {
    try {
        return feldtext(db_.wert(QStringLiteral("select Datum from Pflanzenschutz where ID = ?"), {Wert(buchung())}));
    } catch (const DatenbankFehler&) {
        return QString();
    }
}

void M_Massnahmen_PfSchutz_Beobacht::beobachtungeneinlesen() {
    // The wait cursor is set only if none is set yet; the loop at the end removes every stacked
    // override cursor, including ones set before this call.
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
    li_->zeichnenaussetzen();
    // The grid is emptied before binding, so a failed query leaves it empty while widths, sorting
    // and title still follow.
    li_->leeren(true);
    try {
        li_->binden(
            db_.abfrage(QStringLiteral("select * from PfSchutz_Beobachtungen where Kennung = ? order by Datum, ID"),
                        {Wert(buchung())}));
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
    li_->breitenladen(breitenabschnitt);
    // Sorting by Datum is applied after the widths are loaded; drawing stays suspended until both
    // are done.
    li_->sortieren(QStringLiteral("Datum"), 1);
    li_->zeichnenfortsetzen();
    // The title takes Schlag and Parzelle from the main window's current row and the booking's
    // date; without a main window both parts are empty.
    Feldliste* f = hauptfenster();
    const int z = f ? f->aktuellezeile() : 0;
    setWindowTitle(QStringLiteral("Pflanzenschutz-Beobachtungen (Schlag: ") +
                   (f ? f->zelle(QStringLiteral("Schlag"), z) : QString()) + QStringLiteral(" / ") +
                   (f ? f->zelle(QStringLiteral("Parzelle"), z) : QString()) + QStringLiteral(" vom ") +
                   buchungsdatum() + QStringLiteral(")"));
    // Rows count from 1 and 0 means none marked, so setting the row count marks the last row, the
    // latest by date.
    if (li_->zeilenanzahl() > 0) li_->setzeaktuellezeile(li_->zeilenanzahl());
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// Does nothing when no booking list is open; otherwise the list moves and the grid is re-read for
// its new current booking.
void M_Massnahmen_PfSchutz_Beobacht::buchungschritt(int richtung) {
    Buchungsliste* l = offenebuchungsliste();
    if (!l) return;
    if (richtung < 0)
        l->vorherige();
    else
        l->naechste();
    beobachtungeneinlesen();
}

void M_Massnahmen_PfSchutz_Beobacht::neu() {
    // The mode is a global that the entry window reads in fuellen; it must be set before laden,
    // which fills the fields.
    eingabemodus = QStringLiteral("Neu");
    // The entry window lives only for this call and is shown modally.
    M_Massnahmen_PfSchutz_Beobacht1 eingabe(this);
    eingabe.laden();
    zeigemodal(&eingabe, this);
}

void M_Massnahmen_PfSchutz_Beobacht::aendern() {
    eingabemodus = QStringLiteral("Ändern");
    // Rows count from 1, so 0 means no row is marked; the entry window reads the ID of the current
    // row.
    if (li_->aktuellezeile() == 0) {
        meldung(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten."));
        return;
    }
    M_Massnahmen_PfSchutz_Beobacht1 eingabe(this);
    eingabe.laden();
    zeigemodal(&eingabe, this);
}

void M_Massnahmen_PfSchutz_Beobacht::loeschen() {
    const int z = li_->aktuellezeile();
    if (z == 0) {
        meldung(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie löschen möchten."));
        return;
    }
    // Only an explicit Ja removes row z through the grid.
    if (loeschenbestaetigen() != Antwort::Ja) return;
    li_->zeileloeschen(z);
}

void M_Massnahmen_PfSchutz_Beobacht::kopieren() {
    const int z = li_->aktuellezeile();
    // markiertkopieren gets whether a row was marked, the copy function for a chosen date and a
    // re-read; z is the row marked at click time.
    markiertkopieren(
        z > 0,
        [this, z](const QString& datum) {
            return beobachtungkopieren(db_, li_->zelle(QStringLiteral("ID"), z).toLongLong(), datum);
        },
        [this] { aktivieren(); });
}
