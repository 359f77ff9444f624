// German comparison for the database layer: case-blind, an umlaut sorts beside its vowel and
// only after it when the texts are otherwise equal, "ß" as "ss"; and LIKE with % and _,
// case-blind for every letter. Every connection installs both (datenbank.cpp); the sort key
// serves callers that sort many texts themselves.
#include <sqlite3.h>

#include <QString>
#include <algorithm>
#include <string>

#include "platform/datenbank.h"
#include "platform/datenbank_intern.h"

namespace {

// Two parallel strings that always have the same length, because every character adds one entry to
// each. primaer holds the folded base letters, and sekundaer holds one accent rank per base
// letter, with 0 for none. Comparison looks at sekundaer only when primaer is equal.
struct Schluessel {
    std::u32string primaer;
    std::u32string sekundaer;
};

// Example: "Bär" gives primaer "bar" with ranks {0,1,0}, and "bar" gives "bar" with {0,0,0}. The
// bases tie, so the ranks decide and "bar" sorts before "Bär". Upper and lower case of a letter
// get the same entries. The rank numbers only order the accents of one base among themselves, so
// ä, ë, ï, ö and ü all share rank 1.
inline void faltezeichen(char32_t c, Schluessel& k) {
    if (c < 0x80) {
        if (c >= 'A' && c <= 'Z') c += 32;
        k.primaer.push_back(c);
        k.sekundaer.push_back(0);
        return;
    }
    char32_t basis = 0, akzent = 0;
    switch (c) {
        case U'ä':
        case U'Ä':
            basis = 'a';
            akzent = 1;
            break;
        case U'à':
        case U'À':
            basis = 'a';
            akzent = 2;
            break;
        case U'á':
        case U'Á':
            basis = 'a';
            akzent = 3;
            break;
        case U'â':
        case U'Â':
            basis = 'a';
            akzent = 4;
            break;
        case U'ã':
        case U'Ã':
            basis = 'a';
            akzent = 5;
            break;
        case U'å':
        case U'Å':
            basis = 'a';
            akzent = 6;
            break;
        case U'ç':
        case U'Ç':
            basis = 'c';
            akzent = 1;
            break;
        case U'è':
        case U'È':
            basis = 'e';
            akzent = 2;
            break;
        case U'é':
        case U'É':
            basis = 'e';
            akzent = 3;
            break;
        case U'ê':
        case U'Ê':
            basis = 'e';
            akzent = 4;
            break;
        case U'ë':
        case U'Ë':
            basis = 'e';
            akzent = 1;
            break;
        case U'ì':
        case U'Ì':
            basis = 'i';
            akzent = 2;
            break;
        case U'í':
        case U'Í':
            basis = 'i';
            akzent = 3;
            break;
        case U'î':
        case U'Î':
            basis = 'i';
            akzent = 4;
            break;
        case U'ï':
        case U'Ï':
            basis = 'i';
            akzent = 1;
            break;
        case U'ñ':
        case U'Ñ':
            basis = 'n';
            akzent = 5;
            break;
        case U'ö':
        case U'Ö':
            basis = 'o';
            akzent = 1;
            break;
        case U'ò':
        case U'Ò':
            basis = 'o';
            akzent = 2;
            break;
        case U'ó':
        case U'Ó':
            basis = 'o';
            akzent = 3;
            break;
        case U'ô':
        case U'Ô':
            basis = 'o';
            akzent = 4;
            break;
        case U'õ':
        case U'Õ':
            basis = 'o';
            akzent = 5;
            break;
        case U'ø':
        case U'Ø':
            basis = 'o';
            akzent = 6;
            break;
        case U'ü':
        case U'Ü':
            basis = 'u';
            akzent = 1;
            break;
        case U'ù':
        case U'Ù':
            basis = 'u';
            akzent = 2;
            break;
        case U'ú':
        case U'Ú':
            basis = 'u';
            akzent = 3;
            break;
        case U'û':
        case U'Û':
            basis = 'u';
            akzent = 4;
            break;
        case U'ý':
        case U'Ý':
        case U'ÿ':
            basis = 'y';
            akzent = 3;
            break;
        // Two entries, "ss" with rank 1 each. "Strasse" and "Straße" therefore tie on the bases,
        // and "Strasse" comes first because 0 < 1.
        case U'ß':
            k.primaer.push_back('s');
            k.primaer.push_back('s');
            k.sekundaer.push_back(1);
            k.sekundaer.push_back(1);
            return;
        // Any other character is case-folded through Qt, keeping the first code point of the
        // folding (or the character itself if the folding is empty), with no accent.
        default: {
            QString s = QString::fromUcs4(&c, 1).toCaseFolded();
            basis = s.isEmpty() ? c : s.toUcs4().value(0, c);
        }
    }
    k.primaer.push_back(basis);
    k.sekundaer.push_back(akzent);
}

// Decodes UTF-8 by hand. A lead byte of 0xF0 or above takes 3 more bytes, 0xE0 takes 2 and 0xC0
// takes 1, each continuation byte adding 6 bits. Example: C3 A4 gives 0x03, then (0x03 << 6) |
// 0x24 = 0xE4, "ä". The keys are cleared first because the caller reuses them between calls.
void schluesselaus(const unsigned char* p, int n, Schluessel& k) {
    k.primaer.clear();
    k.sekundaer.clear();
    const unsigned char* e = p + n;
    while (p < e) {
        char32_t c = *p++;
        if (c >= 0x80) {
            int mehr = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;
            c &= (mehr == 3) ? 0x07 : (mehr == 2) ? 0x0F : 0x1F;
            while (mehr-- > 0 && p < e) c = (c << 6) | (*p++ & 0x3F);
        }
        faltezeichen(c, k);
    }
}

// Both parts are compared as code point sequences and the result is reduced to -1, 0 or 1.
int vergleichschluessel(const Schluessel& a, const Schluessel& b) {
    int r = a.primaer.compare(b.primaer);
    if (r != 0) return r < 0 ? -1 : 1;
    r = a.sekundaer.compare(b.sekundaer);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int vergleichutf8(const void* a, int na, const void* b, int nb) {
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    // Most texts are ASCII: compare them letter by letter, case-blind, and stop at the first
    // difference. Every character yields at least one base letter and ASCII carries no accent,
    // so an equal ASCII start leaves the comparison to the rest of both texts.
    const int n = std::min(na, nb);
    int i = 0;
    for (; i < n; ++i) {
        unsigned char x = pa[i], y = pb[i];
        // Stops at the first non-ASCII byte in either text. Everything before it is ASCII, so
        // position i starts a whole character in both texts, and the keys are built from there on.
        if ((x | y) & 0x80) break;
        if (x == y) continue;
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) return x < y ? -1 : 1;
    }
    // One text ended inside the equal ASCII start, so the shorter one comes first ("ab" before
    // "abc"). Equal length means equal except for case, so "Ab" and "ab" compare as 0.
    if (i == n && (i == na || i == nb)) return na == nb ? 0 : (na < nb ? -1 : 1);
    // Each thread has its own pair, whose buffers are reused from call to call instead of being
    // allocated for each comparison.
    thread_local Schluessel ka, kb;
    schluesselaus(pa + i, na - i, ka);
    schluesselaus(pb + i, nb - i, kb);
    return vergleichschluessel(ka, kb);
}

}  // namespace

