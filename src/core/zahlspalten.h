#pragma once
// The number columns of the text reports for a value as the database stores it (the columns for
// a number are in routinen.h). Every column writes a number with all the decimals it was stored
// with and only then cuts it to the column: 123456,78 in a column of 8 is "123456,7", never first
// rounded to seven digits. A single is read by the shortest digits that give it back (2,675 stays
// 2,675 and rounds to 2,68), a double or currency amount by fifteen digits, a text as
// zahlausstring reads it; Null is 0.
#include <QString>

#include "platform/wert.h"

QString zahlspalte(int breite, const Wert& wert);      // two decimals, comma, right-aligned
QString flaechenspalte(int breite, const Wert& wert);  // four decimals, comma, right-aligned
