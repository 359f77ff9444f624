/*
 * Shows rows of cells in a table view, either free rows added one at a time or the records of a
 * bound Datensatzgruppe, and lets callers read, edit, sort, mark and delete them by 1-based row
 * and column numbers. RasterModell keeps a vector of Zeile entries: a bound row holds only its
 * position in the set and reads its cells from there until something copies them into the row's
 * own cells. Raster wraps the model in a QTableView and lets RasterDelegat run a check before an
 * edited text is written. It also keeps the marked rows in the order they were marked, rebuilding
 * their row numbers lazily whenever rows shift.
 */
#include "platform/raster.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QStringTokenizer>
#include <QStyledItemDelegate>
#include <algorithm>
#include <numeric>

#include "platform/dialoge.h"

namespace {

// Orders two cells as the grid's sort does: empty first, then numbers by value, dates by date,
// everything else in the German text order. Unbound cells hold text, so a text that reads as a
// date or a German number is compared as one.
enum class Sortart { Leer, Zahl, Datum, Text };

// The art is compared first, in enum order. zahl holds a number or the Julian day of a date, so
// both compare as doubles, and text is filled only for Text.
struct Sortschluessel {
    Sortart art = Sortart::Leer;
    double zahl = 0;
    std::u32string text;  // the German sort key of a text
};

// `typisiert`: the value comes from the table with its type, so a text stays a text.
Sortschluessel sortschluessel(const Wert& w, bool typisiert) {
    // A null value, or a text that is blank after trimming, stays Leer, which sorts before
    // everything else.
    Sortschluessel k;
    if (w.istNull()) return k;
    if (w.istZahl() || w.istDatum()) {
        k.art = w.istZahl() ? Sortart::Zahl : Sortart::Datum;
        k.zahl = w.zahl();
        return k;
    }
    const QString t = w.text().trimmed();
    if (t.isEmpty()) return k;
    // Only a text that starts like a number can be a date or a number.
    const QChar c = t.front();
    // For bound data the value is typed, so this test fails and a text that merely looks like a
    // number still sorts as text.
    if (!typisiert && (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char(','))) {
        static const QRegularExpression datum(QStringLiteral("^\\d{1,2}\\.\\d{1,2}\\.\\d{4}$"));
        if (datum.match(t).hasMatch()) {
            const QDate d = datumausText(t);
            // When datumausText gives no valid date, the text is still tried as a number below,
            // and sorts as text if that also fails.
            if (d.isValid()) {
                k.art = Sortart::Datum;
                k.zahl = static_cast<double>(d.toJulianDay());
                return k;
            }
        }
        double d = 0;
        if (deutschezahl(t, d)) {
            k.art = Sortart::Zahl;
            k.zahl = d;
            return k;
        }
    }
    k.art = Sortart::Text;
    k.text = deutschsortschluessel(w.text());
    return k;
}

// This is a strict weak order as stable_sort needs it: two Leer keys are equal, so empty cells
// keep their previous order among themselves.
bool kleiner(const Sortschluessel& a, const Sortschluessel& b) {
    if (a.art != b.art) return a.art < b.art;
    if (a.art == Sortart::Leer) return false;
    if (a.art == Sortart::Text) return a.text < b.text;
    return a.zahl < b.zahl;
}

// Maps a button to the value sent with mausgeklickt. Any other button gives 0, and then no signal
// is sent.
int mausknopf(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

RasterModell::RasterModell(QObject* eltern) : QAbstractTableModel(eltern) {}

// Rows always go. With auchspalten the columns, the bound set and the bound flag go too, so
// afterwards new rows are free rows. A single reset tells the views that everything changed.
void RasterModell::leeren(bool auchspalten) {
    beginResetModel();
    zeilen_.clear();
    if (auchspalten) {
        spalten_.clear();
        satz_ = Datensatzgruppe();
        gebunden_ = false;
    }
    endResetModel();
}

// Returns the new column's 1-based number. Each free row gets one more empty cell, so free rows
// keep one cell per column; bound rows read from the set and are left alone.
int RasterModell::spalteanfuegen(const QString& schluessel, const QString& ueberschrift, Qt::Alignment ausrichtung) {
    const int n = spaltenanzahl();
    beginInsertColumns(QModelIndex(), n, n);
    spalten_.push_back({schluessel, ueberschrift, ausrichtung, 0});
    for (auto& z : zeilen_)
        if (!z.imsatz) z.zellen.resize(spalten_.size());
    endInsertColumns();
    return n + 1;
}

// Adds unnamed columns until there are at least anzahl of them; it never removes any.
void RasterModell::spaltensichern(int anzahl) {
    while (spaltenanzahl() < anzahl) spalteanfuegen(QString(), QString());
}

// Example: "a\tb\t" splits into "a", "b" and "", and the trailing empty piece is dropped, which
// leaves two cells. "a\t\tb" keeps its empty middle cell, giving three.
void RasterModell::zeileanfuegen(const QString& tabgetrennt) {
    std::vector<QStringView> zellen;
    for (QStringView z : QStringTokenizer(tabgetrennt, QLatin1Char('\t'))) zellen.push_back(z);
    if (zellen.empty()) zellen.emplace_back();                              // an empty row is one empty cell
    if (zellen.size() > 1 && zellen.back().isEmpty()) zellen.pop_back();  // the trailing TAB
    zellenaufnehmen(zellen);
}

void RasterModell::zeileanfuegen(const QStringList& zellen) {
    // The views point into the list's strings, which outlive the call, and they are used before it
    // returns.
    zellenaufnehmen(std::vector<QStringView>(zellen.begin(), zellen.end()));
}

// When the row has more cells than there are columns, the columns are added first, so the column
// insert finishes before the row insert begins. Empty pieces keep the default Wert.
void RasterModell::zellenaufnehmen(const std::vector<QStringView>& zellen) {
    spaltensichern(static_cast<int>(zellen.size()));
    const int n = zeilenanzahl();
    beginInsertRows(QModelIndex(), n, n);
    Zeile z;
    z.zellen.resize(spalten_.size());
    for (size_t i = 0; i < zellen.size(); ++i)
        if (!zellen[i].isEmpty()) z.zellen[i] = Wert::ausansicht(zellen[i]);
    zeilen_.push_back(std::move(z));
    endInsertRows();
}

// Each field name serves as both key and heading. Columns get no alignment of their own, so data()
// aligns each cell by its value's type.
void RasterModell::binden(const Datensatzgruppe& satz) {
    beginResetModel();
    satz_ = satz;
    gebunden_ = true;
    spalten_.clear();
    zeilen_.clear();
    const int n = satz_.spaltenanzahl();
    spalten_.reserve(n);
    for (int i = 0; i < n; ++i) spalten_.push_back({satz_.spaltenname(i), satz_.spaltenname(i), {}, 0});
    // Every record of the set, deleted ones skipped; positions address the set's own rows.
    if (satz_.anzahl() > 0) {
        // The whole set is walked from its first record; anzahl() is used only to reserve space.
        satz_.ersterDatensatz();
        zeilen_.reserve(satz_.anzahl());
        while (!satz_.eof()) {
            Zeile z;
            z.satzposition = satz_.position();
            z.imsatz = true;
            zeilen_.push_back(std::move(z));
            satz_.naechsterDatensatz();
        }
    }
    endResetModel();
}

// Returns the new 1-based row number, or 0 when storing fails. Without a bound set, an empty row
// is added and each value is set by column key as text; a key that no column has sets nothing,
// because setzezelle rejects column 0.
int RasterModell::neuezeile(const QList<QPair<QString, Wert>>& werte) {
    if (!gebunden_) {
        zeileanfuegen(QStringList());
        for (const auto& p : werte) setzezelle(zeilenanzahl(), p.first, p.second.text());
        return zeilenanzahl();
    }
    // Creating, filling and storing the record happen in one try block. On a DatenbankFehler the
    // new record is abandoned, the message is shown and no row is added.
    try {
        satz_.neu();
        for (const auto& p : werte) satz_.setze(p.first, p.second);
        satz_.speichern();
    } catch (const DatenbankFehler& f) {
        satz_.abbrechen();
        meldung(f.text());
        return 0;
    }
    // A stored new record joins the set at its end.
    Zeile z;
    satz_.letzterDatensatz();
    z.satzposition = satz_.position();
    z.imsatz = true;
    const int n = zeilenanzahl();
    beginInsertRows(QModelIndex(), n, n);
    zeilen_.push_back(std::move(z));
    endInsertRows();
    return n + 1;
}

// The key match ignores case and the first match wins. The result is 1-based, and 0 means not
// found, which every 1-based caller treats as out of range.
int RasterModell::spaltennummer(const QString& schluessel) const {
    for (size_t i = 0; i < spalten_.size(); ++i)
        if (spalten_[i].schluessel.compare(schluessel, Qt::CaseInsensitive) == 0) return static_cast<int>(i) + 1;
    return 0;
}

// Takes a 0-based column. A bound row reads the value stored in the set at its position. A free
// row that is asked for a column past its cells gets a shared empty Wert, so the returned
// reference is always valid.
const Wert& RasterModell::zellwert(const Zeile& z, int spalte) const {
    static const Wert leer;
    if (z.imsatz) return satz_.gespeichert(z.satzposition, spalte);
    return spalte < static_cast<int>(z.zellen.size()) ? z.zellen[spalte] : leer;
}

// Copies a bound row's stored values into its own cells and marks it free, so zeileauffrischen can
// overwrite cells without touching the set. satzposition stays, so writes still reach the record.
// Does nothing for a row that is already free.
void RasterModell::zelleneigen(Zeile& z) {
    if (!z.imsatz) return;
    z.zellen.resize(spalten_.size());
    for (size_t i = 0; i < z.zellen.size(); ++i) z.zellen[i] = satz_.gespeichert(z.satzposition, static_cast<int>(i));
    z.imsatz = false;
}

// Both arguments are 1-based. Anything out of range gives an empty Wert rather than failing.
Wert RasterModell::wert(int zeile, int spalte) const {
    if (zeile < 1 || zeile > zeilenanzahl() || spalte < 1 || spalte > spaltenanzahl()) return {};
    return zellwert(zeilen_[zeile - 1], spalte - 1);
}

QString RasterModell::zelle(int zeile, int spalte) const { return wert(zeile, spalte).text(); }

QString RasterModell::zelle(int zeile, const QString& schluessel) const {
    return zelle(zeile, spaltennummer(schluessel));
}

// spalte is 1-based and already checked by the caller. Without a bound set the value simply
// replaces the cell. With one, the record at the row's position is edited and stored under the
// column's key; on a DatenbankFehler the edit is abandoned, the message shown and false returned,
// and the cell keeps its old value.
bool RasterModell::schreiben(Zeile& z, int spalte, const Wert& w) {
    if (!gebunden_) {
        z.zellen[spalte - 1] = w;
        return true;
    }
    try {
        satz_.gehezu(z.satzposition);
        satz_.bearbeiten();
        satz_.setze(spalten_[spalte - 1].schluessel, w);
        satz_.speichern();
    } catch (const DatenbankFehler& f) {
        satz_.abbrechen();
        meldung(f.text());
        return false;
    }
    // Show what the table holds now (a date typed as text comes back as a date).
    if (!z.imsatz) {
        satz_.gehezu(z.satzposition);
        for (int i = 0; i < spaltenanzahl(); ++i) z.zellen[i] = i < satz_.spaltenanzahl() ? satz_.feld(i) : Wert();
    }
    return true;
}

// An empty text is stored as the default Wert and anything else as text. The whole row is reported
// changed because a bound store rewrites all of a copied row's cells.
bool RasterModell::setzezelle(int zeile, int spalte, const QString& text) {
    if (zeile < 1 || zeile > zeilenanzahl() || spalte < 1 || spalte > spaltenanzahl()) return false;
    Zeile& z = zeilen_[zeile - 1];
    const Wert w = text.isEmpty() ? Wert() : Wert(text);
    if (!schreiben(z, spalte, w)) return false;
    emit dataChanged(index(zeile - 1, 0), index(zeile - 1, spaltenanzahl() - 1));
    return true;
}

bool RasterModell::setzezelle(int zeile, const QString& schluessel, const QString& text) {
    return setzezelle(zeile, spaltennummer(schluessel), text);
}

// Copies the current record of satz into the row by matching field names to column keys. Unmatched
// fields are skipped and unmatched columns keep their values. The row becomes free first, so it
// stops reading from the bound set. Nothing happens when satz is at eof.
void RasterModell::zeileauffrischen(int zeile, const Datensatzgruppe& satz) {
    if (zeile < 1 || zeile > zeilenanzahl() || satz.eof()) return;
    Zeile& z = zeilen_[zeile - 1];
    zelleneigen(z);
    z.zellen.resize(spalten_.size());
    for (int i = 0; i < satz.spaltenanzahl(); ++i)
        if (const int s = spaltennummer(satz.spaltenname(i)); s > 0) z.zellen[s - 1] = satz.feld(i);
    emit dataChanged(index(zeile - 1, 0), index(zeile - 1, spaltenanzahl() - 1));
}

// With a bound set the record is deleted first, and if that throws the row stays in the grid.
// Otherwise the row is removed from the grid.
bool RasterModell::zeileloeschen(int zeile) {
    if (zeile < 1 || zeile > zeilenanzahl()) return false;
    if (gebunden_) {
        try {
            satz_.gehezu(zeilen_[zeile - 1].satzposition);
            satz_.loeschen();
        } catch (const DatenbankFehler& f) {
            meldung(f.text());
            return false;
        }
    }
    zeileausblenden(zeile);
    return true;
}

// Removes the row from the grid only; a bound set keeps its record.
void RasterModell::zeileausblenden(int zeile) {
    if (zeile < 1 || zeile > zeilenanzahl()) return;
    beginRemoveRows(QModelIndex(), zeile - 1, zeile - 1);
    zeilen_.erase(zeilen_.begin() + (zeile - 1));
    endRemoveRows();
}

// zustand is stored on this column and every other column's state is reset to 0. Only 1
// (ascending) and 2 (descending) reorder the rows; any other value changes just the header state.
void RasterModell::sortieren(int spalte, int zustand) {
    if (spalte < 1 || spalte > spaltenanzahl()) return;
    for (auto& s : spalten_) s.sortierung = 0;
    spalten_[spalte - 1].sortierung = zustand;
    emit headerDataChanged(Qt::Horizontal, 0, spaltenanzahl() - 1);
    if (zustand != 1 && zustand != 2) return;

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const int n = zeilenanzahl();
    // Keys are computed once per row, so each comparison is cheap. The gebunden_ flag decides
    // whether texts may be read as numbers or dates.
    std::vector<Sortschluessel> schluessel(n);
    for (int i = 0; i < n; ++i) {
        schluessel[i] = sortschluessel(zellwert(zeilen_[i], spalte - 1), gebunden_);
    }
    std::vector<int> ordnung(n);
    std::iota(ordnung.begin(), ordnung.end(), 0);
    // stable_sort keeps rows with equal keys in their previous order. Descending swaps the
    // arguments instead of reversing the result, so ties keep that order as well.
    std::stable_sort(ordnung.begin(), ordnung.end(), [&](int a, int b) {
        return zustand == 1 ? kleiner(schluessel[a], schluessel[b]) : kleiner(schluessel[b], schluessel[a]);
    });
    // neueplatz maps each old row index to its new one. Example: ordnung [2,0,1] gives
    // neueplatz[2]=0, neueplatz[0]=1 and neueplatz[1]=2.
    std::vector<int> neueplatz(n);
    std::vector<Zeile> neu;
    neu.reserve(n);
    for (int i = 0; i < n; ++i) {
        neueplatz[ordnung[i]] = i;
        neu.push_back(std::move(zeilen_[ordnung[i]]));
    }
    zeilen_ = std::move(neu);
    // Persistent indexes, such as the current index and the marked rows that Raster holds, move to
    // their rows' new places before layoutChanged, so the current row and the marks follow their
    // rows.
    const QModelIndexList alt = persistentIndexList();
    QModelIndexList neuindex;
    neuindex.reserve(alt.size());
    for (const QModelIndex& i : alt) neuindex.append(index(neueplatz[i.row()], i.column()));
    changePersistentIndexList(alt, neuindex);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int RasterModell::rowCount(const QModelIndex& eltern) const { return eltern.isValid() ? 0 : zeilenanzahl(); }
int RasterModell::columnCount(const QModelIndex& eltern) const { return eltern.isValid() ? 0 : spaltenanzahl(); }

// Display and edit both use the value's text. For alignment, a column's own setting wins; without
// one, numbers go right and everything else left, and all cells are centered vertically.
QVariant RasterModell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || index.row() >= zeilenanzahl() || index.column() >= spaltenanzahl()) return {};
    const Wert& w = zellwert(zeilen_[index.row()], index.column());
    switch (rolle) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return w.text();
        case Qt::TextAlignmentRole: {
            Qt::Alignment a = spalten_[index.column()].ausrichtung;
            if (!a) a = w.istZahl() ? Qt::AlignRight : Qt::AlignLeft;
            return QVariant::fromValue(a | Qt::AlignVCenter);
        }
        default:
            return {};
    }
}

