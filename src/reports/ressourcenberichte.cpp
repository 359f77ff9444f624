#include "reports/ressourcenberichte.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/routinen.h"

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The five work tables in the order the resource reports walk them.
const QStringList arbeitstabellen = {u("Düngung"), u("Pflanzenschutz"), u("Saat"), u("Ernte"), u("Bodenbearbeitung")};

// The IDs of the scope's fields in the crop year chosen in the main window.
QList<qint64> schlagmenge(const Datenbank& db, const Sqlbedingung& umfang) {
    QList<qint64> ids;
    Datensatzgruppe r = db.abfrage(u("select ID from Schläge") + umfang.text, umfang.werte);
    for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz()) ids << r.feld(0).ganzzahl();
    return ids;
}

// A running single-precision sum: each query's sum added and rounded back to single precision.
void dazu(float& summe, double w) { summe = static_cast<float>(static_cast<double>(summe) + w); }

// One summed slot of a booking table: the columns matched against an item's names and the values
// summed (columns or expressions of the table's columns).
struct Summenquelle {
    QString tabelle;
    QString summen;  // separated by ", "
    QStringList abgleich;
};

// What the bookings of one item add up to on one field in one slot (and one group): what a
// sum statement "... where <slot> = <item> and Kennung = <field> group by <group>" gives.
struct Posten {
    qint64 kennung = 0;
    int quelle = 0;           // the slot's index in the list of stuecke
    bool ohnegruppe = true;   // the group value is Null (or there is no group)
    qint64 gruppe = 0;
    std::array<double, 4> s{};
    qint32 anzahl = 0;
};

// The key under which the text column's collation finds a name: equal keys, equal names.
std::u32string namensschluessel(const QStringList& namen) {
    std::u32string k;
    for (const QString& n : namen) {
        k += deutschsortschluessel(n);
        k += char32_t(0x110000);  // beyond every character
    }
    return k;
}

// The bookings of the range and scope of a set of stuecke, read once per booking table, summed per
// item name, field, slot and group as one sum statement per item, field and slot sums them: in
// double precision in the order the rows are read, Null adding nothing, and the rows counted.
// Names match as the text columns compare them (case-blind, accents kept apart).
class Buchungsdurchlauf {
public:
    // `zeit` gives a table's range condition; `gruppe`, when not empty, an expression of the table
    // (%1 its name) whose value splits the sums.
    Buchungsdurchlauf(const Datenbank& db, const QList<Summenquelle>& quellen, const Sqlbedingung& umfang,
                      const std::function<Sqlbedingung(const QString&)>& zeit, const QString& gruppe = QString()) {
        QStringList tabellen;
        for (const Summenquelle& q : quellen)
            if (!tabellen.contains(q.tabelle)) tabellen << q.tabelle;
        for (const QString& t : tabellen) lesen(db, t, quellen, umfang, zeit(t), gruppe);
    }

    // The sums of the item with these names, in no particular order; null when it has none.
    const std::vector<Posten>* posten(const QStringList& namen) const {
        const auto it = eimer_.find(namensschluessel(namen));
        return it == eimer_.end() ? nullptr : &posten_[it->second];
    }

private:
    struct Schluessel {
        int eimer, quelle;
        qint64 kennung, gruppe;
        bool ohnegruppe;
        bool operator==(const Schluessel&) const = default;
    };
    struct Streuung {
        size_t operator()(const Schluessel& k) const {
            size_t h = std::hash<qint64>()(k.kennung);
            for (const qint64 v : {qint64(k.eimer), qint64(k.quelle), k.gruppe, qint64(k.ohnegruppe)})
                h = h * 1000003u ^ std::hash<qint64>()(v);
            return h;
        }
    };

