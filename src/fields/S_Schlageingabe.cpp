/*
 * Dialog for entering a new field or changing an existing one in the selected crop year, with its
 * parcels and nematode findings. The constructor only builds and wires the widgets. laden() opens
 * the database in db_, fills the choice lists and then calls schlaganzeigen(). In new mode that
 * method clears the form and applies the saved defaults; otherwise it reads the row for the main
 * window's current id. Saving always runs schlageingabepruefen() and then schlagspeichern(),
 * through ok() or oknaechster(), and schliessen() closes the database again. Parcels and findings
 * carry the field's id, so they can only be added once schlaggefunden_ shows the field already
 * exists.
 */
#include "fields/S_Schlageingabe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/sanduhr.h"
#include "core/H_Hilfe.h"
#include "fields/S_Flurnummer_buchen.h"
#include "fields/S_Schlaggrafik.h"
#include "core/hauptfenster.h"
#include "platform/druck.h"
#include "core/einstellung.h"
#include "core/globale.h"
#include "platform/katalog.h"
#include "platform/raster.h"
#include "core/rasterfeldliste.h"
#include "core/routinen.h"
#include "fields/schlagdaten.h"
#include "fields/schlagvorgaben.h"
#include "core/tippgrenze.h"

namespace {
// The five ownership choices. Defaults store the chosen index into this list, and eigentumzeigen()
// always rebuilds the combo from it.
const QStringList eigentumsarten = {QStringLiteral("eigen"), QStringLiteral("gepachtet"), QStringLiteral("verpachtet"),
                                    QStringLiteral("fremd"), QStringLiteral("getauscht")};
// Fallback names for the four soil classes, used where the setting text for a class is empty. The
// combo index, not the text, is what gets saved as the soil class.
const char* const bodenartvorgaben[4] = {"Leicht", "Mittel", "Schwer", "Moorboden"};
// Labels for the fifteen number boxes tz_, in the same order. Entries 0 to 2 go in the left grid
// and entries 3 to 14 in the soil grid.
const char* const zahlbeschriftungen[15] = {"Größe (ha)",          "Bewirtschaftete Fläche (ha)",
                                            "DB-Faktor",           "Krumentiefe (cm):",
                                            "Waldschatten (%):",   "Humusgehalt (%):",
                                            "Sandgehalt (%):",     "Tongehalt (%):",
                                            "Steinbesatz (%):",    "Hofentfernung (km):",
                                            "Höhe über NN (m):",   "Feldlänge (m):",
                                            "Feldbreite (m):",     "Hangneigung (%):",
                                            "Gemässerabstand (m):"};
// Percentages that are held at 100 when the field is saved.
const int prozentfelder[] = {4, 5, 6, 7, 8, 13};
// Shown when a chosen picture path is longer than the catalogue size of the Grafikdatei column.
const QString maxgrafik = QStringLiteral(
    "Der Dateiname darf höchstens 80 Zeichen lang sein. Bitte kopieren Sie die "
    "Grafikdateien vor der Auswahl ggf. in ein neues Verzeichnis!");

// Returns 0 when the catalogue has no such column of "Schläge". With 0, textfeld sets no maximum
// length.
int spaltengroesse(const char* spalte) {
    const Spalte* s = Katalog::spalte(QStringLiteral("Schläge"), QString::fromUtf8(spalte));
    return s ? s->groesse : 0;
}

// Keeps the first occurrence of each value and the order of the input, e.g. {"a","b","a"} adds
// "a","b".
void ohneduplikate(QComboBox* k, const QStringList& werte) {
    QStringList l;
    for (const QString& w : werte)
        if (!l.contains(w)) l << w;
    k->addItems(l);
}
}  // namespace

