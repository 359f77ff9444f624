#pragma once
// What the rest of the program reads from and does to the main window's field list `datali`.
// Rows are numbered from 1; 0 means no row. The main window implements it; tests use
// EinfacheFeldliste.
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class Feldliste {
public:
    virtual ~Feldliste() = default;
    virtual int zeilenanzahl() const = 0;
    virtual int aktuellezeile() const = 0;
    virtual void setzeaktuellezeile(int zeile) = 0;
    // The cell's value as text, "" for an unknown column or row.
    virtual QString zelle(const QString& spalte, int zeile) const = 0;
    virtual int markiertanzahl() const = 0;
    // The row number of the i-th marked row, i from 0.
    virtual int markiertezeile(int i) const = 0;
    virtual void markieren(int zeile, bool an) = 0;
    // Removes the row and deletes its row of Schläge of the chosen crop year.
    virtual void zeileentfernen(int zeile) = 0;
    virtual int spaltenanzahl() const = 0;
    virtual QString spaltenname(int spalte) const = 0;  // 1-based

    // The current field: the "ID" cell of the current row, 0 when there is none.
    qint64 aktuelleid() const;
    // The IDs of the marked rows in marking order.
    QList<qint64> markierteids() const;
};

// The main window's field list; nullptr before the main window exists.
Feldliste* hauptfeldliste();
void hauptfeldlistesetzen(Feldliste* liste);

// A field list held in memory, for tests and for windows that need one without the main window.
class EinfacheFeldliste : public Feldliste {
public:
    explicit EinfacheFeldliste(QStringList spalten = {});
    void zeileanfuegen(const QStringList& werte);
    void leeren();

    int zeilenanzahl() const override { return static_cast<int>(zeilen_.size()); }
    int aktuellezeile() const override { return aktuell_; }
    void setzeaktuellezeile(int zeile) override { aktuell_ = (zeile >= 1 && zeile <= zeilenanzahl()) ? zeile : 0; }
    QString zelle(const QString& spalte, int zeile) const override;
    int markiertanzahl() const override { return static_cast<int>(markiert_.size()); }
    int markiertezeile(int i) const override { return (i >= 0 && i < markiertanzahl()) ? markiert_[i] : 0; }
    void markieren(int zeile, bool an) override;
    void zeileentfernen(int zeile) override;
    int spaltenanzahl() const override { return static_cast<int>(spalten_.size()); }
    QString spaltenname(int spalte) const override { return spalten_.value(spalte - 1); }

private:
    QStringList spalten_;
    std::vector<QStringList> zeilen_;
    QList<int> markiert_;
    int aktuell_ = 0;
};