    void lesen(const Datenbank& db, const QString& tabelle, const QList<Summenquelle>& quellen,
               const Sqlbedingung& umfang, const Sqlbedingung& zeit, const QString& gruppe) {
        // the table's columns, each read once; per slot the places of its names and sums
        QStringList spalten;
        auto platz = [&spalten](const QString& s) {
            int i = static_cast<int>(spalten.indexOf(s));
            if (i < 0) {
                i = static_cast<int>(spalten.size());
                spalten << s;
            }
            return i;
        };
        struct Stueck {
            int quelle;
            std::vector<int> namen, summen;
        };
        std::vector<Stueck> stuecke;
        for (int q = 0; q < quellen.size(); ++q) {
            if (quellen[q].tabelle != tabelle) continue;
            Stueck s{q, {}, {}};
            for (const QString& n : quellen[q].abgleich) s.namen.push_back(platz(n));
            // as expressions, so they read as stored and not by the column's type (a single
            // column's values would be cut to single precision before they are summed)
            for (const QString& n : quellen[q].summen.split(u(", "))) s.summen.push_back(platz(u("+(") + n + u(")")));
            stuecke.push_back(s);
        }
        const int erste = gruppe.isEmpty() ? 1 : 2;
        QString sql = u("select ") + tabelle + u(".Kennung");
        if (!gruppe.isEmpty()) sql += u(", ") + gruppe.arg(tabelle);
        for (const QString& s : spalten) sql += u(", ") + s;
        // "+" keeps the engine on the range's index; the scope is looked up per row
        sql += u(" from ") + tabelle + u(" where +") + tabelle + u(".Kennung in (select Schläge.ID from Schläge") +
               umfang.text + u(")") + zeit.text;
        QString roh;
        const auto zeile = [&](const std::vector<Wert>& z) {
            if (z[0].istNull()) return;
            Schluessel k{0, 0, z[0].ganzzahl(), 0, true};
            if (erste == 2) {
                k.ohnegruppe = z[1].istNull();
                k.gruppe = k.ohnegruppe ? 0 : z[1].ganzzahl();
            }
            for (const Stueck& s : stuecke) {
                // Null matches no name
                if (std::any_of(s.namen.begin(), s.namen.end(), [&](int i) { return z[erste + i].istNull(); }))
                    continue;
                if (s.namen.size() == 1) {
                    k.eimer = eimer(z[erste + s.namen[0]].text(), 1);
                } else {
                    roh.clear();
                    for (const int i : s.namen) roh += z[erste + i].text() + QChar(0);
                    k.eimer = eimer(roh, static_cast<int>(s.namen.size()));
                }
                k.quelle = s.quelle;
                auto [it, neu] = stellen_.try_emplace(k, 0);
                std::vector<Posten>& liste = posten_[k.eimer];
                if (neu) {
                    it->second = liste.size();
                    Posten p;
                    p.kennung = k.kennung;
                    p.quelle = k.quelle;
                    p.ohnegruppe = k.ohnegruppe;
                    p.gruppe = k.gruppe;
                    liste.push_back(p);
                }
                Posten& p = liste[it->second];
                for (size_t i = 0; i < s.summen.size() && i < 4; ++i) p.s[i] += z[erste + s.summen[i]].zahl();
                ++p.anzahl;
            }
        };
        Datensatzgruppe r = db.abfrage(sql, umfang.werte + zeit.werte);
        std::vector<Wert> z(static_cast<size_t>(r.spaltenanzahl()));
        for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz()) {
            for (size_t i = 0; i < z.size(); ++i) z[i] = r.feld(static_cast<int>(i));
            zeile(z);
        }
    }

    // The number of the names as read: one name, or several each followed by a Null character;
    // the same number for every spelling the collation takes as equal.
    int eimer(const QString& roh, int namenzahl) {
        QHash<QString, int>& bekannt = namenzahl == 1 ? eimer1_ : eimermehr_;
        const auto it = bekannt.constFind(roh);
        if (it != bekannt.constEnd()) return *it;
        const QStringList namen = namenzahl == 1 ? QStringList{roh} : roh.chopped(1).split(QChar(0));
        const auto [e, neu] = eimer_.try_emplace(namensschluessel(namen), static_cast<int>(posten_.size()));
        if (neu) posten_.emplace_back();
        bekannt.insert(roh, e->second);
        return e->second;
    }

    QHash<QString, int> eimer1_, eimermehr_;
    std::unordered_map<std::u32string, int> eimer_;
    std::vector<std::vector<Posten>> posten_;
    std::unordered_map<Schluessel, size_t, Streuung> stellen_;
};

// The places of each field in the field set, in its order (a field listed twice adds twice).
class Schlagfolge {
public:
    explicit Schlagfolge(const QList<qint64>& schlaege) {
        for (int i = 0; i < schlaege.size(); ++i) stellen_[schlaege[i]].push_back(i);
    }
    // The item's sums in the order they are added: field by field in the order of the field
    // set, and within a field by `vor` (the order of the stuecke and groups).
    template <typename Vor>
    std::vector<const Posten*> folge(const std::vector<Posten>* posten, Vor vor) const {
        std::vector<std::pair<int, const Posten*>> f;
        if (posten)
            for (const Posten& p : *posten) {
                const auto it = stellen_.find(p.kennung);
                if (it == stellen_.end()) continue;
                for (const int i : it->second) f.emplace_back(i, &p);
            }
        std::stable_sort(f.begin(), f.end(), [&vor](const auto& a, const auto& b) {
            if (a.first != b.first) return a.first < b.first;
            return vor(*a.second, *b.second);
        });
        std::vector<const Posten*> e;
        e.reserve(f.size());
        for (const auto& [i, p] : f) e.push_back(p);
        return e;
    }

private:
    std::unordered_map<qint64, std::vector<int>> stellen_;
};

