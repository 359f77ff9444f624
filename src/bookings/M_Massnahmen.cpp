/*
 * Shows the bookings of one kind for the main field list's current field and drives the booking
 * windows from that list. laden builds the field table and field combo from the field list and
 * opens the database. It ends in aktivieren, which rereads the bookings through massnahmeneinlesen
 * and, after a booking window reported a save, records the marked fields' last operations and
 * refreshes the main list. Field switches (arrow buttons, combo, field table) move the field
 * list's current row and reread; kind switches (radio buttons, context menu) change the shared
 * tabellenart and reread. auswahlsperre_ keeps the combo and table handlers quiet while the code
 * itself fills or positions them.
 */
#include "bookings/M_Massnahmen.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "bookings/M_Massnahmen_PfSchutz_Beobacht.h"
#include "bookings/buchungshilfen.h"
#include "bookings/massnahmen.h"
#include "core/H_Hilfe.h"
#include "core/hauptfenster.h"
#include "core/fensteroeffner.h"
#include "core/globale.h"
#include "core/letztemassnahmen.h"
#include "core/routinen.h"
#include "platform/dialoge.h"
#include "platform/raster.h"
#include "core/einstellung.h"

namespace {

// Sets the wait cursor only when no override cursor is active, so repeated calls don't stack
// cursors.
void sanduhr() {
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
}
// Pops every stacked override cursor, not just one, so the normal pointer comes back even if other
// code pushed its own.
void normalzeiger() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// Booking table widths are stored per kind; the clamp keeps the section name within masnahme0 to
// masnahme9 for any kind value, e.g. 12 gives masnahme9.
QString breitenabschnitt() { return QStringLiteral("masnahme%1").arg(std::clamp(tabellenart, 0, 9)); }

}  // namespace