// Only the edit role on an editable grid is accepted. The position is converted to 1-based for
// setzezelle, which can still refuse when a bound store fails.
bool RasterModell::setData(const QModelIndex& index, const QVariant& wert, int rolle) {
    if (rolle != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable)) return false;
    return setzezelle(index.row() + 1, index.column() + 1, wert.toString());
}

// Vertical headers number the rows from 1.
QVariant RasterModell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    if (richtung == Qt::Horizontal && abschnitt >= 0 && abschnitt < spaltenanzahl()) {
        if (rolle == Qt::DisplayRole) return spalten_[abschnitt].ueberschrift;
        if (rolle == Qt::TextAlignmentRole)
            return QVariant::fromValue(
                (spalten_[abschnitt].ausrichtung ? spalten_[abschnitt].ausrichtung : Qt::AlignLeft) | Qt::AlignVCenter);
        return {};
    }
    if (richtung == Qt::Vertical && rolle == Qt::DisplayRole && abschnitt >= 0 && abschnitt < zeilenanzahl())
        return abschnitt + 1;
    return {};
}

Qt::ItemFlags RasterModell::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // bearbeitbar_ switches editing on or off for all cells at once.
    if (bearbeitbar_) f |= Qt::ItemIsEditable;
    return f;
}

// ---------------------------------------------------------------------------------------------

