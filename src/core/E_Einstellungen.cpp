/*
 * Edits the program's global settings in a three-tab dialog: general settings, reports and lists,
 * and the column order of the main list. laden copies einstellwerte and einstelltexte into the
 * controls and notes the stock-posting flag and the main list query as they were. beenden copies
 * everything back and saves the settings. It then shows hints for changes that take effect later,
 * and marks the main list for rereading when its column order changed. The fiscal-year choice is
 * stored on each click, and the reassign button stores both year choices before it runs
 * jahreneuzuordnen. Boxes are trimmed when entered and checked when left.
 */
#include "core/E_Einstellungen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/sanduhr.h"
#include "core/H_Hilfe.h"
#include "platform/dialoge.h"
#include "platform/kalender.h"
#include "core/einstellungen.h"
#include "core/hauptfenster.h"
#include "core/einstellung.h"
#include "core/globale.h"
#include "core/hauptlisteabfrage.h"
#include "core/jahreneuzuordnen.h"
#include "core/routinen.h"

// Entries of the separator combo box, each holding the caption shown and the separator put into
// the separator box. Entry 0 carries no separator, so choosing it leaves the box as it is.
const Trennzeichen tabellentrennzeichen[9] = {
    {QStringLiteral("Keine Änderung"), QString()},
    {QStringLiteral("Ein Leerzeichen _"), QStringLiteral(" ")},
    {QStringLiteral("Zwei Leerzeichen __"), QStringLiteral("  ")},
    {QStringLiteral("Hochstrich  |"), QStringLiteral("|")},
    {QStringLiteral("Hochstrich mit Leerz.  _|_"), QStringLiteral(" | ")},
    {QStringLiteral("Semikolon  ;"), QStringLiteral(";")},
    {QStringLiteral("Semikolon mit Leerz.  _;_"), QStringLiteral(" ; ")},
    {QStringLiteral("Doppelpunkt  :"), QStringLiteral(":")},
    {QStringLiteral("Doppelpunkt mit Leerz.  _:_"), QStringLiteral(" : ")},
};

namespace {

// Puts `box` into the n-th gap of blanks in the caption of `knopf`, as wide as the gap and as
// high as the button, so that the caption reads on around it.
void boxinluecke(QAbstractButton* knopf, QLineEdit* box, int n) {
    const QString text = knopf->text();
    int anfang = -1;
    // A gap is a run of two or more blanks, found at its first blank, which must not follow
    // another blank; runs count from 0. Example: in "...+         Jahre und -         Jahre", gap
    // 0 follows "+" and gap 1 follows "-".
    for (int gefunden = -1, i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char(' ') && text[i + 1] == QLatin1Char(' ') &&
            (i == 0 || text[i - 1] != QLatin1Char(' ')) && ++gefunden == n) {
            anfang = i;
            break;
        }
    }
    // Without such a gap the box is left where it is.
    if (anfang < 0) return;
    int ende = anfang;
    while (ende < text.size() && text[ende] == QLatin1Char(' ')) ++ende;
    QStyleOptionButton opt;
    opt.initFrom(knopf);
    // The caption area is measured at the button's preferred size. The gap's left and right edges
    // are the caption widths before and after it, each pulled 2 pixels inward.
    opt.rect = QRect(QPoint(), knopf->sizeHint());
    const QRect inhalt = knopf->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, knopf);
    const QFontMetrics fm = knopf->fontMetrics();
    const int x0 = inhalt.left() + fm.horizontalAdvance(text.left(anfang)) + 2;
    const int x1 = inhalt.left() + fm.horizontalAdvance(text.left(ende)) - 2;
    // The box is at least one text line plus 4 pixels high, and the button grows to that height so
    // the box is not cut off.
    const int hoehe = std::max(fm.height() + 4, knopf->sizeHint().height());
    box->setParent(knopf);
    // Size limits set earlier are lifted so setGeometry gets exactly the gap's width.
    box->setMinimumSize(0, 0);
    box->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    box->setGeometry(x0, 0, x1 - x0, hoehe);
    box->setAlignment(Qt::AlignRight);
    knopf->setMinimumHeight(hoehe);
}

// The number at the start of a box's text, rounded to a whole number (0 when there is none),
// held within the range of an integer setting.
qint16 boxzahl(const QLineEdit* box) {
    QString text = box->text();
    // Example: a value of 2.6 rounds to 3, and 40000 is held at 32767, the largest qint16.
    const double z = std::nearbyint(zahlausstring(text));
    return static_cast<qint16>(std::clamp(z, -32768.0, 32767.0));
}

