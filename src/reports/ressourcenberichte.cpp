#include "reports/ressourcenberichte.h"

#include <QHash>
#include <array>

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

// The rows of one sum statement per field (Kennung): the group column when there is one, the
// sums, then the count of booking rows.
using Schlagzeilen = QHash<qint64, QList<Werte>>;

// One sum statement for all fields of the scope at once, grouped by the field (and by `gruppe`
// when given). It gives per field what a statement "... and Kennung = <field>" gives, with one
// query per item instead of one per item and field. `abgleich` are the columns matched against
// the item's names, bound in order.
Schlagzeilen jeschlagsummen(const Datenbank& db, const QString& tabelle, const QString& summen,
                            const QStringList& abgleich, const Werte& namen, const Sqlbedingung& umfang,
                            const Sqlbedingung& zeit, const QString& gruppe = QString()) {
    const QString kennung = tabelle + u(".Kennung");
    QString sql = u("select ") + kennung;
    if (!gruppe.isEmpty()) sql += u(", ") + gruppe;
    sql += u(", ") + summen + u(", COUNT(*) from ") + tabelle + u(" where ");
    Werte werte;
    for (int i = 0; i < abgleich.size(); ++i) {
        sql += tabelle + QLatin1Char('.') + abgleich[i] + u(" = ? and ");
        werte << namen.value(i);
    }
    sql += kennung + u(" in (select Schläge.ID from Schläge") + umfang.text + u(")") + zeit.text;
    werte += umfang.werte;
    werte += zeit.werte;
    const QString gruppen = gruppe.isEmpty() ? kennung : kennung + u(", ") + gruppe;
    sql += u(" group by ") + gruppen + u(" order by ") + gruppen;
    Schlagzeilen z;
    Datensatzgruppe r = db.abfrage(sql, werte);
    const int n = r.spaltenanzahl();
    for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz()) {
        Werte zeile;
        for (int i = 1; i < n; ++i) zeile << r.feld(i);
        z[r.feld(0).ganzzahl()] << zeile;
    }
    return z;
}

// A running single-precision sum: each query's sum added and rounded back to single precision.
void dazu(float& summe, const Wert& w) { summe = static_cast<float>(static_cast<double>(summe) + w.zahl()); }

// One sum statement of an item: a table, up to four sums, the columns matched against the item.
struct Summenquelle {
    QString tabelle;
    QString summen;
    QStringList abgleich;
};

struct Summen {
    std::array<float, 4> s{};
    qint32 anzahl = 0;
};

