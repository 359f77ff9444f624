// The booking window's entry frame: the helpers a window lays its rows out with (text, number,
// combo and date boxes, headings, rows, buttons), the box texts read and set by index, the pick
// lists, and what leaving a box does (formatting, the area following the boxes, the date and
// the crop year). Called by the windows' constructors and by the boxes themselves.
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

#include "bookings/buchungsfenster.h"
#include "bookings/buchungsfensterteile.h"
#include "core/routinen.h"
#include "platform/kalender.h"
#include "masterdata/fehlendestammdaten.h"
#include "masterdata/stammsatzfenster.h"

// Creates a text box registered under index in t_ and appends it to the tab order. Boxes of 4 or
// fewer characters are 50 px wide, others 90 px. Index 0 is the date box and the year index the
// year box; each gets its own key filter and leave handling, while every other box is just trimmed
// on leaving.
QLineEdit* Buchungsfenster::textfeld(int index, int laenge) {
    auto* e = new QLineEdit(rahmen_);
    e->setObjectName(QStringLiteral("t(%1)").arg(index));
    e->setMaxLength(laenge);
    e->setMaximumWidth(laenge <= 4 ? 50 : 90);
    farbesetzen(e, QPalette::Text, Qt::blue);
    t_.insert(index, e);
    tabfolge_ << e;
    if (index == 0) {
        tastenfiltersetzen(e, Tastenfilter::Zahlzeichen);
        // Every key typed into the date box hides the calendar.
        datumsfelder_ << e;
        connect(e, &QLineEdit::textEdited, this, [this] { calend_->setVisible(false); });
        beimverlassen(e, [this] { datumverlassen0(); });
    } else if (index == b_.jahrfeld) {
        tastenfiltersetzen(e, Tastenfilter::Ziffern);
        beimverlassen(e, [this] { jahrverlassen(); });
    } else {
        beimverlassen(e, [e] { e->setText(e->text().trimmed()); });
    }
    return e;
}

// A negative decimal count in b_.stellen makes this a count box: 3 characters, 45 px wide, digits
// only. Otherwise the box takes 10 characters of number signs. A missing entry counts as 2
// decimals.
QLineEdit* Buchungsfenster::zahlfeld(int index) {
    auto* e = new QLineEdit(rahmen_);
    e->setObjectName(QStringLiteral("tz(%1)").arg(index));
    const bool anzahl = b_.stellen.value(index, 2) < 0;
    e->setMaxLength(anzahl ? 3 : 10);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(anzahl ? 45 : 90);
    farbesetzen(e, QPalette::Text, Qt::blue);
    tastenfiltersetzen(e, anzahl ? Tastenfilter::Ziffern : Tastenfilter::Zahlzeichen);
    tz_.insert(index, e);
    tabfolge_ << e;
    beimverlassen(e, [this, index] { zahlverlassen(index); });
    return e;
}

// Editable combo whose typed text never joins its own list, because NoInsert is set and no
// completer is used. Both picking from the list and leaving the box run kombiverlassen.
QComboBox* Buchungsfenster::kombi(int index) {
    auto* k = new QComboBox(rahmen_);
    k->setObjectName(QStringLiteral("kom(%1)").arg(index));
    k->setEditable(true);
    k->setInsertPolicy(QComboBox::NoInsert);
    k->setCompleter(nullptr);
    k->setMinimumWidth(140);
    k->setMaxVisibleItems(20);
    farbesetzen(k, QPalette::Text, Qt::blue);
    kom_.insert(index, k);
    tabfolge_ << k;
    // A choice from the list runs the handling at once (the old Click).
    connect(k, &QComboBox::activated, this, [this, index] { kombiverlassen(index); });
    beimverlassen(k, [this, index] { kombiverlassen(index); });
    return k;
}

QLabel* Buchungsfenster::ueberschrift(const QString& text) { return new QLabel(text, rahmen_); }