struct Summen {
    std::array<float, 4> s{};
    qint32 anzahl = 0;
};

// The sums of one item over the fields of the scope: field by field in the order of the field
// set, slot by slot; a slot without a booking on a field adds nothing.
Summen itemsummen(const Buchungsdurchlauf& d, const Schlagfolge& folge, const QStringList& namen) {
    Summen s;
    const auto vor = [](const Posten& a, const Posten& b) { return a.quelle < b.quelle; };
    for (const Posten* p : folge.folge(d.posten(namen), vor)) {
        for (int k = 0; k < 4; ++k) dazu(s.s[k], p->s[k]);  // a slot's unused sums are 0
        s.anzahl += p->anzahl;
    }
    return s;
}

// The range condition of a booking table.
std::function<Sqlbedingung(const QString&)> zeitbedingungje(const Zeitauswahl& zeit) {
    return [zeit](const QString& t) { return zeitbedingung(zeit, t + u(".Jahr"), t + u(".Datum")); };
}

// A statement piece with the slot digit put in where it has a place for it.
QString mitslot(const char* stueck, int n) {
    const QString s = u(stueck);
    return s.contains(QLatin1String("%1")) ? s.arg(n) : s;
}

QString anzahlzelle(qint32 n) { return QLatin1Char(' ') + QString::number(n); }
// A single-precision sum or quotient is written from its seven digits, a double from fifteen.
QString mengenzelle(float v, int stellen = 2) { return zahlformatieren(Wert(v), stellen); }
QString geldzelle(float v) { return zellewaehrung(v); }
QString geldzelle(double v) { return zellewaehrung(v); }
// A single-precision quotient; 0 when the divisor is 0.
float quotient(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

// ---- cost report per resource ----

enum class Familie { Arbeiten, Duenger, Pflanzenschutz, Ernte, Saat, Fahrzeuge, Maschinen, Personal };

struct Kostenmodus {
    const char* text;
    Familie familie;
    const char* stamm;
    const char* stammleer;
};

// In the order the run tests them.
const Kostenmodus kostenmodi[] = {
    {"Arbeiten", Familie::Arbeiten, "select Arbeitsart from StammArbeitsart order by Arbeitsart",
     "Es wurden in den Stammdaten keine Arbeiten (Bodenbearbeitungen) gefunden!"},
    {"Düngekosten", Familie::Duenger, "select Mittel from StammDüngemittel order by Mittel",
     "Es wurden in den Stammdaten keine Düngemittel gefunden!"},
    {"Ernteeinnahmen", Familie::Ernte, "select Art, Sorte from Stammfrüchte order by Art, Sorte",
     "Es wurden in den Stammdaten keine Früchte gefunden!"},
    {"Kfz-Kosten", Familie::Fahrzeuge, "select Fahrzeug from StammFahrzeug order by Fahrzeug",
     "Es wurden in den Stammdaten keine Fahrzeuge gefunden!"},
    {"Maschinenkosten", Familie::Maschinen, "select Maschine from StammMaschine order by Maschine",
     "Es wurden in den Stammdaten keine Maschinen gefunden!"},
    {"Personalkosten", Familie::Personal, "select Name_Person from StammPersonal order by Name_Person",
     "Es wurden in den Stammdaten keine Personen (Arbeitskräfte) gefunden!"},
    {"Pflanzenschutzkosten", Familie::Pflanzenschutz, "select Mittel from StammPfSchutz order by Mittel",
     "Es wurden in den Stammdaten keine Pflanzenschutzmittel gefunden!"},
    {"Saat-Kosten", Familie::Saat, "select Art, Sorte from Stammfrüchte order by Art, Sorte",
     "Es wurden in den Stammdaten keine Früchte gefunden!"},
};

const Kostenmodus* kostenmodus(const QString& text) {
    for (const Kostenmodus& m : kostenmodi)
        if (text == QString::fromUtf8(m.text)) return &m;
    return nullptr;
}

QList<Summenquelle> kostenquellen(Familie f) {
    QList<Summenquelle> q;
    switch (f) {
        case Familie::Arbeiten:
            q << Summenquelle{
                u("Bodenbearbeitung"), u("Einnahmen, Fläche_ha, Ausgaben"), {u("Arbeitsart")}};
            break;
        case Familie::Duenger:
        case Familie::Pflanzenschutz: {
            const bool pf = f == Familie::Pflanzenschutz;
            for (int n = 1; n <= 5; ++n)
                q << Summenquelle{pf ? u("Pflanzenschutz") : u("Düngung"),
                                  u("Kosten_%1, Menge_%1, Fläche_ha, Kosten_%1_%2")
                                      .arg(n)
                                      .arg(pf ? u("kg") : u("dt")),
                                  {u("Mittel_%1").arg(n)}};
            break;
        }
        case Familie::Ernte:
            q << Summenquelle{u("Ernte"),
                              u("Erntegutkosten, Fläche_ha, Erntemenge"),
                              {u("Erntegut_Art"), u("Erntegut_Sorte")}};
            break;
        case Familie::Saat:
            q << Summenquelle{u("Saat"),
                              u("Saatgutkosten, Fläche_ha, Saatmenge"),
                              {u("Saatgut_Art"), u("Saatgut_Sorte")}};
            break;
        case Familie::Fahrzeuge:
        case Familie::Maschinen:
        case Familie::Personal:
            for (int n = 1; n <= 2; ++n)
                for (const QString& t : arbeitstabellen) {
                    if (f == Familie::Fahrzeuge)
                        q << Summenquelle{
                            t, u("Kfz_%1_Kosten, Fläche_ha, Arbeitszeit").arg(n), {u("Kfz_%1").arg(n)}};
                    else if (f == Familie::Maschinen)
                        q << Summenquelle{t,
                                          u("Masch_%1_Kosten, Fläche_ha, Arbeitszeit").arg(n),
                                          {u("Maschine_%1").arg(n)}};
                    else
                        q << Summenquelle{
                            t,
                            u("Arbeitskosten_%1, Fläche_ha, Arbeitszeit * Anzahl_%1").arg(n),
                            {u("Arbeitskraft_%1").arg(n)}};
                }
            break;
    }
    return q;
}

void kostenspalten(Berichtsliste& l, Familie f) {
    auto anzahl = [&l] { l.zahlspalte(u("Anz_Buchungen"), u("Anz_buchungen")); };
    switch (f) {
        case Familie::Arbeiten:
            l.spalte(u("Arbeitsart"));
            l.zahlspalte(u("Einnahmen"));
            l.zahlspalte(u("Ausgaben"));
            l.zahlspalte(u("Summe"));
            l.zahlspalte(u("Einnahmen/ha"), u("Einnahmenha"));
            l.zahlspalte(u("Ausgaben/ha"), u("Ausgabenha"));
            l.zahlspalte(u("Summe/ha"), u("Summeha"));
            break;
        case Familie::Duenger:
        case Familie::Pflanzenschutz: {
            const bool pf = f == Familie::Pflanzenschutz;
            l.spalte(pf ? u("PfSchutzmittel") : u("Düngemittel"));
            l.zahlspalte(u("Kosten"));
            l.zahlspalte(u("Mengen"));
            l.zahlspalte(u("Kosten/ha"), u("Kostenha"));
            l.zahlspalte(u("Mengen/ha"), u("Mengenha"));
            if (pf)
                l.zahlspalte(u("Kosten/kg"), u("Kostenkg"));
            else
                l.zahlspalte(u("Kosten/dt"), u("Kostendt"));
            break;
        }
        case Familie::Ernte:
        case Familie::Saat: {
            const bool e = f == Familie::Ernte;
            l.spalte(e ? u("Erntegut (Art)") : u("Saatgut (Art)"), u("Saatgutart"));
            l.spalte(e ? u("Erntegut (Sorte)") : u("Saatgut (Sorte)"), u("Saatgutsorte"));
            l.zahlspalte(e ? u("Ernteeinnahmen") : u("Saatkosten"), u("Kosten"));
            l.zahlspalte(e ? u("Ernteeinahmen/ha") : u("Saatkosten/ha"), u("Kostenha"));
            l.zahlspalte(e ? u("Einnahmen/dt") : u("Kosten/dt"), u("Kostendt"));
            l.zahlspalte(e ? u("Erntemenge(dt)") : u("Saatmenge(dt)"), u("Menge"));
            l.zahlspalte(e ? u("Erntemenge (dt/ha)") : u("Saatmenge (dt/ha)"), u("Mengeha"));
            break;
        }
        case Familie::Fahrzeuge:
        case Familie::Maschinen:
            l.spalte(f == Familie::Fahrzeuge ? u("Fahrzeug") : u("Maschine"));
            l.zahlspalte(u("Kosten"));
            l.zahlspalte(u("Kosten/ha"), u("Kostenha"));
            l.zahlspalte(u("Kosten/h"), u("Kostenh"));
            break;
        case Familie::Personal:
            l.spalte(u("Personal"));
            l.zahlspalte(u("Kosten"));
            l.zahlspalte(u("Kosten/ha"), u("Kostenha"));
            l.zahlspalte(u("Gesamtarbeitszeit"));
            l.zahlspalte(u("Kosten_je_Arbeitskarft/h"), u("KostjeArbkraft"));
            break;
    }
    anzahl();
}

// The cells after the name(s) of an item row (`n` > 0) or of the total row (`n` = the total
// booking count, `gesamt` true). `s` holds the block's sums in the order of its statement;
// the harvest's money value comes already turned into revenue.
QStringList kostenzellen(Familie f, const std::array<float, 4>& s, qint32 n, bool gesamt) {
    QStringList z;
    switch (f) {
        case Familie::Arbeiten: {
            const float e = s[0], fl = s[1], a = s[2], d = e - a;
            z << geldzelle(e) << geldzelle(a) << geldzelle(d) << geldzelle(jehagebucht(e, fl, n))
              << geldzelle(jehagebucht(a, fl, n)) << geldzelle(jehagebucht(d, fl, n));
            break;
        }
        case Familie::Duenger:
        case Familie::Pflanzenschutz: {
            const float k = s[0], m = s[1], fl = s[2], p = s[3];
            z << geldzelle(k) << mengenzelle(m) << geldzelle(jehagebucht(k, fl, n))
              << zellezahl(jehagebucht(m, fl, n), 2);
            z << (gesamt ? QString() : geldzelle(static_cast<double>(p) / n));
            break;
        }
        case Familie::Ernte:
        case Familie::Saat: {
            const float k = s[0], fl = s[1], m = s[2];
            z << geldzelle(k) << geldzelle(jehagebucht(k, fl, n)) << geldzelle(quotient(k, m)) << mengenzelle(m)
              << mengenzelle(quotient(m, fl));
            break;
        }
        case Familie::Fahrzeuge:
        case Familie::Maschinen:
        case Familie::Personal: {
            const float k = s[0], fl = s[1], t = s[2];
            z << geldzelle(k) << geldzelle(jehagebucht(k, fl, n));
            if (f == Familie::Personal) z << mengenzelle(t);
            z << geldzelle(quotient(k, t));
            break;
        }
    }
    z << (gesamt ? QString() : anzahlzelle(n));
    return z;
}

}  // namespace

