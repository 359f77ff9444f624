/*
 * Builds the window that sets the Selektiert column of the Schläge table to 'X' or '' through
 * direct UPDATE statements. laden fills the combo boxes from the Schläge, Anbauplanung and
 * Flurnummern tables and restores the earlier choices from the settings arrays. schliessen writes
 * those choices back, so both methods must use the same settings slot for each box. Every button
 * handler ends by setting listenneulesen to 1 so the main list is re-read. The window stays open
 * between selections.
 */
#include "fields/S_Schlag_selektieren.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/H_Hilfe.h"
#include "core/einstellung.h"
#include "core/globale.h"
#include "core/routinen.h"

namespace {
// Ownership texts indexed by the selektpacht number. Slots 4 to 6 are null because those numbers
// select by main field, crop plan and parcel, and a null slot sends them past the ownership branch
// in selektpacht.
const char* const eigentumswerte[] = {"gepachtet", "verpachtet", "eigen", "fremd",
                                      nullptr,     nullptr,      nullptr, "getauscht"};

// The criteria boxes are not editable, so the text a selection uses is always one of the loaded
// entries or empty.
QComboBox* auswahlliste(const QString& name) {
    auto* c = new QComboBox;
    c->setObjectName(name);
    c->setEditable(false);
    c->setMinimumWidth(160);
    return c;
}

// Chooses the entry that equals the stored text exactly; otherwise none.
void waehle(QComboBox* c, const QString& text) {
    // Starts at -1, so with no match setCurrentIndex leaves the box without a current entry and
    // with an empty currentText. selektpacht then asks the user to choose.
    int i = -1;
    for (int k = 0; k < c->count(); ++k)
        if (c->itemText(k) == text) {
            i = k;
            break;
        }
    c->setCurrentIndex(i);
}
}  // namespace

S_Schlag_selektieren::S_Schlag_selektieren(QWidget* eltern)
    : TevFenster(QStringLiteral("S_Schlag_selektieren"), eltern) {
    setWindowTitle(QStringLiteral("Schläge selektieren"));
    // No close box: the window closes through "Schließen" only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // Each button has autoDefault off, so Enter in the window presses none of them. The window is
    // the connection's context object, so the action cannot run after the window is gone.
    auto knopf = [this](const QString& name, const QString& text, std::function<void()> aktion) {
        auto* b = new QPushButton(text);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, std::move(aktion));
        return b;
    };
    auto* haupt = new QVBoxLayout(this);

    auto* gesamt = new QGroupBox(QStringLiteral("Gesamtselektion"));
    auto* lg = new QVBoxLayout(gesamt);
    const QString gesamttexte[] = {QStringLiteral("Alle Schläge entselektieren"),
                                   QStringLiteral("Alle Schläge selektieren"),
                                   QStringLiteral("Selektion invertieren (umdrehen)")};
    // Numbers 0 to 2 map to entselekt's clear, select all and invert, in the order of the texts.
    for (int i = 0; i < 3; ++i)
        lg->addWidget(knopf(QStringLiteral("entselekt(%1)").arg(i), gesamttexte[i], [this, i] { entselekt(i); }));
    haupt->addWidget(gesamt);

    auto* pacht = new QGroupBox(QStringLiteral("Selektion nach Eigentums/Pachtverh."));
    auto* lp = new QVBoxLayout(pacht);
    // The numbers follow eigentumswerte, so 7 is getauscht; 4 to 6 are used by the groups below.
    const QPair<int, QString> pachttexte[] = {{0, QStringLiteral("Alle gepachteten Schläge selektieren")},
                                              {1, QStringLiteral("Alle verpachteten Schläge selektieren")},
                                              {2, QStringLiteral("Alle eigenen Schläge selektieren")},
                                              {3, QStringLiteral("Alle fremden Schläge selektieren")},
                                              {7, QStringLiteral("Alle getauschten Schläge selektieren")}};
    for (const auto& p : pachttexte) {
        const int i = p.first;
        lp->addWidget(knopf(QStringLiteral("selektpacht(%1)").arg(i), p.second, [this, i] { selektpacht(i); }));
    }
    haupt->addWidget(pacht);

    auto* schlag = new QGroupBox(QStringLiteral("Selektion nach Hauptschlag"));
    auto* ls = new QHBoxLayout(schlag);
    ls->addWidget(knopf(QStringLiteral("selektpacht(4)"), QStringLiteral("Alle Parzellen selektieren von--->"),
                        [this] { selektpacht(4); }));
    komschlag_ = auswahlliste(QStringLiteral("komschlag"));
    ls->addWidget(komschlag_);
    haupt->addWidget(schlag);

    auto* anbau = new QGroupBox(QStringLiteral("Selektion nach Anbauplanung"));
    auto* la = new QGridLayout(anbau);
    la->addWidget(
        knopf(QStringLiteral("selektpacht(5)"),
              QStringLiteral("Alle Schläge selektieren, die im Jahr ... mit der Frucht ... bewirtschaftet wurden"),
              [this] { selektpacht(5); }),
        0, 0, 1, 2);
    const QString anbautexte[] = {QStringLiteral("Fruchtart:"), QStringLiteral("Fruchtsorte:"),
                                  QStringLiteral("Wirtschaftsjahr:")};
    for (int i = 0; i < 3; ++i) komanbau_[i] = auswahlliste(QStringLiteral("komanbau(%1)").arg(i));
    // The array keeps 0 = Fruchtart, 1 = Fruchtsorte and 2 = year, while the grid shows the year
    // first. Row 1 gets komanbau_[2], row 2 komanbau_[0] and row 3 komanbau_[1].
    const int reihenfolge[] = {2, 0, 1};
    for (int r = 0; r < 3; ++r) {
        la->addWidget(new QLabel(anbautexte[reihenfolge[r]]), r + 1, 0);
        la->addWidget(komanbau_[reihenfolge[r]], r + 1, 1);
    }
    haupt->addWidget(anbau);

    auto* flur = new QGroupBox(QStringLiteral("Selektion nach Flurnummer"));
    auto* lf = new QHBoxLayout(flur);
    lf->addWidget(knopf(QStringLiteral("selektpacht(6)"), QStringLiteral("Alle Schläge mit der Flurnummer--->"),
                        [this] { selektpacht(6); }));
    komflur_ = auswahlliste(QStringLiteral("komflur"));
    lf->addWidget(komflur_);
    haupt->addWidget(flur);

    kon_ = new QCheckBox(QStringLiteral(
        "Bei Selektion nach Anbauplanung, Schlag, Flurstücksnummer  oder Eigentumsverhältnis alte Selektion löschen"));
    kon_->setObjectName(QStringLiteral("kon"));
    haupt->addWidget(kon_);

    auto* unten = new QHBoxLayout;
    unten->addWidget(knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"),
                           [this] { hilfezeigen(QStringLiteral("S_Schlag_selektieren"), this); }));
    unten->addStretch();
    unten->addWidget(knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"), [this] { schliessen(); }));
    haupt->addLayout(unten);
    steuerelementeeinrichten();
}

