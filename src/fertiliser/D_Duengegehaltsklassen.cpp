/*
 * Edits the upper limits of the content classes per soil row and the fertilising rule per class
 * for one nutrient at a time, writing straight into the tables gehaltsklassengrenzen and
 * gehaltsklassenduengung indexed by naehrstoff_. A box writes its value back when it is left, and
 * gezeigtesuebernehmen copies every shown box before any action that changes the nutrient,
 * reloads, shows help or closes. naehrstoffzeigen and aktivieren fill the boxes from the tables.
 * standardladen replaces the tables from a built-in file. beenden stores the tables, sets
 * Gehaltsklassenneu, calls gehaltsklassenaktualisieren and accepts the dialog.
 */
#include "fertiliser/D_Duengegehaltsklassen.h"

#include <QApplication>
#include <algorithm>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/sanduhr.h"
#include "core/H_Hilfe.h"
#include "core/gehaltsklassen.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "fertiliser/duengefensterteile.h"
#include "core/einstellung.h"

namespace {
// Index s of both arrays is the soil row, the same as the first index of grenze_ and the second
// index of gehaltsklassengrenzen. laden replaces the row captions with einstelltexte from
// Bodenklasse0 onwards.
const char* const zeilennamen[4] = {"tleicht", "tmittel", "tschwer", "tmoor"};
const char* const entwurfsnamen[4] = {"Leichter Boden:", "Mittlerer Boden:", "Schwerer Boden:", "Moorboden:"};

// The number at the start of a limit box, as a whole number within the box's four digits.
int grenzwert(const QLineEdit* box) {
    QString text = box->text();
    const float w = zahlausstring(text);
    return static_cast<int>(std::clamp(w, 0.0f, 9999.0f));
}

}  // namespace

