#pragma once
// Both ends of the main list's query T[18]: "select " + the column names in display order
// joined by ", " + " from Schläge".
#include <QString>
#include <QStringList>

// The default column list of the field list.
extern const QString standardlistenabfrage;
// The names between "select" and "from" that are columns of Schläge, spelt as the catalog does,
// each once, in their order.
QStringList abfragespalten(const QString& abfrage);
// The columns of the field list from T[18]: a T[18] that is empty or lacks "Stichwort" is
// replaced by the default. Only names that are columns of Schläge are taken, in their order.
QStringList listenspalten(QString& t18);
// The main list's query from its column names in display order.
QString listenabfrage(const QStringList& spalten);