// Only builds widgets, layouts and connections; no data is read until laden() runs.
S_Schlageingabe::S_Schlageingabe(QWidget* parent) : TevFenster(QStringLiteral("S_Schlageingabe"), parent) {
    setWindowTitle(QStringLiteral("Schlag eingeben/ändern"));

    // A length of 0 or less keeps QLineEdit's own maximum length.
    auto textfeld = [](const QString& name, int laenge) {
        auto* e = new QLineEdit;
        e->setObjectName(name);
        if (laenge > 0) e->setMaxLength(laenge);
        return e;
    };
    // Editable combos use NoInsert, so typed text becomes a list entry only when schlagspeichern()
    // adds it after a successful save.
    auto combo = [](const QString& name, bool editierbar, int laenge) {
        auto* c = new QComboBox;
        c->setObjectName(name);
        c->setEditable(editierbar);
        if (editierbar) {
            c->setInsertPolicy(QComboBox::NoInsert);
            c->lineEdit()->setMaxLength(laenge);
        }
        return c;
    };
    auto pruefkasten = [](const QString& name, const QString& text) {
        auto* k = new QCheckBox(text);
        k->setObjectName(name);
        return k;
    };
    // Sunken read-only labels: indices 0–3, 5 and 6 show the last operations, and index 4 holds
    // the picture path.
    auto hinweis = [](int i) {
        auto* l = new QLabel;
        l->setObjectName(QStringLiteral("bezhinweis(%1)").arg(i));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };

    // Index order of t_ is Schlag, Parzelle, Gemarkung, Gemarkungsnr; eingabe() and
    // schlaganzeigen() rely on it.
    t_[0] = textfeld(QStringLiteral("t(0)"), spaltengroesse("Schlag"));
    t_[1] = textfeld(QStringLiteral("t(1)"), spaltengroesse("Parzelle"));
    t_[2] = textfeld(QStringLiteral("t(2)"), spaltengroesse("Gemarkung"));
    t_[3] = textfeld(QStringLiteral("t(3)"), spaltengroesse("Gemarkungsnr"));
    // A name as long as its column shows whole.
    for (int i = 0; i < 3; ++i)
        t_[i]->setMinimumWidth(t_[i]->fontMetrics().horizontalAdvance(QString(t_[i]->maxLength(), QLatin1Char('n'))) +
                               12);
    // Tab moves focus instead of inserting a tab character, so keyboard users can leave the notes
    // box.
    anmerkungen_ = new QPlainTextEdit;
    anmerkungen_->setObjectName(QStringLiteral("t(4)"));
    anmerkungen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    anmerkungen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    anmerkungen_->setLineWrapMode(QPlainTextEdit::NoWrap);
    anmerkungen_->setTabChangesFocus(true);
    // Number boxes accept only number characters. The limit set through tippgrenzesetzen is 4 for
    // the DB factor (index 2) and 7 for every other box.
    for (int i = 0; i < 15; ++i) {
        tz_[i] = textfeld(QStringLiteral("tz(%1)").arg(i), 0);
        tz_[i]->setAlignment(Qt::AlignRight);
        tastenfiltersetzen(tz_[i], Tastenfilter::Zahlzeichen);
        tippgrenzesetzen(tz_[i], i == 2 ? 4 : 7);
    }
    // Not editable, and left empty here: eigentumzeigen() fills it each time a field is shown.
    komeigentum_ = combo(QStringLiteral("komeigentum"), false, 0);
    kompaechter_ = combo(QStringLiteral("kompächter"), true, spaltengroesse("Pächter_Schlag"));
    // Not editable. Its four entries are added in laden(), and the index is stored as the soil
    // class.
    kombodenart_ = combo(QStringLiteral("kombodenart"), false, 0);
    komeigenschaft_ = combo(QStringLiteral("komeigenschaft"), true, spaltengroesse("Bodeneigenschaft"));
    komstaunaesse_ = combo(QStringLiteral("komstaunässe"), true, spaltengroesse("Staunässe"));
    kompflugsohle_ = combo(QStringLiteral("kompflugsohle"), true, spaltengroesse("Pflugsohle"));
    komstichwort_ = combo(QStringLiteral("komstichwort"), true, spaltengroesse("Stichwort"));
    komlage_ = combo(QStringLiteral("komlage"), true, spaltengroesse("Geogr_Lage"));
    konaktiv_ = pruefkasten(QStringLiteral("konaktiv"), QStringLiteral("Bewirtschaftet"));
    kontallage_ = pruefkasten(QStringLiteral("kontallage"), QStringLiteral("Tallage"));
    konwindlage_ = pruefkasten(QStringLiteral("konwindlage"), QStringLiteral("Windlage"));
    konwasserschutz_ = pruefkasten(QStringLiteral("konwasserschutz"), QStringLiteral("Wasserschutzgebiet"));
    konnaturschutz_ = pruefkasten(QStringLiteral("konnaturschutz"), QStringLiteral("Natzurschutzgebiet"));
    for (int i = 0; i < 7; ++i) bezhinweis_[i] = hinweis(i);

    // Field, ownership and area.
    auto* stamm = new QGridLayout;
    int r = 0;
    // Puts the label in column spalte and the widget beside it. The row counter is passed by
    // reference, so each grid keeps its own count.
    auto zeile = [&](QGridLayout* g, int& z, const QString& text, QWidget* w, int spalte = 0) {
        g->addWidget(new QLabel(text), z, spalte);
        g->addWidget(w, z, spalte + 1);
        ++z;
    };
    zeile(stamm, r, QStringLiteral("Schlag"), t_[0]);
    zeile(stamm, r, QStringLiteral("Parzelle"), t_[1]);
    for (int i = 0; i < 3; ++i) zeile(stamm, r, QString::fromUtf8(zahlbeschriftungen[i]), tz_[i]);
    zeile(stamm, r, QStringLiteral("Gemarkung"), t_[2]);
    zeile(stamm, r, QStringLiteral("Gemarkungsnummer"), t_[3]);
    zeile(stamm, r, QStringLiteral("Eigentumms/Pachtverhältnis"), komeigentum_);
    zeile(stamm, r, QStringLiteral("Pächter/Verpächer/Tauschpartner"), kompaechter_);
    // The "Bewirtschaftet" box sits under the widget column, with no label of its own.
    stamm->addWidget(konaktiv_, r++, 1);

    // Soil and location.
    auto* boden = new QGridLayout;
    int b = 0;
    zeile(boden, b, QStringLiteral("Bodenart:"), kombodenart_);
    zeile(boden, b, QStringLiteral("Eigenschaft:"), komeigenschaft_);
    zeile(boden, b, QStringLiteral("Staunässe:"), komstaunaesse_);
    zeile(boden, b, QStringLiteral("Pflugsohle:"), kompflugsohle_);
    // Boxes 3 to 13 follow the soil combos; box 14 comes after the location combo.
    for (int i = 3; i <= 13; ++i) zeile(boden, b, QString::fromUtf8(zahlbeschriftungen[i]), tz_[i]);
    zeile(boden, b, QStringLiteral("Geogr. Lage:"), komlage_);
    zeile(boden, b, QString::fromUtf8(zahlbeschriftungen[14]), tz_[14]);
    zeile(boden, b, QStringLiteral("Stichwort:"), komstichwort_);
    auto* lagen = new QHBoxLayout;
    for (QCheckBox* k : {kontallage_, konwindlage_, konwasserschutz_, konnaturschutz_}) lagen->addWidget(k);
    // The four location boxes span both grid columns on one row.
    boden->addLayout(lagen, b++, 0, 1, 2);

    // Last operations.
    auto* hinweise = new QGroupBox(QStringLiteral("Hinweise"));
    // Labels 5 and 6 sit beside sowing and harvest; schlaganzeigen() fills the six labels 0, 1, 2,
    // 3, 5 and 6 in that order.
    auto* h = new QGridLayout(hinweise);
    h->addWidget(new QLabel(QStringLiteral("L. Saat:")), 0, 0);
    h->addWidget(bezhinweis_[0], 0, 1);
    h->addWidget(bezhinweis_[5], 0, 2);
    h->addWidget(new QLabel(QStringLiteral("L. Ernte:")), 1, 0);
    h->addWidget(bezhinweis_[1], 1, 1);
    h->addWidget(bezhinweis_[6], 1, 2);
    h->addWidget(new QLabel(QStringLiteral("Letzte Düngung:")), 2, 0);
    h->addWidget(bezhinweis_[2], 2, 1);
    h->addWidget(new QLabel(QStringLiteral("Letzter Pflanzenschutz:")), 3, 0);
    h->addWidget(bezhinweis_[3], 3, 1);

    // autoDefault is off, so Enter in a box never presses a button. slot can be a member pointer
    // or a lambda.
    auto knopf = [this](const QString& name, const QString& text, auto slot) {
        auto* k = new QPushButton(text);
        k->setObjectName(name);
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, slot);
        return k;
    };

    // Parcels.
    dataflur_ = new Raster;
    dataflur_->setObjectName(QStringLiteral("dataflur"));
    flurliste_ = std::make_unique<RasterFeldliste>(dataflur_);
    // Shows the field size minus the sum of the parcel sizes, as set by differenzberechnen().
    differenzflur_ = new QLabel;
    differenzflur_->setObjectName(QStringLiteral("differenzflur"));
    auto* flur = new QGroupBox(QStringLiteral("Flurstücksnummern"));
    auto* fl = new QVBoxLayout(flur);
    fl->addWidget(dataflur_);
    auto* flk = new QHBoxLayout;
    flk->addWidget(knopf(QStringLiteral("flurneu"), QStringLiteral("N&eu"), &S_Schlageingabe::flurneu));
    flk->addWidget(knopf(QStringLiteral("flurändern"), QStringLiteral("&Ändern"), &S_Schlageingabe::flurbearbeiten));
    flk->addWidget(knopf(QStringLiteral("flurlöschen"), QStringLiteral("&Löschen"), &S_Schlageingabe::flurloeschen));
    fl->addLayout(flk);
    auto* dl = new QHBoxLayout;
    dl->addWidget(new QLabel(QStringLiteral("Differenz zur Gesamtgröße in ha:")));
    dl->addWidget(differenzflur_);
    fl->addLayout(dl);

    // Nematode findings.
    datanematoden_ = new Raster;
    datanematoden_->setObjectName(QStringLiteral("datanematoden"));
    auto* nem = new QGroupBox(QStringLiteral("Bodenuntersuchung auf Nematoden"));
    auto* nl = new QVBoxLayout(nem);
    nl->addWidget(datanematoden_);
    auto* nk = new QHBoxLayout;
    nk->addWidget(knopf(QStringLiteral("nematodenneu"), QStringLiteral("Neu"), &S_Schlageingabe::nematodenneu));
    nk->addWidget(
        knopf(QStringLiteral("nematodenändern"), QStringLiteral("Ändern"), &S_Schlageingabe::nematodenbearbeiten));
    nk->addWidget(
        knopf(QStringLiteral("nematodenlöschen"), QStringLiteral("Löschen"), &S_Schlageingabe::nematodenloeschen));
    nl->addLayout(nk);
    // Checked once the editor has closed and its value is stored.
    connect(datanematoden_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        // Queued, so the cleanup runs only after the closeEditor handlers have returned, not from
        // inside the signal.
        QMetaObject::invokeMethod(
            this, [this] { nematodenaufraeumen(); }, Qt::QueuedConnection);
    });
    // Check for each edited cell. Returning false rejects the input. The text may be rewritten
    // before it is stored.
    datanematoden_->setzepruefung([this](int spalte, QString& text) {
        // A date is completed by datumergaenzen(); an empty result counts as invalid and keeps the
        // entry from being stored.
        if (spalte == 1) {
            const QString d = datumergaenzen(text);
            if (d.isEmpty()) {
                meldung(QStringLiteral("Das Datum muß korrekt eingegeben werden. Mit ESC brechen Sie die Eingabe ab!"));
                return false;
            }
            text = d;
        } else if (spalte == 2) {
            // Remarks are cut to the catalogue size of the Nemathoden Bemerkung column.
            text = text.left(Katalog::spalte(QStringLiteral("Nemathoden"), QStringLiteral("Bemerkung"))->groesse);
        } else if (spalte == 3) {
            // The Kennung cell is always set to the current field's id (0 without a main window),
            // whatever was typed.
            text = QString::number(hauptfenster() ? hauptfenster()->aktuelleid() : 0);
        }
        return true;
    });

    // Picture link.
    auto* grafik = new QHBoxLayout;
    grafik->addWidget(new QLabel(QStringLiteral("Grafikdatei (GIS / Foto etc):")));
    grafik->addWidget(bezhinweis_[4], 1);
    grafik->addWidget(
        knopf(QStringLiteral("grafikauswählen"), QStringLiteral("Auswählen"), &S_Schlageingabe::grafikauswaehlen));
    grafik->addWidget(
        knopf(QStringLiteral("grafikansehen(0)"), QStringLiteral("Ansehen"), &S_Schlageingabe::grafikansehen));
    grafik->addWidget(
        knopf(QStringLiteral("grafikansehen(1)"), QStringLiteral("Löschen"), &S_Schlageingabe::grafikloeschen));

    auto* unten = new QHBoxLayout;
    unten->addWidget(knopf(QStringLiteral("standard"), QStringLiteral("Als &Standardmaske sichern"),
                           &S_Schlageingabe::standardsichern));
    unten->addWidget(
        knopf(QStringLiteral("drucken"), QStringLiteral("&Drucken"), [this] { fensterbilddrucken(this); }));
    unten->addWidget(knopf(QStringLiteral("comhilfe"), QStringLiteral("&Hilfe"),
                           [this] { hilfezeigen(QStringLiteral("S_Schlageingabe"), this); }));
    unten->addStretch();
    unten->addWidget(knopf(QStringLiteral("ok"), QStringLiteral("&OK"), &S_Schlageingabe::ok));
    // Index 0 moves to the next row and index 1 to the previous one; schlaganzeigen() hides the
    // "previous" button in new mode.
    oknaechster_[0] =
        knopf(QStringLiteral("oknächster(0)"), QStringLiteral("OK &Nächster"), [this] { oknaechster(0); });
    oknaechster_[1] =
        knopf(QStringLiteral("oknächster(1)"), QStringLiteral("OK &Vorheriger"), [this] { oknaechster(1); });
    unten->addWidget(oknaechster_[0]);
    unten->addWidget(oknaechster_[1]);
    unten->addWidget(knopf(QStringLiteral("cmdabbrechen"), QStringLiteral("&Abbrechen"), &S_Schlageingabe::schliessen));

    auto* links = new QVBoxLayout;
    links->addLayout(stamm);
    links->addWidget(new QLabel(QStringLiteral("Bemerkungen")));
    links->addWidget(anmerkungen_, 1);
    links->addWidget(hinweise);
    auto* mitte = new QVBoxLayout;
    mitte->addLayout(boden);
    mitte->addStretch();
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(flur);
    rechts->addWidget(nem);
    auto* oben = new QHBoxLayout;
    oben->addLayout(links);
    oben->addLayout(mitte);
    oben->addLayout(rechts);
    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(oben);
    haupt->addLayout(grafik);
    haupt->addLayout(unten);

    steuerelementeeinrichten();
    // Line edits get the focus-in trimming in eventFilter().
    for (QLineEdit* e : t_) e->installEventFilter(this);
    for (int i = 0; i < 15; ++i) {
        tz_[i]->installEventFilter(this);
        // Leaving a number box reformats it and applies its limits through zahlfeldverlassen(i).
        beimverlassen(tz_[i], [this, i] { zahlfeldverlassen(i); });
    }
    kombodenart_->installEventFilter(this);
    // On leaving, the text is cut to 30 characters for the tenant and 20 for the others, then
    // trimmed, e.g. " Lehm " becomes "Lehm".
    for (QComboBox* k : {komeigenschaft_, komstaunaesse_, kompflugsohle_, komstichwort_, komlage_, kompaechter_}) {
        const int laenge = k == kompaechter_ ? 30 : 20;
        beimverlassen(k, [k, laenge] { k->setEditText(k->currentText().left(laenge).trimmed()); });
    }
    // Changing the soil class of an existing field sets the Gehaltsklassenneu setting to 1. The
    // comparison is against the text remembered on focus-in, so opening and closing the list
    // without a change sets nothing.
    beimverlassen(kombodenart_, [this] {
        if (kombodenart_->currentText() != bodenartbeimbetreten_ && !neu())
            einstellwerte[einstellung::Gehaltsklassenneu] = 1;
    });
}

