#pragma once
// Field IDs: a field keeps its ID in every crop year; only a new, merged or split field gets a
// new one.
#include <QtGlobal>

class Datenbank;

// The highest ID of Schläge over all crop years plus one, 1 for an empty table. Reserves
// nothing: a caller that needs two IDs stores the row with the first before asking again.
qint64 neueschlagid();
qint64 neueschlagid(const Datenbank& db);
