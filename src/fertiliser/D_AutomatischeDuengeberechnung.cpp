/*
 * A window that combines up to five fertilisers to reach six target nutrient amounts. The
 * constructor lays out a grid of five rows (fertiliser choice, price, amount, cost and six
 * nutrient amounts) with a sums row, then the target and tolerance boxes, the optimisation choice
 * and the buttons; laden fills and resets it. Choosing a fertiliser, changing the optimised
 * nutrient, ticking the adjustment box, or leaving a target field after typing all lead to
 * mischungoptimieren. That method reads each chosen fertiliser's data, calls the free optimiser
 * and shows the result through ergebnisanzeigen. listenbereit_ blocks recalculation while the
 * combo boxes are refilled, and eingabegeaendert_ records typing in a target field since the last
 * run.
 */
#include "fertiliser/D_AutomatischeDuengeberechnung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/sanduhr.h"
#include "core/H_Hilfe.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "fertiliser/D_ManuelleDuengeberechnung.h"
#include "fertiliser/duengefensterteile.h"
#include "platform/druck.h"
#include "platform/textdatei.h"

namespace {

// Object name stems of the nutrient labels, in the same order as naehrstoffe.
const char* const naehrstofflabels[6] = {"bezn", "bez2o5", "bezk2o", "bezmgo", "bezkalk", "bezschwefel"};
const QString naehrstoffe[6] = {QStringLiteral("N"),   QStringLiteral("P2O5"), QStringLiteral("K2O"),
                                QStringLiteral("MgO"), QStringLiteral("Kalk"), QStringLiteral("Schwefel")};

// Gives the right-aligned number text of the given width through zahltextspalte.
QString spalte(int breite, float w) { return zahltextspalte(breite, Wert(w)); }

// A label is rewritten only when the number it shows changes.
void zeigen(QLabel* l, int breite, float w) {
    // Compares the numbers parsed back from both texts, so showing the same value again leaves the
    // label alone; an empty label is filled regardless.
    if (punktzahl(l->text()) != punktzahl(spalte(breite, w)) || l->text().isEmpty()) l->setText(spalte(breite, w));
}

}  // namespace