// Date box plus calendar button in one widget. Leaving only completes the date; unlike text box 0,
// it does not fill the year. The button records which index the calendar writes to before toggling
// the calendar.
QWidget* Buchungsfenster::datumsfeld(int index) {
    auto* h = new QWidget(rahmen_);
    auto* hl = new QHBoxLayout(h);
    hl->setContentsMargins(0, 0, 0, 0);
    auto* e = new QLineEdit(h);
    e->setObjectName(QStringLiteral("t(%1)").arg(index));
    e->setMaxLength(10);
    e->setMaximumWidth(90);
    farbesetzen(e, QPalette::Text, Qt::blue);
    t_.insert(index, e);
    tabfolge_ << e;
    tastenfiltersetzen(e, Tastenfilter::Zahlzeichen);
    datumsfelder_ << e;
    connect(e, &QLineEdit::textEdited, this, [this] { calend_->setVisible(false); });
    beimverlassen(e, [e] { e->setText(datumergaenzen(e->text().trimmed())); });
    auto* k = kalenderknopf(h, index);
    connect(k, &QToolButton::clicked, this, [this, e, index] {
        kalenderziel_ = index;
        monatskalenderumschalten(calend_, e);
    });
    hl->addWidget(e);
    hl->addWidget(k);
    hl->addStretch();
    return h;
}

QPushButton* Buchungsfenster::knopf(const QString& name, const QString& text) {
    auto* k = new QPushButton(text, rahmen_);
    k->setObjectName(name);
    // Without auto-default, pressing Enter in a box does not trigger this button.
    k->setAutoDefault(false);
    return k;
}

// Makes the new group box's grid the target of all later rows: raster_ is replaced and the row
// counter restarts at 0.
QGroupBox* Buchungsfenster::zweitrahmen(const QString& titel) {
    auto* g = new QGroupBox(titel, this);
    g->setObjectName(QStringLiteral("Frame5"));
    raster_ = new QGridLayout(g);
    raster_->setVerticalSpacing(3);
    raster_->setContentsMargins(6, 4, 6, 4);
    zeile_ = 0;
    links_->addWidget(g);
    return g;
}

// A null entry leaves its column empty but still takes its column position; the row always
// advances.
void Buchungsfenster::zeilehinzu(const QList<QWidget*>& spalten) {
    for (int s = 0; s < spalten.size(); ++s)
        if (spalten[s]) raster_->addWidget(spalten[s], zeile_, s);
    ++zeile_;
}

void Buchungsfenster::breitezeile(const QList<QWidget*>& teile) {
    auto* h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : teile) h->addWidget(w);
    h->addStretch();
    // A column span of -1 stretches the row across all grid columns, with the trailing stretch
    // keeping the parts left-aligned.
    raster_->addLayout(h, zeile_, 0, 1, -1);
    ++zeile_;
}

// Builds the date row: text box 0 (the date, with its calendar), number box 0 (the area), and the
// year box with a spinner kept between 1900 and 2099.
void Buchungsfenster::datumszeile(QWidget* vorne) {
    QList<QWidget*> teile;
    if (vorne) teile << vorne;
    teile << ueberschrift(QStringLiteral("Datum:"));
    QLineEdit* datum = textfeld(0, 10);
    calender_->setParent(rahmen_);
    teile << datum << calender_ << ueberschrift(QStringLiteral("Fläche:")) << zahlfeld(0)
          << ueberschrift(QStringLiteral("WJ/Erntejahr:"));
    QLineEdit* jahr = textfeld(b_.jahrfeld, 4);
    teile << jahr << new UpDown(0, jahr, 1900, 2099, rahmen_);
    breitezeile(teile);
}

// The readers return an empty string, and the setters do nothing, for an index without a box.
QString Buchungsfenster::t(int i) const {
    QLineEdit* e = t_.value(i);
    return e ? e->text() : QString();
}

void Buchungsfenster::setzet(int i, const QString& text) {
    if (QLineEdit* e = t_.value(i)) e->setText(text);
}

QString Buchungsfenster::tz(int i) const {
    QLineEdit* e = tz_.value(i);
    return e ? e->text() : QString();
}

void Buchungsfenster::setzetz(int i, const QString& text) {
    if (QLineEdit* e = tz_.value(i)) e->setText(text);
}

