// The report frame's controls: the field scope, the time-range frame with its options, year and
// date boxes, arrows and calendar, the member's own area, the column list, the sort boxes, the
// check boxes with their "alle" buttons, the progress bar, the hidden grid and the buttons. The
// frame's constructor (berichtsrahmen.cpp) builds them once through aufbauen().
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/sanduhr.h"
#include "core/zeitraum.h"
#include "platform/aufab.h"
#include "platform/kalender.h"
#include "platform/raster.h"
#include "reports/berichtsrahmen.h"

namespace {

// Builds object names in the "name(index)" form used throughout the frame, e.g. indexname("alle",
// 2) gives "alle(2)".
QString indexname(const QString& name, int i) { return QStringLiteral("%1(%2)").arg(name).arg(i); }

}  // namespace

int Berichtsrahmen::optionenanzahl() const { return static_cast<int>(aufbau_.zeit.optionen.size()); }

// Number of text boxes the time frame holds: none without a time frame, four for Voll (two year
// boxes and two date boxes), and for every other kind the count given by jahrboxen.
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

// Adds every control to one vertical layout from top to bottom, so the order of the blocks below
// is the order on screen: field scope, time frame, own area, column list, sort, check boxes,
// progress bar, then the button row.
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

    // The time frame, when present, sits directly under the field scope and fills t_, optizeit_,
    // updown_ and calender_.
    if (aufbau_.zeit.art != Zeitrahmen::Art::Keine) zeitrahmenaufbauen(haupt);

    // Left empty here and placed right after the time frame, so controls a member adds to eigen_
    // later appear between the time frame and the column list.
    eigen_ = new QVBoxLayout;
    haupt->addLayout(eigen_);

    // the alle buttons: beside the column list, or beside the check boxes they serve
    QList<Alleknopf> knoepfe = aufbau_.alleknoepfe;
    // A list is shown when columns are given or when a kept column choice is configured, even if
    // the column list itself is empty.
    const bool mitliste = !aufbau_.spalten.isEmpty() || aufbau_.spaltenwahl >= 0;
    // Without configured buttons a column list gets an "Alle" and a "Keine" button; von -1 sends
    // both to the column list rather than to a check box group.
    if (knoepfe.isEmpty() && mitliste)
        knoepfe = {{QStringLiteral("&Alle"), true, -1, -1}, {QStringLiteral("&Keine"), false, -1, -1}};
    // Written back so the check box loop below and alleauswaehlen see the same list, with the same
    // indexes as in the "alle(i)" names.
    aufbau_.alleknoepfe = knoepfe;
    // Only buttons with von below zero go beside the list, and each keeps its index in the whole
    // list, so with mixed buttons the numbering here can have gaps.
    auto knopfspalte = [&] {
        auto* l = new QVBoxLayout;
        for (int i = 0; i < knoepfe.size(); ++i) {
            if (knoepfe[i].von >= 0) continue;
            auto* k = new QPushButton(knoepfe[i].text, this);
            k->setObjectName(indexname(QStringLiteral("alle"), i));
            // Not auto-default, so a focused button does not become the one pressed by Enter.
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
            // Items are checkable and start unchecked; wahlenladen later ticks the kept choice.
            e->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            e->setCheckState(Qt::Unchecked);
        }
        zeile->addWidget(liste_, 1);
        zeile->addLayout(knopfspalte());
        // Stretch factor 1 lets the list take the extra height when the window grows.
        haupt->addWidget(rahmen, 1);
    }

    const bool mitsortierung = !aufbau_.sortierungen.isEmpty() || !aufbau_.sortierwahl.isEmpty();
    // With labels, one combo box per label goes into a framed grid; without labels the combos and
    // the descending box share a single row further down.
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
        // Column 2 is empty and takes the slack, which keeps labels and combo boxes at the left.
        gitter->setColumnStretch(2, 1);
        haupt->addWidget(rahmen);
    } else if (mitsortierung || aufbau_.absteigend) {
        auto* zeile = new QHBoxLayout;
        if (mitsortierung) {
            auto* text = new QLabel(QStringLiteral("Sortierung"), this);
            if (!aufbau_.sortiertextname.isEmpty()) text->setObjectName(aufbau_.sortiertextname);
            zeile->addWidget(text);
            // At least one combo box; a single one is named plain "komsort", several get
            // "komsort(i)".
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
        // Filled with null first so each group can assign kon_[i] by its own index, whatever order
        // the groups come in.
        for (int i = 0; i < n; ++i) kon_ << nullptr;
        QList<Hakengruppe> gruppen = aufbau_.hakengruppen;
        // Without configured groups, a single group with hakentitel covers every box from 0 to
        // n-1.
        if (gruppen.isEmpty()) gruppen = {{aufbau_.hakentitel, 0, n - 1}};
        for (const Hakengruppe& g : gruppen) {
            QWidget* traeger = this;
            QGroupBox* rahmen = nullptr;
            // A group without a title gets no frame; its boxes are parented to the frame itself.
            if (!g.titel.isEmpty()) {
                rahmen = new QGroupBox(g.titel, this);
                traeger = rahmen;
            }
            auto* gitter = new QGridLayout;
            // The range is cut to the existing boxes: von -1 and bis 20 with 10 boxes give 0 to 9,
            // so anzahl is 10.
            const int von = std::max(0, g.von), bis = std::min(n - 1, g.bis), anzahl = bis - von + 1;
            // Up to eight boxes stand in one column, more are split into two: 9 boxes give 5 rows;
            // the minimum of 1 keeps the modulo and division below from dividing by zero.
            const int zeilen = anzahl > 8 ? (anzahl + 1) / 2 : std::max(1, anzahl);
            for (int i = von; i <= bis; ++i) {
                auto* k = new QCheckBox(aufbau_.haken[i], traeger);
                // hakenarray gives each box its own "kon(i)" name; otherwise all share "kon".
                k->setObjectName(aufbau_.hakenarray ? indexname(QStringLiteral("kon"), i) : QStringLiteral("kon"));
                kon_[i] = k;
                // Filled column by column: with 5 rows, box 6 of the group goes to row 1, column
                // 1.
                gitter->addWidget(k, (i - von) % zeilen, (i - von) / zeilen);
            }
            // the alle buttons of the boxes of this frame
            auto* knoepfe = new QVBoxLayout;
            for (int i = 0; i < aufbau_.alleknoepfe.size(); ++i) {
                const Alleknopf& a = aufbau_.alleknoepfe[i];
                // Only buttons whose von lies inside this group's range come here; buttons with
                // negative von never match and appear only beside the column list.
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
        // Starts hidden and empty; the run shows and fills it.
        meter_->setVisible(false);
        // the bar keeps its room while hidden, so the window does not jump during a run
        QSizePolicy p = meter_->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        meter_->setSizePolicy(p);
        haupt->addWidget(meter_);
    }

    // Parented to the frame but added to no layout, so it stays out of the visible arrangement.
    gridli_ = new Raster(this);
    gridli_->setObjectName(QStringLiteral("gridli"));
    gridli_->setVisible(false);

    auto* knoepfe_ = new QHBoxLayout;
    QGridLayout* okblock = nullptr;
    // With okspalten set, the run buttons go into a grid above the bottom row: okspalten 2 and
    // five buttons give rows 0, 0, 1, 1, 2 and columns 0, 1, 0, 1, 0.
    if (aufbau_.okspalten > 0) {
        okblock = new QGridLayout;
        haupt->addLayout(okblock);
    }
    const int nok = static_cast<int>(aufbau_.okknoepfe.size());
    for (int i = 0; i < nok; ++i) {
        auto* k = new QPushButton(aufbau_.okknoepfe[i], this);
        // A configured name wins; otherwise a single button is "ok" and several are "ok(i)".
        if (i < aufbau_.oknamen.size())
            k->setObjectName(aufbau_.oknamen[i]);
        else
            k->setObjectName(nok == 1 ? QStringLiteral("ok") : indexname(QStringLiteral("ok"), i));
        k->setAutoDefault(false);
        // The button index selects the run in listen; normalzeiger runs only after listen has
        // returned.
        connect(k, &QPushButton::clicked, this, [this, i] {
            listen(i);
            normalzeiger();
        });
        ok_ << k;
        // With okselbst the buttons are created, connected and kept in ok_ but put into no layout
        // here.
        if (aufbau_.okselbst) continue;
        if (okblock)
            okblock->addWidget(k, i / aufbau_.okspalten, i % aufbau_.okspalten);
        else
            knoepfe_->addWidget(k);
    }
    // The stretch pushes Hilfe and Schließen to the right end of the row, after any run buttons.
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

// Builds one group box with a grid: first one radio button per option, then the boxes laid out
// according to the kind, and last the row that shows the chosen range; boxes are appended to t_ in
// index order, so t_[i] matches the index passed to its handlers.
void Berichtsrahmen::zeitrahmenaufbauen(QVBoxLayout* haupt) {
    const Zeitrahmen& z = aufbau_.zeit;
    const bool voll = z.art == Zeitrahmen::Art::Voll;
    zeitrahmen_ = new QGroupBox(z.titel, this);
    zeitrahmen_->setObjectName(QStringLiteral("Frame1(0)"));
    auto* gitter = new QGridLayout(zeitrahmen_);

    // Each text box gets the index i that its leave handler passes to eingabeergaenzen; boxes of
    // up to four characters are 60 wide, longer ones 100.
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
        // Tageszahlen boxes take three characters, other year boxes four; the arrows beside each
        // box call jahrstellen with the box index and their step.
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
        // toggled fires for the button turned off as well; only the one turned on calls
        // zeitraumwaehlen, so each change is handled once.
        connect(o, &QRadioButton::toggled, this, [this, i](bool an) {
            if (an) zeitraumwaehlen(i);
        });
        optizeit_ << o;
    }

    int zeile = 0;
    switch (z.art) {
        // Uses optizeit_[0] to [3], so this kind needs at least four options: row 0 option 0, row
        // 1 option 1 with year boxes 0 and 1, row 2 option 2 with date boxes 2 and 3, row 3 option
        // 3.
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
                // Date boxes 2 and 3 get calendar buttons 0 and 1, which is why the index is
                // shifted by two.
                k->setObjectName(indexname(QStringLiteral("calender"), i - 2));
                k->setFixedWidth(24);
                k->setAutoDefault(false);
                // No focus, so tabbing goes from one date box straight to the next.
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
        // Needs at least three options; year boxes from index 2 onward each get their own row in
        // column 1 below option 2.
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
                    // value(i) yields an empty text when boxtexte has fewer entries than boxes.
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
            // Boxes sit in the even columns with "bis" between them: three boxes use columns 0, 2
            // and 4, with "bis" in 1 and 3.
            for (int i = 0; i < z.jahrboxen; ++i) {
                gitter->addLayout(jahrbox(i), zeile, i * 2);
                if (i + 1 < z.jahrboxen) gitter->addWidget(bis(), zeile, i * 2 + 1);
            }
            ++zeile;
            break;
        case Zeitrahmen::Art::Keine:
            break;
    }
    // Column 4 takes the spare width, keeping the rows to the left.
    gitter->setColumnStretch(4, 1);

    // The "Zeitbereich" row with two empty labels, start and end, is added only when there are
    // options.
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

    // Only the full kind has date boxes, so only it gets the calendar; a click on a day goes to
    // kalenderuebernehmen.
    if (voll) {
        calend_ = monatskalender(this);
        calend_->setGridVisible(true);
        calend_->setFirstDayOfWeek(Qt::Monday);
        connect(calend_, &QCalendarWidget::clicked, this, [this] { kalenderuebernehmen(); });
    }
}
