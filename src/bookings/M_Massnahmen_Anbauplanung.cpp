/*
 * Edits one crop-planning booking: a year range, crop kind and variety, main or catch crop, a use
 * code and up to three plant-protection and three fertiliser agents with pass counts. laden fills
 * the nine combos from the master tables and calls aktivieren, which loads the booking list's
 * current booking in edit mode or resets the boxes in new mode, as bearbeitungsmodus says. Leaving
 * a year box or a combo normalises its text; leaving the crop combo refills the varieties and may
 * set the use code. speichern checks the plan, saves it for the current booking or the marked
 * fields, offers missing agents to the master data, then moves on or closes.
 */
#include "bookings/M_Massnahmen_Anbauplanung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "bookings/anbauplanung.h"
#include "bookings/buchungsfensterteile.h"
#include "bookings/buchungsjournal.h"
#include "bookings/buchungsliste.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/routinen.h"
#include "masterdata/fehlendestammdaten.h"
#include "masterdata/stammsatzfenster.h"

namespace {

// Only the text colour role changes; the rest of the palette stays.
void blausetzen(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, Qt::blue);
    w->setPalette(p);
}

// A combo's list gets a text in the German order; the shown text stays.
void eintraghinzufuegen(QComboBox* k, const QString& text) {
    // Signals are blocked so none of the combo's signals fire while the item is inserted and the
    // text restored.
    const QSignalBlocker sperre(k);
    const QString gezeigt = k->currentText();
    int pos = 0;
    while (pos < k->count() && deutschvergleich(k->itemText(pos), text) <= 0) ++pos;
    k->insertItem(pos, text);
    // Index -1 plus setEditText keeps the previously shown text instead of the inserted item.
    k->setCurrentIndex(-1);
    k->setEditText(gezeigt);
}

}  // namespace

