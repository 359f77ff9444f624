/*
 * Enters or changes one soil nutrient measurement booking: a date, the measured values and the
 * P2O5, K2O and MgO content classes. The classes are graded from the value, the field's soil class
 * and a site check box. Every value box is tz_[k], with label beschriftungen[k] and database
 * column spalten[k]. laden opens the database and aktivieren fills the window, either with
 * defaults in new mode or from the current booking. speichern writes one booking per marked field,
 * or changes the current booking, and then refreshes the window.
 */
#include "fertiliser/M_Massnahmen_Naehrstoffmessung.h"

#include <QApplication>
#include <QEvent>
#include <QCalendarWidget>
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
#include "bookings/buchungsspeichern.h"
#include "bookings/buchungsjournal.h"
#include "core/hauptfenster.h"
#include "core/gehaltsklassen.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "fertiliser/D_Duengegehaltsklassen.h"
#include "platform/kalender.h"
#include "core/einstellung.h"

namespace {

// Labels by value index: 0..6 are the main values, 7..20 the other findings, and 21..28 the EUF
// readings.
const std::array<const char*, M_Massnahmen_Naehrstoffmessung::anzahlwerte> beschriftungen = {"Nmin (kg/ha):",
                                                                                             "P2O5 in mg/100g Boden:",
                                                                                             "K2O in mg/100g Boden:",
                                                                                             "MgO in mg/100g Boden:",
                                                                                             "pH-Wert:",
                                                                                             "Kalk CaO (kg/ha):",
                                                                                             "Schwefel (kg/ha):",
                                                                                             "N bei 30 cm Tiefe:",
                                                                                             "N bei 60 cm Tiefe:",
                                                                                             "N bei 90 cm Tiefe:",
                                                                                             "Spurenelemente Ca:",
                                                                                             "Spurenelemente Cu:",
                                                                                             "Spurenelemente Na:",
                                                                                             "Spurenelemente B:",
                                                                                             "Spurenelemente Mu:",
                                                                                             "Rückstände Herbizid:",
                                                                                             "Rückstände Fungizid:",
                                                                                             "Rückstände Insektizid:",
                                                                                             "Schwermetall Blei:",
                                                                                             "Schwermetall Eisen:",
                                                                                             "Schwermetell Zink:",
                                                                                             "N1:",
                                                                                             "N2:",
                                                                                             "P1:",
                                                                                             "P2:",
                                                                                             "K1:",
                                                                                             "K2:",
                                                                                             "Ca1:",
                                                                                             "Ca2:"};

// A sunken panel label for the content classes and the soil class, which the user reads but cannot
// edit.
QLabel* klassenlabel(QWidget* eltern, const QString& name) {
    auto* l = new QLabel(eltern);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(30);
    return l;
}

}  // namespace

// Database columns of Nährstoffmessung, in the same index order as the labels and the tz_ boxes,
// so index k is read from and written to spalten[k].
const std::array<const char*, M_Massnahmen_Naehrstoffmessung::anzahlwerte> M_Massnahmen_Naehrstoffmessung::spalten = {
    "Nmin",
    "P2O5",
    "K2O",
    "MgO",
    "pH",
    "Kalk",
    "Schwefel",
    "N_30_cm",
    "N_60_cm",
    "N_90_cm",
    "Sp_Element_Ca",
    "Sp_Element_Cu",
    "Sp_Element_Na",
    "Sp_Element_B",
    "Sp_Element_Mu",
    "Rückst_Herbizid",
    "Rückst_Fungizid",
    "Rückst_Insektizid",
    "Schwerm_Blei",
    "Schwerm_Eisen",
    "Schwerm_Zink",
    "EUF_N1",
    "EUF_N2",
    "EUF_P1",
    "EUF_P2",
    "EUF_K1",
    "EUF_K2",
    "EUF_Ca1",
    "EUF_Ca2"};

// Turns the eight EUF readings into Nmin, P2O5, K2O and MgO, the values for tz_ 0..3. Example: N1
// 1 and N2 0.5 give Nmin 66. P1 2 and P2 3 give P2O5 20 with Ca2 40, but 25 with Ca2 50.
Eufwerte eufumrechnen(float n1, float n2, float p1, float p2, float k1, float k2, float ca1, float ca2) {
    Eufwerte e{};
    e.nmin = (n1 + n2) * 44.0f;
    e.p2o5 = (p1 + p2) * 4.0f;
    // Above 40 the calcium value replaces the factor 4; 40 itself keeps it.
    if (ca2 > 40.0f) e.p2o5 = (p1 + p2) * (ca2 / 10.0f);
    e.k2o = k1 + k2;
    e.mgo = ca1 + ca2;
    return e;
}

