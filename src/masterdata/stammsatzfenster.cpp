/*
 * Builds and runs the master-record windows. The constructor lays out the frame and the OK,
 * previous, next and cancel buttons, and derived windows add their boxes through zeile and the
 * field builders, which register them in t_ and tz_ by index. laden sets the controls up once,
 * opens the database and fills the boxes for new or change mode. speichern checks the key, writes
 * the row in a transaction, offers to rename the old key across the bookings, reads the list row
 * again and steps to the previous or next row. UpDown steps a number box within bounds, and
 * ressourcenumbenennung builds rename lists.
 */
#include "masterdata/stammsatzfenster.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/sanduhr.h"
#include "masterdata/E_Maschinenkosten.h"
#include "platform/dialoge.h"
#include "masterdata/fehlendestammdaten.h"
#include "core/globale.h"
#include "platform/kalender.h"
#include "platform/katalog.h"
#include "core/routinen.h"
#include "core/tastendruck.h"
#include "masterdata/stammliste.h"
#include "platform/raster.h"

UpDown::UpDown(int index, QLineEdit* feld, int von, int bis, QWidget* parent)
    : QWidget(parent), feld_(feld), von_(von), bis_(bis) {
    setObjectName(QStringLiteral("UpDown(%1)").arg(index));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // Both arrow buttons refuse focus, so a click leaves the focus in the number box.
    auto* oben = new QToolButton(this);
    oben->setObjectName(QStringLiteral("hoch"));
    oben->setArrowType(Qt::UpArrow);
    oben->setFocusPolicy(Qt::NoFocus);
    auto* unten = new QToolButton(this);
    unten->setObjectName(QStringLiteral("runter"));
    unten->setArrowType(Qt::DownArrow);
    unten->setFocusPolicy(Qt::NoFocus);
    oben->setFixedHeight(12);
    unten->setFixedHeight(12);
    l->addWidget(oben);
    l->addWidget(unten);
    connect(oben, &QToolButton::clicked, this, &UpDown::hoch);
    connect(unten, &QToolButton::clicked, this, &UpDown::runter);
}

void UpDown::hoch() { schritt(1); }
void UpDown::runter() { schritt(-1); }

void UpDown::schritt(int n) {
    // The leading number of the text is rounded, moved by n and kept within von..bis. With bounds
    // 0..9, "9" stepped up stays 9 and "3" stepped down gives 2.
    qint64 z = std::llround(zahlamanfang(feld_->text())) + n;
    z = std::clamp<qint64>(z, von_, bis_);
    feld_->setText(QString::number(z));
}

// ---------------------------------------------------------------------------------------------

std::vector<Umbenennung> ressourcenumbenennung(const QString& buchung, const std::vector<Umbenennung>& weitere,
                                               const QString& frucht, const QString& stamm) {
    // The list is built in a fixed order: 10 booking entries (five tables, _1 and _2), then
    // `weitere`, then 4 crop columns, then 6 master-table columns. No entry has a condition, so
    // every row holding the old value is renamed.
    std::vector<Umbenennung> u;
    for (const char* t : {"Düngung", "Pflanzenschutz", "Saat", "Ernte", "Bodenbearbeitung"})
        for (const char* n : {"_1", "_2"}) u.push_back({QString::fromUtf8(t), buchung + QLatin1String(n), {}});
    u.insert(u.end(), weitere.begin(), weitere.end());
    for (const char* a : {"Saat", "Ernte"})
        for (const char* n : {"_1", "_2"})
            u.push_back({QStringLiteral("Stammfrüchte"), QLatin1String(a) + frucht + QLatin1String(n), {}});
    for (const char* t : {"StammPfSchutz", "StammDüngemittel", "StammArbeitsart"})
        for (const char* n : {"_1", "_2"}) u.push_back({QString::fromUtf8(t), stamm + QLatin1String(n), {}});
    return u;
}

