#pragma once
// A finished list of columns and rows as a report hands it to the list window, and the file
// gridli.txt that carries it there.
//
// File layout (UTF-8, lines ended by CR LF, fields separated by TAB):
//
//   TEV-Liste<TAB>1
//   Titel<TAB><title>
//   Zeilen je Seite<TAB><most data rows on one printed page>
//   Seitenzahlen<TAB>J | N
//   Spalte<TAB><key><TAB><caption><TAB>L | R<TAB><width in twips, empty when none>   (one per column)
//   Zeile<TAB><cell 1><TAB><cell 2>...                                             (one per row)
//
// Inside a field a backslash is written "\\", a TAB "\t", a CR "\r" and a LF "\n", so notes
// with line breaks and cells with tabs come back unchanged. Reading ignores lines of other
// kinds, so the layout can grow without breaking older files.
#include <QList>
#include <QString>
#include <QStringList>

struct Listenspalte {
    QString schluessel;          // the maker's name of the column
    QString titel;               // its heading
    bool rechtsbuendig = false;  // numbers are right-aligned
    int breite = -1;             // in twips; -1: none given
};

struct Listeninhalt {
    QString titel;              // printed as the list's title
    int zeilenjeseite = 0;      // most data rows on one printed page; 0: as many as fit
    bool seitenzahlen = false;  // pages are numbered
    QList<Listenspalte> spalten;
    QList<QStringList> zeilen;  // one text per column
};

// Writes the list to `pfad` (through a temporary file; a failed write keeps the old file).
// False when it cannot be written; `fehler` then holds a German reason naming the file.
bool listeschreiben(const QString& pfad, const Listeninhalt& liste, QString* fehler = nullptr);
// Reads a list written by listeschreiben. False with a German text in `fehler` when the file
// is missing, unreadable or no list hand-over.
bool listelesen(const QString& pfad, Listeninhalt& liste, QString* fehler = nullptr);

// The list as an HTML page (UTF-8): its title as heading, one table whose heading row repeats
// on every printed page, a page break after every `zeilenjeseite` rows. Every text is escaped.
QString listehtml(const Listeninhalt& liste);
// Writes listehtml to `pfad` the same way; false when it cannot be written.
bool listehtmlschreiben(const QString& pfad, const Listeninhalt& liste, QString* fehler = nullptr);