M_Massnahmen::M_Massnahmen(QWidget* parent) : TevFenster(QStringLiteral("M_Maßnahmen"), parent) {
    auto* haupt = new QVBoxLayout(this);

    auto* oben = new QHBoxLayout;
    // One radio button per kind 0 to 9, labelled from massnahmenart; a click passes its index to
    // artwechseln.
    for (int k = 0; k < 10; ++k) {
        opti_[k] = new QRadioButton(massnahmenart(k).option, this);
        opti_[k]->setObjectName(QStringLiteral("opti(%1)").arg(k));
        oben->addWidget(opti_[k]);
        connect(opti_[k], &QRadioButton::clicked, this, [this, k] { artwechseln(k); });
    }
    oben->addStretch();
    haupt->addLayout(oben);

    auto* mitte = new QHBoxLayout;
    li_ = new Raster(this);
    li_->setObjectName(QStringLiteral("li"));
    li_->setMinimumSize(480, 300);
    // Narrower columns than 25 are set back to 25 by the window itself.
    li_->horizontalHeader()->setMinimumSectionSize(1);
    mitte->addWidget(li_, 3);
    auto* rechts = new QVBoxLayout;
    auto* label = new QLabel(QStringLiteral("Schlagauswahl-Tabelle"), this);
    label->setObjectName(QStringLiteral("Label1"));
    rechts->addWidget(label);
    schlagli_ = new Raster(this);
    schlagli_->setObjectName(QStringLiteral("schlagli"));
    schlagli_->setMinimumWidth(220);
    schlagli_->horizontalHeader()->setMinimumSectionSize(1);
    rechts->addWidget(schlagli_);
    mitte->addLayout(rechts, 1);
    haupt->addLayout(mitte, 1);

    auto* unten = new QHBoxLayout;
    // Text buttons join the bottom row and call a member slot; autoDefault is off so Enter in the
    // window presses none of them.
    auto knopf = [&](const QString& name, const QString& text, void (M_Massnahmen::*aktion)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        unten->addWidget(b);
        connect(b, &QPushButton::clicked, this, aktion);
        return b;
    };
    // Icon buttons get no connection here; each is wired below, as some of their slots take an
    // argument.
    auto bildknopf = [&](const QString& name, const QString& tipp, QStyle::StandardPixmap bild) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setToolTip(tipp);
        b->setIcon(style()->standardIcon(bild));
        unten->addWidget(b);
        return b;
    };
    neu_ = knopf(QStringLiteral("neu"), QStringLiteral("&Neu"), &M_Massnahmen::neu);
    aendern_ = knopf(QStringLiteral("ändern"), QStringLiteral("&Ändern"), &M_Massnahmen::aendern);
    loeschen_ = knopf(QStringLiteral("löschen"), QStringLiteral("&Löschen"), &M_Massnahmen::loeschen);
    kopieren_ = knopf(QStringLiteral("kopieren"), QStringLiteral("&Kopieren"), &M_Massnahmen::kopieren);
    beobacht_ = bildknopf(QStringLiteral("compfschutzbeobacht"), QStringLiteral("Pflanzenschutz-Beobachtungen"),
                          QStyle::SP_FileDialogDetailedView);
    connect(beobacht_, &QToolButton::clicked, this, &M_Massnahmen::beobachtungen);
    naechster_[0] =
        bildknopf(QStringLiteral("comnächster(0)"), QStringLiteral("Vorheriger Schlag"), QStyle::SP_ArrowLeft);
    naechster_[1] =
        bildknopf(QStringLiteral("comnächster(1)"), QStringLiteral("Nächster Schlag"), QStyle::SP_ArrowRight);
    // The arrows step the field by -1 or +1, with wraparound in schlagschritt.
    connect(naechster_[0], &QToolButton::clicked, this, [this] { schlagschritt(-1); });
    connect(naechster_[1], &QToolButton::clicked, this, [this] { schlagschritt(1); });
    komschlag_ = new QComboBox(this);
    komschlag_->setObjectName(QStringLiteral("komschlag"));
    komschlag_->setMinimumWidth(twipsinpixel(2985));
    unten->addWidget(komschlag_);
    // currentIndexChanged also fires when code clears, fills or repositions the combo;
    // schlagkombigewaehlt ignores those changes while auswahlsperre_ is set.
    connect(komschlag_, &QComboBox::currentIndexChanged, this, &M_Massnahmen::schlagkombigewaehlt);
    unten->addStretch();
    hilfe_ = knopf(QStringLiteral("comhilfe"), QStringLiteral("&Hilfe"), &M_Massnahmen::hilfe);
    schliessen_ = knopf(QStringLiteral("cmdschließen"), QStringLiteral("&Schließen"), &M_Massnahmen::schliessen);
    haupt->addLayout(unten);

    popupliste_ = new QMenu(QStringLiteral("Liste"), this);
    popupliste_->setObjectName(QStringLiteral("popupliste"));
    // Entries with a null slot become separators. Every action, separators included, goes into
    // popzeile_ so the indices stay fixed: 0 is Neu, 1 is Ändern, and the ten kinds take indices 7
    // to 16.
    const QList<QPair<QString, void (M_Massnahmen::*)()>> eintraege = {
        {QStringLiteral("&Neu"), &M_Massnahmen::neu},
        {QStringLiteral("&Ändern"), &M_Massnahmen::aendern},
        {QString(), nullptr},
        {QStringLiteral("&Löschen"), &M_Massnahmen::loeschen},
        {QString(), nullptr},
        {QStringLiteral("&Kopieren"), &M_Massnahmen::kopieren},
        {QString(), nullptr}};
    for (const auto& e : eintraege) {
        QAction* a = e.second ? popupliste_->addAction(e.first) : popupliste_->addSeparator();
        if (e.second) connect(a, &QAction::triggered, this, e.second);
        popzeile_.append(a);
    }
    for (int k = 0; k < 10; ++k) {
        QAction* a = popupliste_->addAction(massnahmenart(k).option);
        connect(a, &QAction::triggered, this, [this, k] { artwechseln(k); });
        popzeile_.append(a);
    }
    for (int i = 0; i < popzeile_.size(); ++i) popzeile_[i]->setObjectName(QStringLiteral("popzeile(%1)").arg(i));

    // A double click edits only while Ändern is enabled, i.e. the list isn't locked and the kind
    // has a booking window.
    connect(li_, &Raster::doppelgeklickt, this, [this] {
        if (aendern_->isEnabled()) aendern();
    });
    // A mausgeklickt value of 2 pops up the context menu at the cursor.
    connect(li_, &Raster::mausgeklickt, this, [this](int knopf) {
        if (knopf == 2) popupliste_->popup(QCursor::pos());
    });
    connect(schlagli_, &Raster::mausgeklickt, this, [this](int) { schlaglistegeklickt(); });
    // A column is never narrower than 25; the widths are kept at once, per kind for the bookings.
    connect(li_, &Raster::spaltenbreitegeaendert, this, [this](int spalte, int breite) {
        if (breite < 25) li_->setzespaltenbreite(spalte, 25);
        li_->breitenspeichern(breitenabschnitt());
    });
    connect(schlagli_, &Raster::spaltenbreitegeaendert, this, [this](int spalte, int breite) {
        if (breite < 25) schlagli_->setzespaltenbreite(spalte, 25);
        schlagli_->breitenspeichern(QStringLiteral("schlagli"));
    });
}

