#pragma once
// Adding a person, vehicle, machine, crop, bank or pick-list value that a booking or a master
// window names but the master data lack. The first four ask the user first; the pick lists grow
// silently. All of them work on the shared connection `datenbank`.
#include <QString>

// Results of the routines with a question and of the silent ones: the codes of Yes and No.
inline constexpr int angelegt = 6;
inline constexpr int nichtangelegt = 7;

// Each takes the name and its rates as texts; the rate texts are read with zahlausstring, which
// turns their first comma into a point in the caller's variable (the message shows them so).
// Returns 6 when the row was added, 7 when it exists already (in any letter case) or the user
// declined.
int personanlegen(QString& name, QString& anzahl, QString& lohn);
int fahrzeuganlegen(QString& fahrzeug, QString& kostenha, QString& kostenh);
int maschineanlegen(QString& maschine, QString& kostenha, QString& kostenh);
// For callers that pass fixed texts ("0", "0,00").
int personanlegen(const QString& name, const QString& anzahl, const QString& lohn);
int fahrzeuganlegen(const QString& fahrzeug, const QString& kostenha, const QString& kostenh);
int maschineanlegen(const QString& maschine, const QString& kostenha, const QString& kostenh);

// Adds a crop of the kind and variety after a question; 1 added, 0 not added.
int fruchtanlegen(const QString& art, const QString& sorte);

// Adds a value to a pick list (`tabelle` is one of the Liste_ tables with the column Inhalt)
// without asking; 6 added, 7 already there (or no such pick list).
int listeneintraganlegen(const QString& wert, const QString& tabelle);
// Adds the pair of bank and bank code to Liste_Banken without asking; 6 added, 7 already there.
int bankanlegen(const QString& bank, const QString& blz);

// The number at the start of a text with a decimal point (blanks ignored, 0 when there is none),
// as the counters and whole-number boxes read their text.
double zahlamanfang(const QString& text);