Stammsatzfenster::Stammsatzfenster(Beschreibung b, Stammliste* liste, QWidget* parent)
    : TevFenster(b.name, parent), b_(std::move(b)), liste_(liste ? liste : stammdatenliste()) {
    setWindowTitle(b_.titel);
    // No close box: the window closes through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* haupt = new QVBoxLayout(this);
    rahmen_ = new QGroupBox(b_.rahmen, this);
    rahmen_->setObjectName(QStringLiteral("Frame1"));
    raster_ = new QGridLayout(rahmen_);
    haupt->addWidget(rahmen_);

    auto* knoepfe = new QHBoxLayout;
    const QStringList texte = {QStringLiteral("&OK"), QStringLiteral("OK + &Vorheriger"),
                               QStringLiteral("OK + &Nächster")};
    // The index i is the knopf handed to speichern: 0 is OK, 1 previous, 2 next. They are shown in
    // the order 1, 2, 0.
    for (int i = 0; i < 3; ++i) {
        auto* k = new QPushButton(texte[i], this);
        k->setObjectName(QStringLiteral("ok(%1)").arg(i));
        // No button becomes the dialog's auto default, so Enter does not press a button by itself.
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, [this, i] { speichern(i); });
        ok_ << k;
    }
    abbrechen_ = new QPushButton(QStringLiteral("&Abbrechen"), this);
    abbrechen_->setObjectName(QStringLiteral("abbrechen"));
    abbrechen_->setAutoDefault(false);
    connect(abbrechen_, &QPushButton::clicked, this, &Stammsatzfenster::schliessen);
    knoepfe->addStretch();
    knoepfe->addWidget(ok_[1]);
    knoepfe->addWidget(ok_[2]);
    knoepfe->addWidget(ok_[0]);
    knoepfe->addWidget(abbrechen_);
    haupt->addLayout(knoepfe);
}

// b_.modus, when set, overrides the global bearbeitungsmodus; only exactly "Neu" counts as new.
bool Stammsatzfenster::neumodus() const { return (b_.modus ? *b_.modus : bearbeitungsmodus) == QStringLiteral("Neu"); }

// --- building ---------------------------------------------------------------------------------

void Stammsatzfenster::zeile(const QString& beschriftung, QWidget* feld, QList<QWidget*> daneben) {
    auto* bez = new QLabel(beschriftung, rahmen_);
    // The labels are numbered by row; a number a window gave another label already is skipped.
    QString name;
    do name = QStringLiteral("bez(%1)").arg(bezindex_++);
    while (findChild<QLabel*>(name));
    bez->setObjectName(name);
    bez->setBuddy(feld);
    raster_->addWidget(bez, zeilen_, 0);
    // A row holds either a single field in column 1 or a row layout of the field, the widgets
    // beside it and a closing stretch.
    if (daneben.isEmpty()) {
        raster_->addWidget(feld, zeilen_, 1);
    } else {
        auto* h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(feld);
        for (QWidget* w : daneben) h->addWidget(w);
        h->addStretch();
        raster_->addLayout(h, zeilen_, 1);
    }
    ++zeilen_;
}

QLineEdit* Stammsatzfenster::textfeld(int index, const QString& beschriftung, int laenge) {
    auto* e = new QLineEdit(rahmen_);
    e->setObjectName(QStringLiteral("t(%1)").arg(index));
    // A length of 0 or less keeps the line edit's default maximum.
    if (laenge > 0) e->setMaxLength(laenge);
    t_.insert(index, e);
    beimverlassen(e, [e] { e->setText(e->text().trimmed()); });
    if (!beschriftung.isNull()) zeile(beschriftung, e);
    return e;
}

QPlainTextEdit* Stammsatzfenster::memofeld(int index, const QString& beschriftung) {
    auto* e = new QPlainTextEdit(rahmen_);
    e->setObjectName(QStringLiteral("t(%1)").arg(index));
    e->setTabChangesFocus(true);
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setFixedHeight(80);
    t_.insert(index, e);
    beimverlassen(e, [e] { e->setPlainText(e->toPlainText().trimmed()); });
    if (!beschriftung.isNull()) zeile(beschriftung, e);
    return e;
}

QLineEdit* Stammsatzfenster::zahlfeld(int index, const QString& beschriftung, int stellen, int laenge) {
    auto* e = new QLineEdit(rahmen_);
    e->setObjectName(QStringLiteral("tz(%1)").arg(index));
    e->setMaxLength(laenge);
    e->setAlignment(Qt::AlignRight);
    tz_.insert(index, e);
    // Only boxes built here get a decimal count in stellen_, so zahlverlassen formats them and
    // leaves ganzzahlfeld boxes as typed.
    stellen_.insert(index, stellen);
    tastenfiltersetzen(e, Tastenfilter::Zahlzeichen);
    beimverlassen(e, [this, index] { zahlverlassen(index); });
    if (!beschriftung.isNull()) zeile(beschriftung, e);
    return e;
}