S_Schlageingabe::~S_Schlageingabe() = default;

// The mode comes from the global schlageingabemodus, and only the exact text "Neu" counts as new.
bool S_Schlageingabe::neu() const { return schlageingabemodus == QStringLiteral("Neu"); }

// Must run before the window is used, since every read and write goes through the db_ opened here.
void S_Schlageingabe::laden() {
    db_ = Datenbank::oeffnen(datenbankpfad);

    for (int i = 0; i < 4; ++i) {
        // The setting texts Bodenklasse0 to Bodenklasse3 replace the default name of each class
        // where they are not empty.
        const QString t = einstelltexte[einstellung::Bodenklasse0 + i];
        kombodenart_->addItem(t.isEmpty() ? QString::fromUtf8(bodenartvorgaben[i]) : t);
    }
    // The free combos offer the values in use in any crop year.
    const std::pair<QComboBox*, const char*> inuse[] = {{komeigenschaft_, "Bodeneigenschaft"},
                                                        {kompaechter_, "Pächter_Schlag"},
                                                        {komstaunaesse_, "Staunässe"},
                                                        {kompflugsohle_, "Pflugsohle"},
                                                        {komstichwort_, "Stichwort"}};
    for (const auto& [k, spalte] : inuse) {
        QStringList werte;
        const QString s = QString::fromUtf8(spalte);
        // Values come from all rows of Schläge, across every crop year, and are sorted by the
        // query.
        for (Datensatzgruppe r = db_.abfrage(QStringLiteral("select distinct %1 from Schläge order by %1").arg(s));
             !r.eof(); r.naechsterDatensatz())
            werte << feldtext(r.feld(0));
        ohneduplikate(k, werte);
    }
    // Location entries come from the list table's Inhalt column, in the order the query returns
    // them.
    for (Datensatzgruppe r = db_.abfrage(QStringLiteral("select * from Liste_Geogr_Lage")); !r.eof();
         r.naechsterDatensatz())
        komlage_->addItem(feldtext(r.feld(QStringLiteral("Inhalt"))));
    schlaganzeigen();
}