// Runs the grid's validation before an edited cell is taken; a refused text keeps the editor
// open. Esc still abandons the edit (the base class handles it).
class RasterDelegat : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Gets the 1-based column and the text. It may change the text, which is then written back
    // into the editor; returning false refuses it.
    Raster::Pruefung pruefung;

    // True when the editor's text may be taken (the check may have replaced it).
    bool pruefe(QWidget* editor) const {
        // When no check is set, or the editor is not a line edit, the text always passes.
        auto* feld = qobject_cast<QLineEdit*>(editor);
        if (!pruefung || !feld) return true;
        // The message of a refusal takes the focus; that is no second leaving of the cell.
        if (imPruefen_) return false;
        QString text = feld->text();
        imPruefen_ = true;
        const bool ok = pruefung(feld->property("rasterspalte").toInt(), text);
        imPruefen_ = false;
        if (!ok) return false;
        feld->setText(text);
        return true;
    }

    // The current row is tinted, so it shows apart from the marked rows.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        auto* raster = qobject_cast<const Raster*>(parent());
        // A selected cell keeps its selection colours; only an unselected cell of the current row
        // gets the fixed tint.
        if (raster && !(option->state & QStyle::State_Selected) && index.row() + 1 == raster->aktuellezeile())
            option->backgroundBrush = QColor(255, 246, 196);
    }

    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* w = QStyledItemDelegate::createEditor(eltern, option, index);
        // Tags the editor with its 1-based column so that pruefe can pass the column to the check.
        if (w) w->setProperty("rasterspalte", index.column() + 1);
        return w;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* modell, const QModelIndex& index) const override {
        // geprueft_ marks an editor that the event filter has already checked for this ending, so
        // the check does not run twice. A refused text writes nothing.
        if (editor != geprueft_ && !pruefe(editor)) return;
        geprueft_ = nullptr;
        auto* feld = qobject_cast<QLineEdit*>(editor);
        // A line edit's text is written directly, so the checked and possibly rewritten text is
        // what reaches the model.
        if (feld)
            modell->setData(index, feld->text(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, modell, index);
    }

protected:
    // Return, Enter, Tab and Backtab end the edit. A focus-out ends it too, unless another window
    // or a popup takes the focus. A refused ending is swallowed, so the base filter neither
    // commits nor closes the editor.
    bool eventFilter(QObject* objekt, QEvent* e) override {
        auto* editor = qobject_cast<QWidget*>(objekt);
        if (editor && pruefung) {
            bool abschluss = false;
            if (e->type() == QEvent::KeyPress) {
                const int k = static_cast<QKeyEvent*>(e)->key();
                abschluss = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab;
            } else if (e->type() == QEvent::FocusOut) {
                // Another window (a message) taking the focus does not leave the cell.
                const auto grund = static_cast<QFocusEvent*>(e)->reason();
                abschluss = grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason;
            }
            if (abschluss) {
                if (!pruefe(editor)) {
                    // After a refused focus-out, the focus is given back through a queued call,
                    // once the current focus change has finished.
                    if (e->type() == QEvent::FocusOut)
                        QMetaObject::invokeMethod(
                            editor, [editor] { editor->setFocus(); }, Qt::QueuedConnection);
                    return true;  // refused: the cell stays open
                }
                // setModelData, which the base filter triggers for this same ending, sees this
                // editor and skips a second check.
                geprueft_ = editor;
            }
        }
        return QStyledItemDelegate::eventFilter(objekt, e);
    }

private:
    // QPointer becomes null when its editor is destroyed, so it cannot match a later editor. Both
    // members are mutable because const overrides set them.
    mutable QPointer<QWidget> geprueft_;
    mutable bool imPruefen_ = false;
};