QLineEdit* Stammsatzfenster::ganzzahlfeld(int index, const QString& beschriftung, int laenge) {
    auto* e = new QLineEdit(rahmen_);
    e->setObjectName(QStringLiteral("tz(%1)").arg(index));
    e->setMaxLength(laenge);
    e->setAlignment(Qt::AlignRight);
    if (laenge <= 4) e->setMaximumWidth(70);
    tz_.insert(index, e);
    tastenfiltersetzen(e, Tastenfilter::Ziffern);
    beimverlassen(e, [this, index] { zahlverlassen(index); });
    if (!beschriftung.isNull()) zeile(beschriftung, e);
    return e;
}

QComboBox* Stammsatzfenster::kombifeld(int index, const QString& beschriftung, bool nurliste, bool sortiert) {
    auto* k = new QComboBox(rahmen_);
    k->setObjectName(QStringLiteral("kom(%1)").arg(index));
    k->setEditable(!nurliste);
    // Qt never adds typed text to the list; entries come only through eintraghinzufuegen and the
    // fill routines.
    k->setInsertPolicy(QComboBox::NoInsert);
    if (!nurliste) k->setCompleter(nullptr);
    k->setMinimumWidth(160);
    // eintraghinzufuegen reads this property to choose between sorted and appended insertion.
    k->setProperty("sortiert", sortiert);
    if (!beschriftung.isNull()) zeile(beschriftung, k);
    return k;
}

void Stammsatzfenster::eintraghinzufuegen(QComboBox* kom, const QString& text) {
    // Signals are blocked so that inserting the entry does not set off the box's change handlers.
    const QSignalBlocker sperre(kom);
    const QString gezeigt = kom->currentText();
    const int gewaehlt = kom->currentIndex();
    int pos = kom->count();
    if (kom->property("sortiert").toBool()) {
        pos = 0;
        while (pos < kom->count() && deutschvergleich(kom->itemText(pos), text) <= 0) ++pos;
    }
    kom->insertItem(pos, text);
    // An editable box keeps showing what it showed before. A list-only box keeps its selected
    // entry, whose index moves up by one when the new entry lands at or before it; selection 2
    // with insertion at 1 becomes 3.
    if (kom->isEditable()) {
        kom->setCurrentIndex(-1);
        kom->setEditText(gezeigt);
    } else {
        kom->setCurrentIndex(gewaehlt >= pos && gewaehlt >= 0 ? gewaehlt + 1 : gewaehlt);
    }
}

void Stammsatzfenster::kombitextsetzen(QComboBox* kom, const QString& text) {
    // A list-only box is left as it is; an editable box is changed only when its text differs.
    if (kom->isEditable()) {
        if (kom->currentText() == text) return;
        kom->setCurrentIndex(-1);
        kom->setEditText(text);
    }
}

UpDown* Stammsatzfenster::zaehler(int index, QLineEdit* feld, int von, int bis) {
    return new UpDown(index, feld, von, bis, rahmen_);
}

QLineEdit* Stammsatzfenster::datumfeld(int index, const QString& beschriftung) {
    auto* e = new QLineEdit(rahmen_);
    e->setObjectName(QStringLiteral("t(%1)").arg(index));
    e->setMaxLength(10);
    t_.insert(index, e);
    tastenfiltersetzen(e, Tastenfilter::Zahlzeichen);
    auto* knopf = kalenderknopf(rahmen_);
    calend_ = monatskalender(this);
    beimverlassen(e, [this, e, index] {
        // On leaving, the date is completed first, and only then does datumabgeleitet see it.
        e->setText(datumergaenzen(e->text().trimmed()));
        datumabgeleitet(index);
    });
    // Every character key hides the calendar, also one the box refuses or one that changes nothing.
    beitastendruck(e, [this] { calend_->hide(); });
    connect(knopf, &QToolButton::clicked, this, [this, e] { monatskalenderumschalten(calend_, e); });
    connect(calend_, &QCalendarWidget::clicked, this, [this, e](const QDate& d) {
        if (d.isValid()) e->setText(datumergaenzen(d.toString(QStringLiteral("dd.MM.yyyy"))));
        calend_->hide();
        e->setFocus();
    });
    if (!beschriftung.isNull()) zeile(beschriftung, e, {knopf});
    return e;
}