double jehagebucht(float summe, float flaeche, qint32 anzahl) {
    if (flaeche == 0.0f) return 0.0;
    return static_cast<double>(summe) / static_cast<double>(flaeche) * anzahl;
}

bool kostenmodusbekannt(const QString& modus) { return kostenmodus(modus) != nullptr; }

Berichtslauf kostenliste(const Datenbank& db, const QString& modus, const Sqlbedingung& umfang, const Zeitauswahl& zeit,
                         const Laufbeginn& beginn, const Laufschritt& schritt) {
    Berichtslauf lauf;
    const Kostenmodus* m = kostenmodus(modus);
    if (!m) return lauf;
    const Familie f = m->familie;
    Datensatzgruppe stamm = db.abfrage(QString::fromUtf8(m->stamm));
    if (stamm.eof()) {
        lauf.meldung = QString::fromUtf8(m->stammleer);
        return lauf;
    }
    if (beginn) beginn(stamm.anzahl());
    Berichtsliste& l = lauf.liste;
    kostenspalten(l, f);
    const Buchungsdurchlauf buchungen(db, kostenquellen(f), umfang, zeitbedingungje(zeit));
    const Schlagfolge schlaege(schlagmenge(db, umfang));
    const int namen = stamm.spaltenanzahl();
    // report totals in the order of the block's sums; the price sum of the agents is not totalled
    std::array<float, 4> gesamt{};
    qint32 gesamtanzahl = 0;
    for (stamm.ersterDatensatz(); !stamm.eof(); stamm.naechsterDatensatz()) {
        if (schritt) schritt();
        QStringList zellen;
        for (int i = 0; i < namen; ++i) zellen << feldtext(stamm.feld(i));
        Summen s = itemsummen(buchungen, schlaege, zellen);
        gesamtanzahl += s.anzahl;
        if (s.anzahl == 0) continue;
        // the harvest's value is booked as a negative cost: its revenue
        if (f == Familie::Ernte) s.s[0] = 0.0f - s.s[0];
        for (int k = 0; k < 3; ++k) gesamt[k] += s.s[k];
        l.zeile(zellen + kostenzellen(f, s.s, s.anzahl, false));
    }
    l.leerzeile();
    QStringList summe = {u("Gesamt-DB")};
    if (f == Familie::Ernte || f == Familie::Saat) summe << QString();
    l.zeile(summe + kostenzellen(f, gesamt, gesamtanzahl, true));
    return lauf;
}

