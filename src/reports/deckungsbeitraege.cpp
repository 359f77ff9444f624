#include "reports/deckungsbeitraege.h"

#include <charconv>
#include <unordered_map>
#include <vector>

#include "core/routinen.h"

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// A single as its text gives it: seven significant digits, read back in double precision.
double siebenstellig(float f) {
    const QByteArray t = QByteArray::number(static_cast<double>(f), 'g', 7);
    double d = 0.0;
    std::from_chars(t.constData(), t.constData() + t.size(), d);
    return d;
}

// A value read from the database as the reports take it: its text read as a single-precision
// number; Null and a text that is no number give 0. Numbers take the short way to the same
// result (a single through its seven digits).
float einzel(const Wert& w) {
    switch (w.art()) {
        case Wert::Art::Ganzzahl:
        case Wert::Art::Double:
        case Wert::Art::Waehrung:
            return static_cast<float>(w.zahl());
        case Wert::Art::Single:
            return static_cast<float>(siebenstellig(w.single()));
        default:
            return zahlausstring(feldtext(w));
    }
}

// An amount in the currency format of the German regional settings.
QString waehrung(double betrag) { return zellewaehrung(betrag); }
// A single-precision amount, rounded from its own seven digits (so 1234.565f shows 1.234,57 €,
// not the cent below its binary value).
QString geld(float betrag) { return zellewaehrung(betrag); }
// An amount of the database: empty when Null.
QString geld(const Wert& w) { return w.istNull() ? QString() : waehrung(w.zahl()); }
// An area with four decimals.
QString flaeche(float f) { return zahlformatieren(Wert(f), 4); }

// ---- the cost model of the margin reports ----

constexpr int kKomponenten = 16;
constexpr int kGesamt = 15;

struct Summenspalte {
    const char* spalte;
    int slot;
    bool negativ = false;  // the harvest value is booked as a negative amount
};
struct Komponententabelle {
    const char* tabelle;
    std::vector<Summenspalte> summen;
};

// The component queries in the order they run for each field row.
const std::vector<Komponententabelle>& komponententabellen() {
    static const std::vector<Komponententabelle> t = {
        {"Düngung", {{"Düngekosten_G", 3}, {"KfzKosten_G", 1}, {"Maschkosten_G", 2}, {"Arbeitskosten_G", 0}}},
        {"Pflanzenschutz", {{"PfSchutzKosten_G", 4}, {"KfzKosten_G", 1}, {"Maschkosten_G", 2}, {"Arbeitskosten_G", 0}}},
        {"Saat", {{"Saatgutkosten", 7}, {"KfzKosten_G", 1}, {"Maschkosten_G", 2}, {"Arbeitskosten_G", 0}}},
        {"Ernte", {{"Erntegutkosten", 8, true}, {"KfzKosten_G", 1}, {"Maschkosten_G", 2}, {"Arbeitskosten_G", 0}}},
        {"Pacht", {{"Pachteinnahmen", 10}, {"Pachtausgaben", 9}}},
        {"Schlagkosten", {{"Kosten_G", 6}}},
        {"Bodenbearbeitung", {{"Kosten_G", 5}, {"KfzKosten_G", 1}, {"Maschkosten_G", 2}, {"Arbeitskosten_G", 0}}},
    };
    return t;
}

// The components that raise the margin; every other one lowers it.
bool einnahme(int slot) { return slot == 8 || slot == 10 || slot == 12 || slot == 14; }

// The margin of the components 0 to `letzte` added to `faecher[gesamt]`, one component after
// another in index order, each step in single precision.
void gesamtrechnen(float* faecher, int letzte, int gesamt) {
    for (int i = 0; i <= letzte; ++i)
        faecher[gesamt] = einnahme(i) ? faecher[gesamt] + faecher[i] : faecher[gesamt] - faecher[i];
}