// --- box texts --------------------------------------------------------------------------------

QString Stammsatzfenster::t(int i) const {
    QWidget* w = t_.value(i);
    // t_ holds line edits and plain-text edits; an unknown index gives an empty text.
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
    return {};
}

void Stammsatzfenster::setzet(int i, const QString& text) {
    QWidget* w = t_.value(i);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        m->setPlainText(text);
}

QString Stammsatzfenster::tz(int i) const {
    QLineEdit* e = tz_.value(i);
    return e ? e->text() : QString();
}

void Stammsatzfenster::setzetz(int i, const QString& text) {
    if (QLineEdit* e = tz_.value(i)) e->setText(text);
}

float Stammsatzfenster::tzzahl(int i) const {
    QString text = tz(i);
    return zahlausstring(text);
}

QString Stammsatzfenster::tstamm(int i) const { return feldtextsql(Wert(t(i))); }

// The text is set, then treated as if the box were left, so formatting and derived values follow.
void Stammsatzfenster::setzetzverlassen(int i, const QString& text) {
    setzetz(i, text);
    zahlverlassen(i);
}

void Stammsatzfenster::zahlverlassen(int index) {
    QLineEdit* e = tz_.value(index);
    if (!e) return;
    // Formatting applies only to boxes with a decimal count, but zahlabgeleitet runs for every
    // number box.
    if (stellen_.contains(index)) {
        QString wert = e->text();
        e->setText(zahlformatieren(wert, stellen_.value(index)));
    }
    zahlabgeleitet(index);
}

// --- list -------------------------------------------------------------------------------------

int Stammsatzfenster::listenzeile() const { return liste_ ? liste_->aktuellezeile() : 0; }

QString Stammsatzfenster::listenzelle(const QString& spalte) const {
    return liste_ ? liste_->zelle(spalte, liste_->aktuellezeile()) : QString();
}

QString Stammsatzfenster::schluesselstammform() const { return feldtextsql(Wert(t(0))); }

void Stammsatzfenster::festwahl(QComboBox* kom, const QString& wert, const std::function<bool(const QString&)>& passt) {
    // An entry added for an earlier row goes again.
    for (int i = kom->count() - 1; i >= 0; --i)
        if (kom->itemData(i).toBool()) kom->removeItem(i);
    for (int i = 0; i < kom->count(); ++i) {
        const QString e = kom->itemText(i);
        // With `passt` given, the first entry it accepts is selected; otherwise only an exact text
        // match counts.
        if (passt ? passt(e) : e == wert) {
            kom->setCurrentIndex(i);
            return;
        }
    }
    eintraghinzufuegen(kom, wert);
    // The entry without item data is the one just inserted; tagging it lets the next call remove
    // it.
    for (int i = 0; i < kom->count(); ++i)
        if (kom->itemText(i) == wert && !kom->itemData(i).isValid()) {
            kom->setItemData(i, true);
            kom->setCurrentIndex(i);
            return;
        }
}

// --- life -------------------------------------------------------------------------------------

void Stammsatzfenster::laden() {
    // Controls and tab order are set up once per window object; later calls only reconnect and
    // refill.
    if (!eingerichtet_) {
        eingerichtet_ = true;
        steuerelementeeinrichten();
        // Tab order: the frame's controls in their order, then the buttons left to right.
        QList<QWidget*> kette;
        // The walk follows the focus chain from the frame and stops at the first widget outside
        // it.
        for (QWidget* w = rahmen_->nextInFocusChain(); w && w != rahmen_; w = w->nextInFocusChain()) {
            if (!rahmen_->isAncestorOf(w)) break;
            if (w->focusPolicy() & Qt::TabFocus) kette << w;
        }
        kette << ok_[1] << ok_[2] << ok_[0] << abbrechen_;
        for (int i = 1; i < kette.size(); ++i) setTabOrder(kette[i - 1], kette[i]);
    }
    // Each laden opens the connection anew; schliessen and the OK path close it.
    db_ = Datenbank::oeffnen(datenbankpfad);
    // Clears any leftover result when the window has a cost button, so aktivieren cannot take a
    // stale value.
    if (kostenindex_ >= 0) uebergabetext.clear();
    if (calend_) calend_->setSelectedDate(datumausText(tagesdatum));
    ladenzusatz();
    fuellen();
}

