/*
 * Builds three nutrient reports from the farm database: nutrient inputs by fertilising, a
 * field-stall balance of fertiliser inputs against harvest removals, and a humus balance per year,
 * plus two fixed hint texts. Each report first checks the scope and its time range, then reads the
 * scope's fields. It loads the master tables it needs into lookup lists and the scope's bookings
 * into maps keyed by field ID, so each field finds its bookings by hash lookup instead of its own
 * query. Fields are walked in query order, with progress sent through the optional callback, and
 * tab-separated rows are appended to a Bilanzliste. A failed check throws Bilanzfehler.
 */
#include "fertiliser/naehrstoffbilanz.h"

#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/hauptfenster.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "platform/textdatei.h"
#include "core/einstellung.h"

namespace {

// A database number as the balances read it: its text (Null gives "") read as a number. A single
// or double is shown with 7 or 15 significant digits and that text read back, here without the
// detour over the decimal comma.
float zahl(const Wert& w) {
    // Example: a Single holding 0.1f widens to 0.100000001490116 as a double, prints with 7 digits
    // as "0.1", and reads back as 0.1, so float noise does not leak into the sums.
    const bool single = w.art() == Wert::Art::Single;
    if (single || w.art() == Wert::Art::Double) {
        const double v = single ? static_cast<double>(static_cast<float>(w.zahl())) : w.zahl();
        // Zero is returned directly, so no formatting is spent on the most common empty value.
        if (v == 0) return 0;
        if (std::isfinite(v)) {
            const QByteArray b = QByteArray::number(v, 'g', single ? 7 : 15);
            double d = 0;
            const auto [ende, fehler] = std::from_chars(b.constData(), b.constData() + b.size(), d);
            // Only a text that parses completely into a finite number is taken. Anything else,
            // such as NaN, infinity or other kinds of value, falls through to the text route.
            if (fehler == std::errc() && ende == b.constData() + b.size() && std::isfinite(d))
                return static_cast<float>(d);
        }
    }
    // A copy is made because zahlausstring takes its argument as a non-const reference.
    QString t = feldtextsql(w);
    return zahlausstring(t);
}
// Areas are written with f4 and amounts with f2, so each report shows areas with more places than
// amounts.
QString f2(float v) { return zahlformatieren(Wert(v), 2); }
QString f4(float v) { return zahlformatieren(Wert(v), 4); }
// A value per hectare; nothing is shown for an area of 0.
QString jeha(float v, float flaeche) { return flaeche != 0 ? f2(v / flaeche) : QString(); }

// Cells joined into one grid row, each followed by a TAB.
QString zeile(const QStringList& zellen) {
    // Because every cell, the last one included, ends with a TAB, a row's cell count equals the
    // number of TABs, and rows of fewer cells simply leave the trailing columns empty.
    QString z;
    for (const QString& c : zellen) z += c + QLatin1Char('\t');
    return z;
}

// The key under which the database's case-blind German comparison finds a name.
std::u32string namensschluessel(const QString& name) { return deutschsortschluessel(name); }

// Only scope 3 depends on the main window: it needs a current row in the field list. All other
// scopes pass without a check.
void umfangpruefen(int umfang) {
    if (umfang != 3) return;
    const Feldliste* l = hauptfenster();
    if (!l || l->aktuellezeile() == 0) throw Bilanzfehler(QStringLiteral("Es ist kein (aktueller) Schlag markiert."));
}

struct Zeitraum {
    QDate von, bis;
};
Zeitraum datumspruefen(const QString& von, const QString& bis) {
    // Both texts are trimmed and validated, then ordered through datumsortierbar. A range where
    // von equals bis is accepted, covering a single day.
    QString a = gueltigesdatum(von.trimmed()), b = gueltigesdatum(bis.trimmed());
    if (a.isEmpty() || b.isEmpty() || datumsortierbar(a) > datumsortierbar(b))
        throw Bilanzfehler(QStringLiteral("Der Zeitbereich muß korrekt eingegeben werden. Dies ist nicht der Fall!"));
    return {datumausText(a), datumausText(b)};
}

// The fields of the scope; throws when there is none.
Datensatzgruppe schlaegelesen(const Datenbank& db, const QString& spalten, int umfang, const QString& ordnung) {
    // The filter's condition text is appended directly after the table name and its values are
    // bound in order, so the fields read here match those that umfangsbedingung selects for the
    // bookings.
    const Schlagbedingung f = schlagfilter(umfang);
    Datensatzgruppe s = db.abfrage(
        QStringLiteral("select ") + spalten + QStringLiteral(" from Schläge") + f.bedingung + ordnung, f.werte);
    if (s.eof()) throw Bilanzfehler(QStringLiteral("Es wurden keine 'passenden' Schläge gefunden!"));
    return s;
}

// " and Kennung in (the IDs of the scope)" with its values, so only the scope's bookings are read.
QString umfangsbedingung(int umfang, Werte& werte) {
    // The scope's values are appended to the caller's list. The caller must already hold the
    // values for its own placeholders, because this subquery comes after them in the SQL.
    const Schlagbedingung f = schlagfilter(umfang);
    werte += f.werte;
    return QStringLiteral(" and Kennung in (select ID from Schläge") + f.bedingung + QStringLiteral(")");
}

// A fertiliser of StammDüngemittel: kind and contents (N, P2O5, K2O, MgO, Kalk, Schwefel).
struct Duenger {
    // The kind code is compared with "O" to mark an organic fertiliser. Any other non-empty code
    // counts as mineral in the field-stall balance.
    QString mineralisch;
    // Contents in percent, in the order N, P2O5, K2O, MgO, Kalk, Schwefel. The inputs report uses
    // all six, while the field-stall balance uses only the first four.
    std::array<float, 6> wert{};
    float humusbildung = 0;
};
// The first master row of each name, found as the database's comparison would find it.
class Duengerliste {
public:
    // Reads every master row once. When two names give the same comparison key, the first row wins
    // and later ones are skipped, like a database lookup that stops at its first match.
    explicit Duengerliste(const Datenbank& db) {
        Datensatzgruppe s = db.abfrage(QStringLiteral("select * from Stammdüngemittel"));
        const char* const spalten[] = {"Wert_N", "Wert_P2O5", "Wert_K2O", "Wert_MgO", "Wert_Kalk", "Wert_Schwefel"};
        for (; !s.eof(); s.naechsterDatensatz()) {
            auto schluessel = namensschluessel(feldtext(s.feld(QStringLiteral("Mittel"))));
            if (index_.count(schluessel)) continue;
            Duenger d;
            d.mineralisch = feldtextsql(s.feld(QStringLiteral("Mineralisch")));
            for (int k = 0; k < 6; ++k) d.wert[k] = zahl(s.feld(QString::fromUtf8(spalten[k])));
            d.humusbildung = zahl(s.feld(QStringLiteral("Humusbildung")));
            index_.emplace(std::move(schluessel), static_cast<int>(liste_.size()));
            liste_.push_back(d);
        }
    }
    // Returns a pointer into liste_. It stays valid because the list is never changed after
    // construction.
    const Duenger* finde(const QString& mittel) const {
        // The same few names come back on every booking: each is keyed once.
        auto gefunden = gefunden_.constFind(mittel);
        if (gefunden != gefunden_.constEnd()) return gefunden.value();
        auto it = index_.find(namensschluessel(mittel));
        const Duenger* d = it == index_.end() ? nullptr : &liste_[it->second];
        // Misses are cached too, as nullptr, so an unknown product name is keyed only once.
        gefunden_.insert(mittel, d);
        return d;
    }

private:
    std::vector<Duenger> liste_;
    std::unordered_map<std::u32string, int> index_;
    // Mutable so the const finde can fill the cache. It maps the raw name text to the result,
    // including nullptr for names not found.
    mutable QHash<QString, const Duenger*> gefunden_;
};

// A crop of Stammfrüchte, found by Art and Sorte.
struct Frucht {
    // Removals (entzug) and returns (zugabe) for N, P2O5, K2O and MgO. The harvest balance
    // subtracts zugabe, and for N also nbindung, from entzug.
    std::array<float, 4> entzug{}, zugabe{};
    float nbindung = 0, humusbildung = 0, humusabbau = 0;
};
class Fruchtliste {
public:
    // As in Duengerliste, the first row for a given Art/Sorte key is kept and duplicates are
    // ignored.
    explicit Fruchtliste(const Datenbank& db) {
        Datensatzgruppe s = db.abfrage(QStringLiteral("select * from Stammfrüchte"));
        const char* const n[] = {"N", "P2O5", "K2O", "MgO"};
        for (; !s.eof(); s.naechsterDatensatz()) {
            auto schluessel = paar(feldtext(s.feld(QStringLiteral("Art"))), feldtext(s.feld(QStringLiteral("Sorte"))));
            if (index_.count(schluessel)) continue;
            Frucht f;
            for (int k = 0; k < 4; ++k) {
                f.entzug[k] = zahl(s.feld(QStringLiteral("Entzug_") + QString::fromUtf8(n[k])));
                f.zugabe[k] = zahl(s.feld(QStringLiteral("Zugabe_") + QString::fromUtf8(n[k])));
            }
            f.nbindung = zahl(s.feld(QStringLiteral("N_Bindung")));
            f.humusbildung = zahl(s.feld(QStringLiteral("Humusbildung")));
            f.humusabbau = zahl(s.feld(QStringLiteral("Humusabbau")));
            index_.emplace(std::move(schluessel), static_cast<int>(liste_.size()));
            liste_.push_back(f);
        }
    }
    const Frucht* finde(const QString& art, const QString& sorte) const {
        auto it = index_.find(paar(art, sorte));
        return it == index_.end() ? nullptr : &liste_[it->second];
    }

private:
    // The U+0001 separator keeps the pair unambiguous. For example, Art "ab" with Sorte "c" and
    // Art "a" with Sorte "bc" give different keys, though they would collide if simply joined.
    static std::u32string paar(const QString& art, const QString& sorte) {
        return namensschluessel(art) + U'\x1' + namensschluessel(sorte);
    }
    std::vector<Frucht> liste_;
    std::unordered_map<std::u32string, int> index_;
};

// One fertilising booking with its five product slots.
struct Duengung {
    QString datum;
    // The booked area of this single application, which can differ from the field's own area.
    float flaeche = 0;
    struct Platz {
        QString mittel;  // as stored (feldtext)
        // menge is the total amount booked, and mengeha the amount per hectare. The inputs report
        // and the humus balance use mengeha, while the field-stall balance uses menge.
        float menge = 0, mengeha = 0;
    };
    std::array<Platz, 5> platz;
    // The booking's crop year. The humus balance matches bookings to years by this value, not by
    // date.
    int jahr = 0;
};

// The bookings of each field, in the order the query gives.
template <typename T>
using Jefeld = std::unordered_map<qint64, std::vector<T>>;

// Fertilising rows of the scope's fields, by field in date order.
Jefeld<Duengung> duengungenlesen(const Datenbank& db, const QString& bedingung, Werte werte, int umfang,
                                 const QString& ordnung) {
    // The column positions follow from this order: 0 Kennung, 1 Datum, 2 Jahr, 3 Fläche_ha, then
    // three columns per slot n (0-based) at 4+3n, 5+3n and 6+3n. For example, slot 2 (n = 1) is
    // read from columns 7, 8 and 9.
    QString sql = QStringLiteral("select Kennung, Datum, Jahr, Fläche_ha");
    for (int n = 1; n <= 5; ++n) sql += QStringLiteral(", Mittel_%1, Menge_%1, Menge_%1_ha").arg(n);
    // werte is a copy, so the scope values go after the caller's date or year values, matching the
    // order of the placeholders in the SQL.
    sql += QStringLiteral(" from Düngung where ") + bedingung + umfangsbedingung(umfang, werte) + ordnung;
    Datensatzgruppe s = db.abfrage(sql, werte);
    Jefeld<Duengung> aus;
    for (; !s.eof(); s.naechsterDatensatz()) {
        Duengung d;
        d.datum = feldtextsql(s.feld(1));
        d.jahr = static_cast<int>(s.feld(2).ganzzahl());
        d.flaeche = zahl(s.feld(3));
        for (int n = 0; n < 5; ++n) {
            d.platz[n].mittel = feldtext(s.feld(4 + 3 * n));
            d.platz[n].menge = zahl(s.feld(5 + 3 * n));
            d.platz[n].mengeha = zahl(s.feld(6 + 3 * n));
        }
        // Bookings are appended per field ID in the order the query returns them, so the caller's
        // ORDER BY also sets the order within each field.
        aus[s.feld(0).ganzzahl()].push_back(std::move(d));
    }
    return aus;
}

void fortschritt(const Bilanzoptionen& o, int i, int n) {
    // Called before each field with its 1-based position and the field count. Without a callback
    // nothing is reported.
    if (o.fortschritt) o.fortschritt(i, n);
}

}  // namespace

