/*
 * Runs the master-data window over eight master tables, one at a time, with `tabellenart` indexing
 * the `arten` table. The kind buttons and the popup entries call artwechseln, and stammdatenlesen
 * then binds the grid `li_` to that kind's table in its sort order and restores that kind's column
 * widths. New and change set `bearbeitungsmodus` and open the kind's detail window. Five kinds
 * build their window in code, and the others are opened by name through the window openers. laden
 * opens `db_` and registers `liste_` as the shared stammdatenliste, so it must come first. The
 * copy and the list print work through two free functions that take a Datenbank and need no
 * window.
 */
#include "masterdata/V_Stammdaten.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QHBoxLayout>
#include <QHash>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/sanduhr.h"
#include "core/H_Hilfe.h"
#include "masterdata/V_Stammdaten_Arbeitsart.h"
#include "masterdata/V_Stammdaten_Fahrzeug.h"
#include "masterdata/V_Stammdaten_Maschine.h"
#include "masterdata/V_Stammdaten_Paechter.h"
#include "masterdata/V_Stammdaten_Personal.h"
#include "platform/dialoge.h"
#include "core/fensteroeffner.h"
#include "core/globale.h"
#include "platform/katalog.h"
#include "platform/raster.h"
#include "core/routinen.h"
#include "masterdata/stammliste.h"

namespace {

// The eight kinds, in the order of `tabellenart`. Table, key and order are names of the schema.
struct Stammart {
    // Caption of the kind button. `popup` is the longer text of the same kind in the context menu.
    const char* knopf;
    const char* popup;
    // Name of the table in the catalog. The row queries are built from the catalog entry, not from
    // this text directly.
    const char* tabelle;
    // The column that the copy gives a new value and checks for duplicates. For crops the check
    // also compares Art.
    const char* schluessel;
    // Inserted unquoted after `order by`, so it can list several columns, as "Art, Sorte" does for
    // the crops.
    const char* sortierung;
    // The name looked up by fensteroeffnerda and fensteroeffnen. Kinds 0, 1, 2, 6 and 7 build
    // their windows directly and do not use it to open one.
    const char* fenster;
};
// The array index is the kind number used in `tabellenart`, in the button ids, in the popup
// entries 5 to 12 and in the width keys.
const Stammart arten[8] = {
    {"Personal", "Personal", "StammPersonal", "Name_Person", "Name_Person", "V_Stammdaten_Personal"},
    {"Fahrzeuge", "Fahrzeuge", "StammFahrzeug", "Fahrzeug", "Fahrzeug", "V_Stammdaten_Fahrzeug"},
    {"Maschinen", "Maschinen", "StammMaschine", "Maschine", "Maschine", "V_Stammdaten_Maschine"},
    {"Düngemittel", "Düngemittel", "StammDüngemittel", "Mittel", "Mittel", "V_Stammdaten_Düngemittel"},
    {"Pflanzenschutzm.", "Pflanzenschutzmittel", "StammPfSchutz", "Mittel", "Mittel", "V_Stammdaten_PfSchutz"},
    {"Früchte", "Früchte", "Stammfrüchte", "Sorte", "Art, Sorte", "V_Stammdaten_Früchte"},
    {"Arbeitsarten", "Arbeitsarten", "StammArbeitsart", "Arbeitsart", "Arbeitsart", "V_Stammdaten_Arbeitsart"},
    {"Pächter", "Pächter", "Pächter", "Pächter", "Pächter", "V_Stammdaten_Pächter"},
};

// Out-of-range kinds are clamped rather than rejected: -1 reads Personal and 9 reads Pächter.
const Stammart& stammart(int art) { return arten[std::clamp(art, 0, 7)]; }
// The literals in `arten` contain umlauts and are UTF-8, so they are converted with fromUtf8.
QString u(const char* s) { return QString::fromUtf8(s); }

// A currency amount as the German regional settings write it: grouped thousands, two decimals,
// the euro sign after a blank.
QString waehrungsbetrag(double wert) {
    // German grouping and decimal comma, for example 1234.5 becomes "1.234,50" and then "1.234,50
    // €".
    QString t = QLocale(QLocale::German, QLocale::Germany).toString(wert, 'f', 2);
    return t + QStringLiteral(" €");
}

}  // namespace

