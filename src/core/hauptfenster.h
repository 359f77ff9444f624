#pragma once
// The one road from every window to the main window: its field list (current field, marked
// fields in marking order, cells by column name, the first row that meets a condition), the
// re-reading of the list, the statistics and the field information text. The main window
// implements it; tests and routines without the main window use EinfachesHauptfenster.
#include "core/feldliste.h"

class Hauptfenster : public Feldliste {
public:
    // Reads the field list of the open client and the chosen crop year again, with the caption
    // naming the client (datentevlesen).
    virtual void listelesen() = 0;
    // Computes the field statistics under the list again (datenschlagstatistik).
    virtual void statistikberechnen() = 0;
    // Shows what is stored now in the rows of these fields (a booking changed their last
    // operations or crop sequence): rows, order, marks and the current row stay as they are.
    virtual void felderauffrischen(const QList<qint64>& ids) = 0;
    // The field information text beside the list.
    virtual QString informationstext() const = 0;
    virtual void informationstextsetzen(const QString& text) = 0;
    // Ends the program at once, without the exit steps.
    virtual void programmbeenden();

    // After a client change: everything the main window shows, the list and its statistics.
    virtual void allesneulesen();
};

// The main window; nullptr before it exists (and in tests that set none).
Hauptfenster* hauptfenster();
void hauptfenstersetzen(Hauptfenster* fenster);

// A main window held in memory: a field list, the information text, and counters of what the
// program asked of it. For tests and for routines that need a field list of their own.
class EinfachesHauptfenster : public Hauptfenster {
public:
    explicit EinfachesHauptfenster(QStringList spalten = {});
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

    void listelesen() override { ++gelesen; }
    void statistikberechnen() override { ++statistiken; }
    void felderauffrischen(const QList<qint64>& ids) override { aufgefrischt << ids; }
    QString informationstext() const override { return text_; }
    void informationstextsetzen(const QString& text) override { text_ = text; }
    void programmbeenden() override { ++beendet; }

    int gelesen = 0;
    int statistiken = 0;
    QList<qint64> aufgefrischt;  // the fields whose rows were to be shown afresh
    int beendet = 0;

private:
    QStringList spalten_;
    std::vector<QStringList> zeilen_;
    QList<int> markiert_;
    int aktuell_ = 0;
    QString text_;
};
