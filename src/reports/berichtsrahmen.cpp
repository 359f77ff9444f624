#include "reports/berichtsrahmen.h"

#include <QAbstractSpinBox>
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
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/A_Textausgabe.h"
#include "core/H_Hilfe.h"
#include "core/hauptfenster.h"
#include "core/globale.h"
#include "core/listenuebergabe.h"
#include "core/routinen.h"
#include "platform/aufab.h"
#include "platform/raster.h"
#include "platform/textdatei.h"

namespace {

QString indexname(const QString& name, int i) { return QStringLiteral("%1(%2)").arg(name).arg(i); }

void sanduhrsetzen() {
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
}
void normalzeigersetzen() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

qint16 kurz(double v) { return static_cast<qint16>(std::clamp(v, -32768.0, 32767.0)); }

// The number a kept box holds: its text read as a number, rounded, within 16 bits.
qint16 boxzahl(const QString& text) {
    QString t = text;
    return kurz(std::nearbyint(zahlausstring(t)));
}

// The year completion of a box left with fewer than four characters: today's leading digits.
QString jahrergaenzen(const QString& text) {
    if (text.size() >= 4) return text;
    return tagesdatum.mid(6, 4).left(4 - text.size()) + text;
}

const QString fehlerbereich = QStringLiteral("Der Berechnungszeitraum von... bis... ist nicht korrekt.");

}  // namespace

// ---------------------------------------------------------------------------------------------
// Time frames

Zeitrahmen Zeitrahmen::voll(Beschriftung b, QPoint kalender, bool schrittfokus) {
    Zeitrahmen z;
    z.art = Art::Voll;
    z.beschriftung = b;
    z.kalender = kalender;
    z.schrittfokus = schrittfokus;
    z.optionen = {QStringLiteral("Aktuelles Wirtschaftsjahr/Erntejahr"), QStringLiteral("WJ/Erntejahr von"),
                  QStringLiteral("Datum von"), QStringLiteral("Alle Daten (ohne zeitliche Einschränkung)")};
    return z;
}

Zeitrahmen Zeitrahmen::wirtschaftsjahre(int optionseinstellung, int jahrboxen) {
    Zeitrahmen z;
    z.art = Art::Wirtschaftsjahre;
    z.optionseinstellung = optionseinstellung;
    z.jahrboxen = std::max(2, jahrboxen);
    for (int i = 2; i < z.jahrboxen; ++i) z.wirtschaftsjahrboxen << i;
    z.optionen = {QStringLiteral("Aktuelles Wirtschaftsjahr/Erntejahr"), QStringLiteral("WJ/Erntejahr von"),
                  QStringLiteral("Alle Daten (ohne zeitliche Einschränkung)")};
    return z;
}

Zeitrahmen Zeitrahmen::einzeljahr(int optionseinstellung, int jahreinstellung) {
    Zeitrahmen z;
    z.art = Art::Einzeljahr;
    z.optionseinstellung = optionseinstellung;
    z.jahrboxen = 1;
    z.boxzahlen = {jahreinstellung};
    z.optionen = {QStringLiteral("Aktuelles Wirtschaftsjahr/Erntejahr"),
                  QStringLiteral("Letztes Wirtschaftsjahr/Erntejahr"), QStringLiteral("Wirtschaftsjahr/Erntejahr")};
    return z;
}

Zeitrahmen Zeitrahmen::nurjahre(int anzahl, Verlassen verlassen, bool schrittfokus) {
    Zeitrahmen z;
    z.art = Art::Jahrboxen;
    z.optionseinstellung = -1;
    z.jahrboxen = anzahl;
    z.verlassen = verlassen;
    z.schrittfokus = schrittfokus;
    return z;
}

Zeitrahmen Zeitrahmen::tageszahlen(int einstellungvon, int einstellungbis) {
    Zeitrahmen z;
    z.art = Art::Tageszahlen;
    z.optionseinstellung = -1;
    z.jahrboxen = 2;
    z.verlassen = Verlassen::Nichts;
    z.boxzahlen = {einstellungvon, einstellungbis};
    return z;
}

// ---------------------------------------------------------------------------------------------
// Building the dialog

Berichtsrahmen::Berichtsrahmen(Berichtsaufbau aufbau, QWidget* eltern)
    : TevFenster(aufbau.name, eltern), aufbau_(std::move(aufbau)) {
    setWindowTitle(aufbau_.titel);
    aufbauen();
}

Berichtsrahmen::~Berichtsrahmen() = default;

int Berichtsrahmen::optionenanzahl() const { return static_cast<int>(aufbau_.zeit.optionen.size()); }

int Berichtsrahmen::boxanzahl() const {
    switch (aufbau_.zeit.art) {
        case Zeitrahmen::Art::Keine:
            return 0;
        case Zeitrahmen::Art::Voll:
            return 4;
        default:
            return aufbau_.zeit.jahrboxen;
    }
}

