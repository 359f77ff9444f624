// The storage documentation window: its controls, its life (load, activation, close with the
// kept choices), the choice of the booking kind and year, and the stores with their bookings.
// Beside it: V_Lagerdokumentation_neu_panel.cpp (the entry panel of the nine kinds, laid out from
// lagerdokupanel.h) and V_Lagerdokumentation_neu_speichern.cpp (saving and deleting a booking,
// the documentation outputs).
#include "farm/V_Lagerdokumentation_neu.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/H_Hilfe.h"
#include "core/einstellung.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "farm/lagerdokumentation.h"
#include "farm/lagerdokupanel.h"
#include "masterdata/fehlendestammdaten.h"
#include "platform/aufab.h"
#include "platform/kalender.h"
#include "platform/raster.h"

namespace {

// Builds object names of the form name(i), for example ("kom", 2) gives "kom(2)"; every indexed
// control below is named this way.
QString indexname(const QString& name, int i) { return QStringLiteral("%1(%2)").arg(name).arg(i); }

// A push button whose long caption wraps over several lines.
class Umbruchknopf : public QPushButton {
public:
    // The caption lives in a word-wrapping label inside the button; the button's own text stays
    // empty, so only the wrapped label is drawn.
    Umbruchknopf(const QString& text, QWidget* eltern) : QPushButton(eltern) {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(8, 4, 8, 4);
        beschriftung_ = new QLabel(text, this);
        beschriftung_->setWordWrap(true);
        beschriftung_->setAlignment(Qt::AlignCenter);
        // Lets clicks on the label reach the button underneath.
        beschriftung_->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(beschriftung_);
        // The accessible name carries the caption, because the button itself has no text.
        setAccessibleName(text);
    }
    // Size hints come from the inner layout, so the button grows with the wrapped label;
    // heightForWidth lets a parent layout give it more height when it is narrow.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return layout()->heightForWidth(w); }

private:
    QLabel* beschriftung_;
};

}  // namespace