// The sums of the component tables per field ID, read once per run instead of once per field
// row: each table's rows under the run's condition, summed per Kennung in double precision in
// the order they are read, as SUM does. A sum over no value (no row, or all Null) counts 0;
// each sum is taken to single precision as a query's result is.
class Buchungssummen {
public:
    Buchungssummen(const Datenbank& db, const bool* gewaehlt, const QString& bedingung, const Werte& werte)
        : gewaehlt_(gewaehlt) {
        for (const Komponententabelle& t : komponententabellen()) {
            bool noetig = false;
            QString spalten;
            for (const Summenspalte& s : t.summen) {
                noetig = noetig || gewaehlt[s.slot];
                spalten += u(", ") + u(s.spalte);
            }
            tabellen_.emplace_back();
            aktiv_.push_back(noetig);
            if (!noetig) continue;
            const size_t n = t.summen.size();
            std::unordered_map<qint64, std::vector<double>> summen;
            db.zeilenweise(
                u("select Kennung") + spalten + u(" from ") + u(t.tabelle) + u(" where 1 = 1") + bedingung, werte,
                [&](const std::vector<Wert>& r) {
                    if (r[0].istNull()) return;
                    std::vector<double>& s = summen[r[0].ganzzahl()];
                    s.resize(n, 0.0);
                    for (size_t i = 0; i < n; ++i) s[i] += r[i + 1].zahl();  // Null adds 0
                });
            auto& jefeld = tabellen_.back();
            for (const auto& [kennung, s] : summen) {
                std::vector<float>& v = jefeld[kennung];
                for (double d : s) v.push_back(einzel(Wert(d)));
            }
        }
    }
    // Adds the sums of the field `id` to the ticked components.
    void addieren(qint64 id, float* faecher) const {
        const auto& tabellen = komponententabellen();
        for (size_t t = 0; t < tabellen.size(); ++t) {
            if (!aktiv_[t]) continue;
            const auto it = tabellen_[t].find(id);
            if (it == tabellen_[t].end()) continue;
            for (size_t i = 0; i < tabellen[t].summen.size(); ++i) {
                const Summenspalte& s = tabellen[t].summen[i];
                if (gewaehlt_[s.slot]) faecher[s.slot] += s.negativ ? -it->second[i] : it->second[i];
            }
        }
    }

private:
    const bool* gewaehlt_;
    std::vector<std::unordered_map<qint64, std::vector<float>>> tabellen_;
    std::vector<bool> aktiv_;
};

// The field IDs of the scope, as a condition on a booking table's Kennung. The "+" keeps the
// engine on the table's time index; the scope is looked up per row. (The margin by field reads
// every booking of the range instead and looks up only its fields: one pass, no lookup per row.)
Sqlbedingung imumfang(const Sqlbedingung& umfang) {
    return {u(" and +Kennung in (select Schläge.ID from Schläge") + umfang.text + QLatin1Char(')'), umfang.werte};
}

}  // namespace

const QStringList& deckungsbeitragskomponenten() {
    static const QStringList k = {
        u("Personalkosten"),       u("Fahrzeugkosten"),     u("Maschinenkosten"),   u("Düngemittelkosten"),
        u("PfSchutzmittelkosten"), u("Arbeitsspez_Kosten"), u("Schlagspez_Kosten"), u("Saatgutkosten"),
        u("Ernteeinnahmen"),       u("Pachtzahlungen"),     u("Pachteinnahmen"),    u("Reperaturkosten"),
        u("Reperatureinnahmen"),   u("Einkäufe"),           u("Verkäufe"),          u("Gesamt")};
    return k;
}

const QStringList& fruchtkomponenten() {
    static const QStringList k = deckungsbeitragskomponenten().mid(0, 11) + QStringList{u("Gesamt")};
    return k;
}

// ---------------------------------------------------------------------------------------------
// Margin by field

