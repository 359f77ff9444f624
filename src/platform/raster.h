#pragma once
// The grid of every list: a QTableView over RasterModell. Bound to a record set (edits, added and
// deleted rows go to the table at once) or unbound (columns added by hand, rows as TAB-separated
// text). Rows and columns count from 1 in this interface; 0 means none.
#include <QAbstractTableModel>
#include <QList>
#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <vector>

#include "platform/datenbank.h"
#include "platform/wert.h"

class RasterDelegat;
struct Listeninhalt;
struct Listendruckhaken;

// Widths given in the old unit (twips) as pixels at 96 dpi.
inline int twipsinpixel(int twips) { return twips / 15; }

// One column of the grid.
struct Rasterspalte {
    QString schluessel;              // the name cells are addressed by
    QString ueberschrift;            // caption in the heading
    Qt::Alignment ausrichtung = {};  // empty: numbers right, the rest left
    int sortierung = 0;              // 0 unsorted, 1 ascending, 2 descending
};

class RasterModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RasterModell(QObject* eltern = nullptr);

    // --- unbound ---
    // Removes all rows and, with `auchspalten`, all columns (and the binding).
    void leeren(bool auchspalten = true);
    // Adds a column; returns its number.
    int spalteanfuegen(const QString& schluessel, const QString& ueberschrift = QString(),
                       Qt::Alignment ausrichtung = {});
    // Adds a row from one text whose cells are separated by TAB (a trailing TAB is allowed).
    // Missing cells stay empty; cells beyond the columns get columns without caption.
    void zeileanfuegen(const QString& tabgetrennt);
    void zeileanfuegen(const QStringList& zellen);

    // --- bound ---
    // Takes the rows of the record set, one column per field captioned by its name. The grid
    // keeps the set: changes through the grid are written to the table at once.
    void binden(const Datensatzgruppe& satz);
    // Adds a row to the table (all columns empty, or the given ones set) and to the grid;
    // returns its row number, 0 when the table refused it (message shown).
    int neuezeile(const QList<QPair<QString, Wert>>& werte = {});

    // --- rows, cells ---
    int zeilenanzahl() const { return static_cast<int>(zeilen_.size()); }
    int spaltenanzahl() const { return static_cast<int>(spalten_.size()); }
    // 1-based column number of a key (case-blind), 0 when unknown.
    int spaltennummer(const QString& schluessel) const;
    const Rasterspalte& spalte(int spalte) const { return spalten_[spalte - 1]; }

    QString zelle(int zeile, int spalte) const;
    QString zelle(int zeile, const QString& schluessel) const;
    Wert wert(int zeile, int spalte) const;
    // Puts a cell's value; bound grids write it to the table at once. False (with the German
    // message shown) when the table refuses the value.
    bool setzezelle(int zeile, int spalte, const QString& text);
    bool setzezelle(int zeile, const QString& schluessel, const QString& text);
    // Shows the current record of `satz` in the row: every cell whose column the set holds (by
    // name) takes the set's value. Only what the grid shows changes; nothing is written.
    void zeileauffrischen(int zeile, const Datensatzgruppe& satz);
    // Removes a row; a bound grid deletes the table row first. False when that failed.
    bool zeileloeschen(int zeile);
    // Removes a row from view only; the table keeps it.
    void zeileausblenden(int zeile);

    // Sorts by a column: 1 ascending, 2 descending (0 leaves the order). The column keeps the
    // state, every other column becomes 0.
    void sortieren(int spalte, int zustand);

    void setzebearbeitbar(bool an) { bearbeitbar_ = an; }

    // QAbstractItemModel
    int rowCount(const QModelIndex& eltern = QModelIndex()) const override;
    int columnCount(const QModelIndex& eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& wert, int rolle = Qt::EditRole) override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // A row of a bound grid shows its record's values in the set itself (zellen empty, imsatz)
    // until a cell of its own is set; the other rows keep their cells here.
    struct Zeile {
        std::vector<Wert> zellen;
        int satzposition = -1;  // the row's position in the bound record set
        bool imsatz = false;
    };
    const Wert& zellwert(const Zeile& z, int spalte) const;  // spalte counted from 0
    void zellenaufnehmen(const std::vector<QStringView>& zellen);
    void zelleneigen(Zeile& z);
    void spaltensichern(int anzahl);
    bool schreiben(Zeile& z, int spalte, const Wert& w);

    std::vector<Rasterspalte> spalten_;
    std::vector<Zeile> zeilen_;
    Datensatzgruppe satz_;
    bool gebunden_ = false;
    bool bearbeitbar_ = false;
};

// What a print of the grid is given (title, rows per page, page numbers, the further option).
struct Rasterdruck {
    QString titel;
    int zeilenjeseite = 0;
    bool seitenzahlen = false;
    bool weitereoption = false;
};

class Raster : public QTableView {
    Q_OBJECT
public:
    explicit Raster(QWidget* eltern = nullptr);
    ~Raster() override;

    RasterModell* modell() const { return modell_; }

