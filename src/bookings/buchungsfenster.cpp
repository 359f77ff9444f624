#include "bookings/buchungsfenster.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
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
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "bookings/buchungsfensterteile.h"
#include "bookings/buchungsliste.h"
#include "bookings/buchungsjournal.h"
#include "bookings/lagerabgang.h"
#include "bookings/pfschutzpruefungen.h"
#include "core/hauptfenster.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "masterdata/fehlendestammdaten.h"
#include "masterdata/stammsatzfenster.h"
#include "platform/katalog.h"
#include "core/einstellung.h"

namespace {

const QColor dunkelrot(128, 0, 0);
const QColor marineblau(0, 0, 128);

void farbesetzen(QWidget* w, QPalette::ColorRole rolle, const QColor& farbe) {
    QPalette p = w->palette();
    p.setColor(rolle, farbe);
    w->setPalette(p);
}

}  // namespace

QString Buchungsfenster::Zielfeld::zelle(const QString& spalte) const {
    Feldliste* fl = hauptfenster();
    return fl && zeile > 0 ? fl->zelle(spalte, zeile) : QString();
}

void Buchungsfenster::fuenfproduktesetzen(Beschreibung& b) {
    using F = Feld::Art;
    b.jahrfeld = 1;
    b.zahlfelder = 30;
    b.stellen.insert(21, -1);  // person counts
    b.stellen.insert(22, -1);
    b.kombilaenge.insert(11, 30);  // the remark
    b.einsatz = {11, 12, {5, 6}, {13, 14}, {15, 16}, {7, 8}, {17, 18}, {19, 20}, {9, 10}, {21, 22}, {23, 24}};
    b.paare = {{1, 6}, {2, 7}, {3, 8}, {4, 9}, {5, 10}, {11, 12}};
    b.produkte = {0, 1, 2, 3, 4};
    for (int n = 1; n <= 5; ++n) b.preise.push_back({n + 24, n, n + 5});
    b.kostenspalte = QStringLiteral("Kosten_%1");
    b.picklisten = {{11, QStringLiteral("Liste_Bemerkungen")}, {12, QStringLiteral("Liste_Stadium")}};
    b.felder.push_back({F::Text, 0, QStringLiteral("Datum")});
    b.felder.push_back({F::Zahl, 0, QStringLiteral("Fläche_ha")});
    b.felder.push_back({F::Text, 1, QStringLiteral("Jahr")});
    b.felder.push_back({F::Kombi, 11, QStringLiteral("Bemerkung")});
    b.felder.push_back({F::Kombi, 12, QStringLiteral("Stadium")});
}

void Buchungsfenster::einsatzspaltensetzen(Beschreibung& b) {
    using F = Feld::Art;
    const Einsatzindizes& e = b.einsatz;
    b.felder.push_back({F::Zahl, e.arbeitszeitha, QStringLiteral("Arbeitszeit_ha")});
    b.felder.push_back({F::Zahl, e.arbeitszeit, QStringLiteral("Arbeitszeit")});
    for (int n = 0; n < 2; ++n) {
        const QString nr = QString::number(n + 1);
        b.felder.push_back({F::Kombi, e.fahrzeug[n], QStringLiteral("Kfz_") + nr});
        b.felder.push_back({F::Zahl, e.fahrzeugha[n], QStringLiteral("Kfz_%1_Kost_je_ha").arg(nr)});
        b.felder.push_back({F::Zahl, e.fahrzeugh[n], QStringLiteral("Kfz_%1_Kost_je_h").arg(nr)});
        b.felder.push_back({F::Kombi, e.maschine[n], QStringLiteral("Maschine_") + nr});
        b.felder.push_back({F::Zahl, e.maschineha[n], QStringLiteral("Masch_%1_Kost_je_ha").arg(nr)});
        b.felder.push_back({F::Zahl, e.maschineh[n], QStringLiteral("Masch_%1_Kost_je_h").arg(nr)});
        b.felder.push_back({F::Kombi, e.person[n], QStringLiteral("Arbeitskraft_") + nr});
        b.felder.push_back({F::Zahl, e.anzahl[n], QStringLiteral("Anzahl_") + nr});
        b.felder.push_back({F::Zahl, e.lohn[n], QStringLiteral("Lohn_%1_je_h").arg(nr)});
    }
    const QStringList jeha = {"KfzKosten_ha", "MaschKosten_ha", "Arbeitskosten_ha", "Gesamtkosten_ha"};
    const QStringList gesamt = {"KfzKosten_G", "Maschkosten_G", "Arbeitskosten_G", "Gesamtkosten"};
    for (int z = 1; z < 5; ++z) {
        b.kostenspaltenha[z] = jeha[z - 1];
        b.kostenspalten[z] = gesamt[z - 1];
    }
}

void Buchungsfenster::produktspaltensetzen(Beschreibung& b, const QString& preisspalte) {
    using F = Feld::Art;
    for (size_t n = 0; n < b.preise.size() && n < b.produkte.size(); ++n) {
        const auto [preis, jeha, menge] = b.preise[n];
        const QString nr = QString::number(n + 1);
        b.felder.push_back({F::Kombi, b.produkte[n], QStringLiteral("Mittel_") + nr});
        b.felder.push_back({F::Zahl, jeha, QStringLiteral("Menge_%1_ha").arg(nr)});
        b.felder.push_back({F::Zahl, menge, QStringLiteral("Menge_") + nr});
        b.felder.push_back({F::Zahl, preis, preisspalte.arg(nr)});
    }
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

    calender_ = new QToolButton(this);
    calender_->setObjectName(QStringLiteral("calender(0)"));
    calender_->setText(QStringLiteral("..."));
    calender_->setFocusPolicy(Qt::NoFocus);
    connect(calender_, &QToolButton::clicked, this, &Buchungsfenster::kalenderzeigen);
    calend_ = kalenderbauen(this, [this] { return t_.value(kalenderziel_); });
}