// Unregisters as the open booking list only if it is still the registered one, so another list
// that registered later stays registered.
M_Massnahmen::~M_Massnahmen() {
    if (offenebuchungsliste() == this) offenebuchungslistesetzen(nullptr);
}

// Without a main window the calls go to one static empty EinfachesHauptfenster, so callers need no
// null check.
Feldliste* M_Massnahmen::feldliste() const {
    static EinfachesHauptfenster leer;
    Feldliste* f = hauptfenster();
    return f ? f : &leer;
}

void M_Massnahmen::laden() {
    steuerelementeeinrichten();
    // Clamped before indexing opti_, whose ten entries cover 0 to 9.
    tabellenart = std::clamp(tabellenart, 0, 9);
    opti_[tabellenart]->setChecked(true);
    db_ = Datenbank::oeffnen(datenbankpfad);

    // The design size, widened on screens that have room for it.
    int breite = twipsinpixel(16005), hoehe = twipsinpixel(7800) + 40;
    if (const QScreen* s = screen()) {
        const QSize schirm = s->availableGeometry().size();
        // Screens wider than 13000 twips get a width of at most 16000 twips, otherwise the screen
        // width less 50 twips; the height is capped at 11000 twips, otherwise the screen height
        // less 1000. Narrower screens keep the design size.
        if (schirm.width() > twipsinpixel(13000)) {
            breite = schirm.width() > twipsinpixel(16000) ? twipsinpixel(16000) : schirm.width() - twipsinpixel(50);
            hoehe = schirm.height() > twipsinpixel(11000) ? twipsinpixel(11000) : schirm.height() - twipsinpixel(1000);
        }
    }
    resize(breite, hoehe);

    Feldliste* f = feldliste();
    schlagli_->leeren(true);
    schlagli_->spalteanfuegen(QStringLiteral("schlag"), QStringLiteral("Schlag"));
    schlagli_->spalteanfuegen(QStringLiteral("parzelle"), QStringLiteral("Parzelle"));
    schlagli_->spalteanfuegen(QStringLiteral("grösse"), QStringLiteral("Größe"));
    schlagli_->spalteanfuegen(QStringLiteral("bewirt"), QStringLiteral("Bew.Fläche"));
    // Blocks schlagkombigewaehlt while the combo is cleared and refilled, since each index change
    // would otherwise switch fields and reread.
    auswahlsperre_ = true;
    komschlag_->clear();
    // Field list rows are 1-based: row i of the field list is row i of schlagli_ and index i-1 of
    // komschlag_, the mapping the field switch handlers depend on.
    for (int i = 1; i <= f->zeilenanzahl(); ++i) {
        const QString schlag = f->zelle(QStringLiteral("Schlag"), i),
                      parzelle = f->zelle(QStringLiteral("Parzelle"), i);
        schlagli_->zeileanfuegen(QStringList{schlag, parzelle, f->zelle(QStringLiteral("Schlagfläche_ha"), i),
                                             f->zelle(QStringLiteral("Fläche_Bew"), i)}
                                     .join(QLatin1Char('\t')));
        komschlag_->addItem(schlag + QStringLiteral("; ") + parzelle);
    }
    // A freshly loaded window starts without a pending save notice from a booking window.
    buchunggespeichert.clear();
    // All marks of schlagli_ are cleared first, then copied from the field list's marked rows.
    for (int i = 1; i <= f->zeilenanzahl(); ++i) schlagli_->markieren(i, false);
    for (int m = 0; m < f->markiertanzahl(); ++m) schlagli_->markieren(f->markiertezeile(m), true);
    schlagli_->setzeaktuellezeile(f->aktuellezeile());
    komschlag_->setCurrentIndex(f->aktuellezeile() - 1);
    auswahlsperre_ = false;
    schlagli_->breitenladen(QStringLiteral("schlagli"));

    // Registers as the open booking list before aktivieren, so booking windows opened from here
    // can reach it through offenebuchungsliste.
    offenebuchungslistesetzen(this);
    aktivieren();
}