V_Lagerdokumentation_neu::V_Lagerdokumentation_neu(QWidget* parent)
    : TevFenster(QStringLiteral("V_Lagerdokumentation_neu"), parent) {
    setWindowTitle(QStringLiteral("Lagerdokumentation EUREPGAP"));
    // A dialog with only a title bar and a close button, without minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* haupt = new QVBoxLayout(this);

    auto knopf = [this](const QString& name, const QString& text, QWidget* eltern) {
        auto* k = new QPushButton(text, eltern);
        k->setObjectName(name);
        // Not an auto-default button, so pressing Enter in a field does not fire it.
        k->setAutoDefault(false);
        return k;
    };
    auto gruppe = [this](const QString& name, const QString& titel) {
        auto* g = new QGroupBox(titel, this);
        g->setObjectName(name);
        return g;
    };
    auto beschriftung = [this](const QString& name, const QString& text, QWidget* eltern) {
        // A null parent places the label directly on the window.
        auto* l = new QLabel(text, eltern ? eltern : this);
        l->setObjectName(name);
        return l;
    };
    // Builds a four-digit year field with up and down arrows and stores it in tjahr_[i]: index 0
    // is the panel's WJ/Erntejahr, 1 the "ab dem Jahr" filter, 2 the documentation year. Leaving
    // the field runs jahrverlassen(i), and the arrows run jahrblaettern(i, step).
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
    // The nine kind buttons share the window as parent, so Qt makes them mutually exclusive among
    // themselves; the two optijahr buttons sit in frame40 and form a separate group.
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
    // Reacts only when the signal's value is 1. Grid rows count from 1, and 0 means no current
    // row; the store's name goes into the edit field, and the bookings are reloaded for that
    // store.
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
    // The buttons Neu, Ändern and Enft. pass 0, 1 and 2 to lagerbearbeiten.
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
    // Column widths are saved whenever the user resizes a column, with a floor of 25 applied in
    // spaltenbreitegeaendert.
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
    // Grid of the entry panel: row 0 holds the bold heading, rows 1 to 10 hold the labels bezi_ in
    // column 0, and the inputs go in column 1.
    panel_ = new QGridLayout(frame2);
    bezueber_ = beschriftung(QStringLiteral("bezueber"), QString(), frame2);
    QFont fett = bezueber_->font();
    fett.setBold(true);
    bezueber_->setFont(fett);
    panel_->addWidget(bezueber_, 0, 0, 1, 2);
    const QStringList festtexte = {QStringLiteral("Datum:"), QStringLiteral("WJ/Erntejahr:"),
                                   QStringLiteral("Anwender:")};
    // Only the first three labels get fixed texts (Datum, WJ/Erntejahr, Anwender); the other seven
    // start empty.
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
    // On leaving the field, a partly typed date is completed by datumergaenzen.
    beimverlassen(tdat_, [this] { tdat_->setText(datumergaenzen(tdat_->text())); });
    datumzeile->addWidget(tdat_);
    auto* calender = knopf(QStringLiteral("calender"), QStringLiteral("..."), frame2);
    calender->setFixedWidth(24);
    // The calendar button takes no focus, so the date field keeps the focus while the calendar is
    // toggled.
    calender->setFocusPolicy(Qt::NoFocus);
    datumzeile->addWidget(calender);
    datumzeile->addStretch();
    panel_->addLayout(datumzeile, 1, 1);
    panel_->addLayout(jahrbox(0, frame2), 2, 1);
    // Six editable combo boxes that do not add typed text as new entries.
    for (int i = 0; i < 6; ++i) {
        auto* k = new QComboBox(frame2);
        k->setObjectName(indexname(QStringLiteral("kom"), i));
        k->setEditable(true);
        k->setInsertPolicy(QComboBox::NoInsert);
        k->setMinimumWidth(220);
        kom_[static_cast<size_t>(i)] = k;
    }
    // Only kom_[0] gets a grid cell here, in row 3 beside "Anwender:"; laden fills it from
    // Liste_Anwender.
    panel_->addWidget(kom_[0], 3, 1);
    for (int i = 0; i < 2; ++i) {
        auto* t = new QLineEdit(frame2);
        t->setObjectName(indexname(QStringLiteral("t"), i));
        t->setFixedWidth(100);
        // Only fields whose eingabetyp_ is 1 are reformatted: the text is reduced to its number by
        // zahlausstring and shown again with two decimals. Fields of other types keep what was
        // typed.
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
        // Two columns by index: i / 2 gives the row and i % 2 the column, so box 4 sits in row 2,
        // column 0.
        vg->addWidget(k, i / 2, i % 2);
    }
    // verfahren_ covers rows 4 to 6 of column 1.
    panel_->addWidget(verfahren_, 4, 1, 3, 1);
    frame3_ = new QGroupBox(QStringLiteral("Datenauswahl"), frame2);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    auto* f3 = new QGridLayout(frame3_);
    auto* kopf = beschriftung(QStringLiteral("bezi1(0)"), QStringLiteral("J=Ja  N=Nein  E=Egal    J   N   E"), frame3_);
    f3->addWidget(kopf, 0, 0, 1, 4);
    for (int q = 0; q < 7; ++q) {
        f3->addWidget(beschriftung(indexname(QStringLiteral("bezi1"), q + 1), hygienefragen[q], frame3_), q + 1, 0);
        // hygieneboxen gives, for each of the seven questions, the first kondat_ index and the
        // number of boxes. The indexes therefore run on from one question to the next, and box j
        // of question q sits in grid column j + 1 under the J N E heading.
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
    // frame3_ covers rows 4 to 10 across both columns, the same cells as verfahren_.
    panel_->addWidget(frame3_, 4, 0, 7, 2);
    rechts->addWidget(frame2);

    auto* buchknoepfe = new QHBoxLayout;
    const QStringList einfuegetexte = {QStringLiteral("&Einfügen"), QStringLiteral("&Überschreiben")};
    for (int i = 0; i < 2; ++i) {
        auto* k = knopf(indexname(QStringLiteral("einfügen"), i), einfuegetexte[i], this);
        // Einfügen passes 0 and Überschreiben passes 1 to buchungspeichern.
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
        // All eight output choices start checked; laden overrides them only from a stored choice
        // of the right length.
        k->setChecked(true);
        koneurep_[static_cast<size_t>(i)] = k;
        // The first five boxes fill column 0, rows 0 to 4; the other three fill column 1, rows 0
        // to 2.
        f41->addWidget(k, i < 5 ? i : i - 5, i < 5 ? 0 : 1);
    }
    auto* dokujahr = new QHBoxLayout;
    dokujahr->addWidget(new QLabel(QStringLiteral("WJ/Erntejahr:"), frame41));
    dokujahr->addLayout(jahrbox(2, frame41));
    // The documentation year sits in column 1, row 3, just below the last of the three right-hand
    // boxes.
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
        // A non-empty ruecksprung_ makes the next aktivieren skip its reload, so the window keeps
        // its state when focus comes back from the help.
        ruecksprung_ = QStringLiteral("x");
        hilfezeigen(QStringLiteral("V_Lagerdokumentation_neu"), this);
    });
    unten->addWidget(hilfe);
    unten->addStretch();
    auto* schliessenknopf = knopf(QStringLiteral("cmdschließen"), QStringLiteral("&Schließen"), this);
    connect(schliessenknopf, &QPushButton::clicked, this, &V_Lagerdokumentation_neu::schliessen);
    unten->addWidget(schliessenknopf);
    haupt->addLayout(unten);

    calend_ = monatskalender(this);
    calend_->setGridVisible(true);
    calend_->setFirstDayOfWeek(Qt::Monday);
    connect(calend_, &QCalendarWidget::clicked, this, &V_Lagerdokumentation_neu::kalenderuebernehmen);
    connect(calender, &QPushButton::clicked, this, [this] { monatskalenderumschalten(calend_, tdat_); });
}