D_AutomatischeDuengeberechnung::D_AutomatischeDuengeberechnung(QWidget* parent)
    : TevFenster(QStringLiteral("D_AutomatischeDüngeberechnung"), parent) {
    setWindowTitle(QStringLiteral(
        "Automatische Düngemittelberechnung - für die Düngeberechnung das Modul 'Düngevorschläge' verwenden"));

    auto* rahmen = new QGroupBox;
    rahmen->setObjectName(QStringLiteral("Rahmen1"));
    auto* g = new QGridLayout(rahmen);
    // The ten headings match grid columns 0 to 9.
    const QString koepfe[10] = {QStringLiteral("Düngemittel"), QStringLiteral("Kosten\nje dt"),
                                QStringLiteral("Menge\n(dt)"), QStringLiteral("Gesamt-\nkosten"),
                                QStringLiteral("N (kg)"),      QStringLiteral("P2O5 (kg)"),
                                QStringLiteral("K2O (kg)"),    QStringLiteral("MgO (kg)"),
                                QStringLiteral("Kalk (kg)"),   QStringLiteral("Schwefel (kg)")};
    for (int k = 0; k < 10; ++k) g->addWidget(spaltenkopf(koepfe[k]), 0, k);
    for (int i = 0; i < 5; ++i) {
        kom_[i] = new QComboBox;
        kom_[i]->setObjectName(QStringLiteral("kom(%1)").arg(i));
        kom_[i]->setMinimumWidth(150);
        // A new fertiliser choice clears the typing mark and recalculates at once.
        connect(kom_[i], &QComboBox::activated, this, [this] {
            eingabegeaendert_ = -1;
            mischungoptimieren();
        });
        bezkost_[i] = zahlfeld(QStringLiteral("bezkost(%1)").arg(i), 70);
        bezmenge_[i] = zahlfeld(QStringLiteral("bezmenge(%1)").arg(i), 70);
        bezgeskost_[i] = zahlfeld(QStringLiteral("bezgeskost(%1)").arg(i), 70);
        g->addWidget(kom_[i], i + 1, 0);
        g->addWidget(bezkost_[i], i + 1, 1);
        g->addWidget(bezmenge_[i], i + 1, 2);
        g->addWidget(bezgeskost_[i], i + 1, 3);
        for (int n = 0; n < 6; ++n) {
            // Object names join the nutrient stem and the row index, such as "bezn(0)".
            naehrstoff_[i][n] = zahlfeld(QStringLiteral("%1(%2)").arg(QLatin1String(naehrstofflabels[n])).arg(i), 70);
            g->addWidget(naehrstoff_[i][n], i + 1, 4 + n);
        }
    }
    g->addWidget(new QLabel(QStringLiteral("Summen:")), 6, 0);
    // The nine sums go in columns 1 to 9: price, amount, cost, then the six nutrients.
    for (int k = 0; k < 9; ++k) {
        bezsumme_[k] = zahlfeld(QStringLiteral("bezsumme(%1)").arg(k), 70);
        g->addWidget(bezsumme_[k], 6, k + 1);
    }

    auto* soll = new QGroupBox(QStringLiteral("Soll-Nährstoffwerte (dt)"));
    soll->setObjectName(QStringLiteral("Rahmen2(0)"));
    auto* sl = new QGridLayout(soll);
    auto* toleranz = new QGroupBox(QStringLiteral("Toleranzen (%)"));
    toleranz->setObjectName(QStringLiteral("Rahmen2(1)"));
    auto* tl = new QGridLayout(toleranz);
    for (int n = 0; n < 6; ++n) {
        t_[n] = new QLineEdit;
        t_[n]->setObjectName(QStringLiteral("t(%1)").arg(n));
        t_[n]->setAlignment(Qt::AlignRight);
        t_[n]->setFixedWidth(70);
        // The window's eventFilter watches these fields to mark typing and to handle the decimal
        // key.
        t_[n]->installEventFilter(this);
        tastenfiltersetzen(t_[n], Tastenfilter::Zahlzeichen);
        // When the field is left, its text is reformatted as a 7-wide number. The mix is
        // recalculated only if a key was typed, and the mark is cleared afterwards.
        beimverlassen(t_[n], [this, n] {
            t_[n]->setText(zahltextspalte(7, Wert(t_[n]->text())));
            if (eingabegeaendert_ == 1) {
                mischungoptimieren();
                eingabegeaendert_ = -1;
            }
        });
        // The six nutrients fill two rows of three label-and-field pairs: nutrient n goes to row n
        // / 3, columns 2·(n % 3) and the one after. For example, n = 4 (Kalk) sits in row 1,
        // columns 2 and 3.
        sl->addWidget(new QLabel(naehrstoffe[n]), n / 3, 2 * (n % 3));
        sl->addWidget(t_[n], n / 3, 2 * (n % 3) + 1);
        beztoleranz_[n] = zahlfeld(QStringLiteral("beztoleranz(%1)").arg(n), 70);
        tl->addWidget(new QLabel(naehrstoffe[n] + QLatin1Char(':')), n / 3, 2 * (n % 3));
        tl->addWidget(beztoleranz_[n], n / 3, 2 * (n % 3) + 1);
    }

    komduopti_ = new QComboBox;
    komduopti_->setObjectName(QStringLiteral("komduopti"));
    // The current index of this box is passed to the optimiser as the nutrient to optimise for, in
    // the order laden fills it from naehrstoffe.
    connect(komduopti_, &QComboBox::activated, this, &D_AutomatischeDuengeberechnung::mischungoptimieren);
    konabgleich_ = new QCheckBox(QStringLiteral("Nach der Optimierung Toleranzen-Abgleichsversuch"));
    konabgleich_->setObjectName(QStringLiteral("konabgleich"));
    konabgleich_->setChecked(true);
    // Ticking or clearing the adjustment box recalculates with the new setting.
    connect(konabgleich_, &QCheckBox::clicked, this, &D_AutomatischeDuengeberechnung::mischungoptimieren);
    auto* optimierung = new QHBoxLayout;
    optimierung->addWidget(new QLabel(QStringLiteral("Nährstoff-\nOptimierung bei")));
    optimierung->addWidget(komduopti_);
    optimierung->addWidget(konabgleich_);
    optimierung->addStretch();

    sollnaehrstoffeladen_ =
        new QPushButton(QStringLiteral("Soll-Nährstoffwerte aus letzter Düngemittelberechnung einlesen"));
    sollnaehrstoffeladen_->setObjectName(QStringLiteral("sollnährstoffeladen"));
    weitermitmanuell_ = new QPushButton(QStringLiteral("Düngewerte manuell weiterbearbeiten"));
    weitermitmanuell_->setObjectName(QStringLiteral("weitermitmanuell"));
    connect(sollnaehrstoffeladen_, &QPushButton::clicked, this, &D_AutomatischeDuengeberechnung::sollwerteeinlesen);
    connect(weitermitmanuell_, &QPushButton::clicked, this, &D_AutomatischeDuengeberechnung::weitermitmanuell);
    const std::pair<const char*, QString> knoepfe[4] = {{"neu", QStringLiteral("&Neu")},
                                                        {"drucken", QStringLiteral("&Drucken")},
                                                        {"hilfe", QStringLiteral("&Hilfe")},
                                                        {"beenden", QStringLiteral("&Schließen")}};
    auto* kl = new QHBoxLayout;
    kl->addWidget(sollnaehrstoffeladen_);
    kl->addWidget(weitermitmanuell_);
    QPushButton* b[4];
    for (int k = 0; k < 4; ++k) {
        b[k] = new QPushButton(knoepfe[k].second);
        b[k]->setObjectName(QLatin1String(knoepfe[k].first));
        kl->addWidget(b[k]);
    }
    // None of the buttons becomes a default button, so Return in a field triggers none of them.
    for (QPushButton* k : {sollnaehrstoffeladen_, weitermitmanuell_, b[0], b[1], b[2], b[3]}) k->setAutoDefault(false);
    // These buttons are hidden while the window image is printed and shown again afterwards.
    druckknoepfe_ = {b[1], b[0], b[2], b[3], sollnaehrstoffeladen_, weitermitmanuell_};
    // Neu clears the choices and targets and recalculates; the reset that follows drops any typing
    // mark.
    connect(b[0], &QPushButton::clicked, this, [this] {
        mischungzuruecksetzen();
        eingabegeaendert_ = -1;
    });
    connect(b[1], &QPushButton::clicked, this, [this] {
        for (auto* k : druckknoepfe_) k->hide();
        fensterbilddrucken(this);
        for (auto* k : druckknoepfe_) k->show();
    });
    connect(b[2], &QPushButton::clicked, this,
            [this] { hilfezeigen(QStringLiteral("D_AutomatischeDüngeberechnung"), this); });
    // Schließen closes the dialog through accept.
    connect(b[3], &QPushButton::clicked, this, &QDialog::accept);

    auto* ziele = new QHBoxLayout;
    ziele->addWidget(soll);
    ziele->addWidget(toleranz);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(rahmen);
    haupt->addLayout(ziele);
    haupt->addLayout(optimierung);
    haupt->addLayout(kl);
    steuerelementeeinrichten();
}

