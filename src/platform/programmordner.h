#pragma once
#include <QString>
#include <QStringList>

// The program folder: "--ordner DIR" on the command line, else $HOME/TEV7/. Created when
// missing and made the current directory. The path ends in exactly one "/".
QString programmordnereinrichten(const QStringList& argumente);
void programmordnersetzen(const QString& ordner);  // tests
QString programmordner();
// True when `pfad` lies inside the program folder (after resolving "..").
bool improgrammordner(const QString& pfad);