D_Duengegehaltsklassen::D_Duengegehaltsklassen(QWidget* parent)
    : TevFenster(QStringLiteral("D_Düngegehaltsklassen"), parent) {
    setWindowTitle(QStringLiteral("Düngegehaltsklassen einstellen"));

    auto* rahmen = new QGroupBox(QStringLiteral("Düngeklasse für..."));
    rahmen->setObjectName(QStringLiteral("Rahmen1"));
    auto* rl = new QHBoxLayout(rahmen);
    const QString naehrstoffe[3] = {QStringLiteral("Phosphor P2O5"), QStringLiteral("Kalium K2O"),
                                    QStringLiteral("Magnesium MgO")};
    for (int i = 0; i < 3; ++i) {
        opti_[i] = new QRadioButton(naehrstoffe[i]);
        opti_[i]->setObjectName(QStringLiteral("opti(%1)").arg(i));
        // The shown values are taken while naehrstoff_ still names the old nutrient. Switching
        // first would write the edits into the new nutrient's tables, or lose them when
        // naehrstoffzeigen overwrites the boxes.
        connect(opti_[i], &QRadioButton::clicked, this, [this, i] {
            gezeigtesuebernehmen();
            naehrstoffzeigen(i);
        });
        rl->addWidget(opti_[i]);
    }

    auto* gitter = new QGridLayout;
    gitter->addWidget(new QLabel(QStringLiteral("Gehalts-\nklasse")), 0, 0, Qt::AlignRight | Qt::AlignBottom);
    gitter->addWidget(new QLabel(QStringLiteral("Bodenart")), 1, 0, Qt::AlignLeft | Qt::AlignBottom);
    const QString von[6] = {QStringLiteral("Von 0"), QStringLiteral("Von A"), QStringLiteral("Von B"),
                            QStringLiteral("Von C"), QStringLiteral("Von D"), QStringLiteral("Ab E")};
    for (int c = 0; c < 6; ++c) {
        // Indexing the literal picks the class letter A to F for column c.
        gitter->addWidget(spaltenkopf(QString(QLatin1Char("ABCDEF"[c]))), 0, c + 1);
        gitter->addWidget(spaltenkopf(von[c]), 1, c + 1);
    }
    gitter->addWidget(spaltenkopf(QStringLiteral("bis ...")), 2, 1, 1, 6);
    for (int s = 0; s < 4; ++s) {
        auto* name = new QLabel(QString::fromUtf8(entwurfsnamen[s]));
        name->setObjectName(QStringLiteral("Bezeichnung1(%1)").arg(s));
        gitter->addWidget(name, s + 3, 0);
        for (int c = 0; c < 6; ++c) {
            auto* box = new QLineEdit;
            box->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(zeilennamen[s])).arg(c));
            // Four digits match grenzwert's upper clamp of 9999.
            box->setMaxLength(4);
            box->setAlignment(Qt::AlignRight);
            box->setFixedWidth(56);
            tastenfiltersetzen(box, Tastenfilter::Ziffern);
            beimverlassen(box, [this, s, c] { grenzeverlassen(s, c); });
            grenze_[s][c] = box;
            gitter->addWidget(box, s + 3, c + 1);
        }
    }

    auto* regeln = new QGridLayout;
    // regel_[c] is the factor and regel_[c + 6] the addition of class c. Each row below reads
    // "Abfuhr x factor + addition".
    for (int i = 0; i < 12; ++i) {
        regel_[i] = new QLineEdit;
        regel_[i]->setObjectName(QStringLiteral("t(%1)").arg(i));
        regel_[i]->setMaxLength(7);
        regel_[i]->setAlignment(Qt::AlignRight);
        regel_[i]->setFixedWidth(70);
        tastenfiltersetzen(regel_[i], Tastenfilter::Zahlzeichen);
        beimverlassen(regel_[i], [this, i] { regelverlassen(i); });
    }
    for (int c = 0; c < 6; ++c) {
        regeln->addWidget(
            new QLabel(QStringLiteral("Düngung bei Gehaltsklasse %1 = Abfuhr in kg x").arg(QLatin1Char("ABCDEF"[c]))),
            c, 0);
        regeln->addWidget(regel_[c], c, 1);
        regeln->addWidget(new QLabel(QStringLiteral("+")), c, 2);
        regeln->addWidget(regel_[c + 6], c, 3);
        regeln->addWidget(new QLabel(QStringLiteral("kg (je ha)")), c, 4);
    }
    regeln->setColumnStretch(5, 1);

    auto* standard0 = new QPushButton(QStringLiteral("Standardklassen für Baden Württemberg einlesen"));
    standard0->setObjectName(QStringLiteral("standard(0)"));
    auto* standard1 = new QPushButton(QStringLiteral("Standardklassen für Nordrhein-Westfalen einlesen"));
    standard1->setObjectName(QStringLiteral("standard(1)"));
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"));
    hilfe->setObjectName(QStringLiteral("hilfe"));
    auto* schliessen = new QPushButton(QStringLiteral("&Schließen"));
    schliessen->setObjectName(QStringLiteral("beenden"));
    connect(standard0, &QPushButton::clicked, this, [this] { standardladen(0); });
    connect(standard1, &QPushButton::clicked, this, [this] { standardladen(1); });
    connect(hilfe, &QPushButton::clicked, this, [this] {
        gezeigtesuebernehmen();
        hilfezeigen(QStringLiteral("D_Düngegehaltsklassen"), this);
    });
    connect(schliessen, &QPushButton::clicked, this, &D_Duengegehaltsklassen::beenden);
    auto* knoepfe = new QHBoxLayout;
    for (auto* b : {standard0, standard1, hilfe, schliessen}) {
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }

    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(rahmen);
    haupt->addLayout(gitter);
    haupt->addSpacing(8);
    haupt->addLayout(regeln);
    haupt->addSpacing(8);
    haupt->addLayout(knoepfe);

    // Limits row by row, then factor and addition of each class in turn.
    QWidget* vorher = nullptr;
    // Each widget passed in is chained after the previous one, so the call order below is the Tab
    // order.
    const auto folge = [&](QWidget* w) {
        if (vorher) setTabOrder(vorher, w);
        vorher = w;
    };
    for (auto& zeile : grenze_)
        for (QLineEdit* box : zeile) folge(box);
    for (int c = 0; c < 6; ++c) {
        folge(regel_[c]);
        folge(regel_[c + 6]);
    }
    steuerelementeeinrichten();
    // The window closes only through "&Schließen", which stores what it shows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void D_Duengegehaltsklassen::laden() {
    // Each load starts on P2O5 and discards whichever nutrient was shown before.
    naehrstoff_ = 0;
    opti_[0]->setChecked(true);
    naehrstoffzeigen(0);
    for (int s = 0; s < 4; ++s)
        element<QLabel>(QStringLiteral("Bezeichnung1(%1)").arg(s))
            ->setText(einstelltexte[einstellung::Bodenklasse0 + s]);
    aktivieren();
}

void D_Duengegehaltsklassen::aktivieren() {
    normalzeiger();
    naehrstoffzeigen(naehrstoff_);
}

// The factors come from [n][0][c] and the additions from [n][1][c], each shown with two decimals.
void D_Duengegehaltsklassen::naehrstoffzeigen(int n) {
    naehrstoff_ = n;
    opti_[n]->setChecked(true);
    for (int s = 0; s < 4; ++s)
        for (int c = 0; c < 6; ++c) grenze_[s][c]->setText(QString::number(gehaltsklassengrenzen[n][s][c]));
    for (int c = 0; c < 6; ++c) {
        regel_[c]->setText(zahlformatieren(Wert(gehaltsklassenduengung[n][0][c]), 2));
        regel_[c + 6]->setText(zahlformatieren(Wert(gehaltsklassenduengung[n][1][c]), 2));
    }
}