// Focus goes to the first box only after the base class has handled the show.
void S_Schlageingabe::showEvent(QShowEvent* e) {
    TevFenster::showEvent(e);
    aktivieren();
}

void S_Schlageingabe::aktivieren() {
    normalzeiger();
    t_[0]->setFocus();
}

// A stored ownership outside the five entries (or spelt otherwise) is shown and saved as it is
// stored, as the master windows keep their values; the five entries stay to choose from.
void S_Schlageingabe::eigentumzeigen(const QString& gespeichert) {
    // Clearing first drops any extra entry added for the previously shown field. A stored "Pacht",
    // for example, is not among the five, so it is appended as the sixth entry and selected at
    // index 5. An empty stored value leaves index -1, which schlageingabepruefen() later turns
    // into 0.
    komeigentum_->clear();
    komeigentum_->addItems(eigentumsarten);
    int i = static_cast<int>(eigentumsarten.indexOf(gespeichert));
    if (i < 0 && !gespeichert.isEmpty()) {
        komeigentum_->addItem(gespeichert);
        i = komeigentum_->count() - 1;
    }
    komeigentum_->setCurrentIndex(i);
}

void S_Schlageingabe::schlaganzeigen() {
    // Stays false in new mode and when no row is read, which blocks adding parcels and findings.
    schlaggefunden_ = false;
    if (neu()) {
        oknaechster_[1]->hide();
        for (QLineEdit* e : t_) e->clear();
        anmerkungen_->clear();
        for (QLineEdit* e : tz_) e->clear();
        // A new field starts with a DB factor of 1,00.
        tz_[2]->setText(QStringLiteral("1,00"));
        for (int i = 0; i <= 4; ++i) bezhinweis_[i]->clear();
        bezhinweis_[4]->setToolTip(QString());
        // A new field starts as "eigen", the first choice.
        eigentumzeigen(eigentumsarten.first());
        // A new field starts with the second soil class.
        kombodenart_->setCurrentIndex(1);
        for (QComboBox* k : {komeigenschaft_, komstaunaesse_, kompflugsohle_, komstichwort_, kompaechter_, komlage_})
            k->setEditText(QString());
        dataflur_->leeren();
        datanematoden_->leeren();
        konaktiv_->setChecked(true);
        for (QCheckBox* k : {kontallage_, konwindlage_, konwasserschutz_, konnaturschutz_}) k->setChecked(false);

        // Only values present in the defaults file are applied. Its numbers map to tz_[2] to
        // tz_[14], so size and area are never preset.
        Schlagvorgaben v;
        if (schlagvorgabenlesen(schlagvorgabendatei(), v)) {
            // Values outside their list leave the cleared choice.
            if (v.gemarkung) t_[2]->setText(*v.gemarkung);
            if (v.gemarkungsnr) t_[3]->setText(*v.gemarkungsnr);
            // Stored indexes are range-checked against the current lists before they are selected.
            if (v.eigentum && *v.eigentum >= 0 && *v.eigentum < komeigentum_->count())
                komeigentum_->setCurrentIndex(*v.eigentum);
            if (v.bodenart && *v.bodenart >= 0 && *v.bodenart < kombodenart_->count())
                kombodenart_->setCurrentIndex(*v.bodenart);
            QComboBox* combos[6] = {komeigenschaft_, komstaunaesse_, kompflugsohle_,
                                    komstichwort_,   kompaechter_,   komlage_};
            for (int i = 0; i < 6; ++i)
                if (v.combos[i]) combos[i]->setEditText(*v.combos[i]);
            for (int i = 0; i < 13; ++i)
                if (v.zahlen[i]) tz_[2 + i]->setText(*v.zahlen[i]);
            QCheckBox* lagen[4] = {kontallage_, konwindlage_, konwasserschutz_, konnaturschutz_};
            for (int i = 0; i < 4; ++i)
                if (v.lagen[i]) lagen[i]->setChecked(*v.lagen[i] != 0);
        }
    } else {
        oknaechster_[1]->show();
        // Without a main window the id is 0 and nothing is read.
        const qint64 id = hauptfenster() ? hauptfenster()->aktuelleid() : 0;
        const std::optional<Schlagdaten> gelesen =
            id != 0 ? schlagdatenlesen(db_, id, gewaehlteswj.toLongLong()) : std::nullopt;
        schlaggefunden_ = gelesen.has_value();
        // Without a row every box stays empty and every flag off.
        Schlagdaten d = gelesen.value_or(Schlagdaten{});
        // Without a row, the "Bewirtschaftet" box is explicitly switched off.
        if (!gelesen) d.bewirtschaftet = false;

        const QString texte[4] = {d.schlag, d.parzelle, d.gemarkung, d.gemarkungsnr};
        for (int i = 0; i < 4; ++i) t_[i]->setText(texte[i]);
        anmerkungen_->setPlainText(d.anmerkungen);
        eigentumzeigen(d.eigentum);
        const std::pair<QComboBox*, QString> combos[] = {
            {kompaechter_, d.paechter},     {komeigenschaft_, d.bodeneigenschaft}, {komstaunaesse_, d.staunaesse},
            {kompflugsohle_, d.pflugsohle}, {komstichwort_, d.stichwort},          {komlage_, d.lage}};
        for (const auto& [k, text] : combos) k->setEditText(text);
        kombodenart_->setCurrentIndex(d.bodenart);
        // Size and area get four decimals and the rest two. The reformatting further down then
        // gives the DB factor four decimals as well.
        for (int i = 0; i < 15; ++i) tz_[i]->setText(zahlformatieren(d.zahlen[i], i <= 1 ? 4 : 2));
        const std::pair<QCheckBox*, bool> kaesten[] = {{konaktiv_, d.bewirtschaftet},
                                                       {kontallage_, d.tallage},
                                                       {konwindlage_, d.windlage},
                                                       {konwasserschutz_, d.wasserschutzgebiet},
                                                       {konnaturschutz_, d.naturschutzgebiet}};
        for (const auto& [k, an] : kaesten) k->setChecked(an);
        // Maps the six stored last-operation texts onto labels 0, 1, 2, 3, 5 and 6, skipping label
        // 4, which holds the picture path.
        const int letzte[6] = {0, 1, 2, 3, 5, 6};
        for (int i = 0; i < 6; ++i) bezhinweis_[letzte[i]]->setText(d.letzte[i]);
        // The path is shown as stored, so saving gives it back unchanged.
        bezhinweis_[4]->setText(d.grafikdatei);
        bezhinweis_[4]->setToolTip(bezhinweis_[4]->text());

        // The grids are bound only for an existing field. In new mode they were emptied above.
        flurnummerneinlesen();
        nematodeneinlesen();
    }
    // Runs every number box through the same rules as leaving it, so shown values also keep area ≤
    // size and a factor between 0,5 and 1,5.
    for (int i = 0; i < 15; ++i) zahlfeldverlassen(i);
    differenzberechnen();
    // Remembered so that schlagspeichern() warns only when the box was switched off after the
    // field was shown.
    aktivbeimfuellen_ = konaktiv_->isChecked();
}

