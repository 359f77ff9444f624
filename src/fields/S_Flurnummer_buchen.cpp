/*
 * Edits one Flurnummern row of the main window's current field in the chosen crop year, either as
 * a new row or as the opener's list's current row. The constructor builds the form. laden places
 * the window, queries that field's and year's parcel rows into flurnummern_ and fills the lessor
 * and ownership boxes. Each showing calls fuellen, which blanks the boxes for "Neu" or copies the
 * list's current row into them. speichern checks the input, writes through the record set laden
 * queried, adds a new lessor to the box, and then either closes or moves the list's row and
 * refills.
 */
#include "fields/S_Flurnummer_buchen.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/hauptfenster.h"
#include "core/globale.h"
#include "platform/katalog.h"
#include "platform/raster.h"
#include "core/routinen.h"

namespace {
// laden sorts a copy of these before adding it, so the box shows them in QString order ("eigen",
// "fremd", "gepachtet", "getauscht", "verpachtet"), not in this order; index 0 is "eigen".
const QStringList eigentumsarten = {QStringLiteral("eigen"), QStringLiteral("gepachtet"), QStringLiteral("verpachtet"),
                                    QStringLiteral("fremd"), QStringLiteral("getauscht")};

// The lessor list is sorted as the old sorted list box did: case-blind, umlauts by their vowel.
void sortiertanfuegen(QComboBox* k, const QString& text) {
    // Linear scan to the first item that sorts after `text`; items equal under deutschvergleich
    // are passed, so a new text goes after its equals. For items "Bauer", "Huber" and text
    // "Maier", i stops at 2 and the text is appended.
    int i = 0;
    while (i < k->count() && deutschvergleich(k->itemText(i), text) <= 0) ++i;
    k->insertItem(i, text);
}

// The frame's top left goes to its place beside the field window. Placed before the window is
// first shown, the place counts with the frame; a window already there is not moved again, so it
// keeps its place across its saves whenever the window manager tells the frame's size.
void platzieren(QWidget* fenster, const QWidget* schlagfenster) {
    // Without a field window the frame keeps whatever place it has.
    if (!schlagfenster) return;
    // The offset is given in twips and converted to pixels, so it scales with the screen's
    // resolution.
    const QPoint ziel = schlagfenster->pos() + QPoint(twipsinpixel(5000), twipsinpixel(2115));
    if (fenster->pos() != ziel) fenster->move(ziel);
}

}  // namespace