M_Massnahmen_Anbauplanung::M_Massnahmen_Anbauplanung(QWidget* parent)
    : TevFenster(QStringLiteral("M_Maßnahmen_Anbauplanung"), parent) {
    setWindowTitle(QStringLiteral("Maßnahmen Anbauplanung eingeben/ändern"));
    // A title bar without its system buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* haupt = new QVBoxLayout(this);
    haupt->setSpacing(4);

    const Schlagkopf kopf = schlagkopfbauen(this);
    bezschlag_ = kopf.bezschlag;
    haupt->addWidget(kopf.rahmen);

    auto* rahmen = new QGroupBox(QStringLiteral(" Daten / Anbauplanung"), this);
    rahmen->setObjectName(QStringLiteral("Frame1"));
    auto* r = new QGridLayout(rahmen);
    r->setVerticalSpacing(3);
    r->setColumnStretch(6, 1);

    // tz_ 0 and 1 are the year boxes (4 digits), 2 to 7 the pass counts (1 digit); only the year
    // boxes complete their text on leaving.
    for (int i = 0; i < 8; ++i) {
        auto* e = new QLineEdit(rahmen);
        e->setObjectName(QStringLiteral("tz(%1)").arg(i));
        e->setMaxLength(i < 2 ? 4 : 1);
        e->setMaximumWidth(i < 2 ? 50 : 30);
        e->setAlignment(Qt::AlignRight);
        blausetzen(e);
        tastenfiltersetzen(e, Tastenfilter::Ziffern);
        if (i < 2) beimverlassen(e, [this, i] { jahrverlassen(i); });
        tz_[i] = e;
    }
    // kom_ 0 is the crop kind, 1 the variety, 2 to 4 plant-protection agents, 5 to 7 fertilisers,
    // 8 the use code. The boxes are editable without auto-insert or completer: typed names stay as
    // text and reach the lists only through the code.
    for (int i = 0; i < 9; ++i) {
        auto* k = new QComboBox(rahmen);
        k->setObjectName(QStringLiteral("kom(%1)").arg(i));
        k->setEditable(true);
        k->setInsertPolicy(QComboBox::NoInsert);
        k->setCompleter(nullptr);
        k->setMinimumWidth(170);
        k->setMaxVisibleItems(20);
        blausetzen(k);
        // Both a pick from the list and leaving the box run kombiverlassen.
        connect(k, &QComboBox::activated, this, [this, i] { kombiverlassen(i); });
        beimverlassen(k, [this, i] { kombiverlassen(i); });
        kom_[i] = k;
    }
    // A box with its up-down control beside it.
    auto mitupdown = [this, rahmen](int i) {
        auto* h = new QWidget(rahmen);
        auto* hl = new QHBoxLayout(h);
        hl->setContentsMargins(0, 0, 0, 0);
        hl->setSpacing(1);
        // Ranges: years 1900 to 2099, pass counts 0 to 9.
        auto* ud = new UpDown(i, tz_[i], i < 2 ? 1900 : 0, i < 2 ? 2099 : 9, h);
        if (i < 2) {
            // The year boxes step together: the control's own step is replaced by the coupled one.
            auto* hoch = ud->findChild<QToolButton*>(QStringLiteral("hoch"));
            auto* runter = ud->findChild<QToolButton*>(QStringLiteral("runter"));
            disconnect(hoch, nullptr, ud, nullptr);
            disconnect(runter, nullptr, ud, nullptr);
            connect(hoch, &QToolButton::clicked, this, [this, i] { schritt(i, 1); });
            connect(runter, &QToolButton::clicked, this, [this, i] { schritt(i, -1); });
        }
        hl->addWidget(tz_[i]);
        hl->addWidget(ud);
        hl->addStretch();
        return h;
    };
    auto text = [rahmen](const QString& t) { return new QLabel(t, rahmen); };

    auto* monokultur = new QPushButton(QStringLiteral("Monokultur (bis 2099)"), rahmen);
    monokultur->setObjectName(QStringLiteral("monokultur"));
    monokultur->setAutoDefault(false);
    r->addWidget(text(QStringLiteral("Jahr von:")), 0, 0);
    r->addWidget(mitupdown(0), 0, 1);
    r->addWidget(text(QStringLiteral("Jahr bis:")), 0, 2);
    auto* bis = new QHBoxLayout;
    bis->addWidget(mitupdown(1));
    bis->addWidget(monokultur);
    bis->addStretch();
    r->addLayout(bis, 0, 3, 1, 3);
    r->addWidget(text(QStringLiteral("Fruchtart:")), 1, 0);
    r->addWidget(kom_[0], 1, 1);
    r->addWidget(text(QStringLiteral("Fruchtsorte:")), 1, 2);
    r->addWidget(kom_[1], 1, 3, 1, 2);
    for (int i = 0; i < 2; ++i) {
        optihauptfrucht_[i] =
            new QRadioButton(i == 0 ? QStringLiteral("Hauptfrucht") : QStringLiteral("Zwischenfrucht"), rahmen);
        optihauptfrucht_[i]->setObjectName(QStringLiteral("optihauptfrucht(%1)").arg(i));
    }
    auto* wahl = new QHBoxLayout;
    wahl->addWidget(optihauptfrucht_[0]);
    wahl->addWidget(optihauptfrucht_[1]);
    wahl->addStretch();
    r->addLayout(wahl, 2, 1);
    r->addWidget(text(QStringLiteral("Nutzungscode:")), 2, 2);
    r->addWidget(kom_[8], 2, 3, 1, 2);
    r->addWidget(text(QStringLiteral("Erforderliche Pflanzenschutzmaßnahmen:")), 3, 0, 1, 2);
    r->addWidget(text(QStringLiteral("Durchgänge:")), 3, 2);
    r->addWidget(text(QStringLiteral("Erforderliche Düngemaßnahmen:")), 3, 3, 1, 2);
    r->addWidget(text(QStringLiteral("Durchgänge:")), 3, 5);
    for (int n = 0; n < 3; ++n) {
        r->addWidget(kom_[2 + n], 4 + n, 0, 1, 2);
        r->addWidget(mitupdown(2 + n), 4 + n, 2);
        r->addWidget(kom_[5 + n], 4 + n, 3, 1, 2);
        r->addWidget(mitupdown(5 + n), 4 + n, 5);
    }
    auto* hinweis = new QLabel(
        QStringLiteral("WICHTIG!!! Das Jahr von... und Jahr bis... bezieht sich immer auf das Wirtschaftsjahr = "
                       "Erntejahr. D.h. Die Saat selbst kann durchaus schon im Vorjahr ausgebracht werden."),
        rahmen);
    hinweis->setObjectName(QStringLiteral("hinweis"));
    hinweis->setWordWrap(true);
    r->addWidget(hinweis, 7, 0, 1, 7);
    haupt->addWidget(rahmen, 1);

    auto* unten = new QHBoxLayout;
    // Hidden until aktivieren finds several marked fields in new mode.
    konverteilen_ = new QCheckBox(QStringLiteral("Anbauplanung in allen markierten Schlägen buchen"), this);
    konverteilen_->setObjectName(QStringLiteral("konverteilen(0)"));
    konverteilen_->setVisible(false);
    unten->addWidget(konverteilen_);
    unten->addStretch();
    // The pressed button's index goes to speichern; index 0 also closes the window after saving.
    const Okknoepfe knoepfe = okknoepfebauen(this, unten, [this](int i) { speichern(i); });
    ok_ = knoepfe.ok;
    abbrechen_ = knoepfe.abbrechen;
    connect(abbrechen_, &QPushButton::clicked, this, &M_Massnahmen_Anbauplanung::schliessen);
    haupt->addLayout(unten);

    // Sets Jahr bis to 2099 and runs the year leave handling, as tabbing out would.
    connect(monokultur, &QPushButton::clicked, this, [this] {
        setzetz(1, QStringLiteral("2099"));
        jahrverlassen(1);
    });

    steuerelementeeinrichten();
    // Tab order follows the grid: years, crop, variety, crop type, use code, each agent with its
    // pass count, then the buttons with ok_[2] before ok_[1].
    QList<QWidget*> kette{tz_[0], tz_[1], monokultur, kom_[0], kom_[1], optihauptfrucht_[0], optihauptfrucht_[1],
                          kom_[8]};
    for (int n = 0; n < 3; ++n) kette << kom_[2 + n] << tz_[2 + n];
    for (int n = 0; n < 3; ++n) kette << kom_[5 + n] << tz_[5 + n];
    kette << konverteilen_ << ok_[0] << ok_[2] << ok_[1] << abbrechen_;
    for (int i = 1; i < kette.size(); ++i) setTabOrder(kette[i - 1], kette[i]);
}