void Berichtsrahmen::aufbauen() {
    auto* haupt = new QVBoxLayout(this);

    if (aufbau_.schlagauswahl) {
        auto* bez = new QLabel(aufbau_.schlagauswahltitel, this);
        bez->setObjectName(QStringLiteral("bez(0)"));
        komschlag_ = new QComboBox(this);
        komschlag_->setObjectName(QStringLiteral("komschlag"));
        komschlag_->addItems(schlagauswahltexte);
        komschlag_->setMinimumContentsLength(28);
        haupt->addWidget(bez);
        haupt->addWidget(komschlag_);
    }

    if (aufbau_.zeit.art != Zeitrahmen::Art::Keine) zeitrahmenaufbauen(haupt);

    eigen_ = new QVBoxLayout;
    haupt->addLayout(eigen_);

    // the alle buttons: beside the column list, or beside the check boxes they serve
    QList<Alleknopf> knoepfe = aufbau_.alleknoepfe;
    const bool mitliste = !aufbau_.spalten.isEmpty() || aufbau_.spaltenwahl >= 0;
    if (knoepfe.isEmpty() && mitliste)
        knoepfe = {{QStringLiteral("&Alle"), true, -1, -1}, {QStringLiteral("&Keine"), false, -1, -1}};
    aufbau_.alleknoepfe = knoepfe;
    auto knopfspalte = [&] {
        auto* l = new QVBoxLayout;
        for (int i = 0; i < knoepfe.size(); ++i) {
            if (knoepfe[i].von >= 0) continue;
            auto* k = new QPushButton(knoepfe[i].text, this);
            k->setObjectName(indexname(QStringLiteral("alle"), i));
            k->setAutoDefault(false);
            connect(k, &QPushButton::clicked, this, [this, i] { alleauswaehlen(i); });
            alle_ << k;
            l->addWidget(k);
        }
        l->addStretch();
        return l;
    };

    if (mitliste) {
        auto* rahmen = new QGroupBox(aufbau_.spaltentitel, this);
        if (!aufbau_.spaltenrahmenname.isEmpty()) rahmen->setObjectName(aufbau_.spaltenrahmenname);
        auto* zeile = new QHBoxLayout(rahmen);
        liste_ = new QListWidget(rahmen);
        liste_->setObjectName(QStringLiteral("liste"));
        for (const QString& s : aufbau_.spalten) {
            auto* e = new QListWidgetItem(s, liste_);
            e->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            e->setCheckState(Qt::Unchecked);
        }
        zeile->addWidget(liste_, 1);
        zeile->addLayout(knopfspalte());
        haupt->addWidget(rahmen, 1);
    }

    const bool mitsortierung = !aufbau_.sortierungen.isEmpty() || !aufbau_.sortierwahl.isEmpty();
    if (mitsortierung && !aufbau_.sortierbeschriftungen.isEmpty()) {
        auto* rahmen = new QGroupBox(QStringLiteral("Sortierung"), this);
        auto* gitter = new QGridLayout(rahmen);
        const int n = static_cast<int>(aufbau_.sortierbeschriftungen.size());
        for (int i = 0; i < n; ++i) {
            auto* k = new QComboBox(rahmen);
            k->setObjectName(indexname(QStringLiteral("komsort"), i));
            k->addItems(aufbau_.sortierungen);
            k->setMinimumContentsLength(24);
            komsort_ << k;
            gitter->addWidget(new QLabel(aufbau_.sortierbeschriftungen[i], rahmen), i, 0);
            gitter->addWidget(k, i, 1);
        }
        if (aufbau_.absteigend) {
            konsort_ = new QCheckBox(QStringLiteral("Sortierung absteigend"), rahmen);
            konsort_->setObjectName(QStringLiteral("konsort"));
            gitter->addWidget(konsort_, n, 1);
        }
        gitter->setColumnStretch(2, 1);
        haupt->addWidget(rahmen);
    } else if (mitsortierung || aufbau_.absteigend) {
        auto* zeile = new QHBoxLayout;
        if (mitsortierung) {
            auto* text = new QLabel(QStringLiteral("Sortierung"), this);
            if (!aufbau_.sortiertextname.isEmpty()) text->setObjectName(aufbau_.sortiertextname);
            zeile->addWidget(text);
            const int n = std::max(1, aufbau_.sortierboxen);
            for (int i = 0; i < n; ++i) {
                auto* k = new QComboBox(this);
                k->setObjectName(n == 1 ? QStringLiteral("komsort") : indexname(QStringLiteral("komsort"), i));
                k->addItems(aufbau_.sortierungen);
                komsort_ << k;
                zeile->addWidget(k, 1);
            }
        }
        if (aufbau_.absteigend) {
            konsort_ = new QCheckBox(QStringLiteral("Sortierung absteigend"), this);
            konsort_->setObjectName(QStringLiteral("konsort"));
            zeile->addWidget(konsort_);
        }
        haupt->addLayout(zeile);
    }

    if (!aufbau_.haken.isEmpty()) {
        const int n = static_cast<int>(aufbau_.haken.size());
        for (int i = 0; i < n; ++i) kon_ << nullptr;
        QList<Hakengruppe> gruppen = aufbau_.hakengruppen;
        if (gruppen.isEmpty()) gruppen = {{aufbau_.hakentitel, 0, n - 1}};
        for (const Hakengruppe& g : gruppen) {
            QWidget* traeger = this;
            QGroupBox* rahmen = nullptr;
            if (!g.titel.isEmpty()) {
                rahmen = new QGroupBox(g.titel, this);
                traeger = rahmen;
            }
            auto* gitter = new QGridLayout;
            const int von = std::max(0, g.von), bis = std::min(n - 1, g.bis), anzahl = bis - von + 1;
            const int zeilen = anzahl > 8 ? (anzahl + 1) / 2 : std::max(1, anzahl);
            for (int i = von; i <= bis; ++i) {
                auto* k = new QCheckBox(aufbau_.haken[i], traeger);
                k->setObjectName(aufbau_.hakenarray ? indexname(QStringLiteral("kon"), i) : QStringLiteral("kon"));
                kon_[i] = k;
                gitter->addWidget(k, (i - von) % zeilen, (i - von) / zeilen);
            }
            // the alle buttons of the boxes of this frame
            auto* knoepfe = new QVBoxLayout;
            for (int i = 0; i < aufbau_.alleknoepfe.size(); ++i) {
                const Alleknopf& a = aufbau_.alleknoepfe[i];
                if (a.von < von || a.von > bis) continue;
                auto* k = new QPushButton(a.text, traeger);
                k->setObjectName(indexname(QStringLiteral("alle"), i));
                k->setAutoDefault(false);
                connect(k, &QPushButton::clicked, this, [this, i] { alleauswaehlen(i); });
                alle_ << k;
                knoepfe->addWidget(k);
            }
            knoepfe->addStretch();
            auto* zeile = new QHBoxLayout;
            zeile->addLayout(gitter, 1);
            zeile->addLayout(knoepfe);
            if (rahmen) {
                rahmen->setLayout(zeile);
                haupt->addWidget(rahmen);
            } else {
                haupt->addLayout(zeile);
            }
        }
    }

    if (aufbau_.fortschritt) {
        meter_ = new QProgressBar(this);
        meter_->setObjectName(QStringLiteral("meter"));
        meter_->setRange(0, 100);
        meter_->setValue(0);
        meter_->setTextVisible(false);
        meter_->setVisible(false);
        // the bar keeps its room while hidden, so the window does not jump during a run
        QSizePolicy p = meter_->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        meter_->setSizePolicy(p);
        haupt->addWidget(meter_);
    }

    gridli_ = new Raster(this);
    gridli_->setObjectName(QStringLiteral("gridli"));
    gridli_->setVisible(false);

    auto* knoepfe_ = new QHBoxLayout;
    QGridLayout* okblock = nullptr;
    if (aufbau_.okspalten > 0) {
        okblock = new QGridLayout;
        haupt->addLayout(okblock);
    }
    const int nok = static_cast<int>(aufbau_.okknoepfe.size());
    for (int i = 0; i < nok; ++i) {
        auto* k = new QPushButton(aufbau_.okknoepfe[i], this);
        if (i < aufbau_.oknamen.size())
            k->setObjectName(aufbau_.oknamen[i]);
        else
            k->setObjectName(nok == 1 ? QStringLiteral("ok") : indexname(QStringLiteral("ok"), i));
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, [this, i] {
            listen(i);
            normalzeigersetzen();
        });
        ok_ << k;
        if (aufbau_.okselbst) continue;
        if (okblock)
            okblock->addWidget(k, i / aufbau_.okspalten, i % aufbau_.okspalten);
        else
            knoepfe_->addWidget(k);
    }
    knoepfe_->addStretch();
    hilfe_ = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe_->setObjectName(QStringLiteral("hilfe"));
    hilfe_->setAutoDefault(false);
    connect(hilfe_, &QPushButton::clicked, this, &Berichtsrahmen::hilfeanzeigen);
    knoepfe_->addWidget(hilfe_);
    beenden_ = new QPushButton(QStringLiteral("&Schließen"), this);
    beenden_->setObjectName(QStringLiteral("beenden"));
    beenden_->setAutoDefault(false);
    connect(beenden_, &QPushButton::clicked, this, &Berichtsrahmen::berichtschliessen);
    knoepfe_->addWidget(beenden_);
    haupt->addLayout(knoepfe_);
}