float Buchungsfenster::tzzahl(int i) const {
    QString s = tz(i);
    return zahlausstring(s);
}

QString Buchungsfenster::kom(int i) const {
    QComboBox* k = kom_.value(i);
    return k ? k->currentText() : QString();
}

// Nothing happens when the text is unchanged. Signals are blocked so that setting the text fires
// no handlers, and index -1 detaches the text from any list entry.
void Buchungsfenster::setzekom(int i, const QString& text) {
    QComboBox* k = kom_.value(i);
    if (!k || k->currentText() == text) return;
    const QSignalBlocker sperre(k);
    k->setCurrentIndex(-1);
    k->setEditText(text);
}

Wert Buchungsfenster::stammtext(int kombi) const { return feldtextsql(Wert(kom(kombi))); }

Wert Buchungsfenster::ganzzahlwert(int zahlfeld) const {
    // Rounds to the nearest whole number, with halves rounded away from zero.
    return Wert(qint64(std::llround(zahlamanfang(tz(zahlfeld)))));
}

QString Buchungsfenster::produkt(int a, int b) const { return zahlformatieren(Wert(tzzahl(a) * tzzahl(b)), 2); }

// Inserts after every item that sorts before or equal to text, so a duplicate lands after its
// equal. For example, with "Apfel" and "Birne", adding "Birne" goes to position 2. The shown text
// is then restored without firing signals.
void Buchungsfenster::eintraghinzufuegen(QComboBox* kom, const QString& text) {
    const QSignalBlocker sperre(kom);
    const QString gezeigt = kom->currentText();
    int pos = 0;
    while (pos < kom->count() && deutschvergleich(kom->itemText(pos), text) <= 0) ++pos;
    kom->insertItem(pos, text);
    kom->setCurrentIndex(-1);
    kom->setEditText(gezeigt);
}

void Buchungsfenster::listeersetzen(int kombi, const QString& sql, const Werte& werte) {
    QComboBox* k = kom_.value(kombi);
    if (!k) return;
    const QSignalBlocker sperre(k);
    k->clear();
    k->setEditText(QString());
    for (Datensatzgruppe rs = db_.abfrage(sql, werte); !rs.eof(); rs.naechsterDatensatz())
        eintraghinzufuegen(k, feldtextsql(rs.feld(0)));
    // A list with exactly one entry gets that entry shown.
    if (k->count() == 1) setzekom(kombi, k->itemText(0));
}

void Buchungsfenster::listefuellen(const QString& sql, const QList<int>& boxen) {
    for (Datensatzgruppe rs = db_.abfrage(sql); !rs.eof(); rs.naechsterDatensatz()) {
        const QString w = feldtextsql(rs.feld(0));
        for (int i : boxen)
            if (QComboBox* k = kom_.value(i)) eintraghinzufuegen(k, w);
    }
}

void Buchungsfenster::formatieren(int index) {
    // The area box 0 uses 4 decimals and other boxes their entry (default 2). Count boxes are left
    // as typed.
    const int stellen = index == 0 ? 4 : b_.stellen.value(index, 2);
    if (stellen < 0) return;
    QString w = tz(index);
    setzetz(index, zahlformatieren(w, stellen));
}

// After formatting, the box's pairs are kept in step with the area. Changing a per-ha box sets its
// total, and changing a total sets its per-ha value. For example, on 4 ha a per-ha value of 2,5
// gives 10, and a total then changed to 12 gives 3. Costs are recomputed only for indices up to
// kostenbis.
void Buchungsfenster::zahlverlassen(int index) {
    formatieren(index);
    auto setzen = [this](int i, float wert) {
        const int stellen = i == 0 ? 4 : b_.stellen.value(i, 2);
        // Count boxes (negative decimals) are written with 0 decimals.
        setzetz(i, zahlformatieren(Wert(wert), stellen < 0 ? 0 : stellen));
    };
    if (index == 0) {
        // An area of 0 takes the field's managed area; the totals follow the per-ha values.
        if (tzzahl(0) == 0.0f) setzetz(0, bezschlag_[3]->text());
        const float flaeche = tzzahl(0);
        for (const Mengenpaar& p : b_.paare) setzen(p.gesamt, tzzahl(p.jeha) * flaeche);
    } else {
        const float flaeche = tzzahl(0);
        for (const Mengenpaar& p : b_.paare) {
            if (index == p.jeha) setzen(p.gesamt, tzzahl(p.jeha) * flaeche);
            // Without an area the per-ha value keeps what it shows.
            if (index == p.gesamt && flaeche != 0.0f) setzen(p.jeha, tzzahl(p.gesamt) / flaeche);
        }
    }
    if (index <= b_.kostenbis) kostenberechnen();
}