std::optional<Berichtsliste> deckungsbeitragschlag(const Datenbank& db, const Schlagdeckungsauswahl& a,
                                                   const std::function<void()>& hinweis,
                                                   const std::function<void(int)>& beginn,
                                                   const std::function<void()>& schritt) {
    Datensatzgruppe f = db.abfrage(u("select Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, ID from Schläge") +
                                       a.umfang.text + u(" order by Schlag, Parzelle"),
                                   a.umfang.werte);
    if (f.eof()) return std::nullopt;
    if (beginn) beginn(f.anzahl() + 1);
    const bool* gewaehlt = a.komponenten.data();
    const bool mitparzelle = !a.zusammenfassen && !a.nursumme;

    Berichtsliste l;
    l.spalte(u("Schlag"));
    if (mitparzelle) l.spalte(u("Parzelle"));
    l.zahlspalte(u("Fläche"));
    l.zahlspalte(u("Fläche_Bew"));
    for (int i = 0; i < kKomponenten; ++i)
        if (gewaehlt[i]) l.zahlspalte(deckungsbeitragskomponenten()[i] + (a.jeha ? u("/ha") : QString()));

    // the areas of the scope
    float umfangflaeche = 0.0f, umfangbew = 0.0f;
    for (f.ersterDatensatz(); !f.eof(); f.naechsterDatensatz()) {
        umfangflaeche += einzel(f.feld(2));
        umfangbew += einzel(f.feld(3));
    }

    const Sqlbedingung zeit = zeitbedingung(a.zeit, u("Jahr"), u("Datum"));
    // the farm's repairs and purchases and sales, shared out by area
    float repein = 0.0f, repaus = 0.0f, verkauf = 0.0f, einkauf = 0.0f;
    if (gewaehlt[11] || gewaehlt[12] || gewaehlt[13] || gewaehlt[14]) {
        if (hinweis) hinweis();
        for (const char* tabelle : {"Reperaturkosten", "Ein_Verkauf"}) {
            Datensatzgruppe r = db.abfrage(u("select SUM(Einnahmen) as SumEin, SUM(Ausgaben) as SumAus from ") +
                                               u(tabelle) + u(" where 1 = 1") + zeit.text,
                                           zeit.werte);
            const bool reparatur = QByteArray(tabelle) == "Reperaturkosten";
            if (r.eof()) continue;
            (reparatur ? repein : verkauf) = einzel(r.feld(0));
            (reparatur ? repaus : einkauf) = einzel(r.feld(1));
        }
    }

    // every booking of the range, summed per field; the field rows pick theirs
    const Buchungssummen summen(db, gewaehlt, zeit.text, zeit.werte);

    float zeile[kKomponenten] = {}, gesamt[kKomponenten] = {};
    float zeilenflaeche = 0.0f, zeilenbew = 0.0f;
    QString schlag, parzelle;
    auto schreiben = [&] {
        QStringList z;
        if (!a.nursumme) {
            z << schlag;
            if (mitparzelle) z << parzelle;
            z << flaeche(zeilenflaeche) << flaeche(zeilenbew);
        }
        if (gewaehlt[kGesamt]) gesamtrechnen(zeile, kGesamt - 1, kGesamt);
        for (int i = 0; i < kKomponenten; ++i)
            if (gewaehlt[i]) z << geld(a.jeha ? jeha(zeile[i], zeilenbew) : zeile[i]);
        if (!a.nursumme) l.zeilemittab(z);
        for (int i = 0; i < kKomponenten; ++i) {
            gesamt[i] += zeile[i];
            zeile[i] = 0.0f;
        }
        zeilenflaeche = zeilenbew = 0.0f;
    };

    bool erste = true;
    for (f.ersterDatensatz(); !f.eof(); f.naechsterDatensatz()) {
        const QString name = feldtextsql(f.feld(0));
        // the same name in another case sorts beside it and is the same field
        if (a.zusammenfassen && !erste && deutschvergleich(name, schlag) != 0) schreiben();
        erste = false;
        if (schritt) schritt();
        summen.addieren(f.feld(4).ganzzahl(), zeile);
        const float schlagflaeche = einzel(f.feld(2));
        if (umfangflaeche != 0.0f) {
            auto anteil = [&](int slot, float betrag) {
                if (gewaehlt[slot])
                    zeile[slot] = static_cast<float>(static_cast<double>(zeile[slot]) +
                                                     static_cast<double>(schlagflaeche) * static_cast<double>(betrag) /
                                                         static_cast<double>(umfangflaeche));
            };
            anteil(11, repaus);
            anteil(12, repein);
            anteil(13, einkauf);
            anteil(14, verkauf);
        }
        schlag = name;
        parzelle = feldtextsql(f.feld(1));
        zeilenflaeche += schlagflaeche;
        zeilenbew += einzel(f.feld(3));
        if (mitparzelle) schreiben();
    }
    if (a.zusammenfassen) schreiben();
    if (a.nursumme) {
        // the farm total: the accumulated row is the total, its margin computed in any case
        zeile[kGesamt] = 0.0f;
        gesamtrechnen(zeile, kGesamt - 1, kGesamt);
        for (int i = 0; i < kKomponenten; ++i) gesamt[i] = zeile[i];
    }

    l.leerzeile();
    QStringList z = {u("Summe aller Schläge")};
    if (mitparzelle) z << QString();
    z << flaeche(umfangflaeche) << flaeche(umfangbew);
    for (int i = 0; i < kKomponenten; ++i)
        if (gewaehlt[i]) z << geld(a.jeha ? jeha(gesamt[i], umfangbew) : gesamt[i]);
    l.zeilemittab(z);
    return l;
}

