#pragma once
// Reading the data files of version 5: Windows-1252 texts with CR LF lines, read in fixed
// columns (character positions counted from 1) or as a sequence of items (comma-separated
// fields, texts in double quotes, whole lines), and random-access files of packed records
// (16-bit integers and 32-bit floats, little-endian; texts padded with blanks).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "exchange/uebernahmehilfen.h"

// The characters `von` to `bis` of a line (counted from 1); those that exist, or "".
QString tev5spalten(const QString& zeile, int von, int bis);
// At most `laenge` characters of a line from character `von` on.
QString tev5abspalte(const QString& zeile, int von, int laenge);
// The number at the start of a text: blanks are ignored, a point is the decimal separator,
// reading stops at the first character that cannot continue the number; 0 when there is none.
double tev5zahl(const QString& text);
// The nearest whole number of a text read as tev5zahl, as a 16-bit integer (a record number);
// throws UebernahmeFehler beyond -32768 to 32767.
int tev5ganzzahl(const QString& text, const QString& datei);
// Every version-5 text before it is stored: blanks trimmed at both ends, then every apostrophe
// replaced by a blank and every semicolon by a colon.
QString trimok(const QString& text);

// A version-5 text file read as a sequence of items. Reading past the end throws
// UebernahmeFehler naming the file.
class Tev5Textdatei {
public:
    // An empty, ended reader when the file cannot be read (`vorhanden()` tells).
    explicit Tev5Textdatei(const QString& pfad);
    // For tests: the file's bytes.
    Tev5Textdatei(const QByteArray& inhalt, const QString& name);

    bool vorhanden() const { return vorhanden_; }
    bool ende() const { return pos_ >= daten_.size(); }
    // A line item: everything up to the next line end, which is consumed; blanks kept.
    QString zeile();
    // A field: leading blanks skipped; a text in double quotes runs to the closing quote, any
    // other field to the next comma or line end; that comma or line end is consumed.
    QString feld();
    // A whole-number field into a 16-bit integer (nearest whole number of its leading number);
    // throws beyond -32768 to 32767.
    int ganzzahl();
    // A number field in single precision.
    float zahl();
    // Every remaining line (for files read in fixed columns).
    QStringList zeilen();
    const QString& name() const { return name_; }

private:
    void endepruefen() const;
    QByteArray daten_;
    qsizetype pos_ = 0;
    QString name_;
    bool vorhanden_ = false;
};

// One record of a random-access file. Bytes beyond the end of the file read as blanks in texts
// and as 0 in numbers, so a missing record is an empty one; zero bytes in a text are blanks.
class Tev5Satz {
public:
    Tev5Satz() = default;
    explicit Tev5Satz(QByteArray bytes) : b_(std::move(bytes)) {}
    // `breite` characters from byte `versatz` (counted from 0), untrimmed.
    QString text(int versatz, int breite) const;
    int ganzzahl(int versatz) const;  // 16-bit signed
    float zahl(int versatz) const;    // 32-bit float
    bool leer() const { return b_.isEmpty(); }

private:
    QByteArray b_;
};

// A random-access file of records of one length, read once; record n begins at byte
// (n - 1) * length. A missing file has only empty records.
class Tev5Satzdatei {
public:
    Tev5Satzdatei(const QString& pfad, int satzlaenge);
    Tev5Satz satz(int nummer) const;

private:
    QByteArray daten_;
    int laenge_;
};
