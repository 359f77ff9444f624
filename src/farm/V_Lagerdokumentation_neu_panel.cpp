// The entry panel of the storage documentation window: the rows of the chosen kind laid out
// from lagerpanel() with their pick lists, the typing rules of the value boxes, a booking of the
// list shown in the panel, the hygiene answers and the date calendar. Called by the window's
// choice of kind (artwaehlen) and by the panel's own controls.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "core/routinen.h"
#include "farm/V_Lagerdokumentation_neu.h"
#include "farm/lagerdokumentation.h"
#include "farm/lagerdokupanel.h"
#include "platform/raster.h"

// Two jobs. A focus or key event on the date box hides the calendar. For the two value boxes t_,
// each single-character key pressed without Ctrl is checked against the box's type, and the key is
// swallowed by returning true. Type 0 lets everything through. Type 1 accepts what nurzahlzeichen
// accepts. Any other type accepts a minus or what nurziffern accepts.
bool V_Lagerdokumentation_neu::eventFilter(QObject* obj, QEvent* ev) {
    if (obj == tdat_ && (ev->type() == QEvent::FocusIn || ev->type() == QEvent::KeyPress)) calend_->hide();
    if (ev->type() == QEvent::KeyPress) {
        for (int i = 0; i < 2; ++i) {
            if (obj != t_[static_cast<size_t>(i)]) continue;
            auto* k = static_cast<QKeyEvent*>(ev);
            const QString text = k->text();
            const int typ = eingabetyp_[static_cast<size_t>(i)];
            // Breaking out passes the event to the base filter unchecked. This covers keys with no
            // text or several characters, such as arrows and pasted input, and Ctrl shortcuts.
            if (typ == 0 || text.size() != 1 || (k->modifiers() & Qt::ControlModifier)) break;
            const int z = text.at(0).unicode();
            const bool durch = typ == 1 ? nurzahlzeichen(z) != 0 : (z == '-' || nurziffern(z) != 0);
            if (!durch) return true;
            // Typing stops at the box's length; a text the window puts in may be longer ("5,00").
            QLineEdit* t = t_[static_cast<size_t>(i)];
            // Example: wertlaenge_ 5 and the box holds "12345" with nothing selected, so 5 - 0 >=
            // 5 and the key is swallowed. With "345" selected the count is 2, because the key
            // replaces the selection. Control characters below a space, such as backspace, pass
            // even at the limit.
            if (z >= ' ' && t->text().size() - t->selectedText().size() >= wertlaenge_[static_cast<size_t>(i)])
                return true;
        }
    }
    return TevFenster::eventFilter(obj, ev);
}

// Places a control of the current kind in grid row zeile + 3, column 1, and records it in
// panelsteuer_. It is removed from the layout first, so a control that the kind before put in
// another row stands in one cell only.
void V_Lagerdokumentation_neu::panelsetzen(QWidget* w, int zeile, int tabindex) {
    panel_->removeWidget(w);
    panel_->addWidget(w, zeile + 3, 1);
    panelsteuer_.append(w);
    Q_UNUSED(tabindex);
    w->show();
}

// Hides every kind-dependent control (the labels from bezi_[3], the value boxes, kom_[1..5], the
// Verfahren boxes, the hygiene frame). It then shows only the rows that lagerpanel gives for
// buchungsart_. A row's label is bezi_[zeile + 2], so row 1 takes bezi_[3], which the Verfahren
// caption reuses.
void V_Lagerdokumentation_neu::eingabefelderanpassen() {
    for (QCheckBox* k : kon_) k->hide();
    verfahren_->hide();
    for (int i = 3; i < 10; ++i) bezi_[static_cast<size_t>(i)]->hide();
    for (QLineEdit* t : t_) t->hide();
    for (int i = 1; i < 6; ++i) kom_[static_cast<size_t>(i)]->hide();
    frame3_->hide();
    panelsteuer_.clear();
    bezueber_->setText(lagerbuchungsarten[static_cast<size_t>(buchungsart_)].titel);

    const Lagerpanel panel = lagerpanel(buchungsart_);
    for (const Panelzeile& z : panel.zeilen) {
        QLabel* l = bezi_[static_cast<size_t>(z.zeile + 2)];
        l->setText(z.beschriftung);
        l->show();
        if (z.wertbox) {
            QLineEdit* t = t_[static_cast<size_t>(z.index)];
            // The length and type stored here are what eventFilter enforces while the user types
            // in this box.
            wertlaenge_[static_cast<size_t>(z.index)] = z.laenge;
            eingabetyp_[static_cast<size_t>(z.index)] = z.typ;
            t->clear();
            panelsetzen(t, z.zeile, z.tabindex);
        } else {
            panelsetzen(kom_[static_cast<size_t>(z.index)], z.zeile, z.tabindex);
            auswahllistefuellen(z.index, z.listentabelle, z.listenspalte);
            // Like the value boxes, the pick boxes of the kind start empty: a text of the kind
            // before (its crop, its origin) would else stand in another row of this one.
            kom_[static_cast<size_t>(z.index)]->setEditText(QString());
        }
    }
    if (panel.haken == Lagerhaken::Verfahren) {
        bezi_[3]->setText(QStringLiteral("Verfahren:"));
        bezi_[3]->show();
        for (QCheckBox* k : kon_) {
            k->setChecked(false);
            k->show();
        }
        verfahren_->show();
    }
    if (panel.haken == Lagerhaken::Hygiene) frame3_->show();

    // The tab order: date, year, user, then the rows of the kind from top to bottom.
    QList<QWidget*> folge = {tdat_, tjahr_[0], kom_[0]};
    // Each row is paired with its tabindex, and the Verfahren boxes get 3 to 7. Sorting by that
    // number gives the order, so rows with tabindex 2 and 5 follow kom_[0] in that order, whatever
    // their order in the panel.
    QList<std::pair<int, QWidget*>> zeilen;
    for (const Panelzeile& z : panel.zeilen)
        zeilen.append({z.tabindex, z.wertbox ? static_cast<QWidget*>(t_[static_cast<size_t>(z.index)])
                                             : static_cast<QWidget*>(kom_[static_cast<size_t>(z.index)])});
    if (panel.haken == Lagerhaken::Verfahren)
        for (int i = 0; i < 5; ++i) zeilen.append({3 + i, kon_[static_cast<size_t>(i)]});
    std::sort(zeilen.begin(), zeilen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& z : zeilen) folge.append(z.second);
    // Each control is chained to the next. Focus moves to the date box only if the window is
    // already shown.
    for (int i = 1; i < folge.size(); ++i) setTabOrder(folge[i - 1], folge[i]);
    if (isVisible()) tdat_->setFocus();
}