QRadioButton* option(const QString& name, int index, const QString& text, QButtonGroup* gruppe) {
    // The button is made without a parent here; it gets one when a layout places it in the dialog.
    auto* o = new QRadioButton(text);
    o->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(index));
    // The index is also the button's id in the group, which idClicked passes on and the settings
    // store.
    gruppe->addButton(o, index);
    return o;
}

QPushButton* knopf(const QString& name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

void ankreuzen(QRadioButton* const* optionen, int anzahl, int index) {
    // An index outside the options leaves them all as they are.
    if (index >= 0 && index < anzahl) optionen[index]->setChecked(true);
}

// When no option is checked, the previous setting value is kept.
int angekreuzt(QRadioButton* const* optionen, int anzahl, int bisher) {
    for (int i = 0; i < anzahl; ++i)
        if (optionen[i]->isChecked()) return i;
    return bisher;
}

}  // namespace

E_Einstellungen::E_Einstellungen(QWidget* parent) : TevFenster(QStringLiteral("E_Einstellungen"), parent) {
    setWindowTitle(QStringLiteral("Globale Einstellungen"));
    // The boxes by index: 0 list header text, 1 lines per page, 2 to 5 soil names, 6 separator, 7
    // days between backups, 8 Betriebsnummer, 9 start date, 10 to 13 EUREPGAP owner, 14 years
    // after, 15 years before.
    for (int i = 0; i < 16; ++i) {
        t_[i] = new QLineEdit;
        t_[i]->setObjectName(QStringLiteral("t(%1)").arg(i));
    }
    const QString konTexte[7] = {
        QStringLiteral("Aktuelles Datum im Listenkopf vermerken"),
        QStringLiteral("Seite x von x in die Berichte schreiben"),
        QStringLiteral("Anzahl Datenzeilen in den Berichten vermerken"),
        QStringLiteral(
            "Bei Buchungen für Düngungen und Pflanzenschutz die gebuchten Mengen in der Lagerverwaltung gegenbuchen"),
        QStringLiteral("Alle Buchungen mit einem Quittungston bestätigen"),
        QStringLiteral("Beim Beenden von TEV alle Änderungen seit dem letzten Programmstart anzeigen"),
        QStringLiteral("Löschen von Datensätzen nur nach Sicherheitsabfrage"),
    };
    // kon_[0] to kon_[2] stand on the report tab and kon_[3] to kon_[6] on the general tab;
    // beenden stores them in this order.
    for (int i = 0; i < 7; ++i) {
        kon_[i] = new QCheckBox(konTexte[i]);
        kon_[i]->setObjectName(QStringLiteral("kon(%1)").arg(i));
    }

    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("sstab"));

    // ---- Allgemeine Einstellungen ----
    auto* allgemein = new QWidget;
    auto* gruppewj = new QButtonGroup(this);
    optiwjwechsel_[0] =
        option(QStringLiteral("optiwjwechsel"), 0, QStringLiteral("...am 01.07. des aktuellen Jahres"), gruppewj);
    optiwjwechsel_[1] =
        option(QStringLiteral("optiwjwechsel"), 1, QStringLiteral("...am 01.01. des aktuellen Jahres"), gruppewj);
    auto* rahmenwj = new QGroupBox(QStringLiteral("Der Wirtschaftsjahreswechsel findet statt..."));
    auto* lwj = new QVBoxLayout(rahmenwj);
    lwj->addWidget(optiwjwechsel_[0]);
    lwj->addWidget(optiwjwechsel_[1]);
    auto* comjahrschreiben = knopf(QStringLiteral("comjahrschreiben"), QStringLiteral("Wirtschaftsjahre neu zuordnen"));
    lwj->addWidget(comjahrschreiben);

    auto* gruppejw = new QButtonGroup(this);
    optijahrwechsel_[0] = option(QStringLiteral("optijahrwechsel"), 0,
                                 QStringLiteral("...lt. dem Jahr der aktuell ausgewählten  Schlagliste"), gruppejw);
    optijahrwechsel_[1] = option(QStringLiteral("optijahrwechsel"), 1,
                                 QStringLiteral("...streng abhängig lt. dem Buchungsdatum"), gruppejw);
    optijahrwechsel_[2] = option(
        QStringLiteral("optijahrwechsel"), 2,
        QStringLiteral("...abhängig vom Datum und der lt. Anbauplanung und Anbaufrucht abhängigen WJ-Verschiebung"),
        gruppejw);
    auto* rahmenjw = new QGroupBox(QStringLiteral("Das Wirtschaftsjahr/Erntejahr wird ermittelt..."));
    auto* ljw = new QVBoxLayout(rahmenjw);
    for (auto* o : optijahrwechsel_) ljw->addWidget(o);

    auto* rahmenboden = new QGroupBox(QStringLiteral("Namensbenennung für Bodenarten"));
    auto* lboden = new QGridLayout(rahmenboden);
    const QString bodentexte[4] = {QStringLiteral("Leicht:"), QStringLiteral("Mittel:"), QStringLiteral("Schwer:"),
                                   QStringLiteral("Moorboden:")};
    for (int i = 0; i < 4; ++i) {
        lboden->addWidget(new QLabel(bodentexte[i]), i, 0);
        lboden->addWidget(t_[2 + i], i, 1);
    }
    auto* bodenhinweis = new QLabel(QStringLiteral(
        "Die Bodenarten werden immer in die Rubriken Leicht, Mittel, Schwer und Moorboden eingeteilt. Falls in Ihrem "
        "Bundesland eine andere Einteilung vorgegeben ist, dann können Sie diese hier notieren. Es kann vorkommen, daß "
        "es "
        "in einem Bundesland mehr als 4 Einstufungen gibt. Allerdings kommt es (fast) nie vor, daß ein Landwirt mehr "
        "als 4 "
        "verschiedene Bodenarten bewirtschaftet."));
    bodenhinweis->setWordWrap(true);
    lboden->addWidget(bodenhinweis, 0, 2, 4, 1);
    lboden->setColumnStretch(2, 1);

    auto* rahmensicherung = new QGroupBox(QStringLiteral("Tagesabstand zwischen den Datensicherungen"));
    auto* lsicherung = new QHBoxLayout(rahmensicherung);
    lsicherung->addWidget(new QLabel(QStringLiteral("Anzahl Tage zwischen den Datensicherungen:")));
    lsicherung->addWidget(t_[7]);
    auto* rahmenbetrieb = new QGroupBox(QStringLiteral("Betriebsnummer"));
    (new QHBoxLayout(rahmenbetrieb))->addWidget(t_[8]);
    auto* bezversion = new QLabel(QStringLiteral("Version: ") + QStringLiteral("7.065"));
    bezversion->setObjectName(QStringLiteral("bezversion"));

    auto* la = new QGridLayout(allgemein);
    la->addWidget(rahmenwj, 0, 0);
    la->addWidget(rahmenjw, 0, 1);
    auto* lkon = new QVBoxLayout;
    for (int i = 3; i <= 6; ++i) lkon->addWidget(kon_[i]);
    la->addLayout(lkon, 1, 0, 1, 2);
    la->addWidget(rahmenboden, 2, 0, 1, 2);
    la->addWidget(rahmensicherung, 3, 0);
    la->addWidget(rahmenbetrieb, 3, 1);
    la->addWidget(bezversion, 4, 0);
    tab_->addTab(allgemein, QStringLiteral("Allgemeine Einstellungen"));

    // ---- Berichte/Listen ----
    auto* berichte = new QWidget;
    auto* rahmenliste = new QGroupBox(QStringLiteral("Listen-Inhalte"));
    auto* lliste = new QGridLayout(rahmenliste);
    for (int i = 0; i < 3; ++i) lliste->addWidget(kon_[i], i, 0, 1, 2);
    lliste->addWidget(new QLabel(QStringLiteral("Folgender Text im Listenkopf schreiben:")), 3, 0);
    lliste->addWidget(t_[0], 3, 1);
    lliste->addWidget(new QLabel(QStringLiteral("Max. Anzahl Datenzeilen je Seite:")), 4, 0);
    lliste->addWidget(t_[1], 4, 1);

    auto* rahmentrenn = new QGroupBox(QStringLiteral("Tabellentrennzeichen für Textausgabe festlegen"));
    kom_ = new QComboBox;
    kom_->setObjectName(QStringLiteral("kom"));
    auto* ltrenn = new QHBoxLayout(rahmentrenn);
    ltrenn->addWidget(t_[6]);
    ltrenn->addWidget(new QLabel(QStringLiteral("--->")));
    ltrenn->addWidget(kom_, 1);

    auto* gruppetext = new QButtonGroup(this);
    optitext1feld_[0] =
        option(QStringLiteral("optitext1feld"), 0,
               QStringLiteral("...dem WJ im Hauptmodul +         Jahre und -         Jahre"), gruppetext);
    optitext1feld_[1] = option(QStringLiteral("optitext1feld"), 1, QStringLiteral("...dem Datum"), gruppetext);
    auto* calender = knopf(QStringLiteral("calender"), QStringLiteral("Kalender"));
    auto* rahmeninfo = new QGroupBox(QStringLiteral("Schlaginfos / Excel-Schlagübers. listen ab..."));
    auto* linfo = new QGridLayout(rahmeninfo);
    linfo->addWidget(optitext1feld_[0], 0, 0);
    // The caption leaves a gap after "+" and after "-": the two year boxes stand in them.
    boxinluecke(optitext1feld_[0], t_[14], 0);
    boxinluecke(optitext1feld_[0], t_[15], 1);
    linfo->addWidget(optitext1feld_[1], 1, 0);
    auto* ldatum = new QHBoxLayout;
    ldatum->addWidget(t_[9]);
    ldatum->addWidget(calender);
    linfo->addLayout(ldatum, 1, 1);
    linfo->addWidget(new QLabel(QStringLiteral("Anbauplan/Nährstoff wird immer ab dem Datum... angezeigt.")), 2, 0, 1,
                     2);

    sortierungaufab_ = new QCheckBox(QStringLiteral("Sortierung absteigend (Bei Schlaginfo + Maßnahmen)"));
    sortierungaufab_->setObjectName(QStringLiteral("sortierungaufab"));
    konreinnaehrstoff_ = new QCheckBox(QStringLiteral("Reinnährstoffe berechnen/listen in dt (sonst kg)"));
    konreinnaehrstoff_->setObjectName(QStringLiteral("konreinnährstoff"));

    auto* gruppeinfos = new QButtonGroup(this);
    optiinfos_[0] = option(QStringLiteral("optiinfos"), 0, QStringLiteral("Maßnahmen-Liste"), gruppeinfos);
    optiinfos_[1] = option(QStringLiteral("optiinfos"), 1, QStringLiteral("Maßnahmen-Ereignisbericht"), gruppeinfos);
    optiinfos_[2] = option(QStringLiteral("optiinfos"), 2,
                           QStringLiteral("Maßnahmen-Liste und Maßnahmen-Ereignisbericht"), gruppeinfos);
    auto* rahmeninfos = new QGroupBox(QStringLiteral("Die Schlaginfos setzen sich zusammen aus"));
    auto* linfos = new QVBoxLayout(rahmeninfos);
    for (auto* o : optiinfos_) linfos->addWidget(o);

    auto* rahmeneurep = new QGroupBox(QStringLiteral("Betriebsinhaber für die EUREPGAP-Auswertungen"));
    auto* leurep = new QFormLayout(rahmeneurep);
    leurep->addRow(QStringLiteral("Betriebsnummer:"), t_[10]);
    leurep->addRow(QStringLiteral("Inhaber:"), t_[11]);
    leurep->addRow(QStringLiteral("Straße:"), t_[12]);
    leurep->addRow(QStringLiteral("PLZ + Wohnort:"), t_[13]);

    auto* lb = new QGridLayout(berichte);
    lb->addWidget(rahmenliste, 0, 0);
    lb->addWidget(rahmentrenn, 1, 0);
    lb->addWidget(rahmeninfo, 2, 0);
    lb->addWidget(sortierungaufab_, 3, 0);
    lb->addWidget(konreinnaehrstoff_, 4, 0);
    lb->addWidget(rahmeninfos, 0, 1);
    lb->addWidget(rahmeneurep, 1, 1, 2, 1);
    tab_->addTab(berichte, QStringLiteral("Berichte/Listen"));

    // ---- Datenfelder-Reihenfolge ----
    auto* reihenfolge = new QWidget;
    auto* rahmenli = new QGroupBox(QStringLiteral("Datenfelder-Reihenfolge"));
    li_ = new QListWidget;
    li_->setObjectName(QStringLiteral("li"));
    li_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* hoch = knopf(QStringLiteral("aufwaerts(0)"), QStringLiteral("Nach oben verschieben"));
    auto* runter = knopf(QStringLiteral("aufwaerts(1)"), QStringLiteral("Nach unten verschieben"));
    auto* lli = new QHBoxLayout(rahmenli);
    lli->addWidget(li_, 1);
    auto* lknoepfe = new QVBoxLayout;
    lknoepfe->addWidget(hoch);
    lknoepfe->addWidget(runter);
    lknoepfe->addStretch();
    lli->addLayout(lknoepfe);
    (new QVBoxLayout(reihenfolge))->addWidget(rahmenli);
    tab_->addTab(reihenfolge, QStringLiteral("Datenfelder-Reihenfolge"));

    auto* hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    auto* beenden = knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"));
    auto* unten = new QHBoxLayout;
    unten->addWidget(hilfe);
    unten->addStretch();
    unten->addWidget(beenden);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tab_);
    layout->addLayout(unten);

    calend_ = monatskalender(this);

    // ---- behaviour ----
    for (int i : {1, 7, 14, 15}) tastenfiltersetzen(t_[i], Tastenfilter::Ziffern);
    tastenfiltersetzen(t_[9], Tastenfilter::Zahlzeichen);

    // The fiscal-year change is written to the settings at each click, before the dialog is
    // closed.
    connect(gruppewj, &QButtonGroup::idClicked, this,
            [](int id) { einstellwerte[einstellung::Wirtschaftsjahrwechsel] = static_cast<qint16>(id); });
    connect(comjahrschreiben, &QPushButton::clicked, this, &E_Einstellungen::jahreneuzuordnenklick);
    // Index 0 (no change) and -1 (nothing chosen) leave the separator box alone.
    auto trennzeichenwahl = [this](int index) {
        if (index > 0 && index < 9) t_[6]->setText(tabellentrennzeichen[index].zeichen);
    };
    // activated also fires when the entry already shown is picked again, so the box can be
    // refilled after the user edited it by hand.
    connect(kom_, &QComboBox::activated, this, trennzeichenwahl);
    connect(kom_, &QComboBox::currentIndexChanged, this, trennzeichenwahl);
    connect(calender, &QPushButton::clicked, this, &E_Einstellungen::kalenderumschalten);
    // A day picked in the calendar goes into the start date box as dd.MM.yyyy, completed by
    // datumergaenzen, and the calendar closes.
    connect(calend_, &QCalendarWidget::clicked, this, [this](QDate tag) {
        t_[9]->setText(datumergaenzen(tag.toString(QStringLiteral("dd.MM.yyyy"))));
        calend_->hide();
        t_[9]->setFocus();
    });
    connect(hoch, &QPushButton::clicked, this, [this] { verschieben(-1); });
    connect(runter, &QPushButton::clicked, this, [this] { verschieben(1); });
    connect(hilfe, &QPushButton::clicked, this, [this] {
        sanduhrzeigen();
        hilfezeigen(QStringLiteral("E_Einstellungen"), this);
    });
    connect(beenden, &QPushButton::clicked, this, &E_Einstellungen::beenden);

    steuerelementeeinrichten();
    // Leaving rules: an empty separator becomes " | ", fewer than 3 backup days become 3, fewer
    // than 30 lines per page become 30, and the date is completed.
    beimverlassen(t_[6], [this] {
        if (t_[6]->text().isEmpty()) t_[6]->setText(QStringLiteral(" | "));
    });
    // Example: an empty backup box reads as 0 and is set to 3.
    beimverlassen(t_[7], [this] {
        if (boxzahl(t_[7]) < 3) t_[7]->setText(QStringLiteral("3"));
    });
    // Example: 12 lines per page become 30.
    beimverlassen(t_[1], [this] {
        if (boxzahl(t_[1]) < 30) t_[1]->setText(QStringLiteral("30"));
    });
    beimverlassen(t_[9], [this] { t_[9]->setText(datumergaenzen(t_[9]->text())); });
}

