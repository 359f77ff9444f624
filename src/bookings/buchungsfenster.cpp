// The booking-window base: the window's life. The constructor builds the fixed frame (field head,
// entry frame, cost panel, distribution boxes, buttons); laden() opens the connection, fills the
// lists and runs aktivieren(), which shows the booking or the defaults; schliessen() closes.
// The parts stand beside it: buchungsfenster_rahmen.cpp (the helpers that lay out the entry
// frame, the box texts and their leave handling), buchungsfenster_einsatz.cpp (the work block and
// the cost panel), buchungsfenster_produkte.cpp (products and master data),
// buchungsfenster_verteilung.cpp (the checks and the distribution over the marked fields),
// buchungsfenster_auflagen.cpp (protection areas, yearly maximum, waiting time) and
// buchungsfenster_speichern.cpp (the save).
#include "bookings/buchungsfenster.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "bookings/buchungsfensterteile.h"
#include "bookings/buchungsliste.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/routinen.h"
#include "platform/kalender.h"
#include "platform/katalog.h"

QString Buchungsfenster::Zielfeld::zelle(const QString& spalte) const {
    Feldliste* fl = hauptfenster();
    return fl && zeile > 0 ? fl->zelle(spalte, zeile) : QString();
}

Buchungsfenster::Buchungsfenster(Beschreibung b, QWidget* parent) : TevFenster(b.name, parent), b_(std::move(b)) {
    setWindowTitle(b_.titel);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* haupt = new QVBoxLayout(this);
    haupt->setSpacing(4);

    // The field head: labels only, filled from the main list's current row.
    const Schlagkopf kopf = schlagkopfbauen(this);
    bezschlag_ = kopf.bezschlag;
    haupt->addWidget(kopf.rahmen);

    auto* mitte = new QHBoxLayout;
    rahmen_ = new QGroupBox(b_.rahmentitel, this);
    rahmen_->setObjectName(QStringLiteral("Frame1"));
    raster_ = new QGridLayout(rahmen_);
    raster_->setVerticalSpacing(3);
    raster_->setContentsMargins(6, 4, 6, 4);
    raster_->setColumnStretch(5, 1);  // the columns of boxes stay together at the left
    links_ = new QVBoxLayout;
    links_->addWidget(rahmen_, 1);
    mitte->addLayout(links_, 1);

    // The cost panel: row 0 the products, 1 vehicles, 2 machines, 3 labour, 4 the total; a
    // sixth row (5) stands below row 0 where the window has one. A window may put a panel of its
    // own above it (ueberdenkosten).
    rechts_ = new QVBoxLayout;
    auto* kosten = new QHBoxLayout;
    rechts_->addLayout(kosten, 1);
    mitte->addLayout(rechts_);
    QFont fest(QStringLiteral("Courier New"));
    fest.setStyleHint(QFont::TypeWriter);
    const bool zeile5 = !b_.zeile5spalten[0].isEmpty();
    const std::vector<int> folge = zeile5 ? std::vector<int>{0, 5, 1, 2, 3, 4} : std::vector<int>{0, 1, 2, 3, 4};
    for (int s = 0; s < 2; ++s) {
        auto* g = new QGroupBox(s == 0 ? QStringLiteral("Kosten je ha") : QStringLiteral("Kosten Gesamt"), this);
        g->setObjectName(s == 0 ? QStringLiteral("Frame3") : QStringLiteral("Frame4"));
        auto* v = new QVBoxLayout(g);
        auto& labels = s == 0 ? bezkostenha_ : bezkosten_;
        auto kostenlabel = [&](const QString& name, bool fett) {
            auto* l = new QLabel(QStringLiteral("0,00"), g);
            l->setObjectName(name);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QFont f = fest;
            f.setBold(fett);
            l->setFont(f);
            l->setMinimumWidth(95);
            return l;
        };
        for (int z : folge) {
            // Without the work block the panel shows its first rows only, the last in bold.
            labels[z] =
                kostenlabel((s == 0 ? QStringLiteral("bezkostenha(%1)") : QStringLiteral("bezkosten(%1)")).arg(z),
                            z == std::min(b_.kostenzeilen, 5) - 1);
            labels[z]->setVisible(z < b_.kostenzeilen || z == 5);
            v->addStretch(z == 0 ? 2 : 3);
            v->addWidget(labels[z]);
        }
        if (b_.einnahmen) {
            auto* text = new QLabel(QStringLiteral("= Einnahme von:"), g);
            text->setObjectName(s == 0 ? QStringLiteral("bez(42)") : QStringLiteral("bez(40)"));
            QLabel* l = kostenlabel(s == 0 ? QStringLiteral("bez(43)") : QStringLiteral("bez(41)"), true);
            (s == 0 ? bezeinnahmeha_ : bezeinnahme_) = l;
            v->addSpacing(6);
            v->addWidget(text);
            v->addWidget(l);
        }
        v->addStretch(1);
        kosten->addWidget(g);
    }
    haupt->addLayout(mitte, 1);

    auto* unten = new QHBoxLayout;
    auto* verteilen = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        konverteilen_[i] = new QCheckBox(i == 0 ? b_.verteilen0 : b_.verteilen1, this);
        konverteilen_[i]->setObjectName(QStringLiteral("konverteilen(%1)").arg(i));
        konverteilen_[i]->setVisible(false);
        verteilen->addWidget(konverteilen_[i]);
        // Ticking one unticks the other; unticking leaves the other alone.
        connect(konverteilen_[i], &QCheckBox::clicked, this, [this, i](bool an) {
            if (an) konverteilen_[1 - i]->setChecked(false);
        });
    }
    unten->addLayout(verteilen);
    unten->addStretch();
    const Okknoepfe knoepfe = okknoepfebauen(this, unten, [this](int i) { speichern(i); });
    ok_ = knoepfe.ok;
    abbrechen_ = knoepfe.abbrechen;
    connect(abbrechen_, &QPushButton::clicked, this, &Buchungsfenster::schliessen);
    haupt->addLayout(unten);

    calender_ = kalenderknopf(this);
    connect(calender_, &QToolButton::clicked, this, &Buchungsfenster::kalenderzeigen);
    calend_ = kalenderbauen(this, [this] { return t_.value(kalenderziel_); });
}

