#pragma once
// The field documentation exports of the main window's menu, each on the marked rows of the
// field list: the Excel field overview, the EUREPGAP field documentation as a workbook and as
// the text file Eurepgap_Schlag.txt shown in the text window.
class QWidget;

void excelschlaguebersicht(QWidget* oeffner);
void eurepgapschlagexcel(QWidget* oeffner);
void eurepgapschlagtext(QWidget* oeffner);

// The guard of the three exports: false after the message when the field list has no current row.
bool aktuellezeilepruefen();
