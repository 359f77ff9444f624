/*
 * Holds the process's one main-window pointer and gives EinfachesHauptfenster its list behaviour:
 * rows are string lists matched to the column names, marks are row numbers in marking order, and
 * the current row stays inside the list.
 */
#include "core/hauptfenster.h"

#include <QCoreApplication>

namespace {
Hauptfenster* g_fenster = nullptr;
}

Hauptfenster* hauptfenster() { return g_fenster; }
void hauptfenstersetzen(Hauptfenster* fenster) { g_fenster = fenster; }

// Without a window of its own to close, the event loop is left.
void Hauptfenster::programmbeenden() { QCoreApplication::exit(0); }

void Hauptfenster::allesneulesen() {
    listelesen();
    statistikberechnen();
}

EinfachesHauptfenster::EinfachesHauptfenster(QStringList spalten) : spalten_(std::move(spalten)) {}

void EinfachesHauptfenster::zeileanfuegen(const QStringList& werte) {
    zeilen_.push_back(werte);
    // Only the first row appended becomes current; later rows leave the current row alone.
    if (aktuell_ == 0) aktuell_ = 1;
}

void EinfachesHauptfenster::leeren() {
    zeilen_.clear();
    markiert_.clear();
    aktuell_ = 0;
}

QString EinfachesHauptfenster::zelle(const QString& spalte, int zeile) const {
    int s = -1;
    for (int i = 0; i < spalten_.size(); ++i)
        if (spalten_[i].compare(spalte, Qt::CaseInsensitive) == 0) s = i;
    if (s < 0 || zeile < 1 || zeile > zeilenanzahl()) return {};
    return zeilen_[zeile - 1].value(s);
}

void EinfachesHauptfenster::markieren(int zeile, bool an) {
    if (zeile < 1 || zeile > zeilenanzahl()) return;
    // Removing the row first keeps each row marked once and moves a row marked again to the end of
    // the marking order.
    markiert_.removeAll(zeile);
    if (an) markiert_.append(zeile);
}

void EinfachesHauptfenster::zeileentfernen(int zeile) {
    if (zeile < 1 || zeile > zeilenanzahl()) return;
    zeilen_.erase(zeilen_.begin() + (zeile - 1));
    QList<int> neu;
    for (int m : markiert_)
        if (m != zeile) neu << (m > zeile ? m - 1 : m);
    markiert_ = neu;
    // Only when the current row was the last one does the new last row become current; an empty
    // list gives 0.
    if (aktuell_ > zeilenanzahl()) aktuell_ = zeilenanzahl();
}