void E_Einstellungen::laden() {
    const auto& S = einstellwerte;
    const auto& T = einstelltexte;
    // The dialog always opens on the first tab.
    tab_->setCurrentIndex(0);
    // A stored value outside the range of its group leaves that group's options unchecked.
    ankreuzen(optiinfos_, 3, S[einstellung::Schlaginfoinhalt]);
    ankreuzen(optiwjwechsel_, 2, S[einstellung::Wirtschaftsjahrwechsel]);
    ankreuzen(optijahrwechsel_, 3, S[einstellung::Buchungswirtschaftsjahr]);
    ankreuzen(optitext1feld_, 2, S[einstellung::SchlaginfoAbDatum]);
    // Only the value 1 counts as checked.
    kon_[0]->setChecked(S[einstellung::Datumimlistenkopf] == 1);
    kon_[1]->setChecked(S[einstellung::Seitenzahlen] == 1);
    kon_[2]->setChecked(S[einstellung::Datenzeilenanzahl] == 1);
    kon_[3]->setChecked(S[einstellung::Lagerbuchung] == 1);
    kon_[4]->setChecked(S[einstellung::Quittungston] == 1);
    kon_[5]->setChecked(S[einstellung::Aenderungsliste] == 1);
    kon_[6]->setChecked(S[einstellung::Loeschenbestaetigen] == 1);
    sortierungaufab_->setChecked(S[einstellung::Absteigend] == 1);
    konreinnaehrstoff_->setChecked(S[einstellung::ReinnaehrstoffeInDt] == 1);
    t_[0]->setText(T[einstellung::Listenkopftext]);
    t_[1]->setText(QString::number(S[einstellung::Zeilenjeseite]));
    // The soil names and the EUREPGAP texts each lie at four consecutive setting indices, starting
    // at Bodenklasse0 and at EurepgapBetriebsnummer.
    for (int i = 0; i < 4; ++i) t_[2 + i]->setText(T[einstellung::Bodenklasse0 + i]);
    t_[6]->setText(T[einstellung::Spaltentrenner]);
    t_[7]->setText(QString::number(S[einstellung::Sicherungsabstand]));
    t_[8]->setText(T[einstellung::Betriebsnummer]);
    t_[9]->setText(T[einstellung::SchlaginfoStartdatum]);
    for (int i = 0; i < 4; ++i) t_[10 + i]->setText(T[einstellung::EurepgapBetriebsnummer + i]);
    t_[14]->setText(QString::number(S[einstellung::SchlaginfoJahreDanach]));
    t_[15]->setText(QString::number(S[einstellung::SchlaginfoJahreDavor]));

    // Both values are kept for beenden: the stock-posting hint appears only when postings were
    // switched on in this session, and the column order counts as changed only against this query.
    lagerbeimladen_ = S[einstellung::Lagerbuchung];
    abfragebeimladen_ = T[einstellung::Hauptlisteabfrage];

    li_->clear();
    // Without a main window the field list stays empty, and beenden then keeps the stored query.
    if (Feldliste* liste = hauptfenster())
        for (int i = 1; i <= liste->spaltenanzahl(); ++i) li_->addItem(liste->spaltenname(i));

    // The combo box is refilled with signals blocked and left with no entry chosen, so loading
    // does not overwrite the loaded separator.
    kom_->blockSignals(true);
    kom_->clear();
    for (const auto& z : tabellentrennzeichen) kom_->addItem(z.eintrag);
    kom_->setCurrentIndex(-1);
    kom_->blockSignals(false);
    // The calendar starts at today's date.
    calend_->setSelectedDate(datumausText(tagesdatum));
    aktivieren();
}

