/*
 * Builds and runs the balance dialog that a Bilanzdialogart describes. The constructor lays out
 * the field scope combo, the two period boxes (years with up-down buttons, or dates sharing one
 * month calendar), the optional percentage box and check box, a hidden progress bar and the
 * buttons. laden fills the boxes from the settings, and the leave rules tidy what the user typed.
 * listen gathers the options, calls the art's list function and hands a non-empty result to the
 * list window. beenden writes scope, period and percentage back to the same settings slots that
 * laden read, then closes.
 */
#include "fertiliser/bilanzdialog.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/A_Textausgabe.h"
#include "core/H_Hilfe.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "fertiliser/bilanzsteuerelemente.h"
#include "platform/kalender.h"
#include "core/einstellung.h"

namespace {
// The keypad's decimal key types a point in the date boxes, whatever the keyboard layout says.
class Kommataste : public QObject {
public:
    using QObject::QObject;
    // Swallows a keypad comma or period by returning true and inserts a point in its place. Every
    // other event passes on to the box unchanged.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if ((k->modifiers() & Qt::KeypadModifier) && (k->key() == Qt::Key_Comma || k->key() == Qt::Key_Period)) {
                if (auto* box = qobject_cast<QLineEdit*>(o)) box->insert(QStringLiteral("."));
                return true;
            }
        }
        return false;
    }
};
}  // namespace