// Worked example: the row reads 10, 20, 30 and 25 is typed into class A. At j = 1, 25 > 20, so box
// B becomes "25". At j = 2, 25 < 30, so C stays at 30. The loop runs over the whole row, not only
// from c onwards.
void D_Duengegehaltsklassen::grenzeverlassen(int s, int c) {
    gehaltsklassengrenzen[naehrstoff_][s][c] = static_cast<qint16>(grenzwert(grenze_[s][c]));
    // A raised limit runs on to the right as far as the following limits are lower. Only the
    // texts change: a raised box reaches the table when it is left itself, or when a button or
    // another nutrient takes everything the window shows.
    for (int j = 1; j < 6; ++j)
        if (grenzwert(grenze_[s][j - 1]) > grenzwert(grenze_[s][j])) grenze_[s][j]->setText(grenze_[s][j - 1]->text());
}

// The text is formatted first and then parsed again, so the table holds exactly the rounded value
// the box shows. For example, i = 8 writes the addition of class C.
void D_Duengegehaltsklassen::regelverlassen(int i) {
    QString text = regel_[i]->text();
    regel_[i]->setText(zahlformatieren(text, 2));
    QString wert = regel_[i]->text();
    gehaltsklassenduengung[naehrstoff_][i < 6 ? 0 : 1][i % 6] = zahlausstring(wert);
}

// A click on a button takes the box that has the focus as if it had been left, and every other
// box of the shown nutrient as it stands.
void D_Duengegehaltsklassen::gezeigtesuebernehmen() {
    // The focused box is handled first because grenzeverlassen may raise the texts to its right.
    // The bulk copy that follows then stores those raised neighbours as well.
    QWidget* fokus = QApplication::focusWidget();
    for (int s = 0; s < 4; ++s)
        for (int c = 0; c < 6; ++c)
            if (grenze_[s][c] == fokus) grenzeverlassen(s, c);
    for (int i = 0; i < 12; ++i)
        if (regel_[i] == fokus) regelverlassen(i);
    for (int s = 0; s < 4; ++s)
        for (int c = 0; c < 6; ++c)
            gehaltsklassengrenzen[naehrstoff_][s][c] = static_cast<qint16>(grenzwert(grenze_[s][c]));
    for (int i = 0; i < 12; ++i) {
        QString wert = regel_[i]->text();
        gehaltsklassenduengung[naehrstoff_][i < 6 ? 0 : 1][i % 6] = zahlausstring(wert);
    }
}

// The shown edits are stored before the question, so they stay in the tables even when the answer
// is No.
void D_Duengegehaltsklassen::standardladen(int i) {
    gezeigtesuebernehmen();
    if (frage(QStringLiteral("Das einlesen von Standardklassen von BW oder NRW überschreibt die aktuellen Eingaben.") +
                  zeilenumbruch + zeilenumbruch +
                  QStringLiteral("Sollen die Standardklassen wirklich eingelesen werden?"),
              Knoepfe::JaNein, Antwort::Nein) != Antwort::Ja)
        return;
    // Button i = 1 reads set 0 and button 0 reads set 1. The missing-file message names the set
    // number, not the button.
    const int satz = i == 1 ? 0 : 1;
    const QString datei = gehaltsklassendatei(satz);
    if (!QFileInfo::exists(datei)) {
        meldung(QStringLiteral("Die Standard-Datei Gehaltsklasse_%1.tv7 existiert nicht!").arg(satz));
        return;
    }
    // A damaged file leaves the tables as they were.
    if (const QString fehler = gehaltsklassendateilesen(datei); !fehler.isEmpty()) {
        meldung(fehler);
        return;
    }
    // The loaded tables are stored at once, and aktivieren then shows them for the current
    // nutrient.
    gehaltsklassenspeichern();
    aktivieren();
}

void D_Duengegehaltsklassen::beenden() {
    gezeigtesuebernehmen();
    // The flag is set before storing, so it is set even if the file cannot be written.
    einstellwerte[einstellung::Gehaltsklassenneu] = 1;
    // A write failure is only reported. The tables are still applied and the dialog still closes.
    if (!gehaltsklassenspeichern())
        meldung(QStringLiteral("Die Datei ") + gehaltsklassendatei(2) +
                QStringLiteral(" konnte nicht geschrieben werden."));
    gehaltsklassenaktualisieren();
    QDialog::accept();
}