void E_Einstellungen::aktivieren() { normalzeiger(); }

bool E_Einstellungen::eventFilter(QObject* obj, QEvent* ev) {
    if (ev->type() == QEvent::FocusIn) {
        // Entering a box drops the blanks around its text, except in the separator box, whose
        // blanks are the separator.
        auto* box = qobject_cast<QLineEdit*>(obj);
        // Only the dialog's own boxes are trimmed. Focus that comes from a pop-up opening or
        // closing leaves the text alone.
        if (box && box != t_[6] && static_cast<QFocusEvent*>(ev)->reason() != Qt::PopupFocusReason)
            for (QLineEdit* t : t_)
                if (t == box) box->setText(box->text().trimmed());
    } else if (ev->type() == QEvent::KeyPress && obj == t_[9]) {
        calend_->hide();
    }
    return TevFenster::eventFilter(obj, ev);
}

void E_Einstellungen::jahreneuzuordnenklick() {
    // Both year choices shown in the dialog are stored first, before any question is asked.
    // angekreuzt keeps the old value when none of the three options is checked.
    einstellwerte[einstellung::Wirtschaftsjahrwechsel] = optiwjwechsel_[0]->isChecked() ? 0 : 1;
    einstellwerte[einstellung::Buchungswirtschaftsjahr] =
        static_cast<qint16>(angekreuzt(optijahrwechsel_, 3, einstellwerte[einstellung::Buchungswirtschaftsjahr]));
    // Choice 0, the year of the selected field list, is refused with a message, and nothing is
    // reassigned.
    if (einstellwerte[einstellung::Buchungswirtschaftsjahr] != 0) {
        jahreneuzuordnen(1);
        return;
    }
    meldung(
        QStringLiteral("Sie haben in den Einstellungen ausgewählt (rechts von soeben geklickten Schalter), daß das "
                       "Wirtschaftsjahr/Erntejahr lt. der aktuellen Schlagliste ermittelt werden soll. Dies ist bei "
                       "einer automatischen "
                       "Anpassung nicht möglich (sonst würden alle Buchungen über mehrere Jahre auf das selbe "
                       "Erntejahr eingestellt werden."));
}