S_Flurnummer_buchen::S_Flurnummer_buchen(Feldliste* flurliste, QWidget* schlagfenster, QWidget* parent)
    : TevFenster(QStringLiteral("S_Flurnummer_buchen"), parent), flurliste_(flurliste), schlagfenster_(schlagfenster) {
    setWindowTitle(QStringLiteral("Flurnummern eingeben/ändern"));
    // Only a title bar without system buttons is shown, so the window is left through OK or
    // Abbrechen.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* kopf = new QLabel(QStringLiteral("Flurnummer eingeben/ändern"));
    QFont f = kopf->font();
    f.setBold(true);
    kopf->setFont(f);

    flurnummer_ = new QLineEdit;
    flurnummer_->setObjectName(QStringLiteral("t(0)"));
    // The length limit comes from the catalogue's column size, so a typed number always fits the
    // column.
    flurnummer_->setMaxLength(Katalog::spalte(QStringLiteral("Flurnummern"), QStringLiteral("Flurnummer"))->groesse);
    groesse_ = new QLineEdit;
    groesse_->setObjectName(QStringLiteral("tz(0)"));
    groesse_->setMaxLength(10);
    groesse_->setAlignment(Qt::AlignRight);
    // Only number characters can be typed; formatting happens when the box is left.
    tastenfiltersetzen(groesse_, Tastenfilter::Zahlzeichen);
    eigentum_ = new QComboBox;
    eigentum_->setObjectName(QStringLiteral("kom(0)"));
    paechter_ = new QComboBox;
    paechter_->setObjectName(QStringLiteral("kom(1)"));
    paechter_->setEditable(true);
    // Enter does not add the typed text to the list; speichern inserts a new lessor only after a
    // successful save.
    paechter_->setInsertPolicy(QComboBox::NoInsert);
    paechter_->lineEdit()->setMaxLength(
        Katalog::spalte(QStringLiteral("Flurnummern"), QStringLiteral("Pächter_Flurnr"))->groesse);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Flurnummer:"), flurnummer_);
    form->addRow(QStringLiteral("Größe (ha):"), groesse_);
    form->addRow(QStringLiteral("Eigentumsverhältnis:"), eigentum_);
    form->addRow(QStringLiteral("Pächter/Verpächter:"), paechter_);

    const QString texte[3] = {QStringLiteral("&OK"), QStringLiteral("OK + &Vorheriger"),
                              QStringLiteral("OK + &Nächster")};
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    for (int i = 0; i < 3; ++i) {
        ok_[i] = new QPushButton(texte[i]);
        ok_[i]->setObjectName(QStringLiteral("ok(%1)").arg(i));
        // Without auto-default, Enter in a box does not press one of the OK buttons.
        ok_[i]->setAutoDefault(false);
        connect(ok_[i], &QPushButton::clicked, this, [this, i] { speichern(i); });
        knoepfe->addWidget(ok_[i]);
    }
    auto* abbrechen = new QPushButton(QStringLiteral("&Abbrechen"));
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    abbrechen->setAutoDefault(false);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    knoepfe->addWidget(abbrechen);

    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(kopf);
    haupt->addLayout(form);
    haupt->addLayout(knoepfe);

    // Runs after every widget exists and carries its object name.
    steuerelementeeinrichten();
    // The filter trims both boxes each time they get focus; see eventFilter.
    flurnummer_->installEventFilter(this);
    groesse_->installEventFilter(this);
    beimverlassen(flurnummer_, [this] { flurnummer_->setText(flurnummer_->text().trimmed()); });
    beimverlassen(groesse_, [this] {
        QString t = groesse_->text();
        // Formatted to four decimals, like the "0,0000" a new row starts with.
        groesse_->setText(zahlformatieren(t, 4));
    });
    // Trimmed and cut to 30 characters on leaving, independent of the catalogue length set on the
    // line edit.
    beimverlassen(paechter_, [this] { paechter_->setEditText(paechter_->currentText().trimmed().left(30)); });
}

// Only the exact text "Neu" counts as a new row; any other mode edits the list's current row.
bool S_Flurnummer_buchen::neu() const { return eingabemodus == QStringLiteral("Neu"); }

void S_Flurnummer_buchen::laden() {
    platzieren(this, schlagfenster_);
    // Without a main window the id is 0, and the query then looks for rows with Kennung 0.
    const qint64 feld = hauptfenster() ? hauptfenster()->aktuelleid() : 0;
    Datenbank db = Datenbank::oeffnen(datenbankpfad);
    flurnummern_ = db.abfrage(QStringLiteral("select * from Flurnummern where Jahr = ? and Kennung = ?"),
                              {Wert(gewaehlteswj.toLongLong()), Wert(feld)});

    QStringList paechter;
    // The lessors of all years and fields. The contains check keeps each text once even when two
    // stored values read as the same text.
    for (Datensatzgruppe r =
             db.abfrage(QStringLiteral("select distinct Pächter_Flurnr from Flurnummern order by Pächter_Flurnr"));
         !r.eof(); r.naechsterDatensatz()) {
        const QString p = feldtextsql(r.feld(0));
        if (!paechter.contains(p)) paechter << p;
    }
    // Sorted by the same comparison sortiertanfuegen uses, so later inserts land in order;
    // stable_sort keeps the database's order among texts equal under it.
    std::stable_sort(paechter.begin(), paechter.end(),
                     [](const QString& a, const QString& b) { return deutschvergleich(a, b) < 0; });
    paechter_->addItems(paechter);

    QStringList eigen = eigentumsarten;
    std::sort(eigen.begin(), eigen.end());
    eigentum_->addItems(eigen);
    eigentum_->setCurrentIndex(0);
}

void S_Flurnummer_buchen::showEvent(QShowEvent* e) {
    TevFenster::showEvent(e);
    // Refilled after the base class's handling on every showing, so the boxes always reflect the
    // current mode and row.
    fuellen();
}

