#pragma once
// Taking crops, fertilisers and plant-protection agents from the text files that come with the
// program (Windows-1252, TAB-separated, a header line first) into the master data.
#include <QList>
#include <QString>
#include <QStringList>

class Datenbank;

enum class Importart { Fruechte = 0, Duengemittel = 1, PfSchutz = 2 };

// "Stammdaten_StammFrüchte.txt" and its kin, in the program folder.
QString importdateiname(Importart art);
// The fields of a record in file order; they name the list's columns.
QStringList importfelder(Importart art);

struct Importdatei {
    bool vorhanden = false;
    QList<QStringList> datensaetze;  // each with exactly the fields of importfelder
    int fehlerhaft = 0;              // lines skipped because they lack the expected fields or numbers
};
// Reads the file: the header is dropped, blank lines are no records, a line with fewer fields
// (or with further non-empty ones, or a number too large for its column) is skipped and counted.
Importdatei importdateilesen(const QString& pfad, Importart art);
// Orders the records as the window lists them: crops by Kategorie and by Art within one,
// fertilisers by Mittel, agents as the file gives them.
void importsortieren(Importart art, QList<QStringList>& datensaetze);

struct Importergebnis {
    int uebernommen = 0;
    int uebersprungen = 0;  // key present already (a crop: any crop of that Art)
};
// Adds every record whose key is not in the master table yet, in one transaction; a record
// sees the rows added before it. Texts are stored trimmed, apostrophes as backticks, cut to
// their column.
Importergebnis stammdatenuebernehmen(const Datenbank& db, Importart art, const QList<QStringList>& datensaetze);

// The summary box after an import; `fehlerhaft` lines of the file that could not be read are
// named after the counts.
QString importergebnistext(const Importergebnis& e, int fehlerhaft);