// ---------------------------------------------------------------------------------------------
// Working-hours statistics

Berichtslauf einsatzzeitenliste(const Datenbank& db, Einsatzart art, Aufsplittung split, bool jeha, int jahrvon,
                                int jahrbis, const Sqlbedingung& umfang, const Zeitauswahl& zeit,
                                const Laufbeginn& beginn, const Laufschritt& schritt) {
    Berichtslauf lauf;
    if (split == Aufsplittung::Jahre && jahrbis - jahrvon >= 12) {
        lauf.meldung = u("Der Zeitbereich darf bei aktivierter Jahres-Aufsplittung max. 12 Jahre auseinanderliegen!");
        return lauf;
    }
    struct Art {
        const char* stamm;
        const char* kopf;
        const char* slot;
        const char* zeit;
        const char* leer;
    };
    static const Art arten[] = {
        {"select Name_Person from StammPersonal order by Name_Person", "Arbeitskraft", "Arbeitskraft_%1",
         "Arbeitszeit * Anzahl_%1", "Es wurden in den Stammdaten keine Arbeitskräfte (Personal) gefunden!"},
        {"select Fahrzeug from StammFahrzeug order by Fahrzeug", "Fahrzeug", "Kfz_%1", "Arbeitszeit",
         "Es wurden in den Stammdaten keine Fahrzeuge gefunden!"},
        {"select Maschine from StammMaschine order by Maschine", "Maschine", "Maschine_%1", "Arbeitszeit",
         "Es wurden in den Stammdaten keine Maschinen gefunden!"},
    };
    const Art& a = arten[static_cast<int>(art)];
    Datensatzgruppe stamm = db.abfrage(QString::fromUtf8(a.stamm));
    if (stamm.eof()) {
        lauf.meldung = QString::fromUtf8(a.leer);
        return lauf;
    }
    if (beginn) beginn(stamm.anzahl());

    const QString zusatz = jeha ? u("/ha") : QString();
    Berichtsliste& l = lauf.liste;
    l.spalte(QString::fromUtf8(a.kopf));
    l.zahlspalte(u("Zeiten") + zusatz, u("Zeiten"));
    int spaltenzahl = 0;
    if (split == Aufsplittung::Monate) {
        for (const char* m : {"Jan", "Feb", "März", "April", "Mai", "Juni", "Juli", "Aug", "Sept", "Okt", "Nov", "Dez"})
            l.zahlspalte(u(m) + zusatz, u(m));
        spaltenzahl = 12;
    } else if (split == Aufsplittung::Jahre) {
        for (int y = jahrvon; y <= jahrbis; ++y) l.zahlspalte(QString::number(y) + zusatz, QString::number(y));
        spaltenzahl = std::max(0, jahrbis - jahrvon + 1);
    }

    // per slot and table the hours and areas of every item and field, by crop year with the year
    // split (each column's year, whatever the range), else by the calendar month of the date
    QList<Summenquelle> quellen;
    for (int n = 1; n <= 2; ++n)
        for (const QString& t : arbeitstabellen)
            quellen << Summenquelle{t, u("Fläche_ha, ") + mitslot(a.zeit, n), {mitslot(a.slot, n)}};
    const bool jahre = split == Aufsplittung::Jahre;
    const auto bedingung = [&](const QString& t) {
        if (!jahre) return zeitbedingung(zeit, t + u(".Jahr"), t + u(".Datum"));
        return Sqlbedingung{u(" and %1.Jahr >= ? and %1.Jahr <= ?").arg(t), {Wert(jahrvon), Wert(jahrbis)}};
    };
    const Buchungsdurchlauf buchungen(db, quellen, umfang, bedingung,
                                      jahre ? u("%1.Jahr") : u("cast(substr(%1.Datum, 6, 2) as integer)"));
    const Schlagfolge schlaege(schlagmenge(db, umfang));
    auto zelle = [jeha](float stunden, float flaeche) {
        if (!jeha) return mengenzelle(stunden);
        return flaeche == 0.0f ? u("0,00") : mengenzelle(stunden / flaeche);
    };
    std::array<float, 13> gesamtzeiten{}, gesamtflaechen{};
    for (stamm.ersterDatensatz(); !stamm.eof(); stamm.naechsterDatensatz()) {
        if (schritt) schritt();
        const QString name = feldtext(stamm.feld(0));
        std::array<float, 13> zeiten{}, flaechen{};
        // hours of bookings without a date (year options only): in the total, in no month
        float ohnemonatzeit = 0.0f, ohnemonatflaeche = 0.0f;
        qint32 buchungsanzahl = 0;
        const auto vor = [jahre](const Posten& x, const Posten& y) {
            const int tabellen = static_cast<int>(arbeitstabellen.size());
            const int nx = x.quelle / tabellen, ny = y.quelle / tabellen;
            if (nx != ny) return nx < ny;
            // the year split goes year by year through the tables, the months table by table
            if (jahre && x.gruppe != y.gruppe) return x.gruppe < y.gruppe;
            if (x.quelle != y.quelle) return x.quelle < y.quelle;
            if (x.ohnegruppe != y.ohnegruppe) return x.ohnegruppe;
            return x.gruppe < y.gruppe;
        };
        for (const Posten* p : schlaege.folge(buchungen.posten({name}), vor)) {
            if (split == Aufsplittung::Jahre) {
                const int k = static_cast<int>(p->gruppe - jahrvon + 1);
                dazu(zeiten[k], p->s[1]);
                dazu(flaechen[k], p->s[0]);
            } else {
                const qint64 m = p->ohnegruppe ? 0 : p->gruppe;
                if (m >= 1 && m <= 12) {
                    dazu(zeiten[m], p->s[1]);
                    dazu(flaechen[m], p->s[0]);
                } else {
                    dazu(ohnemonatzeit, p->s[1]);
                    dazu(ohnemonatflaeche, p->s[0]);
                }
            }
            buchungsanzahl += p->anzahl;
        }
        if (buchungsanzahl == 0) continue;
        for (int k = 1; k <= 12; ++k) {
            zeiten[0] += zeiten[k];
            flaechen[0] += flaechen[k];
        }
        zeiten[0] += ohnemonatzeit;
        flaechen[0] += ohnemonatflaeche;
        QStringList zellen = {name, zelle(zeiten[0], flaechen[0])};
        for (int k = 1; k <= spaltenzahl; ++k) zellen << zelle(zeiten[k], flaechen[k]);
        for (int k = 0; k <= 12; ++k) {
            gesamtzeiten[k] += zeiten[k];
            gesamtflaechen[k] += flaechen[k];
        }
        l.zeilemittab(zellen);
    }
    l.leerzeile();
    QStringList zellen = {u("Gesamt"), zelle(gesamtzeiten[0], gesamtflaechen[0])};
    for (int k = 1; k <= spaltenzahl; ++k) zellen << zelle(gesamtzeiten[k], gesamtflaechen[k]);
    l.zeilemittab(zellen);
    return lauf;
}

