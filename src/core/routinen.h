#pragma once
// Shared conversions of texts, numbers and dates.
#include <QString>

#include "wert.h"

// A database value as trimmed text; "" for Null.
QString feldtext(const Wert& w);
// Like feldtext, every apostrophe turned into a backtick (the stored form of names).
QString feldtextsql(const Wert& w);
// A date "dd.mm.yyyy" as the old SQL date literal #mm/dd/yyyy# (the layer rewrites it to ISO).
QString datumsql(const QString& datum);