void Berichtsrahmen::zeitrahmenaufbauen(QVBoxLayout* haupt) {
    const Zeitrahmen& z = aufbau_.zeit;
    const bool voll = z.art == Zeitrahmen::Art::Voll;
    zeitrahmen_ = new QGroupBox(z.titel, this);
    zeitrahmen_->setObjectName(QStringLiteral("Frame1(0)"));
    auto* gitter = new QGridLayout(zeitrahmen_);

    auto box = [&](int i, int laenge) {
        auto* t = new QLineEdit(zeitrahmen_);
        t->setObjectName(indexname(QStringLiteral("t"), i));
        t->setMaxLength(laenge);
        t->setFixedWidth(laenge <= 4 ? 60 : 100);
        t->installEventFilter(this);
        beimverlassen(t, [this, i] { eingabeergaenzen(i); });
        t_ << t;
        return t;
    };
    auto jahrbox = [&](int i) {
        auto* zeile = new QHBoxLayout;
        zeile->setSpacing(0);
        zeile->addWidget(box(i, z.art == Zeitrahmen::Art::Tageszahlen ? 3 : 4));
        auto* u = new Aufab([this, i](int s) { jahrstellen(i, s); }, zeitrahmen_);
        u->setObjectName(indexname(QStringLiteral("UpDown"), i));
        updown_ << u;
        zeile->addWidget(u);
        return zeile;
    };
    auto bis = [&] { return new QLabel(QStringLiteral("bis"), zeitrahmen_); };

    for (int i = 0; i < optionenanzahl(); ++i) {
        auto* o = new QRadioButton(z.optionen[i], zeitrahmen_);
        o->setObjectName(indexname(QStringLiteral("optizeit"), i));
        connect(o, &QRadioButton::toggled, this, [this, i](bool an) {
            if (an) zeitraumwaehlen(i);
        });
        optizeit_ << o;
    }

    int zeile = 0;
    switch (z.art) {
        case Zeitrahmen::Art::Voll: {
            gitter->addWidget(optizeit_[0], zeile++, 0, 1, 5);
            gitter->addWidget(optizeit_[1], zeile, 0);
            gitter->addLayout(jahrbox(0), zeile, 1);
            gitter->addWidget(bis(), zeile, 2);
            gitter->addLayout(jahrbox(1), zeile++, 3);
            gitter->addWidget(optizeit_[2], zeile, 0);
            for (int i = 2; i < 4; ++i) {
                auto* l = new QHBoxLayout;
                l->setSpacing(0);
                l->addWidget(box(i, 10));
                auto* k = new QPushButton(QStringLiteral("..."), zeitrahmen_);
                k->setObjectName(indexname(QStringLiteral("calender"), i - 2));
                k->setFixedWidth(24);
                k->setAutoDefault(false);
                k->setFocusPolicy(Qt::NoFocus);
                connect(k, &QPushButton::clicked, this, [this, i] { kalenderoeffnen(i - 2); });
                calender_ << k;
                l->addWidget(k);
                gitter->addLayout(l, zeile, i == 2 ? 1 : 3);
                if (i == 2) gitter->addWidget(bis(), zeile, 2);
            }
            ++zeile;
            gitter->addWidget(optizeit_[3], zeile++, 0, 1, 5);
            break;
        }
        case Zeitrahmen::Art::Wirtschaftsjahre:
            gitter->addWidget(optizeit_[0], zeile++, 0, 1, 5);
            gitter->addWidget(optizeit_[1], zeile, 0);
            gitter->addLayout(jahrbox(0), zeile, 1);
            gitter->addWidget(bis(), zeile, 2);
            gitter->addLayout(jahrbox(1), zeile++, 3);
            gitter->addWidget(optizeit_[2], zeile++, 0, 1, 5);
            for (int i = 2; i < z.jahrboxen; ++i) gitter->addLayout(jahrbox(i), zeile++, 1);
            break;
        case Zeitrahmen::Art::Einzeljahr:
            gitter->addWidget(optizeit_[0], zeile++, 0, 1, 5);
            gitter->addWidget(optizeit_[1], zeile++, 0, 1, 5);
            gitter->addWidget(optizeit_[2], zeile, 0);
            gitter->addLayout(jahrbox(0), zeile++, 1);
            break;
        case Zeitrahmen::Art::Jahrboxen:
        case Zeitrahmen::Art::Tageszahlen:
            if (!z.boxtexte.isEmpty()) {
                for (int i = 0; i < z.jahrboxen; ++i) {
                    gitter->addLayout(jahrbox(i), zeile, 0);
                    auto* l = new QLabel(z.boxtexte.value(i), zeitrahmen_);
                    l->setObjectName(indexname(z.boxtextname, i));
                    gitter->addWidget(l, zeile++, 1, 1, 4);
                }
                break;
            }
            if (!z.vortext.isEmpty() || !z.nachtext.isEmpty()) {
                // the labels around the boxes: text, box, ..., box, text ("bis" between the
                // boxes when there is no closing text)
                auto* l = new QHBoxLayout;
                l->addWidget(new QLabel(z.vortext, zeitrahmen_));
                for (int i = 0; i < z.jahrboxen; ++i) {
                    if (i > 0 && z.nachtext.isEmpty()) l->addWidget(bis());
                    l->addLayout(jahrbox(i));
                }
                l->addWidget(new QLabel(z.nachtext, zeitrahmen_));
                gitter->addLayout(l, zeile++, 0, 1, 5);
                break;
            }
            for (int i = 0; i < z.jahrboxen; ++i) {
                gitter->addLayout(jahrbox(i), zeile, i * 2);
                if (i + 1 < z.jahrboxen) gitter->addWidget(bis(), zeile, i * 2 + 1);
            }
            ++zeile;
            break;
        case Zeitrahmen::Art::Keine:
            break;
    }
    gitter->setColumnStretch(4, 1);

    if (!optizeit_.isEmpty()) {
        auto* l = new QHBoxLayout;
        l->addWidget(new QLabel(QStringLiteral("Zeitbereich = "), zeitrahmen_));
        for (int i = 0; i < 2; ++i) {
            bezdatum_[i] = new QLabel(zeitrahmen_);
            bezdatum_[i]->setObjectName(indexname(QStringLiteral("bezdatum"), i));
            bezdatum_[i]->setMinimumWidth(80);
            l->addWidget(bezdatum_[i]);
            if (i == 0) l->addWidget(new QLabel(QStringLiteral("bis"), zeitrahmen_));
        }
        l->addStretch();
        gitter->addLayout(l, zeile, 0, 1, 5);
    }
    haupt->addWidget(zeitrahmen_);

    if (voll) {
        calend_ = new QCalendarWidget(this);
        calend_->setObjectName(QStringLiteral("calend"));
        calend_->setVisible(false);
        calend_->setGridVisible(true);
        calend_->setFirstDayOfWeek(Qt::Monday);
        calend_->adjustSize();
        connect(calend_, &QCalendarWidget::clicked, this, [this] { kalenderuebernehmen(); });
    }
}