void Stammsatzfenster::aktivieren() {
    // Windows without a cost button refill on every activation.
    if (kostenindex_ < 0) {
        fuellen();
        return;
    }
    // Back from the cost calculator: its hourly total goes once into the hourly box of the row
    // it was worked out for; what was typed before stays.
    if (!uebergabetext.isEmpty()) {
        setzetz(kostenindex_, uebergabetext);
        uebergabetext.clear();
    }
}

QList<QWidget*> Stammsatzfenster::kostenknopf(int index) {
    // Remembers which tz box receives the result, and tells laden and aktivieren that the window
    // has a cost button.
    kostenindex_ = index;
    auto* pfeil = new QLabel(QStringLiteral("--->"), rahmen_);
    auto* knopf = new QPushButton(QStringLiteral("über Kostenmodul berechnen"), rahmen_);
    knopf->setObjectName(QStringLiteral("cmdkosten"));
    knopf->setAutoDefault(false);
    connect(knopf, &QPushButton::clicked, this, [this] {
        // The calculator runs modally; aktivieren then takes whatever uebergabetext holds.
        E_Maschinenkosten rechner(this);
        rechner.laden();
        zeigemodal(&rechner, this);
    });
    return {pfeil, knopf};
}

void Stammsatzfenster::fuellen() {
    if (neumodus()) {
        fuellenneu();
        // New mode remembers no old key, so umbenennen never runs. In change mode the key is
        // remembered as shown and compared later with the stored form of the new key.
        altschluessel_.clear();
        // Only "OK + Vorheriger" is hidden in new mode; "OK + Nächster" stays visible.
        ok_[1]->setVisible(false);
    } else {
        fuellenaendern(listenzeile());
        altschluessel_ = t(0);
        ok_[1]->setVisible(true);
    }
    if (QWidget* w = erstesfeld()) w->setFocus();
    uebergabe();
}

QWidget* Stammsatzfenster::erstesfeld() const { return t_.value(0); }

void Stammsatzfenster::schliessen() {
    db_.schliessen();
    reject();
}

bool Stammsatzfenster::schluesselda() {
    // A key of only spaces counts as missing.
    if (!t(0).trimmed().isEmpty()) return true;
    meldung(b_.meldungleer);
    return false;
}

bool Stammsatzfenster::schluesseleindeutig() {
    const Spalte* s = Katalog::spalte(b_.tabelle, b_.schluessel);
    const Tabelle* tab = Katalog::tabelle(b_.tabelle);
    // Without catalogue entries the check fails without a message, and the save stops.
    if (!s || !tab) return false;
    QString sql = QStringLiteral("select \"%1\" from \"%2\" where \"%1\" = ?").arg(s->name, tab->name);
    Werte werte{schluesselstammform()};
    // In change mode the row being edited is excluded by its ID, so keeping its own key is not a
    // duplicate.
    if (!neumodus()) {
        sql += QStringLiteral(" and ID <> ?");
        werte << Wert(listenzelle(QStringLiteral("ID")).toLongLong());
    }
    if (!verbindung().abfrage(sql, werte).eof()) {
        meldung(b_.meldungvorhanden);
        return false;
    }
    return true;
}

void Stammsatzfenster::umbenennungausfuehren(const QString& alt, const QString& neu) {
    // All renames run in one transaction. A DatenbankFehler leaves before bestaetigen and reaches
    // umbenennen.
    Transaktion tr(verbindung());
    for (const Umbenennung& u : b_.umbenennungen) {
        const Spalte* s = Katalog::spalte(u.tabelle, u.spalte);
        const Tabelle* tab = Katalog::tabelle(u.tabelle);
        if (!s || !tab) continue;
        QString sql = QStringLiteral("update \"%1\" set \"%2\" = ? where \"%2\" = ?").arg(tab->name, s->name);
        // The condition is appended to the statement as written.
        if (!u.bedingung.isEmpty()) sql += QStringLiteral(" and ") + u.bedingung;
        // The parameters follow the placeholders: the new value for set, the old one for where.
        verbindung().ausfuehren(sql, {neu, alt});
    }
    tr.bestaetigen();
}