void D_AutomatischeDuengeberechnung::laden() {
    // Keeps mischungoptimieren from running until the window is set up.
    listenbereit_ = false;
    komduopti_->clear();
    for (const QString& n : naehrstoffe) komduopti_->addItem(n);
    for (int i = 0; i < 5; ++i) {
        // Every number cell starts as zero text; cost cells and sums are 9 wide, the other cells
        // 7.
        for (QLabel* l : {bezkost_[i], bezmenge_[i]}) l->setText(spalte(7, 0));
        for (QLabel* l : naehrstoff_[i]) l->setText(spalte(7, 0));
        bezgeskost_[i]->setText(spalte(9, 0));
    }
    for (QLabel* l : bezsumme_) l->setText(spalte(9, 0));
    komduopti_->setCurrentIndex(0);
    eingabegeaendert_ = -1;
    // mischungzuruecksetzen sets listenbereit_ itself and recalculates once with nothing chosen;
    // the second reset clears any mark set during that run.
    mischungzuruecksetzen();
    eingabegeaendert_ = -1;
    listenbereit_ = true;
    // The load button is enabled only when the file of the last calculation exists in the program
    // path.
    sollnaehrstoffeladen_->setEnabled(QFile::exists(programmpfad + QStringLiteral("Werte_letzte_Düngeberechnung.txt")));
    aktivieren();
}