void S_Flurnummer_buchen::fuellen() {
    platzieren(this, schlagfenster_);
    // A new row hides "OK + Vorheriger". "OK + Nächster" stays visible; for a new row it saves and
    // blanks the boxes for the next new row without moving the list.
    if (neu()) {
        flurnummer_->clear();
        groesse_->setText(QStringLiteral("0,0000"));
        eigentum_->setCurrentIndex(0);
        paechter_->setEditText(QString());
        ok_[1]->hide();
    } else {
        // Without a list the cells read as empty texts.
        const int z = flurliste_ ? flurliste_->aktuellezeile() : 0;
        auto zelle = [&](const char* spalte) {
            return flurliste_ ? flurliste_->zelle(QString::fromUtf8(spalte), z) : QString();
        };
        flurnummer_->setText(zelle("Flurnummer"));
        QString g = zelle("Größe_ha");
        groesse_->setText(zahlformatieren(g, 4));
        // An ownership that is none of the list's keeps the choice shown.
        const int i = eigentum_->findText(zelle("Eigentum"), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0) eigentum_->setCurrentIndex(i);
        paechter_->setEditText(zelle("Pächter_Flurnr"));
        ok_[1]->show();
    }
    flurnummer_->setFocus();
}

bool S_Flurnummer_buchen::eventFilter(QObject* obj, QEvent* ev) {
    if (ev->type() == QEvent::FocusIn && (obj == flurnummer_ || obj == groesse_)) {
        auto* box = static_cast<QLineEdit*>(obj);
        box->setText(box->text().trimmed());
    }
    return TevFenster::eventFilter(obj, ev);
}

void S_Flurnummer_buchen::speichern(int index) {
    if (flurnummer_->text().trimmed().isEmpty()) {
        meldung(QStringLiteral("Die Flurnummer muß eingegeben werden."));
        return;
    }
    QString g = groesse_->text();
    const float groesse = zahlausstring(g);
    // The negated test also rejects a NaN result, not only zero and negative sizes.
    if (!(groesse > 0)) {
        meldung(QStringLiteral("Die Fläche muß größer als 0 sein."));
        return;
    }
    const qint64 feld = hauptfenster() ? hauptfenster()->aktuelleid() : 0;
    try {
        if (neu()) {
            flurnummern_.neu();
        } else {
            // A changed row is looked up again by the list's ID; if it has been deleted meanwhile,
            // the message is shown and nothing is written.
            const QString id =
                flurliste_ ? flurliste_->zelle(QStringLiteral("ID"), flurliste_->aktuellezeile()) : QString();
            flurnummern_.findeErsten(QStringLiteral("ID"), Wert(id.toLongLong()));
            if (flurnummern_.keinTreffer()) {
                meldung(QStringLiteral("Die Flurnummer ist nicht mehr vorhanden."));
                return;
            }
            flurnummern_.bearbeiten();
        }
        flurnummern_.setze(QStringLiteral("Flurnummer"), Wert(feldtextsql(Wert(flurnummer_->text()))));
        flurnummern_.setze(QStringLiteral("Größe_ha"), Wert(groesse));
        flurnummern_.setze(QStringLiteral("Eigentum"), Wert(feldtextsql(Wert(eigentum_->currentText()))));
        flurnummern_.setze(QStringLiteral("Pächter_Flurnr"), Wert(feldtextsql(Wert(paechter_->currentText()))));
        flurnummern_.setze(QStringLiteral("Jahr"), Wert(gewaehlteswj.toLongLong()));
        flurnummern_.setze(QStringLiteral("Kennung"), Wert(feld));
        flurnummern_.speichern();
    } catch (const DatenbankFehler& f) {
        // Undoes the begun neu or bearbeiten so the record set is not left in edit mode, and the
        // window stays open.
        flurnummern_.abbrechen();
        meldung(f.text());
        return;
    }
    quittungston();

    // Inserting can change the current item and with it the edit text, so the typed text is
    // restored afterwards.
    const QString p = paechter_->currentText();
    if (paechter_->findText(p, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        const QString bleibt = p;
        sortiertanfuegen(paechter_, p);
        paechter_->setEditText(bleibt);
    }

    // List rows are 1-based and wrap around: with n = 5 at row 5, "Nächster" gives 6 > 5, so row
    // 1; at row 1, "Vorheriger" gives 0, so row 5.
    if (!neu() && flurliste_ && index != 0) {
        const int n = flurliste_->zeilenanzahl();
        int z = flurliste_->aktuellezeile() + (index == 2 ? 1 : -1);
        if (z > n) z = 1;
        if (z < 1) z = n;
        flurliste_->setzeaktuellezeile(z);
    }
    // OK closes; the other two refill the form for the row now current, or blank it for another
    // new row.
    if (index == 0) {
        accept();
        return;
    }
    fuellen();
}