M_Massnahmen_Naehrstoffmessung::M_Massnahmen_Naehrstoffmessung(QWidget* parent)
    : TevFenster(QStringLiteral("M_Maßnahmen_Nährstoffmessung"), parent) {
    setWindowTitle(QStringLiteral("Maßnahmen Nährstoffmessung eingeben/ändern"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* haupt = new QVBoxLayout(this);
    haupt->setSpacing(4);

    // The field header shows which field the booking is for; aktivieren refills it each time.
    const Schlagkopf kopf = schlagkopfbauen(this);
    bezschlag_ = kopf.bezschlag;
    haupt->addWidget(kopf.rahmen);

    auto* mitte = new QHBoxLayout;
    auto* links = new QGroupBox(this);
    links->setObjectName(QStringLiteral("Frame1"));
    auto* lr = new QGridLayout(links);
    lr->setVerticalSpacing(3);
    // Creates value box k, registers it as tz_[k] and ties its leave handling to
    // klassenschritt(k), which reformats it and, for k 1..3, regrades its class.
    auto box = [this](int k, QWidget* eltern) {
        auto* e = new QLineEdit(eltern);
        e->setObjectName(QStringLiteral("tz(%1)").arg(k));
        e->setMaxLength(10);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(90);
        tastenfiltersetzen(e, Tastenfilter::Zahlzeichen);
        beimverlassen(e, [this, k] { klassenschritt(k); });
        tz_[k] = e;
        return e;
    };

    datum_ = new QLineEdit(links);
    datum_->setObjectName(QStringLiteral("t(0)"));
    datum_->setMaxLength(10);
    datum_->setMaximumWidth(90);
    tastenfiltersetzen(datum_, Tastenfilter::Zahlzeichen);
    beimverlassen(datum_, [this] { datumverlassen(); });
    calender_ = kalenderknopf(links);
    connect(calender_, &QToolButton::clicked, this, &M_Massnahmen_Naehrstoffmessung::kalenderzeigen);
    auto* datumzeile = new QHBoxLayout;
    datumzeile->addWidget(datum_);
    datumzeile->addWidget(calender_);
    datumzeile->addStretch();
    lr->addWidget(new QLabel(QStringLiteral("Datum:"), links), 0, 0);
    lr->addLayout(datumzeile, 0, 1, 1, 3);
    // The left group: rows 1..7 hold Nmin, P2O5, K2O, MgO, pH, lime and sulphur; only P2O5, K2O
    // and MgO (k 1..3) get a class label beside them.
    for (int k = 0; k <= 6; ++k) {
        lr->addWidget(new QLabel(QString::fromUtf8(beschriftungen[k]), links), k + 1, 0);
        lr->addWidget(box(k, links), k + 1, 1);
        if (k >= 1 && k <= 3) {
            lr->addWidget(new QLabel(QStringLiteral("---> Gehaltsklasse:"), links), k + 1, 2);
            // Class labels are indexed k-1, so bezklasse_[0..2] belong to P2O5, K2O and MgO and
            // bezklasse_[3] holds the soil class name.
            bezklasse_[k - 1] = klassenlabel(links, QStringLiteral("bezklasse(%1)").arg(k - 1));
            QFont fett = bezklasse_[k - 1]->font();
            fett.setBold(true);
            bezklasse_[k - 1]->setFont(fett);
            bezklasse_[k - 1]->setAlignment(Qt::AlignCenter);
            lr->addWidget(bezklasse_[k - 1], k + 1, 3);
        }
    }
    lr->addWidget(new QLabel(QStringLiteral("Bodenart:"), links), 8, 0);
    bezklasse_[3] = klassenlabel(links, QStringLiteral("bezklasse(3)"));
    bezklasse_[3]->setMinimumWidth(90);
    lr->addWidget(bezklasse_[3], 8, 1);
    auto* comeinstell = new QPushButton(QStringLiteral("Düngegehaltsklassen"), links);
    comeinstell->setObjectName(QStringLiteral("comeinstell"));
    comeinstell->setAutoDefault(false);
    lr->addWidget(comeinstell, 8, 2, 1, 2);
    kon_ = new QCheckBox(links);
    kon_->setObjectName(QStringLiteral("kon"));
    // The caption is long: a label beside the box wraps it.
    auto* kontext = new QLabel(
        QStringLiteral("Es liegen ertragsfördernde Standorteigenschaften beim aktuellen Schlag vor (günstige "
                       "geografische Lage, Durchwurzelungstiefe größer als 60 cm, keine Bodenverdichtung, "
                       "Steinanteil unter 30%, Ackerzahl über 60 Punkte  ---aktivieren, wenn mindestens drei der "
                       "fünf Angaben zutreffen---)"),
        links);
    kontext->setWordWrap(true);
    kontext->setBuddy(kon_);
    // The checkbox itself has no text, so the long caption is also given as its accessible name.
    kon_->setAccessibleName(kontext->text());
    auto* konzeile = new QHBoxLayout;
    konzeile->addWidget(kon_, 0, Qt::AlignTop);
    konzeile->addWidget(kontext, 1);
    lr->addLayout(konzeile, 9, 0, 1, 4);
    lr->setRowStretch(10, 1);
    mitte->addWidget(links, 3);

    auto* rechts = new QVBoxLayout;
    auto* euf = new QGroupBox(QStringLiteral("EUF-Werte"), this);
    euf->setObjectName(QStringLiteral("Frame3"));
    auto* er = new QGridLayout(euf);
    er->setVerticalSpacing(3);
    for (int k = 21; k <= 28; ++k) {
        const int n = k - 21;
        // Two readings per row: n/2 picks the row, n%2 the column pair. Example: k 24 gives n 3,
        // row 1, columns 2 and 3.
        er->addWidget(new QLabel(QString::fromUtf8(beschriftungen[k]), euf), n / 2, (n % 2) * 2);
        er->addWidget(box(k, euf), n / 2, (n % 2) * 2 + 1);
    }
    auto* umrechnen = new QPushButton(QStringLiteral("Umrechnen"), euf);
    umrechnen->setObjectName(QStringLiteral("umrechnen"));
    auto* eufhinweis = new QPushButton(QStringLiteral("EUF-Hinweise"), euf);
    eufhinweis->setObjectName(QStringLiteral("eufhinweis"));
    for (QPushButton* k : {umrechnen, eufhinweis}) k->setAutoDefault(false);
    er->addWidget(umrechnen, 4, 0, 1, 2);
    er->addWidget(eufhinweis, 4, 2, 1, 2);
    rechts->addWidget(euf);

    auto* sonst = new QGroupBox(QStringLiteral(" Sonstige Angaben/Hinweise zur Nährstoffmessung"), this);
    sonst->setObjectName(QStringLiteral("Frame4"));
    auto* sr = new QGridLayout(sonst);
    sr->setVerticalSpacing(3);
    for (int k = 7; k <= 20; ++k) {
        const int n = k - 7;
        // Seven rows per column pair: n%7 picks the row, n/7 the pair. Example: k 14 gives n 7,
        // row 0, columns 2 and 3.
        sr->addWidget(new QLabel(QString::fromUtf8(beschriftungen[k]), sonst), n % 7, (n / 7) * 2);
        sr->addWidget(box(k, sonst), n % 7, (n / 7) * 2 + 1);
    }
    rechts->addWidget(sonst);
    rechts->addStretch();
    mitte->addLayout(rechts, 4);
    haupt->addLayout(mitte, 1);

    auto* unten = new QHBoxLayout;
    konverteilen_ = new QCheckBox(QStringLiteral("Nährstoffmessung in allen markierten Schlägen buchen"), this);
    konverteilen_->setObjectName(QStringLiteral("konverteilen(0)"));
    // Shown by aktivieren only in new mode with more than one field marked.
    konverteilen_->setVisible(false);
    unten->addWidget(konverteilen_);
    unten->addStretch();
    // The callback receives the pressed button's index; speichern closes the window only for index
    // 0.
    const Okknoepfe knoepfe = okknoepfebauen(this, unten, [this](int i) { speichern(i); });
    ok_ = knoepfe.ok;
    abbrechen_ = knoepfe.abbrechen;
    connect(abbrechen_, &QPushButton::clicked, this, &M_Massnahmen_Naehrstoffmessung::schliessen);
    haupt->addLayout(unten);

    calend_ = kalenderbauen(this, [this] { return datum_; });
    // Typing a date by hand hides the calendar so it does not show a date that no longer matches.
    connect(datum_, &QLineEdit::textEdited, this, [this] { calend_->setVisible(false); });

    connect(kon_, &QCheckBox::clicked, this, [this] {
        // The site check box changes the grading, so all three classes are regraded.
        for (int k = 1; k <= 3; ++k) klassenschritt(k);
    });
    connect(comeinstell, &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        D_Duengegehaltsklassen editor(this);
        editor.laden();
        zeigemodal(&editor, this);  // runs this window's activation when the editor closes
        // Regrades after the editor closes, so the labels reflect whatever class limits it left.
        for (int k = 1; k <= 3; ++k) klassenschritt(k);
    });
    connect(umrechnen, &QPushButton::clicked, this, &M_Massnahmen_Naehrstoffmessung::umrechnen);
    connect(eufhinweis, &QPushButton::clicked, this, [] {
        meldung(QStringLiteral("Für die Umrechnung von EUF gibt es unterschiedliche Aussagen. Die obigen EUF-Werte "
                               "wurden wie folgt umgerechnet:") +
                    zeilenumbruch + QStringLiteral("N = (N1+N2) * 44") + zeilenumbruch +
                    QStringLiteral("P2O5 = (P1+P2) * 4") + zeilenumbruch +
                    QStringLiteral("wenn Ca2>40 dann P2O5 = (P1+P2) * (Ca2/10)") + zeilenumbruch +
                    QStringLiteral("K2O = (K1+K2)") + zeilenumbruch + QStringLiteral("MgO = (Ca1+Ca2)"),
                Symbol::Keins);
    });

    steuerelementeeinrichten();
    // The tab order follows the screen: date, the left values, the EUF readings, the other
    // findings, then the buttons.
    QList<QWidget*> kette{datum_};
    for (int k = 0; k <= 6; ++k) kette << tz_[k];
    for (int k = 21; k <= 28; ++k) kette << tz_[k];
    for (int k = 7; k <= 20; ++k) kette << tz_[k];
    kette << kon_ << comeinstell << umrechnen << eufhinweis << konverteilen_ << ok_[1] << ok_[2] << ok_[0]
          << abbrechen_;
    for (int i = 1; i < kette.size(); ++i) setTabOrder(kette[i - 1], kette[i]);
}

bool M_Massnahmen_Naehrstoffmessung::neumodus() const { return bearbeitungsmodus == QStringLiteral("Neu"); }

QString M_Massnahmen_Naehrstoffmessung::t0() const { return datum_->text(); }
QString M_Massnahmen_Naehrstoffmessung::tz(int k) const { return tz_[k]->text(); }
void M_Massnahmen_Naehrstoffmessung::setzetz(int k, const QString& text) { tz_[k]->setText(text); }
QString M_Massnahmen_Naehrstoffmessung::klasse(int i) const { return bezklasse_[i]->text(); }
float M_Massnahmen_Naehrstoffmessung::tzzahl(int k) const {
    QString s = tz(k);
    return zahlausstring(s);
}

void M_Massnahmen_Naehrstoffmessung::datumverlassen() { datum_->setText(datumergaenzen(datum_->text().trimmed())); }

void M_Massnahmen_Naehrstoffmessung::kalenderzeigen() {
    monatskalenderumschalten(calend_, datum_);
}

void M_Massnahmen_Naehrstoffmessung::klassenschritt(int k) {
    int s = 0;
    for (int i = 0; i < 4; ++i)
        if (bezklasse_[3]->text() == einstelltexte[einstellung::Bodenklasse0 + i]) s = i;
    QString w = tz(k);
    // The box is rewritten with two decimals before grading reads its number back.
    setzetz(k, zahlformatieren(w, 2));
    // k 1..3 map to class 0..2; other boxes are only reformatted.
    if (k >= 1 && k <= 3) bezklasse_[k - 1]->setText(gehaltsklasseermitteln(k - 1, tzzahl(k), s, kon_->isChecked()));
}

void M_Massnahmen_Naehrstoffmessung::umrechnen() {
    const Eufwerte e =
        eufumrechnen(tzzahl(21), tzzahl(22), tzzahl(23), tzzahl(24), tzzahl(25), tzzahl(26), tzzahl(27), tzzahl(28));
    const std::array<float, 4> werte = {e.nmin, e.p2o5, e.k2o, e.mgo};
    // The results go into boxes 0..3 and are regraded there; box 0 is only reformatted.
    for (int k = 0; k < 4; ++k) {
        setzetz(k, zahlformatieren(Wert(werte[k]), 2));
        klassenschritt(k);
    }
}

bool M_Massnahmen_Naehrstoffmessung::eventFilter(QObject* obj, QEvent* ev) {
    // A box entered shows its text trimmed before the whole of it is selected.
    if (ev->type() == QEvent::FocusIn)
        if (auto* e = qobject_cast<QLineEdit*>(obj);
            e && (e == datum_ || std::find(tz_.begin(), tz_.end(), e) != tz_.end()))
            if (const QString getrimmt = e->text().trimmed(); getrimmt != e->text()) e->setText(getrimmt);
    return TevFenster::eventFilter(obj, ev);
}

void M_Massnahmen_Naehrstoffmessung::laden() {
    // The database stays open for the window's lifetime; schliessen and the closing save close it.
    db_ = Datenbank::oeffnen(datenbankpfad);
    // The calendar starts on today's date.
    calend_->setSelectedDate(datumausText(tagesdatum));
    aktivieren();
}

void M_Massnahmen_Naehrstoffmessung::aktivieren() {
    Feldliste* fl = hauptfenster();
    schlagkopffuellen(bezschlag_);
    konverteilen_->setVisible(false);
    // The soil class's name, before the classes are graded by it.
    bool zahl = false;
    // The field list's Bodenart cell must be an integer 0..3. Anything else, or no field list,
    // leaves the soil class empty, and grading then uses index 0.
    const int boden = fl ? fl->zelle(QStringLiteral("Bodenart"), fl->aktuellezeile()).trimmed().toInt(&zahl) : -1;
    bezklasse_[3]->setText(zahl && boden >= 0 && boden <= 3 ? einstelltexte[einstellung::Bodenklasse0 + boden]
                                                            : QString());

    if (neumodus()) {
        // A date already typed is kept, so it carries over to the next new booking after a save.
        if (datum_->text().isEmpty()) datum_->setText(tagesdatum);
        for (QLineEdit* e : tz_) e->setText(QStringLiteral("0,00"));
        kon_->setChecked(false);
        for (int k = 1; k <= 3; ++k) klassenschritt(k);
        // ok_[1] is offered only when changing a booking.
        ok_[1]->setVisible(false);
        if (fl && fl->markiertanzahl() > 1) konverteilen_->setVisible(true);
    } else {
        // The booking list's current booking, as stored.
        Buchungsliste* liste = offenebuchungsliste();
        // With no open booking list the ID is 0, and the query then finds no record.
        aenderungsid_ = liste ? liste->aktuellebuchung() : 0;
        Datensatzgruppe rs =
            db_.abfrage(QStringLiteral("select * from Nährstoffmessung where ID = ?"), {Wert(aenderungsid_)});
        // A missing record gives empty values instead of failing, so every box is still set.
        auto wert = [&](const QString& spalte) { return rs.eof() ? Wert() : rs.feld(spalte); };
        datum_->setText(feldtext(wert(QStringLiteral("Datum"))));
        for (int k = 0; k < anzahlwerte; ++k) tz_[k]->setText(zahlformatieren(wert(QString::fromUtf8(spalten[k])), 2));
        kon_->setChecked(feldtext(wert(QStringLiteral("Bodenbewertung"))) == QStringLiteral("J"));
        // The stored classes are shown as they were saved, not regraded from the values.
        bezklasse_[0]->setText(feldtext(wert(QStringLiteral("Klasse_P2O5"))));
        bezklasse_[1]->setText(feldtext(wert(QStringLiteral("Klasse_K2O"))));
        bezklasse_[2]->setText(feldtext(wert(QStringLiteral("Klasse_MgO"))));
        ok_[1]->setVisible(true);
    }
    // Focus goes to Nmin, the first value, rather than the date.
    tz_[0]->setFocus(Qt::OtherFocusReason);
}

void M_Massnahmen_Naehrstoffmessung::schliessen() {
    db_.schliessen();
    reject();
}

void M_Massnahmen_Naehrstoffmessung::speichern(int knopf) {
    // A box left by a shortcut (Alt+O) has not run its leave handling yet.
    QWidget* fokus = QApplication::focusWidget();
    if (fokus == datum_) datumverlassen();
    for (int k = 0; k < anzahlwerte; ++k)
        if (fokus == tz_[k]) klassenschritt(k);

    // An empty date stops the save before anything is written.
    if (datum_->text().isEmpty()) {
        meldung(QStringLiteral("Das Datum muß eingetragen werden."));
        return;
    }
    Feldliste* fl = hauptfenster();
    const int markiert = fl ? fl->markiertanzahl() : 0;
    // With several fields marked, saving always spreads the booking to all of them, after telling
    // the user.
    if (markiert > 1 && !konverteilen_->isChecked()) {
        meldung(
            QStringLiteral("Sie haben mehrere Schläge markiert aber die Übertragung auf die markierten Schläge "
                           "noch nicht aktiviert. Diese wird jetzt aktiviert (links unten)."));
        konverteilen_->setChecked(true);
    }
    // The user can still decline the spread here, which saves nothing.
    if (konverteilen_->isChecked() &&
        frage(QStringLiteral("Soll die Buchung wirklich auf die ") + QString::number(markiert) +
                  QStringLiteral(" markierten Schläge übertragen werden?"),
              Knoepfe::JaNein, Antwort::Ja) != Antwort::Ja)
        return;

    auto zeilenwerte = [&](qint64 kennung) {
        Spaltenwerte w;
        w.reserve(anzahlwerte + 6);
        // The date is written through gueltigesdatum rather than exactly as typed.
        w.append({QStringLiteral("Datum"), Wert::datum(gueltigesdatum(datum_->text().trimmed()))});
        for (int k = 0; k < anzahlwerte; ++k) w.append({QString::fromUtf8(spalten[k]), Wert(tzzahl(k))});
        w.append({QStringLiteral("Klasse_P2O5"), Wert(bezklasse_[0]->text())});
        w.append({QStringLiteral("Klasse_K2O"), Wert(bezklasse_[1]->text())});
        w.append({QStringLiteral("Klasse_MgO"), Wert(bezklasse_[2]->text())});
        w.append(
            {QStringLiteral("Bodenbewertung"), Wert(kon_->isChecked() ? QStringLiteral("J") : QStringLiteral("N"))});
        // Kennung holds the ID of the field the booking belongs to.
        w.append({QStringLiteral("Kennung"), Wert(kennung)});
        return w;
    };
    QList<Buchungszeile> zeilen;
    if (neumodus()) {
        // New mode writes one row per marked field, each with ID 0 and its own field's Kennung;
        // with no field marked, no row is built.
        for (int i = 0; i < markiert; ++i)
            zeilen << Buchungszeile{0,
                                    zeilenwerte(fl->zelle(QStringLiteral("ID"), fl->markiertezeile(i)).toLongLong())};
    } else if (markiert > 0) {
        // The booking itself, on the (last) marked field.
        zeilen << Buchungszeile{
            aenderungsid_, zeilenwerte(fl->zelle(QStringLiteral("ID"), fl->markiertezeile(markiert - 1)).toLongLong())};
    }
    QList<qint64> ids;
    // A database error leaves the message and returns before any of the follow-up steps below run.
    try {
        ids = buchungenschreiben(db_, QStringLiteral("Nährstoffmessung"), zeilen);
    } catch (const DatenbankFehler& f) {
        meldung(QStringLiteral("Die Buchung wurde nicht gespeichert. Es wurde nichts geändert.") + zeilenumbruch +
                zeilenumbruch + f.text());
        return;
    }
    // Set to 1 after each successful save.
    einstellwerte[einstellung::Gehaltsklassenneu] = 1;
    // Only new bookings enter the booking history, with the IDs the write returned.
    if (neumodus()) buchungsverlaufeintragen(datum_->text(), QStringLiteral("Nährstoffmessung"), QString(), ids);
    quittungston();

    // After a change, the booking list moves according to the pressed button before the window is
    // refilled.
    if (!neumodus()) buchungslistebewegen(knopf);
    aktivieren();
    // Button 0 saves and closes; the others keep the window open for the next entry.
    if (knopf == 0) {
        db_.schliessen();
        accept();
    }
}
