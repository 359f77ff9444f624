/*
 * Runs the booking search window: the left grid lists master entries of the kind chosen under
 * "Suchen nach", and a click on one fills the right grid with the matching bookings for the chosen
 * scope and time range. Each change to the scope, a time option, a year or date box, the calendar
 * or the left grid calls zeitraumanzeigen and then massnahmensuchen. zeitraumanzeigen fills the
 * global berechnungszeitraum, and massnahmensuchen reads the range back from the two bezdatum
 * labels. Double-click or "Öffnen" opens the selected hit in M_Massnahmen, and "Listen" hands the
 * right grid to the list window. laden restores the last scope, time option and box texts from the
 * settings, and schliessen saves them back.
 */
#include "bookings/M_Massnahmen_Suchen.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "bookings/M_Massnahmen.h"
#include "bookings/buchungshilfen.h"
#include "bookings/massnahmensuche.h"
#include "core/H_Hilfe.h"
#include "core/hauptfenster.h"
#include "core/globale.h"
#include "core/listenuebergabe.h"
#include "core/routinen.h"
#include "core/tastendruck.h"
#include "core/zeitraum.h"
#include "masterdata/stammsatzfenster.h"
#include "platform/dialoge.h"
#include "platform/kalender.h"
#include "platform/listendatei.h"
#include "platform/raster.h"
#include "core/einstellung.h"

namespace {

// Sets the wait cursor only when no override cursor is active, so repeated calls push just one
// entry onto Qt's override stack.
void sanduhr() {
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
}
// Pops every override cursor, not just one, so the normal pointer comes back however many were
// pushed, including ones that sanduhr did not push.
void normalzeiger() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// Fills a grid from a finished list: columns with their alignment, then the rows.
void rasterfuellen(Raster* r, const Listeninhalt& l) {
    // Drawing stays suspended while the grid is cleared and refilled, and resumes once after the
    // last row is added.
    r->zeichnenaussetzen();
    r->leeren(true);
    for (const Listenspalte& s : l.spalten)
        r->spalteanfuegen(s.schluessel, s.titel, s.rechtsbuendig ? Qt::AlignRight | Qt::AlignVCenter : Qt::Alignment());
    // Rows go in only after all columns exist, in the same column order as l.spalten.
    for (const QStringList& z : l.zeilen) r->modell()->zeileanfuegen(z);
    r->zeichnenfortsetzen();
}

}  // namespace

