#pragma once
// What the report dialogs of the farm records add to the report frame: the filter lists
// komdaten(i) filled from the table's own values, the sort boxes whose list position is kept
// (-1 when none is chosen), and the hand-over of a finished list.
#include <QList>
#include <QStringList>

#include "platform/listendatei.h"
#include "reports/berichtsrahmen.h"

class QComboBox;

struct Berichtszeitraum;

class Betriebsberichtsrahmen : public Berichtsrahmen {
    Q_OBJECT
public:
    // `sortiereinstellungen`: the S index keeping the list position of each sort box.
    Betriebsberichtsrahmen(Berichtsaufbau aufbau, const QList<int>& sortiereinstellungen, QWidget* eltern);

    // The frame every farm-record list starts from: no field scope, the time frame `zeit`,
    // the columns of `tabelle` to choose (kept in T[spaltenwahl] when a list runs), one sort
    // box per label (each with an empty entry and the columns) and descending order offered.
    static Berichtsaufbau listenaufbau(const QString& name, const QString& titel, const QString& tabelle,
                                       const Zeitrahmen& zeit, int spaltenwahl,
                                       const QStringList& sortierbeschriftungen);

protected:
    // The time range as the report rows take it: crop years or dates, from and to.
    Berichtszeitraum zeitraum() const;
    // Filter lists for `spalten` of `tabelle` (fixed names of this code), in a frame `titel`,
    // each labelled "<column> = ". Call in the constructor. After the empty first entry the lists
    // take every distinct value, or with `nurgefuellte` only the values that are not empty.
    void filterbauen(const QString& titel, const QString& tabelle, const QStringList& spalten,
                     bool nurgefuellte = false);
    // The entry shown in komdaten(i); "" for the empty entry (no condition).
    QString filterwert(int i) const;
    // The column chosen in komsort(box); "" when none.
    QString sortierspalte(int box) const;
    // Hands the list to the list window; without rows "Es wurden lt. den aktuellen
    // Einstellungen keine Daten gefunden!".
    bool uebergeben(const Listeninhalt& liste);

    void mitgliedladen() override;

private:
    QString filtertabelle_;
    QStringList filterspalten_;
    bool nurgefuellte_ = false;
    QList<QComboBox*> komdaten_;
    QList<QComboBox*> komsort_;
};
