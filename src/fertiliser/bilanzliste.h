#pragma once
// A balance list as its maker computes it (columns and rows, no window) and its hand-over to
// the list window through the hidden grid `gridli` and gridli.txt.
#include <QList>
#include <QStringList>
#include <stdexcept>

#include "platform/listendatei.h"

class QProgressBar;
class QWidget;

// A balance that cannot be made, or a balance file that cannot be read or written. The text is
// the German message for the user (naming the file where one is concerned).
class Bilanzfehler : public std::runtime_error {
public:
    explicit Bilanzfehler(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

struct Bilanzliste {
    QList<Listenspalte> spalten;  // key, caption, right-aligned number column
    QStringList zeilen;           // cells separated by TAB, as the maker added them
};

// Fills a hidden grid with the list, gives it the print settings of every list and shows it
// in the list window. The progress bar is hidden afterwards.
void bilanzlisteuebergeben(const Bilanzliste& liste, QProgressBar* meter, QWidget* oeffner);