// The order matters. The controls are set up and the database is opened before anything queries
// it. setChecked on the radio buttons does not emit clicked, so no kind is loaded until aktivieren
// runs at the end.
void V_Lagerdokumentation_neu::laden() {
    steuerelementeeinrichten();
    for (QLineEdit* t : t_) t->installEventFilter(this);
    tdat_->installEventFilter(this);
    db_ = Datenbank::oeffnen(datenbankpfad);
    buchungsart_ = 0;
    schalterart_[0]->setChecked(true);
    // If the stored date does not parse as dd.MM.yyyy, the calendar keeps its own date.
    const QDate heute = QDate::fromString(tagesdatum, QStringLiteral("dd.MM.yyyy"));
    if (heute.isValid()) calend_->setSelectedDate(heute);
    tdat_->setText(tagesdatum);
    QString datum = tagesdatum, jahr, modus;
    // The date is passed in so that wirtschaftsjahr can derive the WJ for today; its result
    // becomes the panel's year.
    tjahr_[0]->setText(wirtschaftsjahr(datum, jahr, modus));
    auswahllistefuellen(0, QStringLiteral("Liste_Anwender"), QStringLiteral("Inhalt"));
    // The setting value 1 selects "ab dem Jahr"; any other value selects "Alle Buchungen", which
    // matches what schliessen writes back.
    optijahr_[einstellwerte[einstellung::LagerdokumentationAbJahr] == 1 ? 1 : 0]->setChecked(true);
    auto& abjahr = einstellwerte[einstellung::LagerdokumentationJahr];
    // abjahr is a reference, so a stored year outside lagerjahrmin to lagerjahrmax is replaced by
    // the chosen WJ in the setting itself.
    if (abjahr < lagerjahrmin || abjahr > lagerjahrmax) abjahr = static_cast<qint16>(gewaehlteswj.toInt());
    tjahr_[1]->setText(QString::number(abjahr));
    tjahr_[2]->setText(gewaehlteswj);
    const QString wahl = einstelltexte[einstellung::LagerdokumentationKaestchen];
    // The stored choice is a string of eight '1' or '0' characters, one per box, as written by
    // schliessen. Any other length leaves all boxes checked.
    if (wahl.size() == 8)
        for (int i = 0; i < 8; ++i) koneurep_[static_cast<size_t>(i)]->setChecked(wahl.at(i) == QLatin1Char('1'));
    // Cleared so that the following aktivieren does its full reload.
    ruecksprung_.clear();
    aktivieren();
    tdat_->setFocus();
}

