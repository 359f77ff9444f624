/*
 * Creates the grid li_ in the window, a Rasterliste over it, and the pop-up menu. Menu entries are
 * named after popzeile and their index, so popzeile(i) finds them by position. Button code 2 opens
 * the menu, a double click is passed on as doppelgeklickt, and every width change is floored at 25
 * and saved under the section. einlesen binds the list query. letztezeile, aendernmoeglich and
 * loeschzeile work on the current row, where 0 means none.
 */
#include "farm/betriebsraster.h"

#include <QCursor>
#include <QHeaderView>
#include <QMenu>

#include "core/globale.h"
#include "core/routinen.h"
#include "masterdata/stammliste.h"
#include "platform/dialoge.h"
#include "platform/katalog.h"
#include "platform/raster.h"

Betriebsraster::Betriebsraster(Art art, QWidget* fenster) : QObject(fenster), art_(std::move(art)) {
    li_ = new Raster(fenster);
    li_->setObjectName(art_.name);
    liste_ = std::make_unique<Rasterliste>(li_);
    // The user may drag a column narrower than the style's minimum; 25 is our own floor.
    li_->horizontalHeader()->setMinimumSectionSize(1);

    popup_ = new QMenu(art_.popuptitel, fenster);
    popup_->setObjectName(art_.popupname);
    for (int i = 0; i < art_.poptexte.size(); ++i) {
        QAction* a =
            art_.poptexte[i] == QStringLiteral("-") ? popup_->addSeparator() : popup_->addAction(art_.poptexte[i]);
        a->setObjectName(QStringLiteral("%1(%2)").arg(art_.popzeile).arg(i));
    }

    connect(li_, &Raster::doppelgeklickt, this, &Betriebsraster::doppelgeklickt);
    connect(li_, &Raster::mausgeklickt, this, [this](int knopf) {
        if (knopf == 2) popup_->popup(QCursor::pos());
    });
    connect(li_, &Raster::spaltenbreitegeaendert, this, [this](int spalte, int breite) {
        // No column narrower than 25; the grid keeps its own widths.
        if (breite < 25) li_->setzespaltenbreite(spalte, 25);
        // Widths are saved after every change, the corrected one included, and einlesen loads them
        // back from the same section.
        li_->breitenspeichern(art_.abschnitt);
    });
}

Betriebsraster::~Betriebsraster() = default;

// QList::value gives nullptr for an index beyond the menu.
QAction* Betriebsraster::popzeile(int i) const { return popup_->actions().value(i); }

void Betriebsraster::einlesen(const Datenbank& db) {
    const Tabelle* t = Katalog::tabelle(art_.tabelle);
    liste_->setzequelle(db, art_.tabelle);
    li_->leeren(true);
    li_->zeichnenaussetzen();
    // The sort text goes into the SQL unquoted, so it must be a valid column list. An unknown
    // table binds nothing, and the grid stays empty while the widths still load.
    if (t) li_->binden(db.abfrage(QStringLiteral("select * from \"%1\" order by %2").arg(t->name, art_.sortierung)));
    li_->breitenladen(art_.abschnitt);
    li_->zeichnenfortsetzen();
}

void Betriebsraster::letztezeile() {
    // Rows count from 1, so with 12 rows row 12 becomes current.
    if (li_->zeilenanzahl() > 0) li_->setzeaktuellezeile(li_->zeilenanzahl());
}

bool Betriebsraster::aendernmoeglich() const {
    // The mode is set even when false is returned.
    eingabemodus = QStringLiteral("Ändern");
    if (li_->aktuellezeile() != 0) return true;
    meldung(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten."));
    return false;
}

int Betriebsraster::loeschzeile() const {
    const int r = li_->aktuellezeile();
    if (r == 0) {
        meldung(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie löschen möchten."));
        return 0;
    }
    // Only a Yes answer returns the row; any other answer gives 0.
    return loeschenbestaetigen() == Antwort::Ja ? r : 0;
}