void D_AutomatischeDuengeberechnung::aktivieren() { normalzeiger(); }

void D_AutomatischeDuengeberechnung::mischungzuruecksetzen() {
    // Stops any recalculation while the combo boxes are half filled.
    listenbereit_ = false;
    const QStringList mittel = duengemittelnamen();
    for (QComboBox* k : kom_) {
        k->clear();
        // Each list starts with an empty entry, and index -1 shows no selection; both count as not
        // chosen in mischungoptimieren.
        k->addItem(QString());
        k->addItems(mittel);
        k->setCurrentIndex(-1);
    }
    listenbereit_ = true;
    // Targets are reset to zero before the single recalculation.
    for (QLineEdit* t : t_) t->setText(QStringLiteral("0.00"));
    mischungoptimieren();
}

void D_AutomatischeDuengeberechnung::mischungoptimieren() {
    // Does nothing while the lists are being refilled.
    if (!listenbereit_) return;
    std::array<float, 6> soll{};
    for (int n = 0; n < 6; ++n) soll[n] = punktzahl(t_[n]->text());
    for (int i = 0; i < 5; ++i) {
        // Every run starts from empty slots, so a row without a choice keeps default data and is
        // marked as not chosen.
        slots_[i] = Mischungsslot();
        slots_[i].gewaehlt = !kom_[i]->currentText().trimmed().isEmpty();
        if (slots_[i].gewaehlt) mischungsslotlesen(datenbank, kom_[i]->currentText().trimmed(), slots_[i]);
    }
    // The qualified name calls the free optimiser, not this method. It receives the targets, the
    // slots, the nutrient index and whether the tolerance adjustment is wanted.
    ergebnis_ = ::mischungoptimieren(soll, slots_, komduopti_->currentIndex(), konabgleich_->isChecked());
    ergebnisanzeigen();
    // ergebnisanzeigen clears the deviation of every zero target, so this counts the non-zero
    // targets; handing over to the manual window needs at least two.
    int ziele = 0;
    for (QLabel* l : beztoleranz_)
        if (!l->text().isEmpty()) ++ziele;
    weitermitmanuell_->setEnabled(ziele >= 2);
}