// --- copy and list print, without the window ---------------------------------------------------

QString stammsatzkopieren(const Datenbank& db, int art, qint64 id, const QString& schluessel,
                          const QString& fruchtart) {
    const Stammart& a = stammart(art);
    const Tabelle* t = Katalog::tabelle(u(a.tabelle));
    const Spalte* k = Katalog::spalte(u(a.tabelle), u(a.schluessel));
    // An unknown table or key column returns empty, which is the same result as a successful copy,
    // so the caller shows nothing.
    if (!t || !k) return {};
    // The typed key is stored as every key is: trimmed, apostrophes as backticks, cut to size.
    const QString neu = feldtextsql(Wert(schluessel)).left(k->groesse);
    // A key that is empty once stored (blank, or only spaces) makes no copy and no message.
    if (neu.isEmpty()) return {};
    // For crops (kind 5) a duplicate is the same Art and Sorte, so one variety name may exist
    // under different crop kinds. Every other kind compares the key column alone. Both values are
    // passed as bound parameters.
    Datensatzgruppe doppelt =
        art == 5 ? db.abfrage(QStringLiteral("select * from \"%1\" where Art = ? and Sorte = ?").arg(t->name),
                              {fruchtart, neu})
                 : db.abfrage(QStringLiteral("select * from \"%1\" where \"%2\" = ?").arg(t->name, k->name), {neu});
    // Any matching row stops the copy, and the message names the column and the key in its stored
    // form.
    if (!doppelt.eof())
        return QStringLiteral("Es existiert bereits ein Datenfeld '") + k->name + QStringLiteral("' mit dem Inhalt '") +
               neu + QStringLiteral("'. Es wird deshalb keine Kopie angelegt.");
    Datensatzgruppe quelle = db.abfrage(QStringLiteral("select * from \"%1\" where ID = ?").arg(t->name), {Wert(id)});
    if (quelle.eof()) return {};
    // The source values are gathered before neu() moves the group to a new row. Counter columns
    // are left out so the new row gets its own ID.
    QList<QPair<QString, Wert>> werte;
    for (const Spalte& s : t->spalten)
        if (s.typ != Spaltentyp::Counter) werte.append({s.name, quelle.feld(s.name)});
    quelle.neu();
    for (const auto& [name, wert] : werte) quelle.setze(name, wert);
    // Set after the copied values so that the new key replaces the copied one.
    quelle.setze(k->name, neu);
    quelle.speichern();
    return {};
}