void E_Einstellungen::verschieben(int richtung) {
    const int zeile = li_->currentRow();
    // Needs a current row that is also selected; otherwise the user is asked to mark one.
    if (zeile < 0 || !li_->currentItem()->isSelected()) {
        meldung(QStringLiteral("Bitte markieren Sie zuerst das zu verschiebende Datenfeld!"));
        return;
    }
    const int ziel = zeile + richtung;
    // Moving past the top or bottom does nothing; for example, up from row 0 gives -1.
    if (ziel < 0 || ziel >= li_->count()) return;
    // The item is taken out and put back at the target, then made current and selected again, so
    // repeated clicks keep moving it.
    QListWidgetItem* eintrag = li_->takeItem(zeile);
    li_->insertItem(ziel, eintrag);
    li_->setCurrentRow(ziel);
    eintrag->setSelected(true);
}

void E_Einstellungen::kalenderumschalten() {
    monatskalenderumschalten(calend_, t_[9]);
}

void E_Einstellungen::beenden() {
    auto& S = einstellwerte;
    auto& T = einstelltexte;
    S[einstellung::Schlaginfoinhalt] = static_cast<qint16>(angekreuzt(optiinfos_, 3, S[einstellung::Schlaginfoinhalt]));
    // Setting indices for kon_[0] to kon_[6], in that order; each box is stored as 1 or 0.
    const int kon[7] = {1, 9, 8, 15, 83, 84, 92};
    for (int i = 0; i < 7; ++i) S[kon[i]] = kon_[i]->isChecked() ? 1 : 0;
    T[einstellung::Listenkopftext] = t_[0]->text();
    // boxzahl rounds the number and holds it within the qint16 range.
    S[einstellung::Zeilenjeseite] = boxzahl(t_[1]);

    // Only a checked first option gives 0; any other state, including neither option checked,
    // stores 1.
    S[einstellung::Wirtschaftsjahrwechsel] = optiwjwechsel_[0]->isChecked() ? 0 : 1;
    S[einstellung::Buchungswirtschaftsjahr] =
        static_cast<qint16>(angekreuzt(optijahrwechsel_, 3, S[einstellung::Buchungswirtschaftsjahr]));

    for (int i = 0; i < 4; ++i) T[einstellung::Bodenklasse0 + i] = t_[2 + i]->text();
    T[einstellung::Spaltentrenner] = t_[6]->text();
    S[einstellung::Sicherungsabstand] = boxzahl(t_[7]);
    T[einstellung::Betriebsnummer] = t_[8]->text();
    T[einstellung::SchlaginfoStartdatum] = t_[9]->text();
    for (int i = 0; i < 4; ++i) T[einstellung::EurepgapBetriebsnummer + i] = t_[10 + i]->text();

    S[einstellung::SchlaginfoAbDatum] = optitext1feld_[0]->isChecked() ? 0 : 1;
    S[einstellung::SchlaginfoJahreDanach] = boxzahl(t_[14]);
    S[einstellung::SchlaginfoJahreDavor] = boxzahl(t_[15]);
    S[einstellung::Absteigend] = sortierungaufab_->isChecked() ? 1 : 0;
    S[einstellung::ReinnaehrstoffeInDt] = konreinnaehrstoff_->isChecked() ? 1 : 0;

    // A save error is shown as a warning, but the dialog still closes and the later hints still
    // appear.
    if (const QString fehler = einstellungenspeichern(); !fehler.isEmpty()) meldung(fehler, Symbol::Warnung);

    // Shown only when stock postings were turned on in this session.
    if (S[einstellung::Lagerbuchung] == 1 && lagerbeimladen_ == 0)
        meldung(QStringLiteral("Hinweis:") + zeilenumbruch + zeilenumbruch +
                QStringLiteral("Die Buchungen bei den Düngungen und Pflanzenschutzmaßnahmen werden nur in der "
                               "Lagerverwaltung gegengebucht, wenn eine Buchung eingefügt wird. Das Löschen/Ändern von "
                               "Maßnahmen wird nicht berücksichtigt. Falls erforderlich, wird das Düngemittel bzw. "
                               "Pflanzenschutzmittel automatisch in der Artikelverwaltung angelegt."));
    // The comparison is with aenderungslisteaktiv rather than with the loaded value, so the hint
    // appears whenever the setting differs from it.
    if (S[einstellung::Aenderungsliste] != aenderungslisteaktiv)
        meldung(
            QStringLiteral("Hinweis:") + zeilenumbruch + zeilenumbruch +
            QStringLiteral("Sie haben die Funktion geändert, welche regelt, daß die Änderungen beim Beenden von TEV "
                           "angezeigt werden. Bitte beachten Sie, daß diese Funktion erst mit dem nächsten "
                           "Programmstart aktiv wird."));

    // Without a field list there is no column order to take over.
    if (li_->count() > 0) {
        QStringList spalten;
        // The list's order, top to bottom, becomes the main list query.
        for (int i = 0; i < li_->count(); ++i) spalten << li_->item(i)->text();
        T[einstellung::Hauptlisteabfrage] = listenabfrage(spalten);
    }
    // The same columns in the same order are no change, however the query spells them.
    if (abfragespalten(T[einstellung::Hauptlisteabfrage]) != abfragespalten(abfragebeimladen_)) {
        meldung(
            QStringLiteral("Bitte passen Sie im Hauptmodul ggf. noch die Spaltenbreite an. Sie können die "
                           "Spaltenbreite ändern, indem Sie die Spaltenbreite bei gedrückter Maustaste im Listenkopf "
                           "verschieben!"));
        // listenneulesen is set only here, when the set or order of columns changed.
        listenneulesen = 1;
    }
    accept();
}