// Builds the layout and wires the signals; no data is loaded until laden opens the database.
M_Massnahmen_Suchen::M_Massnahmen_Suchen(QWidget* parent) : TevFenster(QStringLiteral("M_Maßnahmen_Suchen"), parent) {
    setWindowTitle(QStringLiteral("Maßnahmen Suchen"));
    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    haupt->addLayout(links, 2);

    auto* schlagzeile = new QHBoxLayout;
    auto* bez0 = new QLabel(QStringLiteral("Schlagauswahl"), this);
    bez0->setObjectName(QStringLiteral("bez(0)"));
    komschlag_ = new QComboBox(this);
    komschlag_->setObjectName(QStringLiteral("komschlag"));
    komschlag_->addItems(schlagauswahltexte);
    schlagzeile->addWidget(bez0);
    schlagzeile->addWidget(komschlag_, 1);
    links->addLayout(schlagzeile);

    auto* zeitrahmen = new QGroupBox(QStringLiteral("Zeitbereich"), this);
    zeitrahmen->setObjectName(QStringLiteral("Frame1(0)"));
    auto* zr = new QGridLayout(zeitrahmen);
    // The index of each text is the value that zeitmodus returns: 0 current year, 1 year range, 2
    // date range, 3 no limit.
    const char* zeittexte[4] = {"Aktuelles Wirtschaftsjahr/Erntejahr", "WJ/Erntejahr von", "Datum von",
                                "Alle Daten (ohne zeitliche Einschränkung)"};
    for (int i = 0; i < 4; ++i) {
        optizeit_[i] = new QRadioButton(QString::fromUtf8(zeittexte[i]), zeitrahmen);
        optizeit_[i]->setObjectName(QStringLiteral("optizeit(%1)").arg(i));
        connect(optizeit_[i], &QRadioButton::clicked, this, [this, i] { zeitoptiongeklickt(i); });
    }
    for (int i = 0; i < 4; ++i) {
        t_[i] = new QLineEdit(zeitrahmen);
        t_[i]->setObjectName(QStringLiteral("t(%1)").arg(i));
        // Boxes 0 and 1 take four-digit years, and boxes 2 and 3 take dates of up to ten
        // characters, matching the dd.MM.yyyy format used by the calendar.
        t_[i]->setMaxLength(i < 2 ? 4 : 10);
        t_[i]->setFixedWidth(i < 2 ? 50 : 90);
        tastenfiltersetzen(t_[i], i < 2 ? Tastenfilter::Ziffern : Tastenfilter::Zahlzeichen);
    }
    auto bis = [&](int n) {
        auto* b = new QLabel(QStringLiteral("bis"), zeitrahmen);
        b->setObjectName(QStringLiteral("Bezeichnung1(%1)").arg(n));
        return b;
    };
    // A single calendar serves both date boxes; kalenderziel_ (2 or 3) records which box the next
    // calendar click writes to.
    calend_ = monatskalender(this);
    zr->addWidget(optizeit_[0], 0, 0, 1, 6);
    zr->addWidget(optizeit_[1], 1, 0);
    zr->addWidget(t_[0], 1, 1);
    zr->addWidget(bis(0), 1, 3);
    zr->addWidget(t_[1], 1, 4);
    for (int i = 0; i < 2; ++i) {
        // The spinners keep the year between 1900 and 2099.
        auto* ud = new UpDown(i, t_[i], 1900, 2099, zeitrahmen);
        zr->addWidget(ud, 1, i == 0 ? 2 : 5);
        // After the box has stepped: option 1, focus, range and search.
        for (QToolButton* k : ud->findChildren<QToolButton*>())
            connect(k, &QToolButton::clicked, this, [this, i] {
                zeitoptionsetzen(1);
                t_[i]->setFocus();
                zeitraumanzeigen();
                massnahmensuchen();
            });
    }
    zr->addWidget(optizeit_[2], 2, 0);
    zr->addWidget(t_[2], 2, 1);
    zr->addWidget(bis(1), 2, 3);
    zr->addWidget(t_[3], 2, 4);
    for (int i = 0; i < 2; ++i) {
        auto* k = kalenderknopf(zeitrahmen, i);
        zr->addWidget(k, 2, i == 0 ? 2 : 5);
        connect(k, &QToolButton::clicked, this, [this, i] {
            // The option first: choosing it focuses t(2), and the box the calendar fills takes
            // the focus as the calendar opens.
            kalenderziel_ = i + 2;
            zeitoptionsetzen(2);
            monatskalenderumschalten(calend_, t_[i + 2]);
        });
    }
    zr->addWidget(optizeit_[3], 3, 0, 1, 6);
    auto* zeile = new QHBoxLayout;
    auto* b3 = new QLabel(QStringLiteral("Zeitbereich = "), zeitrahmen);
    b3->setObjectName(QStringLiteral("Bezeichnung1(3)"));
    zeile->addWidget(b3);
    for (int i = 0; i < 2; ++i) {
        bezdatum_[i] = new QLabel(zeitrahmen);
        bezdatum_[i]->setObjectName(QStringLiteral("bezdatum(%1)").arg(i));
        bezdatum_[i]->setMinimumWidth(80);
        zeile->addWidget(bezdatum_[i]);
        if (i == 0) zeile->addWidget(bis(2));
    }
    zeile->addStretch();
    zr->addLayout(zeile, 4, 0, 1, 6);
    links->addWidget(zeitrahmen);

    auto* artrahmen = new QGroupBox(QStringLiteral("Suchen nach"), this);
    artrahmen->setObjectName(QStringLiteral("Frame1(1)"));
    auto* ar = new QHBoxLayout(artrahmen);
    for (int i = 0; i < 5; ++i) {
        // The option index i is the kind passed to stammlisteladen and read back by art(); it
        // decides which master list fills the left grid.
        optilist_[i] = new QRadioButton(suchtabelle(i), artrahmen);
        optilist_[i]->setObjectName(QStringLiteral("optilist(%1)").arg(i));
        ar->addWidget(optilist_[i]);
        connect(optilist_[i], &QRadioButton::clicked, this, [this, i] { stammlisteladen(i); });
    }
    links->addWidget(artrahmen);
    auto* bez1 = new QLabel(QStringLiteral("Gefundene Mittel / Früchte / Arbeitsarten"), this);
    bez1->setObjectName(QStringLiteral("bez(1)"));
    links->addWidget(bez1);
    gridre_ = new Raster(this);
    gridre_->setObjectName(QStringLiteral("gridre"));
    gridre_->setMinimumSize(380, 220);
    links->addWidget(gridre_, 1);

    auto* rechts = new QVBoxLayout;
    haupt->addLayout(rechts, 3);
    auto* bez2 = new QLabel(QStringLiteral("Gefundene Maßnahmen (Doppelklick = Öffnen)"), this);
    bez2->setObjectName(QStringLiteral("bez(2)"));
    rechts->addWidget(bez2);
    gridli_ = new Raster(this);
    gridli_->setObjectName(QStringLiteral("gridli"));
    gridli_->setMinimumSize(520, 400);
    rechts->addWidget(gridli_, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    auto knopf = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
        return b;
    };
    connect(knopf(QStringLiteral("compfschutzbeobacht"), QStringLiteral("&Öffnen")), &QPushButton::clicked, this,
            &M_Massnahmen_Suchen::massnahmeoeffnen);
    connect(knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe")), &QPushButton::clicked, this,
            [this] { hilfezeigen(QStringLiteral("M_Maßnahmen_Suchen"), this); });
    connect(knopf(QStringLiteral("ok"), QStringLiteral("&Listen")), &QPushButton::clicked, this,
            &M_Massnahmen_Suchen::listen);
    connect(knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen")), &QPushButton::clicked, this,
            &M_Massnahmen_Suchen::schliessen);
    rechts->addLayout(knoepfe);

    // Choosing a new scope recomputes the range and repeats the search with the current master
    // entry.
    connect(komschlag_, &QComboBox::activated, this, [this] {
        zeitraumanzeigen();
        massnahmensuchen();
    });
    for (int i = 0; i < 4; ++i) {
        // Every character key typed in a box ticks its time option, also one the box's filter
        // swallows.
        beitastendruck(t_[i], [this, i] {
            if (i >= 2) {
                zeitoptionsetzen(2);
                calend_->hide();
            } else {
                zeitoptionsetzen(1);
            }
        });
        // On leaving a box, a date box has its text completed by datumergaenzen and a year box by
        // jahrverlassen, before the range and the search are updated.
        beimverlassen(t_[i], [this, i] {
            if (i >= 2)
                t_[i]->setText(datumergaenzen(t_[i]->text().trimmed()));
            else
                jahrverlassen(i);
            zeitraumanzeigen();
            massnahmensuchen();
        });
    }
    // A clicked day is written, completed, into the box chosen by the last calendar button, and
    // the focus returns to that box.
    connect(calend_, &QCalendarWidget::clicked, this, [this](const QDate& tag) {
        if (tag.isValid()) t_[kalenderziel_]->setText(datumergaenzen(tag.toString(QStringLiteral("dd.MM.yyyy"))));
        calend_->hide();
        t_[kalenderziel_]->setFocus();
        zeitraumanzeigen();
        massnahmensuchen();
    });
    // Selecting a master entry in the left grid starts the search for its bookings.
    connect(gridre_, &Raster::mausgeklickt, this, [this](int) { massnahmensuchen(); });
    connect(gridli_, &Raster::doppelgeklickt, this, &M_Massnahmen_Suchen::massnahmeoeffnen);
}

