#pragma once
// Shared conversions of texts, numbers and dates, fixed-width columns of text reports, the key
// filters of entry boxes. One include gives every shared routine (the crop-year and time-range
// routines come with zeitraum.h, the windows' standard questions with rueckfragen.h).
#include <QString>

#include "platform/dialoge.h"
#include "platform/wert.h"

class QWidget;

// ---- values and text ----

// A database value as trimmed text; "" for Null.
QString feldtext(const Wert& w);
// Like feldtext, every apostrophe turned into a backtick (the stored form of names).
QString feldtextsql(const Wert& w);
// Keeps only letters a-z, A-Z, the umlauts, ß, underscore, blank and digits.
QString zeichenfiltern(const QString& text);

// ---- numbers ----

// The number at the start of the text, read with the decimal point. The first "," of the
// caller's text becomes "." in place, so "12,5" reads 12.5; "1.234,5" reads 1.234; no number 0.
// A number beyond the single range reads 0 (zahlausstringpasst tells it apart).
float zahlausstring(QString& text);
// The same, leaving the text as it is.
float zahlausstring(const QString& text);
// False when the number zahlausstring finds in the text lies beyond the single range.
bool zahlausstringpasst(const QString& text);
// The value with `stellen` decimals and the decimal comma (rounded half away from zero, at
// least one digit before the comma). The caller's text is normalised in place: empty becomes
// "0", its first "." becomes ",", a text that is no number becomes "0".
QString zahlformatieren(QString& wert, int stellen);
// The same for a number or database value (a text value is treated as above, without write-back).
QString zahlformatieren(const Wert& wert, int stellen);
// A whole number as the sequential print of a file writes it: " 5 ", "-3 ".
QString ganzzahlzeile(qint64 wert);
// Two decimals with a decimal point, for files that must not depend on the regional settings.
QString zahlpunkt(float zahl);

// ---- dates ----

// A typed date as "dd.mm.yyyy" when it is a valid date ("1.2.07", "01.02.2007"; a day and
// month without a year, "1.2", take the year of `tagesdatum`), else "".
QString gueltigesdatum(const QString& text);
// A date "dd.mm.yyyy" as the old SQL date literal #mm/dd/yyyy# (the layer rewrites it to ISO).
QString datumsql(const QString& datum);
// "yyyymmdd" of a "dd.mm.yyyy" text, comparable as text. A "dd.mm.yy" text is first rewritten
// in place to "dd.mm.20yy". The text is not checked.
QString datumsortierbar(QString& datum);
// Completes a typed date from today (`tagesdatum`): "5" is the 5th of this month, "0102" the
// 1st of February of this year, "010207" and "01022007" full dates. "" when no valid date results.
QString datumergaenzen(const QString& eingabe);

// ---- fixed-width columns of text reports (cut keeps the first characters) ----

QString zahlspalte(int breite, float zahl);            // two decimals, comma, right-aligned
QString zahlpunktspalte(int breite, float zahl);       // two decimals, point, right-aligned
QString flaechenspalte(int breite, float zahl);        // four decimals, comma, right-aligned
QString zahltextspalte(int breite, const Wert& wert);  // any value as a number, two decimals, point
QString textrechtsbuendig(const QString& text, int breite);
QString textlinksbuendig(const QString& text, int breite);

// ---- key filters ----

// Each takes the character code of a typed key and gives it back when allowed, else 0.
int nurziffern(int zeichen);            // digits, backspace, tab, LF, CR, "*"
int nurzahlzeichen(int zeichen);        // as nurziffern, plus "," "-" "."
int nurbuchstabenziffern(int zeichen);  // as nurziffern, plus A-Z and a-z (no umlauts)

enum class Tastenfilter { Ziffern, Zahlzeichen, Buchstabenziffern };
// Installs the filter on an entry box: typed characters it refuses are swallowed. Keys that
// type nothing (arrows, Delete) and shortcuts with Ctrl pass untouched.
void tastenfiltersetzen(QWidget* box, Tastenfilter filter);

// ---- signals (the standard questions come with rueckfragen.h) ----

// The acknowledge tone after a booked row, when S[83] = 1.
void quittungston();
// How many acknowledge tones this process sounded (tests check that a save sounded none).
int quittungstonanzahl();
#include "core/rueckfragen.h"
#include "core/zeitraum.h"