void Buchungsfenster::ueberdenkosten(QWidget* panel) { rechts_->insertWidget(0, panel); }

bool Buchungsfenster::neumodus() const { return bearbeitungsmodus == QStringLiteral("Neu"); }

// --- building ---------------------------------------------------------------------------------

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
    auto* k = new QToolButton(h);
    k->setObjectName(QStringLiteral("calender(%1)").arg(index));
    k->setText(QStringLiteral("..."));
    k->setFocusPolicy(Qt::NoFocus);
    connect(k, &QToolButton::clicked, this, [this, e, index] {
        kalenderziel_ = index;
        kalenderumschalten(calend_, e->mapTo(this, QPoint(e->width() + 30, 0)));
    });
    hl->addWidget(e);
    hl->addWidget(k);
    hl->addStretch();
    return h;
}

QPushButton* Buchungsfenster::knopf(const QString& name, const QString& text) {
    auto* k = new QPushButton(text, rahmen_);
    k->setObjectName(name);
    k->setAutoDefault(false);
    return k;
}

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
    raster_->addLayout(h, zeile_, 0, 1, -1);
    ++zeile_;
}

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

void Buchungsfenster::einsatzblock() {
    const Einsatzindizes& e = b_.einsatz;
    zeilehinzu({ueberschrift(QStringLiteral("Fahrzeuge:")), ueberschrift(QStringLiteral("Kosten/ha:")),
                ueberschrift(QStringLiteral("Kosten/h:"))});
    for (int n = 0; n < 2; ++n) {
        QComboBox* k = kombi(e.fahrzeug[n]);
        QLineEdit* ha = zahlfeld(e.fahrzeugha[n]);
        zeilehinzu({k, ha, zahlfeld(e.fahrzeugh[n])});
    }
    zeilehinzu({ueberschrift(QStringLiteral("Maschinen:")), ueberschrift(QStringLiteral("Kosten/ha:")),
                ueberschrift(QStringLiteral("Kosten/h:"))});
    for (int n = 0; n < 2; ++n) {
        QComboBox* k = kombi(e.maschine[n]);
        QLineEdit* ha = zahlfeld(e.maschineha[n]);
        zeilehinzu({k, ha, zahlfeld(e.maschineh[n])});
    }
    zeilehinzu({ueberschrift(QStringLiteral("Personen:")), ueberschrift(QStringLiteral("Anzahl:")),
                ueberschrift(QStringLiteral("Lohn/h:"))});
    for (int n = 0; n < 2; ++n) {
        QComboBox* k = kombi(e.person[n]);
        QLineEdit* anzahl = zahlfeld(e.anzahl[n]);
        auto* h = new QWidget(rahmen_);
        auto* hl = new QHBoxLayout(h);
        hl->setContentsMargins(0, 0, 0, 0);
        hl->addWidget(anzahl);
        hl->addWidget(new UpDown(n + 1, anzahl, 0, 999, h));
        hl->addStretch();
        zeilehinzu({k, h, zahlfeld(e.lohn[n])});
    }
}

void Buchungsfenster::produktblock(const QStringList& ueberschriften) {
    QList<QWidget*> kopf;
    for (const QString& u : ueberschriften) kopf << ueberschrift(u);
    zeilehinzu(kopf);
    for (size_t n = 0; n < b_.produkte.size() && n < b_.preise.size(); ++n) {
        QComboBox* k = kombi(b_.produkte[n]);
        QLineEdit* jeha = zahlfeld(b_.preise[n][1]);
        QLineEdit* menge = zahlfeld(b_.preise[n][2]);
        zeilehinzu({k, jeha, menge, zahlfeld(b_.preise[n][0])});
    }
}

QPushButton* Buchungsfenster::anbauplanknopf(const QString& hinweis, const QString& spalte, const QString& produkte,
                                             const QString& leermeldung) {
    QPushButton* abp = knopf(QStringLiteral("cmdanbauplan"), QStringLiteral("ABP"));
    abp->setToolTip(hinweis);
    abp->setMaximumWidth(45);
    connect(abp, &QPushButton::clicked, this,
            [this, spalte, produkte, leermeldung] { anbauplanuebernehmen(spalte, produkte, leermeldung); });
    return abp;
}

void Buchungsfenster::einsatzlistenfuellen() {
    const Einsatzindizes& e = b_.einsatz;
    listefuellen(QStringLiteral("select Name_Person from StammPersonal"), {e.person[0], e.person[1]});
    listefuellen(QStringLiteral("select Fahrzeug from StammFahrzeug"), {e.fahrzeug[0], e.fahrzeug[1]});
    listefuellen(QStringLiteral("select Maschine from StammMaschine"), {e.maschine[0], e.maschine[1]});
}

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

// --- box texts --------------------------------------------------------------------------------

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
void Buchungsfenster::setzekom(int i, const QString& text) {
    QComboBox* k = kom_.value(i);
    if (!k || k->currentText() == text) return;
    const QSignalBlocker sperre(k);
    k->setCurrentIndex(-1);
    k->setEditText(text);
}
Wert Buchungsfenster::stammtext(int kombi) const { return feldtextsql(Wert(kom(kombi))); }
Wert Buchungsfenster::ganzzahlwert(int zahlfeld) const {
    return Wert(qint64(std::llround(zahlamanfang(tz(zahlfeld)))));
}
QString Buchungsfenster::kostenha(int zeile) const {
    const QLabel* l = zeile >= 0 && zeile < 6 ? bezkostenha_[zeile] : nullptr;
    return l ? l->text() : QString();
}
QString Buchungsfenster::kosten(int zeile) const {
    const QLabel* l = zeile >= 0 && zeile < 6 ? bezkosten_[zeile] : nullptr;
    return l ? l->text() : QString();
}
QString Buchungsfenster::einnahmeha() const { return bezeinnahmeha_ ? bezeinnahmeha_->text() : QString(); }
QString Buchungsfenster::einnahme() const { return bezeinnahme_ ? bezeinnahme_->text() : QString(); }
QString Buchungsfenster::produkt(int a, int b) const { return zahlformatieren(Wert(tzzahl(a) * tzzahl(b)), 2); }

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
    if (k->count() == 1) setzekom(kombi, k->itemText(0));
}