float organischerstickstoffanteil(const QString& boxtext) {
    // A copy, because zahlausstring takes a non-const reference. The result is the percentage of
    // organic nitrogen that counts.
    QString t = boxtext;
    return zahlausstring(t);
}

// ---- nutrient inputs by fertilising ----

Bilanzliste naehrstoffgaben(const Datenbank& db, const Bilanzoptionen& o) {
    // The checks run before any query, so a bad scope or date range throws without touching the
    // database.
    umfangpruefen(o.umfang);
    const Zeitraum z = datumspruefen(o.von, o.bis);
    Datensatzgruppe schlaege = schlaegelesen(db, QStringLiteral("Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, ID"),
                                             o.umfang, QStringLiteral(" order by Schlag, Parzelle"));
    const bool einzeln = o.einzelbuchungen;
    // Switches all nutrient amounts between dt and kg. The kg values are the dt values multiplied
    // by 100.
    const bool dt = einstellwerte[einstellung::ReinnaehrstoffeInDt] == 1;
    const float prozent = organischerstickstoffanteil(o.prozent);

    Bilanzliste l;
    // Column keys: "1" to "5" for the single-booking details, "6" to "11" for the per-hectare
    // amounts and "12" to "17" for the totals. The detail columns are present only with
    // einzelbuchungen, so the grid width depends on that option.
    auto spalte = [&l](const QString& s, const QString& t, bool rechts) { l.spalten << Listenspalte{s, t, rechts}; };
    spalte(QStringLiteral("schlag"), QStringLiteral("Schlag"), false);
    spalte(QStringLiteral("parzelle"), QStringLiteral("Parzelle"), false);
    if (einzeln) {
        spalte(QStringLiteral("1"), QStringLiteral("Datum"), false);
        spalte(QStringLiteral("2"), QStringLiteral("Art/Sorte"), false);
    }
    spalte(QStringLiteral("3"), QStringLiteral("Fläche"), true);
    if (einzeln) {
        spalte(QStringLiteral("4"), QStringLiteral("Menge"), true);
        spalte(QStringLiteral("5"), QStringLiteral("Menge/ha"), true);
    }
    const QStringList namen = {QStringLiteral("N"),   QStringLiteral("P2O5"), QStringLiteral("K2O"),
                               QStringLiteral("MgO"), QStringLiteral("Kalk"), QStringLiteral("Schwefel")};
    const QString einheit = dt ? QStringLiteral("dt") : QStringLiteral("kg");
    for (int k = 0; k < 6; ++k)
        spalte(QString::number(6 + k), namen[k] + QLatin1Char('(') + einheit + QStringLiteral("/ha)"), true);
    for (int k = 0; k < 6; ++k)
        spalte(QString::number(12 + k), namen[k] + QLatin1Char('(') + einheit + QLatin1Char(')'), true);

    const Duengerliste duenger(db);
    const auto duengungen = duengungenlesen(db, QStringLiteral("Datum >= ? and Datum <= ?"), {Wert(z.von), Wert(z.bis)},
                                            o.umfang, QStringLiteral(" order by Kennung, Datum, ID"));
    // The field count is taken before the loop so the progress callback knows the total.
    const int felder = schlaege.anzahl();
    int nr = 0;
    for (; !schlaege.eof(); schlaege.naechsterDatensatz()) {
        fortschritt(o, ++nr, felder);
        std::array<float, 6> summe{}, gesamt{};
        // Field and parcel cells that begin the first row of this field. In single-booking mode
        // later rows replace them with empty cells.
        QString anfang =
            feldtextsql(schlaege.feld(0)) + QLatin1Char('\t') + feldtextsql(schlaege.feld(1)) + QLatin1Char('\t');
        // Column 4 of the field query is the field's ID, which is the key of the booking map.
        const auto it = duengungen.find(schlaege.feld(4).ganzzahl());
        const bool gebucht = it != duengungen.end() && !it->second.empty();
        if (gebucht) {
            for (const Duengung& d : it->second) {
                for (const Duengung::Platz& p : d.platz) {
                    if (p.mittel.isEmpty()) continue;
                    // The stored product text is passed through feldtextsql before the lookup, so
                    // the key is built from the same text that a database comparison would see.
                    const Duenger* m = duenger.finde(feldtextsql(Wert(p.mittel)));
                    if (!m) continue;
                    std::array<float, 6> v{};
                    // Contents in percent times amount per hectare. For example, 27 % N at 3 per
                    // hectare gives 0.81. At an organic share of 60 % an "O" fertiliser keeps
                    // 0.486 of that, and without dt it becomes 48.6 kg.
                    for (int k = 0; k < 6; ++k) v[k] = m->wert[k] / 100 * p.mengeha;
                    if (m->mineralisch == QLatin1String("O")) v[0] = v[0] * prozent / 100;
                    if (!dt)
                        for (float& x : v) x *= 100;
                    for (int k = 0; k < 6; ++k) {
                        summe[k] += v[k];
                        // summe adds up per-hectare values across the bookings, while gesamt
                        // weights each booking by its own area. With 0.81 per hectare on 2.5 ha,
                        // for example, gesamt gains 2.025.
                        gesamt[k] += v[k] * d.flaeche;  // each application on its own booked area
                    }
                    if (einzeln) {
                        QStringList zellen = {d.datum, p.mittel, f4(d.flaeche), f2(p.menge),
                                              d.flaeche != 0 ? f2(p.menge / d.flaeche) : QString()};
                        for (float x : v) zellen << f2(x);
                        for (float x : v) zellen << f2(x * d.flaeche);
                        l.zeilen << anfang + zeile(zellen);
                        // Later rows of the same field start with two empty cells, so Schlag and
                        // Parzelle appear only once per field.
                        anfang = QStringLiteral("\t\t");
                    }
                }
            }
        }
        QStringList werte;
        for (float x : summe) werte << f2(x);
        for (float x : gesamt) werte << f2(x);
        if (einzeln) {
            if (gebucht)
                l.zeilen << QStringLiteral("GESAMT") + QString(7, QLatin1Char('\t')) + zeile(werte) << QString();
        } else {
            // Summary mode writes one row for every field, even one without bookings (all zeros),
            // with the field area from Schlagfläche_ha in column 3.
            l.zeilen << anfang + zeile(QStringList{f4(zahl(schlaege.feld(2)))} + werte);
        }
    }
    return l;
}