void M_Massnahmen::sperren(bool gesperrt) {
    const Massnahmenart& a = massnahmenart(tabellenart);
    const bool fenster = fensteroeffnerda(a.fenster);
    // While locked, only the current kind's radio button stays usable; unlocking enables all ten
    // again.
    for (int k = 0; k < 10; ++k) opti_[k]->setEnabled(!gesperrt || k == tabellenart);
    // A kind whose booking window is not part of the program has no "Neu" and "Ändern".
    neu_->setEnabled(!gesperrt && fenster);
    aendern_->setEnabled(!gesperrt && fenster);
    popzeile_[0]->setEnabled(fenster);
    popzeile_[1]->setEnabled(fenster);
    loeschen_->setEnabled(!gesperrt);
    kopieren_->setEnabled(!gesperrt);
    beobacht_->setEnabled(!gesperrt);
    naechster_[0]->setEnabled(!gesperrt);
    naechster_[1]->setEnabled(!gesperrt);
    komschlag_->setEnabled(!gesperrt);
    hilfe_->setEnabled(!gesperrt);
    schliessen_->setEnabled(!gesperrt);
    schlagli_->setEnabled(!gesperrt);
}

void M_Massnahmen::massnahmeneinlesen() {
    // The wait cursor and sperren(true) bracket the reload and are undone at its end.
    sanduhr();
    sperren(true);
    const Massnahmenart& a = massnahmenart(tabellenart);
    // The observations button applies to kind 3 only; copying only to kinds marked kopierbar.
    beobacht_->setVisible(tabellenart == 3);
    kopieren_->setVisible(a.kopierbar);

    Feldliste* f = feldliste();
    const int zeile = f->aktuellezeile();
    // Drawing is suspended while the table is cleared, bound, sized and sorted, then resumed
    // before the title and positions are set.
    li_->zeichnenaussetzen();
    li_->leeren(true);
    try {
        // Every crop year of the field: there is no year condition.
        li_->binden(db_.abfrage(
            QStringLiteral("select * from \"%1\" where Kennung = ? order by \"%2\", ID").arg(a.tabelle, a.sortierung),
            {Wert(f->aktuelleid())}));
    } catch (const DatenbankFehler& fehler) {
        // A failed query leaves the table empty; the window is still unlocked below.
        meldung(fehler.text());
    }
    li_->breitenladen(breitenabschnitt());
    li_->sortieren(a.sortierung, 1);
    li_->zeichnenfortsetzen();

    setWindowTitle(QStringLiteral("Maßnahmen für den Schlag:  ") + f->zelle(QStringLiteral("Schlag"), zeile) +
                   QStringLiteral(" / ") + f->zelle(QStringLiteral("Parzelle"), zeile));
    // The combo follows schlagli_'s current row without setting off a field switch.
    auswahlsperre_ = true;
    komschlag_->setCurrentIndex(schlagli_->aktuellezeile() - 1);
    auswahlsperre_ = false;
    // The latest booking is the current one.
    if (li_->zeilenanzahl() > 0) li_->setzeaktuellezeile(li_->zeilenanzahl());
    sperren(false);
    normalzeiger();
}

void M_Massnahmen::felderzeigen() {
    Hauptfenster* h = hauptfenster();
    if (!h) return;
    QList<qint64> ids = h->markierteids();
    // The current field joins the marked ids if not already among them, e.g. marked {4, 7} with
    // current 9 refreshes {4, 7, 9}; a current id of 0 is left out.
    if (const qint64 id = h->aktuelleid(); id != 0 && !ids.contains(id)) ids << id;
    h->felderauffrischen(ids);
}