// ---------------------------------------------------------------------------------------------

Raster::Raster(QWidget* eltern)
    : QTableView(eltern), modell_(new RasterModell(this)), delegat_(new RasterDelegat(this)) {
    setModel(modell_);
    setItemDelegate(delegat_);
    // Clicks select whole rows, and ExtendedSelection lets Ctrl and Shift extend the marking.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Editing starts on a double-click, on the platform's edit key or on any typed key.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSortingEnabled(false);  // the grid sorts itself, with its own sort states
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setHighlightSections(false);
    // Rows have a fixed height derived from the font's height.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setWordWrap(false);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &Raster::kopfgeklickt);
    // Only widths the user drags are reported. setzespaltenbreite and breiteanpassen raise
    // breitenintern_ around their own resizes.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int abschnitt, int, int neu) {
        if (!breitenintern_) emit spaltenbreitegeaendert(abschnitt + 1, neu);
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &Raster::markierungaendern);
    // The viewport is repainted because the current-row tint moves with the current row.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        viewport()->update();
        emit auswahlgeaendert();
    });
    // A reset drops every row, so the marked list is emptied and the cached order rebuilt on its
    // next use.
    connect(modell_, &QAbstractItemModel::modelReset, this, [this] {
        markiert_.clear();
        reihenfolgegueltig_ = false;
    });
    connect(modell_, &QAbstractItemModel::rowsRemoved, this, [this] {
        // Removed rows leave invalid persistent indexes behind, and those are dropped here.
        markiert_.removeIf([](const QPersistentModelIndex& i) { return !i.isValid(); });
        reihenfolgegueltig_ = false;
    });
    // Rows that move (a sort, an insert) change the row numbers of the marked rows.
    connect(modell_, &QAbstractItemModel::rowsInserted, this, [this] { reihenfolgegueltig_ = false; });
    connect(modell_, &QAbstractItemModel::rowsMoved, this, [this] { reihenfolgegueltig_ = false; });
    connect(modell_, &QAbstractItemModel::layoutChanged, this, [this] { reihenfolgegueltig_ = false; });
}