void Buchungsfenster::ressourcenuebernehmen(const Datensatzgruppe& rs, const QString& personal, const QString& anzahl,
                                            const QString& fahrzeug, const QString& maschine) {
    const Einsatzindizes& e = b_.einsatz;
    std::array<QString, 2> anzahlen;
    for (int n = 0; n < 2; ++n) {
        setzekom(e.person[n], feldtextsql(rs.feld(personal.arg(n + 1))));
        anzahlen[n] = feldtext(rs.feld(anzahl.arg(n + 1)));
        setzekom(e.fahrzeug[n], feldtextsql(rs.feld(fahrzeug.arg(n + 1))));
        setzekom(e.maschine[n], feldtextsql(rs.feld(maschine.arg(n + 1))));
    }
    for (int k : {e.fahrzeug[0], e.fahrzeug[1], e.maschine[0], e.maschine[1], e.person[0], e.person[1]})
        kostensaetzeholen(k);
    for (int n = 0; n < 2; ++n) setzetz(e.anzahl[n], anzahlen[n]);
    kostenberechnen();
}

void Buchungsfenster::listefuellen(const QString& sql, const QList<int>& boxen) {
    for (Datensatzgruppe rs = db_.abfrage(sql); !rs.eof(); rs.naechsterDatensatz()) {
        const QString w = feldtextsql(rs.feld(0));
        for (int i : boxen)
            if (QComboBox* k = kom_.value(i)) eintraghinzufuegen(k, w);
    }
}

// --- handlers ---------------------------------------------------------------------------------

void Buchungsfenster::formatieren(int index) {
    const int stellen = index == 0 ? 4 : b_.stellen.value(index, 2);
    if (stellen < 0) return;
    QString w = tz(index);
    setzetz(index, zahlformatieren(w, stellen));
}

void Buchungsfenster::zahlverlassen(int index) {
    formatieren(index);
    auto setzen = [this](int i, float wert) {
        const int stellen = i == 0 ? 4 : b_.stellen.value(i, 2);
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
    setzet(b_.jahrfeld, wirtschaftsjahr(datum, jahr, modus));
}

void Buchungsfenster::kostensaetzeholen(int index) {
    const Einsatzindizes& e = b_.einsatz;
    struct Art {
        const std::array<int, 2>& kombis;
        const std::array<int, 2>& erstes;
        const std::array<int, 2>& zweites;
        const char* sql;
        bool person;
    };
    const Art arten[] = {
        {e.fahrzeug, e.fahrzeugha, e.fahrzeugh,
         "select Fahrzeug, Kosten_ha, Kosten_h from StammFahrzeug where Fahrzeug = ?", false},
        {e.maschine, e.maschineha, e.maschineh,
         "select Maschine, Kosten_ha, Kosten_h from StammMaschine where Maschine = ?", false},
        {e.person, e.anzahl, e.lohn,
         "select Name_Person, Anzahl_Personen, Lohn_h from StammPersonal where Name_Person = ?", true},
    };
    for (const Art& a : arten)
        for (int n = 0; n < 2; ++n) {
            if (a.kombis[n] != index) continue;
            const QString name = kom(index);
            if (name.isEmpty()) {
                setzetz(a.erstes[n], a.person ? QStringLiteral("0") : QStringLiteral("0,00"));
                setzetz(a.zweites[n], QStringLiteral("0,00"));
                return;
            }
            Datensatzgruppe rs = db_.abfrage(QString::fromUtf8(a.sql), {feldtextsql(Wert(name))});
            if (rs.eof()) return;  // not in the master data: the rates stay
            setzetz(a.erstes[n], a.person ? feldtextsql(rs.feld(1)) : zahlformatieren(rs.feld(1), 2));
            setzetz(a.zweites[n], zahlformatieren(rs.feld(2), 2));
            return;
        }
}

Einsatzwerte Buchungsfenster::einsatzwerte() const {
    const Einsatzindizes& i = b_.einsatz;
    Einsatzwerte e;
    e.flaeche = tzzahl(0);
    e.arbeitszeitha = tzzahl(i.arbeitszeitha);
    e.arbeitszeit = tzzahl(i.arbeitszeit);
    for (int n = 0; n < 2; ++n) {
        e.fahrzeugha[n] = tzzahl(i.fahrzeugha[n]);
        e.fahrzeugh[n] = tzzahl(i.fahrzeugh[n]);
        e.maschineha[n] = tzzahl(i.maschineha[n]);
        e.maschineh[n] = tzzahl(i.maschineh[n]);
        e.anzahl[n] = tzzahl(i.anzahl[n]);
        e.lohn[n] = tzzahl(i.lohn[n]);
    }
    return e;
}

void Buchungsfenster::kostenzeigen(int zeile, const QString& jeha, const QString& gesamt) {
    bezkostenha_[zeile]->setText(jeha);
    bezkosten_[zeile]->setText(gesamt);
}

Kostentafel Buchungsfenster::kostentafelberechnen() const { return kostentafel(produktkosten(), einsatzwerte()); }

void Buchungsfenster::kostenberechnen() {
    const bool zeile5 = bezkosten_[5] != nullptr;
    const Kostenzeile abweichung = zeile5 ? zeile5kosten() : Kostenzeile{};
    const Kostentafel k = zeile5 ? kostentafel(produktkosten(), einsatzwerte(), {abweichung}) : kostentafelberechnen();
    for (int z = 0; z < 5; ++z)
        kostenzeigen(z, zahlformatieren(Wert(k.zeilen[z].jeha), 2), zahlformatieren(Wert(k.zeilen[z].gesamt), 2));
    if (zeile5) kostenzeigen(5, zahlformatieren(Wert(abweichung.jeha), 2), zahlformatieren(Wert(abweichung.gesamt), 2));
    faerben();
}

void Buchungsfenster::faerben() {
    // Each row takes the colour its total decides: income (below 0) navy, else dark red.
    for (int z = 0; z < 6; ++z) {
        if (!bezkosten_[z]) continue;
        QString g = bezkosten_[z]->text();
        const QColor& farbe = zahlausstring(g) < 0 ? marineblau : dunkelrot;
        farbesetzen(bezkosten_[z], QPalette::WindowText, farbe);
        farbesetzen(bezkostenha_[z], QPalette::WindowText, farbe);
    }
    // The revenue is the total turned round, and so are its colours.
    for (auto [einnahme, gesamt] :
         {std::pair{bezeinnahmeha_, bezkostenha_[4]}, std::pair{bezeinnahme_, bezkosten_[4]}}) {
        if (!einnahme) continue;
        QString g = gesamt->text();
        einnahme->setText(zahlformatieren(Wert(zahlausstring(g) * -1.0f), 2));
        QString e = einnahme->text();
        farbesetzen(einnahme, QPalette::WindowText, zahlausstring(e) < 0 ? dunkelrot : marineblau);
    }
}

void Buchungsfenster::kalenderzeigen() {
    kalenderziel_ = 0;
    kalenderumschalten(calend_, b_.kalenderstelle);
}

bool Buchungsfenster::eventFilter(QObject* obj, QEvent* ev) {
    // A character typed into a date box hides the calendar, also one the box's filter swallows.
    if (ev->type() == QEvent::KeyPress && datumsfelder_.contains(qobject_cast<QWidget*>(obj)) &&
        !static_cast<QKeyEvent*>(ev)->text().isEmpty())
        calend_->setVisible(false);
    if (ev->type() == QEvent::FocusIn) {
        auto* w = qobject_cast<QWidget*>(obj);
        const auto grund = static_cast<QFocusEvent*>(ev)->reason();
        if (auto* k = qobject_cast<QComboBox*>(w); k && kom_.key(k, -1) >= 0) {
            // Back from its own list or from another program the box keeps what it remembered.
            if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason) fokustext_ = k->currentText();
        } else if (auto* e = qobject_cast<QLineEdit*>(w); e && (t_.key(e, -1) >= 0 || tz_.key(e, -1) >= 0)) {
            const QString getrimmt = e->text().trimmed();
            if (getrimmt != e->text()) e->setText(getrimmt);
        }
    }
    return TevFenster::eventFilter(obj, ev);
}

