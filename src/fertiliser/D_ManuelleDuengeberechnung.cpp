/*
 * Lets the user mix up to five fertilisers by hand. Each row pairs a chosen fertiliser with a
 * quantity that can be typed or set on a slider. Each change recomputes that row's cost and
 * nutrients in zeileberechnen, then the column sums in summenberechnen, working only from the
 * texts the labels show. The slider maximum follows the typed maximum quantity in tenths of a dt.
 * eingabegeaendert_ is 1 after a user change and -1 after loading or saving; opening and closing
 * offer to save only while it is 1.
 */
#include "fertiliser/D_ManuelleDuengeberechnung.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/sanduhr.h"
#include "core/H_Hilfe.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "fertiliser/duengefensterteile.h"
#include "fertiliser/mischungsdateiwahl.h"
#include "platform/druck.h"
#include "platform/textdatei.h"

namespace {

// Object-name stems of the six nutrient labels in each row, in the order N, P2O5, K2O, MgO, lime,
// sulphur; this order also indexes gehalte_ and beztoleranz_.
const char* const naehrstoffnamen[6] = {"bezn", "bez2o5", "bezk2o", "bezmgo", "bezkalk", "bezschwefel"};
// Seven characters wide, like the other number columns, so an emptied row lines up with filled
// ones.
const QString null7 = QStringLiteral("   0.00");

// Both overloads right-align a number in a column of the given width; the float one keeps float
// sums from being widened before formatting.
QString spalte(int breite, double w) { return zahltextspalte(breite, Wert(w)); }
QString spalte(int breite, float w) { return zahltextspalte(breite, Wert(w)); }

// A label's number as the window sums it up: with zahlausstring, an empty label 0.
float gezeigt(const QLabel* l) {
    QString t = l->text();
    return zahlausstring(t);
}

// A quantity or maximum as typed: a decimal comma counts as the decimal point ("2,5" is 2.5).
double getippt(const QLineEdit* box) { return zahlausstring(box->text().trimmed()); }

}  // namespace