// The mode is read from the shared bearbeitungsmodus on each call, not stored in the window.
bool M_Massnahmen_Anbauplanung::neumodus() const { return bearbeitungsmodus == QStringLiteral("Neu"); }

QString M_Massnahmen_Anbauplanung::tz(int i) const { return tz_[i]->text(); }
void M_Massnahmen_Anbauplanung::setzetz(int i, const QString& text) { tz_[i]->setText(text); }
QString M_Massnahmen_Anbauplanung::kom(int i) const { return kom_[i]->currentText(); }
void M_Massnahmen_Anbauplanung::setzekom(int i, const QString& text) {
    QComboBox* k = kom_[i];
    // Unchanged text is left alone; otherwise the index goes to -1, so the shown text needn't
    // match an entry, and signals stay blocked.
    if (k->currentText() == text) return;
    const QSignalBlocker sperre(k);
    k->setCurrentIndex(-1);
    k->setEditText(text);
}

void M_Massnahmen_Anbauplanung::listefuellen(const QString& sql, std::initializer_list<int> boxen) {
    // Each row's first column goes into every listed box, e.g. an agent from StammPfSchutz into
    // kom_ 2, 3 and 4, sorted in.
    for (Datensatzgruppe rs = db_.abfrage(sql); !rs.eof(); rs.naechsterDatensatz()) {
        const QString w = feldtextsql(rs.feld(0));
        for (int i : boxen) eintraghinzufuegen(kom_[i], w);
    }
}