// --- products -----------------------------------------------------------------------------------

void Buchungsfenster::produktuebernehmen(int i) {
    const QString text = kom(i);
    const std::vector<int>& p = b_.produkte;
    const int slot = int(std::find(p.begin(), p.end(), i) - p.begin());
    if (!text.isEmpty() && !b_.stammtabelle.isEmpty() && slot < int(b_.preise.size())) {
        const Tabelle* tab = Katalog::tabelle(b_.stammtabelle);
        Datensatzgruppe rs = db_.abfrage(QStringLiteral("select * from \"%1\" where Mittel = ?").arg(tab->name),
                                         {feldtextsql(Wert(text))});
        if (!rs.eof()) {
            const auto [preis, jeha, gesamt] = b_.preise[slot];
            setzekom(i, feldtextsql(rs.feld(QStringLiteral("Mittel"))));
            setzetz(jeha, zahlformatieren(rs.feld(QStringLiteral("Menge_ha")), b_.mengenstellen));
            setzetz(gesamt, zahlformatieren(Wert(tzzahl(jeha) * tzzahl(0)), b_.mengenstellen));
            setzetz(preis, zahlformatieren(rs.feld(b_.preisspalte), 2));
            if (slot == 0) {
                // The first product brings the whole work block.
                const Einsatzindizes& e = b_.einsatz;
                setzetz(e.arbeitszeitha, zahlformatieren(rs.feld(QStringLiteral("Ausbringzeit_h_je_ha")), 2));
                setzetz(e.arbeitszeit, zahlformatieren(Wert(tzzahl(e.arbeitszeitha) * tzzahl(0)), 2));
                for (int n = 0; n < 2; ++n) {
                    const QString nr = QString::number(n + 1);
                    setzekom(e.person[n], feldtextsql(rs.feld(QStringLiteral("Personal_") + nr)));
                    setzekom(e.fahrzeug[n], feldtextsql(rs.feld(QStringLiteral("Fahrzeug_") + nr)));
                    setzekom(e.maschine[n], feldtextsql(rs.feld(QStringLiteral("Maschine_") + nr)));
                }
                for (const auto& [box, spalte] : b_.erstes) setzekom(box, feldtextsql(rs.feld(spalte)));
                for (int k : {e.fahrzeug[0], e.fahrzeug[1], e.maschine[0], e.maschine[1], e.person[0], e.person[1]})
                    kostensaetzeholen(k);
                // The product's person counts, not the persons' usual ones.
                for (int n = 0; n < 2; ++n)
                    setzetz(e.anzahl[n], feldtext(rs.feld(QStringLiteral("Anzahl_Personal_%1").arg(n + 1))));
            }
        }
    }
    kostenberechnen();
}