// Each control gets an object name such as "t(0)" or "calender(1)" so it can be found by name. The
// art is copied into art_, so the caller's struct need not outlive the dialog.
Bilanzdialog::Bilanzdialog(const Bilanzdialogart& art, QWidget* eltern) : TevFenster(art.name, eltern), art_(art) {
    setWindowTitle(art_.titel);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(bilanzlabel(QStringLiteral("bez(0)"), QStringLiteral("Schlagauswahl")));
    komschlag_ = new QComboBox;
    komschlag_->setObjectName(QStringLiteral("komschlag"));
    haupt->addWidget(komschlag_);

    auto* rahmen = new QGroupBox(art_.rahmen);
    rahmen->setObjectName(QStringLiteral("Rahmen1(1)"));
    auto* lr = new QGridLayout(rahmen);
    const QString vontext = art_.jahre ? QStringLiteral("Jahr von") : QStringLiteral("Datum von");
    lr->addWidget(bilanzlabel(QStringLiteral("Bezeichnung1(1)"), vontext), 0, 0);
    lr->addWidget(bilanzlabel(QStringLiteral("Bezeichnung1(0)"), QStringLiteral("bis")), 0, 2);
    // A single filter, owned by the dialog, serves both date boxes.
    auto* komma = new Kommataste(this);
    for (int i = 0; i < 2; ++i) {
        t_[i] = new QLineEdit;
        t_[i]->setObjectName(QStringLiteral("t(%1)").arg(i));
        t_[i]->setMinimumWidth(100);
        // The boxes sit in grid columns 0 and 2. The column to the right of each (1 or 3) holds
        // its up-down pair or its calendar button.
        lr->addWidget(t_[i], 1, 2 * i);
        if (art_.jahre) {
            tastenfiltersetzen(t_[i], Tastenfilter::Ziffern);
            auto* updown = new QWidget;
            updown->setObjectName(QStringLiteral("UpDown(%1)").arg(i));
            auto* lu = new QVBoxLayout(updown);
            lu->setContentsMargins(0, 0, 0, 0);
            lu->setSpacing(0);
            // Both buttons capture i and s by value, so each one steps its own box by +1 or -1.
            for (int s : {+1, -1}) {
                auto* b = new QToolButton;
                b->setObjectName(s > 0 ? QStringLiteral("hoch") : QStringLiteral("runter"));
                b->setArrowType(s > 0 ? Qt::UpArrow : Qt::DownArrow);
                b->setFixedSize(18, 12);
                connect(b, &QToolButton::clicked, this, [this, i, s] { jahrstellen(i, s); });
                lu->addWidget(b);
            }
            lr->addWidget(updown, 1, 2 * i + 1);
        } else {
            tastenfiltersetzen(t_[i], Tastenfilter::Zahlzeichen);
            t_[i]->installEventFilter(komma);
            // The watcher hides the open calendar on any typed character, even one that the digit
            // filter then drops. The lambda runs only on later key presses, after calend_ has been
            // created further down.
            t_[i]->installEventFilter(new Tastenbeobachter(t_[i], [this] { calend_->hide(); }));
            auto* k = bilanzknopf(this, QStringLiteral("calender(%1)").arg(i), QStringLiteral("..."),
                                  [this, i] { kalenderumschalten(i); });
            k->setFixedWidth(28);
            lr->addWidget(k, 1, 2 * i + 1);
        }
        // Both modes get a leave rule, and boxverlassen picks the rule from i and art_.jahre.
        beimverlassen(t_[i], [this, i] { boxverlassen(i); });
    }
    haupt->addWidget(rahmen);

    // Without this box t_[2] stays null, and laden, listen and beenden check it before they use
    // it.
    if (art_.prozent) {
        auto* lp = new QHBoxLayout;
        lp->addWidget(bilanzlabel(QStringLiteral("Bezeichnung1(5)"),
                                  QStringLiteral("N aus org. Dünger berücksichtigen zu wieviel %?")));
        t_[2] = new QLineEdit;
        t_[2]->setObjectName(QStringLiteral("t(2)"));
        t_[2]->setMaximumWidth(60);
        tastenfiltersetzen(t_[2], Tastenfilter::Ziffern);
        beimverlassen(t_[2], [this] { boxverlassen(2); });
        lp->addWidget(t_[2]);
        lp->addStretch();
        haupt->addLayout(lp);
    }
    if (!art_.kastenname.isEmpty()) {
        kasten_ = new QCheckBox(art_.kastentext);
        kasten_->setObjectName(art_.kastenname);
        haupt->addWidget(kasten_);
    }
    meter_ = new QProgressBar;
    meter_->setObjectName(QStringLiteral("meter"));
    meter_->setTextVisible(false);
    // The bar keeps its place while hidden, so showing it for a list moves nothing.
    QSizePolicy platz = meter_->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    meter_->setSizePolicy(platz);
    meter_->hide();
    haupt->addWidget(meter_);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(bilanzknopf(this, QStringLiteral("ok"), QStringLiteral("&Listen"), [this] { listen(); }));
    if (!art_.hinweistext.isEmpty())
        knoepfe->addWidget(
            bilanzknopf(this, QStringLiteral("duverordnung"), art_.hinweistext, [this] { hinweiszeigen(); }));
    knoepfe->addWidget(bilanzknopf(this, QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        hilfezeigen(art_.name, this);
        QApplication::restoreOverrideCursor();
    }));
    knoepfe->addWidget(
        bilanzknopf(this, QStringLiteral("beenden"), QStringLiteral("&Schließen"), [this] { beenden(); }));
    haupt->addLayout(knoepfe);

    // The calendar exists only in date mode. For years calend_ stays null, which laden checks.
    if (!art_.jahre) {
        calend_ = monatskalender(this);
        connect(calend_, &QCalendarWidget::clicked, this, [this](const QDate& d) {
            // A click writes the date into whichever box last opened the calendar, completed by
            // datumergaenzen, then hides the calendar and returns focus to that box.
            if (d.isValid()) t_[kalenderziel_]->setText(datumergaenzen(d.toString(QStringLiteral("dd.MM.yyyy"))));
            calend_->hide();
            t_[kalenderziel_]->setFocus();
        });
    }
    steuerelementeeinrichten();
}

// The scope index is clamped to 0..8, so a stored value outside the list still selects an item.
// The period comes from text slots 32/33 for years and 34/35 for dates.
void Bilanzdialog::laden() {
    komschlag_->addItems(schlagauswahltexte);
    komschlag_->setCurrentIndex(std::clamp<int>(einstellwerte[einstellung::Schlagumfang], 0, 8));
    t_[0]->setText(einstelltexte[art_.jahre ? 32 : 34]);
    t_[1]->setText(einstelltexte[art_.jahre ? 33 : 35]);
    // The stored percentage as it is; its limits apply when the box is left.
    if (t_[2]) t_[2]->setText(QString::number(einstellwerte[einstellung::OrganischNProzent]));
    if (calend_) calend_->setSelectedDate(QDate::fromString(tagesdatum, QStringLiteral("dd.MM.yyyy")));
}

// Clears the wait cursor and resets the bar each time the window becomes active.
void Bilanzdialog::aktivieren() {
    QApplication::restoreOverrideCursor();
    meter_->setValue(0);
}