void jahreneuzuordnen(qint16 bestaetigen) {
    // Only the value 1 asks the user first; any other value reassigns at once.
    if (bestaetigen == 1) {
        const QString leerzeile = zeilenumbruch + zeilenumbruch;
        const QString text =
            QStringLiteral(
                "Sollen die Wirtschaftsjahre bzw. Erntejahre aufgrund des Datums wirklich neu zugeordnet werden? "
                "Dabei gilt folgende Regel:") +
            leerzeile +
            QStringLiteral(
                "Beim Wirtschaftsjahr vom 01.01. bis 31.12. entspricht das Wirtschaftsjahr dem Buchungsjahr.") +
            leerzeile +
            QStringLiteral(
                "Beim Wirtschaftsjahr vom 01.07. bis 30.06. wird das Wirtschaftsjahr unterjährig geteilt. D.h. das "
                "Wirtschaftsjahr 2006 geht z.B. vom 01.07.2005 bis 30.06.2006. Falls gewünscht, werden weitere "
                "Verschiebungen lt. der Fruchtfolge berücksichtigt (z.B. wenn Sie in den Einstellungen "
                "eingestellt haben, daß bei der Fruchtart Weizen das Wirtschaftsjahr erst zum 01.11. wechselt.") +
            leerzeile +
            QStringLiteral(
                "Falls Sie Buchungen von Hand einem anderen (als theoretisch ermittelten) Jahr zugeordnet haben, "
                "dann wird dies auch wieder rückgängig gemacht!");
        // Any answer but Ja stops before the database is touched.
        if (frage(text) != Antwort::Ja) return;
    }
    // A DatenbankFehler is reported with its text, and no success message follows.
    try {
        wirtschaftsjahreneuzuordnen(datenbank);
    } catch (const DatenbankFehler& f) {
        meldung(QStringLiteral("Die Wirtschaftsjahre wurden nicht neu zugeordnet.") + zeilenumbruch + zeilenumbruch +
                f.text());
        return;
    }
    meldung(QStringLiteral("Die Daten wurden aktualisiert!"));
}