Kostenzeile Buchungsfenster::produktkosten() const {
    double jeha = 0, gesamt = 0;
    for (const auto& [preis, mengeha, menge] : b_.preise) {
        jeha += double(tzzahl(preis)) * tzzahl(mengeha);
        gesamt += double(tzzahl(preis)) * tzzahl(menge);
    }
    return {float(jeha), float(gesamt)};
}

void Buchungsfenster::zusatzwerte(Spaltenwerte& werte) {
    if (b_.kostenspalte.isEmpty()) return;
    for (size_t n = 0; n < b_.preise.size(); ++n) {
        const auto [preis, mengeha, menge] = b_.preise[n];
        werte.append({b_.kostenspalte.arg(n + 1), Wert(tzzahl(preis) * tzzahl(menge))});
    }
}

QString Buchungsfenster::journalbeschreibung() const {
    QStringList texte;
    for (int i : b_.produkte) texte << kom(i);
    return texte.join(QLatin1Char(' '));
}

void Buchungsfenster::anbauplanuebernehmen(const QString& spalte, const QString& produkte, const QString& leermeldung) {
    const QString datum = gueltigesdatum(t(0));
    if (datum.isEmpty()) {
        meldung(QStringLiteral("Bitte geben Sie erst das Maßnahmen-Datum ein, bevor Sie die ") + produkte +
                QStringLiteral(" aus der Anbauplanung übernehmen!"));
        return;
    }
    // The plan year: with crop years from 1 July the calendar year in which the crop year begins.
    int jahr = datum.mid(6, 4).toInt();
    if (einstellwerte[einstellung::Wirtschaftsjahrwechsel] == 0 &&
        datum.mid(3, 2) + datum.left(2) <= QStringLiteral("0630"))
        --jahr;
    Feldliste* fl = hauptfenster();
    const qint64 feld = fl ? fl->aktuelleid() : 0;
    Datensatzgruppe rs = db_.abfrage(
        QStringLiteral("select * from Anbauplanung where Jahr_von <= ? and Jahr_bis >= ? and Hauptfrucht = 'J' and "
                       "Kennung = ?"),
        {Wert(jahr), Wert(jahr), Wert(feld)});
    if (rs.eof()) {
        meldung(QStringLiteral("Es wurde keine passende Anbauplanung (Hauptfrucht) gefunden."));
        return;
    }
    bool leer = true;
    for (size_t n = 0; n < b_.produkte.size(); ++n) {
        const QString m = n < 3 ? feldtextsql(rs.feld(spalte.arg(n + 1))) : QString();
        setzekom(b_.produkte[n], m);
        leer = leer && m.isEmpty();
    }
    if (leer) meldung(leermeldung);
    for (int i : b_.produkte) kombiverlassen(i);
}

namespace {
std::array<QString, 5> produkttexte(const Buchungsfenster& w, const std::vector<int>& produkte) {
    std::array<QString, 5> m;
    for (size_t n = 0; n < produkte.size() && n < m.size(); ++n) m[n] = w.kom(produkte[n]);
    return m;
}
}  // namespace

bool Buchungsfenster::schutzgebietefragen() {
    const auto m = produkttexte(*this, b_.produkte);
    for (const char* gebiet : {"Wasserschutz", "Naturschutz"}) {
        const QString name = QString::fromUtf8(gebiet) + QStringLiteral("gebiet");
        const QString nichterlaubt = QStringLiteral("Folgende ") + b_.produktname +
                                     QStringLiteral(" sind lt. den Stammdaten im ") + name +
                                     QStringLiteral(" nicht erlaubt:");
        const bool weiter = jeschlagfragen(
            [&](const Zielfeld& z) {
                if (z.zelle(name) != QStringLiteral("J")) return Feldbefund{};
                return Feldbefund{
                    QStringLiteral("Beim aktuellen Schlag handelt es sich um ein Schlag im ") + name +
                        QStringLiteral(". ") + nichterlaubt,
                    schutzgebietliste(db_, b_.stammtabelle, m, QString::fromUtf8(gebiet) + QStringLiteral("_erlaubt"))};
            },
            QStringLiteral("Folgende Schläge liegen im ") + name + QStringLiteral(". ") + nichterlaubt);
        if (!weiter) return false;
    }
    return true;
}

bool Buchungsfenster::jahresmaxfragen(const QString& einheit) {
    if (!neumodus()) return true;
    QString jahrtext = t(b_.jahrfeld);
    const qint64 jahr = std::llround(zahlausstring(jahrtext));
    if (jahr <= 1901 || jahr >= 2099) return true;
    const auto m = produkttexte(*this, b_.produkte);
    std::array<float, 5> mengeha{};
    for (size_t n = 0; n < b_.preise.size() && n < mengeha.size(); ++n) mengeha[n] = tzzahl(b_.preise[n][1]);
    return jeschlagfragen([&](const Zielfeld& z) {
        return Feldbefund{QStringLiteral("Bei folgenden ") + b_.produktname +
                              QStringLiteral(" wurde die max. zulässige Ausbringmenge für das Jahr ") + t(b_.jahrfeld) +
                              QStringLiteral(" überschritten:"),
                          jahresmaxliste(db_, b_.stammtabelle, b_.tabelle, einheit, m, mengeha, jahr, z.id)};
    });
}