// ---- field-stall balance ----

Bilanzliste feldstallbilanz(const Datenbank& db, const Bilanzoptionen& o) {
    umfangpruefen(o.umfang);
    const Zeitraum z = datumspruefen(o.von, o.bis);
    Datensatzgruppe schlaege =
        schlaegelesen(db, QStringLiteral("Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, ID"), o.umfang, QString());
    const float prozent = organischerstickstoffanteil(o.prozent);

    Bilanzliste l;
    l.spalten << Listenspalte{QStringLiteral("1"), QStringLiteral("Feld-Stall-Bilanz"), false};
    // Columns 2 to 13 have no headings. Column 4 onward, which holds the area, the quantity and
    // the amounts, is right-aligned.
    for (int c = 2; c <= 13; ++c) l.spalten << Listenspalte{QString::number(c), QString(), c >= 4};
    // Six leading rows explain the report: the period, the sign rule, the organic N share, and two
    // empty rows.
    l.zeilen << QStringLiteral("Nährstoffbilanz vom ") + o.von + QStringLiteral(" bis ") + o.bis
             << QStringLiteral("Bei Positiven Bilanzwerten ist Düngung höher als Abfuhr")
             << QStringLiteral("Bei Negativen Bilanzwerten ist Düngung niedriger als Abfuhr")
             << QStringLiteral("Stickstoff aus org. N wurde zu ") + o.prozent + QStringLiteral("% berücksichtigt")
             << QString() << QString();
    const QStringList koepfe = {
        QStringLiteral("ART/SORTE"),   QStringLiteral("DATUM"),      QStringLiteral("FLÄCHE"),
        QStringLiteral("MENGE"),       QStringLiteral("N(dt)"),      QStringLiteral("P2O5(dt)"),
        QStringLiteral("K2O(dt)"),     QStringLiteral("MgO(dt)"),    QStringLiteral("N(dt/ha)"),
        QStringLiteral("P2O5(dt/ha)"), QStringLiteral("K2O(dt/ha)"), QStringLiteral("MgO(dt/ha)")};

    const Duengerliste duenger(db);
    const Fruchtliste fruechte(db);
    // One set of date values serves both the fertilising query and the harvest query, and each
    // query gets its own copy before the scope values are appended.
    const Werte zeitraum = {Wert(z.von), Wert(z.bis)};
    const QString datumsbedingung = QStringLiteral("Datum >= ? and Datum <= ?");
    const QString ordnung = QStringLiteral(" order by Kennung, Datum, ID");
    const auto duengungen = duengungenlesen(db, datumsbedingung, zeitraum, o.umfang, ordnung);

    struct Ernte {
        QString datum, art, sorte;
        float flaeche = 0, menge = 0;
    };
    Jefeld<Ernte> ernten;
    {
        Werte werte = zeitraum;
        const QString sql = QStringLiteral(
                                "select Kennung, Datum, Fläche_ha, Erntegut_Art, Erntegut_Sorte, Erntemenge "
                                "from Ernte where ") +
                            datumsbedingung + umfangsbedingung(o.umfang, werte) + ordnung;
        for (Datensatzgruppe s = db.abfrage(sql, werte); !s.eof(); s.naechsterDatensatz())
            ernten[s.feld(0).ganzzahl()].push_back({feldtextsql(s.feld(1)), feldtextsql(s.feld(3)),
                                                    feldtextsql(s.feld(4)), zahl(s.feld(2)), zahl(s.feld(5))});
    }

    // Running totals over all fields of the N, P2O5, K2O and MgO balance, used in the closing
    // total row.
    std::array<float, 4> bilanzsumme{};
    float gesamtflaeche = 0;
    const int felder = schlaege.anzahl();
    int nr = 0;
    for (; !schlaege.eof(); schlaege.naechsterDatensatz()) {
        fortschritt(o, ++nr, felder);
        // Rows 0, 1 and 2 hold the mineral, organic and harvest amounts, and row 6 their balance.
        // Row 7 holds the average booked area of each of the three groups, and it is used as the
        // divisor for their per-hectare subtotals.
        std::array<std::array<float, 4>, 8> matrix{};
        const float schlagflaeche = zahl(schlaege.feld(2));
        l.zeilen << zeile(QStringList{QStringLiteral("Schlag: ") + feldtext(schlaege.feld(0)) + QStringLiteral(" / ") +
                                      feldtext(schlaege.feld(1)) + QStringLiteral(" / ") + f4(schlagflaeche)} +
                          koepfe);
        // Every field's area enters the closing total, including fields that get no balance row.
        gesamtflaeche += schlagflaeche;
        const qint64 id = schlaege.feld(4).ganzzahl();
        // A static empty vector gives fields without bookings something to bind the reference to,
        // so the loops below need no separate check.
        static const std::vector<Duengung> keineduengung;
        const auto d = duengungen.find(id);
        const std::vector<Duengung>& dueng = d == duengungen.end() ? keineduengung : d->second;

        // A row of amounts: label, name, date, area, quantity, amounts, amounts per hectare.
        auto mengenzeile = [](const QString& marke, const QString& name, const QString& datum, float flaeche,
                              float menge, const std::array<float, 4>& w) {
            QStringList zellen = {marke, name, datum, f4(flaeche), f2(menge)};
            for (float x : w) zellen << f2(x);
            for (float x : w) zellen << jeha(x, flaeche);
            return zeile(zellen);
        };
        auto zwischensumme = [](const QString& marke, const std::array<float, 4>& w, float flaeche) {
            QStringList zellen = {marke, QString(), QString(), QString(), QString()};
            for (float x : w) zellen << f2(x);
            for (float x : w) zellen << jeha(x, flaeche);
            return zeile(zellen);
        };

        // Mineral (organisch = false) and organic fertilisers.
        for (int organisch = 0; organisch < 2; ++organisch) {
            QString marke = organisch ? QStringLiteral("ZUGANG ORG. DÜNGER") : QStringLiteral("ZUGANG MINERALDÜNGER");
            float flaechensumme = 0;
            int anzahl = 0;
            bool geschrieben = false;
            for (const Duengung& b : dueng) {
                // Every booking is counted for the area average in both passes, whether or not any
                // of its products belongs to the section. For example, areas of 2 and 4 ha average
                // to 3.
                flaechensumme += b.flaeche;
                ++anzahl;
                for (const Duengung::Platz& p : b.platz) {
                    if (p.mittel.isEmpty()) continue;
                    const Duenger* m = duenger.finde(feldtextsql(Wert(p.mittel)));
                    if (!m) {
                        // An unknown product is written only in the mineral pass, as a row without
                        // amounts, so it appears once and adds nothing to the sums.
                        if (organisch) continue;
                        l.zeilen << zeile({marke, p.mittel, b.datum, f4(b.flaeche)});
                    } else {
                        const bool org = m->mineralisch == QLatin1String("O");
                        // An empty kind code is neither mineral nor organic, so such products are
                        // skipped in both passes.
                        const bool mineral = !m->mineralisch.isEmpty() && !org;
                        if (organisch ? !org : !mineral) continue;
                        std::array<float, 4> w{};
                        // Uses the total amount booked, not the amount per hectare. For example,
                        // 27 % N on 10 gives 2.7.
                        for (int k = 0; k < 4; ++k) w[k] = m->wert[k] * p.menge / 100;
                        // Organic N counts only with the set share. For example, 0.5 % N at 60 %
                        // on 200 gives 0.005 × 0.6 × 200 = 0.6.
                        if (organisch) w[0] = (m->wert[0] / 100) * (prozent / 100) * p.menge;
                        for (int k = 0; k < 4; ++k) matrix[organisch][k] += w[k];
                        l.zeilen << mengenzeile(marke, p.mittel, b.datum, b.flaeche, p.menge, w);
                    }
                    // After the first row the label becomes a ditto mark, so the section name is
                    // shown only once.
                    marke = QStringLiteral("''");
                    geschrieben = true;
                }
            }
            // The per-hectare values of the subtotal are divided by this average booked area. When
            // it is 0, jeha leaves them empty.
            if (anzahl > 0) matrix[7][organisch] = flaechensumme / static_cast<float>(anzahl);
            if (geschrieben)
                l.zeilen << zwischensumme(organisch ? QStringLiteral("ZWISCHENSUMME ORG. DÜNGER")
                                                    : QStringLiteral("ZWISCHENSUMME MINERALDÜNGER"),
                                          matrix[organisch], matrix[7][organisch]);
        }

        // Harvests.
        {
            QString marke = QStringLiteral("ABGANG DURCH ERNTE INKL. N-BINDUNG");
            float flaechensumme = 0;
            int anzahl = 0;
            bool geschrieben = false;
            const auto e = ernten.find(id);
            if (e != ernten.end()) {
                for (const Ernte& b : e->second) {
                    flaechensumme += b.flaeche;
                    ++anzahl;
                    const Frucht* f = fruechte.finde(b.art, b.sorte);
                    // A harvest with no matching crop still counts toward the area average but
                    // adds no row or amount.
                    if (!f) continue;
                    std::array<float, 4> w{};
                    // N removal is net of what is returned and what is bound. For example, entzug
                    // 2, zugabe 0.5, nbindung 0.3 and a harvest of 80 give (2 − 0.5 − 0.3) × 80 /
                    // 100 = 0.96.
                    w[0] = (f->entzug[0] - f->zugabe[0] - f->nbindung) * b.menge / 100;
                    for (int k = 1; k < 4; ++k) w[k] = (f->entzug[k] - f->zugabe[k]) * b.menge / 100;
                    for (int k = 0; k < 4; ++k) matrix[2][k] += w[k];
                    l.zeilen << mengenzeile(marke, b.art + QStringLiteral(" / ") + b.sorte, b.datum, b.flaeche, b.menge,
                                            w);
                    marke = QStringLiteral("''");
                    geschrieben = true;
                }
            }
            if (anzahl > 0) matrix[7][2] = flaechensumme / static_cast<float>(anzahl);
            if (geschrieben) l.zeilen << zwischensumme(QStringLiteral("ZWISCHENSUMME ERNTE"), matrix[2], matrix[7][2]);
        }

        // A balance row is written only if some group had bookings with a non-zero average area.
        // Otherwise the field adds nothing to bilanzsumme.
        if (matrix[7][0] != 0 || matrix[7][1] != 0 || matrix[7][2] != 0) {
            for (int k = 0; k < 4; ++k) {
                // Inputs minus removals, so a positive value means more fertiliser than removal,
                // as the header rows explain.
                matrix[6][k] = matrix[0][k] + matrix[1][k] - matrix[2][k];
                bilanzsumme[k] += matrix[6][k];
            }
            // Per hectare of the field, as the total row divides by the fields' areas.
            l.zeilen << zwischensumme(QStringLiteral("BILANZ (MINERALDÜNGER + ORG.DÜNGER - ERNTE)"), matrix[6],
                                      schlagflaeche);
        }
        // Two empty rows separate the fields.
        l.zeilen << QString() << QString();
    }
    QStringList gesamt = {QStringLiteral("GESAMTBILANZ FÜR ALLE SCHLÄGE"), QString(), QString(), f4(gesamtflaeche),
                          QString()};
    for (float x : bilanzsumme) gesamt << f2(x);
    // The per-hectare totals are left out when the total area is 0, which leaves those columns
    // empty.
    if (gesamtflaeche != 0)
        for (float x : bilanzsumme) gesamt << f2(x / gesamtflaeche);
    l.zeilen << zeile(gesamt);
    return l;
}