// Each row becomes one string with a tab after every field, the last one included, so three
// columns give three tabs per row.
Stammdatenliste stammdatenlistenzeilen(const Datenbank& db, int art) {
    const Stammart& a = stammart(art);
    const Tabelle* t = Katalog::tabelle(u(a.tabelle));
    Stammdatenliste l;
    if (!t) return l;
    Datensatzgruppe rs = db.abfrage(QStringLiteral("select * from \"%1\" order by %2").arg(t->name, u(a.sortierung)));
    QList<Spaltentyp> typen;
    for (int i = 0; i < rs.spaltenanzahl(); ++i) {
        l.spalten << rs.spaltenname(i);
        const Spalte* s = t->spalte(rs.spaltenname(i));
        // A column the catalog does not know is treated as text: left-aligned and written through
        // feldtextsql.
        const Spaltentyp typ = s ? s->typ : Spaltentyp::Text;
        typen << typ;
        // `rechts` holds one flag per column and marks the numeric types for right alignment.
        l.rechts << (typ == Spaltentyp::Short || typ == Spaltentyp::Long || typ == Spaltentyp::Counter ||
                     typ == Spaltentyp::Integer || typ == Spaltentyp::Currency || typ == Spaltentyp::Single ||
                     typ == Spaltentyp::Double);
    }
    for (; !rs.eof(); rs.naechsterDatensatz()) {
        QString zeile;
        for (int i = 0; i < rs.spaltenanzahl(); ++i) {
            const Wert w = rs.feld(i);
            // A null single is printed as 0 with two decimals, while a null currency value stays
            // empty. A currency 1234.5 prints as "1.234,50 €".
            if (typen[i] == Spaltentyp::Single)
                zeile += zahlformatieren(w.istNull() ? Wert(0) : w, 2);
            else if (typen[i] == Spaltentyp::Currency)
                zeile += w.istNull() ? QString() : waehrungsbetrag(w.zahl());
            else
                zeile += feldtextsql(w);
            zeile += QLatin1Char('\t');
        }
        l.zeilen << zeile;
    }
    return l;
}

// --- the list as the detail windows use it ----------------------------------------------------

// --- the window -------------------------------------------------------------------------------