void M_Massnahmen_Anbauplanung::laden() {
    db_ = Datenbank::oeffnen(datenbankpfad);
    // DISTINCT applies only to the crop columns; the agent lists take each row of their master
    // table.
    listefuellen(QStringLiteral("select DISTINCT Art from StammFrüchte"), {0});
    listefuellen(QStringLiteral("select DISTINCT Sorte from StammFrüchte"), {1});
    listefuellen(QStringLiteral("select DISTINCT Nutzungscode from StammFrüchte"), {8});
    listefuellen(QStringLiteral("select Mittel from StammPfSchutz"), {2, 3, 4});
    listefuellen(QStringLiteral("select Mittel from StammDüngemittel"), {5, 6, 7});
    optihauptfrucht_[0]->setChecked(true);
    konverteilen_->setChecked(false);
    aktivieren();
}

void M_Massnahmen_Anbauplanung::aktivieren() {
    Feldliste* fl = hauptfenster();
    schlagkopffuellen(bezschlag_);
    konverteilen_->setVisible(false);
    if (!neumodus()) {
        // The booking list's current booking, as stored.
        Buchungsliste* liste = offenebuchungsliste();
        // No open booking list gives 0, and an ID not found in Anbauplanung is reset to 0.
        aenderungsid_ = liste ? liste->aktuellebuchung() : 0;
        Datensatzgruppe rs =
            db_.abfrage(QStringLiteral("select * from Anbauplanung where ID = ?"), {Wert(aenderungsid_)});
        if (rs.eof()) aenderungsid_ = 0;
        // With no row every column reads empty: the boxes are cleared and, since empty isn't J,
        // Zwischenfrucht gets checked.
        auto wert = [&](const QString& spalte) { return rs.eof() ? QString() : feldtext(rs.feld(spalte)); };
        setzekom(0, wert(QStringLiteral("Fruchtart")));
        setzekom(1, wert(QStringLiteral("Fruchtsorte")));
        optihauptfrucht_[wert(QStringLiteral("Hauptfrucht")) == QStringLiteral("J") ? 0 : 1]->setChecked(true);
        setzekom(8, wert(QStringLiteral("Nutzungscode")));
        for (int n = 0; n < 3; ++n) {
            const QString nr = QString::number(n + 1);
            setzekom(2 + n, wert(QStringLiteral("Erf_PfSchutz_") + nr));
            setzekom(5 + n, wert(QStringLiteral("Erf_Düngemittel_") + nr));
            setzetz(2 + n, wert(QStringLiteral("Pf_Durchgänge_") + nr));
            setzetz(5 + n, wert(QStringLiteral("Dünge_Durchgänge_") + nr));
        }
        setzetz(0, wert(QStringLiteral("Jahr_von")));
        setzetz(1, wert(QStringLiteral("Jahr_bis")));
        jahrverlassen(0);
        // The button with index 1 shows only when editing; speichern hands it to
        // buchungslistebewegen.
        ok_[1]->setVisible(true);
    } else {
        // A year already in the box is kept between new bookings; only an empty box gets today's
        // proposal in both years.
        if (tz(0).isEmpty()) {
            const QString jahr = anbaujahrvorschlag(tagesdatum);
            setzetz(0, jahr);
            setzetz(1, jahr);
        }
        // New mode starts with all pass counts at 0 and every combo empty.
        for (int i = 2; i < 8; ++i) setzetz(i, QStringLiteral("0"));
        for (int i = 0; i < 9; ++i) setzekom(i, QString());
        ok_[1]->setVisible(false);
        if (fl && fl->markiertanzahl() > 1) konverteilen_->setVisible(true);
    }
    // Jahr bis is normalised in both modes, after Jahr von got its value.
    jahrverlassen(1);
    // Baseline for the focus filter: a Jahr von changed after this is copied into Jahr bis on
    // entering it.
    jahrvontext_ = tz(0);
    tz_[0]->setFocus(Qt::OtherFocusReason);
}

