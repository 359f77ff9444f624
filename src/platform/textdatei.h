#pragma once
// The program's text files: Windows-1252, lines ended by CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>

QString vonwindows1252(const QByteArray& bytes);
// Characters the code page lacks become "?".
QByteArray nachwindows1252(const QString& text);

// Reads a text file into lines (CR LF, LF or CR end a line). False when it cannot be read.
bool textdateilesen(const QString& pfad, QStringList& zeilen);
// Writes the lines, each ended by CR LF, through a temporary file and a rename, so a failed
// write never leaves half a file. False on failure.
bool textdateischreiben(const QString& pfad, const QStringList& zeilen);
// The same for a text written as it stands (it carries its own line ends).
bool textdateischreibenroh(const QString& pfad, const QString& text);
