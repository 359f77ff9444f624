#pragma once
// The content classes of soil tests: the upper limit of each class A..F per nutrient and soil
// class, and the fertilising rule per class, with their files Gehaltsklasse_0/1/2.tv7.
#include <QString>
#include <array>

// [nutrient 0 P2O5, 1 K2O, 2 MgO][soil class 0..3][class 0 A .. 5 F]: upper limit, 9999 open.
using Gehaltsklassengrenzen = std::array<std::array<std::array<qint16, 6>, 4>, 3>;
// [nutrient][0 factor on the removal, 1 addition in kg per ha][class 0..5].
using Gehaltsklassenduengung = std::array<std::array<std::array<float, 6>, 2>, 3>;

inline Gehaltsklassengrenzen gehaltsklassengrenzen{};
inline Gehaltsklassenduengung gehaltsklassenduengung{};

// Puts built-in set 0 or 1 into the two tables.
void gehaltsklassenstandard(int satz);

// "Gehaltsklasse_<n>.tv7" in the program folder.
QString gehaltsklassendatei(int n);
// Writes the tables into a content-class file (108 lines); false when it cannot be written.
bool gehaltsklassendateischreiben(const QString& pfad);
// Reads a content-class file into the tables; "" when read. A file that is missing, short or
// holds a line that is no number leaves the tables as they were and gives the message for the
// user.
QString gehaltsklassendateilesen(const QString& pfad);
// Writes the tables into the farm's file Gehaltsklasse_2.tv7.
bool gehaltsklassenspeichern();

// At start: writes the built-in files that are missing, then loads the farm's set from
// Gehaltsklasse_2.tv7, or writes that file from built-in set 1 when it is missing. Gives the
// reader's message when the farm's file is damaged, "" otherwise.
QString gehaltsklassenanlegen();

// The class letter "A".."F" of a soil-test value; `abstufen` = 1 lowers it by one class
// (favourable site), never below "A".
QString gehaltsklasseermitteln(int naehrstoff, float messwert, int bodenklasse, int abstufen);