bool Buchungsfenster::jeschlagfragen(const std::function<Feldbefund(const Zielfeld&)>& pruefung,
                                     const QString& sammelkopf) {
    QString kopf, liste;
    for (const Zielfeld& z : ziele_) {
        const Feldbefund b = pruefung(z);
        if (b.liste.isEmpty()) continue;
        if (ziele_.size() == 1) return listenfrage(b.kopf, b.liste);
        if (kopf.isEmpty()) kopf = sammelkopf.isEmpty() ? b.kopf : sammelkopf;
        liste += (b.gruppe.isEmpty() ? QStringLiteral("Schlag %1 / %2:").arg(z.schlag, z.parzelle) : b.gruppe) +
                 zeilenumbruch + b.liste;
    }
    return liste.isEmpty() || listenfrage(kopf, liste);
}

void Buchungsfenster::fehlendeprodukte() {
    if (b_.stammtabelle.isEmpty()) return;
    const Tabelle* tab = Katalog::tabelle(b_.stammtabelle);
    bool eingefuegt = false;
    for (size_t n = 0; n < b_.produkte.size(); ++n) {
        const QString text = kom(b_.produkte[n]);
        if (text.isEmpty()) continue;
        const QString name = feldtextsql(Wert(text));
        // Each lookup follows the previous insert: a product in two slots is offered once.
        if (!db_.abfrage(QStringLiteral("select ID from \"%1\" where Mittel = ?").arg(tab->name), {name}).eof())
            continue;
        if (frage(QStringLiteral("Das ") + b_.produktname + QLatin1Char(' ') + text +
                      QStringLiteral(" existiert noch nicht in den Stammdaten. Soll dieses jetzt eingetragen werden?") +
                      zeilenumbruch + zeilenumbruch +
                      QStringLiteral("Hinweis: Es werden nur die Hier relevanten Daten (also keine Nährstoffangaben "
                                     "etc.) übernommen."),
                  Knoepfe::JaNein, Antwort::Ja) != Antwort::Ja)
            continue;
        try {
            buchungenschreiben(db_, b_.stammtabelle, {Buchungszeile{0, neuesprodukt(int(n) + 1, name)}});
        } catch (const DatenbankFehler& f) {
            meldung(f.text());
            continue;
        }
        quittungston();
        for (int i : b_.produkte) eintraghinzufuegen(kom_.value(i), name);
        eingefuegt = true;
    }
    if (eingefuegt) meldung(b_.eingefuegtmeldung);
}

bool Buchungsfenster::stammzeileanlegen(const QString& tabelle, const QString& abfrage, const Werte& schluessel,
                                        const QString& fragetext, const Spaltenwerte& werte) {
    if (!db_.abfrage(abfrage, schluessel).eof()) return false;
    if (frage(fragetext, Knoepfe::JaNein, Antwort::Ja) != Antwort::Ja) return false;
    try {
        buchungenschreiben(db_, tabelle, {Buchungszeile{0, werte}});
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
        return false;
    }
    quittungston();
    return true;
}

void Buchungsfenster::listenergaenzen() {
    for (const auto& [box, tabelle] : b_.picklisten) {
        const QString wert = feldtextsql(Wert(kom(box)));
        if (wert.isEmpty()) continue;  // a box of blanks too
        if (listeneintraganlegen(wert, tabelle) == angelegt) eintraghinzufuegen(kom_.value(box), wert);
    }
    // These only join their own lists (exact, an empty text too).
    for (int box : b_.eigenelisten) {
        QComboBox* k = kom_.value(box);
        const QString text = k->currentText();
        bool da = false;
        for (int i = 0; i < k->count() && !da; ++i) da = k->itemText(i) == text;
        if (!da) eintraghinzufuegen(k, text);
    }
}

// --- life -------------------------------------------------------------------------------------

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

// --- checks -----------------------------------------------------------------------------------

int Buchungsfenster::verteilung() const {
    if (!neumodus()) return -1;
    if (konverteilen_[0]->isChecked()) return 0;
    if (konverteilen_[1]->isChecked()) return 1;
    return -1;
}

bool Buchungsfenster::listenfrage(const QString& kopf, const QString& liste) {
    return frage(kopf + zeilenumbruch + zeilenumbruch + liste + zeilenumbruch +
                     QStringLiteral("Soll die Buchung trotzdem ausgeführt werden?"),
                 Knoepfe::JaNein, Antwort::Ja) == Antwort::Ja;
}