// Has the signature of an SQLite collation callback (user data, then length and pointer of each
// text) and only reorders the arguments.
int kollation(void*, int na, const void* a, int nb, const void* b) { return vergleichutf8(a, na, b, nb); }

namespace {

// LIKE with % and _, case-blind for every letter (SQLite's own is blind for ASCII only).
bool passt(const std::u32string& m, size_t i, const std::u32string& t, size_t j, char32_t esc) {
    while (i < m.size()) {
        char32_t c = m[i];
        // The escape character makes the next pattern character match literally. An escape that is
        // the last character of the pattern falls through and is matched as an ordinary character.
        if (esc && c == esc && i + 1 < m.size()) {
            if (j >= t.size() || t[j] != m[i + 1]) return false;
            i += 2;
            ++j;
            continue;
        }
        if (c == '%') {
            while (i < m.size() && m[i] == '%') ++i;
            // A run of % is treated as one. At the end of the pattern it accepts any rest of the
            // text; otherwise every split point from j to the end of the text, including an empty
            // match, is tried recursively.
            if (i == m.size()) return true;
            for (size_t k = j; k <= t.size(); ++k)
                if (passt(m, i, t, k, esc)) return true;
            return false;
        }
        if (j >= t.size()) return false;
        // Both sides arrive case-folded from likefunktion, so exact equality here is the
        // case-blind match; _ accepts any single code point.
        if (c != '_' && c != t[j]) return false;
        ++i;
        ++j;
    }
    // The whole pattern is used up: it matches only if the text is used up too.
    return j == t.size();
}

}  // namespace

// SQLite calls like(X, Y) for "Y LIKE X", so argv[0] is the pattern and argv[1] the text. A NULL
// in either one gives NULL. The escape is the first code point of the folded third argument; a
// NULL or empty escape means none.
void likefunktion(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto lesen = [](sqlite3_value* v) {
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QString::fromUtf8(p, sqlite3_value_bytes(v)).toCaseFolded().toStdU32String();
    };
    std::u32string muster = lesen(argv[0]), text = lesen(argv[1]);
    char32_t esc = 0;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        std::u32string e = lesen(argv[2]);
        if (!e.empty()) esc = e[0];
    }
    sqlite3_result_int(ctx, passt(muster, 0, text, 0, esc) ? 1 : 0);
}

// The same order as the collation, for two QStrings compared through their UTF-8 form.
int deutschvergleich(const QString& a, const QString& b) {
    QByteArray x = a.toUtf8(), y = b.toUtf8();
    return vergleichutf8(x.constData(), x.size(), y.constData(), y.size());
}

// Example: "Bär" gives "bar", a 0, then the ranks {0,1,0}. A shorter base ends at the 0 before a
// longer base with the same start, so "ab" sorts before "abc" as it does in the collation.
std::u32string deutschsortschluessel(const QString& text) {
    const QByteArray u = text.toUtf8();
    Schluessel k;
    schluesselaus(reinterpret_cast<const unsigned char*>(u.constData()), static_cast<int>(u.size()), k);
    // The base letters decide first, the accents only between equal bases.
    return k.primaer + U'\0' + k.sekundaer;
}