V_Stammdaten::V_Stammdaten(QWidget* parent) : TevFenster(QStringLiteral("V_Stammdaten"), parent) {
    setWindowTitle(QStringLiteral("Die Stammdatenverwaltung"));
    // Only a title bar, with no close button, so the window is left through Schließen, which also
    // closes `db_`.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* haupt = new QVBoxLayout(this);

    opti_ = new QButtonGroup(this);
    auto* oben = new QHBoxLayout;
    // Button id k equals the kind index, so opti_->button(k) in laden, knoepfesperren and
    // artwechseln refers to arten[k].
    for (int k = 0; k < 8; ++k) {
        auto* b = new QPushButton(u(arten[k].knopf), this);
        b->setObjectName(QStringLiteral("opti(%1)").arg(k));
        b->setCheckable(true);
        // With autoDefault off, Enter in the dialog does not press whichever button has focus.
        b->setAutoDefault(false);
        opti_->addButton(b, k);
        oben->addWidget(b);
        // Clicking the kind already shown does nothing, because artwechseln returns early for the
        // same kind.
        connect(b, &QPushButton::clicked, this, [this, k] { artwechseln(k); });
    }
    haupt->addLayout(oben);

    li_ = new Raster(this);
    li_->setObjectName(QStringLiteral("li"));
    // `liste_` wraps the grid for the detail windows. laden registers it, and the destructor
    // unregisters it.
    liste_ = std::make_unique<Rasterliste>(li_);
    li_->setMinimumSize(760, 360);
    haupt->addWidget(li_);

    // Hidden at first. listen hands it to stammlisteuebergeben.
    meter_ = new QProgressBar(this);
    meter_->setObjectName(QStringLiteral("meter"));
    meter_->hide();
    haupt->addWidget(meter_);

    auto* unten = new QHBoxLayout;
    // Captures `unten` by reference, so it is only usable while the constructor runs.
    auto knopf = [&](const QString& name, const QString& text, void (V_Stammdaten::*aktion)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        unten->addWidget(b);
        connect(b, &QPushButton::clicked, this, aktion);
        return b;
    };
    QPushButton* neu = knopf(QStringLiteral("neu"), QStringLiteral("&Neu"), &V_Stammdaten::neu);
    QPushButton* aendern = knopf(QStringLiteral("ändern"), QStringLiteral("&Ändern"), &V_Stammdaten::aendern);
    // Kept outside `knoepfe_`, so knoepfesperren never disables the copy button.
    kopieren_ = knopf(QStringLiteral("kopieren"), QStringLiteral("&Kopie"), &V_Stammdaten::kopieren);
    QPushButton* loeschen = knopf(QStringLiteral("löschen"), QStringLiteral("&Löschen"), &V_Stammdaten::loeschen);
    QPushButton* listen =
        knopf(QStringLiteral("comlisten"), QStringLiteral("Stammdaten listen"), &V_Stammdaten::listen);
    // Opens the import window by name. knoepfesperren enables it only when that window is
    // registered.
    import_ = new QPushButton(QStringLiteral("Stammdaten-Import"), this);
    import_->setObjectName(QStringLiteral("comdta"));
    import_->setAutoDefault(false);
    unten->addWidget(import_);
    connect(import_, &QPushButton::clicked, this,
            [this] { fensteroeffnen(QStringLiteral("V_Stammdaten_Import"), this); });
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("comhilfe"));
    hilfe->setAutoDefault(false);
    unten->addWidget(hilfe);
    connect(hilfe, &QPushButton::clicked, this, [this] { hilfezeigen(QStringLiteral("V_Stammdaten"), this); });
    auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    schliessen->setObjectName(QStringLiteral("cmdschließen"));
    schliessen->setAutoDefault(false);
    unten->addWidget(schliessen);
    connect(schliessen, &QPushButton::clicked, this, [this] {
        // The database is closed before the dialog is accepted.
        db_.schliessen();
        accept();
    });
    haupt->addLayout(unten);
    // The order matters: knoepfesperren treats entries 0 and 1 as Neu and Ändern.
    knoepfe_ = {neu, aendern, loeschen, listen, hilfe, schliessen};

    // The actions are indexed 0 to 3 for the row commands, 4 for the separator and 5 to 12 for the
    // kinds. knoepfesperren relies on this layout.
    popupliste_ = new QMenu(QStringLiteral("Liste"), this);
    popupliste_->setObjectName(QStringLiteral("popupliste"));
    const QStringList poptexte = {QStringLiteral("&Neu"), QStringLiteral("&Ändern"), QStringLiteral("&Kopieren"),
                                  QStringLiteral("&Löschen")};
    void (V_Stammdaten::*popaktionen[])() = {&V_Stammdaten::neu, &V_Stammdaten::aendern, &V_Stammdaten::kopieren,
                                             &V_Stammdaten::loeschen};
    for (int i = 0; i < 4; ++i) {
        QAction* a = popupliste_->addAction(poptexte[i]);
        a->setObjectName(QStringLiteral("popzeile(%1)").arg(i));
        connect(a, &QAction::triggered, this, popaktionen[i]);
    }
    popupliste_->addSeparator()->setObjectName(QStringLiteral("popzeile(4)"));
    for (int k = 0; k < 8; ++k) {
        QAction* a = popupliste_->addAction(u(arten[k].popup));
        a->setObjectName(QStringLiteral("popzeile(%1)").arg(5 + k));
        connect(a, &QAction::triggered, this, [this, k] { artwechseln(k); });
    }

    connect(li_, &Raster::doppelgeklickt, this, &V_Stammdaten::aendern);
    connect(li_, &Raster::mausgeklickt, this, [this](int knopf) {
        // Only a click reported as 2 opens the menu, and it opens at the mouse position.
        if (knopf == 2) popupliste_->popup(QCursor::pos());
    });
    connect(li_, &Raster::spaltenbreitegeaendert, this, [this](int spalte, int breite) {
        // A column is never narrower than 25; each kind keeps its own widths.
        if (breite < 25) li_->setzespaltenbreite(spalte, 25);
        // Widths are saved under the kind number plus "li", for example "3li" for fertilisers.
        // stammdatenlesen loads them again.
        li_->breitenspeichern(QStringLiteral("%1li").arg(tabellenart));
    });
}

V_Stammdaten::~V_Stammdaten() {
    // The shared pointer is cleared only while it still points to this window's list, so a
    // registration made elsewhere since then is kept.
    if (stammdatenliste() == liste_.get()) stammdatenlistesetzen(nullptr);
}