// ---------------------------------------------------------------------------------------------
// Kept values

void Berichtsrahmen::behalten(std::function<void()> laden, std::function<void()> speichern) {
    behalten_.append({std::move(laden), std::move(speichern)});
}

void Berichtsrahmen::behalten(QCheckBox* box, int einstellwert) {
    behalten([box, einstellwert] { box->setChecked(einstellwerte[einstellwert] == 1); },
             [box, einstellwert] { einstellwerte[einstellwert] = box->isChecked() ? 1 : 0; });
}

void Berichtsrahmen::behalten(QComboBox* box, int einstellwert) {
    behalten(
        [box, einstellwert] {
            const int i = einstellwerte[einstellwert];
            if (i >= 0 && i < box->count()) box->setCurrentIndex(i);
        },
        [box, einstellwert] { einstellwerte[einstellwert] = static_cast<qint16>(std::max(0, box->currentIndex())); });
}

void Berichtsrahmen::behalten(const QList<QRadioButton*>& optionen, int einstellwert) {
    behalten(
        [optionen, einstellwert] {
            if (optionen.isEmpty()) return;
            const int i = std::clamp<int>(einstellwerte[einstellwert], 0, static_cast<int>(optionen.size()) - 1);
            optionen[i]->setChecked(true);
        },
        [optionen, einstellwert] {
            for (int i = 0; i < optionen.size(); ++i)
                if (optionen[i]->isChecked()) einstellwerte[einstellwert] = static_cast<qint16>(i);
        });
}

void Berichtsrahmen::behaltenzahl(QLineEdit* box, int einstellwert) {
    behalten([box, einstellwert] { box->setText(QString::number(einstellwerte[einstellwert])); },
             [box, einstellwert] { einstellwerte[einstellwert] = boxzahl(box->text()); });
}