bool Buchungsfenster::datumpruefen(const QString& meldungstext) {
    if (gueltigesdatum(t(0)).isEmpty()) {
        meldung(meldungstext);
        return false;
    }
    // A box takes ten characters, so a fifth digit of the year is cut off as it is typed and
    // "01.01.10000" would be booked on 01.01.1000: a date box holds a year of the year box's range.
    for (QWidget* w : std::as_const(datumsfelder_)) {
        auto* e = qobject_cast<QLineEdit*>(w);
        const QDate d = e ? datumausText(gueltigesdatum(e->text())) : QDate();
        if (!d.isValid() || (d.year() >= 1900 && d.year() <= 2099)) continue;
        meldung(QStringLiteral("Bitte geben Sie das Datum mit einem Jahr von 1900 bis 2099 ein."));
        e->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool Buchungsfenster::jahrpruefen() {
    if (t(b_.jahrfeld).trimmed().isEmpty()) jahrverlassen();
    const QString jahr = t(b_.jahrfeld).trimmed();
    bool ok = false;
    const int j = jahr.toInt(&ok);
    if (ok && j >= 1900 && j <= 2099) return true;
    meldung(QStringLiteral("Bitte geben Sie das Jahr als Zahl von 1900 bis 2099 ein."));
    return false;
}

bool Buchungsfenster::verteilungpruefen() {
    Feldliste* fl = hauptfenster();
    if (fl && fl->markiertanzahl() > 1 && neumodus() && verteilung() < 0) {
        meldung(
            QStringLiteral("Sie haben mehrere Schläge markiert aber die Verteilung noch nicht festgelegt. "
                           "Bitte legen die Verteilung noch fest (links unten)."));
        return false;
    }
    if (verteilung() < 0) return true;
    // Spreading by area needs an area on every field it reaches.
    for (const Zielfeld& z : ziele_) {
        QString bew = z.zelle(QStringLiteral("Fläche_Bew"));
        if (zahlausstring(bew) > 0) continue;
        meldung(QStringLiteral("Der Schlag %1 / %2 hat keine bewirtschaftete Fläche. Die Buchung kann nicht nach "
                               "den bewirtschafteten Flächen verteilt werden.")
                    .arg(z.schlag, z.parzelle));
        return false;
    }
    return true;
}

bool Buchungsfenster::flaechepruefen() {
    QString flaeche = tz(0), groesse = bezschlag_[2]->text();
    // The quantities are the area times the rates: a negative area would book negative amounts.
    QString punkt = flaeche;
    punkt.replace(QLatin1Char(','), QLatin1Char('.'));
    if (zahlamanfang(punkt) < 0) {
        meldung(QStringLiteral("Die Fläche darf nicht negativ sein. Bitte tragen Sie die korrekte Fläche ein!"));
        return false;
    }
    if (zahlausstring(flaeche) <= zahlausstring(groesse)) return true;
    meldung(QStringLiteral(
        "Die eingetragene Fläche ist höher als die Schlagfläche. Bitte tragen Sie die korrekte Fläche ein!"));
    return false;
}

bool Buchungsfenster::verteilungbestaetigen() {
    if (verteilung() < 0) return true;
    Feldliste* fl = hauptfenster();
    const int n = fl ? fl->markiertanzahl() : 0;
    return frage(QStringLiteral("Soll die Buchung wirklich auf die ") + QString::number(n) +
                     QStringLiteral(" markierten Schläge verteilt werden?") + zeilenumbruch + zeilenumbruch +
                     b_.verteilungstext + zeilenumbruch + zeilenumbruch +
                     QStringLiteral("Bei jeder Buchung wird die bewirtschaftete Fläche eingetragen."),
                 Knoepfe::JaNein, Antwort::Ja) == Antwort::Ja;
}

bool Buchungsfenster::zieleermitteln() {
    ziele_.clear();
    Feldliste* fl = hauptfenster();
    if (neumodus()) {
        const int n = fl ? fl->markiertanzahl() : 0;
        ziele_.reserve(n);
        for (int i = 0; i < n; ++i) {
            Zielfeld z;
            z.zeile = fl->markiertezeile(i);
            z.id = fl->zelle(QStringLiteral("ID"), z.zeile).toLongLong();
            z.schlag = fl->zelle(QStringLiteral("Schlag"), z.zeile);
            z.parzelle = fl->zelle(QStringLiteral("Parzelle"), z.zeile);
            ziele_ << z;
        }
        if (ziele_.isEmpty()) {
            meldung(QStringLiteral("Bitte markieren Sie zuerst einen Schlag."));
            return false;
        }
        return true;
    }
    // "Ändern": the booking stays on its own field.
    const Tabelle* tab = Katalog::tabelle(b_.tabelle);
    const Wert kennung =
        db_.wert(QStringLiteral("select Kennung from \"%1\" where ID = ?").arg(tab->name), {Wert(aenderungsid_)});
    if (aenderungsid_ == 0 || kennung.istNull()) {
        meldung(QStringLiteral("Die Buchung ist nicht mehr vorhanden und wird deshalb nicht gespeichert."));
        return false;
    }
    Zielfeld z;
    z.id = kennung.ganzzahl();
    for (int r = 1; fl && r <= fl->zeilenanzahl(); ++r)
        if (fl->zelle(QStringLiteral("ID"), r).toLongLong() == z.id) {
            z.zeile = r;
            z.schlag = fl->zelle(QStringLiteral("Schlag"), r);
            z.parzelle = fl->zelle(QStringLiteral("Parzelle"), r);
            break;
        }
    ziele_ << z;
    return true;
}

// --- save -------------------------------------------------------------------------------------

Spaltenwerte Buchungsfenster::zeilenwerte(qint64 kennung) {
    Spaltenwerte w;
    w.reserve(int(b_.felder.size()) + 24);
    for (const Feld& f : b_.felder) {
        switch (f.art) {
            case Feld::Art::Kombi:
                w.append({f.spalte, stammtext(f.index)});
                break;
            case Feld::Art::Zahl:
                if (b_.stellen.value(f.index, 2) < 0)
                    w.append({f.spalte, ganzzahlwert(f.index)});
                else
                    w.append({f.spalte, Wert(tzzahl(f.index))});
                break;
            case Feld::Art::Text:
                if (f.index == b_.jahrfeld) {
                    w.append({f.spalte, Wert(qint64(t(f.index).trimmed().toLongLong()))});
                } else if (const Spalte* s = Katalog::spalte(b_.tabelle, f.spalte);
                           s && s->typ == Spaltentyp::Datetime) {
                    // A date box that holds no date stores Null.
                    w.append({f.spalte, Wert::datum(gueltigesdatum(t(f.index)))});
                } else {
                    w.append({f.spalte, feldtextsql(Wert(t(f.index)))});
                }
                break;
        }
    }
    auto zahl = [](const QLabel* l) {
        QString s = l->text();
        return Wert(zahlausstring(s));
    };
    for (int z = 0; z < 5; ++z) {
        if (!b_.kostenspaltenha[z].isEmpty()) w.append({b_.kostenspaltenha[z], zahl(bezkostenha_[z])});
        if (!b_.kostenspalten[z].isEmpty()) w.append({b_.kostenspalten[z], zahl(bezkosten_[z])});
    }
    if (bezkosten_[5]) {
        w.append({b_.zeile5spalten[0], zahl(bezkostenha_[5])});
        w.append({b_.zeile5spalten[1], zahl(bezkosten_[5])});
    }
    const Einzelkosten k = einzelkosten(einsatzwerte());
    for (int n = 0; n < 2 && b_.miteinsatz; ++n) {
        const QString nr = QString::number(n + 1);
        w.append({QStringLiteral("Kfz_") + nr + QStringLiteral("_Kosten"), Wert(k.fahrzeug[n])});
        w.append({QStringLiteral("Masch_") + nr + QStringLiteral("_Kosten"), Wert(k.maschine[n])});
        w.append({QStringLiteral("Arbeitskosten_") + nr, Wert(k.arbeit[n])});
    }
    zusatzwerte(w);
    if (kennung) w.append({QStringLiteral("Kennung"), Wert(kennung)});
    return w;
}

void Buchungsfenster::fehlenderessourcen() {
    if (!b_.miteinsatz) return;
    const Einsatzindizes& e = b_.einsatz;
    auto anlegen = [this](const std::array<int, 2>& kombis, auto&& routine, const std::array<int, 2>& erstes,
                          const std::array<int, 2>& zweites) {
        for (int n = 0; n < 2; ++n) {
            if (kom(kombis[n]).isEmpty()) continue;
            const QString name = feldtextsql(Wert(kom(kombis[n])));
            QString a = tz(erstes[n]), b = tz(zweites[n]);
            if (routine(name, a, b) != angelegt) continue;
            for (int k : kombis) eintraghinzufuegen(kom_.value(k), name);
        }
    };
    anlegen(
        e.person, [](const QString& n, QString& a, QString& b) { return personanlegen(n, a, b); }, e.anzahl, e.lohn);
    anlegen(
        e.fahrzeug, [](const QString& n, QString& a, QString& b) { return fahrzeuganlegen(n, a, b); }, e.fahrzeugha,
        e.fahrzeugh);
    anlegen(
        e.maschine, [](const QString& n, QString& a, QString& b) { return maschineanlegen(n, a, b); }, e.maschineha,
        e.maschineh);
}

void Buchungsfenster::speichern(int knopf) {
    // A box left by a shortcut (Alt+O) has not run its leave handling yet.
    if (QWidget* f = QApplication::focusWidget()) {
        if (auto* e = qobject_cast<QLineEdit*>(f); e && tz_.key(e, -1) >= 0) zahlverlassen(tz_.key(e));
        if (f == t_.value(0)) datumverlassen0();
        if (f == t_.value(b_.jahrfeld)) jahrverlassen();
        if (auto* k = qobject_cast<QComboBox*>(f); k && kom_.key(k, -1) >= 0) kombiverlassen(kom_.key(k));
    }
    if (!zieleermitteln() || !pruefen()) return;
    // A new booking stores the costs of the boxes as they are, also where the panel still shows
    // the previous booking's.
    if (neumodus()) kostenberechnen();

    // What the user entered, to put back when the write fails.
    QHash<int, QString> eingabe;
    for (auto it = tz_.begin(); it != tz_.end(); ++it) eingabe.insert(it.key(), it.value()->text());

    const int art = verteilung();
    float summe = 0;
    std::vector<float> gesamt;
    if (art == 1) {
        for (const Zielfeld& z : ziele_) {
            QString bew = z.zelle(QStringLiteral("Fläche_Bew"));
            summe += zahlausstring(bew);
        }
        for (const Mengenpaar& p : b_.paare) gesamt.push_back(tzzahl(p.gesamt));
    }
    QList<Buchungszeile> zeilen;
    zeilen.reserve(ziele_.size());
    for (const Zielfeld& z : ziele_) {
        if (art >= 0) {
            setzetz(0, z.zelle(QStringLiteral("Fläche_Bew")));
            zahlverlassen(0);
        }
        if (art == 1) {
            const float a = tzzahl(0);
            for (size_t i = 0; i < b_.paare.size(); ++i) {
                const int g = b_.paare[i].gesamt;
                setzetz(g, zahlformatieren(Wert(a * gesamt[i] / summe), b_.stellen.value(g, 2)));
                zahlverlassen(g);
            }
            kostenberechnen();
        }
        zeilen << Buchungszeile{neumodus() ? 0 : aenderungsid_, zeilenwerte(neumodus() ? z.id : 0)};
    }

    QList<qint64> ids;
    try {
        ids = buchungenschreiben(db_, b_.tabelle, zeilen, [&] {
            if (neumodus() && einstellwerte[einstellung::Lagerbuchung] == 1) lagerabgang(int(zeilen.size()));
            imspeichern();
        });
    } catch (const DatenbankFehler& f) {
        for (auto it = eingabe.begin(); it != eingabe.end(); ++it) setzetz(it.key(), it.value());
        kostenberechnen();
        meldung(QStringLiteral("Die Buchung wurde nicht gespeichert. Es wurde nichts geändert.") + zeilenumbruch +
                zeilenumbruch + f.text());
        return;
    }
    if (b_.buchungmerken) buchunggespeichert = QStringLiteral("Ja");
    for (int i = 0; i < (b_.tonjezeile ? ids.size() : 1); ++i) quittungston();
    if (neumodus()) buchungsverlaufeintragen(t(0), b_.tabelle, journalbeschreibung(), ids);
    konverteilen_[0]->setChecked(false);
    konverteilen_[1]->setChecked(false);

    fehlendeprodukte();
    stammproduktanlegen();
    fehlenderessourcen();
    listenergaenzen();
    nachspeichern();

    if (!neumodus()) buchungslistebewegen(knopf);
    aktivieren();
    if (knopf == 0) {
        db_.schliessen();
        accept();
    }
}