D_ManuelleDuengeberechnung::D_ManuelleDuengeberechnung(QWidget* parent)
    : TevFenster(QStringLiteral("D_ManuelleDüngeberechnung"), parent) {
    setWindowTitle(QStringLiteral("Manuelle Düngemittelberechnung"));

    auto* rahmen = new QGroupBox;
    rahmen->setObjectName(QStringLiteral("Rahmen1"));
    auto* g = new QGridLayout(rahmen);
    const QString koepfe[12] = {
        QStringLiteral("Düngemittel"),   QStringLiteral("Kosten\nje dt"),   QStringLiteral("Menge\n(dt)"),
        QStringLiteral("Mengen-Regler"), QStringLiteral("Gesamt-\nkosten"), QStringLiteral("N (kg)"),
        QStringLiteral("P2O5 (kg)"),     QStringLiteral("K2O (kg)"),        QStringLiteral("MgO (kg)"),
        QStringLiteral("Kalk (kg)"),     QStringLiteral("Schwefel (kg)"),   QString()};
    // The twelfth header is empty and never added.
    for (int k = 0; k < 11; ++k) g->addWidget(spaltenkopf(koepfe[k]), 0, k);
    for (int i = 0; i < 5; ++i) {
        kom_[i] = new QComboBox;
        kom_[i]->setObjectName(QStringLiteral("kom(%1)").arg(i));
        kom_[i]->setMinimumWidth(150);
        // activated fires only on a user's choice, so programmatic index changes must call
        // mittelwahl themselves, as waehlen and neu do.
        connect(kom_[i], &QComboBox::activated, this, [this, i] { mittelwahl(i); });
        bezkost_[i] = zahlfeld(QStringLiteral("bezkost(%1)").arg(i), 64);
        tmenge_[i] = new QLineEdit;
        tmenge_[i]->setObjectName(QStringLiteral("tmenge(%1)").arg(i));
        tmenge_[i]->setMaxLength(7);
        tmenge_[i]->setAlignment(Qt::AlignRight);
        tmenge_[i]->setFixedWidth(64);
        // The event filter marks typing as a change and handles the decimal key in this box.
        tmenge_[i]->installEventFilter(this);
        tastenfiltersetzen(tmenge_[i], Tastenfilter::Zahlzeichen);
        // Leaving the box clamps, reformats and snaps the quantity and recomputes the row.
        beimverlassen(tmenge_[i], [this, i] { mengepruefen(i); });
        lauf_[i] = new QSlider(Qt::Horizontal);
        lauf_[i]->setObjectName(QStringLiteral("lauf(%1)").arg(i));
        // Slider units are tenths of a dt, so 100 stands for 10 dt; maximumpruefen later resets
        // the top.
        lauf_[i]->setRange(0, 100);
        lauf_[i]->setMinimumWidth(120);
        // Only the finished move counts, not every position while the thumb is dragged.
        lauf_[i]->setTracking(false);
        connect(lauf_[i], &QSlider::valueChanged, this, [this, i](int p) { laufgeaendert(i, p); });
        bezgeskost_[i] = zahlfeld(QStringLiteral("bezgeskost(%1)").arg(i), 64);
        g->addWidget(kom_[i], i + 1, 0);
        g->addWidget(bezkost_[i], i + 1, 1);
        g->addWidget(tmenge_[i], i + 1, 2);
        g->addWidget(lauf_[i], i + 1, 3);
        g->addWidget(bezgeskost_[i], i + 1, 4);
        for (int n = 0; n < 6; ++n) {
            naehrstoff_[i][n] = zahlfeld(QStringLiteral("%1(%2)").arg(QLatin1String(naehrstoffnamen[n])).arg(i), 64);
            g->addWidget(naehrstoff_[i][n], i + 1, 5 + n);
        }
    }
    g->addWidget(new QLabel(QStringLiteral("Summen:")), 6, 0);
    // Column 3 holds the sliders, so it has no sum; the nine sums are price, quantity, total cost
    // and the six nutrients.
    const int summenspalten[9] = {1, 2, 4, 5, 6, 7, 8, 9, 10};
    for (int k = 0; k < 9; ++k) {
        bezsumme_[k] = zahlfeld(QStringLiteral("bezsumme(%1)").arg(k), 64);
        g->addWidget(bezsumme_[k], 6, summenspalten[k]);
    }

    t_ = new QLineEdit;
    t_->setObjectName(QStringLiteral("t"));
    t_->setAlignment(Qt::AlignRight);
    t_->setFixedWidth(64);
    t_->installEventFilter(this);
    tastenfiltersetzen(t_, Tastenfilter::Zahlzeichen);
    beimverlassen(t_, [this] { maximumpruefen(); });
    auto* maximum = new QHBoxLayout;
    maximum->addWidget(new QLabel(QStringLiteral("Max. Düngemittelmenge (dt) für Mengen-Regler:")));
    maximum->addWidget(t_);
    maximum->addStretch();

    ziele_ = new QGroupBox(QStringLiteral("Nährstoffwerte (letzte Berechnung)"));
    ziele_->setObjectName(QStringLiteral("Rahmen2(1)"));
    auto* zl = new QHBoxLayout(ziele_);
    const QString zielnamen[6] = {QStringLiteral("N:"),   QStringLiteral("P2O5:"), QStringLiteral("K2O:"),
                                  QStringLiteral("MgO:"), QStringLiteral("Kalk:"), QStringLiteral("Schwefel:")};
    for (int n = 0; n < 6; ++n) {
        beztoleranz_[n] = zahlfeld(QStringLiteral("beztoleranz(%1)").arg(n), 64);
        zl->addWidget(new QLabel(zielnamen[n]));
        zl->addWidget(beztoleranz_[n]);
    }

    const std::pair<const char*, QString> knoepfe[6] = {
        {"neu", QStringLiteral("&Neu")},           {"laden", QStringLiteral("&Öffnen")},
        {"sichern", QStringLiteral("&Speichern")}, {"drucken", QStringLiteral("&Drucken")},
        {"hilfe", QStringLiteral("&Hilfe")},       {"beenden", QStringLiteral("&Schließen")}};
    auto* kl = new QHBoxLayout;
    for (const auto& [name, text] : knoepfe) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        kl->addWidget(b);
        knoepfe_ << b;
    }
    connect(knoepfe_[0], &QPushButton::clicked, this, &D_ManuelleDuengeberechnung::neu);
    connect(knoepfe_[1], &QPushButton::clicked, this, &D_ManuelleDuengeberechnung::oeffnen);
    connect(knoepfe_[2], &QPushButton::clicked, this, &D_ManuelleDuengeberechnung::speichern);
    // The buttons are hidden while printing so the printed window image shows only the
    // calculation, and shown again afterwards.
    connect(knoepfe_[3], &QPushButton::clicked, this, [this] {
        for (auto* b : knoepfe_) b->hide();
        fensterbilddrucken(this);
        for (auto* b : knoepfe_) b->show();
    });
    connect(knoepfe_[4], &QPushButton::clicked, this,
            [this] { hilfezeigen(QStringLiteral("D_ManuelleDüngeberechnung"), this); });
    connect(knoepfe_[5], &QPushButton::clicked, this, &D_ManuelleDuengeberechnung::beenden);

    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(rahmen);
    haupt->addLayout(maximum);
    haupt->addWidget(ziele_);
    haupt->addLayout(kl);
    steuerelementeeinrichten();
}