void M_Massnahmen_Anbauplanung::schliessen() {
    db_.schliessen();
    reject();
}

// --- boxes ------------------------------------------------------------------------------------

void M_Massnahmen_Anbauplanung::kombiverlassen(int i) {
    // Trimmed and cut to 20 characters before anything compares or looks it up.
    const QString text = kom(i).trimmed().left(20);
    setzekom(i, text);
    // Unchanged since the box got focus: nothing is redone and the remembered text is dropped.
    if (text == fokustext_) {
        fokustext_.clear();
        return;
    }
    if (i == 0 && !text.isEmpty()) {
        // The varieties of the crop; a single one is taken at once.
        QComboBox* sorte = kom_[1];
        {
            const QSignalBlocker sperre(sorte);
            sorte->clear();
            sorte->setEditText(QString());
        }
        for (Datensatzgruppe rs = db_.abfrage(QStringLiteral("select Art, Sorte from StammFrüchte where Art = ?"),
                                              {Wert(feldtextsql(Wert(text)))});
             !rs.eof(); rs.naechsterDatensatz())
            eintraghinzufuegen(sorte, feldtextsql(rs.feld(1)));
        // With exactly one variety for the crop it is set at once; otherwise the variety box stays
        // empty with the list to pick from.
        if (sorte->count() == 1) setzekom(1, sorte->itemText(0));
    }
    // The use code is looked up after a change of crop or variety once both are set; no match
    // leaves kom_ 8 as it is.
    if (i <= 1 && !kom(0).isEmpty() && !kom(1).isEmpty()) {
        Datensatzgruppe rs =
            db_.abfrage(QStringLiteral("select Nutzungscode from StammFrüchte where Art = ? and Sorte = ?"),
                        {Wert(feldtextsql(Wert(kom(0)))), Wert(feldtextsql(Wert(kom(1))))});
        if (!rs.eof()) setzekom(8, feldtextsql(rs.feld(0)));
    }
    // Pass counts follow their agent: emptying the agent sets 0, naming one where the count was 0
    // sets 1, a count above 0 is kept.
    if (i >= 2 && i <= 7) {
        if (text.isEmpty())
            setzetz(i, QStringLiteral("0"));
        else if (tz(i) == QStringLiteral("0"))
            setzetz(i, QStringLiteral("1"));
    }
    fokustext_.clear();
}

// anbaujahrergaenzen completes the typed year using today's date.
void M_Massnahmen_Anbauplanung::jahrverlassen(int i) { setzetz(i, anbaujahrergaenzen(tz(i), tagesdatum)); }

void M_Massnahmen_Anbauplanung::schritt(int i, int n) {
    if (i >= 2) {
        // A pass count is its leading number plus the step, clamped to 0 to 9, e.g. 9 + 1 stays 9;
        // years go through anbaujahrschritt with both boxes.
        setzetz(i, QString::number(std::clamp<qint64>(qint64(zahlamanfang(tz(i))) + n, 0, 9)));
        return;
    }
    const Anbaujahre j = anbaujahrschritt(tz(0), tz(1), i, n);
    setzetz(0, j.von);
    setzetz(1, j.bis);
}