Stammliste* V_Stammdaten::liste() const { return liste_.get(); }

// The five kinds built in code always count as present. The others count only when their window
// name is registered with the window openers.
bool V_Stammdaten::detailfensterda(int art) const {
    switch (art) {
        case 0:
        case 1:
        case 2:
        case 6:
        case 7:
            return true;
        default:
            return fensteroeffnerda(u(stammart(art).fenster));
    }
}

void V_Stammdaten::laden() {
    steuerelementeeinrichten();
    // A stored kind outside 0..7 is pulled into range, for example 9 becomes 7.
    tabellenart = std::clamp(tabellenart, 0, 7);
    opti_->button(tabellenart)->setChecked(true);
    // Opened before stammdatenlesen, which hands `db_` to the list and queries it.
    db_ = Datenbank::oeffnen(datenbankpfad);
    stammdatenlistesetzen(liste_.get());
    stammdatenlesen();
}

// Rereads on every activation, so changes saved in a detail window show up after it closes.
void V_Stammdaten::aktivieren() { stammdatenlesen(); }

void V_Stammdaten::knoepfesperren(bool gesperrt) {
    for (int k = 0; k < 8; ++k) {
        // A kind whose window is not registered with the window openers stays off.
        const bool da = detailfensterda(k) || k == tabellenart;
        opti_->button(k)->setEnabled(!gesperrt && da);
    }
    const auto aktionen = popupliste_->actions();
    // The kind entries of the popup follow only whether a window is present and ignore `gesperrt`.
    for (int k = 0; k < 8; ++k) aktionen.value(5 + k)->setEnabled(detailfensterda(k));
    for (QPushButton* b : knoepfe_) b->setEnabled(!gesperrt);
    // After everything is enabled, Neu and Ändern (button and menu) are switched off again for a
    // kind without a window. Kopie and Löschen are not affected.
    if (!gesperrt) {
        const bool fenster = detailfensterda(tabellenart);
        knoepfe_[0]->setEnabled(fenster);
        knoepfe_[1]->setEnabled(fenster);
        aktionen.value(0)->setEnabled(fenster);
        aktionen.value(1)->setEnabled(fenster);
    }
    import_->setEnabled(fensteroeffnerda(QStringLiteral("V_Stammdaten_Import")));
}

void V_Stammdaten::stammdatenlesen() {
    Sanduhr sanduhr;
    knoepfesperren(true);
    const Stammart& a = stammart(tabellenart);
    // The list gets its source before the grid is rebound, so detail windows read the table of the
    // current kind.
    liste_->setzequelle(db_, u(a.tabelle));
    // Drawing is paused while the grid is cleared and refilled, and resumes after the widths are
    // loaded.
    li_->zeichnenaussetzen();
    li_->leeren(true);
    try {
        const Tabelle* t = Katalog::tabelle(u(a.tabelle));
        if (t)
            li_->binden(db_.abfrage(QStringLiteral("select * from \"%1\" order by %2").arg(t->name, u(a.sortierung))));
    } catch (const DatenbankFehler& f) {
        // A failing query leaves the grid empty and shows the message. Widths are still loaded and
        // the buttons unlocked.
        meldung(f.text());
    }
    li_->breitenladen(QStringLiteral("%1li").arg(tabellenart));
    li_->zeichnenfortsetzen();
    knoepfesperren(false);
    sanduhr.beenden();
}

void V_Stammdaten::artwechseln(int art) {
    // The same kind and values outside 0..7 are ignored. Otherwise the button is checked first,
    // which also covers a change made through the popup.
    if (art == tabellenart || art < 0 || art > 7) return;
    opti_->button(art)->setChecked(true);
    tabellenart = art;
    stammdatenlesen();
}