// Returns the index of the checked time option, or 0 (current year) when none is checked.
int M_Massnahmen_Suchen::zeitmodus() const {
    for (int i = 0; i < 4; ++i)
        if (optizeit_[i]->isChecked()) return i;
    return 0;
}

// Returns the checked kind, 0 to 4, or 0 when none is checked.
int M_Massnahmen_Suchen::art() const {
    for (int i = 0; i < 5; ++i)
        if (optilist_[i]->isChecked()) return i;
    return 0;
}

// laedt_ stays true until the restore is done, so massnahmensuchen returns at once during setup.
// The stored scope is clamped to 0..8 and the time option to 0..3 before use.
void M_Massnahmen_Suchen::laden() {
    steuerelementeeinrichten();
    laedt_ = true;
    db_ = Datenbank::oeffnen(datenbankpfad);
    komschlag_->setCurrentIndex(std::clamp<int>(einstellwerte[einstellung::Schlagumfang], 0, 8));
    optizeit_[std::clamp<int>(einstellwerte[einstellung::Zeitraumart], 0, 3)]->setChecked(true);
    // The four box texts come from four consecutive settings starting at ZeitraumJahrVon, in the
    // order t(0) to t(3); schliessen writes them back in the same order.
    for (int i = 0; i < 4; ++i) t_[i]->setText(einstelltexte[einstellung::ZeitraumJahrVon + i]);
    zeitraumanzeigen();
    optilist_[0]->setChecked(true);
    stammlisteladen(0);
    calend_->setSelectedDate(datumausText(tagesdatum));
    laedt_ = false;
    aktivieren();
}