// Trims the text and cuts it to the combo's length (default 20). Product, resource or other
// handling runs only if the text differs from the one remembered when the box got focus. The
// memory is cleared afterwards, so a later leave compares against an empty text.
void Buchungsfenster::kombiverlassen(int index) {
    QComboBox* k = kom_.value(index);
    if (!k) return;
    const QString text = k->currentText().trimmed().left(b_.kombilaenge.value(index, 20));
    setzekom(index, text);
    if (text != fokustext_) {
        const Einsatzindizes& e = b_.einsatz;
        const bool ressource =
            b_.miteinsatz && (std::ranges::count(e.fahrzeug, index) || std::ranges::count(e.maschine, index) ||
                              std::ranges::count(e.person, index));
        if (std::ranges::count(b_.produkte, index)) {
            produktuebernehmen(index);
        } else if (ressource) {
            kostensaetzeholen(index);
            kostenberechnen();
        } else {
            kombigeaendert(index);
        }
    }
    fokustext_.clear();
}

// Completes the date, fills an empty year from it, and then runs the window's own date handling.
void Buchungsfenster::datumverlassen0() {
    QString datum = datumergaenzen(t(0).trimmed());
    setzet(0, datum);
    if (t(b_.jahrfeld).isEmpty()) {
        QString jahr, modus = QStringLiteral("X");
        setzet(b_.jahrfeld, wirtschaftsjahr(datum, jahr, modus));
    }
    datumverlassen();
}

void Buchungsfenster::jahrverlassen() {
    QString jahr = t(b_.jahrfeld).trimmed();
    QString datum, modus;
    if (jahr.isEmpty()) {
        datum = t(0);
        modus = QStringLiteral("X");
    }
    // With a typed year, the date and mode are passed empty; an empty year is taken from the date
    // in mode "X".
    setzet(b_.jahrfeld, wirtschaftsjahr(datum, jahr, modus));
}

void Buchungsfenster::kalenderzeigen() {
    kalenderziel_ = 0;
    if (QLineEdit* datum = t_.value(0)) monatskalenderumschalten(calend_, datum);
}

bool Buchungsfenster::eventFilter(QObject* obj, QEvent* ev) {
    // A character typed into a date box hides the calendar, also one the box's filter swallows.
    if (ev->type() == QEvent::KeyPress && datumsfelder_.contains(qobject_cast<QWidget*>(obj)) &&
        !static_cast<QKeyEvent*>(ev)->text().isEmpty())
        calend_->setVisible(false);
    if (ev->type() == QEvent::FocusIn) {
        auto* w = qobject_cast<QWidget*>(obj);
        const auto grund = static_cast<QFocusEvent*>(ev)->reason();
        // Only combos registered in kom_ are considered; -1 as the default key marks an unknown
        // widget.
        if (auto* k = qobject_cast<QComboBox*>(w); k && kom_.key(k, -1) >= 0) {
            // Back from its own list or from another program the box keeps what it remembered.
            if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason) fokustext_ = k->currentText();
        } else if (auto* e = qobject_cast<QLineEdit*>(w); e && (t_.key(e, -1) >= 0 || tz_.key(e, -1) >= 0)) {
            const QString getrimmt = e->text().trimmed();
            if (getrimmt != e->text()) e->setText(getrimmt);
        }
    }
    // The event is always passed on, so the boxes still receive it.
    return TevFenster::eventFilter(obj, ev);
}