// ---------------------------------------------------------------------------------------------
// Margin by crop

std::optional<Berichtsliste> deckungsbeitragfrucht(const Datenbank& db, const Fruchtdeckungsauswahl& a,
                                                   const std::function<void(int)>& beginn,
                                                   const std::function<void()>& schritt) {
    Datensatzgruppe fr = db.abfrage(a.nurart ? u("select distinct Art from Stammfrüchte order by Art")
                                             : u("select Art, Sorte from Stammfrüchte order by Art, Sorte"));
    if (fr.eof()) return std::nullopt;
    if (beginn) beginn(fr.anzahl());
    constexpr int n = 12, gesamtslot = 11;
    // the components 0 to 10 of the field margin; the farm components stay unticked
    bool gewaehlt[kKomponenten] = {};
    for (int i = 0; i < 11; ++i) gewaehlt[i] = a.komponenten[i];

    Berichtsliste l;
    l.spalte(u("Fruchtart"));
    if (!a.nurart) l.spalte(u("Fruchtsorte"));
    l.zahlspalte(u("Fläche"));
    l.zahlspalte(u("Fläche_Bew"));
    for (int i = 0; i < n; ++i)
        if (a.komponenten[i]) l.zahlspalte(fruchtkomponenten()[i]);

    // every booking of the harvest year, summed per field
    const Buchungssummen summen(db, gewaehlt, u(" and Jahr = ?"), {Wert(a.erntejahr)});

    float gesamt[n] = {};
    for (fr.ersterDatensatz(); !fr.eof(); fr.naechsterDatensatz()) {
        if (schritt) schritt();
        const QString art = feldtext(fr.feld(0));
        const QString sorte = a.nurart ? QString() : feldtext(fr.feld(1));
        // a crop plan without variety matches the master crop without variety
        QString sql =
            u("select Schlagfläche_ha, Fläche_Bew, Schläge.ID as SchID from Schläge, Anbauplanung "
              "where Hauptfrucht = 'J' and Fruchtart = ?");
        Werte werte{Wert(art)};
        if (!a.nurart) {
            sql += u(" and (Fruchtsorte = ? or (Fruchtsorte is null and ? = ''))");
            werte << Wert(sorte) << Wert(sorte);
        }
        sql += u(" and Jahr_von <= ? and Jahr_bis >= ? and Kennung = Schläge.ID and Schläge.Jahr = ?");
        werte << Wert(a.erntejahr) << Wert(a.erntejahr) << Wert(a.wirtschaftsjahr);
        Datensatzgruppe s = db.abfrage(sql, werte);
        float faecher[kKomponenten] = {};
        float fruchtflaeche = 0.0f, fruchtbew = 0.0f;
        for (s.ersterDatensatz(); !s.eof(); s.naechsterDatensatz()) {
            summen.addieren(s.feld(2).ganzzahl(), faecher);
            fruchtflaeche += einzel(s.feld(0));
            fruchtbew += einzel(s.feld(1));
        }
        if (fruchtflaeche == 0.0f) continue;
        // slot 11 holds "Gesamt" here
        faecher[gesamtslot] = 0.0f;
        if (a.komponenten[gesamtslot]) gesamtrechnen(faecher, 10, gesamtslot);
        QStringList z = {art};
        if (!a.nurart) z << sorte;
        z << flaeche(fruchtflaeche) << flaeche(fruchtbew);
        for (int i = 0; i < n; ++i)
            if (a.komponenten[i]) z << geld(faecher[i]);
        l.zeilemittab(z);
        for (int i = 0; i < n; ++i) gesamt[i] += faecher[i];
    }
    l.leerzeile();
    QStringList z = {u("Gesamt-DB"), QString(), QString()};
    if (!a.nurart) z << QString();
    for (int i = 0; i < n; ++i)
        if (a.komponenten[i]) z << geld(gesamt[i]);
    l.zeilemittab(z);
    return l;
}