    // --- contents (see RasterModell) ---
    void leeren(bool auchspalten = true);
    int spalteanfuegen(const QString& schluessel, const QString& ueberschrift = QString(),
                       Qt::Alignment ausrichtung = {}, int breite = -1);
    void zeileanfuegen(const QString& tabgetrennt) { modell_->zeileanfuegen(tabgetrennt); }
    void binden(const Datensatzgruppe& satz);
    int zeilenanzahl() const { return modell_->zeilenanzahl(); }
    int spaltenanzahl() const { return modell_->spaltenanzahl(); }
    int spaltennummer(const QString& schluessel) const { return modell_->spaltennummer(schluessel); }
    QString zelle(const QString& schluessel, int zeile) const { return modell_->zelle(zeile, schluessel); }
    QString zelle(int spalte, int zeile) const { return modell_->zelle(zeile, spalte); }
    bool setzezelle(const QString& schluessel, int zeile, const QString& text) {
        return modell_->setzezelle(zeile, schluessel, text);
    }
    bool zeileloeschen(int zeile) { return modell_->zeileloeschen(zeile); }
    void zeileausblenden(int zeile) { modell_->zeileausblenden(zeile); }
    // Opens the cell for editing (bound and editable grids).
    void zelleoeffnen(int zeile, int spalte);
    void setzebearbeitbar(bool an) { modell_->setzebearbeitbar(an); }
    // True while a cell is open for editing.
    bool zelleoffen() const { return state() == QAbstractItemView::EditingState; }

    // --- current row, from 1; 0 = none. Setting it leaves the marking alone. ---
    int aktuellezeile() const;
    void setzeaktuellezeile(int zeile);
    // The first row whose cells equal the given texts (case-blind) becomes current; returns it,
    // 0 (current row unchanged) when none matches.
    int findeersten(const QList<QPair<QString, QString>>& bedingungen);

    // --- marking, independent of the current row ---
    int markiertanzahl() const;
    int markiertezeile(int i) const;  // i from 0, in marking order; 0 when out of range
    bool istmarkiert(int zeile) const;
    void markieren(int zeile, bool an);
    // Marks or unmarks many rows in one step: one selection of merged row ranges.
    void markieren(QList<int> zeilen, bool an);
    void markierungenaufheben();

    // --- columns, from 1 ---
    QString spaltenueberschrift(int spalte) const;
    Qt::Alignment spaltenausrichtung(int spalte) const;
    int spaltenbreite(int spalte) const;
    void setzespaltenbreite(int spalte, int breite);
    void breiteanpassen(int spalte);  // fits the width to the contents
    int sortierzustand(int spalte) const;
    void sortieren(int spalte, int zustand);
    void sortieren(const QString& schluessel, int zustand);
    // Widths in the per-user store: QSettings("TEV70", abschnitt), key "ColWidths".
    // `anwendung` names another store than "TEV70".
    void breitenspeichern(const QString& abschnitt, const QString& anwendung = QStringLiteral("TEV70")) const;
    void breitenladen(const QString& abschnitt, const QString& anwendung = QStringLiteral("TEV70"));

    // --- drawing ---
    void zeichnenaussetzen();
    void zeichnenfortsetzen();  // also redraws
    void neuzeichnen();

    // Print settings, read by the printing, the save of the list hand-over and the HTML export.
    Rasterdruck druck;

    // --- output (raster_ausgabe.cpp) ---
    // Columns, rows and print settings as a list hand-over, and back (replaces everything).
    Listeninhalt listeninhalt() const;
    void listeninhaltsetzen(const Listeninhalt& liste);
    // Save and load in the list hand-over file layout (gridli.txt).
    bool speichern(const QString& pfad, QString* fehler = nullptr) const;
    bool laden(const QString& pfad, QString* fehler = nullptr);
    // Print dialog, then the print with the print settings; the hooks give each page's header
    // and footer. False when cancelled or the printer failed.
    bool drucken(const Listendruckhaken& haken);
    // Writes the contents as an HTML page; false when it cannot be written.
    bool htmlschreiben(const QString& pfad, QString* fehler = nullptr) const;

    // Validation of an edited cell: gets the column (from 1) and the text, may replace the
    // text; false refuses it and the cell stays open (Esc abandons the edit).
    using Pruefung = std::function<bool(int spalte, QString& text)>;
    void setzepruefung(Pruefung p);

signals:
    // Mouse button released over the rows: 1 left, 2 right, 4 middle.
    void mausgeklickt(int knopf);
    void doppelgeklickt();
    void sortiert();
    void spaltenbreitegeaendert(int spalte, int breite);
    // The current row or the marking changed.
    void auswahlgeaendert();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void markierungaendern(const QItemSelection& an, const QItemSelection& aus);
    void kopfgeklickt(int abschnitt);

    RasterModell* modell_;
    RasterDelegat* delegat_;
    QList<QPersistentModelIndex> markiert_;  // in marking order
    // The marked rows (from 1) in marking order, built on demand after every change.
    mutable std::vector<int> reihenfolge_;
    mutable bool reihenfolgegueltig_ = false;
    const std::vector<int>& reihenfolge() const;
    int aussetzen_ = 0;
    bool breitenintern_ = false;
};