void V_Stammdaten::detailfensteroeffnen() {
    switch (tabellenart) {
        case 0: {
            // The detail window lives on the stack for as long as the modal call lasts and reads
            // the marked row through `liste_`.
            V_Stammdaten_Personal w(liste_.get(), this);
            w.laden();
            zeigemodal(&w, this);
            break;
        }
        case 1: {
            V_Stammdaten_Fahrzeug w(liste_.get(), this);
            w.laden();
            zeigemodal(&w, this);
            break;
        }
        case 2: {
            V_Stammdaten_Maschine w(liste_.get(), this);
            w.laden();
            zeigemodal(&w, this);
            break;
        }
        case 6: {
            V_Stammdaten_Arbeitsart w(liste_.get(), this);
            w.laden();
            zeigemodal(&w, this);
            break;
        }
        case 7: {
            V_Stammdaten_Paechter w(liste_.get(), this);
            w.laden();
            zeigemodal(&w, this);
            break;
        }
        default:
            // Kinds 3, 4 and 5 are opened by window name.
            fensteroeffnen(u(stammart(tabellenart).fenster), this);
            break;
    }
}

void V_Stammdaten::neu() {
    if (!detailfensterda(tabellenart)) return;
    // The mode is set before the window is built, and `tabellenart` picks which window opens.
    bearbeitungsmodus = QStringLiteral("Neu");
    detailfensteroeffnen();
}

void V_Stammdaten::aendern() {
    if (!detailfensterda(tabellenart)) return;
    bearbeitungsmodus = QStringLiteral("Ändern");
    // A current row of 0 counts as nothing marked.
    if (li_->aktuellezeile() == 0) {
        meldung(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten."));
        return;
    }
    detailfensteroeffnen();
}

// Unlike neu and aendern, copying does not require a detail window for the kind.
void V_Stammdaten::kopieren() {
    const int r = li_->aktuellezeile();
    if (r == 0) {
        meldung(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, von dem eine Kopie erstellt werden soll!"));
        return;
    }
    const Stammart& a = stammart(tabellenart);
    const QString antwort = eingabefeld(
        QStringLiteral("Bitte geben Sie die Bezeichung für den neuen Inhalt des Datenfeldes '") + u(a.schluessel) +
        QStringLiteral("' ein. Die restlichen Daten werden aus dem markierten Datensatz übernommen.") + zeilenumbruch +
        zeilenumbruch +
        QStringLiteral(
            "Wenn Sie nichts eintragen oder abbrechen, wird keine Kopie des markierten Datensatzes angelegt."));
    // A blank answer or a cancel makes no copy. stammsatzkopieren checks the stored form again.
    if (feldtext(Wert(antwort)).isEmpty()) return;
    try {
        // The source is found by the ID cell of the marked row. The Art cell is passed for the
        // crop check.
        const QString m = stammsatzkopieren(db_, tabellenart, li_->zelle(QStringLiteral("ID"), r).toLongLong(), antwort,
                                            feldtext(Wert(li_->zelle(QStringLiteral("Art"), r))));
        if (!m.isEmpty()) meldung(m);
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
    // Rereads after every outcome, including a duplicate message or a database error.
    stammdatenlesen();
}

void V_Stammdaten::loeschen() {
    const int r = li_->aktuellezeile();
    if (r == 0) {
        meldung(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie löschen möchten."));
        return;
    }
    // Only an explicit Ja deletes. The row is removed through the grid, without a reread.
    if (loeschenbestaetigen() != Antwort::Ja) return;
    li_->zeileloeschen(r);
}

void V_Stammdaten::listen() {
    Stammdatenliste l;
    try {
        l = stammdatenlistenzeilen(db_, tabellenart);
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
        return;
    }
    // An empty table is reported instead of printing an empty list.
    if (l.zeilen.isEmpty()) {
        meldung(QStringLiteral("Es wurden keine Stammdaten in der aktuellen Auswahl gefunden!"));
        return;
    }
    stammlisteuebergeben(l, meter_, this);
}