// ---------------------------------------------------------------------------------------------
// Margin of lease

namespace {

struct Pachtsummen {
    float einnahmen = 0.0f, ausgaben = 0.0f, flaeche = 0.0f;
    qint32 anzahl = 0;
    // One query result: counted only when it counted a booking.
    void add(const Datensatzgruppe& r, int erste) {
        const qint32 n = static_cast<qint32>(r.feld(erste + 3).ganzzahl());
        if (n == 0) return;
        einnahmen += einzel(r.feld(erste));
        flaeche += einzel(r.feld(erste + 1));
        ausgaben += einzel(r.feld(erste + 2));
        anzahl += n;
    }
};

// An amount per ha over the mean booked area: amount / area × count, 0 without area.
double pachtjeha(float betrag, float flaeche, qint32 anzahl) {
    if (flaeche == 0.0f || betrag == 0.0f) return 0.0;
    return static_cast<double>(betrag) / static_cast<double>(flaeche) * anzahl;
}

QStringList pachtbetraege(const Pachtsummen& s) {
    return {geld(s.einnahmen),
            geld(s.ausgaben),
            geld(s.einnahmen - s.ausgaben),
            waehrung(pachtjeha(s.einnahmen, s.flaeche, s.anzahl)),
            waehrung(pachtjeha(s.ausgaben, s.flaeche, s.anzahl)),
            waehrung(pachtjeha(s.einnahmen - s.ausgaben, s.flaeche, s.anzahl))};
}

}  // namespace