void S_Schlageingabe::flurnummerneinlesen() {
    // Parcels are selected by crop year and field id. An id of 0 is used when there is no main
    // window.
    const qint64 id = hauptfenster() ? hauptfenster()->aktuelleid() : 0;
    dataflur_->binden(db_.abfrage(QStringLiteral("select Flurnummer, Größe_ha, Eigentum, Pächter_Flurnr, ID from "
                                                 "Flurnummern where Jahr = ? and Kennung = ?"),
                                  {Wert(gewaehlteswj.toLongLong()), Wert(id)}));
    // Minimum widths in twips for the first four shown columns, converted by twipsinpixel().
    const int breiten[4] = {1400, 900, 900, 1500};
    spaltenzeigen(dataflur_, breiten, 4);
    dataflur_->sortieren(QStringLiteral("Flurnummer"), 1);
}

// The grid's columns at least as wide as their heading and cells; the internal ID and Kennung
// columns hidden.
void S_Schlageingabe::spaltenzeigen(Raster* raster, const int* breiten, int anzahl) {
    // Grid columns are counted from 1 while the Qt view counts from 0, hence i - 1. Each width is
    // the largest of the preset, the content and the header. For example, a preset of 1400 twips
    // is about 93 px at 96 dpi; with content at 60 px and a header at 80 px, the column gets 93
    // px. Columns beyond anzahl get only content or header width.
    for (int i = 1; i <= raster->spaltenanzahl(); ++i) {
        const QString name = raster->modell()->spalte(i).schluessel;
        const bool intern = name == QLatin1String("ID") || name == QLatin1String("Kennung");
        raster->setColumnHidden(i - 1, intern);
        if (intern) continue;
        raster->resizeColumnToContents(i - 1);
        const int b = std::max({i <= anzahl ? twipsinpixel(breiten[i - 1]) : 0, raster->columnWidth(i - 1),
                                raster->horizontalHeader()->sectionSizeHint(i - 1)});
        raster->setzespaltenbreite(i, b);
    }
}