// ---- humus balance ----

Bilanzliste humusbilanz(const Datenbank& db, const Bilanzoptionen& o) {
    umfangpruefen(o.umfang);
    // For the humus balance, von and bis are years rather than dates. Copies are made because
    // zahlausstring takes non-const references.
    QString a = o.von, b = o.bis;
    const float vonzahl = zahlausstring(a), biszahl = zahlausstring(b);
    // A year must be a whole number from 1900 to 2099. A value like 2020.5 fails the floor test.
    auto jahrgueltig = [](float j) { return j >= 1900 && j <= 2099 && j == std::floor(j); };
    if (!jahrgueltig(vonzahl) || !jahrgueltig(biszahl) || biszahl < vonzahl)
        throw Bilanzfehler(
            QStringLiteral("Der Zeitbereich muß korrekt eingegeben werden. D.h. die Jahreswerte müssen "
                           "zwischen 1900 und 2099 liegen und das Jahr von... darf nicht höher sein als "
                           "das Jahr bis...!"));
    // At most 10 years, so y − von stays between 0 and 9 and jahressumme (11 slots) is always
    // large enough.
    if (biszahl - vonzahl > 9)
        throw Bilanzfehler(QStringLiteral("Die Auswertung kann max. für 10 Jahre gemacht werden."));
    Datensatzgruppe schlaege = schlaegelesen(
        db,
        QStringLiteral(
            "Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, Humusgehalt_P, Krumentiefe_cm, Steinbesatz_P, ID"),
        o.umfang, QString());
    const int von = static_cast<int>(vonzahl), bis = static_cast<int>(biszahl);
    const bool split = o.aufsplitten;

    Bilanzliste l;
    // Each column's key doubles as its heading. Each year adds one column, or four when the split
    // option is on.
    for (const char* s : {"Schlag", "Parzelle", "Fläche_ha", "Humusvorrat"})
        l.spalten << Listenspalte{QString::fromUtf8(s), QString::fromUtf8(s), false};
    for (int y = von; y <= bis; ++y) {
        const QString j = QString::number(y);
        if (split) {
            // The split columns get keys made of the year plus "1", "2" or "3", so they stay apart
            // from the year's balance column, whose key is the bare year.
            l.spalten << Listenspalte{j + QLatin1Char('1'), QStringLiteral("Bildung_") + j + QStringLiteral("_Frucht"),
                                      true}
                      << Listenspalte{j + QLatin1Char('2'), QStringLiteral("Abbau_") + j + QStringLiteral("_Frucht"),
                                      true}
                      << Listenspalte{j + QLatin1Char('3'), QStringLiteral("Bildung_") + j + QStringLiteral("_Düngung"),
                                      true};
        }
        l.spalten << Listenspalte{j, QStringLiteral("Bilanz_") + j, true};
    }

    const Duengerliste duenger(db);
    const Fruchtliste fruechte(db);
    struct Plan {
        int von = 0, bis = 0;
        QString art, sorte;
    };
    Jefeld<Plan> plaene;
    {
        // The values are in the order of the placeholders: Jahr_von <= bis and Jahr_bis >= von.
        // This selects every plan that overlaps the range, such as a plan for 2018–2021 in a
        // report for 2020–2022.
        Werte werte = {Wert(bis), Wert(von)};
        const QString sql = QStringLiteral(
                                "select Kennung, Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte from Anbauplanung "
                                "where Jahr_von <= ? and Jahr_bis >= ?") +
                            umfangsbedingung(o.umfang, werte) + QStringLiteral(" order by Kennung, ID");
        for (Datensatzgruppe s = db.abfrage(sql, werte); !s.eof(); s.naechsterDatensatz())
            plaene[s.feld(0).ganzzahl()].push_back({static_cast<int>(s.feld(1).ganzzahl()),
                                                    static_cast<int>(s.feld(2).ganzzahl()), feldtextsql(s.feld(3)),
                                                    feldtextsql(s.feld(4))});
    }
    // Fertilising is selected by its Jahr column, not by date, so it matches the yearly columns.
    const auto duengungen = duengungenlesen(db, QStringLiteral("Jahr >= ? and Jahr <= ?"), {Wert(von), Wert(bis)},
                                            o.umfang, QStringLiteral(" order by Kennung, ID"));

    std::array<float, 11> jahressumme{};
    const int felder = schlaege.anzahl();
    int nr = 0;
    for (; !schlaege.eof(); schlaege.naechsterDatensatz()) {
        fortschritt(o, ++nr, felder);
        const float humus = zahl(schlaege.feld(4)), krume = zahl(schlaege.feld(5)), steine = zahl(schlaege.feld(6));
        // The stock in t TM/ha: the share of humus in the topsoil of one hectare at a density of 1.5.
        const float vorrat = humus * krume * 100 * 1.5f * (100 - steine) / 100 / 100;
        QStringList zellen = {feldtext(schlaege.feld(0)), feldtext(schlaege.feld(1)), feldtextsql(schlaege.feld(2)),
                              f2(vorrat)};
        const qint64 id = schlaege.feld(7).ganzzahl();
        const auto p = plaene.find(id);
        const auto d = duengungen.find(id);
        for (int y = von; y <= bis; ++y) {
            float bildung = 0, abbau = 0, duengung = 0;
            if (p != plaene.end())
                for (const Plan& plan : p->second) {
                    // A plan counts in every year from its Jahr_von to its Jahr_bis. Plans that
                    // overlap in a year add their values together.
                    if (plan.von > y || plan.bis < y) continue;
                    if (const Frucht* f = fruechte.finde(plan.art, plan.sorte)) {
                        bildung += f->humusbildung;
                        abbau += f->humusabbau;
                    }
                }
            if (d != duengungen.end())
                for (const Duengung& b : d->second) {
                    if (b.jahr != y) continue;
                    for (const Duengung::Platz& pl : b.platz) {
                        const QString name = feldtextsql(Wert(pl.mittel));
                        if (name.isEmpty()) continue;
                        // Humus formation in the master row per 100 of amount per hectare. For
                        // example, 1.4 at 200 per hectare gives 2.8.
                        if (const Duenger* m = duenger.finde(name)) duengung += m->humusbildung * pl.mengeha / 100;
                    }
                }
            const float bilanz = bildung - abbau + duengung;
            if (split) zellen << f2(bildung) << f2(abbau) << f2(duengung);
            zellen << f2(bilanz);
            // Sums the balance of each year over all fields, indexed from 0 for the first year.
            jahressumme[y - von] += bilanz;
        }
        l.zeilen << zeile(zellen);
    }
    // Four empty cells line up with the fixed columns. When split, three more empty cells per year
    // skip the detail columns.
    QStringList gesamt = {QStringLiteral("GESAMTBILANZ"), QString(), QString(), QString()};
    for (int y = von; y <= bis; ++y) {
        if (split) gesamt << QString() << QString() << QString();
        gesamt << f2(jahressumme[y - von]);
    }
    l.zeilen << QString() << zeile(gesamt);
    return l;
}