void Berichtsrahmen::behaltentext(QLineEdit* box, int einstelltext) {
    behalten([box, einstelltext] { box->setText(einstelltexte[einstelltext]); },
             [box, einstelltext] { einstelltexte[einstelltext] = box->text(); });
}

// ---------------------------------------------------------------------------------------------
// Opening, activation, help, closing

void Berichtsrahmen::laden() {
    steuerelementeeinrichten();
    // 1. the dialog's own connection to the client database
    try {
        db_ = Datenbank::oeffnen(datenbankpfad);
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
    // 2. field scope, held within the nine scopes
    if (komschlag_)
        komschlag_->setCurrentIndex(std::clamp<int>(einstellwerte[berichtseinstellung::schlagauswahl], 0, 8));
    const Zeitrahmen& z = aufbau_.zeit;
    // 3. the kept time option; ticking it runs its choice handling
    if (!optizeit_.isEmpty()) {
        const int o = z.optionseinstellung >= 0 ? einstellwerte[z.optionseinstellung] : 0;
        optionwaehlen(std::clamp(o, 0, optionenanzahl() - 1));
    }
    // 4. the boxes
    for (int i = 0; i < t_.size(); ++i) {
        if (z.wirtschaftsjahrboxen.contains(i)) {
            t_[i]->setText(gewaehlteswj);
        } else if (!z.boxzahlen.isEmpty()) {
            if (i < z.boxzahlen.size()) {
                qint16& wert = einstellwerte[z.boxzahlen[i]];
                if (z.art == Zeitrahmen::Art::Einzeljahr && wert == 0) wert = kurz(tagesdatum.mid(6, 4).toInt());
                t_[i]->setText(QString::number(wert));
            }
        } else if (boxtextebehalten() && i < 4) {
            t_[i]->setText(einstelltexte[berichtseinstellung::zeitboxen + i]);
        }
    }
    // 5. the member's steps, then its kept choices
    mitgliedladen();
    if (liste_ && aufbau_.spaltenwahl >= 0) {
        const QString wahl = einstelltexte[aufbau_.spaltenwahl];
        for (int i = 0; i < liste_->count(); ++i) {
            QListWidgetItem* e = liste_->item(i);
            const bool an = wahl.contains(QLatin1Char(';') + e->text() + QLatin1Char(';'));
            e->setCheckState(an ? Qt::Checked : Qt::Unchecked);
        }
    }
    for (int i = 0; i < komsort_.size() && i < aufbau_.sortierwahl.size(); ++i) {
        const int s = einstellwerte[aufbau_.sortierwahl[i]];
        if (s >= 0 && s < komsort_[i]->count()) komsort_[i]->setCurrentIndex(s);
    }
    if (konsort_) konsort_->setChecked(einstellwerte[berichtseinstellung::absteigend] == 1);
    if (aufbau_.hakenmuster >= 0) {
        const QString muster = einstelltexte[aufbau_.hakenmuster];
        for (int i = 0; i < kon_.size(); ++i) kon_[i]->setChecked(i < muster.size() && muster[i] == QLatin1Char('1'));
    }
    for (const auto& b : behalten_) b.first();
    // 6. the caption line; 7. the calendar on today
    zeitraumanzeigen();
    if (calend_) {
        const QDate heute = datumausText(tagesdatum);
        if (heute.isValid()) calend_->setSelectedDate(heute);
    }
}

void Berichtsrahmen::aktivieren() {
    normalzeigersetzen();
    if (meter_) meter_->setValue(0);
}

void Berichtsrahmen::hilfeanzeigen() {
    sanduhrsetzen();
    hilfezeigen(aufbau_.name, this);
    normalzeigersetzen();
}

void Berichtsrahmen::alleauswaehlen(int index) {
    if (index < 0 || index >= aufbau_.alleknoepfe.size()) return;
    const Alleknopf& k = aufbau_.alleknoepfe[index];
    if (k.von < 0) {
        if (!liste_) return;
        for (int i = 0; i < liste_->count(); ++i)
            liste_->item(i)->setCheckState(k.ankreuzen ? Qt::Checked : Qt::Unchecked);
        return;
    }
    for (int i = k.von; i <= k.bis && i < kon_.size(); ++i) kon_[i]->setChecked(k.ankreuzen);
}

void Berichtsrahmen::spaltenwahlspeichern() {
    if (!liste_ || aufbau_.spaltenwahl < 0) return;
    QString wahl = QStringLiteral(";");
    for (int i = 0; i < liste_->count(); ++i)
        if (liste_->item(i)->checkState() == Qt::Checked) wahl += liste_->item(i)->text() + QLatin1Char(';');
    einstelltexte[aufbau_.spaltenwahl] = wahl;
}

void Berichtsrahmen::spaltenlistesetzen(const QStringList& spalten, int spaltenwahl) {
    if (!liste_) return;
    aufbau_.spalten = spalten;
    aufbau_.spaltenwahl = spaltenwahl;
    liste_->clear();
    const QString wahl = spaltenwahl >= 0 ? einstelltexte[spaltenwahl] : QString();
    for (const QString& s : spalten) {
        auto* e = new QListWidgetItem(s, liste_);
        e->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        e->setCheckState(wahl.contains(QLatin1Char(';') + s + QLatin1Char(';')) ? Qt::Checked : Qt::Unchecked);
    }
}

void Berichtsrahmen::sortierlistesetzen(const QStringList& eintraege, int gewaehlt, int box) {
    if (box < 0 || box >= komsort_.size()) return;
    QComboBox* k = komsort_[box];
    k->clear();
    k->addItems(eintraege);
    k->setCurrentIndex(gewaehlt >= 0 && gewaehlt < k->count() ? gewaehlt : 0);
}

void Berichtsrahmen::berichtschliessen() {
    if (!geschlossen_) {
        geschlossen_ = true;
        if (!aufbau_.spaltenwahlbeimlauf) spaltenwahlspeichern();
        if (aufbau_.hakenmuster >= 0) {
            QString muster;
            for (QCheckBox* k : kon_) muster += k->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
            einstelltexte[aufbau_.hakenmuster] = muster;
        }
        for (int i = 0; i < komsort_.size() && i < aufbau_.sortierwahl.size(); ++i)
            einstellwerte[aufbau_.sortierwahl[i]] = static_cast<qint16>(std::max(0, komsort_[i]->currentIndex()));
        if (konsort_) einstellwerte[berichtseinstellung::absteigend] = konsort_->isChecked() ? 1 : 0;
        for (const auto& b : behalten_) b.second();
        gemeinsamespeichern();
        db_.schliessen();
    }
    QDialog::accept();
}

void Berichtsrahmen::gemeinsamespeichern() {
    if (komschlag_) einstellwerte[berichtseinstellung::schlagauswahl] = static_cast<qint16>(schlagumfang());
    const Zeitrahmen& z = aufbau_.zeit;
    if (!optizeit_.isEmpty() && z.optionseinstellung >= 0) {
        for (int i = 0; i < optizeit_.size(); ++i)
            if (optizeit_[i]->isChecked()) einstellwerte[z.optionseinstellung] = static_cast<qint16>(i);
    }
    for (int i = 0; i < t_.size(); ++i) {
        if (z.wirtschaftsjahrboxen.contains(i)) continue;
        if (!z.boxzahlen.isEmpty()) {
            if (i < z.boxzahlen.size()) einstellwerte[z.boxzahlen[i]] = boxzahl(t_[i]->text());
        } else if (boxtextebehalten() && i < 4) {
            einstelltexte[berichtseinstellung::zeitboxen + i] = t_[i]->text();
        }
    }
}

void Berichtsrahmen::reject() { berichtschliessen(); }

// ---------------------------------------------------------------------------------------------
// The run

bool Berichtsrahmen::schlagauswahlpruefen() const {
    if (!komschlag_ || schlagumfang() != 3) return true;
    const Feldliste* liste = hauptfenster();
    if (liste && liste->aktuellezeile() != 0) return true;
    meldung(QStringLiteral("Es ist kein (aktueller) Schlag markiert."));
    return false;
}

bool Berichtsrahmen::zeitraumpruefen() const {
    if (optizeit_.isEmpty() || berechnungszeitraum.fehlertext.isEmpty()) return true;
    meldung(berechnungszeitraum.fehlertext);
    return false;
}

bool Berichtsrahmen::laufpruefen() {
    if (liste_ && angekreuztespalten().isEmpty()) alleauswaehlen(0);
    return schlagauswahlpruefen() && zeitraumpruefen();
}

bool Berichtsrahmen::listeuebergeben(const Berichtsliste& liste, const QString& keinedaten) {
    if (liste.leer() && !keinedaten.isEmpty()) {
        normalzeigersetzen();
        fortschrittbeenden();
        meldung(keinedaten);
        return false;
    }
    sanduhrsetzen();
    rasterfuellen(*gridli_, liste);
    listendruckeinstellen(*gridli_);
    if (meter_) meter_->setVisible(false);
    const bool gezeigt = listenuebergabe(*gridli_, this);
    normalzeigersetzen();
    return gezeigt;
}

bool Berichtsrahmen::sicher(const std::function<void()>& lauf) {
    try {
        lauf();
        return true;
    } catch (const DatenbankFehler& f) {
        normalzeigersetzen();
        fortschrittbeenden();
        meldung(f.text());
        return false;
    }
}

void Berichtsrahmen::textberichtzeigen(const QString& keineschlaege, const Textzeilen& zeilen) {
    const Sqlbedingung umfang = schlagbedingung(schlagumfang());
    QStringList text;
    int anzahl = 0;
    if (!sicher([&] { anzahl = schlaegeimumfang(db_, umfang); })) return;
    if (anzahl == 0) {
        meldung(keineschlaege);
        return;
    }
    fortschrittbeginnen(anzahl);
    sanduhrsetzen();
    if (!sicher([&] { text = zeilen(umfang, [this] { fortschrittweiter(); }); })) return;
    normalzeigersetzen();
    const QString datei = QStringLiteral("S_INFOS.TXT");
    if (!textdateischreiben(programmpfad + datei, text)) {
        fortschrittbeenden();
        meldung(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(programmpfad + datei));
        return;
    }
    ausgabedatei = datei;
    textausgabezeigen(this);
    fortschrittbeenden();
}

int Berichtsrahmen::schlagumfang() const { return komschlag_ ? std::max(0, komschlag_->currentIndex()) : 0; }

bool Berichtsrahmen::spalteangekreuzt(int i) const {
    return liste_ && i >= 0 && i < liste_->count() && liste_->item(i)->checkState() == Qt::Checked;
}

QStringList Berichtsrahmen::angekreuztespalten() const {
    QStringList s;
    if (liste_)
        for (int i = 0; i < liste_->count(); ++i)
            if (liste_->item(i)->checkState() == Qt::Checked) s << liste_->item(i)->text();
    return s;
}

bool Berichtsrahmen::haken(int i) const { return i >= 0 && i < kon_.size() && kon_[i]->isChecked(); }

void Berichtsrahmen::setzehaken(int i, bool an) {
    if (i >= 0 && i < kon_.size()) kon_[i]->setChecked(an);
}

int Berichtsrahmen::sortierung(int box) const {
    return box >= 0 && box < komsort_.size() ? std::max(0, komsort_[box]->currentIndex()) : 0;
}

bool Berichtsrahmen::absteigend() const { return konsort_ && konsort_->isChecked(); }

void Berichtsrahmen::setzeabsteigend(bool an) {
    if (konsort_) konsort_->setChecked(an);
}

void Berichtsrahmen::setzesortierung(int index, int box) {
    if (box >= 0 && box < komsort_.size() && index >= 0 && index < komsort_[box]->count())
        komsort_[box]->setCurrentIndex(index);
}

void Berichtsrahmen::setzespalte(int i, bool an) {
    if (liste_ && i >= 0 && i < liste_->count()) liste_->item(i)->setCheckState(an ? Qt::Checked : Qt::Unchecked);
}

void Berichtsrahmen::fortschrittbeginnen(int maximum) {
    if (!meter_) return;
    meter_->setRange(0, std::max(1, maximum));
    meter_->setValue(0);
    meter_->setVisible(true);
}

void Berichtsrahmen::fortschrittweiter() {
    if (!meter_) return;
    meter_->setValue(std::min(meter_->value() + 1, meter_->maximum()));
}

void Berichtsrahmen::fortschrittbeenden() {
    if (!meter_) return;
    meter_->setValue(0);
    meter_->setVisible(false);
}

// ---------------------------------------------------------------------------------------------
// Time range

int Berichtsrahmen::zeitoption() const {
    int o = 0;
    for (int i = 0; i < optizeit_.size(); ++i)
        if (optizeit_[i]->isChecked()) o = i;
    return o;
}

QString Berichtsrahmen::beschriftung(int i) const {
    return (i == 0 || i == 1) && bezdatum_[i] ? bezdatum_[i]->text() : QString();
}

Zeitauswahl Berichtsrahmen::zeitauswahl() const {
    Zeitauswahl z;
    z.option = zeitoption();
    z.jahresbeschriftung = aufbau_.zeit.beschriftung == Beschriftung::Jahre;
    z.nurjahre =
        aufbau_.zeit.art == Zeitrahmen::Art::Wirtschaftsjahre || aufbau_.zeit.art == Zeitrahmen::Art::Einzeljahr;
    z.von = beschriftung(0);
    z.bis = beschriftung(1);
    z.datumvon = berechnungszeitraum.datumvon;
    z.datumbis = berechnungszeitraum.datumbis;
    return z;
}

void Berichtsrahmen::optionwaehlen(int index) {
    if (index >= 0 && index < optizeit_.size()) optizeit_[index]->setChecked(true);
}

void Berichtsrahmen::zeitraumwaehlen(int index) {
    const Zeitrahmen::Art art = aufbau_.zeit.art;
    QLineEdit* ziel = nullptr;
    if (art == Zeitrahmen::Art::Voll) {
        if (index == 1) ziel = t_.value(0);
        if (index == 2) ziel = t_.value(2);
    } else if (art == Zeitrahmen::Art::Wirtschaftsjahre && index == 1) {
        ziel = t_.value(0);
    } else if (art == Zeitrahmen::Art::Einzeljahr && index == 2) {
        ziel = t_.value(0);
    }
    // a box that cannot take the focus yet (while loading) is simply not focused
    if (ziel && ziel->isEnabled()) ziel->setFocus(Qt::OtherFocusReason);
    zeitraumanzeigen();
    zeitraumgewaehlt(index);
}

void Berichtsrahmen::zeitraumanzeigen() {
    if (!bezdatum_[0]) return;
    const Zeitrahmen::Art art = aufbau_.zeit.art;
    const bool keineoption =
        std::none_of(optizeit_.begin(), optizeit_.end(), [](QRadioButton* o) { return o->isChecked(); });
    const int option = zeitoption();
    auto text = [this](int i) { return i < t_.size() ? t_[i]->text() : QString(); };
    auto wj = [](const QString& datum, const QString& jahr) {
        QString d = datum, j = jahr, m;
        return wirtschaftsjahr(d, j, m);
    };

    if (art == Zeitrahmen::Art::Wirtschaftsjahre) {
        QString von, bis;
        if (keineoption) {
        } else if (option == 0) {
            von = bis = wj(tagesdatum, QString());
        } else if (option == 1) {
            von = wj(QString(), text(0));
            bis = wj(QString(), text(1));
        } else {
            von = wj(QString(), QStringLiteral("1900"));
            bis = wj(QString(), QStringLiteral("2099"));
        }
        bezdatum_[0]->setText(von);
        bezdatum_[1]->setText(bis);
        return;
    }
    if (art == Zeitrahmen::Art::Einzeljahr) {
        // option 0 the crop year of today, option 1 the one before, option 2 the year in t(0)
        if (!keineoption) {
            const QString aktuell = wj(tagesdatum, QString());
            if (option == 0) bezdatum_[0]->setText(aktuell);
            if (option == 1) bezdatum_[0]->setText(QString::number(aktuell.toInt() - 1));
            if (option == 2) bezdatum_[0]->setText(wj(QString(), text(0)));
        }
        bezdatum_[1]->setText(bezdatum_[0]->text());
        return;
    }

    zeitraumermitteln(option, text(0), text(1), text(2), text(3));
    // A typed year reaches a query only as a whole number; whether its crop years make a range
    // of dates is zeitraumermitteln's to say (2123 does, "20*5" does not).
    if (option == 1) {
        if (!ganzzahltext(text(0)) || !ganzzahltext(text(1))) {
            berechnungszeitraum.datumvon.clear();
            berechnungszeitraum.datumbis.clear();
            berechnungszeitraum.fehlertext = fehlerbereich;
        }
    }
    const Berechnungszeitraum& b = berechnungszeitraum;
    const bool jahre = aufbau_.zeit.beschriftung == Beschriftung::Jahre && (option == 0 || option == 1);
    bezdatum_[0]->setText(jahre ? b.jahrvon : b.datumvon);
    bezdatum_[1]->setText(jahre ? b.jahrbis : b.datumbis);
}

void Berichtsrahmen::kalenderoeffnen(int index) {
    if (!calend_) return;
    if (!calend_->isVisible()) {
        QPoint p(twipsinpixel(aufbau_.zeit.kalender.x()), twipsinpixel(aufbau_.zeit.kalender.y()));
        if (aufbau_.zeit.kalender.isNull() && t_.size() > 3) p = t_[2]->mapTo(this, QPoint(0, t_[2]->height()));
        // the calendar stays inside the window
        p.setX(std::clamp(p.x(), 0, std::max(0, width() - calend_->width())));
        p.setY(std::clamp(p.y(), 0, std::max(0, height() - calend_->height())));
        calend_->move(p);
        calend_->raise();
        calend_->setVisible(true);
    } else {
        calend_->setVisible(false);
    }
    kalenderziel_ = index + 2;
    optionwaehlen(2);
}

void Berichtsrahmen::kalenderuebernehmen() {
    if (!calend_) return;
    const QDate d = calend_->selectedDate();
    QLineEdit* ziel = t_.value(kalenderziel_);
    if (d.isValid() && ziel) ziel->setText(datumergaenzen(d.toString(QStringLiteral("dd.MM.yyyy"))));
    calend_->setVisible(false);
    if (ziel) ziel->setFocus(Qt::OtherFocusReason);
    if (aufbau_.zeit.kalenderanzeigen) zeitraumanzeigen();
}

int Berichtsrahmen::eingabefiltern(int i, int zeichen) {
    const Zeitrahmen::Art art = aufbau_.zeit.art;
    if (art == Zeitrahmen::Art::Voll && i > 1) {
        const int code = nurzahlzeichen(zeichen);
        optionwaehlen(2);
        if (calend_) calend_->setVisible(false);
        return code;
    }
    const int code = nurziffern(zeichen);
    if (art == Zeitrahmen::Art::Voll || art == Zeitrahmen::Art::Wirtschaftsjahre)
        optionwaehlen(1);
    else if (art == Zeitrahmen::Art::Einzeljahr)
        optionwaehlen(2);
    return code;
}

void Berichtsrahmen::eingabeergaenzen(int i) {
    if (i < 0 || i >= t_.size()) return;
    QLineEdit* t = t_[i];
    const Zeitrahmen& z = aufbau_.zeit;
    switch (z.art) {
        case Zeitrahmen::Art::Voll:
            t->setText(i > 1 ? datumergaenzen(t->text()) : jahrergaenzen(t->text()));
            zeitraumanzeigen();
            break;
        case Zeitrahmen::Art::Wirtschaftsjahre:
        case Zeitrahmen::Art::Einzeljahr:
            t->setText(jahrergaenzen(t->text()));
            zeitraumanzeigen();
            break;
        case Zeitrahmen::Art::Jahrboxen:
            if (z.verlassen == Zeitrahmen::Verlassen::Ergaenzen) {
                t->setText(jahrergaenzen(t->text()));
            } else if (z.verlassen == Zeitrahmen::Verlassen::LeerBleibt) {
                if (!t->text().isEmpty()) t->setText(jahrergaenzen(t->text()));
            } else if (z.verlassen == Zeitrahmen::Verlassen::Wirtschaftsjahr && t->text().size() < 4) {
                QString d, j = t->text(), m;
                t->setText(wirtschaftsjahr(d, j, m));
            }
            break;
        default:
            break;
    }
}

void Berichtsrahmen::jahrstellen(int i, int schritt) {
    if (i < 0 || i >= t_.size()) return;
    QLineEdit* t = t_[i];
    // the number the text begins with; a text that begins otherwise counts 0
    const QString s = t->text();
    int n = 0;
    while (n < s.size() && s[n].isDigit() && s[n].unicode() < 128) ++n;
    const qint64 v0 = n == 0 ? 0 : s.left(std::min(n, 9)).toLongLong();
    const Zeitrahmen& z = aufbau_.zeit;
    const bool tage = z.art == Zeitrahmen::Art::Tageszahlen;
    const qint64 v = std::clamp<qint64>(v0 + schritt, tage ? 0 : 1900, tage ? 999 : 2099);
    t->setText(QString::number(v));
    if (tage) return;
    if (z.art == Zeitrahmen::Art::Voll || z.art == Zeitrahmen::Art::Wirtschaftsjahre)
        optionwaehlen(1);
    else if (z.art == Zeitrahmen::Art::Einzeljahr)
        optionwaehlen(2);
    if (z.schrittfokus) t->setFocus(Qt::OtherFocusReason);
    if (z.art != Zeitrahmen::Art::Jahrboxen) zeitraumanzeigen();
}

bool Berichtsrahmen::eventFilter(QObject* obj, QEvent* ev) {
    const int i = t_.indexOf(qobject_cast<QLineEdit*>(obj));
    if (i >= 0) {
        QLineEdit* t = t_[i];
        if (ev->type() == QEvent::FocusIn) {
            // eingabemarkieren: the text trimmed and wholly selected (the base selects it)
            const QString getrimmt = t->text().trimmed();
            if (getrimmt != t->text()) t->setText(getrimmt);
        } else if (ev->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(ev);
            int zeichen = 0;
            const bool strg = k->modifiers() & Qt::ControlModifier;
            if (strg && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z) {
                zeichen = k->key() - Qt::Key_A + 1;  // the control character the old box got
            } else if (!k->text().isEmpty()) {
                zeichen = k->text().at(0).unicode();
            }
            // Tab moves on and Escape closes the window: neither types into the box.
            if (zeichen != 0 && zeichen != 9 && zeichen != 27 && zeichen != 127) {
                const int code = eingabefiltern(i, zeichen);
                if (code == 0) return true;
            }
        }
    }
    return TevFenster::eventFilter(obj, ev);
}