void D_ManuelleDuengeberechnung::laden() {
    // Clearing and refilling the rows below must not count as a user change.
    eingabegeaendert_ = -1;
    for (int i = 0; i < 5; ++i) {
        bezkost_[i]->clear();
        bezgeskost_[i]->clear();
        for (QLabel* l : naehrstoff_[i]) l->clear();
        tmenge_[i]->clear();
    }
    for (QLabel* l : bezsumme_) l->clear();
    for (QLabel* l : beztoleranz_) l->clear();
    neu();
    QStringList zeilen;
    if (QFile::exists(programmpfad + QStringLiteral("Werte_letzte_Düngeberechnung.txt")) &&
        textdateilesen(programmpfad + QStringLiteral("Werte_letzte_Düngeberechnung.txt"), zeilen))
        for (int n = 0; n < 6 && n < zeilen.size(); ++n) {
            const float kg = zahlausstring(zeilen[n]);
            // The stored figure is divided by 100 before it is shown, so a line "250" shows as
            // 2.5.
            beztoleranz_[n]->setText(spalte(7, kg / 100.0f));
        }
    aktivieren();
}

void D_ManuelleDuengeberechnung::aktivieren() { normalzeiger(); }

void D_ManuelleDuengeberechnung::sollwertesetzen(const std::array<QString, 6>& texte) {
    ziele_->setTitle(QStringLiteral("Nährstoffsollwerte aus automatischer Berechnung"));
    for (int n = 0; n < 6; ++n) beztoleranz_[n]->setText(texte[n]);
}

void D_ManuelleDuengeberechnung::neu() {
    // The default maximum, 10 dt, matches the slider range of 100 tenths set below.
    t_->setText(QStringLiteral("  10.00"));
    const QStringList mittel = duengemittelnamen();
    for (int i = 0; i < 5; ++i) {
        kom_[i]->clear();
        lauf_[i]->setMaximum(100);
        // Index 0 is the empty entry, so the fertiliser names start at index 1 and a saved
        // position counts that blank.
        kom_[i]->addItem(QString());
        kom_[i]->addItems(mittel);
        bezkost_[i]->clear();
        tmenge_[i]->clear();
    }
    // With the index at -1, mittelwahl sees an empty text and zeroes the row. mengepruefen first
    // writes "0" into the emptied quantity box.
    for (int i = 0; i < 5; ++i) {
        kom_[i]->setCurrentIndex(-1);
        bezkost_[i]->clear();
        tmenge_[i]->clear();
        // mittelwahl skips the sums while no entry is selected, so summenberechnen is called once
        // at the end.
        mengepruefen(i);
        mittelwahl(i);
    }
    if (QFile::exists(uebergabedatei())) {
        Mischungsdatei m;
        QString fehler;
        // The handed-over mix is read against the number of fertiliser names; on failure the
        // message is shown and the rows stay empty.
        if (uebergabelesen(uebergabedatei(), static_cast<int>(mittel.size()), m, fehler))
            uebernehmen(m);
        else
            meldung(fehler);
    }
    summenberechnen();
    // Reset last, because mittelwahl and the slider handler set it to 1 while the rows are filled.
    eingabegeaendert_ = -1;
}

