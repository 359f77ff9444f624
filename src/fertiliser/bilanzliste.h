#pragma once
// A balance list as its maker computes it (columns and rows, no window) and its hand-over to
// the list window through the hidden grid `gridli` and gridli.txt.
#include <QList>
#include <QStringList>

#include "platform/listendatei.h"

class QProgressBar;
class QWidget;

struct Bilanzliste {
    QList<Listenspalte> spalten;  // key, caption, right-aligned number column
    QStringList zeilen;           // cells separated by TAB, as the maker added them
};

// Fills a hidden grid with the list, gives it the print settings of every list and shows it
// in the list window. The progress bar is hidden afterwards.
void bilanzlisteuebergeben(const Bilanzliste& liste, QProgressBar* meter, QWidget* oeffner);