void D_AutomatischeDuengeberechnung::ergebnisanzeigen() {
    float preise = 0, mengen = 0, kosten = 0;
    int gewaehlt = 0;
    for (int i = 0; i < 5; ++i) {
        // Prices come from the slot data; amounts, costs and nutrient amounts come from the
        // result.
        zeigen(bezkost_[i], 7, slots_[i].kostenjedt);
        zeigen(bezmenge_[i], 7, ergebnis_.mengen[i]);
        zeigen(bezgeskost_[i], 9, ergebnis_.gesamtkosten[i]);
        for (int n = 0; n < 6; ++n) zeigen(naehrstoff_[i][n], 9, ergebnis_.naehrstoffmengen[i][n]);
        preise += slots_[i].kostenjedt;
        mengen += ergebnis_.mengen[i];
        kosten += ergebnis_.gesamtkosten[i];
        if (slots_[i].gewaehlt) ++gewaehlt;
    }
    // The price sum cell shows the average price of the chosen fertilisers, for example prices 20
    // and 30 with two chosen give 25. With none chosen, it shows the plain total.
    zeigen(bezsumme_[0], 7, gewaehlt > 0 ? preise / static_cast<float>(gewaehlt) : preise);
    zeigen(bezsumme_[1], 7, mengen);
    zeigen(bezsumme_[2], 9, kosten);
    // The nutrient sums show the total supply from the result.
    for (int n = 0; n < 6; ++n) zeigen(bezsumme_[3 + n], 9, ergebnis_.zufuhr[n]);
    for (int n = 0; n < 6; ++n) {
        // A zero target shows no deviation.
        if (punktzahl(t_[n]->text()) == 0) {
            beztoleranz_[n]->clear();
            continue;
        }
        // The deviation is shown trimmed; a negative value is coloured dark red and any other
        // value dark blue.
        const QString text = spalte(7, ergebnis_.abweichungen[n]).trimmed();
        beztoleranz_[n]->setText(text);
        beztoleranz_[n]->setStyleSheet(punktzahl(text) < 0 ? QStringLiteral("color: rgb(128, 0, 0)")
                                                           : QStringLiteral("color: rgb(0, 0, 128)"));
    }
}

void D_AutomatischeDuengeberechnung::sollwerteeinlesen() {
    QStringList zeilen;
    // A file with fewer than six lines is treated as unreadable too.
    if (!textdateilesen(programmpfad + QStringLiteral("Werte_letzte_Düngeberechnung.txt"), zeilen) ||
        zeilen.size() < 6) {
        meldung(QStringLiteral("Die Datei ") + programmpfad +
                QStringLiteral("Werte_letzte_Düngeberechnung.txt kann nicht gelesen werden."));
        return;
    }
    for (int n = 0; n < 6; ++n) {
        const float dt = zahlausstring(zeilen[n]) / 100.0f;
        t_[n]->setText(spalte(8, dt).trimmed());
    }
    mischungoptimieren();
}

void D_AutomatischeDuengeberechnung::weitermitmanuell() {
    float maximum = 0;
    for (float m : ergebnis_.mengen) maximum = std::max(maximum, m);
    // The largest amount of any row decides; above 640 dt the manual calculation cannot take the
    // mix, so nothing is written.
    if (maximum > 640) {
        meldung(
            QStringLiteral("Eine manuelle Weiterbearbeitung des Düngers ist nicht möglich, weil in der manuellen "
                           "Düngemittelberechnung nur 640 dt je Düngemittel akzepiert werden."));
        return;
    }
    Mischungsdatei m;
    m.maximum = spalte(7, maximum);
    for (int i = 0; i < 5; ++i) {
        // The index counts the leading empty entry of each list.
        m.positionen[i] = kom_[i]->currentIndex();
        m.mengen[i] = bezmenge_[i]->text();
    }
    // The manual window is opened only after the hand-over file was written.
    if (!uebergabeschreiben(m)) {
        meldung(QStringLiteral("Die Datei ") + uebergabedatei() + QStringLiteral(" konnte nicht geschrieben werden."));
        return;
    }
    D_ManuelleDuengeberechnung manuell(this);
    // The manual window is loaded first, then given the target texts from the fields, then shown
    // modally.
    manuell.laden();
    std::array<QString, 6> ziele;
    for (int n = 0; n < 6; ++n) ziele[n] = t_[n]->text();
    manuell.sollwertesetzen(ziele);
    zeigemodal(&manuell, this);
}

bool D_AutomatischeDuengeberechnung::eventFilter(QObject* obj, QEvent* ev) {
    // Only key presses in the six target fields are handled here.
    if (ev->type() == QEvent::KeyPress && std::find(std::begin(t_), std::end(t_), obj) != std::end(t_)) {
        // A typing key marks the input as changed, so leaving the field recalculates.
        if (tipptaste(ev)) eingabegeaendert_ = 1;
        // The event is consumed when dezimalpunkt handles the key; everything else goes to the
        // base class.
        if (dezimalpunkt(obj, ev)) return true;
    }
    return TevFenster::eventFilter(obj, ev);
}
