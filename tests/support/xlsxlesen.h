#pragma once
// Reads a written .xlsx back (libzip and the sheets' XML), so tests check what a user's
// spreadsheet program would show: cell values, number formats, bold, alignment, frames, column
// widths, merges and the page setup.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

struct Xlsxzelle {
    bool istzahl = false;
    QString text;          // the text of a text cell
    double zahl = 0;       // the value of a number cell
    QString zahlenformat;  // "General" when none
    bool fett = false;
    double schriftgroesse = 11;
    QString waagerecht;  // "", "left", "center", "right"
    QString senkrecht;   // "", "top", "center", "bottom"
    bool grau = false;
    QString links, oben, unten, rechts;  // border styles, "" when none
};

struct Xlsxblatt {
    QString name;
    QMap<QString, Xlsxzelle> zellen;  // by address, "A1"
    QMap<int, double> breiten;        // by column from 1
    QStringList verbunden;            // "A1:C1"
    bool quer = false;
    bool einpassen = false;               // fit to pages
    int seitenbreit = 1, seitenhoch = 1;  // fitToWidth / fitToHeight (Excel's default 1)
    bool hat(const QString& adresse) const { return zellen.contains(adresse); }
    Xlsxzelle zelle(const QString& adresse) const { return zellen.value(adresse); }
};

// Empty list when the file cannot be read; `fehler` then says why.
QList<Xlsxblatt> xlsxlesen(const QString& pfad, QString* fehler = nullptr);

// Every sheet of a workbook, cell by cell (value, number format, bold, size, alignment, grey,
// frame edges), with its merges and page setup, one line each: the form of the references of
// tests/data.
QString mappentext(const QList<Xlsxblatt>& mappe);