void M_Massnahmen_Suchen::aktivieren() { normalzeiger(); }

// After a database error a message is shown instead of the list; the right grid is cleared either
// way, because its hits belonged to the previous master entry.
void M_Massnahmen_Suchen::stammlisteladen(int art) {
    try {
        rasterfuellen(gridre_, suchstammliste(db_, art));
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
    gridli_->leeren(true);
}

// Returns early when the option is already checked, so typing in a box does not move the focus or
// start a search on every keystroke.
void M_Massnahmen_Suchen::zeitoptionsetzen(int i) {
    if (optizeit_[i]->isChecked()) return;
    optizeit_[i]->setChecked(true);
    zeitoptiongeklickt(i);
}

// Options 1 and 2 move the focus to their first box, t(0) or t(2).
void M_Massnahmen_Suchen::zeitoptiongeklickt(int i) {
    if (i == 1) t_[0]->setFocus();
    if (i == 2) t_[2]->setFocus();
    zeitraumanzeigen();
    massnahmensuchen();
}

// Example with tagesdatum "15.08.2024": "25" becomes "20"+"25" = "2025", and an empty box becomes
// "2024". Four or more characters stay as typed.
void M_Massnahmen_Suchen::jahrverlassen(int i) {
    QString t = t_[i]->text().trimmed();
    // A short year takes the leading digits of today's year.
    if (t.size() < 4) t = tagesdatum.mid(6, 4 - t.size()) + t;
    t_[i]->setText(t);
}

// zeitraumermitteln sets the global berechnungszeitraum from the mode and the four boxes. Modes 0
// and 1 show its year bounds, and modes 2 and 3 show its date bounds.
void M_Massnahmen_Suchen::zeitraumanzeigen() {
    const int modus = zeitmodus();
    zeitraumermitteln(modus, t_[0]->text(), t_[1]->text(), t_[2]->text(), t_[3]->text());
    if (modus <= 1) {
        bezdatum_[0]->setText(berechnungszeitraum.jahrvon);
        bezdatum_[1]->setText(berechnungszeitraum.jahrbis);
    } else {
        bezdatum_[0]->setText(berechnungszeitraum.datumvon);
        bezdatum_[1]->setText(berechnungszeitraum.datumbis);
    }
}

// The request uses the range shown in the bezdatum labels, so the search always matches what the
// window displays.
void M_Massnahmen_Suchen::massnahmensuchen() {
    if (laedt_) return;
    // Without a valid range nothing can be found: the hits of an earlier search would not match
    // what the boxes and the master list now say.
    if (!berechnungszeitraum.fehlertext.isEmpty()) {
        gridli_->leeren(true);
        return;
    }
    const int k = art();
    Suchauftrag a;
    a.art = k;
    a.umfang = komschlag_->currentIndex();
    a.zeitmodus = zeitmodus();
    a.von = bezdatum_[0]->text();
    a.bis = bezdatum_[1]->text();
    // Grid rows are counted from 1, and 0 means no master entry is selected; in that case the key
    // values are sent empty.
    const int z = gridre_->aktuellezeile();
    // The key columns depend on the kind: kinds 0 and 1 send Art and Sorte, kind 4 sends
    // Arbeitsart, and kinds 2 and 3 send Mittel.
    const QStringList schluessel = k <= 1   ? QStringList{QStringLiteral("Art"), QStringLiteral("Sorte")}
                                   : k == 4 ? QStringList{QStringLiteral("Arbeitsart")}
                                            : QStringList{QStringLiteral("Mittel")};
    for (const QString& s : schluessel) a.stamm << (z > 0 ? gridre_->zelle(s, z) : QString());
    // Every path after this restores the normal pointer, including the error path, which does so
    // before the message box appears.
    sanduhr();
    try {
        // Without a master entry nothing can match; the grid gets its columns all the same.
        Listeninhalt l = ::massnahmensuchen(db_, a);
        if (z == 0) l.zeilen.clear();
        rasterfuellen(gridli_, l);
    } catch (const DatenbankFehler& f) {
        normalzeiger();
        meldung(f.text());
        return;
    }
    normalzeiger();
}

// Needs a selected hit (row 1 or higher) in the right grid and the main window's field list.
void M_Massnahmen_Suchen::massnahmeoeffnen() {
    const int z = gridli_->aktuellezeile();
    if (z < 1) {
        meldung(
            QStringLiteral("Bitte wählen Sie auf der linken Seite die 'gefundenen Daten' aus und danach auf der "
                           "rechten Seite die 'Maßnahme'."));
        return;
    }
    Feldliste* f = hauptfenster();
    if (!f) return;
    // The booking list opens the found booking for change, which it allows with one marked field
    // at most: refused here, before anything moves.
    if (f->markiertanzahl() >= 2) {
        meldung(QStringLiteral("Bei Änderungen darf im Hauptmodul nur ein Schlag markiert sein!"));
        return;
    }
    const QString schlag = gridli_->zelle(QStringLiteral("Schlag"), z);
    const QString parzelle = gridli_->zelle(QStringLiteral("Parzelle"), z);
    int gefunden = 0;
    // Finds the first main-list row whose Schlag and Parzelle both compare equal to the hit under
    // deutschvergleich; the loop stops at that row.
    for (int i = 1; i <= f->zeilenanzahl() && gefunden == 0; ++i)
        if (deutschvergleich(f->zelle(QStringLiteral("Schlag"), i), schlag) == 0 &&
            deutschvergleich(f->zelle(QStringLiteral("Parzelle"), i), parzelle) == 0)
            gefunden = i;
    // A field the main list does not show leaves the booking list unopened.
    if (gefunden == 0) return;
    // Makes the field the main list's current row, then stores the kind and the booking ID in the
    // globals tabellenart and zielbuchung before the booking list loads.
    f->setzeaktuellezeile(gefunden);
    tabellenart = art();
    zielbuchung = gridli_->zelle(QStringLiteral("ID"), z).toLongLong();
    M_Massnahmen liste(this);
    liste.laden();
    zeigemodal(&liste, this);
}

// Refuses an empty result grid; otherwise sets up printing from the grid and passes it to the list
// window.
void M_Massnahmen_Suchen::listen() {
    if (gridli_->zeilenanzahl() == 0) {
        meldung(QStringLiteral("Es wurden keine zu listenden Daten gefunden."));
        return;
    }
    listendruckeinstellen(*gridli_);
    listenuebergabe(*gridli_, this);
}

// Stores the scope, time option and box texts that laden restores, then closes the database and
// the dialog.
void M_Massnahmen_Suchen::schliessen() {
    einstellwerte[einstellung::Schlagumfang] = qint16(komschlag_->currentIndex());
    einstellwerte[einstellung::Zeitraumart] = qint16(zeitmodus());
    for (int i = 0; i < 4; ++i) einstelltexte[einstellung::ZeitraumJahrVon + i] = t_[i]->text();
    db_.schliessen();
    accept();
}
