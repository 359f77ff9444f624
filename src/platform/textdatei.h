#pragma once
// The program's text files: Windows-1252, lines ended by CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>

QString vonwindows1252(const QByteArray& bytes);
// Characters the code page lacks become "?".
QByteArray nachwindows1252(const QString& text);
// The text as it reaches a Windows-1252 file: every character the code page lacks is one "?"
// (a character beyond the basic plane too), so text padded to a column after this keeps its
// width in the file.
QString dateitext(const QString& text);

// Reads a text file into lines (CR LF, LF or CR end a line). False when it cannot be read.
bool textdateilesen(const QString& pfad, QStringList& zeilen);
// Writes the lines, each ended by CR LF, through a temporary file and a rename, so a failed
// write (a full disk above all) never leaves half a file and keeps the old one. False on
// failure; `fehler` then holds a German reason naming the file.
bool textdateischreiben(const QString& pfad, const QStringList& zeilen, QString* fehler = nullptr);
// The same for a text written as it stands (it carries its own line ends).
bool textdateischreibenroh(const QString& pfad, const QString& text, QString* fehler = nullptr);