std::optional<Berichtsliste> deckungsbeitragpacht(const Datenbank& db, bool jepaechter, const Sqlbedingung& umfang,
                                                  const Zeitauswahl& zeit, const std::function<void(int)>& beginn,
                                                  const std::function<void()>& schritt) {
    const QString summen =
        u("select Kennung, SUM(Pachteinnahmen) as SumEinnahmen, SUM(Fläche_ha) as SumFläche, "
          "SUM(Pachtausgaben) as SumAusgaben, COUNT(*) as Anzahl from Pacht where ");
    Sqlbedingung bedingung = imumfang(umfang);
    bedingung.anhaengen(zeitbedingung(zeit, u("Jahr"), u("Datum")));

    Datensatzgruppe aussen =
        jepaechter
            ? db.abfrage(u("select Pächter from Pächter order by Pächter"))
            : db.abfrage(u("select Schlag, Parzelle, ID from Schläge") + umfang.text + u(" order by Schlag, Parzelle"),
                         umfang.werte);
    if (aussen.eof()) return std::nullopt;
    if (beginn) beginn(aussen.anzahl());

    Berichtsliste l;
    if (jepaechter) {
        l.spalte(u("Pächter/Verpächter"), u("Pächter"));
    } else {
        l.spalte(u("Schlag"));
        l.spalte(u("Parzelle"));
    }
    l.zahlspalte(u("Einnahmen"));
    l.zahlspalte(u("Ausgaben"));
    l.zahlspalte(u("Summe"));
    l.zahlspalte(u("Einnahmen/ha"), u("Einnahmenha"));
    l.zahlspalte(u("Ausgaben/ha"), u("Ausgabenha"));
    l.zahlspalte(u("Summe/ha"), u("Summeha"));
    l.zahlspalte(u("Anz_Buchungen"), u("Anz_buchungen"));

    // per field: the bookings of the scope's fields summed per field at once
    std::unordered_map<qint64, Pachtsummen> jefeld;
    if (!jepaechter) {
        Datensatzgruppe r = db.abfrage(summen + u("1 = 1") + bedingung.text + u(" group by Kennung"), bedingung.werte);
        for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz())
            if (!r.feld(0).istNull()) jefeld[r.feld(0).ganzzahl()].add(r, 1);
    }

    Pachtsummen gesamt;
    for (aussen.ersterDatensatz(); !aussen.eof(); aussen.naechsterDatensatz()) {
        if (schritt) schritt();
        Pachtsummen s;
        if (jepaechter) {
            // the lessee's bookings of each field of the scope
            Werte werte{Wert(feldtext(aussen.feld(0)))};
            werte += bedingung.werte;
            Datensatzgruppe r = db.abfrage(summen + u("Pächter = ?") + bedingung.text + u(" group by Kennung"), werte);
            for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz()) s.add(r, 1);
        } else {
            const auto it = jefeld.find(aussen.feld(2).ganzzahl());
            if (it != jefeld.end() && !aussen.feld(2).istNull()) s = it->second;
        }
        gesamt.anzahl += s.anzahl;
        if (s.anzahl == 0) continue;
        QStringList z = {feldtext(aussen.feld(0))};
        if (!jepaechter) z << feldtext(aussen.feld(1));
        z << pachtbetraege(s) << u(" ") + QString::number(s.anzahl);
        l.zeilemittab(z);
        gesamt.einnahmen += s.einnahmen;
        gesamt.ausgaben += s.ausgaben;
        gesamt.flaeche += s.flaeche;
    }
    l.leerzeile();
    QStringList z = {u("Gesamt-DB")};
    if (!jepaechter) z << QString();
    z << pachtbetraege(gesamt) << QString();
    l.zeilemittab(z);
    return l;
}

// ---------------------------------------------------------------------------------------------
// Depreciation by year

bool abschreibungszeitraumgueltig(int von, int bis) { return von <= bis && bis - von <= 30; }

