#pragma once
// What the depreciation entry works out from one box for the others: the period from a rate,
// the rate and the amount per year from a period, and the last year of the depreciation.
#include <QString>
#include "platform/datenbank.h"
#include "platform/listendatei.h"

// The period in whole years from a rate in per cent: the whole part of 100 / rate, worked
// out in single precision (30 % gives 3, 12,5 % gives 8). 0 for a rate of 0 or less.
int abschreibungsdauer(float rate);
// The rate of a period with two decimals ("25,00" for 4 years); a period below 1 counts as 1.
QString abschreibungsrate(int dauer);
// The amount per year with two decimals: the price divided by the period in whole years; a
// period below 1 counts as 1.
QString abschreibungjejahr(float preis, int dauer);
// The last year as plain digits: first year + period - 1 (an empty first year counts as 0).
QString letztesabschreibungsjahr(const QString& erstesjahr, int dauer);
// The leading whole number of a box's text, as the boxes of years and periods are read.
int fuehrendezahl(const QString& text);

// The choices of the depreciation report.
struct Abschreibungsauswahl {
    QStringList spalten;  // the listed columns, in list order
    QString sortierung;   // one column, or empty
    bool absteigend = false;
    QString jahrvon;  // the year range: on when both texts are not empty
    QString jahrbis;
};
// The message when the year range breaks its rules (at most 10 years apart, between 1900 and
// 2099, the first not after the last), else "". No range (a box empty) is no error.
QString abschreibungsjahrefehler(const QString& von, const QString& bis);
// One row per object with the chosen columns and, with a year range, one column per year with
// what the object writes off in that year; with two objects or more an empty row and the
// totals of the year columns.
Listeninhalt abschreibungsliste(const Datenbank& db, const Abschreibungsauswahl& auswahl);