void D_ManuelleDuengeberechnung::uebernehmen(const Mischungsdatei& m) {
    // Order matters: the fertilisers are chosen first, then the quantities are written over the
    // zeroed boxes. maximumpruefen raises the slider maximum before mengepruefen clamps each
    // quantity against it.
    t_->setText(m.maximum);
    for (int i = 0; i < 5; ++i) {
        waehlen(i, m.positionen[i]);
        tmenge_[i]->setText(m.mengen[i]);
    }
    maximumpruefen();
    for (int i = 0; i < 5; ++i) mengepruefen(i);
}

// Selecting a position runs the choice only when the selection changes, as a list does.
void D_ManuelleDuengeberechnung::waehlen(int i, int position) {
    // A repeated position would run mittelwahl again, which for the blank entry would zero the
    // quantity just restored.
    if (kom_[i]->currentIndex() == position) return;
    kom_[i]->setCurrentIndex(position);
    mittelwahl(i);
}

void D_ManuelleDuengeberechnung::mittelwahl(int i) {
    eingabegeaendert_ = 1;
    const QString text = kom_[i]->currentText();
    if (!text.isEmpty()) {
        Mischungsslot slot;
        // If the fertiliser cannot be read, the row keeps its previous price and contents, and
        // zeileberechnen recomputes with them.
        if (mischungsslotlesen(datenbank, text, slot)) {
            bezkost_[i]->setText(spalte(7, slot.kostenjedt));
            gehalte_[i] = slot.gehalte;
        }
        zeileberechnen(i);
    } else {
        // The blank entry zeroes the whole row, quantity included, and its contents, so later
        // quantity changes compute nothing for it.
        for (QLabel* l : {bezkost_[i], bezgeskost_[i]}) l->setText(null7);
        for (QLabel* l : naehrstoff_[i]) l->setText(null7);
        tmenge_[i]->setText(null7);
        gehalte_[i].fill(0);
    }
    if (kom_[i]->currentIndex() != -1) summenberechnen();
}

void D_ManuelleDuengeberechnung::mengepruefen(int i) {
    // An empty box counts as 0 rather than failing the parse.
    if (tmenge_[i]->text().trimmed().isEmpty()) tmenge_[i]->setText(QStringLiteral("0"));
    double q = getippt(tmenge_[i]);
    const double maximum = getippt(t_);
    // The quantity is clamped to [0, maximum]: with a maximum of 10, a typed 12 becomes 10 and -3
    // becomes 0.
    if (q > maximum) q = maximum;
    if (q < 0) q = 0;
    tmenge_[i]->setText(spalte(7, q));
    zeileberechnen(i);
    // A typed quantity snaps to the slider's tenths when its tenth differs from the slider's.
    const int p = std::min(static_cast<int>(std::nearbyint(q * 10)), lauf_[i]->maximum());
    if (p != lauf_[i]->value()) lauf_[i]->setValue(p);
    summenberechnen();
}

void D_ManuelleDuengeberechnung::laufgeaendert(int i, int p) {
    // Tenths back to dt: p 25 shows 2.5; p 0 shows the zero text.
    tmenge_[i]->setText(p < 1 ? null7 : spalte(7, p / 10.0));
    zeileberechnen(i);
    summenberechnen();
    eingabegeaendert_ = 1;
}

void D_ManuelleDuengeberechnung::maximumpruefen() {
    // 640 dt is the top, matching the slider cap of 6400 tenths below.
    if (getippt(t_) > 640) t_->setText(QStringLiteral("640"));
    t_->setText(zahltextspalte(7, Wert(t_->text())));
    // Example: a maximum of 12.5 gives sliders 0..125. A slider above the new top is pulled down
    // and fires valueChanged.
    const int maximum = std::min(static_cast<int>(std::nearbyint(getippt(t_) * 10.0)), 6400);
    for (QSlider* l : lauf_) l->setMaximum(maximum);
}

void D_ManuelleDuengeberechnung::zeileberechnen(int i) {
    const double q = getippt(tmenge_[i]);
    // Row cost is price per dt times quantity: 30 per dt and 2.5 dt give 75.
    bezgeskost_[i]->setText(spalte(8, punktzahl(bezkost_[i]->text()) * q));
    // Each nutrient is the quantity times the fertiliser's content per dt held in gehalte_.
    for (int n = 0; n < 6; ++n) naehrstoff_[i][n]->setText(spalte(7, q * gehalte_[i][n]));
}

