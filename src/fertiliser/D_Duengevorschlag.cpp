/*
 * Collects the options for fertiliser proposals, restores them from einstellwerte in laden and
 * writes them back in beenden. listen turns the widgets into a Vorschlagsoptionen. It then picks
 * the fields of the chosen scope with vorschlagsschlaege, builds the list lines with
 * vorschlagszeilen while a progress bar counts the fields, and fills the hidden Raster gridli_.
 * Finally it hands that grid to listenuebergabe. Two buttons set the global ausgabedatei and open
 * the text window. The reduction percentage box is a child of its checkbox and is placed over the
 * blanks of the caption each time the dialog is shown.
 */
#include "fertiliser/D_Duengevorschlag.h"

#include <QApplication>
#include <algorithm>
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
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include "core/sanduhr.h"
#include "core/H_Hilfe.h"
#include "core/hauptfenster.h"
#include "core/fensteroeffner.h"
#include "core/globale.h"
#include "core/listenuebergabe.h"
#include "core/routinen.h"
#include "fertiliser/duengefensterteile.h"
#include "fertiliser/duengevorschlag.h"
#include "fertiliser/dutabel1.h"
#include "platform/raster.h"
#include "core/einstellung.h"

namespace {

// Every frame is named Rahmen1(i), with i given by the caller.
QGroupBox* rahmen(int i, const QString& titel) {
    auto* r = new QGroupBox(titel);
    r->setObjectName(QStringLiteral("Rahmen1(%1)").arg(i));
    return r;
}

// Returns the same pointer, so a widget can be created, named and stored in one expression.
template <typename T>
T* benannt(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// Turns a checkbox into the 0/1 used both in Vorschlagsoptionen and in einstellwerte.
int wert(const QCheckBox* k) { return k->isChecked() ? 1 : 0; }

}  // namespace

D_Duengevorschlag::D_Duengevorschlag(QWidget* parent) : TevFenster(QStringLiteral("D_Düngevorschlag"), parent) {
    setWindowTitle(QStringLiteral("Düngevorschläge berechnen"));

    komschlag_ = benannt(new QComboBox, QStringLiteral("komschlag"));
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(benannt(new QLabel(QStringLiteral("Schlagauswahl")), QStringLiteral("bez(0)")));
    kopf->addWidget(komschlag_, 1);

    auto* auswahl = rahmen(2, QStringLiteral("Listen-Auswahl"));
    auto* al = new QVBoxLayout(auswahl);
    const QString listen[5] = {QStringLiteral("Düngevorschläge tabellarisch"),
                               QStringLiteral("Düngevorschläge umfangreich"),
                               QStringLiteral("Nährstoffentzüge und Nährstoffzugaben der Früchte"),
                               QStringLiteral("Nährstoff-Messwerte"), QStringLiteral("Dünge-Soll-Ist-Vergleich")};
    // The index of each button is the list kind passed as listenart. listen compares it with
    // lFruechte and lMesswerte, so the order of these texts has to follow those constants.
    for (int i = 0; i < 5; ++i) {
        optiauswahl_[i] = benannt(new QRadioButton(listen[i]), QStringLiteral("optiauswahl(%1)").arg(i));
        al->addWidget(optiauswahl_[i]);
    }

    auto* zeit = rahmen(1, QStringLiteral("Zeitraum"));
    auto* zl = new QVBoxLayout(zeit);
    // The captions are set in laden, because they carry the chosen business year.
    for (int i = 0; i < 2; ++i) {
        optizeit_[i] = benannt(new QRadioButton, QStringLiteral("optizeit(%1)").arg(i));
        zl->addWidget(optizeit_[i]);
    }

    auto* berechnung = rahmen(3, QStringLiteral("Berechnung je Hektar oder Schlag"));
    auto* bl = new QVBoxLayout(berechnung);
    const QString basis[2] = {QStringLiteral("Berechnung in dt je Hektar"),
                              QStringLiteral("Berechnung in dt je Schlag")};
    // Index 0 (per hectare) becomes jeschlag 0 in listen and in the stored setting.
    for (int i = 0; i < 2; ++i) {
        optiberechnung_[i] = benannt(new QRadioButton(basis[i]), QStringLiteral("optiberechnung(%1)").arg(i));
        bl->addWidget(optiberechnung_[i]);
    }

    auto* beruecksichtigung = rahmen(0, QStringLiteral("Berücksichtigungen für die Düngevorschläge"));
    auto* ber = new QVBoxLayout(beruecksichtigung);
    const QString texte[4] = {QStringLiteral("Nährstoffentzug durch Fruchtanbau (Ernten)"),
                              QStringLiteral("Nährstoffzugaben durch Fruchtanbau (Ernten)"),
                              QStringLiteral("Bisherige Düngungen"), QStringLiteral("N-Bindung durch Leguminosen")};
    // Box i maps to einstellung::DuengevorschlagAbfuhr + i and to o.beruecksichtigen[i], so the
    // four texts follow four consecutive settings.
    for (int i = 0; i < 4; ++i) {
        konberueck_[i] = benannt(new QCheckBox(texte[i]), QStringLiteral("konberück(%1)").arg(i));
        ber->addWidget(konberueck_[i]);
    }
    auto* erklaerung = benannt(
        new QLabel(QStringLiteral("Alle ausgewählten Berücksichtigungen gelten ab er letzten Nährstoffmessung bis zum "
                                  "heutigen Datum. Die Nährstoffentzüge und Nährstoffzugaben werden nur "
                                  "Berücksichtigt, wenn in diesem Zeitraum eine Ernte gebucht wurde. ")),
        QStringLiteral("Bezeichnung1(6)"));
    erklaerung->setWordWrap(true);
    ber->addWidget(erklaerung);
    kondbfaktor_ = benannt(new QCheckBox(QStringLiteral("DB-Faktor berücksichtigen")), QStringLiteral("kondbfaktor"));
    kongruen_ = benannt(new QCheckBox(QStringLiteral("Berechnung des Kalkbedarfs für Grünlandflächen")),
                        QStringLiteral("kongrün"));
    konkg_ = benannt(new QCheckBox(QStringLiteral("Berechnung in kg")), QStringLiteral("konkg"));
    // The percentage box sits in the blanks of the caption.
    konstickstoffreduzierung_ =
        benannt(new QCheckBox(QStringLiteral("Stickstoffreduzierung um             % (Standard 20%)")),
                QStringLiteral("konstickstoffreduzierung"));
    // t_[0] is the share of organic nitrogen and t_[1] the reduction percentage. Both accept
    // digits only and are clamped by prozentpruefen when left.
    for (int i = 0; i < 2; ++i) {
        t_[i] = benannt(new QLineEdit, QStringLiteral("t(%1)").arg(i));
        t_[i]->setAlignment(Qt::AlignRight);
        tastenfiltersetzen(t_[i], Tastenfilter::Ziffern);
        beimverlassen(t_[i], [this, i] { prozentpruefen(i); });
    }
    t_[1]->installEventFilter(this);
    // Reparenting takes the box out of the layout and into the checkbox. It also hides it, which
    // is why showEvent positions it and calls show.
    t_[1]->setParent(konstickstoffreduzierung_);
    const QFontMetrics fm(konstickstoffreduzierung_->font());
    // The width is that of thirteen blanks in the checkbox font minus 4 px, but never less than 36
    // px.
    t_[1]->setFixedWidth(std::max(fm.horizontalAdvance(QString(13, QLatin1Char(' '))) - 4, 36));
    // The checkbox is made at least as tall as the embedded box, so the box is not clipped.
    konstickstoffreduzierung_->setMinimumHeight(t_[1]->sizeHint().height());
    t_[0]->setFixedWidth(48);
    for (auto* k : {kondbfaktor_, kongruen_, konkg_, konstickstoffreduzierung_}) ber->addWidget(k);
    auto* organisch = new QHBoxLayout;
    organisch->addWidget(benannt(new QLabel(QStringLiteral("N aus org. Dünger berücksichtigen zu wieviel %?")),
                                 QStringLiteral("Bezeichnung1(5)")));
    organisch->addWidget(t_[0]);
    organisch->addStretch();
    ber->addLayout(organisch);

    auto* mengen = rahmen(4, QStringLiteral("Düngemittel-Mengen"));
    auto* ml = new QGridLayout(mengen);
    konoptimal_ = benannt(new QCheckBox(QStringLiteral("Düngemittelmengen zusätzlich mit auflisten")),
                          QStringLiteral("konoptimal"));
    kom_ = benannt(new QComboBox, QStringLiteral("kom"));
    ml->addWidget(konoptimal_, 0, 0, 1, 2);
    ml->addWidget(benannt(new QLabel(QStringLiteral("Die Optimierung wird nach folgendem Düngemittel ")),
                          QStringLiteral("Bezeichnung1(0)")),
                  1, 0, 1, 2);
    ml->addWidget(benannt(new QLabel(QStringLiteral("berechnt:")), QStringLiteral("Bezeichnung1(1)")), 2, 0);
    ml->addWidget(kom_, 2, 1);
    // Picking a blank entry clears the selection to -1. currentText is then empty, which listen
    // treats as no fertiliser chosen.
    connect(kom_, &QComboBox::activated, this, [this](int i) {
        if (kom_->itemText(i).trimmed().isEmpty()) kom_->setCurrentIndex(-1);
    });

    // Both stay hidden. The bar appears only while listen works, and the grid only carries the
    // list to listenuebergabe.
    meter_ = benannt(new QProgressBar, QStringLiteral("meter"));
    meter_->hide();
    gridli_ = benannt(new Raster(this), QStringLiteral("gridli"));
    gridli_->hide();

    auto* ok = benannt(new QPushButton(QStringLiteral("&Listen")), QStringLiteral("ok"));
    auto* schliessen = benannt(new QPushButton(QStringLiteral("&Schließen")), QStringLiteral("beenden"));
    auto* hilfe = benannt(new QPushButton(QStringLiteral("&Hilfe")), QStringLiteral("hilfe"));
    auto* tabellen = benannt(new QPushButton(QStringLiteral("Düngetabellen")), QStringLiteral("dutabelle"));
    auto* hinweise = benannt(new QPushButton(QStringLiteral("Düngehinweise")), QStringLiteral("cscmd1"));
    connect(ok, &QPushButton::clicked, this, &D_Duengevorschlag::listen);
    connect(schliessen, &QPushButton::clicked, this, &D_Duengevorschlag::beenden);
    connect(hilfe, &QPushButton::clicked, this, [this] { hilfezeigen(QStringLiteral("D_Düngevorschlag"), this); });
    connect(tabellen, &QPushButton::clicked, this, [this] {
        // The tables button shows DUTABELL.TXT as it is. The hints button below first writes
        // DUTABEL1.TXT and opens the window only if that write succeeded.
        ausgabedatei = QStringLiteral("DUTABELL.TXT");
        fensteroeffnen(QStringLiteral("A_Textausgabe"), this);
    });
    connect(hinweise, &QPushButton::clicked, this, [this] {
        ausgabedatei = QStringLiteral("DUTABEL1.TXT");
        if (!duengehinweiseschreiben()) {
            meldung(QStringLiteral("Die Datei DUTABEL1.TXT konnte nicht geschrieben werden."));
            return;
        }
        fensteroeffnen(QStringLiteral("A_Textausgabe"), this);
    });
    auto* knoepfe = new QHBoxLayout;
    for (auto* b : {ok, hinweise, tabellen, hilfe, schliessen}) {
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }

    auto* links = new QVBoxLayout;
    links->addWidget(auswahl);
    links->addWidget(zeit);
    links->addWidget(berechnung);
    links->addStretch();
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(beruecksichtigung);
    rechts->addWidget(mengen);
    rechts->addStretch();
    auto* mitte = new QHBoxLayout;
    mitte->addLayout(links);
    mitte->addLayout(rechts);
    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(kopf);
    haupt->addLayout(mitte);
    haupt->addWidget(meter_);
    haupt->addLayout(knoepfe);
    steuerelementeeinrichten();
}

void D_Duengevorschlag::laden() {
    kom_->clear();
    kom_->addItems(duengemittelnamen());
    // After reloading the names, no fertiliser is preselected.
    kom_->setCurrentIndex(-1);
    optizeit_[0]->setText(QStringLiteral("Aktuelles Wirtschaftsjahr/Erntejahr ") + gewaehlteswj);
    optizeit_[1]->setText(QStringLiteral("Nächstes Wirtschaftsjahr/Erntejahr ") +
                          QString::number(gewaehlteswj.toInt() + 1));
    komschlag_->clear();
    komschlag_->addItems(schlagauswahltexte);
    // The stored scope index is clamped into the range of the combo box entries.
    komschlag_->setCurrentIndex(std::clamp<int>(einstellwerte[einstellung::Schlagumfang], 0, komschlag_->count() - 1));

    // Any nonzero stored value selects the second button of the pair.
    optiberechnung_[einstellwerte[einstellung::DuengevorschlagJeSchlag] == 0 ? 0 : 1]->setChecked(true);
    optizeit_[einstellwerte[einstellung::DuengevorschlagFolgejahr] == 0 ? 0 : 1]->setChecked(true);
    konoptimal_->setChecked(einstellwerte[einstellung::DuengevorschlagMengen] == 1);
    optiauswahl_[std::clamp<int>(einstellwerte[einstellung::DuengevorschlagListe], 0, 4)]->setChecked(true);
    for (int i = 0; i < 4; ++i) konberueck_[i]->setChecked(einstellwerte[einstellung::DuengevorschlagAbfuhr + i] == 1);
    kondbfaktor_->setChecked(einstellwerte[einstellung::DuengevorschlagDBFaktor] == 1);
    kongruen_->setChecked(einstellwerte[einstellung::DuengevorschlagKalkGruenland] == 1);
    konstickstoffreduzierung_->setChecked(einstellwerte[einstellung::DuengevorschlagNReduzieren] == 1);
    t_[1]->setText(QString::number(einstellwerte[einstellung::DuengevorschlagNReduktionProzent]));
    konkg_->setChecked(einstellwerte[einstellung::DuengevorschlagKg] == 1);
    // A stored share below the minimum of 50 that prozentpruefen allows is replaced by 70. The
    // replacement is written to einstellwerte at once, not only into the box.
    if (einstellwerte[einstellung::OrganischNProzent] < 50) einstellwerte[einstellung::OrganischNProzent] = 70;
    t_[0]->setText(QString::number(einstellwerte[einstellung::OrganischNProzent]));

    gehaltsklassenaktualisieren();
    aktivieren();
}

void D_Duengevorschlag::aktivieren() {
    normalzeiger();
    // Clears the progress left over from an earlier list.
    meter_->setValue(0);
}

bool D_Duengevorschlag::eventFilter(QObject* obj, QEvent* ev) {
    // Any key typed into the percentage of the reduction switches the reduction on.
    if (obj == t_[1] && tipptaste(ev)) konstickstoffreduzierung_->setChecked(true);
    // The key is handed on to TevFenster::eventFilter rather than handled here, so it still
    // reaches the box.
    return TevFenster::eventFilter(obj, ev);
}

// The position is computed on each show, when the checkbox has its final font, style and height.
void D_Duengevorschlag::showEvent(QShowEvent* e) {
    TevFenster::showEvent(e);
    // The box stands where the caption leaves its blanks.
    QStyleOptionButton opt;
    opt.initFrom(konstickstoffreduzierung_);
    const QRect text = konstickstoffreduzierung_->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt,
                                                                          konstickstoffreduzierung_);
    // x is the left edge of the caption text plus the width of "Stickstoffreduzierung um ".
    // Vertically the box is centred: a 30 px checkbox and a 24 px box give y = 3.
    const int x = text.left() + konstickstoffreduzierung_->fontMetrics().horizontalAdvance(
                                    QStringLiteral("Stickstoffreduzierung um "));
    t_[1]->move(x, (konstickstoffreduzierung_->height() - t_[1]->height()) / 2);
    t_[1]->show();
}