// ---------------------------------------------------------------------------------------------
// Consumption statistics

Berichtslauf verbrauchsliste(const Datenbank& db, bool pflanzenschutz, bool mitkosten, bool naehrstoffeindt,
                             const Sqlbedingung& umfang, const Zeitauswahl& zeit, const Laufbeginn& beginn,
                             const Laufschritt& schritt) {
    Berichtslauf lauf;
    static const char* const naehrstoffe[] = {"N", "P2O5", "K2O", "MgO", "Kalk", "Schwefel"};
    Datensatzgruppe stamm = db.abfrage(
        pflanzenschutz ? u("select Mittel from StammPfSchutz order by Mittel")
                       : u("select Mittel, Wert_N, Wert_P2O5, Wert_K2O, Wert_MgO, Wert_Kalk, Wert_Schwefel from "
                           "StammDüngemittel order by Mittel"));
    if (stamm.eof()) {
        lauf.meldung = pflanzenschutz ? u("Es wurden in den Stammdaten keine Pflanzenschutzmittel gefunden!")
                                      : u("Es wurden in den Stammdaten keine Düngemittel gefunden!");
        return lauf;
    }
    if (beginn) beginn(stamm.anzahl());

    Berichtsliste l;
    const QString einheit = naehrstoffeindt ? u("_dt") : u("_kg");
    if (pflanzenschutz) {
        l.spalte(u("PfSchutzmittel"));
        l.zahlspalte(u("Mengen"));
        l.zahlspalte(u("Mengen/ha"), u("Mengenha"));
    } else {
        l.spalte(u("Düngemittel"));
        l.zahlspalte(u("Mengen in dt"), u("Mengen"));
        for (const char* n : naehrstoffe) l.zahlspalte(u(n) + einheit, u(n));
        l.zahlspalte(u("Mengen in dt/ha"), u("Mengenha"));
        for (const char* n : naehrstoffe) l.zahlspalte(u(n) + einheit + u("/ha"), u(n) + u("ha"));
    }
    l.zahlspalte(u("Anz_Buchungen"), u("Anz_buchungen"));
    if (mitkosten) {
        l.zahlspalte(u("Kosten"));
        l.zahlspalte(u("Kosten/ha"), u("Kostenha"));
        if (pflanzenschutz)
            l.zahlspalte(u("Kosten/kg"), u("Kostenkg"));
        else
            l.zahlspalte(u("Kosten/dt"), u("Kostendt"));
    }

    QList<Summenquelle> quellen;
    for (int n = 1; n <= 5; ++n)
        quellen << Summenquelle{pflanzenschutz ? u("Pflanzenschutz") : u("Düngung"),
                                u("Kosten_%1, Menge_%1, Fläche_ha, Kosten_%1_%2")
                                    .arg(n)
                                    .arg(pflanzenschutz ? u("kg") : u("dt")),
                                {u("Mittel_%1").arg(n)}};
    const Buchungsdurchlauf buchungen(db, quellen, umfang, zeitbedingungje(zeit));
    const Schlagfolge schlaege(schlagmenge(db, umfang));
    const int stellen = pflanzenschutz ? 3 : 2;
    const QString null = pflanzenschutz ? u("0,000") : u("0,00");
    float gesamtkosten = 0.0f, gesamtmenge = 0.0f, gesamtflaeche = 0.0f;
    std::array<float, 6> gesamtnaehrstoffe{};
    bool zeilen = false;
    for (stamm.ersterDatensatz(); !stamm.eof(); stamm.naechsterDatensatz()) {
        if (schritt) schritt();
        const QString name = feldtext(stamm.feld(0));
        const Summen s = itemsummen(buchungen, schlaege, {name});
        if (s.anzahl == 0) continue;
        const float kosten = s.s[0], menge = s.s[1], flaeche = s.s[2], preise = s.s[3];
        QStringList z = {name, mengenzelle(menge, stellen)};
        std::array<float, 6> naehrstoff{};
        if (!pflanzenschutz) {
            for (int i = 0; i < 6; ++i) {
                // contents in per cent of the quantity in dt: kg as they stand, dt by a hundredth
                const float gehalt = stamm.feld(1 + i).single();
                const float faktor = naehrstoffeindt ? gehalt / 100.0f : gehalt;
                naehrstoff[i] = menge * faktor;
                z << mengenzelle(naehrstoff[i]);
            }
            z << (flaeche == 0.0f ? null : mengenzelle(menge / flaeche));
            for (int i = 0; i < 6; ++i) z << (flaeche == 0.0f ? null : mengenzelle(naehrstoff[i] / flaeche));
        } else {
            z << (flaeche == 0.0f ? null : mengenzelle(menge / flaeche, 3));
        }
        z << anzahlzelle(s.anzahl);
        if (mitkosten)
            z << geldzelle(kosten) << geldzelle(quotient(kosten, flaeche))
              << geldzelle(static_cast<double>(preise) / s.anzahl);
        l.zeilemittab(z);
        zeilen = true;
        gesamtkosten += kosten;
        gesamtmenge += menge;
        gesamtflaeche += flaeche;
        for (int i = 0; i < 6; ++i) gesamtnaehrstoffe[i] += naehrstoff[i];
    }
    if (!zeilen) return lauf;
    l.leerzeile();
    QStringList z = {u("Gesamtverbrauch"), mengenzelle(gesamtmenge, stellen)};
    if (!pflanzenschutz) {
        for (float n : gesamtnaehrstoffe) z << mengenzelle(n);
        z << (gesamtflaeche == 0.0f ? null : mengenzelle(gesamtmenge / gesamtflaeche));
        for (float n : gesamtnaehrstoffe) z << (gesamtflaeche == 0.0f ? null : mengenzelle(n / gesamtflaeche));
    } else {
        z << (gesamtflaeche == 0.0f ? null : mengenzelle(gesamtmenge / gesamtflaeche, 3));
    }
    z << QString();
    if (mitkosten) z << geldzelle(gesamtkosten) << geldzelle(quotient(gesamtkosten, gesamtflaeche)) << QString();
    l.zeilemittab(z);
    lauf.liste = l;
    return lauf;
}
