/*
 * Builds a list window from a Beschreibung: a Betriebsraster for the grid, a row of buttons, and
 * pop-up entries wired by position. Optional buttons appear only when the description names them.
 * laden opens the database at datenbankpfad and reads the grid, and aktivieren reads it again.
 * Each read locks the buttons while it runs and ends on the last row. Neu and Ändern pass the
 * grid's list to the description's entry callback. Löschen gets the confirmed row from the grid
 * and removes it from the grid. Schließen closes the connection before accepting.
 */
#include "farm/betriebslistenfenster.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "bookings/buchungshilfen.h"
#include "core/H_Hilfe.h"
#include "core/fensteroeffner.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "core/sanduhr.h"
#include "masterdata/stammliste.h"
#include "platform/dialoge.h"
#include "platform/raster.h"

Betriebslistenfenster::Betriebslistenfenster(Beschreibung b, QWidget* parent)
    : TevFenster(b.name, parent), b_(std::move(b)) {
    setWindowTitle(b_.titel);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* haupt = new QVBoxLayout(this);
    raster_ = new Betriebsraster(b_.raster, this);
    li()->setMinimumSize(760, 380);
    haupt->addWidget(li());

    auto* unten = new QHBoxLayout;
    // Buttons land in the bottom row in call order. autoDefault is off so Enter does not press
    // one. Each button is also collected in knoepfe_ for locking.
    auto knopf = [&](const QString& name, const QString& text, auto aktion) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(name);
        k->setAutoDefault(false);
        unten->addWidget(k);
        connect(k, &QPushButton::clicked, this, aktion);
        knoepfe_ << k;
        return k;
    };
    knopf(QStringLiteral("neu"), QStringLiteral("&Neu"), [this] { neu(); });
    knopf(QStringLiteral("ändern"), QStringLiteral("&Ändern"), [this] { aendern(); });
    knopf(QStringLiteral("löschen"), QStringLiteral("&Löschen"), [this] { loeschen(); });
    if (!b_.zusatzname.isEmpty()) knopf(b_.zusatzname, b_.zusatztext, [this] { zusatz(); });
    if (b_.kopieren) knopf(QStringLiteral("kopieren"), QStringLiteral("&Kopieren"), [this] { kopieren(); });
    listen_ = knopf(QStringLiteral("comlisten"), QStringLiteral("L&isten"), [this] { listen(); });
    if (!b_.deckungsbeitrag.isEmpty())
        deckungsbeitrag_ = knopf(QStringLiteral("deckungsbeitraglisten"), QStringLiteral("&Deckungsbeitrag"),
                                 [this] { fensteroeffnen(b_.deckungsbeitrag, this); });
    knopf(QStringLiteral("comhilfe"), QStringLiteral("&Hilfe"), [this] { hilfezeigen(b_.name, this); });
    // The stretch pushes Schließen to the right edge.
    unten->addStretch();
    knopf(QStringLiteral("cmdschließen"), QStringLiteral("&Schließen"), [this] { schliessen(); });
    haupt->addLayout(unten);

    // Entries map by menu position: 0 Neu, 1 Ändern, 3 Löschen, 5 Kopieren, and 2 and 4 get no
    // action. The loop stops at the shorter list, so a four-entry menu connects only 0, 1 and 3.
    const QList<std::function<void()>> aktionen = {
        [this] { neu(); }, [this] { aendern(); }, {}, [this] { loeschen(); }, {}, [this] { kopieren(); }};
    for (int i = 0; i < b_.raster.poptexte.size() && i < aktionen.size(); ++i)
        if (aktionen[i]) connect(raster_->popzeile(i), &QAction::triggered, this, aktionen[i]);
    connect(raster_, &Betriebsraster::doppelgeklickt, this, &Betriebslistenfenster::aendern);
}

void Betriebslistenfenster::laden() {
    steuerelementeeinrichten();
    // The connection must be open before the first read; the controls are set up before it.
    db_ = Datenbank::oeffnen(datenbankpfad);
    listeeinlesen();
}

void Betriebslistenfenster::aktivieren() { listeeinlesen(); }

void Betriebslistenfenster::knoepfesperren(bool gesperrt) {
    for (QPushButton* k : knoepfe_) k->setEnabled(!gesperrt);
    // A dialog that is not part of the program yet stays off.
    if (gesperrt) return;
    listen_->setEnabled(fensteroeffnerda(b_.bericht));
    if (deckungsbeitrag_) deckungsbeitrag_->setEnabled(fensteroeffnerda(b_.deckungsbeitrag));
}

void Betriebslistenfenster::listeeinlesen() {
    Sanduhr sanduhr;
    knoepfesperren(true);
    // A database error stops the hourglass before its message. The code then still makes the last
    // row current and unlocks, so the window stays usable with whatever the grid holds.
    try {
        raster_->einlesen(db_);
    } catch (const DatenbankFehler& f) {
        sanduhr.beenden();
        meldung(f.text());
    }
    raster_->letztezeile();
    knoepfesperren(false);
}

void Betriebslistenfenster::neu() {
    // Neu sets the mode itself; for Ändern, aendernmoeglich sets it.
    eingabemodus = QStringLiteral("Neu");
    b_.eingabe(raster_->liste(), this);
}

void Betriebslistenfenster::aendern() {
    if (raster_->aendernmoeglich()) b_.eingabe(raster_->liste(), this);
}

void Betriebslistenfenster::loeschen() {
    const int r = raster_->loeschzeile();
    // r is 0 when no row is current or the delete was not confirmed, and nothing is removed then.
    if (r > 0) li()->zeileloeschen(r);
}

void Betriebslistenfenster::listen() { fensteroeffnen(b_.bericht, this); }

void Betriebslistenfenster::schliessen() {
    // The connection is closed before the dialog is accepted.
    db_.schliessen();
    accept();
}

void Betriebslistenfenster::aufdatumkopieren(const std::function<bool(qint64 id, const QString& datum)>& kopie) {
    // Row 0 means no current row. The first argument tells markiertkopieren whether a row is
    // marked. The lambda copies by the row's ID column and returns that ID, or 0 when the row is
    // gone.
    const int r = li()->aktuellezeile();
    markiertkopieren(
        r != 0,
        [&](const QString& datum) -> qint64 {
            const qint64 id = li()->zelle(QStringLiteral("ID"), r).toLongLong();
            if (kopie(id, datum)) return id;
            // The row was deleted by another window since the list was read: nothing to copy.
            listeeinlesen();
            return 0;
        },
        [this] { listeeinlesen(); });
}