void M_Massnahmen::aktivieren() {
    massnahmeneinlesen();
    // A booking window that saved changed the fields' last operations, crop sequence or plan.
    const bool gespeichert = buchunggespeichert == QLatin1String("Ja") || listenneulesen == 1;
    if (buchunggespeichert == QLatin1String("Ja")) {
        Feldliste* f = feldliste();
        // The last operations of all marked fields are written in one transaction; a database
        // error shows its text and the main list is still refreshed.
        try {
            Transaktion t(datenbank);
            for (int i = 0; i < f->markiertanzahl(); ++i) {
                buchunggespeichert = QStringLiteral("Ja");
                letztemassnahmen(tabellenart, buchunggespeichert, f->zelle(QStringLiteral("ID"), f->markiertezeile(i)));
            }
            t.bestaetigen();
        } catch (const DatenbankFehler& fehler) {
            meldung(fehler.text());
        }
    }
    // Cleared in every case so the next activation doesn't record the same save again.
    buchunggespeichert.clear();
    if (gespeichert) felderzeigen();
    if (zielbuchung != 0) {
        // Emptied before the booking window opens: its closing activates this window again.
        const qint64 ziel = zielbuchung;
        zielbuchung = 0;
        // The booking window opens only if the target ID is in this field's list; findeersten also
        // makes that row current, which aendern needs.
        if (li_->findeersten({{QStringLiteral("ID"), QString::number(ziel)}}) > 0) aendern();
    }
}

qint64 M_Massnahmen::aktuellebuchung() const {
    const int z = li_->aktuellezeile();
    // Row 0 means no current row, giving 0; otherwise the row's ID column.
    return z > 0 ? li_->zelle(QStringLiteral("ID"), z).toLongLong() : 0;
}

void M_Massnahmen::vorherige() {
    const int n = li_->zeilenanzahl();
    if (n == 0) return;
    // Steps back one row, wrapping from the first to the last; with no current row the step gives
    // -1 and lands on the last row.
    const int z = li_->aktuellezeile() - 1;
    li_->setzeaktuellezeile(z < 1 ? n : z);
}

void M_Massnahmen::naechste() {
    const int n = li_->zeilenanzahl();
    if (n == 0) return;
    const int z = li_->aktuellezeile() + 1;
    // Wraps from the last row to the first; an empty list doesn't move.
    li_->setzeaktuellezeile(z > n ? 1 : z);
}

void M_Massnahmen::neulesen() {
    // The ID is taken before the reread and found again afterwards, since re-sorting can move the
    // booking to another row.
    const qint64 id = aktuellebuchung();
    massnahmeneinlesen();
    if (id != 0) li_->findeersten({{QStringLiteral("ID"), QString::number(id)}});
}

void M_Massnahmen::neu() {
    const Massnahmenart& a = massnahmenart(tabellenart);
    if (!fensteroeffnerda(a.fenster)) return;
    // Booking windows read bearbeitungsmodus; Neu makes them start without a stored booking.
    bearbeitungsmodus = QStringLiteral("Neu");
    fensteroeffnen(a.fenster, this);
}