// Refills a pick box with the distinct non-null values of the column, sorted by it, and keeps the
// text the user had typed. If the query fails, the message is shown, the list stays empty and the
// text is still put back.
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

QString V_Lagerdokumentation_neu::kombitext(int i) const { return kom_[static_cast<size_t>(i)]->currentText(); }

// Example: "  Weizen  " with breite 4 becomes "Weiz", both in the box and in the returned text.
QString V_Lagerdokumentation_neu::kombischreiben(int i, int breite) {
    const QString text = kombitext(i).trimmed().left(breite);
    kom_[static_cast<size_t>(i)]->setEditText(text);
    return text;
}

// Adds the text to the pick list only if no exact, case-sensitive entry exists. The typed text is
// saved and put back, because adding to an empty list makes the new item current.
void V_Lagerdokumentation_neu::listenwertergaenzen(const QString& text, int index) {
    QComboBox* k = kom_[static_cast<size_t>(index)];
    if (k->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) return;
    const QString eingabe = k->currentText();
    k->addItem(text);
    k->setEditText(eingabe);
}

// Copies the current booking into the panel. Row 0 means no row is current. Decimal values are
// shown with two places, and pick boxes take the cell text as it stands.
void V_Lagerdokumentation_neu::buchunganzeigen() {
    const int r = li_->aktuellezeile();
    if (r == 0) return;
    auto zelle = [&](const QString& spalte) { return li_->zelle(spalte, r); };
    tdat_->setText(zelle(QStringLiteral("Datum")));
    tjahr_[0]->setText(zelle(QStringLiteral("Jahr")));
    kom_[0]->setEditText(zelle(QStringLiteral("Anwender")));
    const Lagerpanel panel = lagerpanel(buchungsart_);
    for (const Panelzeile& z : panel.zeilen) {
        QString text = zelle(z.spalte);
        if (!z.wertbox) {
            kom_[static_cast<size_t>(z.index)]->setEditText(text);
            continue;
        }
        if (z.dezimal) {
            zahlausstring(text);
            text = zahlformatieren(text, 2);
        }
        t_[static_cast<size_t>(z.index)]->setText(text);
    }
    if (panel.haken == Lagerhaken::Verfahren) {
        const QString v = zelle(QStringLiteral("Verfahren"));
        // Example: "10100" ticks boxes 0 and 2. Boxes beyond the end of a shorter string stay
        // unticked.
        for (int i = 0; i < 5; ++i) kon_[static_cast<size_t>(i)]->setChecked(i < v.size() && v.at(i).digitValue() > 0);
    } else if (panel.haken == Lagerhaken::Hygiene) {
        for (QCheckBox* k : kondat_) k->setChecked(false);
        // Each hygiene group starts with its first box ticked. A stored Auswahl of exactly 18
        // characters then replaces these defaults box by box.
        for (const auto& [erste, anzahl] : hygieneboxen) kondat_[static_cast<size_t>(erste)]->setChecked(true);
        const QString a = zelle(QStringLiteral("Auswahl")).trimmed();
        if (a.size() == 18)
            for (int i = 0; i < 18; ++i) kondat_[static_cast<size_t>(i)]->setChecked(a.at(i).digitValue() > 0);
    }
    tdat_->setFocus();
}

// Makes each hygiene group act like radio buttons. Example: a group (3, 4) covers boxes 3 to 6, so
// ticking 5 clears 3, 4 and 6. Unticking changes nothing, so a group can end up with no box
// ticked.
void V_Lagerdokumentation_neu::kondatgeklickt(int i, bool an) {
    if (!an) return;
    for (const auto& [erste, anzahl] : hygieneboxen) {
        if (i < erste || i >= erste + anzahl) continue;
        for (int j = erste; j < erste + anzahl; ++j)
            if (j != i) kondat_[static_cast<size_t>(j)]->setChecked(false);
    }
}

// The chosen date goes in as dd.MM.yyyy through datumergaenzen. Without a valid selection the date
// box keeps its text, but the calendar still closes.
void V_Lagerdokumentation_neu::kalenderuebernehmen() {
    const QDate d = calend_->selectedDate();
    if (d.isValid()) tdat_->setText(datumergaenzen(d.toString(QStringLiteral("dd.MM.yyyy"))));
    calend_->hide();
    tdat_->setFocus();
}
