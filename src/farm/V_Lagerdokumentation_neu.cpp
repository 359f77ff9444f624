#include "farm/V_Lagerdokumentation_neu.h"

#include <QAbstractSpinBox>
#include <QDate>
#include <QKeyEvent>
#include <algorithm>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/H_Hilfe.h"
#include "core/einstellung.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "core/sanduhr.h"
#include "core/A_Textausgabe.h"
#include "core/excelanwendung.h"
#include "farm/lagerdokuexcel.h"
#include "farm/lagerdokumentation.h"
#include "farm/lagerdokutext.h"
#include "platform/aufab.h"
#include "platform/textdatei.h"
#include "masterdata/fehlendestammdaten.h"
#include "platform/raster.h"

namespace {

QString indexname(const QString& name, int i) { return QStringLiteral("%1(%2)").arg(name).arg(i); }

// A push button whose long caption wraps over several lines.
class Umbruchknopf : public QPushButton {
public:
    Umbruchknopf(const QString& text, QWidget* eltern) : QPushButton(eltern) {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(8, 4, 8, 4);
        beschriftung_ = new QLabel(text, this);
        beschriftung_->setWordWrap(true);
        beschriftung_->setAlignment(Qt::AlignCenter);
        beschriftung_->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(beschriftung_);
        setAccessibleName(text);
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return layout()->heightForWidth(w); }

private:
    QLabel* beschriftung_;
};

// One variable row of the entry panel.
struct Panelzeile {
    int zeile;  // 1..7
    QString beschriftung;
    bool wertbox;  // t(index), else kom(index)
    int index;
    QString spalte;
    int tabindex;
    int laenge = 0;         // value boxes: at most this many characters
    int typ = 0;            // value boxes: 1 decimal, 2 whole number
    QString listentabelle;  // combos: the pick list's table and column
    QString listenspalte;
};

QList<Panelzeile> panelzeilen(int art) {
    const QString t = lagerbuchungstabelle(art);
    auto kom = [&](int z, const QString& text, int i, const QString& spalte, int tab) {
        return Panelzeile{z, text, false, i, spalte, tab, 0, 0, t, spalte};
    };
    auto wert = [](int z, const QString& text, int i, const QString& spalte, int tab, int laenge, int typ) {
        return Panelzeile{z, text, true, i, spalte, tab, laenge, typ, {}, {}};
    };
    switch (art) {
        case 0:
        case 1: {
            QList<Panelzeile> z = {
                Panelzeile{1, QStringLiteral("Fruchtart:"), false, 1, QStringLiteral("Fruchtart"), 3, 0, 0,
                           QStringLiteral("Stammfrüchte"), QStringLiteral("Art")},
                Panelzeile{2, QStringLiteral("Fruchtsorte:"), false, 2, QStringLiteral("Fruchtsorte"), 4, 0, 0,
                           QStringLiteral("Stammfrüchte"), QStringLiteral("Sorte")},
                art == 0 ? kom(3, QStringLiteral("Herkunft:"), 3, QStringLiteral("Herkunft"), 5)
                         : kom(3, QStringLiteral("Abnehmer:"), 3, QStringLiteral("Abnehmer"), 5),
                wert(4, QStringLiteral("Menge dt:"), 0, QStringLiteral("Menge_dt"), 6, 8, 1),
                wert(5, QStringLiteral("Feuchte %:"), 1, QStringLiteral("Feuchte"), 7, 2, 2),
                kom(6, QStringLiteral("Lieferschein:"), 4, QStringLiteral("Lieferschein"), 8),
                kom(7, QStringLiteral("Bemerkung:"), 5, QStringLiteral("Bemerkung"), 9)};
            return z;
        }
        case 2:
            return {wert(1, QStringLiteral("Dauer Std:"), 0, QStringLiteral("Dauer_Std"), 3, 3, 2),
                    kom(2, QStringLiteral("Bemerkung:"), 1, QStringLiteral("Bemerkung"), 4)};
        case 3:
            return {wert(1, QStringLiteral("Produkt Temp:"), 0, QStringLiteral("Produkttemperatur"), 3, 3, 2),
                    wert(2, QStringLiteral("Aussen Temp:"), 1, QStringLiteral("Aussentemperatur"), 4, 3, 2),
                    kom(3, QStringLiteral("Bemerkung:"), 1, QStringLiteral("Bemerkung"), 5)};
        case 4:
            return {kom(1, QStringLiteral("Präparat:"), 1, QStringLiteral("Präparat"), 3),
                    wert(2, QStringLiteral("Menge kg:"), 0, QStringLiteral("Menge_kg"), 4, 8, 1),
                    kom(3, QStringLiteral("Wirkstoff:"), 2, QStringLiteral("Wirkstoff"), 5),
                    kom(4, QStringLiteral("Grund:"), 3, QStringLiteral("Grund"), 6),
                    kom(5, QStringLiteral("Methode:"), 4, QStringLiteral("Methode"), 7),
                    kom(6, QStringLiteral("Bemerkung:"), 5, QStringLiteral("Bemerkung"), 8)};
        case 5:
            return {kom(4, QStringLiteral("Sonstiges:"), 1, QStringLiteral("Sonstiges"), 8),
                    kom(5, QStringLiteral("Reinigungsmittel:"), 2, QStringLiteral("Reinigungsmittel"), 9),
                    kom(6, QStringLiteral("Bemerkung:"), 3, QStringLiteral("Bemerkung"), 10)};
        case 6:
            return {kom(1, QStringLiteral("Bemerkung:"), 1, QStringLiteral("Bemerkung"), 3)};
        case 7:
            return {kom(1, QStringLiteral("Masnahme:"), 1, QStringLiteral("Masnahme"), 3)};
        default:
            return {};
    }
}

// The width of a text column of the booking tables.
int spaltenbreite(const QString& spalte) {
    return spalte == QLatin1String("Herkunft") || spalte == QLatin1String("Abnehmer") ||
                   spalte == QLatin1String("Bemerkung")
               ? 30
               : 20;
}

const QStringList verfahrentexte = {QStringLiteral("Besen"), QStringLiteral("Staubsauger"),
                                    QStringLiteral("HD-Reiniger"), QStringLiteral("Schlauch"),
                                    QStringLiteral("Sonstiges")};
const QStringList hygienefragen = {QStringLiteral("Lager hygienisch für LM geeignet?"),
                                   QStringLiteral("Risikoanalyse Verunreinigung Tier?"),
                                   QStringLiteral("Risikoanalyse Verunreingung Sonst.?"),
                                   QStringLiteral("Nagetierbekämpfung durchgeführt?"),
                                   QStringLiteral("Vogelzuflug verhindert?"),
                                   QStringLiteral("Zugangsmögl. Haustiere beschränkt?"),
                                   QStringLiteral("Masnahmen gegen Glasbruch?")};
// The first box of each hygiene question and how many answers it has.
const std::array<std::pair<int, int>, 7> hygieneboxen = {{{0, 2}, {2, 2}, {4, 2}, {6, 3}, {9, 3}, {12, 3}, {15, 3}}};
const QStringList eureptexte = {QStringLiteral("Ein- und Auslagern"), QStringLiteral("Vorher. Lagerinhalt"),
                                QStringLiteral("Reinigung"),          QStringLiteral("Trocknung"),
                                QStringLiteral("Behandlungen"),       QStringLiteral("Belüftung und Temperaturmessung"),
                                QStringLiteral("Überwachung"),        QStringLiteral("Hygiene")};

}  // namespace