std::optional<Berichtsliste> deckungsbeitragabschreibungen(const Datenbank& db, int von, int bis,
                                                           const std::function<void(int)>& beginn,
                                                           const std::function<void()>& schritt) {
    Datensatzgruppe r =
        db.abfrage(u("select Objekt, Kaufdatum, Kaufpreis, Abschreibung_je_Jahr, Erstes_Abschreibungsjahr, "
                     "Letztes_Abschreibungsjahr from Abschreibungen order by Objekt"));
    if (r.eof()) return std::nullopt;
    if (beginn) beginn(r.anzahl());
    Berichtsliste l;
    l.spalte(u("Objekt"));
    l.spalte(u("Kaufdatum"));
    l.zahlspalte(u("Kaufpreis"));
    for (int j = von; j <= bis; ++j) l.zahlspalte(QString::number(j));
    l.zahlspalte(u("Gesamt"));

    std::vector<float> jahre(static_cast<size_t>(std::max(0, bis - von + 1)), 0.0f);
    float gesamt = 0.0f;
    for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz()) {
        if (schritt) schritt();
        QStringList z = {feldtext(r.feld(0)), feldtext(r.feld(1)), geld(r.feld(2))};
        const Wert jejahr = r.feld(3);
        const QString erstes = feldtext(r.feld(4)), letztes = feldtext(r.feld(5));
        // an object without its first or last year writes off nothing
        const bool mitjahren = !erstes.isEmpty() && !letztes.isEmpty();
        const float erst = zahlausstring(erstes), letzt = zahlausstring(letztes);
        float zeile = 0.0f;
        for (int j = von; j <= bis; ++j) {
            if (mitjahren && erst <= static_cast<float>(j) && letzt >= static_cast<float>(j)) {
                z << geld(jejahr);
                const float betrag = einzel(jejahr);
                jahre[static_cast<size_t>(j - von)] += betrag;
                zeile += betrag;
            } else {
                z << geld(0.0f);
            }
        }
        z << geld(zeile);
        gesamt += zeile;
        l.zeilemittab(z);
    }
    l.leerzeile();
    QStringList z = {u("Gesamt-DB"), QString(), QString()};
    for (float j : jahre) z << geld(j);
    z << geld(gesamt);
    l.zeilemittab(z);
    return l;
}

// ---------------------------------------------------------------------------------------------
// Margin of purchases and sales

std::optional<Berichtsliste> deckungsbeitrageinverkauf(const Datenbank& db, bool nachkunden, const Zeitauswahl& zeit,
                                                       const std::function<void(int)>& beginn,
                                                       const std::function<void()>& schritt) {
    const QString gruppe = nachkunden ? u("Kunde") : u("Produkt");
    const Sqlbedingung b = zeitbedingung(zeit, u("Jahr"), u("Datum"));
    // an empty amount counts as 0 in the difference, as it does in the two sums
    const QString betraege =
        u("SUM(Einnahmen) as Summe_Einnahmen, SUM(Ausgaben) as Summe_Ausgaben, "
          "SUM(ifnull(Einnahmen, 0) - ifnull(Ausgaben, 0)) as Gesamt");
    Datensatzgruppe r =
        db.abfrage(u("select ") + gruppe + u(", COUNT(*) as Anzahl, ") + betraege +
                       u(", SUM(Menge) as Mengen from Ein_Verkauf where 1 = 1") + b.text + u(" group by ") + gruppe,
                   b.werte);
    if (r.eof()) return std::nullopt;
    if (beginn) beginn(r.anzahl());
    Berichtsliste l;
    l.spalte(gruppe);
    l.zahlspalte(u("Einnahmen"));
    l.zahlspalte(u("Ausgaben"));
    l.zahlspalte(u("Summe"));
    if (!nachkunden) {
        l.zahlspalte(u("Menge"));
        l.zahlspalte(u("Einnahmen/St"), u("Einnamenst"));
    }
    l.zahlspalte(u("Anz_Buchungen"), u("Anz_buchungen"));
    for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz()) {
        if (schritt) schritt();
        QStringList z = {feldtext(r.feld(0)), geld(r.feld(2)), geld(r.feld(3)), geld(r.feld(4))};
        if (!nachkunden) {
            const Wert menge = r.feld(5);
            z << zahlformatieren(menge, 2)
              << waehrung(menge.istNull() || menge.zahl() == 0.0 ? 0.0 : r.feld(4).zahl() / menge.zahl());
        }
        z << feldtext(r.feld(1));
        l.zeilemittab(z);
    }
    Datensatzgruppe s = db.abfrage(u("select ") + betraege + u(" from Ein_Verkauf where 1 = 1") + b.text, b.werte);
    if (!s.eof()) {
        l.leerzeile();
        l.zeilemittab({u("Gesamt-DB"), geld(s.feld(0)), geld(s.feld(1)), geld(s.feld(2))});
    }
    return l;
}