void Buchungsfenster::ueberdenkosten(QWidget* panel) { rechts_->insertWidget(0, panel); }

bool Buchungsfenster::neumodus() const { return bearbeitungsmodus == QStringLiteral("Neu"); }

bool Buchungsfenster::einrichten() {
    if (eingerichtet_) return false;
    eingerichtet_ = true;
    steuerelementeeinrichten();
    if (b_.hintergrund.isValid())
        for (QGroupBox* g : findChildren<QGroupBox*>()) {
            g->setAutoFillBackground(true);
            farbesetzen(g, QPalette::Window, b_.hintergrund);
        }
    QList<QWidget*> kette = tabfolge_;
    for (int k : b_.knopffolge) {
        if (k >= 0 && k <= 2) kette << ok_[k];
        if (k == 3 || k == 4) kette << konverteilen_[k - 3];
        if (k == 5) kette << abbrechen_;
        if (k == 6) kette << nachknoepfen_;
    }
    for (QPushButton* k : rahmen_->findChildren<QPushButton*>()) kette << k;
    for (int i = 1; i < kette.size(); ++i) setTabOrder(kette[i - 1], kette[i]);
    return true;
}

void Buchungsfenster::laden() {
    einrichten();
    db_ = Datenbank::oeffnen(datenbankpfad);
    listenfuellen();
    calend_->setSelectedDate(datumausText(tagesdatum));
    aktivieren();
}

void Buchungsfenster::aktivieren() {
    Feldliste* fl = hauptfenster();
    schlagkopffuellen(bezschlag_);
    setzetz(0, bezschlag_[3]->text());
    konverteilen_[0]->setVisible(false);
    konverteilen_[1]->setVisible(false);

    if (neumodus()) {
        if (t(0).isEmpty()) setzet(0, tagesdatum);
        setzet(b_.jahrfeld, QString());
        neuleeren();
        for (int i = 1; i < b_.zahlfelder; ++i) {
            const int stellen = b_.stellen.value(i, 2);
            QString null = QStringLiteral("0");
            setzetz(i, stellen < 0 ? null : zahlformatieren(null, stellen));
        }
        for (int i = 0; i < b_.kombifelder; ++i) setzekom(i, QString());
        if (b_.neukosten) kostenberechnen();  // the panel follows the emptied boxes
        ok_[1]->setVisible(false);
        if (fl && fl->markiertanzahl() > 1) {
            konverteilen_[0]->setVisible(true);
            konverteilen_[1]->setVisible(true);
        }
    } else {
        Buchungsliste* liste = offenebuchungsliste();
        aenderungsid_ = liste ? liste->aktuellebuchung() : 0;
        const Tabelle* tab = Katalog::tabelle(b_.tabelle);
        Datensatzgruppe rs =
            db_.abfrage(QStringLiteral("select * from \"%1\" where ID = ?").arg(tab->name), {Wert(aenderungsid_)});
        if (rs.eof()) aenderungsid_ = 0;
        auto wert = [&](const QString& spalte) { return rs.eof() || spalte.isEmpty() ? Wert() : rs.feld(spalte); };
        for (const Feld& f : b_.felder) {
            const Wert w = wert(f.spalte);
            switch (f.art) {
                case Feld::Art::Text:
                    setzet(f.index, feldtext(w));
                    break;
                case Feld::Art::Kombi:
                    setzekom(f.index, feldtext(w));
                    break;
                case Feld::Art::Zahl: {
                    const int stellen = f.index == 0 ? 4 : b_.stellen.value(f.index, 2);
                    setzetz(f.index, stellen < 0 ? feldtext(w) : zahlformatieren(w, stellen));
                    break;
                }
            }
        }
        for (int z = 0; z < 5; ++z)
            kostenzeigen(z, zahlformatieren(wert(b_.kostenspaltenha[z]), 2),
                         zahlformatieren(wert(b_.kostenspalten[z]), 2));
        if (bezkosten_[5])
            kostenzeigen(5, zahlformatieren(wert(b_.zeile5spalten[0]), 2),
                         zahlformatieren(wert(b_.zeile5spalten[1]), 2));
        faerben();
        aendernfuellen(rs);
        ok_[1]->setVisible(true);
    }
    if (QLineEdit* e = t_.value(0)) e->setFocus(Qt::OtherFocusReason);
}

void Buchungsfenster::schliessen() {
    db_.schliessen();
    reject();
}