bool M_Massnahmen_Anbauplanung::eventFilter(QObject* obj, QEvent* ev) {
    if (ev->type() == QEvent::FocusIn) {
        const auto grund = static_cast<QFocusEvent*>(ev)->reason();
        if (auto* k = qobject_cast<QComboBox*>(obj); k && std::find(kom_.begin(), kom_.end(), k) != kom_.end()) {
            // Back from its own list or from another program the combo keeps what it remembered.
            if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason) fokustext_ = k->currentText();
        } else if (auto* e = qobject_cast<QLineEdit*>(obj); e && std::find(tz_.begin(), tz_.end(), e) != tz_.end()) {
            // Entering Jahr von remembers its text, so a change made there is seen on entering
            // Jahr bis.
            if (e == tz_[0]) jahrvontext_ = e->text();
            // A Jahr von changed since it was entered is taken into Jahr bis, once.
            if (e == tz_[1] && tz(0) != jahrvontext_) {
                e->setText(tz(0));
                jahrvontext_ = tz(0);
            }
            // Any tz_ box loses surrounding blanks when it gets focus.
            if (const QString getrimmt = e->text().trimmed(); getrimmt != e->text()) e->setText(getrimmt);
        }
    }
    // Events are never consumed here; the base filter still runs.
    return TevFenster::eventFilter(obj, ev);
}

// --- save -------------------------------------------------------------------------------------

void M_Massnahmen_Anbauplanung::speichern(int knopf) {
    // A box left by a shortcut (Alt+O) has not run its leave handling yet.
    QWidget* fokus = QApplication::focusWidget();
    for (int i = 0; i < 2; ++i)
        if (fokus == tz_[i]) jahrverlassen(i);
    // A combo's line edit has the combo as parent, so focus in either one runs the combo's leave
    // handling.
    for (int i = 0; i < 9; ++i)
        if (fokus == kom_[i] || (fokus && fokus->parent() == kom_[i])) kombiverlassen(i);

    Feldliste* fl = hauptfenster();
    const int markiert = fl ? fl->markiertanzahl() : 0;
    // Texts pass through feldtextsql before the check and the save; pass counts take the leading
    // number of their box.
    Anbauplan p;
    p.jahrvon = anbaujahrlesen(tz(0));
    p.jahrbis = anbaujahrlesen(tz(1));
    p.fruchtart = feldtextsql(Wert(kom(0)));
    p.fruchtsorte = feldtextsql(Wert(kom(1)));
    p.hauptfrucht = optihauptfrucht_[0]->isChecked();
    p.nutzungscode = feldtextsql(Wert(kom(8)));
    for (int n = 0; n < 3; ++n) {
        p.pfschutz[n] = feldtextsql(Wert(kom(2 + n)));
        p.duengemittel[n] = feldtextsql(Wert(kom(5 + n)));
        p.pfdurchgaenge[n] = int(zahlamanfang(tz(2 + n)));
        p.duengedurchgaenge[n] = int(zahlamanfang(tz(5 + n)));
    }
    const qint64 feld = fl ? fl->aktuelleid() : 0;
    // The check gets the current field and, when editing, the booking's own ID; any message text
    // stops the save.
    if (const QString fehler = anbauplanpruefen(db_, p, feld, neumodus() ? 0 : aenderungsid_); !fehler.isEmpty()) {
        meldung(fehler);
        return;
    }
    QList<qint64> felder;
    if (neumodus()) {
        if (markiert == 0) {
            meldung(QStringLiteral("Bitte markieren Sie zuerst einen Schlag."));
            return;
        }
        if (markiert > 1 && !konverteilen_->isChecked()) {
            meldung(
                QStringLiteral("Sie haben mehrere Schläge markiert aber die Übertragung auf die markierten Schläge "
                               "noch nicht aktiviert. Diese wird jetzt aktiviert (links unten)."));
            konverteilen_->setChecked(true);
        }
        // Confirmation is asked only when distributing; declining returns without saving.
        if (konverteilen_->isChecked() &&
            frage(QStringLiteral("Soll die Buchung wirklich auf die ") + QString::number(markiert) +
                      QStringLiteral(" markierten Schläge übertragen werden?") + zeilenumbruch + zeilenumbruch +
                      QStringLiteral("Bitte beachten Sie, daß bei einer Verteilung nicht geprüft wird, ob die "
                                     "Anbauplanung in den verschiedenen Schlägen bereits existiert!"),
                  Knoepfe::JaNein, Antwort::Ja) != Antwort::Ja)
            return;
        // New mode saves for the marked fields' IDs, whether one field or several; edit mode
        // passes an empty list with aenderungsid_.
        felder.reserve(markiert);
        for (int i = 0; i < markiert; ++i)
            felder << fl->zelle(QStringLiteral("ID"), fl->markiertezeile(i)).toLongLong();
    }

    QList<qint64> ids;
    try {
        ids = anbauplanspeichern(db_, p, felder, neumodus() ? 0 : aenderungsid_);
    } catch (const DatenbankFehler& f) {
        // The message states nothing was changed, then gives the database's text.
        meldung(QStringLiteral("Die Buchung wurde nicht gespeichert. Es wurde nichts geändert.") + zeilenumbruch +
                zeilenumbruch + f.text());
        return;
    }
    // Only new bookings go into the booking journal, with the IDs returned by the save.
    if (neumodus())
        buchungsverlaufeintragen(QString(), QStringLiteral("Anbauplanung"), kom(0) + QStringLiteral(" / ") + kom(1),
                                 ids);
    quittungston();

    // When fruchtanlegen returns 1, the crop and variety are sorted into their combos.
    if (fruchtanlegen(p.fruchtart, p.fruchtsorte) == 1) {
        eintraghinzufuegen(kom_[0], kom(0));
        eintraghinzufuegen(kom_[1], kom(1));
    }
    fehlendemittel(QStringLiteral("StammPfSchutz"), 2, QStringLiteral("Das Pflanzenschutzmittel "),
                   QStringLiteral("Das/die Pflanzenschutzmittel wurde in die Stammdaten eingefügt. Bitte tragen Sie "
                                  "dort noch die Pflanzenschutzmittel-spezifischen Werte ein."));
    fehlendemittel(QStringLiteral("StammDüngemittel"), 5, QStringLiteral("Das Düngemittel "),
                   QStringLiteral("Das/die Düngemittel wurde in die Stammdaten eingefügt. Bitte tragen Sie dort noch "
                                  "die Düngemittel-spezifischen Werte ein."));
    // On its next activation the booking list sees this and refreshes the main list.
    listenneulesen = 1;

    // In edit mode the pressed button goes to buchungslistebewegen, then aktivieren reloads from
    // the list's current booking.
    if (!neumodus()) buchungslistebewegen(knopf);
    aktivieren();
    // Button 0 closes after saving; the others keep the window open.
    if (knopf == 0) {
        db_.schliessen();
        accept();
    }
}