V_Lagerdokumentation_neu::V_Lagerdokumentation_neu(QWidget* parent)
    : TevFenster(QStringLiteral("V_Lagerdokumentation_neu"), parent) {
    setWindowTitle(QStringLiteral("Lagerdokumentation EUREPGAP"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* haupt = new QVBoxLayout(this);

    auto knopf = [this](const QString& name, const QString& text, QWidget* eltern) {
        auto* k = new QPushButton(text, eltern);
        k->setObjectName(name);
        k->setAutoDefault(false);
        return k;
    };
    auto gruppe = [this](const QString& name, const QString& titel) {
        auto* g = new QGroupBox(titel, this);
        g->setObjectName(name);
        return g;
    };
    auto beschriftung = [this](const QString& name, const QString& text, QWidget* eltern) {
        auto* l = new QLabel(text, eltern ? eltern : this);
        l->setObjectName(name);
        return l;
    };
    auto jahrbox = [this](int i, QWidget* eltern) {
        auto* zeile = new QHBoxLayout;
        zeile->setSpacing(0);
        auto* t = new QLineEdit(eltern);
        t->setObjectName(indexname(QStringLiteral("tjahr"), i));
        t->setMaxLength(4);
        t->setFixedWidth(60);
        tastenfiltersetzen(t, Tastenfilter::Ziffern);
        beimverlassen(t, [this, i] { jahrverlassen(i); });
        tjahr_[static_cast<size_t>(i)] = t;
        zeile->addWidget(t);
        auto* u = new Aufab([this, i](int s) { jahrblaettern(i, s); }, eltern);
        u->setObjectName(indexname(QStringLiteral("UpDown"), i));
        zeile->addWidget(u);
        zeile->addStretch();
        return zeile;
    };

    // The nine booking kinds along the top.
    auto* arten = new QHBoxLayout;
    for (int i = 0; i < 9; ++i) {
        auto* o = new QRadioButton(lagerbuchungsarten[static_cast<size_t>(i)].option, this);
        o->setObjectName(indexname(QStringLiteral("schalterart"), i));
        connect(o, &QRadioButton::clicked, this, [this, i] { artwaehlen(i); });
        schalterart_[static_cast<size_t>(i)] = o;
        arten->addWidget(o);
    }
    arten->addStretch();
    haupt->addLayout(arten);

    auto* spalten = new QHBoxLayout;
    haupt->addLayout(spalten);

    // Left: the stores.
    auto* links = new QVBoxLayout;
    spalten->addLayout(links);
    links->addWidget(beschriftung(QStringLiteral("Label1(0)"), QStringLiteral("Lagerorte (Silos etc.)"), nullptr));
    lilager_ = new Raster(this);
    lilager_->setObjectName(QStringLiteral("lilager"));
    lilager_->setMinimumSize(200, 300);
    lilager_->setMaximumWidth(260);
    links->addWidget(lilager_);
    connect(lilager_, &Raster::mausgeklickt, this, [this](int k) {
        if (k != 1) return;
        const int r = lilager_->aktuellezeile();
        if (r > 0) lagername_->setText(lilager_->zelle(QStringLiteral("Lager"), r));
        buchungeneinlesen();
    });
    auto* frame10 = gruppe(QStringLiteral("Frame1(0)"), QStringLiteral("Lager eingeben/ändern"));
    auto* f10 = new QVBoxLayout(frame10);
    lagername_ = new QLineEdit(frame10);
    lagername_->setObjectName(QStringLiteral("t(3)"));
    lagername_->setMaxLength(30);
    f10->addWidget(lagername_);
    auto* lagerknoepfe = new QHBoxLayout;
    const QStringList lagertexte = {QStringLiteral("&Neu"), QStringLiteral("&Ändern"), QStringLiteral("&Enft.")};
    for (int i = 0; i < 3; ++i) {
        auto* k = knopf(indexname(QStringLiteral("neulager"), i), lagertexte[i], frame10);
        connect(k, &QPushButton::clicked, this, [this, i] { lagerbearbeiten(i); });
        lagerknoepfe->addWidget(k);
    }
    f10->addLayout(lagerknoepfe);
    links->addWidget(frame10);
    auto* frame11 = gruppe(QStringLiteral("Frame1(1)"), QStringLiteral("Lager markieren"));
    auto* f11 = new QVBoxLayout(frame11);
    komart_ = new QComboBox(frame11);
    komart_->setObjectName(QStringLiteral("komart"));
    f11->addWidget(komart_);
    auto* markieren = new Umbruchknopf(QStringLiteral("Alle Lager markieren, bei denen im WJ (siehe rechts "
                                                      "Dokumentation) die obige Fruchtart eingelagert wurde"),
                                       frame11);
    markieren->setObjectName(QStringLiteral("lagermarkieren"));
    markieren->setAutoDefault(false);
    connect(markieren, &QPushButton::clicked, this, &V_Lagerdokumentation_neu::lagermarkieren);
    f11->addWidget(markieren);
    links->addWidget(frame11);

    // Middle: the bookings of the current store and kind.
    auto* mitte = new QVBoxLayout;
    spalten->addLayout(mitte, 1);
    mitte->addWidget(beschriftung(QStringLiteral("Label1(1)"),
                                  QStringLiteral("Buchungen (aktuelles Lager und Buchungsart)"), nullptr));
    li_ = new Raster(this);
    li_->setObjectName(QStringLiteral("li"));
    li_->setMinimumSize(420, 300);
    li_->setSelectionMode(QAbstractItemView::SingleSelection);
    mitte->addWidget(li_, 1);
    connect(li_, &Raster::mausgeklickt, this, [this](int k) {
        if (k == 1) buchunganzeigen();
    });
    connect(li_, &Raster::spaltenbreitegeaendert, this, &V_Lagerdokumentation_neu::spaltenbreitegeaendert);
    auto* frame40 = gruppe(QStringLiteral("Frame4(0)"), QStringLiteral("Buchungsanzeige"));
    auto* f40 = new QHBoxLayout(frame40);
    const QStringList jahrtexte = {QStringLiteral("Alle Buchungen"), QStringLiteral("Buchungen ab dem Jahr")};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(jahrtexte[i], frame40);
        o->setObjectName(indexname(QStringLiteral("optijahr"), i));
        connect(o, &QRadioButton::clicked, this, &V_Lagerdokumentation_neu::buchungeneinlesen);
        optijahr_[static_cast<size_t>(i)] = o;
        f40->addWidget(o);
    }
    f40->addLayout(jahrbox(1, frame40));
    mitte->addWidget(frame40);

    // Right: the entry panel and the documentation.
    auto* rechts = new QVBoxLayout;
    spalten->addLayout(rechts);
    rechts->addWidget(beschriftung(QStringLiteral("Label1(2)"), QStringLiteral("Buchungseingaben"), nullptr));
    auto* frame2 = new QGroupBox(this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    panel_ = new QGridLayout(frame2);
    bezueber_ = beschriftung(QStringLiteral("bezueber"), QString(), frame2);
    QFont fett = bezueber_->font();
    fett.setBold(true);
    bezueber_->setFont(fett);
    panel_->addWidget(bezueber_, 0, 0, 1, 2);
    const QStringList festtexte = {QStringLiteral("Datum:"), QStringLiteral("WJ/Erntejahr:"),
                                   QStringLiteral("Anwender:")};
    for (int i = 0; i < 10; ++i) {
        bezi_[static_cast<size_t>(i)] =
            beschriftung(indexname(QStringLiteral("bezi"), i), i < 3 ? festtexte[i] : QString(), frame2);
        panel_->addWidget(bezi_[static_cast<size_t>(i)], i + 1, 0);
    }
    auto* datumzeile = new QHBoxLayout;
    datumzeile->setSpacing(0);
    tdat_ = new QLineEdit(frame2);
    tdat_->setObjectName(QStringLiteral("tdat"));
    tdat_->setMaxLength(10);
    tdat_->setFixedWidth(100);
    tastenfiltersetzen(tdat_, Tastenfilter::Zahlzeichen);
    beimverlassen(tdat_, [this] { tdat_->setText(datumergaenzen(tdat_->text())); });
    datumzeile->addWidget(tdat_);
    auto* calender = knopf(QStringLiteral("calender"), QStringLiteral("..."), frame2);
    calender->setFixedWidth(24);
    calender->setFocusPolicy(Qt::NoFocus);
    datumzeile->addWidget(calender);
    datumzeile->addStretch();
    panel_->addLayout(datumzeile, 1, 1);
    panel_->addLayout(jahrbox(0, frame2), 2, 1);
    for (int i = 0; i < 6; ++i) {
        auto* k = new QComboBox(frame2);
        k->setObjectName(indexname(QStringLiteral("kom"), i));
        k->setEditable(true);
        k->setInsertPolicy(QComboBox::NoInsert);
        k->setMinimumWidth(220);
        kom_[static_cast<size_t>(i)] = k;
    }
    panel_->addWidget(kom_[0], 3, 1);
    for (int i = 0; i < 2; ++i) {
        auto* t = new QLineEdit(frame2);
        t->setObjectName(indexname(QStringLiteral("t"), i));
        t->setFixedWidth(100);
        beimverlassen(t, [this, i] {
            if (eingabetyp_[static_cast<size_t>(i)] == 1) {
                QString text = t_[static_cast<size_t>(i)]->text();
                zahlausstring(text);
                t_[static_cast<size_t>(i)]->setText(zahlformatieren(text, 2));
            }
        });
        t_[static_cast<size_t>(i)] = t;
    }
    verfahren_ = new QWidget(frame2);
    auto* vg = new QGridLayout(verfahren_);
    vg->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 5; ++i) {
        auto* k = new QCheckBox(verfahrentexte[i], verfahren_);
        k->setObjectName(indexname(QStringLiteral("kon"), i));
        kon_[static_cast<size_t>(i)] = k;
        vg->addWidget(k, i / 2, i % 2);
    }
    panel_->addWidget(verfahren_, 4, 1, 3, 1);
    frame3_ = new QGroupBox(QStringLiteral("Datenauswahl"), frame2);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    auto* f3 = new QGridLayout(frame3_);
    auto* kopf = beschriftung(QStringLiteral("bezi1(0)"), QStringLiteral("J=Ja  N=Nein  E=Egal    J   N   E"), frame3_);
    f3->addWidget(kopf, 0, 0, 1, 4);
    for (int q = 0; q < 7; ++q) {
        f3->addWidget(beschriftung(indexname(QStringLiteral("bezi1"), q + 1), hygienefragen[q], frame3_), q + 1, 0);
        const auto [erste, anzahl] = hygieneboxen[static_cast<size_t>(q)];
        for (int j = 0; j < anzahl; ++j) {
            const int i = erste + j;
            auto* k = new QCheckBox(frame3_);
            k->setObjectName(indexname(QStringLiteral("kondat"), i));
            connect(k, &QCheckBox::clicked, this, [this, i](bool an) { kondatgeklickt(i, an); });
            kondat_[static_cast<size_t>(i)] = k;
            f3->addWidget(k, q + 1, j + 1);
        }
    }
    panel_->addWidget(frame3_, 4, 0, 7, 2);
    rechts->addWidget(frame2);

    auto* buchknoepfe = new QHBoxLayout;
    const QStringList einfuegetexte = {QStringLiteral("&Einfügen"), QStringLiteral("&Überschreiben")};
    for (int i = 0; i < 2; ++i) {
        auto* k = knopf(indexname(QStringLiteral("einfügen"), i), einfuegetexte[i], this);
        connect(k, &QPushButton::clicked, this, [this, i] { buchungspeichern(i); });
        buchknoepfe->addWidget(k);
    }
    auto* entfernen = knopf(QStringLiteral("entfernen"), QStringLiteral("&Löschen"), this);
    connect(entfernen, &QPushButton::clicked, this, &V_Lagerdokumentation_neu::buchungloeschen);
    buchknoepfe->addWidget(entfernen);
    rechts->addLayout(buchknoepfe);

    auto* frame41 = gruppe(QStringLiteral("Frame4(1)"), QStringLiteral("EUREPGAP-Dokumentation-Auswertung"));
    auto* f41 = new QGridLayout(frame41);
    for (int i = 0; i < 8; ++i) {
        auto* k = new QCheckBox(eureptexte[i], frame41);
        k->setObjectName(indexname(QStringLiteral("koneurep"), i));
        k->setChecked(true);
        koneurep_[static_cast<size_t>(i)] = k;
        f41->addWidget(k, i < 5 ? i : i - 5, i < 5 ? 0 : 1);
    }
    auto* dokujahr = new QHBoxLayout;
    dokujahr->addWidget(new QLabel(QStringLiteral("WJ/Erntejahr:"), frame41));
    dokujahr->addLayout(jahrbox(2, frame41));
    f41->addLayout(dokujahr, 3, 1);
    auto* okexcel = knopf(QStringLiteral("okexcel"), QStringLiteral("Excel-Dokumentation"), frame41);
    auto* oktext = knopf(QStringLiteral("oktext"), QStringLiteral("Text-Dokumentation"), frame41);
    connect(okexcel, &QPushButton::clicked, this, &V_Lagerdokumentation_neu::exceldokumentation);
    connect(oktext, &QPushButton::clicked, this, &V_Lagerdokumentation_neu::textdokumentation);
    auto* ausgaben = new QHBoxLayout;
    ausgaben->addWidget(okexcel);
    ausgaben->addWidget(oktext);
    f41->addLayout(ausgaben, 5, 0, 1, 2);
    rechts->addWidget(frame41);
    rechts->addStretch();

    auto* unten = new QHBoxLayout;
    auto* hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    connect(hilfe, &QPushButton::clicked, this, [this] {
        ruecksprung_ = QStringLiteral("x");
        hilfezeigen(QStringLiteral("V_Lagerdokumentation_neu"), this);
    });
    unten->addWidget(hilfe);
    unten->addStretch();
    auto* schliessenknopf = knopf(QStringLiteral("cmdschließen"), QStringLiteral("&Schließen"), this);
    connect(schliessenknopf, &QPushButton::clicked, this, &V_Lagerdokumentation_neu::schliessen);
    unten->addWidget(schliessenknopf);
    haupt->addLayout(unten);

    calend_ = new QCalendarWidget(this);
    calend_->setObjectName(QStringLiteral("calend"));
    calend_->setVisible(false);
    calend_->setGridVisible(true);
    calend_->setFirstDayOfWeek(Qt::Monday);
    calend_->adjustSize();
    connect(calend_, &QCalendarWidget::clicked, this, &V_Lagerdokumentation_neu::kalenderuebernehmen);
    connect(calender, &QPushButton::clicked, this, [this, calender] {
        if (calend_->isVisible()) {
            calend_->hide();
            return;
        }
        QPoint p = calender->mapTo(this, QPoint(calender->width(), calender->height()));
        p.setX(std::clamp(p.x() - calend_->width(), 0, std::max(0, width() - calend_->width())));
        p.setY(std::clamp(p.y(), 0, std::max(0, height() - calend_->height())));
        calend_->move(p);
        calend_->raise();
        calend_->show();
    });
}

bool V_Lagerdokumentation_neu::eventFilter(QObject* obj, QEvent* ev) {
    if (obj == tdat_ && (ev->type() == QEvent::FocusIn || ev->type() == QEvent::KeyPress)) calend_->hide();
    if (ev->type() == QEvent::KeyPress) {
        for (int i = 0; i < 2; ++i) {
            if (obj != t_[static_cast<size_t>(i)]) continue;
            auto* k = static_cast<QKeyEvent*>(ev);
            const QString text = k->text();
            const int typ = eingabetyp_[static_cast<size_t>(i)];
            if (typ == 0 || text.size() != 1 || (k->modifiers() & Qt::ControlModifier)) break;
            const int z = text.at(0).unicode();
            const bool durch = typ == 1 ? nurzahlzeichen(z) != 0 : (z == '-' || nurziffern(z) != 0);
            if (!durch) return true;
            // Typing stops at the box's length; a text the window puts in may be longer ("5,00").
            QLineEdit* t = t_[static_cast<size_t>(i)];
            if (z >= ' ' && t->text().size() - t->selectedText().size() >= wertlaenge_[static_cast<size_t>(i)])
                return true;
        }
    }
    return TevFenster::eventFilter(obj, ev);
}

void V_Lagerdokumentation_neu::laden() {
    steuerelementeeinrichten();
    for (QLineEdit* t : t_) t->installEventFilter(this);
    tdat_->installEventFilter(this);
    db_ = Datenbank::oeffnen(datenbankpfad);
    buchungsart_ = 0;
    schalterart_[0]->setChecked(true);
    const QDate heute = QDate::fromString(tagesdatum, QStringLiteral("dd.MM.yyyy"));
    if (heute.isValid()) calend_->setSelectedDate(heute);
    tdat_->setText(tagesdatum);
    QString datum = tagesdatum, jahr, modus;
    tjahr_[0]->setText(wirtschaftsjahr(datum, jahr, modus));
    auswahllistefuellen(0, QStringLiteral("Liste_Anwender"), QStringLiteral("Inhalt"));
    optijahr_[einstellwerte[einstellung::LagerdokumentationAbJahr] == 1 ? 1 : 0]->setChecked(true);
    auto& abjahr = einstellwerte[einstellung::LagerdokumentationJahr];
    if (abjahr < lagerjahrmin || abjahr > lagerjahrmax) abjahr = static_cast<qint16>(gewaehlteswj.toInt());
    tjahr_[1]->setText(QString::number(abjahr));
    tjahr_[2]->setText(gewaehlteswj);
    const QString wahl = einstelltexte[einstellung::LagerdokumentationKaestchen];
    if (wahl.size() == 8)
        for (int i = 0; i < 8; ++i) koneurep_[static_cast<size_t>(i)]->setChecked(wahl.at(i) == QLatin1Char('1'));
    ruecksprung_.clear();
    aktivieren();
    tdat_->setFocus();
}

void V_Lagerdokumentation_neu::aktivieren() {
    if (ruecksprung_.isEmpty()) {
        int art = 0;
        for (int i = 0; i < 9; ++i)
            if (schalterart_[static_cast<size_t>(i)]->isChecked()) art = i;
        artwaehlen(art);
        lagereinlesen();
        lilager_->setzespaltenbreite(1, twipsinpixel(1700));
        lilager_->setzespaltenbreite(2, twipsinpixel(700));
    }
    ruecksprung_.clear();
}

void V_Lagerdokumentation_neu::schliessen() {
    einstellwerte[einstellung::LagerdokumentationAbJahr] = optijahr_[0]->isChecked() ? 0 : 1;
    einstellwerte[einstellung::LagerdokumentationJahr] = static_cast<qint16>(lagerjahrgrenzen(tjahr_[1]->text()));
    QString wahl;
    for (QCheckBox* k : koneurep_) wahl += k->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    einstelltexte[einstellung::LagerdokumentationKaestchen] = wahl;
    db_.schliessen();
    accept();
}

void V_Lagerdokumentation_neu::artwaehlen(int art) {
    buchungsart_ = art;
    schalterart_[static_cast<size_t>(art)]->setChecked(true);
    eingabefelderanpassen();
    buchungeneinlesen();
}

void V_Lagerdokumentation_neu::lagereinlesen() {
    try {
        lilager_->binden(db_.abfrage(QStringLiteral("select * from Lagersilos order by Lager")));
        komart_->hide();
        komart_->clear();
        komart_->addItems(eingelagertefruechte(db_));
        komart_->show();
    } catch (const DatenbankFehler& f) {
        komart_->show();
        meldung(f.text());
    }
}

void V_Lagerdokumentation_neu::buchungeneinlesen() {
    const int r = lilager_->aktuellezeile();
    lagerid_ = r > 0 ? QString::number(lilager_->zelle(QStringLiteral("ID"), r).toLongLong()) : QString();
    try {
        QString sql = QStringLiteral("select * from ") + lagerbuchungstabelle(buchungsart_) +
                      QStringLiteral(" where Kennung = ?");
        Werte werte = {r > 0 ? lagerid_.toLongLong() : qint64(-1)};
        if (optijahr_[1]->isChecked() && !tjahr_[1]->text().trimmed().isEmpty()) {
            sql += QStringLiteral(" and Jahr >= ?");
            werte << lagerjahrgrenzen(tjahr_[1]->text());
        }
        li_->binden(db_.abfrage(sql, werte));
        li_->breitenladen(QStringLiteral("V_Lager_neu") + QString::number(buchungsart_), QStringLiteral("TEV7"));
    } catch (const DatenbankFehler&) {
        // the list keeps what it showed
    }
    if (isVisible()) tdat_->setFocus();
}

void V_Lagerdokumentation_neu::spaltenbreitegeaendert(int spalte, int breite) {
    if (breite < 25) li_->setzespaltenbreite(spalte, 25);
    li_->breitenspeichern(QStringLiteral("V_Lager_neu") + QString::number(buchungsart_), QStringLiteral("TEV7"));
}

void V_Lagerdokumentation_neu::panelsetzen(QWidget* w, int zeile, int tabindex) {
    panel_->removeWidget(w);
    panel_->addWidget(w, zeile + 3, 1);
    panelsteuer_.append(w);
    Q_UNUSED(tabindex);
    w->show();
}

void V_Lagerdokumentation_neu::eingabefelderanpassen() {
    for (QCheckBox* k : kon_) k->hide();
    verfahren_->hide();
    for (int i = 3; i < 10; ++i) bezi_[static_cast<size_t>(i)]->hide();
    for (QLineEdit* t : t_) t->hide();
    for (int i = 1; i < 6; ++i) kom_[static_cast<size_t>(i)]->hide();
    frame3_->hide();
    panelsteuer_.clear();
    bezueber_->setText(lagerbuchungsarten[static_cast<size_t>(buchungsart_)].titel);

    for (const Panelzeile& z : panelzeilen(buchungsart_)) {
        QLabel* l = bezi_[static_cast<size_t>(z.zeile + 2)];
        l->setText(z.beschriftung);
        l->show();
        if (z.wertbox) {
            QLineEdit* t = t_[static_cast<size_t>(z.index)];
            wertlaenge_[static_cast<size_t>(z.index)] = z.laenge;
            eingabetyp_[static_cast<size_t>(z.index)] = z.typ;
            t->clear();
            panelsetzen(t, z.zeile, z.tabindex);
        } else {
            panelsetzen(kom_[static_cast<size_t>(z.index)], z.zeile, z.tabindex);
            auswahllistefuellen(z.index, z.listentabelle, z.listenspalte);
        }
    }
    if (buchungsart_ == 5) {
        bezi_[3]->setText(QStringLiteral("Verfahren:"));
        bezi_[3]->show();
        for (QCheckBox* k : kon_) {
            k->setChecked(false);
            k->show();
        }
        verfahren_->show();
    }
    if (buchungsart_ == 8) frame3_->show();

    // The tab order: date, year, user, then the rows of the kind from top to bottom.
    QList<QWidget*> folge = {tdat_, tjahr_[0], kom_[0]};
    QList<std::pair<int, QWidget*>> zeilen;
    for (const Panelzeile& z : panelzeilen(buchungsart_))
        zeilen.append({z.tabindex, z.wertbox ? static_cast<QWidget*>(t_[static_cast<size_t>(z.index)])
                                             : static_cast<QWidget*>(kom_[static_cast<size_t>(z.index)])});
    if (buchungsart_ == 5)
        for (int i = 0; i < 5; ++i) zeilen.append({3 + i, kon_[static_cast<size_t>(i)]});
    std::sort(zeilen.begin(), zeilen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& z : zeilen) folge.append(z.second);
    for (int i = 1; i < folge.size(); ++i) setTabOrder(folge[i - 1], folge[i]);
    if (isVisible()) tdat_->setFocus();
}

void V_Lagerdokumentation_neu::auswahllistefuellen(int index, const QString& tabelle, const QString& spalte) {
    QComboBox* k = kom_[static_cast<size_t>(index)];
    const QString text = k->currentText();
    k->hide();
    k->clear();
    try {
        // The table and column come from the fixed panel rows, never from input.
        Datensatzgruppe r = db_.abfrage(QStringLiteral("select distinct ") + spalte + QStringLiteral(" from ") +
                                        tabelle + QStringLiteral(" order by ") + spalte);
        for (; !r.eof(); r.naechsterDatensatz())
            if (!r.feld(0).istNull()) k->addItem(r.feld(0).text());
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
    k->setEditText(text);
    k->show();
}

void V_Lagerdokumentation_neu::jahrverlassen(int index) {
    QLineEdit* t = tjahr_[static_cast<size_t>(index)];
    QString datum, jahr = t->text(), modus;
    const QString j = wirtschaftsjahr(datum, jahr, modus);
    t->setText(QString::number(lagerjahrgrenzen(j)));
    if (index == 1) buchungeneinlesen();
}

void V_Lagerdokumentation_neu::jahrblaettern(int index, int schritt) {
    QLineEdit* t = tjahr_[static_cast<size_t>(index)];
    const int j = std::clamp(static_cast<int>(zahlamanfang(t->text())) + schritt, lagerjahrmin, lagerjahrmax);
    t->setText(QString::number(j));
    if (index == 1) buchungeneinlesen();
}

void V_Lagerdokumentation_neu::auswertungspruefen() {
    int an = 0;
    for (QCheckBox* k : koneurep_) an += k->isChecked() ? 1 : 0;
    if (an == 0) {
        for (QCheckBox* k : koneurep_) k->setChecked(true);
    } else if (an < 8 && !hinweisgezeigt) {
        meldung(QStringLiteral("ACHTUNG:") + zeilenumbruch + zeilenumbruch +
                QStringLiteral("Sie haben nicht alle Punkte für EUREPGAP ausgewählt. Je nach Bundesland kann es "
                               "unterschiedliche Vorgaben über die Pflichtdokumentation geben. Wenn Sie alle Punkte "
                               "auswählen, sind Sie auf der sicheren Seite."));
        hinweisgezeigt = true;
    }
}

void V_Lagerdokumentation_neu::lagerbearbeiten(int i) {
    lagername_->setText(feldtextsql(Wert(lagername_->text())));
    const QString name = lagername_->text();
    const int aktuell = lilager_->aktuellezeile();
    try {
        if (i == 0 || i == 1) {
            if (i == 1 && aktuell == 0) {
                meldung(QStringLiteral("Bitte wählen Sie zuerst das Lager aus, das Sie ändern möchten!"));
                return;
            }
            if (name.isEmpty()) {
                meldung(QStringLiteral("Bitte geben Sie zuerst die Lagerbezeichnung ein."));
                return;
            }
            for (int r = 1; r <= lilager_->zeilenanzahl(); ++r) {
                if (i == 1 && r == aktuell) continue;
                if (lilager_->zelle(QStringLiteral("Lager"), r) == name) {
                    meldung(QStringLiteral("Die Änderung wird nicht ausgeführt, weil das Lager ") + name +
                            QStringLiteral(" bereits existiert."));
                    return;
                }
            }
            if (i == 1)
                lagerumbenennen(db_, lilager_->zelle(QStringLiteral("ID"), aktuell).toLongLong(), name);
            else
                lageranlegen(db_, name);
            lagereinlesen();
            return;
        }
        if (aktuell == 0) {
            meldung(QStringLiteral("Bitte wählen Sie zuerst das Lager aus, das Sie löschen möchten!"));
            return;
        }
        if (frage(QStringLiteral("Soll das Lager ") + name +
                      QStringLiteral(" wirklich gelöscht werden? Durch die Löschung werden auch alle diesem Lager "
                                     "zugeordneten Dokumentationen unwiederbringlich gelöscht!"),
                  Knoepfe::JaNein, Antwort::Ja) != Antwort::Ja)
            return;
        lagerloeschen(db_, lilager_->zelle(QStringLiteral("ID"), aktuell).toLongLong());
        lagereinlesen();
        buchungeneinlesen();
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
}

void V_Lagerdokumentation_neu::lagermarkieren() {
    if (lilager_->zeilenanzahl() == 0) return;
    lilager_->markierungenaufheben();
    const QString jahr = tjahr_[2]->text().trimmed();
    const QString frucht = komart_->currentText();
    if (jahr.isEmpty() || frucht.isEmpty()) {
        meldung(
            QStringLiteral("Bitte wählen Sie zuerst die gelagerte Fruchtart sowie (rechts bei der "
                           "EUERPGAP-Dokumentation) das Wirtschaftsjahr aus."));
        return;
    }
    lilager_->setzeaktuellezeile(0);
    QStringList lager;
    try {
        lager = lagermiteinlagerung(db_, lagerjahrgrenzen(jahr), frucht);
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
        return;
    }
    QList<int> markiert;
    for (const QString& l : lager) {
        int gefunden = 0;
        for (int r = lilager_->zeilenanzahl(); r >= 1 && gefunden == 0; --r)
            if (lilager_->zelle(QStringLiteral("Lager"), r) == l) gefunden = r;
        if (gefunden == 0) continue;
        if (lilager_->aktuellezeile() == 0) lilager_->setzeaktuellezeile(gefunden);
        if (!markiert.contains(gefunden)) markiert << gefunden;
    }
    lilager_->markieren(markiert, true);
}

QString V_Lagerdokumentation_neu::kombitext(int i) const { return kom_[static_cast<size_t>(i)]->currentText(); }

QString V_Lagerdokumentation_neu::kombischreiben(int i, int breite) {
    const QString text = kombitext(i).trimmed().left(breite);
    kom_[static_cast<size_t>(i)]->setEditText(text);
    return text;
}

void V_Lagerdokumentation_neu::listenwertergaenzen(const QString& text, int index) {
    QComboBox* k = kom_[static_cast<size_t>(index)];
    if (k->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) return;
    const QString eingabe = k->currentText();
    k->addItem(text);
    k->setEditText(eingabe);
}

void V_Lagerdokumentation_neu::buchunganzeigen() {
    const int r = li_->aktuellezeile();
    if (r == 0) return;
    auto zelle = [&](const char* spalte) { return li_->zelle(QString::fromUtf8(spalte), r); };
    auto komsetzen = [&](int i, const char* spalte) { kom_[static_cast<size_t>(i)]->setEditText(zelle(spalte)); };
    auto zweistellig = [&](int i, const char* spalte) {
        QString text = zelle(spalte);
        zahlausstring(text);
        t_[static_cast<size_t>(i)]->setText(zahlformatieren(text, 2));
    };
    tdat_->setText(zelle("Datum"));
    tjahr_[0]->setText(zelle("Jahr"));
    komsetzen(0, "Anwender");
    switch (buchungsart_) {
        case 0:
        case 1:
            komsetzen(1, "Fruchtart");
            komsetzen(2, "Fruchtsorte");
            komsetzen(3, buchungsart_ == 0 ? "Herkunft" : "Abnehmer");
            komsetzen(4, "Lieferschein");
            komsetzen(5, "Bemerkung");
            zweistellig(0, "Menge_dt");
            t_[1]->setText(zelle("Feuchte"));
            break;
        case 2:
            komsetzen(1, "Bemerkung");
            zweistellig(0, "Dauer_Std");
            break;
        case 3:
            komsetzen(1, "Bemerkung");
            t_[0]->setText(zelle("Produkttemperatur"));
            t_[1]->setText(zelle("Aussentemperatur"));
            break;
        case 4:
            komsetzen(1, "Präparat");
            komsetzen(2, "Wirkstoff");
            komsetzen(3, "Grund");
            komsetzen(4, "Methode");
            komsetzen(5, "Bemerkung");
            zweistellig(0, "Menge_kg");
            break;
        case 5: {
            komsetzen(1, "Sonstiges");
            komsetzen(2, "Reinigungsmittel");
            komsetzen(3, "Bemerkung");
            const QString v = zelle("Verfahren");
            for (int i = 0; i < 5; ++i)
                kon_[static_cast<size_t>(i)]->setChecked(i < v.size() && v.at(i).digitValue() > 0);
            break;
        }
        case 6:
            komsetzen(1, "Bemerkung");
            break;
        case 7:
            komsetzen(1, "Masnahme");
            break;
        case 8: {
            for (QCheckBox* k : kondat_) k->setChecked(false);
            for (int i : {0, 2, 4, 6, 9, 12, 15}) kondat_[static_cast<size_t>(i)]->setChecked(true);
            const QString a = zelle("Auswahl").trimmed();
            if (a.size() == 18)
                for (int i = 0; i < 18; ++i) kondat_[static_cast<size_t>(i)]->setChecked(a.at(i).digitValue() > 0);
            break;
        }
        default:
            break;
    }
    tdat_->setFocus();
}

void V_Lagerdokumentation_neu::kondatgeklickt(int i, bool an) {
    if (!an) return;
    for (const auto& [erste, anzahl] : hygieneboxen) {
        if (i < erste || i >= erste + anzahl) continue;
        for (int j = erste; j < erste + anzahl; ++j)
            if (j != i) kondat_[static_cast<size_t>(j)]->setChecked(false);
    }
}

void V_Lagerdokumentation_neu::kalenderuebernehmen() {
    const QDate d = calend_->selectedDate();
    if (d.isValid()) tdat_->setText(datumergaenzen(d.toString(QStringLiteral("dd.MM.yyyy"))));
    calend_->hide();
    tdat_->setFocus();
}

void V_Lagerdokumentation_neu::buchungspeichern(int i) {
    const int buchungszeile = li_->aktuellezeile();
    if (i == 1 && buchungszeile == 0) {
        meldung(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!"));
        return;
    }
    Lagereingabe e;
    e.art = buchungsart_;
    e.datum = tdat_->text();
    for (int k = 0; k < 6; ++k) e.kom[static_cast<size_t>(k)] = kombitext(k);
    e.t0 = t_[0]->text();
    for (int k = 0; k < 5; ++k) e.verfahren[static_cast<size_t>(k)] = kon_[static_cast<size_t>(k)]->isChecked();
    const QStringList gruende = lagereingabefehler(e);
    if (!gruende.isEmpty()) {
        QString text =
            QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...") + zeilenumbruch + zeilenumbruch;
        for (const QString& g : gruende) text += g + zeilenumbruch;
        meldung(text, Symbol::Keins);
        return;
    }
    const int lagerzeile = lilager_->aktuellezeile();
    if (lagerzeile == 0) {
        meldung(
            QStringLiteral("Bitte wählen Sie links noch ein Lager aus, auf das sich die Eingabe bezieht. Neue "
                           "Lager geben Sie über das Textfeld links unten ein."));
        return;
    }
    QList<qint64> kennungen;
    auto kennung = [&](int r) { return lilager_->zelle(QStringLiteral("ID"), r).toLongLong(); };
    const int n = lilager_->markiertanzahl();
    if (n >= 2 && i == 0 &&
        frage(QStringLiteral("Es sind mehere Lager ausgewählt. Soll die Buchung bei allen ") + QString::number(n) +
                  QStringLiteral(" Lagern vorgenommen werden?"),
              Knoepfe::JaNein, Antwort::Ja) == Antwort::Ja) {
        for (int r = 1; r <= lilager_->zeilenanzahl(); ++r)
            if (lilager_->istmarkiert(r)) kennungen << kennung(r);
    } else {
        if (n >= 2 && i == 1)
            meldung(QStringLiteral("Es sind ") + QString::number(n) +
                    QStringLiteral(" Lager ausgewählt. Beachten Sie, daß Sammelbuchungen nur bei neuen "
                                   "Dateneingaben möglich sind.") +
                    zeilenumbruch + zeilenumbruch +
                    QStringLiteral("Die Buchung wird deshalb nur beim aktuellen Lager ") +
                    lilager_->zelle(QStringLiteral("Lager"), lagerzeile) + QStringLiteral(" vorgenommen."));
        kennungen << kennung(lagerzeile);
    }

    // The boxes show what is written: trimmed and cut to the column.
    jahrverlassen(0);
    Lagerbuchung b;
    b.datum = gueltigesdatum(tdat_->text());
    b.jahr = lagerjahrgrenzen(tjahr_[0]->text());
    b.anwender = feldtextsql(Wert(kombischreiben(0, 20)));
    auto text = [&](int k, const QString& spalte) {
        const int breite = spaltenbreite(spalte);
        QString t = kombischreiben(k, breite);
        if (spalte == QLatin1String("Fruchtart") || spalte == QLatin1String("Fruchtsorte")) {
            t = feldtextsql(Wert(t));
            kom_[static_cast<size_t>(k)]->setEditText(t);
        }
        b.spalten.append({spalte, Wert(t)});
    };
    auto dezimal = [&](int k, const QString& spalte) {
        b.spalten.append({spalte, Wert(zahlausstring(t_[static_cast<size_t>(k)]->text()))});
    };
    auto ganz = [&](int k, const QString& spalte) {
        b.spalten.append({spalte, Wert(static_cast<int>(zahlamanfang(t_[static_cast<size_t>(k)]->text())))});
    };
    QList<int> listen;  // the combos whose text goes to their pick list
    for (const Panelzeile& z : panelzeilen(buchungsart_)) {
        if (z.wertbox) {
            // The quantities and the ventilation hours are singles (a booking taken into the panel
            // may show "2,50" hours); the moisture and the temperatures are whole numbers.
            if (z.typ == 1 || z.spalte == QLatin1String("Dauer_Std"))
                dezimal(z.index, z.spalte);
            else
                ganz(z.index, z.spalte);
        } else {
            text(z.index, z.spalte);
            listen << z.index;
        }
    }
    if (buchungsart_ == 5) {
        QString v;
        for (QCheckBox* k : kon_) v += k->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        b.spalten.append({QStringLiteral("Verfahren"), Wert(v)});
    }
    if (buchungsart_ == 8) {
        QString a;
        for (QCheckBox* k : kondat_) a += k->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        b.spalten.append({QStringLiteral("Auswahl"), Wert(a)});
    }

    try {
        if (lagerbuchungschreiben(db_, buchungsart_,
                                  i == 1 ? li_->zelle(QStringLiteral("ID"), buchungszeile).toLongLong() : 0, kennungen,
                                  b)) {
            listenwertergaenzen(b.anwender, 0);
            kom_[0]->setEditText(b.anwender);
        }
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
        return;
    }
    std::sort(listen.begin(), listen.end());
    for (int k : listen) listenwertergaenzen(kombitext(k), k);
    if ((buchungsart_ == 0 || buchungsart_ == 1) && !kombitext(1).isEmpty() && !kombitext(2).isEmpty()) {
        for (int k = 0; k < kennungen.size(); ++k) {
            if (fruchtanlegen(kombitext(1), kombitext(2)) == 1) {
                listenwertergaenzen(kombitext(1), 1);
                listenwertergaenzen(kombitext(2), 2);
                break;
            }
        }
    }
    quittungston();
    buchungeneinlesen();
    if (i == 1 && buchungszeile <= li_->zeilenanzahl()) li_->setzeaktuellezeile(buchungszeile);
}

void V_Lagerdokumentation_neu::buchungloeschen() {
    const int r = li_->aktuellezeile();
    if (r == 0) {
        meldung(QStringLiteral("Bitte wählen Sie erst den zu löschenden Datensatz aus."));
        return;
    }
    if (loeschenbestaetigen() != Antwort::Ja) return;
    if (li_->zeileloeschen(r)) quittungston();
}

bool V_Lagerdokumentation_neu::dokumentationvorbereiten(QList<Dokulager>& lager, int& jahr,
                                                        std::array<bool, 8>& abschnitte) {
    auswertungspruefen();
    if (lilager_->aktuellezeile() == 0) {
        meldung(
            QStringLiteral("Bitte markieren Sie erst das Lager, von dem Sie die Lagerdokumentation anzeigen "
                           "möchten."));
        return false;
    }
    bool ok = false;
    jahr = tjahr_[2]->text().trimmed().toInt(&ok);
    if (!ok || jahr < lagerjahrmin || jahr > lagerjahrmax) {
        meldung(QStringLiteral("Bitte geben Sie das Wirtschaftsjahr der Dokumentation ein (1900 bis 2099)."));
        return false;
    }
    lager.clear();
    for (int r = 1; r <= lilager_->zeilenanzahl(); ++r)
        lager.append({lilager_->zelle(QStringLiteral("Lager"), r),
                      lilager_->zelle(QStringLiteral("ID"), r).toLongLong(), lilager_->istmarkiert(r)});
    for (int i = 0; i < 8; ++i) abschnitte[static_cast<size_t>(i)] = koneurep_[static_cast<size_t>(i)]->isChecked();
    return true;
}

void V_Lagerdokumentation_neu::textdokumentation() {
    QList<Dokulager> lager;
    int jahr = 0;
    std::array<bool, 8> abschnitte{};
    if (!dokumentationvorbereiten(lager, jahr, abschnitte)) return;
    QStringList zeilen;
    {
        Sanduhr sanduhr;
        ruecksprung_ = QStringLiteral("x");
        try {
            zeilen = lagerdokumentationzeilen(db_, lager, jahr, abschnitte);
        } catch (const DatenbankFehler& f) {
            sanduhr.beenden();
            meldung(f.text());
            return;
        }
        if (!textdateischreiben(programmpfad + lagerdokudatei, zeilen)) {
            sanduhr.beenden();
            meldung(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(programmpfad + lagerdokudatei));
            return;
        }
    }
    ausgabedatei = lagerdokudatei;
    textausgabezeigen(this);
}

void V_Lagerdokumentation_neu::exceldokumentation() {
    QList<Dokulager> lager;
    int jahr = 0;
    std::array<bool, 8> abschnitte{};
    if (!dokumentationvorbereiten(lager, jahr, abschnitte)) return;
    ruecksprung_ = QStringLiteral("x");
    excelstarten();
    if (uebergabetext == QLatin1String("xyz")) return;
    Sanduhr sanduhr;
    try {
        lagerdokumentationmappe(db_, lager, jahr, abschnitte);
    } catch (const DatenbankFehler& f) {
        sanduhr.beenden();
        meldung(f.text());
        return;
    }
    QString fehler;
    const bool gezeigt = excelanwendung.sichtbarmachen(lagerdokumappe, &fehler);
    sanduhr.beenden();
    if (!gezeigt) meldung(fehler);
}