// The sums of one item over the fields of the scope: field by field in the order of the field
// set, source by source; a source without a row (or with no booking) for a field adds nothing.
Summen itemsummen(const Datenbank& db, const QList<Summenquelle>& quellen, const Werte& namen,
                  const QList<qint64>& schlaege, const Sqlbedingung& umfang, const Zeitauswahl& zeit) {
    QList<Schlagzeilen> je;
    for (const Summenquelle& q : quellen)
        je << jeschlagsummen(db, q.tabelle, q.summen, q.abgleich, namen, umfang,
                             zeitbedingung(zeit, q.tabelle + u(".Jahr"), q.tabelle + u(".Datum")));
    Summen s;
    for (const qint64 id : schlaege) {
        for (const Schlagzeilen& z : je) {
            const auto it = z.constFind(id);
            if (it == z.constEnd()) continue;
            for (const Werte& zeile : *it) {
                const qint64 anzahl = zeile.last().ganzzahl();
                if (anzahl == 0) continue;
                for (int k = 0; k + 1 < zeile.size() && k < 4; ++k) dazu(s.s[k], zeile[k]);
                s.anzahl += static_cast<qint32>(anzahl);
            }
        }
    }
    return s;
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
                u("Bodenbearbeitung"), u("SUM(Einnahmen), SUM(Fläche_ha), SUM(Ausgaben)"), {u("Arbeitsart")}};
            break;
        case Familie::Duenger:
        case Familie::Pflanzenschutz: {
            const bool pf = f == Familie::Pflanzenschutz;
            for (int n = 1; n <= 5; ++n)
                q << Summenquelle{pf ? u("Pflanzenschutz") : u("Düngung"),
                                  u("SUM(Kosten_%1), SUM(Menge_%1), SUM(Fläche_ha), SUM(Kosten_%1_%2)")
                                      .arg(n)
                                      .arg(pf ? u("kg") : u("dt")),
                                  {u("Mittel_%1").arg(n)}};
            break;
        }
        case Familie::Ernte:
            q << Summenquelle{u("Ernte"),
                              u("SUM(Erntegutkosten), SUM(Fläche_ha), SUM(Erntemenge)"),
                              {u("Erntegut_Art"), u("Erntegut_Sorte")}};
            break;
        case Familie::Saat:
            q << Summenquelle{u("Saat"),
                              u("SUM(Saatgutkosten), SUM(Fläche_ha), SUM(Saatmenge)"),
                              {u("Saatgut_Art"), u("Saatgut_Sorte")}};
            break;
        case Familie::Fahrzeuge:
        case Familie::Maschinen:
        case Familie::Personal:
            for (int n = 1; n <= 2; ++n)
                for (const QString& t : arbeitstabellen) {
                    if (f == Familie::Fahrzeuge)
                        q << Summenquelle{
                            t, u("SUM(Kfz_%1_Kosten), SUM(Fläche_ha), SUM(Arbeitszeit)").arg(n), {u("Kfz_%1").arg(n)}};
                    else if (f == Familie::Maschinen)
                        q << Summenquelle{t,
                                          u("SUM(Masch_%1_Kosten), SUM(Fläche_ha), SUM(Arbeitszeit)").arg(n),
                                          {u("Maschine_%1").arg(n)}};
                    else
                        q << Summenquelle{
                            t,
                            u("SUM(Arbeitskosten_%1), SUM(Fläche_ha), SUM(Arbeitszeit * Anzahl_%1)").arg(n),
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
    const QList<Summenquelle> quellen = kostenquellen(f);
    const QList<qint64> schlaege = schlagmenge(db, umfang);
    const int namen = stamm.spaltenanzahl();
    // report totals in the order of the block's sums; the price sum of the agents is not totalled
    std::array<float, 4> gesamt{};
    qint32 gesamtanzahl = 0;
    for (stamm.ersterDatensatz(); !stamm.eof(); stamm.naechsterDatensatz()) {
        if (schritt) schritt();
        Werte bindung;
        QStringList zellen;
        for (int i = 0; i < namen; ++i) {
            const QString name = feldtext(stamm.feld(i));
            bindung << Wert(name);
            zellen << name;
        }
        Summen s = itemsummen(db, quellen, bindung, schlaege, umfang, zeit);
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
         "SUM(Arbeitszeit * Anzahl_%1)", "Es wurden in den Stammdaten keine Arbeitskräfte (Personal) gefunden!"},
        {"select Fahrzeug from StammFahrzeug order by Fahrzeug", "Fahrzeug", "Kfz_%1", "SUM(Arbeitszeit)",
         "Es wurden in den Stammdaten keine Fahrzeuge gefunden!"},
        {"select Maschine from StammMaschine order by Maschine", "Maschine", "Maschine_%1", "SUM(Arbeitszeit)",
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

    const QList<qint64> schlaege = schlagmenge(db, umfang);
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
        // per slot and table: the rows of every field
        QList<Schlagzeilen> je;
        for (int n = 1; n <= 2; ++n)
            for (const QString& t : arbeitstabellen) {
                Sqlbedingung b;
                QString gruppe;
                if (split == Aufsplittung::Jahre) {
                    // each column's crop year, whatever the range
                    gruppe = t + u(".Jahr");
                    b.text = u(" and %1 >= ? and %1 <= ?").arg(gruppe);
                    b.werte << Wert(jahrvon) << Wert(jahrbis);
                } else {
                    // the range, placed by the calendar month of the date
                    gruppe = u("cast(substr(%1.Datum, 6, 2) as integer)").arg(t);
                    b = zeitbedingung(zeit, t + u(".Jahr"), t + u(".Datum"));
                }
                je << jeschlagsummen(db, t, u("SUM(Fläche_ha), ") + mitslot(a.zeit, n), {mitslot(a.slot, n)},
                                     {Wert(name)}, umfang, b, gruppe);
            }
        const int tabellen = static_cast<int>(arbeitstabellen.size());
        for (const qint64 id : schlaege) {
            for (int n = 0; n < 2; ++n) {
                auto zeilen = [&](int tabelle) -> const QList<Werte>* {
                    const Schlagzeilen& z = je[n * tabellen + tabelle];
                    const auto it = z.constFind(id);
                    return it == z.constEnd() ? nullptr : &*it;
                };
                if (split == Aufsplittung::Jahre) {
                    for (int y = jahrvon; y <= jahrbis; ++y)
                        for (int t = 0; t < tabellen; ++t) {
                            const QList<Werte>* zs = zeilen(t);
                            if (!zs) continue;
                            for (const Werte& z : *zs) {
                                if (z[0].ganzzahl() != y) continue;
                                const int k = y - jahrvon + 1;
                                dazu(zeiten[k], z[2]);
                                dazu(flaechen[k], z[1]);
                                buchungsanzahl += static_cast<qint32>(z[3].ganzzahl());
                            }
                        }
                } else {
                    for (int t = 0; t < tabellen; ++t) {
                        const QList<Werte>* zs = zeilen(t);
                        if (!zs) continue;
                        for (const Werte& z : *zs) {
                            const qint64 m = z[0].istNull() ? 0 : z[0].ganzzahl();
                            if (m >= 1 && m <= 12) {
                                dazu(zeiten[m], z[2]);
                                dazu(flaechen[m], z[1]);
                            } else {
                                dazu(ohnemonatzeit, z[2]);
                                dazu(ohnemonatflaeche, z[1]);
                            }
                            buchungsanzahl += static_cast<qint32>(z[3].ganzzahl());
                        }
                    }
                }
            }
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
                                u("SUM(Kosten_%1), SUM(Menge_%1), SUM(Fläche_ha), SUM(Kosten_%1_%2)")
                                    .arg(n)
                                    .arg(pflanzenschutz ? u("kg") : u("dt")),
                                {u("Mittel_%1").arg(n)}};
    const QList<qint64> schlaege = schlagmenge(db, umfang);
    const int stellen = pflanzenschutz ? 3 : 2;
    const QString null = pflanzenschutz ? u("0,000") : u("0,00");
    float gesamtkosten = 0.0f, gesamtmenge = 0.0f, gesamtflaeche = 0.0f;
    std::array<float, 6> gesamtnaehrstoffe{};
    bool zeilen = false;
    for (stamm.ersterDatensatz(); !stamm.eof(); stamm.naechsterDatensatz()) {
        if (schritt) schritt();
        const QString name = feldtext(stamm.feld(0));
        const Summen s = itemsummen(db, quellen, {Wert(name)}, schlaege, umfang, zeit);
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