Raster::~Raster() = default;

void Raster::leeren(bool auchspalten) {
    // Clearing the model empties markiert_ through the reset handler, so listeners are told only
    // when there were marks to lose.
    const bool hattemarken = !markiert_.isEmpty();
    modell_->leeren(auchspalten);
    if (hattemarken) emit auswahlgeaendert();
}

// A negative breite keeps the default width.
int Raster::spalteanfuegen(const QString& schluessel, const QString& ueberschrift, Qt::Alignment ausrichtung,
                           int breite) {
    const int n = modell_->spalteanfuegen(schluessel, ueberschrift, ausrichtung);
    if (breite >= 0) setzespaltenbreite(n, breite);
    return n;
}

void Raster::binden(const Datensatzgruppe& satz) { modell_->binden(satz); }

// Makes the cell current without changing the marks, then opens its editor.
void Raster::zelleoeffnen(int zeile, int spalte) {
    if (zeile < 1 || zeile > zeilenanzahl() || spalte < 1 || spalte > spaltenanzahl()) return;
    const QModelIndex i = modell_->index(zeile - 1, spalte - 1);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    edit(i);
}

int Raster::aktuellezeile() const {
    const QModelIndex i = selectionModel()->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

// A row out of range clears the current index. Otherwise the current column is kept but clamped to
// the last column; for example, current column index 5 with three columns gives index 2. Scrolling
// is skipped while painting is suspended.
void Raster::setzeaktuellezeile(int zeile) {
    if (zeile < 1 || zeile > zeilenanzahl()) {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const int spalte = std::max(0, selectionModel()->currentIndex().column());
    const QModelIndex i = modell_->index(zeile - 1, std::min(spalte, std::max(0, spaltenanzahl() - 1)));
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    if (updatesEnabled()) scrollTo(i);
}

// Every condition must match under deutschvergleich, and an unknown column key returns 0 at once.
// The first matching row becomes current and is returned, or 0 when none matches. With no
// conditions, row 1 matches whenever the grid has rows.
int Raster::findeersten(const QList<QPair<QString, QString>>& bedingungen) {
    QList<int> spalten;
    for (const auto& b : bedingungen) {
        const int s = spaltennummer(b.first);
        if (s == 0) return 0;
        spalten.append(s);
    }
    for (int z = 1; z <= zeilenanzahl(); ++z) {
        bool gleich = true;
        for (int i = 0; i < bedingungen.size() && gleich; ++i)
            gleich = deutschvergleich(modell_->zelle(z, spalten[i]), bedingungen[i].second) == 0;
        if (gleich) {
            setzeaktuellezeile(z);
            return z;
        }
    }
    return 0;
}

// A cached list of the 1-based numbers of the marked rows, in marking order. It is rebuilt from
// the persistent indexes only after reihenfolgegueltig_ was cleared, since inserts, removals and
// sorts shift row numbers.
const std::vector<int>& Raster::reihenfolge() const {
    if (!reihenfolgegueltig_) {
        reihenfolge_.clear();
        reihenfolge_.reserve(markiert_.size());
        for (const auto& m : markiert_)
            if (m.isValid()) reihenfolge_.push_back(m.row() + 1);
        reihenfolgegueltig_ = true;
    }
    return reihenfolge_;
}

int Raster::markiertanzahl() const { return static_cast<int>(reihenfolge().size()); }

// i is a 0-based place in the marking order; a place out of range gives 0.
int Raster::markiertezeile(int i) const {
    const auto& r = reihenfolge();
    return (i >= 0 && i < static_cast<int>(r.size())) ? r[i] : 0;
}

bool Raster::istmarkiert(int zeile) const {
    if (zeile < 1 || zeile > zeilenanzahl()) return false;
    return selectionModel()->isRowSelected(zeile - 1, QModelIndex());
}

void Raster::markieren(int zeile, bool an) {
    if (zeile < 1 || zeile > zeilenanzahl()) return;
    const QModelIndex i = modell_->index(zeile - 1, 0);
    selectionModel()->select(
        i, (an ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
}

// The sorted rows are merged into ranges so that one select call covers them all. Example:
// [5,2,3,9] sorts to [2,3,5,9] and gives the ranges 2–3, 5 and 9. Duplicates merge, and rows
// outside 1..zeilenanzahl are clipped.
void Raster::markieren(QList<int> zeilen, bool an) {
    std::sort(zeilen.begin(), zeilen.end());
    QItemSelection auswahl;
    for (int i = 0; i < zeilen.size();) {
        const int von = zeilen[i];
        int bis = von;
        while (++i < zeilen.size() && zeilen[i] <= bis + 1) bis = std::max(bis, zeilen[i]);
        const int a = std::max(von, 1), b = std::min(bis, zeilenanzahl());
        // Each range spans column 0 only; the Rows flag widens it to whole rows.
        if (a <= b) auswahl.select(modell_->index(a - 1, 0), modell_->index(b - 1, 0));
    }
    if (auswahl.isEmpty()) return;
    selectionModel()->select(
        auswahl, (an ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
}

void Raster::markierungenaufheben() { selectionModel()->clearSelection(); }

// One pass over the marked rows per change, however many rows it touches.
void Raster::markierungaendern(const QItemSelection& an, const QItemSelection& aus) {
    // A deselected row leaves markiert_ only if no other range still selects it. Newly selected
    // rows are appended at the end, so markiert_ keeps the order of marking, and a row already in
    // it is never added twice. Ranges that do not start at the first column are skipped.
    reihenfolgegueltig_ = false;
    QSet<int> weg;
    for (const QItemSelectionRange& r : aus) {
        if (r.left() != 0) continue;
        for (int z = r.top(); z <= r.bottom(); ++z)
            if (!selectionModel()->isRowSelected(z, QModelIndex())) weg.insert(z);
    }
    markiert_.removeIf([&weg](const QPersistentModelIndex& i) { return !i.isValid() || weg.contains(i.row()); });
    if (!an.isEmpty()) {
        QSet<int> schon;
        schon.reserve(markiert_.size());
        for (const auto& i : markiert_) schon.insert(i.row());
        for (const QItemSelectionRange& r : an) {
            if (r.left() != 0) continue;
            for (int z = r.top(); z <= r.bottom(); ++z)
                if (!schon.contains(z)) {
                    markiert_.append(QPersistentModelIndex(modell_->index(z, 0)));
                    schon.insert(z);
                }
        }
    }
    emit auswahlgeaendert();
}

QString Raster::spaltenueberschrift(int spalte) const {
    return (spalte >= 1 && spalte <= spaltenanzahl()) ? modell_->spalte(spalte).ueberschrift : QString();
}

// A column out of range, or one without its own alignment, reads as left-aligned.
Qt::Alignment Raster::spaltenausrichtung(int spalte) const {
    if (spalte < 1 || spalte > spaltenanzahl()) return Qt::AlignLeft;
    const Qt::Alignment a = modell_->spalte(spalte).ausrichtung;
    return a ? a : Qt::AlignLeft;
}

// Converts the 1-based column to the view's 0-based one.
int Raster::spaltenbreite(int spalte) const { return columnWidth(spalte - 1); }

void Raster::setzespaltenbreite(int spalte, int breite) {
    breitenintern_ = true;
    setColumnWidth(spalte - 1, breite);
    breitenintern_ = false;
}

void Raster::breiteanpassen(int spalte) {
    breitenintern_ = true;
    resizeColumnToContents(spalte - 1);
    breitenintern_ = false;
}

int Raster::sortierzustand(int spalte) const {
    return (spalte >= 1 && spalte <= spaltenanzahl()) ? modell_->spalte(spalte).sortierung : 0;
}

// The header indicator follows the model's state: ascending for 1, descending for 2, hidden
// otherwise.
void Raster::sortieren(int spalte, int zustand) {
    modell_->sortieren(spalte, zustand);
    if (zustand == 1 || zustand == 2) {
        horizontalHeader()->setSortIndicatorShown(true);
        horizontalHeader()->setSortIndicator(spalte - 1, zustand == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
    } else {
        horizontalHeader()->setSortIndicatorShown(false);
    }
}

void Raster::sortieren(const QString& schluessel, int zustand) { sortieren(spaltennummer(schluessel), zustand); }

void Raster::kopfgeklickt(int abschnitt) {
    // A click sorts ascending unless the column is already ascending, in which case it sorts
    // descending: 0 becomes 1, 1 becomes 2 and 2 becomes 1.
    sortieren(abschnitt + 1, sortierzustand(abschnitt + 1) == 1 ? 2 : 1);
    emit sortiert();
}

// The widths of all columns are stored with QSettings under the two given names, as one
// semicolon-separated string under ColWidths, for example "80;120;60".
void Raster::breitenspeichern(const QString& abschnitt, const QString& anwendung) const {
    QStringList breiten;
    for (int i = 1; i <= spaltenanzahl(); ++i) breiten.append(QString::number(spaltenbreite(i)));
    QSettings s(anwendung, abschnitt);
    s.setValue(QStringLiteral("ColWidths"), breiten.join(QLatin1Char(';')));
}

// Reads the same string back. Entries beyond the current column count, entries that are not
// numbers and widths outside 0–4999 are ignored, so a list saved for another layout sets only the
// leading columns.
void Raster::breitenladen(const QString& abschnitt, const QString& anwendung) {
    QSettings s(anwendung, abschnitt);
    const QStringList breiten =
        s.value(QStringLiteral("ColWidths")).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (int i = 0; i < breiten.size() && i < spaltenanzahl(); ++i) {
        bool ok = false;
        const int b = breiten[i].toInt(&ok);
        if (ok && b >= 0 && b < 5000) setzespaltenbreite(i + 1, b);
    }
}

// A nesting counter: only the first call turns updates off, and only the matching last
// zeichnenfortsetzen turns them back on.
void Raster::zeichnenaussetzen() {
    if (aussetzen_++ == 0) setUpdatesEnabled(false);
}

void Raster::zeichnenfortsetzen() {
    if (aussetzen_ > 0 && --aussetzen_ == 0) setUpdatesEnabled(true);
    // A repaint is requested after every call, but neuzeichnen does nothing while painting is
    // still suspended.
    neuzeichnen();
}

void Raster::neuzeichnen() {
    if (updatesEnabled()) viewport()->update();
}

// The check lives in the delegate, which runs it on every ending of an edit.
void Raster::setzepruefung(Pruefung p) { delegat_->pruefung = std::move(p); }

void Raster::mousePressEvent(QMouseEvent* e) {
    // The right button opens pop-up menus; it neither moves the current row nor the marking.
    if (e->button() == Qt::RightButton) {
        e->accept();
        return;
    }
    QTableView::mousePressEvent(e);
}

void Raster::mouseReleaseEvent(QMouseEvent* e) {
    // Releasing the right button skips the base class, to match the press that was swallowed.
    // Every mapped button still sends mausgeklickt.
    if (e->button() != Qt::RightButton) QTableView::mouseReleaseEvent(e);
    if (const int k = mausknopf(e->button())) emit mausgeklickt(k);
}

void Raster::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableView::mouseDoubleClickEvent(e);
    // doppelgeklickt is sent only for a left double-click on a cell, not for one on empty space.
    if (e->button() == Qt::LeftButton && indexAt(e->pos()).isValid()) emit doppelgeklickt();
}