// ---- hint pages ----

QString hinweisdateischreiben(const QString& name, const QStringList& zeilen) {
    // The file is written under programmpfad + name and the full path is returned to the caller. A
    // failed write throws with that path in the message.
    const QString pfad = programmpfad + name;
    if (!textdateischreiben(pfad, zeilen))
        throw Bilanzfehler(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(pfad));
    return pfad;
}

// The fixed lines of the fertiliser-regulation hint page, meant to be written through
// hinweisdateischreiben.
QStringList duengeverordnunghinweise() {
    return {
        QStringLiteral("Wichtige Hinweise zur Dünge-Verordnung"),
        QStringLiteral(""),
        QStringLiteral("Die Ausbringungsgeräte müßen den anerkannten Techniken entsprechen,"),
        QStringLiteral("z.B. sachgerechtes Mengenbemessen und Verteilen, vermeiden von "),
        QStringLiteral("Ammoniak-Verflüchtigung (bodennahes Düngen)."),
        QStringLiteral(""),
        QStringLiteral("Auf unbestelltem Ackerland ausgebrachte Gülle ist unverzüglich einzuarbeiten."),
        QStringLiteral("Bei Ausbringungen am Abend muß die Einarbeitung gleich am nächsten Morgen erfolgen."),
        QStringLiteral(""),
        QStringLiteral("N-haltige Düngemitteln dürfen nicht auf wassergesättigte, tiefgefrorene oder stark "),
        QStringLiteral("schneebedeckten Böden (über 5 cm) ausgebracht werden."),
        QStringLiteral(""),
        QStringLiteral("Ein Abschwemmen der Düngemittel ist grundsätzlich zu vermeiden."),
        QStringLiteral(""),
        QStringLiteral("Die zuständigen Behörden können im Bereich von Gewässern die Düngung verbieten."),
        QStringLiteral(""),
        QStringLiteral("Die Ausbringung von Gülle, Jauche und flüssigem Geflügelkot ist zwischen "),
        QStringLiteral("dem 15. November und 15. Januar generell verboten."),
        QStringLiteral(""),
        QStringLiteral("Nach der Hauptfruchternte dürfen die flüssigen Wirtschaftsdünger nur noch bis zu "),
        QStringLiteral("Mengen von 40 kg Ammonium-N/ha oder 80 kg Gesamt-N/ha ausgebracht werden und dies nur, "),
        QStringLiteral("wenn Bedarf besteht (Zwischenfrucht, Herbstaussaat, Grasbestand)."),
        QStringLiteral(""),
        QStringLiteral("Von Schläge ab einem ha muß mindestens alle 6 Jahre eine Bodenuntersuchung (pH-Wert, "),
        QStringLiteral("Phosphor, Kalium) veranlaßt werden. Bei Dauergrünland reicht dies alle 9 Jahre."),
        QStringLiteral(""),
        QStringLiteral("Betriebe ab 10 ha Landfläche müssen für Stickstoff, Phosphor und Kalium relgemäßig "),
        QStringLiteral("Nährstoffvergleiche auf Feld-Stall-Hoftor oder Einzelschlag-Basis erstellen."),
        QStringLiteral(""),
        QStringLiteral("Bei Flächen mit hoher Phosphor- und Kaliumversorgung ist die Düngung auf den Entzug "),
        QStringLiteral("durch die Ernte begrenzt."),
        QStringLiteral(""),
        QStringLiteral("Die Lagerungs- und Ausbringungsverluste von N bei Gülle darf maximal auf 30% und bei "),
        QStringLiteral("Stallmist auf 45% angesetzt werden."),
        QStringLiteral(""),
        QStringLiteral("Bedeutende Vertöße können mit sehr hohen Bußgeldern geahndet werden."),
    };
}