// Findings are selected by field id only, with no crop-year filter, and are edited directly in the
// grid.
void S_Schlageingabe::nematodeneinlesen() {
    const qint64 id = hauptfenster() ? hauptfenster()->aktuelleid() : 0;
    datanematoden_->binden(db_.abfrage(QStringLiteral("select * from Nemathoden where Kennung = ?"), {Wert(id)}));
    datanematoden_->setzebearbeitbar(true);
    const int breiten[3] = {1200, 2000, 700};
    spaltenzeigen(datanematoden_, breiten, 3);
    datanematoden_->sortieren(QStringLiteral("Datum"), 1);
}

// Size, area and factor get four decimals and the others two. Leaving the size while the area
// reads "0,0000" copies the size into the area.
void S_Schlageingabe::zahlfeldverlassen(int i) {
    QString t = tz_[i]->text();
    tz_[i]->setText(zahlformatieren(t, i <= 2 ? 4 : 2));
    if (i == 0 && tz_[1]->text() == QStringLiteral("0,0000")) tz_[1]->setText(tz_[0]->text());
    // The area is never left above the size; e.g. size 2,5 and area 3 turns the area into 2,5000.
    if ((i == 0 || i == 1) && zahlausstring(tz_[0]->text()) < zahlausstring(tz_[1]->text()))
        tz_[1]->setText(tz_[0]->text());
    // The factor is clamped, e.g. 2 becomes 1,50 and 0,2 becomes 0,50.
    if (i == 2) {
        const float f = zahlausstring(tz_[2]->text());
        if (f < 0.5f)
            tz_[2]->setText(QStringLiteral("0,50"));
        else if (f > 1.5f)
            tz_[2]->setText(QStringLiteral("1,50"));
    }
}

// With no parcel rows the label stays empty. Otherwise it shows size minus the sum of Größe_ha,
// e.g. size 5 with parcels 2 and 2,5 shows 0,5000.
void S_Schlageingabe::differenzberechnen() {
    differenzflur_->clear();
    const int n = dataflur_->zeilenanzahl();
    if (n == 0) return;
    float summe = 0;
    for (int z = 1; z <= n; ++z) summe += zahlausstring(dataflur_->zelle(QStringLiteral("Größe_ha"), z));
    differenzflur_->setText(zahlformatieren(Wert(zahlausstring(tz_[0]->text()) - summe), 4));
}

// Only warns when the parcels exceed the size. Nothing is blocked or changed.
void S_Schlageingabe::flurdifferenzpruefen() {
    differenzberechnen();
    if (zahlausstring(differenzflur_->text()) < 0)
        meldung(QStringLiteral("Hinweis:") + zeilenumbruch + zeilenumbruch +
                QStringLiteral("Die Summe der Einzelflurstücke nach Flurnummern ist flächenmäßig höher als die "
                               "Gesamtfläche des Schlags!"));
}

bool S_Schlageingabe::eventFilter(QObject* obj, QEvent* ev) {
    // Focus that returns when a combo's popup closes has PopupFocusReason and is ignored, so
    // opening the soil list does not overwrite the remembered text.
    if (ev->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(ev)->reason() != Qt::PopupFocusReason) {
        if (obj == kombodenart_) {
            bodenartbeimbetreten_ = kombodenart_->currentText();
        } else if (auto* e = qobject_cast<QLineEdit*>(obj)) {
            // Line edits are trimmed each time they gain focus.
            e->setText(e->text().trimmed());
        }
    }
    return TevFenster::eventFilter(obj, ev);
}

// ---- parcels ----

void S_Schlageingabe::flurneu() {
    // Parcel rows need the id of a stored field, so this works only when changing a field whose
    // row was found.
    if (neu() || !schlaggefunden_) {
        meldung(QStringLiteral(
            "Die Flurnummern können nur über 'Schlag ändern' eingetragen werden. Sichern Sie bitte den Schlag "
            "und rufen Sie ihn über 'Schläge / Schläg ändern' nochmals auf und tragen Sie dann die Flurnummern ein."));
        return;
    }
    flurfenster(QStringLiteral("Neu"));
}

void S_Schlageingabe::flurbearbeiten() {
    if (dataflur_->aktuellezeile() < 1) {
        bedienhinweis();
        return;
    }
    flurfenster(QStringLiteral("Ändern"));
}

// The parcel window reads the global eingabemodus and runs modally. The grid and difference are
// refreshed after it returns.
void S_Schlageingabe::flurfenster(const QString& modus) {
    eingabemodus = modus;
    S_Flurnummer_buchen fenster(flurliste_.get(), this, this);
    fenster.laden();
    zeigemodal(&fenster, this);
    // The parcel window stores its rows; the list is read anew from them.
    flurnummerneinlesen();
    flurdifferenzpruefen();
}