// The percentage box is kept within 50..100: "30" becomes "50", "120" becomes "100", and "75"
// stays as typed. A year box passes its text through wirtschaftsjahr, and an empty one passes
// today's date with mode "X" instead. A date box is completed by datumergaenzen.
void Bilanzdialog::boxverlassen(int i) {
    QLineEdit* box = t_[i];
    if (i == 2) {
        QString text = box->text();
        const float p = zahlausstring(text);
        if (p < 50)
            box->setText(QStringLiteral("50"));
        else if (p > 100)
            box->setText(QStringLiteral("100"));
    } else if (art_.jahre) {
        QString jahr = box->text().trimmed();
        QString datum, modus;
        if (!jahr.isEmpty()) {
            box->setText(wirtschaftsjahr(datum, jahr, modus));
        } else {
            datum = tagesdatum;
            modus = QStringLiteral("X");
            box->setText(wirtschaftsjahr(datum, jahr, modus));
        }
    } else {
        const QString fertig = datumergaenzen(box->text());
        // Writes only on a change, so a complete date keeps its undo history.
        if (fertig != box->text()) box->setText(fertig);
    }
}

// Toggles the shared calendar at box i and records i as the target of the next click.
void Bilanzdialog::kalenderumschalten(int i) {
    monatskalenderumschalten(calend_, t_[i]);
    kalenderziel_ = i;
}

void Bilanzdialog::jahrstellen(int i, int schritt) {
    QString text = t_[i]->text();
    // Rounds the box's number, steps it and clamps it to 1900..2099. For example, "2023" stepped
    // down gives 2022, while "2099" stepped up stays 2099.
    const int jahr = std::clamp(static_cast<int>(std::lround(zahlausstring(text))) + schritt, 1900, 2099);
    t_[i]->setText(QString::number(jahr));
    t_[i]->setFocus();
}

// If writing the hint file throws Bilanzfehler, its message is shown and the viewer is not opened.
// Otherwise the viewer shows the file just written.
void Bilanzdialog::hinweiszeigen() {
    try {
        hinweisdateischreiben(art_.hinweisdatei, art_.hinweise());
        ausgabedatei = art_.hinweisdatei;  // the program folder is the current directory
    } catch (const Bilanzfehler& f) {
        meldung(f.text());
        return;
    }
    textausgabezeigen(this);
}

void Bilanzdialog::listen() {
    Bilanzoptionen o;
    o.umfang = komschlag_->currentIndex();
    o.von = t_[0]->text();
    o.bis = t_[1]->text();
    if (t_[2]) o.prozent = t_[2]->text();
    // The check box sets einzelbuchungen and aufsplitten together.
    if (kasten_) o.einzelbuchungen = o.aufsplitten = kasten_->isChecked();
    // The first call (i == 1) sets the range and shows the bar, and every call moves it. With n =
    // 40 the bar runs 0..40.
    o.fortschritt = [this](int i, int n) {
        if (i == 1) {
            meter_->setRange(0, n);
            meter_->show();
        }
        meter_->setValue(i);
    };
    Bilanzliste liste;
    QString fehler;
    // Both error types become one message text. The cursor is restored before any message box
    // appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        liste = art_.liste(datenbank, o);
    } catch (const Bilanzfehler& f) {
        fehler = f.text();
    } catch (const DatenbankFehler& f) {
        fehler = f.text();
    }
    QApplication::restoreOverrideCursor();
    meter_->setValue(0);
    // An empty list without an error is also a failure, reported as "no data found".
    if (fehler.isEmpty() && liste.zeilen.isEmpty()) fehler = QStringLiteral("Es wurden keine Daten gefunden!");
    if (!fehler.isEmpty()) {
        meter_->hide();
        meldung(fehler);
        return;
    }
    // The hand-over resets and hides the bar itself.
    bilanzlisteuebergeben(liste, meter_, this);
}

void Bilanzdialog::beenden() {
    einstellwerte[einstellung::Schlagumfang] = static_cast<qint16>(komschlag_->currentIndex());
    einstelltexte[art_.jahre ? 32 : 34] = t_[0]->text();
    einstelltexte[art_.jahre ? 33 : 35] = t_[1]->text();
    // The percentage is read through organischerstickstoffanteil, rounded and clamped to 0..32767
    // so it fits the qint16 setting.
    if (t_[2])
        einstellwerte[einstellung::OrganischNProzent] =
            static_cast<qint16>(std::clamp<long>(std::lround(organischerstickstoffanteil(t_[2]->text())), 0, 32767));
    accept();
}