// The fixed lines of the humus hint page. Its stock example matches the formula used by
// humusbilanz.
QStringList humushinweise() {
    return {
        QStringLiteral("Wichtige Hinweise zur Humusbilanz"),
        QStringLiteral(""),
        QStringLiteral("Eine Humusbilanz muss bei einigen Bundesländern regelmäßig erstellt werden."),
        QStringLiteral(""),
        QStringLiteral("Die Humusbilanz wird Schlag- und Betriebsbezogen ausgewertet. Oftmals wird die"),
        QStringLiteral("Humusbilanz nach Bodenarten unterschieden. Bezogen auf die Tatsache, dass die"),
        QStringLiteral("Summe der Humusbildung abzüglich des Humusabbaues ausgeglichen (möglichst 0) sein"),
        QStringLiteral("sollte, ist eine Trennung nach Bodenart nicht zwingend erforderlich. Deshalb wertet"),
        QStringLiteral("TEV die Humusbilanz nach Schlägen aus."),
        QStringLiteral(""),
        QStringLiteral("Der Humusgehalt kann je nach Bodenart zwischen 1% und 7% liegen. Im Schnitt liegen"),
        QStringLiteral("die Werte bei leichten Böden bei 2%, bei mittleren Böden bei 2,2% und bei schwren"),
        QStringLiteral("Böden bei 3,4%."),
        QStringLiteral(""),
        QStringLiteral("Der Humusabbau erfolgt während der Wachstumzeit und beträgt ca. 0,7% bis 2,0% der"),
        QStringLiteral("im Boden vorhandenen Humusmenge. Die Humusbildung erfolgt durch Ernterückstände und"),
        QStringLiteral("Zuführ von organischem Dünger wie Gülle, Mist oder Klärschlamm."),
        QStringLiteral(""),
        QStringLiteral("Die Humusbilanz wird wie folgt errechnet:"),
        QStringLiteral("+ Humusbildung durch Fruchtanbau lt. Anbauplanung"),
        QStringLiteral("- Humusabbau durch Fruchtanbau lt. Anbauplanung"),
        QStringLiteral("+ Humusbildung durch Düngungen"),
        QStringLiteral("= Humusbilanz in t TM/ha (Tonnen Trockenmasse je ha)"),
        QStringLiteral(""),
        QStringLiteral("Zur Berechnung ist es erforderlich, daß die Humusbildungen und Humusabbau-Werte in"),
        QStringLiteral("den Stammdaten für Früchte und Düngemittel hinterlegt werden."),
        QStringLiteral(""),
        QStringLiteral("Der Humusvorrat (Startwert) in t TM/ha wird errechnet nach folgender Formel:"),
        QStringLiteral("Anteil Humus x 100 x 100 x Krumentiefe x Dichte - Steinbesatz"),
        QStringLiteral("Beispiel:"),
        QStringLiteral("Ein Acker hat 2% Humusgehalt, 27cm Krumentiefe, eine Dichte von 1,5 (Standard)"),
        QStringLiteral("und 5% Steinbesatz, dann liegt der Humusvorrat bei"),
        QStringLiteral("0,02 x 100m x 100m x 0,27 x 1,5 x 0,95 = 76,95 t TM/ha (Tonnen Trockenmasse/ha)"),
        QStringLiteral(""),
        QStringLiteral("Prinzipiell gilt die Regel, daß Getreide ein Humuslieferant ist und Hackfrüchte"),
        QStringLiteral("(Rüben, Kartoffeln, Mais) zu Abbau von Humus führen."),
        QStringLiteral(""),
        QStringLiteral("Beispiele bei Früchten"),
        QStringLiteral("Frucht                            Bildung    Abbau    Bilanz"),
        QStringLiteral("------------------------------------------------------------"),
        QStringLiteral("Wi-Getreide; Kö-Mais                 1,30      1,10     0,20"),
        QStringLiteral("So-Getreide; Raps; Ackerbohnen       1,00      0,80     0,20"),
        QStringLiteral("Zwischenfrucht                       0,40      0,00     0,40"),
        QStringLiteral("Kleegras                             1,00      0,50     0,50"),
        QStringLiteral("Brache                               2,00      0,50     1,50"),
        QStringLiteral("Erbsen                               0,50      0,80    -0,30"),
        QStringLiteral("Zuckerrüben; Kartoffeln              0,70      1,30    -0,60"),
        QStringLiteral("Silomais                             0,50      1,10    -0,60"),
        QStringLiteral(""),
        QStringLiteral("Falls Ihnen die Humusbilanz zu weit ins Negative rutscht, sollten Sie also"),
        QStringLiteral("zwischendurch das Feld einmal brach liegen lassen oder Zwischenfrüchte oder"),
        QStringLiteral("Getreide anbauen. Einen Ausgleich erzielen Sie auch mit der Zufuhr von"),
        QStringLiteral("organischem Dünger (Mist, Gülle, Klärschlamm). Allerdings muß dann der Stickstoff"),
        QStringLiteral("berücksichtigt werden, damit der Schlag nicht überdüngt wird."),
        QStringLiteral(""),
        QStringLiteral("Humusbildung durch organischen Dünger"),
        QStringLiteral("Dünger      Ausbringmenge/ha   Humusbildung/ha"),
        QStringLiteral("----------------------------------------------"),
        QStringLiteral("Stallmist        200 dt             1,40"),
        QStringLiteral("Gülle             30 m3             0,50"),
        QStringLiteral("Kompost          5 t TM             1,20"),
        QStringLiteral("Klärschlamm      5 t TM             0,80"),
    };
}