void Stammsatzfenster::umbenennen() {
    const QString neu = schluesselstammform();
    // A row stored without a key would hand its new key to every empty column of the list.
    if (neu == altschluessel_ || altschluessel_.isEmpty()) return;
    if (frage(b_.umbenennungsfrage + altschluessel_ + QStringLiteral(" auf ") + neu +
                  QStringLiteral(" geändert. Soll die Änderung auch auf die Maßnahmenbuchungen ausgeführt werden?"),
              Knoepfe::JaNein, Antwort::Ja) != Antwort::Ja)
        return;
    Sanduhr sanduhr;
    try {
        umbenennungausfuehren(altschluessel_, neu);
    } catch (const DatenbankFehler& f) {
        sanduhr.beenden();
        meldung(f.text());
        return;
    }
    sanduhr.beenden();
}

void Stammsatzfenster::speichern(int knopf) {
    // The order is: key present, the window's own prechecks, catalogue table, then the uniqueness
    // and postchecks inside the try, so that database errors from them are reported.
    if (!schluesselda() || !vorpruefen()) return;
    const Tabelle* tab = Katalog::tabelle(b_.tabelle);
    if (!tab) return;
    try {
        if (!schluesseleindeutig() || !nachpruefen()) return;
        Transaktion tr(verbindung());
        Datensatzgruppe rs;
        if (neumodus()) {
            rs = verbindung().abfrage(QStringLiteral("select * from \"%1\" where 1 = 0").arg(tab->name));
            rs.neu();
        } else {
            rs = verbindung().abfrage(QStringLiteral("select * from \"%1\" where ID = ?").arg(tab->name),
                                      {Wert(listenzelle(QStringLiteral("ID")).toLongLong())});
            // The row was deleted since the list was read; nothing is written and the window stays
            // open.
            if (rs.eof()) {
                meldung(QStringLiteral("Der Datensatz ist nicht mehr vorhanden und wird deshalb nicht gespeichert."));
                return;
            }
            rs.bearbeiten();
        }
        // schreiben fills the row, speichern stores it, and mitschreiben writes any related data
        // in the same transaction before the commit.
        schreiben(rs);
        rs.speichern();
        mitschreiben(rs);
        tr.bestaetigen();
    } catch (const DatenbankFehler& f) {
        // A value the column refuses (a number too large for it, say): nothing is written.
        meldung(f.text());
        return;
    }
    // Runs only after a successful commit.
    quittungston();
    nachspeichern();
    if (!neumodus()) {
        // Renaming is offered only in change mode and only after the row itself is stored.
        umbenennen();
        nachumbenennen();
        const int r = listenzeile();
        if (liste_) {
            // The saved row is read again before the step, so returning to it shows what is
            // stored.
            liste_->zeileneulesen(r);
            const int n = liste_->zeilenanzahl();
            // Stepping wraps around: with 5 rows, next from row 5 goes to 1 and previous from row
            // 1 goes to 5.
            if (knopf == 2)
                liste_->setzeaktuellezeile(r + 1 > n ? 1 : r + 1);
            else if (knopf == 1)
                liste_->setzeaktuellezeile(r - 1 < 1 ? n : r - 1);
        }
    }
    // Refilling shows the newly current row, or empty boxes in new mode, before OK closes the
    // window.
    fuellen();
    if (knopf == 0) {
        db_.schliessen();
        accept();
    }
}

// --- keys and focus ---------------------------------------------------------------------------

bool Stammsatzfenster::eventFilter(QObject* obj, QEvent* ev) {
    auto* w = qobject_cast<QWidget*>(obj);
    if (w && ev->type() == QEvent::FocusIn) {
        // Entering a box trims its text; the base then selects it.
        if (auto* e = qobject_cast<QLineEdit*>(w); e && (t_.key(e, -1) >= 0 || tz_.key(e, -1) >= 0)) {
            const QString getrimmt = e->text().trimmed();
            if (getrimmt != e->text()) e->setText(getrimmt);
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            const QString getrimmt = m->toPlainText().trimmed();
            if (getrimmt != m->toPlainText()) m->setPlainText(getrimmt);
            m->selectAll();
        }
    }
    return TevFenster::eventFilter(obj, ev);
}