void S_Schlageingabe::flurloeschen() {
    const int z = dataflur_->aktuellezeile();
    if (z < 1) {
        bedienhinweis();
        return;
    }
    // Only the selected row goes; the difference is then recomputed and checked.
    dataflur_->zeileloeschen(z);
    flurdifferenzpruefen();
}

// ---- nematode findings ----

void S_Schlageingabe::nematodenneu() {
    if (neu() || !schlaggefunden_) {
        meldung(QStringLiteral(
            "Die Nematoden-Untersuchungen können nur über 'Schlag ändern' eingetragen werden. Sichern Sie bitte "
            "den Schlag und rufen Sie ihn über 'Schläge / Schläg ändern' nochmals auf und tragen Sie dann die "
            "Untersuchungen ein."));
        return;
    }
    // schlaggefunden_ is true only after a main window supplied a non-zero id, so hauptfenster()
    // was present when the field was read.
    const qint64 id = hauptfenster()->aktuelleid();
    // The new row is created with Kennung already set. On success, z is above 0, and the date cell
    // opens at once. nematodeneu_ lets the cleanup remove the row if it is left without a date.
    const int z = datanematoden_->modell()->neuezeile({{QStringLiteral("Kennung"), Wert(id)}});
    if (z > 0) {
        nematodeneu_ = true;
        datanematoden_->setzeaktuellezeile(z);
        datanematoden_->zelleoeffnen(z, 1);
    }
}

// A finding added by "Neu" and left without a date (Esc, or the window closed) goes again, so
// no finding without a date stays behind for a later split or merge to copy.
void S_Schlageingabe::nematodenaufraeumen(bool fensterzu) {
    // Waits while an editor is still open, unless the window is closing. It runs at most once per
    // "Neu" because the flag is reset.
    if (!nematodeneu_ || (!fensterzu && datanematoden_->zelleoffen())) return;
    nematodeneu_ = false;
    // Walks backwards so that deleting a row does not shift rows not yet checked. Every row
    // without a date is removed, not only the new one.
    for (int z = datanematoden_->zeilenanzahl(); z >= 1; --z)
        if (datanematoden_->zelle(QStringLiteral("Datum"), z).trimmed().isEmpty()) datanematoden_->zeileloeschen(z);
}

void S_Schlageingabe::nematodenbearbeiten() {
    const int z = datanematoden_->aktuellezeile();
    if (z < 1) {
        bedienhinweis();
        return;
    }
    // Opens the date cell of the selected finding.
    datanematoden_->zelleoeffnen(z, 1);
}

void S_Schlageingabe::nematodenloeschen() {
    const int z = datanematoden_->aktuellezeile();
    if (z < 1) {
        bedienhinweis();
        return;
    }
    datanematoden_->zeileloeschen(z);
}

// ---- picture link ----

void S_Schlageingabe::grafikauswaehlen() {
    // The file dialog starts in the program's folder and shows only JPG, BMP and GIF files.
    const QString pfad = dateiwaehlen(this, QString(), programmpfad,
                                      QStringLiteral("Grafikdateien (*.JPG *.jpg *.BMP *.bmp *.GIF *.gif)"));
    if (!pfad.isEmpty()) grafiksetzen(pfad);
}

void S_Schlageingabe::grafiksetzen(const QString& pfad) {
    bezhinweis_[4]->setText(pfad);
    // A path longer than the column is refused with a message and the link is cleared. The tooltip
    // then shows the full path or nothing.
    if (pfad.size() > spaltengroesse("Grafikdatei")) {
        meldung(maxgrafik);
        bezhinweis_[4]->clear();
    }
    bezhinweis_[4]->setToolTip(bezhinweis_[4]->text());
}

void S_Schlageingabe::grafikansehen() {
    const QString pfad = bezhinweis_[4]->text();
    if (pfad.isEmpty()) {
        meldung(QStringLiteral("Bitte wählen Sie zuerst die Grafik aus!"));
        return;
    }
    // The path is passed to the picture window through the global uebergabetext before it loads.
    uebergabetext = pfad;
    S_Schlaggrafik fenster(this);
    fenster.laden();
    zeigemodal(&fenster, this);
}

void S_Schlageingabe::grafikloeschen() {
    const QString pfad = bezhinweis_[4]->text();
    if (pfad.isEmpty()) return;
    // The default answer is Nein. Only Ja removes the link; the file on disk is untouched.
    if (frage(QStringLiteral("Soll die Grafikdatei wirklich entfernt werden? Es wird nur der Link zur Grafikdatei ") +
                  pfad + QStringLiteral(" entfernt. Die Datei selbst wird nicht gelöscht!"),
              Knoepfe::JaNein, Antwort::Nein) != Antwort::Ja)
        return;
    bezhinweis_[4]->clear();
    bezhinweis_[4]->setToolTip(QString());
}

// ---- defaults ----

void S_Schlageingabe::standardsichern() {
    // Collects what schlaganzeigen() applies to new fields. Ownership and soil class are saved as
    // indexes, and the numbers are taken from tz_[2] onward, so size and area are left out.
    Schlagvorgaben v;
    v.gemarkung = t_[2]->text();
    v.gemarkungsnr = t_[3]->text();
    v.eigentum = komeigentum_->currentIndex();
    v.bodenart = kombodenart_->currentIndex();
    QComboBox* combos[6] = {komeigenschaft_, komstaunaesse_, kompflugsohle_, komstichwort_, kompaechter_, komlage_};
    for (int i = 0; i < 6; ++i) v.combos[i] = combos[i]->currentText();
    for (int i = 0; i < 13; ++i) v.zahlen[i] = tz_[2 + i]->text();
    QCheckBox* lagen[4] = {kontallage_, konwindlage_, konwasserschutz_, konnaturschutz_};
    for (int i = 0; i < 4; ++i) v.lagen[i] = lagen[i]->isChecked() ? 1 : 0;
    // On a write failure the message names the defaults file and no confirmation follows.
    if (!schlagvorgabenschreiben(schlagvorgabendatei(), v)) {
        meldung(QStringLiteral("Die Datei ") + schlagvorgabendatei() +
                QStringLiteral(" konnte nicht geschrieben werden."));
        return;
    }
    meldung(QStringLiteral(
        "Die Standardwerte (Gemarkung, Bodeneigenschaften und Lagedaten) wurden als Standard gesichert und "
        "werden ab sofort bei jeder Schlag-Neueingabe als Standardwerte vorgegeben."));
}

