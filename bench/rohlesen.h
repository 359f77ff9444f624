/*
 * Each column of the statement's current row becomes a variant holding its integer, double or
 * text; the caller steps the statement and passes its column count.
 */
#pragma once
// The raw side of the layer benchmarks: one SQLite row copied out as plain values.
#include <sqlite3.h>

#include <string>
#include <variant>
#include <vector>

using Rohwert = std::variant<std::monostate, long long, double, std::string>;

inline std::vector<Rohwert> rohzeile(sqlite3_stmt* st, int n) {
    std::vector<Rohwert> z(n);
    for (int i = 0; i < n; ++i) {
        switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                z[i] = static_cast<long long>(sqlite3_column_int64(st, i));
                break;
            case SQLITE_FLOAT:
                z[i] = sqlite3_column_double(st, i);
                break;
            case SQLITE_TEXT:
                // The string copies the bytes by their length, so the value outlives the next step
                // and the finalize.
                z[i] =
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
                break;
            // NULL and blob columns keep the empty monostate.
            default:
                break;
        }
    }
    return z;
}