void V_Lagerdokumentation_neu::aktivieren() {
    if (ruecksprung_.isEmpty()) {
        int art = 0;
        // The loop keeps the last checked button, and because the kind buttons are exclusive that
        // is the only one. If none is checked, the kind stays 0.
        for (int i = 0; i < 9; ++i)
            if (schalterart_[static_cast<size_t>(i)]->isChecked()) art = i;
        artwaehlen(art);
        lagereinlesen();
        // Widths of store columns 1 and 2 are given in twips and converted to pixels.
        lilager_->setzespaltenbreite(1, twipsinpixel(1700));
        lilager_->setzespaltenbreite(2, twipsinpixel(700));
    }
    ruecksprung_.clear();
}

void V_Lagerdokumentation_neu::schliessen() {
    // 0 for "Alle Buchungen" and 1 for "ab dem Jahr", the values laden reads. The year is kept
    // within the allowed range before it is stored.
    einstellwerte[einstellung::LagerdokumentationAbJahr] = optijahr_[0]->isChecked() ? 0 : 1;
    einstellwerte[einstellung::LagerdokumentationJahr] = static_cast<qint16>(lagerjahrgrenzen(tjahr_[1]->text()));
    QString wahl;
    for (QCheckBox* k : koneurep_) wahl += k->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    einstelltexte[einstellung::LagerdokumentationKaestchen] = wahl;
    // The database is closed only after the choices have been copied into the settings.
    db_.schliessen();
    accept();
}

void V_Lagerdokumentation_neu::artwaehlen(int art) {
    buchungsart_ = art;
    // Checks the button as well, because aktivieren calls this without a click.
    schalterart_[static_cast<size_t>(art)]->setChecked(true);
    // The entry panel is adjusted to the new kind before the list of that kind's bookings is
    // loaded.
    eingabefelderanpassen();
    buchungeneinlesen();
}

