#pragma once
// The list print of the master-data and keyword windows: a table's columns and rows handed to
// the list window.
#include <QList>
#include <QString>
#include <QStringList>

class QProgressBar;
class QWidget;

struct Stammdatenliste {
    QStringList spalten;
    QList<bool> rechts;  // right-aligned number columns
    QStringList zeilen;  // cells separated by TAB, each followed by one
};

// Fills the hidden grid `gridli` (the progress bar counting the rows), gives it the print
// settings of every list and shows it in the list window through gridli.txt.
void stammlisteuebergeben(const Stammdatenliste& liste, QProgressBar* meter, QWidget* oeffner);
