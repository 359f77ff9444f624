/*
 * A dialog that works out a vehicle's or machine's costs from fifteen input boxes. It shows the
 * cost per hour of three operating materials and seven cost rows, each per year and per hour.
 * Leaving any box recomputes everything through maschinenkostenberechnen, passing the index of the
 * box that was left. The dialog then writes back any boxes the calculation changed and fills the
 * result labels. The third button stores the total cost per hour in uebergabetext before
 * accepting, so the caller can read it after the dialog closes. aktivieren clears that text again.
 */
#include "masterdata/E_Maschinenkosten.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/H_Hilfe.h"
#include "core/globale.h"
#include "core/routinen.h"

namespace {
// Result cells are right-aligned sunken panels that only the calculation writes to; the user
// cannot edit them.
QLabel* ergebnislabel(const QString& name, QWidget* eltern) {
    auto* l = new QLabel(eltern);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}
}  // namespace

E_Maschinenkosten::E_Maschinenkosten(QWidget* parent) : TevFenster(QStringLiteral("E_Maschinenkosten"), parent) {
    setWindowTitle(QStringLiteral("Fahrzeug- und Maschinenkosten"));
    auto* haupt = new QVBoxLayout(this);

    // t_ holds the boxes in index order: 0 to 8 are the base data and 9 to 14 are the consumption
    // and price pairs of the operating materials. Boxes 6 (useful life in years) and 8 (yearly
    // hours) accept only digits, and the others accept number characters.
    for (int i = 0; i < 15; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("t(%1)").arg(i));
        e->setAlignment(Qt::AlignRight);
        tastenfiltersetzen(e, (i == 6 || i == 8) ? Tastenfilter::Ziffern : Tastenfilter::Zahlzeichen);
        // The box's own index is captured, so the calculation knows which value the user has just
        // entered.
        beimverlassen(e, [this, i] { neuberechnen(i); });
        t_ << e;
    }

    auto* grund = new QGroupBox(QStringLiteral("Grund-Daten"), this);
    auto* g = new QGridLayout(grund);
    const QStringList grundtexte = {
        QStringLiteral("Anschaffungskosten:"),
        QStringLiteral("Davon (von den Anschaffungskosten) finanziert über Kredit/Darlehn:"),
        QStringLiteral("Restwert nach der Nutzungszeit (siehe weiter unten):"),
        QStringLiteral("Kredit-Zinssatz in %:"),
        QStringLiteral("Spar-Zinssatz i n %:"),
        QStringLiteral("Versicherung / Steuer / Sonstige fixe Kosten (je Jahr):"),
        QStringLiteral("Nutzungsdauer in Jahren:"),
        QStringLiteral("Reperaturkosten / Instandhaltungskosten je Jahr:"),
        QStringLiteral("Jährliche Nutzung in Stunden:")};
    // Grid row i pairs base-data text i with box t_[i], so the order of grundtexte must match the
    // box indices.
    for (int i = 0; i < 9; ++i) {
        auto* l = new QLabel(grundtexte[i], grund);
        l->setBuddy(t_[i]);
        g->addWidget(l, i, 0);
        g->addWidget(t_[i], i, 1);
    }
    auto* hinweis = new QLabel(
        QStringLiteral("Tabellen mit den Kostensätzen nahezu aller Fahrzeuge und Maschinen und mit dem Schlüssel, nach "
                       "dem die Reparaturkosten berechnet werden, veröffentlichen die landwirtschaftlichen "
                       "Beratungs- und Fachorganisationen."),
        grund);
    hinweis->setObjectName(QStringLiteral("Label1(24)"));
    hinweis->setWordWrap(true);
    hinweis->setMinimumHeight(hinweis->fontMetrics().height() * 3 + 4);
    g->addWidget(hinweis, 9, 0, 1, 2);
    haupt->addWidget(grund);

    auto* stoffe = new QGroupBox(QStringLiteral("Betriebsstoffe"), this);
    auto* b = new QGridLayout(stoffe);
    b->addWidget(new QLabel(QStringLiteral("Verbrauch je h"), stoffe), 0, 1);
    b->addWidget(new QLabel(QStringLiteral("Kosten je Einh."), stoffe), 0, 2);
    b->addWidget(new QLabel(QStringLiteral("Kosten je h"), stoffe), 0, 3);
    const QStringList stofftexte = {QStringLiteral("Benzin/Diesel"), QStringLiteral("Öl"), QStringLiteral("Strom")};
    for (int r = 0; r < 3; ++r) {
        b->addWidget(new QLabel(stofftexte[r], stoffe), r + 1, 0);
        // Row r takes t_[9 + 2r] as consumption per hour and t_[10 + 2r] as cost per unit. The oil
        // row (r = 1), for example, uses t_[11] and t_[12].
        b->addWidget(t_[9 + 2 * r], r + 1, 1);
        b->addWidget(t_[10 + 2 * r], r + 1, 2);
        bezverbrauch_ << ergebnislabel(QStringLiteral("bezverbrauch(%1)").arg(r), stoffe);
        b->addWidget(bezverbrauch_.last(), r + 1, 3);
    }
    haupt->addWidget(stoffe);

    auto* kosten = new QGroupBox(QStringLiteral("Kostenberechnung"), this);
    auto* k = new QGridLayout(kosten);
    k->addWidget(new QLabel(QStringLiteral("Kosten je Jahr"), kosten), 0, 1);
    k->addWidget(new QLabel(QStringLiteral("Kosten je h"), kosten), 0, 2);
    const QStringList kostentexte = {QStringLiteral("Abschreibungen"),
                                     QStringLiteral("Zinskosten für Kreditzins"),
                                     QStringLiteral("Zinskosten für Sparzins (verlorener Zins)"),
                                     QStringLiteral("Weitere Kosten (Versicherung / Steuer / Fixe Kosten)"),
                                     QStringLiteral("Reperatur- und Wartungskosten"),
                                     QStringLiteral("Kosten für Betriebsstoffe"),
                                     QStringLiteral("Gesamtkosten")};
    // Row 6 is the total, and its per-hour cell bezh_[6] is the value the accept button hands
    // over.
    for (int r = 0; r < 7; ++r) {
        k->addWidget(new QLabel(kostentexte[r], kosten), r + 1, 0);
        bezjahr_ << ergebnislabel(QStringLiteral("bezjahr(%1)").arg(r), kosten);
        bezh_ << ergebnislabel(QStringLiteral("bezh(%1)").arg(r), kosten);
        k->addWidget(bezjahr_.last(), r + 1, 1);
        k->addWidget(bezh_.last(), r + 1, 2);
    }
    haupt->addWidget(kosten);

    auto* knoepfe = new QHBoxLayout;
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("comhilfe"));
    auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    schliessen->setObjectName(QStringLiteral("cmdschließen(0)"));
    auto* uebernehmen = new QPushButton(QStringLiteral("Schließen und &Kosten je h übernehmen"), this);
    uebernehmen->setObjectName(QStringLiteral("cmdschließen(1)"));
    // With autoDefault off, Enter in an input box presses none of the three buttons.
    for (QPushButton* p : {hilfe, schliessen, uebernehmen}) {
        p->setAutoDefault(false);
        knoepfe->addWidget(p);
    }
    haupt->addLayout(knoepfe);
    connect(hilfe, &QPushButton::clicked, this, [this] { hilfezeigen(QStringLiteral("E_Maschinenkosten"), this); });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    connect(uebernehmen, &QPushButton::clicked, this, [this] {
        // The text is copied before accept(), so it is already set when the dialog's exec returns.
        uebergabetext = bezh_[6]->text();
        accept();
    });

    // Only the starting texts are set here; the result labels stay empty until laden runs the
    // first calculation.
    const Maschinenkosten start = Maschinenkosten::startwerte();
    for (int i = 0; i < 15; ++i) t_[i]->setText(start.t[i]);
}

void E_Maschinenkosten::laden() {
    steuerelementeeinrichten();
    aktivieren();
}

void E_Maschinenkosten::aktivieren() {
    // Index 0 is passed as the box that was left, so the calculation starts from the current
    // texts.
    neuberechnen(0);
    uebergabetext.clear();
}

// The box texts are copied into a Maschinenkosten, which maschinenkostenberechnen may adjust while
// it fills in the results.
void E_Maschinenkosten::neuberechnen(int verlassen) {
    Maschinenkosten m;
    for (int i = 0; i < 15; ++i) m.t[i] = t_[i]->text();
    maschinenkostenberechnen(m, verlassen);
    // Only boxes whose text changed are rewritten, so the boxes left alone are not reset.
    for (int i = 0; i < 15; ++i)
        if (t_[i]->text() != m.t[i]) t_[i]->setText(m.t[i]);
    for (int i = 0; i < 3; ++i) bezverbrauch_[i]->setText(m.bezverbrauch[i]);
    // Each cost row fills both its per-year cell and its per-hour cell.
    for (int i = 0; i < 7; ++i) {
        bezjahr_[i]->setText(m.bezjahr[i]);
        bezh_[i]->setText(m.bezh[i]);
    }
}
