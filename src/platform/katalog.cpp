/*
 * Keeps a process-wide register of table definitions, answers case-blind lookups of tables and
 * columns, and maps each column type to its old name, its SQLite declaration and its number or
 * text class. Katalog::setzen keeps the caller's vector by pointer and indexes its tables by
 * lower-case name; Katalog::tabelle and Katalog::spalte read that index, and Tabelle::spalte
 * builds its own column index on first use. The vector is not copied, so its tables must stay in
 * place for as long as it is registered, since the index points into it.
 */
#include "platform/katalog.h"

namespace {
const std::vector<Tabelle>* g_tabellen = nullptr;
QHash<QString, const Tabelle*>& verzeichnis() {
    static QHash<QString, const Tabelle*> v;
    return v;
}
}  // namespace

const Spalte* Tabelle::spalte(const QString& n) const {
    // Built lazily under both the exact and the lower-case spelling, so a name spelled as the
    // schema does hits at once; a later column whose name matches an earlier one case-blind
    // replaces it in the index.
    if (verzeichnis_.isEmpty())
        for (int i = 0; i < static_cast<int>(spalten.size()); ++i) {
            verzeichnis_.insert(spalten[i].name, i);
            verzeichnis_.insert(spalten[i].name.toLower(), i);
        }
    auto it = verzeichnis_.constFind(n);  // most callers spell the name as the schema does
    // Example: with a column KundenNr, "KUNDENNR" misses the exact key and then finds "kundennr".
    if (it == verzeichnis_.constEnd()) it = verzeichnis_.constFind(n.toLower());
    return it == verzeichnis_.constEnd() ? nullptr : &spalten[it.value()];
}

// True for any COUNTER column, whatever its name.
bool Tabelle::hatZaehler() const {
    for (const auto& s : spalten)
        if (s.typ == Spaltentyp::Counter) return true;
    return false;
}

void Katalog::setzen(const std::vector<Tabelle>* tabellen) {
    g_tabellen = tabellen;
    // Cleared before refilling so no pointer into a vector registered earlier survives;
    // setzen(nullptr) leaves every lookup empty.
    verzeichnis().clear();
    if (tabellen)
        for (const auto& t : *tabellen) verzeichnis().insert(t.name.toLower(), &t);
}

const std::vector<Tabelle>& Katalog::tabellen() {
    static const std::vector<Tabelle> leer;
    return g_tabellen ? *g_tabellen : leer;
}

const Tabelle* Katalog::tabelle(const QString& name) { return verzeichnis().value(name.toLower(), nullptr); }

const Spalte* Katalog::spalte(const QString& t, const QString& s) {
    const Tabelle* tab = tabelle(t);
    return tab ? tab->spalte(s) : nullptr;
}

QString typname(const Spalte& s) {
    switch (s.typ) {
        case Spaltentyp::Text:
            return QStringLiteral("TEXT (%1)").arg(s.groesse);
        case Spaltentyp::Memo:
            return QStringLiteral("MEMO");
        case Spaltentyp::Byte:
            return QStringLiteral("BYTE");
        case Spaltentyp::Short:
            return QStringLiteral("SHORT");
        case Spaltentyp::Long:
            return QStringLiteral("LONG");
        case Spaltentyp::Integer:
            return QStringLiteral("INTEGER");
        case Spaltentyp::Counter:
            return QStringLiteral("COUNTER");
        case Spaltentyp::Single:
            return QStringLiteral("SINGLE");
        case Spaltentyp::Double:
            return QStringLiteral("DOUBLE");
        case Spaltentyp::Currency:
            return QStringLiteral("CURRENCY");
        case Spaltentyp::Datetime:
            return QStringLiteral("DATETIME");
        case Spaltentyp::Bit:
            return QStringLiteral("BIT");
    }
    return {};
}

QString sqlitetyp(const Spalte& s) {
    switch (s.typ) {
        case Spaltentyp::Text:
        case Spaltentyp::Memo:
            return QStringLiteral("TEXT COLLATE DE");
        case Spaltentyp::Counter:
            return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        case Spaltentyp::Byte:
        case Spaltentyp::Short:
        case Spaltentyp::Long:
        case Spaltentyp::Integer:
        case Spaltentyp::Bit:
            return QStringLiteral("INTEGER");
        case Spaltentyp::Single:
        case Spaltentyp::Double:
        case Spaltentyp::Currency:
            return QStringLiteral("REAL");
        case Spaltentyp::Datetime:
            return QStringLiteral("TEXT");
    }
    return {};
}

bool istganzzahltyp(Spaltentyp t) {
    return t == Spaltentyp::Byte || t == Spaltentyp::Short || t == Spaltentyp::Long || t == Spaltentyp::Integer ||
           t == Spaltentyp::Counter || t == Spaltentyp::Bit;
}
bool istzahltyp(Spaltentyp t) {
    return istganzzahltyp(t) || t == Spaltentyp::Single || t == Spaltentyp::Double || t == Spaltentyp::Currency;
}
bool isttexttyp(Spaltentyp t) { return t == Spaltentyp::Text || t == Spaltentyp::Memo; }