void M_Massnahmen::aendern() {
    const Massnahmenart& a = massnahmenart(tabellenart);
    if (!fensteroeffnerda(a.fenster)) return;
    // The mode is set before the checks; editing goes ahead only with at most one marked field and
    // a current booking.
    bearbeitungsmodus = QStringLiteral("Ändern");
    if (feldliste()->markiertanzahl() >= 2) {
        meldung(QStringLiteral("Bei Änderungen darf im Hauptmodul nur ein Schlag markiert sein!"));
        return;
    }
    if (li_->aktuellezeile() == 0) {
        meldung(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten."));
        return;
    }
    fensteroeffnen(a.fenster, this);
}

void M_Massnahmen::kopieren() {
    if (!massnahmenart(tabellenart).kopierbar) return;
    // markiertkopieren gets whether a booking is current, a function copying it to one date, and a
    // callback; the copy passes einstellwerte[einstellung::Lagerbuchung] == 1 as its last flag,
    // and aktivieren rereads afterwards.
    markiertkopieren(
        li_->aktuellezeile() > 0,
        [this](const QString& datum) {
            return buchungkopieren(db_, tabellenart, aktuellebuchung(), datum,
                                   einstellwerte[einstellung::Lagerbuchung] == 1);
        },
        [this] { aktivieren(); });
}

void M_Massnahmen::loeschen() {
    const int zeile = li_->aktuellezeile();
    if (zeile == 0) {
        meldung(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie löschen möchten."));
        return;
    }
    if (loeschenbestaetigen() != Antwort::Ja) return;
    try {
        buchungloeschen(db_, tabellenart, aktuellebuchung(), feldliste()->aktuelleid());
    } catch (const DatenbankFehler& fehler) {
        meldung(fehler.text());
    }
    // The main list is refreshed even after a failed delete.
    felderzeigen();
    // The list shows what is stored; the row below the deleted one becomes current.
    massnahmeneinlesen();
    // Example: deleting row 5 of 5 leaves 4 rows and row 4 becomes current; deleting row 2 of 5
    // makes the new row 2 current.
    if (li_->zeilenanzahl() > 0) li_->setzeaktuellezeile(std::min(zeile, li_->zeilenanzahl()));
}

void M_Massnahmen::hilfe() { hilfezeigen(QStringLiteral("M_Maßnahmen"), this); }

void M_Massnahmen::beobachtungen() {
    if (li_->zeilenanzahl() == 0 || li_->aktuellezeile() == 0) {
        meldung(
            QStringLiteral("Bitte wählen Sie zuerst die Pflanzenschutzmaßnahme aus, zu der Sie Beobachtungen "
                           "eintragen möchten!"));
        return;
    }
    // The dialog lives on the stack and runs modally; it is destroyed when this method returns.
    M_Massnahmen_PfSchutz_Beobacht beobachtungen(this);
    beobachtungen.laden();
    zeigemodal(&beobachtungen, this);
}

// The field table and the main field list share 1-based row numbers, so both move to the same row.
void M_Massnahmen::schlagzeilesetzen(int zeile) {
    schlagli_->setzeaktuellezeile(zeile);
    feldliste()->setzeaktuellezeile(zeile);
}

void M_Massnahmen::schlagschritt(int richtung) {
    const int n = feldliste()->zeilenanzahl();
    if (n == 0) return;
    // Example with 5 fields: +1 from row 5 gives row 1, -1 from row 1 gives row 5.
    int r = feldliste()->aktuellezeile() + richtung;
    if (r < 1) r = n;
    if (r > n) r = 1;
    schlagzeilesetzen(r);
    massnahmeneinlesen();
    schlagli_->neuzeichnen();
}

void M_Massnahmen::schlagkombigewaehlt(int index) {
    // Combo index i maps to field row i+1; index -1 of an empty combo and changes made under
    // auswahlsperre_ are ignored. Unlike the arrows this runs the whole aktivieren.
    if (auswahlsperre_ || index < 0) return;
    schlagzeilesetzen(index + 1);
    aktivieren();
    schlagli_->neuzeichnen();
}

void M_Massnahmen::schlaglistegeklickt() {
    if (auswahlsperre_) return;
    Feldliste* f = feldliste();
    // The clicked row becomes the field list's current row before aktivieren rereads; the mark
    // copy below stops at the shorter of the two lists.
    f->setzeaktuellezeile(schlagli_->aktuellezeile());
    aktivieren();
    // Marks made here become the marked fields of the main window.
    for (int i = 1; i <= schlagli_->zeilenanzahl() && i <= f->zeilenanzahl(); ++i)
        f->markieren(i, schlagli_->istmarkiert(i));
}

void M_Massnahmen::artwechseln(int art) {
    if (art < 0 || art > 9) return;
    // Choosing the current kind again only re-checks its button and skips the reread; kinds
    // outside 0 to 9 are ignored.
    if (art == tabellenart) {
        opti_[art]->setChecked(true);
        return;
    }
    opti_[art]->setChecked(true);
    tabellenart = art;
    massnahmeneinlesen();
}

void M_Massnahmen::schliessen() {
    // Unregisters, closes its own database connection, then accept() ends the dialog.
    if (offenebuchungsliste() == this) offenebuchungslistesetzen(nullptr);
    db_.schliessen();
    accept();
}