void D_ManuelleDuengeberechnung::summenberechnen() {
    std::array<float, 9> s{};
    int gewaehlt = 0;
    for (int i = 0; i < 5; ++i) {
        s[0] += gezeigt(bezkost_[i]);
        QString menge = tmenge_[i]->text();
        // The quantity box is a line edit, so it is parsed directly rather than through gezeigt.
        s[1] += zahlausstring(menge);
        s[2] += gezeigt(bezgeskost_[i]);
        for (int n = 0; n < 6; ++n) s[3 + n] += gezeigt(naehrstoff_[i][n]);
        // Counts rows with a fertiliser chosen, which divides the price sum below.
        if (!kom_[i]->currentText().trimmed().isEmpty()) ++gewaehlt;
    }
    // The plain average of the chosen fertilisers' prices, not weighted by quantity.
    if (gewaehlt > 0) s[0] /= static_cast<float>(gewaehlt);
    for (int k = 0; k < 9; ++k) bezsumme_[k]->setText(spalte(8, s[k]));
}

void D_ManuelleDuengeberechnung::speichern() {
    // Cleared before the file dialog, so even a cancelled save no longer counts as unsaved.
    eingabegeaendert_ = -1;
    const QString datei = mischungsdateiwaehlen(this, true);
    // An empty choice or the bare *.MAN pattern returns without writing.
    if (datei.isEmpty() || datei == QStringLiteral("*.MAN")) return;
    Mischungsdatei m;
    m.maximum = t_->text();
    for (int i = 0; i < 5; ++i) {
        m.mengen[i] = tmenge_[i]->text();
        // Positions are stored as combo indices, blank entry included, so loading expects the same
        // list of fertilisers.
        m.positionen[i] = kom_[i]->currentIndex();
    }
    if (!mandateischreiben(datei, m))
        meldung(QStringLiteral("Die Datei ") + datei + QStringLiteral(" konnte nicht geschrieben werden."));
}

void D_ManuelleDuengeberechnung::oeffnen() {
    // Unsaved changes are offered for saving before another file replaces them.
    if (eingabegeaendert_ == 1 && speichernfragen() == Antwort::Ja) speichern();
    eingabegeaendert_ = -1;
    const QString datei = mischungsdateiwaehlen(this, false);
    if (datei.isEmpty() || datei == QStringLiteral("*.MAN")) return;
    Mischungsdatei m;
    QString fehler;
    // The count minus the blank entry is the number of fertiliser names the file's positions are
    // checked against.
    if (!mandateilesen(datei, kom_[0]->count() - 1, m, fehler)) {
        meldung(fehler);
        return;
    }
    t_->setText(m.maximum);
    // The maximum goes first so the sliders' top allows the loaded quantities before mengepruefen
    // clamps them.
    maximumpruefen();
    for (int i = 0; i < 5; ++i) {
        tmenge_[i]->setText(m.mengen[i]);
        waehlen(i, m.positionen[i]);
        mengepruefen(i);
    }
    eingabegeaendert_ = -1;
}

void D_ManuelleDuengeberechnung::beenden() {
    // Guards against running the close a second time, since reject also leads here.
    if (geschlossen_) return;
    if (eingabegeaendert_ == 1 && speichernfragen() == Antwort::Ja) speichern();
    geschlossen_ = true;
    // The handover file is removed so a later neu does not take over the same mix again.
    QFile::remove(uebergabedatei());
    QDialog::accept();
}

bool D_ManuelleDuengeberechnung::eventFilter(QObject* obj, QEvent* ev) {
    if (ev->type() == QEvent::KeyPress &&
        (obj == t_ || std::find(std::begin(tmenge_), std::end(tmenge_), obj) != std::end(tmenge_))) {
        // Only keys that type count as a change; navigation keys leave the flag alone.
        if (tipptaste(ev)) eingabegeaendert_ = 1;
        // When dezimalpunkt returns true the key press is consumed here and not passed on.
        if (dezimalpunkt(obj, ev)) return true;
    }
    return TevFenster::eventFilter(obj, ev);
}