void S_Schlag_selektieren::laden() {
    // schliessen stores the check box as 1 or 0, and only 1 means checked.
    kon_->setChecked(einstellwerte[einstellung::Selektionleeren] == 1);
    auto fuellen = [](QComboBox* c, const QString& sql) {
        c->clear();
        for (Datensatzgruppe s = datenbank.abfrage(sql); !s.eof(); s.naechsterDatensatz())
            c->addItem(feldtext(s.feld(0)));
    };
    fuellen(komschlag_, QStringLiteral("select DISTINCT Schlag from Schläge where Schlag IS NOT NULL order by Schlag"));
    komanbau_[2]->clear();
    Datensatzgruppe j = datenbank.abfrage(
        QStringLiteral("select MIN(Jahr_von) as Minimum, MAX(Jahr_bis) as Maximum from Anbauplanung"));
    // The query yields one row with the earliest Jahr_von and the latest Jahr_bis, and every year
    // in between is listed. For example, 2018 and 2024 give seven entries, 2018 to 2024.
    if (!j.eof()) {
        const long von = std::lround(j.feld(QStringLiteral("Minimum")).zahl());
        const long bis = std::lround(j.feld(QStringLiteral("Maximum")).zahl());
        // Years come from stored rows; a range beyond the program's years is not listed.
        if (von != 0 && bis != 0 && bis - von < 200)
            for (long y = von; y <= bis; ++y) komanbau_[2]->addItem(QString::number(y));
    }
    fuellen(
        komanbau_[0],
        QStringLiteral("select DISTINCT Fruchtart from Anbauplanung where Fruchtart IS NOT NULL order by Fruchtart"));
    fuellen(komanbau_[1],
            QStringLiteral(
                "select DISTINCT Fruchtsorte from Anbauplanung where Fruchtsorte IS NOT NULL order by Fruchtsorte"));
    fuellen(
        komflur_,
        QStringLiteral("select DISTINCT Flurnummer from Flurnummern where Flurnummer IS NOT NULL order by Flurnummer"));
    // The slots pair with schliessen: komanbau_[0] uses SelektionJahr, komanbau_[1] uses
    // SelektionFrucht and komanbau_[2] uses SelektionSorte. A stored text that is missing from the
    // freshly loaded list leaves its box empty.
    waehle(komschlag_, einstelltexte[einstellung::SelektionSchlag]);
    waehle(komanbau_[0], einstelltexte[einstellung::SelektionJahr]);
    waehle(komanbau_[1], einstelltexte[einstellung::SelektionFrucht]);
    waehle(komanbau_[2], einstelltexte[einstellung::SelektionSorte]);
    waehle(komflur_, einstelltexte[einstellung::SelektionFlurnummer]);
}