// ---- saving ----

Schlagdaten S_Schlageingabe::eingabe() const {
    // Gathers the form into one record for checking and saving. Numbers are parsed with
    // zahlausstring(), and the soil class is taken as an index.
    Schlagdaten d;
    d.schlag = t_[0]->text();
    d.parzelle = t_[1]->text();
    d.gemarkung = t_[2]->text();
    d.gemarkungsnr = t_[3]->text();
    d.anmerkungen = anmerkungen_->toPlainText();
    d.eigentum = komeigentum_->currentText();
    d.paechter = kompaechter_->currentText();
    d.bodeneigenschaft = komeigenschaft_->currentText();
    d.staunaesse = komstaunaesse_->currentText();
    d.pflugsohle = kompflugsohle_->currentText();
    d.stichwort = komstichwort_->currentText();
    d.lage = komlage_->currentText();
    d.bodenart = kombodenart_->currentIndex();
    for (int i = 0; i < 15; ++i) d.zahlen[i] = Wert(zahlausstring(tz_[i]->text()));
    d.bewirtschaftet = konaktiv_->isChecked();
    d.tallage = kontallage_->isChecked();
    d.windlage = konwindlage_->isChecked();
    d.wasserschutzgebiet = konwasserschutz_->isChecked();
    d.naturschutzgebiet = konnaturschutz_->isChecked();
    d.grafikdatei = bezhinweis_[4]->text();
    return d;
}

bool S_Schlageingabe::schlageingabepruefen() {
    // Waldschatten, humus, sand, clay, stone and slope are capped, e.g. 120 becomes 100,00.
    for (int i : prozentfelder)
        if (zahlausstring(tz_[i]->text()) > 100) tz_[i]->setText(QStringLiteral("100,00"));
    // With no ownership selected, the first choice "eigen" is used.
    if (komeigentum_->currentIndex() < 0) komeigentum_->setCurrentIndex(0);
    // An empty returned text means the record passed. Otherwise the text is shown and nothing is
    // saved.
    const QString fehler = schlagdatenpruefen(eingabe(), neu(), schlaggefunden_);
    if (!fehler.isEmpty()) {
        meldung(fehler);
        return false;
    }
    return true;
}

bool S_Schlageingabe::schlagspeichern() {
    // The flag is set before writing, so it stays set even when the save fails.
    listenneulesen = 1;
    // With no soil class selected, the first class is saved.
    if (kombodenart_->currentIndex() < 0) kombodenart_->setCurrentIndex(0);
    try {
        // A new field passes id 0; an existing one passes the main window's current id.
        const qint64 id = neu() ? 0 : (hauptfenster() ? hauptfenster()->aktuelleid() : 0);
        schlagdatenspeichern(db_, eingabe(), id, gewaehlteswj.toLongLong());
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
        return false;
    }
    quittungston();
    // The free combos offer what was just saved.
    for (QComboBox* k : {komeigenschaft_, komstaunaesse_, kompflugsohle_, komstichwort_, kompaechter_, komlage_}) {
        const QString t = k->currentText();
        // A saved text is added to its list only if no entry matches it exactly, case included.
        if (!t.isEmpty() && k->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
            k->addItem(t);
            k->setEditText(t);
        }
    }
    // Warns only when the field was managed on display and is no longer managed now.
    if (aktivbeimfuellen_ && !konaktiv_->isChecked())
        meldung(QStringLiteral(
            "Sie haben den Schlag auf 'Nicht Bewirtschaftet' eingestellt. Auf die Berechnungen wirkt sich diese "
            "Einstellung nicht aus, weil Sie nahezu alle Listen nach verschiedenen Kriterien erstellen können."));
    return true;
}

void S_Schlageingabe::ok() {
    if (!schlageingabepruefen()) return;
    // The window closes only after a successful save.
    if (schlagspeichern()) schliessen();
}

// After saving, an existing field moves to the next (0) or previous (1) row of the main list,
// wrapping around. With five rows, "next" from row 5 goes to row 1 and "previous" from row 1 goes
// to row 5. With fewer than two rows it returns without reloading the form.
void S_Schlageingabe::oknaechster(int index) {
    if (!schlageingabepruefen()) return;
    if (!schlagspeichern()) return;
    if (!neu()) {
        Feldliste* liste = hauptfenster();
        if (!liste || liste->zeilenanzahl() < 2) return;
        int z = liste->aktuellezeile() + (index == 0 ? 1 : -1);
        if (z <= 0) z = liste->zeilenanzahl();
        if (z > liste->zeilenanzahl()) z = 1;
        // Moving the main list's current row changes aktuelleid(), which schlaganzeigen() uses to
        // read the new field.
        liste->setzeaktuellezeile(z);
    } else {
        meldung(QStringLiteral(
            "Der Schlag wurde eingefügt. In der Tabelle wird er erst sichtbar, wenn Sie das Schlageingabemodul "
            "wieder schließen."));
    }
    // In new mode this clears the form and applies the defaults again, ready for another field.
    schlaganzeigen();
    // What the user types next goes into the next entry.
    t_[0]->setFocus();
}

void S_Schlageingabe::schliessen() {
    // With fensterzu true, findings without a date are removed even while their editor is open.
    nematodenaufraeumen(true);
    dataflur_->leeren();
    datanematoden_->leeren();
    db_.schliessen();
    // Used by "Abbrechen" and after OK. The database is closed here, so laden() must run again
    // before another use.
    reject();
}