void M_Massnahmen_Anbauplanung::fehlendemittel(const QString& stammtabelle, int erstes, const QString& art,
                                               const QString& eingefuegt) {
    // Checks the three boxes from erstes on (2 for plant protection, 5 for fertilisers) and offers
    // each agent missing from the master table.
    bool angelegt = false;
    for (int i = erstes; i < erstes + 3; ++i) {
        const QString text = kom(i);
        if (text.isEmpty()) continue;
        const QString name = feldtextsql(Wert(text));
        // Each lookup follows the previous insert: an agent in two boxes is offered once.
        if (mittelvorhanden(db_, stammtabelle, name)) continue;
        if (frage(art + text +
                      QStringLiteral(" existiert noch nicht in den Stammdaten. Soll dieses jetzt eingetragen werden?"),
                  Knoepfe::JaNein, Antwort::Ja) != Antwort::Ja)
            continue;
        try {
            // erstes 2 picks the plant-protection insert, any other value the fertiliser one.
            if (erstes == 2)
                pfschutzmittelanlegen(db_, name);
            else
                duengemittelanlegen(db_, name);
        } catch (const DatenbankFehler& f) {
            meldung(f.text());
            continue;
        }
        quittungston();
        // The new agent joins all three lists of its group.
        for (int k = erstes; k < erstes + 3; ++k) eintraghinzufuegen(kom_[k], text);
        angelegt = true;
    }
    // One closing note, however many agents were added.
    if (angelegt) meldung(eingefuegt);
}