// The organic share is kept within 50..100 and the reduction within 0..100. For example, "30" in
// t_[0] becomes "50" and "150" in t_[1] becomes "100". Only the text changes, and beenden stores
// it.
void D_Duengevorschlag::prozentpruefen(int i) {
    const int n = ganzprozent(t_[i]->text());
    if (i == 0 && n < 50) t_[0]->setText(QStringLiteral("50"));
    if (i == 1 && n < 0) t_[1]->setText(QStringLiteral("0"));
    if (n > 100) t_[i]->setText(QStringLiteral("100"));
}

void D_Duengevorschlag::listen() {
    const int umfang = komschlag_->currentIndex();
    // Scope index 3 works on the main window's current row, so it needs a main window whose
    // current row is not 0.
    if (umfang == 3 && (!hauptfenster() || hauptfenster()->aktuellezeile() == 0)) {
        meldung(QStringLiteral("Es ist kein (aktueller) Schlag markiert."));
        return;
    }
    // Both checks uncheck the quantities option before the options are read, so o.optimal always
    // reflects what is allowed.
    if (konoptimal_->isChecked() && kom_->currentText().isEmpty()) {
        meldung(QStringLiteral("Die Düngemittel-Mengen können nicht berechnet werden, weil kein Düngemittel "
                               "ausgewählt wurde!") +
                zeilenumbruch + zeilenumbruch + QStringLiteral("Dieser Punkt wird deshalb wieder deaktiviert."));
        konoptimal_->setChecked(false);
    }
    // The last checked list button wins, and kind 0 is used if none is checked.
    int listenart = 0;
    for (int i = 0; i < 5; ++i)
        if (optiauswahl_[i]->isChecked()) listenart = i;
    if (listenart >= lFruechte && konoptimal_->isChecked()) {
        meldung(QStringLiteral("Die optimalen Düngemittel-Mengen können nur bei der Listenauswahl "
                               "'Düngevorschläge...' gelistet werden.") +
                zeilenumbruch + zeilenumbruch + QStringLiteral("Dieser Punkt wird deshalb wieder deaktiviert."));
        konoptimal_->setChecked(false);
    }

    Vorschlagsoptionen o;
    o.listenart = listenart;
    o.jeschlag = optiberechnung_[0]->isChecked() ? 0 : 1;
    o.naechstesjahr = optizeit_[0]->isChecked() ? 0 : 1;
    for (int i = 0; i < 4; ++i) o.beruecksichtigen[i] = wert(konberueck_[i]);
    o.dbfaktor = wert(kondbfaktor_);
    o.gruenland = wert(kongruen_);
    o.inkg = wert(konkg_);
    o.nreduzierung = wert(konstickstoffreduzierung_);
    // The percentages go on as raw texts; they are not parsed here.
    o.reduzierungtext = t_[1]->text();
    o.organischtext = t_[0]->text();
    o.optimal = wert(konoptimal_);
    o.duengemittel = kom_->currentText();
    o.wirtschaftsjahr = gewaehlteswj;
    o.wjbeginn = einstellwerte[einstellung::Wirtschaftsjahrwechsel];

    Vorschlagsergebnis e;
    // A DatenbankFehler from selecting the fields or building the lines ends the run with the bar
    // hidden and the error text shown.
    try {
        Datensatzgruppe schlaege = vorschlagsschlaege(datenbank, umfang);
        // An empty scope returns before the bar is shown or the grid is touched.
        if (schlaege.anzahl() == 0) {
            meldung(QStringLiteral("Es wurden keine 'passenden' Schläge gefunden!"));
            return;
        }
        // Only the measured-values list asks this question. Its default answer is Yes, which lists
        // all measurements.
        if (listenart == lMesswerte)
            o.allemessungen =
                frage(
                    QStringLiteral("Sollen alle Nährstoffmessungen gelistet werden?") + zeilenumbruch + zeilenumbruch +
                        QStringLiteral("[Ja] listet alle und [Nein] nur die letzten (aktuellsten) Nährstoffmessungen."),
                    Knoepfe::JaNein, Antwort::Ja) == Antwort::Ja;
        meter_->setValue(0);
        meter_->setMaximum(schlaege.anzahl());
        meter_->show();
        sanduhrzeigen();
        // The callback advances the bar once per call, against the maximum of one step per field
        // set just above.
        e = vorschlagszeilen(datenbank, schlaege, o, [this] { meter_->setValue(meter_->value() + 1); });
    } catch (const DatenbankFehler& f) {
        aktivieren();
        meter_->hide();
        meldung(QStringLiteral("Die Liste konnte nicht erstellt werden.") + zeilenumbruch + zeilenumbruch + f.text());
        return;
    }

    // The grid is emptied and refilled with drawing suspended. Its columns come from
    // vorschlagsspalten(o), so they change with the options.
    gridli_->leeren();
    gridli_->zeichnenaussetzen();
    for (const Listenspalte& s : vorschlagsspalten(o))
        gridli_->spalteanfuegen(s.schluessel, s.titel, s.rechtsbuendig ? Qt::AlignRight : Qt::AlignLeft);
    for (const QString& z : e.zeilen) gridli_->zeileanfuegen(z);
    gridli_->zeichnenfortsetzen();
    meter_->setValue(0);
    // Target values are written only when the result carries them, and a write failure is only
    // reported; the list is still shown.
    if (e.zielwerte && !zielwerteschreiben(e.zielwertekg))
        meldung(QStringLiteral("Die Datei ") + programmpfad +
                QStringLiteral("Werte_letzte_Düngeberechnung.txt konnte nicht geschrieben werden."));

    // Fields can exist and still give no lines, which is reported here after the grid is built.
    if (gridli_->zeilenanzahl() == 0) {
        aktivieren();
        meter_->hide();
        meldung(QStringLiteral("Es wurden keine Daten gefunden!"));
        return;
    }
    meter_->setMaximum(gridli_->zeilenanzahl());
    listendruckeinstellen(*gridli_);
    aktivieren();
    meter_->hide();
    // The filled grid is handed to the list window, and the dialog itself stays open.
    listenuebergabe(*gridli_, this);
}