void V_Lagerdokumentation_neu::lagereinlesen() {
    try {
        lilager_->binden(db_.abfrage(QStringLiteral("select * from Lagersilos order by Lager")));
        // The fruit list is hidden while it is cleared and refilled, and it is shown again on both
        // paths, including after a database error.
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
    // The store ID is taken from the current grid row; with no current row lagerid_ is empty and
    // the query asks for Kennung -1.
    lagerid_ = r > 0 ? QString::number(lilager_->zelle(QStringLiteral("ID"), r).toLongLong()) : QString();
    try {
        QString sql = QStringLiteral("select * from ") + lagerbuchungstabelle(buchungsart_) +
                      QStringLiteral(" where Kennung = ?");
        Werte werte = {r > 0 ? lagerid_.toLongLong() : qint64(-1)};
        // The year filter applies only when "ab dem Jahr" is chosen and a year is entered, and the
        // year is first kept within the allowed range.
        if (optijahr_[1]->isChecked() && !tjahr_[1]->text().trimmed().isEmpty()) {
            sql += QStringLiteral(" and Jahr >= ?");
            werte << lagerjahrgrenzen(tjahr_[1]->text());
        }
        li_->binden(db_.abfrage(sql, werte));
        // Column widths are kept per booking kind, under "V_Lager_neu" followed by the kind's
        // number.
        li_->breitenladen(QStringLiteral("V_Lager_neu") + QString::number(buchungsart_), QStringLiteral("TEV7"));
    } catch (const DatenbankFehler&) {
        // the list keeps what it showed
    }
    // Focus is set only once the window is visible.
    if (isVisible()) tdat_->setFocus();
}

void V_Lagerdokumentation_neu::spaltenbreitegeaendert(int spalte, int breite) {
    // No column can be made narrower than 25, and the widths are saved under the same per-kind key
    // that buchungeneinlesen loads.
    if (breite < 25) li_->setzespaltenbreite(spalte, 25);
    li_->breitenspeichern(QStringLiteral("V_Lager_neu") + QString::number(buchungsart_), QStringLiteral("TEV7"));
}

void V_Lagerdokumentation_neu::jahrverlassen(int index) {
    QLineEdit* t = tjahr_[static_cast<size_t>(index)];
    QString datum, jahr = t->text(), modus;
    // The typed text goes in as the year, and the result is stored after range limiting. Only the
    // filter year (index 1) reloads the list.
    const QString j = wirtschaftsjahr(datum, jahr, modus);
    t->setText(QString::number(lagerjahrgrenzen(j)));
    if (index == 1) buchungeneinlesen();
}

void V_Lagerdokumentation_neu::jahrblaettern(int index, int schritt) {
    QLineEdit* t = tjahr_[static_cast<size_t>(index)];
    // The number at the start of the text plus the step, kept within the year range. For example,
    // "2020" with step +1 gives 2021, while a year already at lagerjahrmax stays there.
    const int j = std::clamp(static_cast<int>(zahlamanfang(t->text())) + schritt, lagerjahrmin, lagerjahrmax);
    t->setText(QString::number(j));
    if (index == 1) buchungeneinlesen();
}

void V_Lagerdokumentation_neu::lagerbearbeiten(int i) {
    // The name is normalised by feldtextsql and written back into the edit field, so the checks
    // and the database use the text the user now sees.
    lagername_->setText(feldtextsql(Wert(lagername_->text())));
    const QString name = lagername_->text();
    const int aktuell = lilager_->aktuellezeile();
    try {
        // i is 0 for new, 1 for change and anything else for delete. Both new and change need a
        // name, and a change also needs a current row.
        if (i == 0 || i == 1) {
            if (i == 1 && aktuell == 0) {
                meldung(QStringLiteral("Bitte wählen Sie zuerst das Lager aus, das Sie ändern möchten!"));
                return;
            }
            if (name.isEmpty()) {
                meldung(QStringLiteral("Bitte geben Sie zuerst die Lagerbezeichnung ein."));
                return;
            }
            // The name must be unique among all rows, except that a renamed store is not compared
            // with itself, so it can keep its own name.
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
            // A new or renamed store only changes the store list; deleting also removes its
            // bookings, so the delete path reloads the booking list as well.
            lagereinlesen();
            return;
        }
        if (aktuell == 0) {
            meldung(QStringLiteral("Bitte wählen Sie zuerst das Lager aus, das Sie löschen möchten!"));
            return;
        }
        // The question names the text in the edit field, and the confirmed deletion also removes
        // every booking of that store.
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
    // Nothing happens on an empty store list; otherwise any earlier marks are cleared before the
    // inputs are checked.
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
    // With no current row, the first store found below becomes the current one.
    lilager_->setzeaktuellezeile(0);
    QStringList lager;
    try {
        // Asks for the stores into which the chosen fruit was put in the documentation year
        // (tjahr_[2]), after range limiting.
        lager = lagermiteinlagerung(db_, lagerjahrgrenzen(jahr), frucht);
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
        return;
    }
    QList<int> markiert;
    for (const QString& l : lager) {
        int gefunden = 0;
        // The search runs from the last row upward and stops at the first match; names that appear
        // in no row are skipped.
        for (int r = lilager_->zeilenanzahl(); r >= 1 && gefunden == 0; --r)
            if (lilager_->zelle(QStringLiteral("Lager"), r) == l) gefunden = r;
        if (gefunden == 0) continue;
        if (lilager_->aktuellezeile() == 0) lilager_->setzeaktuellezeile(gefunden);
        // A store listed more than once is marked only once.
        if (!markiert.contains(gefunden)) markiert << gefunden;
    }
    lilager_->markieren(markiert, true);
}