// Clear and select all change rows of every crop year. Invert is limited to gewaehlteswj; it turns
// 'X' into '' and any other value, including empty, into 'X'.
void S_Schlag_selektieren::entselekt(int index) {
    if (index == 0) {
        datenbank.ausfuehren(QStringLiteral("UPDATE Schläge SET Selektiert = ''"));
    } else if (index == 1) {
        datenbank.ausfuehren(QStringLiteral("UPDATE Schläge SET Selektiert = 'X'"));
    } else if (index == 2) {
        datenbank.ausfuehren(
            QStringLiteral("UPDATE Schläge SET Selektiert = CASE WHEN Selektiert = 'X' THEN '' ELSE 'X' END "
                           "WHERE Jahr = ?"),
            {Wert(gewaehlteswj.toInt())});
    }
    // Set even for an index outside 0..2, which changes nothing.
    listenneulesen = 1;
}

// sql must be a query that returns field IDs. Its placeholders come after the year's, because the
// year value is put first in the list. Only rows of the chosen crop year are marked, and earlier
// marks stay.
void S_Schlag_selektieren::selektiereids(const QString& sql, const Werte& werte) {
    datenbank.ausfuehren(
        QStringLiteral("UPDATE Schläge SET Selektiert = 'X' WHERE Jahr = ? AND ID IN (") + sql + QStringLiteral(")"),
        Werte{Wert(gewaehlteswj.toInt())} + werte);
}

void S_Schlag_selektieren::selektpacht(int index) {
    // With the box checked, marks of every year are cleared first. This happens even when the
    // chosen criterion then only shows a message.
    if (kon_->isChecked()) datenbank.ausfuehren(QStringLiteral("UPDATE Schläge SET Selektiert = ''"));
    // Numbers 0 to 3 and 7 have an ownership text and mark every row with that Eigentum, whatever
    // its year. Numbers 4 to 6 fall through to the branches below.
    if (index >= 0 && index <= 7 && eigentumswerte[index]) {
        datenbank.ausfuehren(QStringLiteral("UPDATE Schläge SET Selektiert = 'X' where Eigentum = ?"),
                             {Wert(QString::fromUtf8(eigentumswerte[index]))});
    } else if (index == 4) {
        if (komschlag_->currentText().isEmpty())
            meldung(QStringLiteral("Bitte wählen Sie den zu selektierenden Schlag aus."));
        else
            datenbank.ausfuehren(QStringLiteral("UPDATE Schläge SET Selektiert = 'X' where Schlag = ?"),
                                 {Wert(komschlag_->currentText())});
    } else if (index == 5) {
        // All three crop-plan boxes need a choice before anything is marked.
        const QString art = komanbau_[0]->currentText(), sorte = komanbau_[1]->currentText(),
                      jahr = komanbau_[2]->currentText();
        if (art.isEmpty() || sorte.isEmpty() || jahr.isEmpty())
            meldung(QStringLiteral("Bitte wahlen Sie die Fruchtart, Fruchtsorte sowie das Anbaujahr aus."));
        else
            selektiereids(
                QStringLiteral("select DISTINCT Kennung from Anbauplanung where Jahr_von <= ? and Jahr_bis >= ? "
                               "and Fruchtart = ? and Fruchtsorte = ?"),
                {Wert(jahr.toInt()), Wert(jahr.toInt()), Wert(art), Wert(sorte)});
    } else if (index == 6) {
        if (komflur_->currentText().isEmpty())
            meldung(QStringLiteral("Bitte wahlen Sie eine Flurnummer aus."));
        else
            selektiereids(QStringLiteral("select DISTINCT Kennung from Flurnummern where Flurnummer = ?"),
                          {Wert(komflur_->currentText())});
    }
    // Set on every path, including after a message, where at most the optional clear has changed
    // rows.
    listenneulesen = 1;
}

void S_Schlag_selektieren::schliessen() {
    // Stores the same slots laden reads, so the next opening shows these choices. done(Accepted)
    // closes even when Esc reached here through reject.
    einstellwerte[einstellung::Selektionleeren] = kon_->isChecked() ? 1 : 0;
    einstelltexte[einstellung::SelektionSchlag] = komschlag_->currentText();
    einstelltexte[einstellung::SelektionJahr] = komanbau_[0]->currentText();
    einstelltexte[einstellung::SelektionFrucht] = komanbau_[1]->currentText();
    einstelltexte[einstellung::SelektionSorte] = komanbau_[2]->currentText();
    einstelltexte[einstellung::SelektionFlurnummer] = komflur_->currentText();
    done(QDialog::Accepted);
}