// listen uses the options without storing them; they reach einstellwerte only here. Each setting
// mirrors its read in laden, and the two percentages are parsed from the box texts with
// ganzprozent.
void D_Duengevorschlag::beenden() {
    einstellwerte[einstellung::Schlagumfang] = static_cast<qint16>(komschlag_->currentIndex());
    einstellwerte[einstellung::DuengevorschlagJeSchlag] = optiberechnung_[0]->isChecked() ? 0 : 1;
    einstellwerte[einstellung::DuengevorschlagFolgejahr] = optizeit_[0]->isChecked() ? 0 : 1;
    einstellwerte[einstellung::DuengevorschlagMengen] = static_cast<qint16>(wert(konoptimal_));
    for (int i = 0; i < 5; ++i)
        if (optiauswahl_[i]->isChecked()) einstellwerte[einstellung::DuengevorschlagListe] = static_cast<qint16>(i);
    for (int i = 0; i < 4; ++i)
        einstellwerte[einstellung::DuengevorschlagAbfuhr + i] = static_cast<qint16>(wert(konberueck_[i]));
    einstellwerte[einstellung::DuengevorschlagDBFaktor] = static_cast<qint16>(wert(kondbfaktor_));
    einstellwerte[einstellung::DuengevorschlagKalkGruenland] = static_cast<qint16>(wert(kongruen_));
    einstellwerte[einstellung::DuengevorschlagNReduzieren] = static_cast<qint16>(wert(konstickstoffreduzierung_));
    einstellwerte[einstellung::DuengevorschlagNReduktionProzent] = static_cast<qint16>(ganzprozent(t_[1]->text()));
    einstellwerte[einstellung::DuengevorschlagKg] = static_cast<qint16>(wert(konkg_));
    einstellwerte[einstellung::OrganischNProzent] = static_cast<qint16>(ganzprozent(t_[0]->text()));
    accept();
}
