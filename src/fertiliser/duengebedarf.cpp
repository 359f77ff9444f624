/*
 * Computes a field's nutrient balance for a plan year as a matrix of rows (harvest removal,
 * harvest supply, fertilisings, N fixation, crop removal, need, N reduction, rest) by six nutrient
 * columns in the order N, P2O5, K2O, MgO, lime, sulphur. duengebedarfberechnen reads the field
 * row, the latest soil test and the main crop plan, then the harvests and fertilisings from the
 * test date to the end of the plan's crop year. It then applies the DB factor, N reduction, unit
 * and per-hectare scaling in that order. kalkbedarfjeha looks up lime need. duengebedarfanzeige
 * runs the calculation with the stored settings and folds it into target, actual and rest.
 */
#include "fertiliser/duengebedarf.h"

#include "core/einstellung.h"
#include "core/globale.h"
#include "core/gehaltsklassen.h"
#include "core/naehrstoffanzeige.h"
#include "core/routinen.h"
#include "platform/datenbank.h"

namespace {

// Index n in each of these three arrays matches matrix column n, so one loop index reads the
// master column and fills the nutrient.
const char* const entzugspalten[6] = {"Entzug_N",   "Entzug_P2O5", "Entzug_K2O",
                                      "Entzug_MgO", "Entzug_Kalk", "Entzug_Schwefel"};
const char* const zugabespalten[6] = {"Zugabe_N",   "Zugabe_P2O5", "Zugabe_K2O",
                                      "Zugabe_MgO", "Zugabe_Kalk", "Zugabe_Schwefel"};
const char* const wertspalten[6] = {"Wert_N", "Wert_P2O5", "Wert_K2O", "Wert_MgO", "Wert_Kalk", "Wert_Schwefel"};

// dt CaO per ha: rows by pH band, columns arable 0, 1, 2/3, grassland 0, 1, 2/3.
constexpr int kalktabelle[8][6] = {
    {28, 63, 100, 15, 20, 30}, {20, 50, 80, 10, 15, 25}, {15, 38, 65, 5, 10, 20}, {11, 28, 50, 0, 7, 15},
    {5, 20, 40, 0, 0, 9},      {0, 15, 30, 0, 0, 0},     {0, 6, 15, 0, 0, 0},     {0, 0, 0, 0, 0, 0},
};
// The band is the number of edges at or below the pH, from 0 to 7, which matches the table's eight
// rows.
constexpr float phgrenzen[7] = {4.2f, 4.7f, 5.2f, 5.7f, 6.2f, 6.7f, 7.0f};

// The crop's master row, looked up afresh for every use as the need calculation always did.
Datensatzgruppe fruchtsuchen(const Datenbank& db, const Wert& art, const Wert& sorte) {
    return db.abfrage(QStringLiteral("select * from Stammfrüchte where Art = ? and Sorte = ?"),
                      {Wert(feldtextsql(art)), Wert(feldtextsql(sorte))});
}

}  // namespace

// Returns -1 for a soil class outside 0..3, and classes 2 and 3 share a column. For example, pH
// 5.0 on arable class 1 passes 4.2 and 4.7 but not 5.2, giving band 2, column 1 and 38 dt CaO/ha.
// On grassland (column 4) it gives 10.
int kalkbedarfjeha(float ph, int bodenart, int gruenland) {
    if (bodenart < 0 || bodenart > 3) return -1;
    int band = 0;
    while (band < 7 && ph >= phgrenzen[band]) ++band;
    const int spalte = (bodenart >= 2 ? 2 : bodenart) + (gruenland == 1 ? 3 : 0);
    // The arable rows from pH 6,7 count only for arable land proper.
    if (gruenland != 1 && gruenland != 0 && band >= 6) return 0;
    return kalktabelle[band][spalte];
}

Duengebedarf duengebedarfberechnen(const Datenbank& db, const Duengebedarfoptionen& o) {
    Duengebedarf e;
    auto& m = e.matrix;
    const Wert id(o.schlagid);

    // The field's row of the chosen crop year, whatever the plan year says.
    float faktor = 1;
    // Stays -1 when the field row or its soil class is missing, and then lime need is marked
    // unknown.
    int bodenart = -1;
    {
        Datensatzgruppe s =
            db.abfrage(QStringLiteral("select Fläche_Bew, DB_Faktor, Bodenart from Schläge where Jahr = ? and ID = ?"),
                       {Wert(qint64(o.wirtschaftsjahr.toInt())), id});
        if (!s.eof()) {
            e.flaeche = s.feld(0).single();
            if (o.mitdbfaktor != 0) faktor = s.feld(1).single();
            if (!s.feld(2).istNull()) bodenart = static_cast<int>(s.feld(2).ganzzahl());
        } else if (o.mitdbfaktor != 0) {
            // A requested DB factor for a field with no row becomes 0, which zeroes every scaled
            // row.
            faktor = 0;
        }
    }
    const float flaeche = e.flaeche;

    // A lambda so that a missing test or plan can return early. The rows filled so far, and the
    // scaling after it, still apply.
    [&] {
        // The newest test wins, and on the same day the higher ID wins.
        Datensatzgruppe t = db.abfrage(
            QStringLiteral("select Datum, Nmin, P2O5, K2O, MgO, pH, Schwefel, Kalk, Klasse_P2O5, Klasse_K2O,"
                           " Klasse_MgO from Nährstoffmessung where Kennung = ? order by Datum DESC, ID DESC"),
            {id});
        if (t.eof()) {
            e.hinweis = QStringLiteral("Nährstoffmessung fehlt!");
            return;
        }
        e.messunggefunden = true;
        e.messdatum = t.feld("Datum").text();
        const char* const messspalten[7] = {"Nmin", "P2O5", "K2O", "MgO", "Kalk", "Schwefel", "pH"};
        // Order fixed: index 0 Nmin, 5 sulphur, 6 pH, as used below.
        for (int i = 0; i < 7; ++i) e.messwerte[i] = t.feld(messspalten[i]).single();
        e.klassen = {feldtext(t.feld("Klasse_P2O5")), feldtext(t.feld("Klasse_K2O")), feldtext(t.feld("Klasse_MgO"))};

        const Wert planjahr(qint64(o.planjahr.toInt()));
        Datensatzgruppe plan =
            db.abfrage(QStringLiteral("select Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte, Hauptfrucht from Anbauplanung"
                                      " where Hauptfrucht = 'J' and Jahr_von <= ? and Jahr_bis >= ? and Kennung = ?"
                                      " order by Jahr_bis DESC"),
                       {planjahr, planjahr, id});
        if (plan.eof()) {
            e.hinweis = QStringLiteral("Anbauplanung fehlt!");
            return;
        }

        // From the test's day to the end of the plan year's crop year, both days included.
        QString beginn = e.messdatum;
        // With year change 0 the window ends on 30.06 of the next year, so plan year 2024 ends on
        // 30.06.2025. Otherwise it ends on 31.12 of the plan year. A test dated on or after that
        // end adds nothing further.
        QString ende = o.wjbeginn == 0 ? QStringLiteral("30.06.%1").arg(o.planjahr.toInt() + 1)
                                       : QStringLiteral("31.12.") + o.planjahr;
        if (!(datumsortierbar(beginn) < datumsortierbar(ende))) return;
        const Wert von = Wert::datum(beginn), bis = Wert::datum(ende);

        if (o.ernteentzug == 1 || o.erntezugabe == 1 || o.nbindung == 1) {
            for (Datensatzgruppe h =
                     db.abfrage(QStringLiteral("select Erntegut_Art, Erntegut_Sorte, Erntemenge from Ernte"
                                               " where Kennung = ? and Datum >= ? and Datum <= ?"),
                                {id, von, bis});
                 !h.eof(); h.naechsterDatensatz()) {
                // A harvest whose crop has no master row is skipped.
                Datensatzgruppe f = fruchtsuchen(db, h.feld(0), h.feld(1));
                if (f.eof()) continue;
                const float menge = h.feld(2).single();
                for (int n = 0; n < 6; ++n) {
                    if (o.ernteentzug == 1) m[zErnteentzug][n] += menge * f.feld(entzugspalten[n]).single();
                    if (o.erntezugabe == 1) m[zErntezugabe][n] += menge * f.feld(zugabespalten[n]).single();
                }
                if (o.nbindung == 1) m[zNBindung][nN] += menge * f.feld("N_Bindung").single();
            }
        }

        if (o.bisherigeduengungen == 1) {
            for (Datensatzgruppe d = db.abfrage(
                     QStringLiteral("select Mittel_1, Mittel_2, Mittel_3, Mittel_4, Mittel_5, Menge_1, Menge_2,"
                                    " Menge_3, Menge_4, Menge_5 from Düngung where Kennung = ? and Datum >= ?"
                                    " and Datum <= ?"),
                     {id, von, bis});
                 !d.eof(); d.naechsterDatensatz()) {
                // Five product slots, each with its quantity five columns later. An empty slot or
                // unknown product is skipped.
                for (int slot = 0; slot < 5; ++slot) {
                    const QString mittel = feldtextsql(d.feld(slot));
                    if (mittel.isEmpty()) continue;
                    Datensatzgruppe md = db.abfrage(
                        QStringLiteral("select Mittel, Wert_N, Wert_P2O5, Wert_K2O, Wert_MgO, Wert_Kalk, Wert_Schwefel,"
                                       " Mineralisch from StammDüngemittel where Mittel = ?"),
                        {Wert(mittel)});
                    if (md.eof()) continue;
                    const float menge = d.feld(slot + 5).single();
                    const bool organisch = md.feld("Mineralisch").text() == QLatin1String("O");
                    for (int n = 0; n < 6; ++n) {
                        float gehalt = md.feld(wertspalten[n]).single();
                        // Organic N counts only at the stored percentage: 60 % of a Wert_N of 5
                        // gives 3 per unit.
                        if (n == nN && organisch) gehalt = gehalt * static_cast<float>(o.organischprozent) / 100.0f;
                        m[zDuengungen][n] += menge * gehalt;
                    }
                }
            }
        }

        // The planned crop at its expected yield.
        Datensatzgruppe f = fruchtsuchen(db, plan.feld("Fruchtart"), plan.feld("Fruchtsorte"));
        if (!f.eof()) {
            e.anbaufrucht = feldtext(plan.feld("Fruchtart")) + QLatin1Char('/') + feldtext(plan.feld("Fruchtsorte"));
            const float ernte = f.feld("Erntemenge_ha_dt").single() * flaeche;
            // Crop removal is assigned, not added, from expected yield per ha times area.
            for (int n = 0; n < 6; ++n) m[zAnbauentzug][n] = ernte * f.feld(entzugspalten[n]).single();
            if (o.nbindung == 1) m[zNBindung][nN] += ernte * f.feld("N_Bindung").single();
        }

        // N and sulphur need equal crop removal less what the test measured on the area, and the
        // result can be negative.
        m[zBedarf][nN] = m[zAnbauentzug][nN] - flaeche * e.messwerte[0];
        m[zBedarf][nSchwefel] = m[zAnbauentzug][nSchwefel] - flaeche * e.messwerte[5];
        for (int k = 0; k < 3; ++k) {
            const QString& buchstabe = e.klassen[k];
            // Only a single letter A..F gives a class (0..5). Empty, longer or other text leaves
            // that nutrient's need at 0.
            const int klasse = buchstabe.size() == 1 ? QStringLiteral("ABCDEF").indexOf(buchstabe[0]) : -1;
            if (klasse < 0) continue;
            const int n = nP2O5 + k;
            m[zBedarf][n] = m[zAnbauentzug][n] * gehaltsklassenduengung[k][0][klasse] +
                            flaeche * gehaltsklassenduengung[k][1][klasse];
        }
        // A soil class outside the table gives no lime need; the result says so.
        const int kalk = kalkbedarfjeha(e.messwerte[6], bodenart, o.gruenland);
        if (kalk < 0)
            e.bodenartunbekannt = true;
        else
            m[zBedarf][nKalk] = static_cast<float>(kalk) * flaeche * 100.0f;
    }();

    // Fertilisings and N reduction are not scaled by the DB factor.
    if (faktor != 1.0f)
        for (int z : {zErnteentzug, zErntezugabe, zAnbauentzug, zBedarf, zNBindung})
            for (float& w : m[z]) w *= faktor;

    // A percentage of the net N balance, so a net of 200 at 10 % gives 20.
    if (o.nreduzierung == 1 && o.nreduzierungprozent != 0)
        m[zNReduzierung][nN] =
            (m[zBedarf][nN] + m[zErnteentzug][nN] - m[zErntezugabe][nN] - m[zDuengungen][nN] - m[zNBindung][nN]) *
            static_cast<float>(o.nreduzierungprozent) / 100.0f;

    // Rows up to the N reduction are divided by 100. The rest is computed afterwards from the
    // divided rows.
    if (o.inkg == 0)
        for (int z = 0; z <= zNReduzierung; ++z)
            for (float& w : m[z]) w /= 100.0f;

    // The field totals go into restschlag before the per-hectare division below.
    for (int n = 0; n < 6; ++n) {
        m[zRest][n] = m[zErnteentzug][n] + m[zBedarf][n] - m[zErntezugabe][n] - m[zDuengungen][n] - m[zNBindung][n] -
                      m[zNReduzierung][n];
        e.restschlag[n] = m[zRest][n];
    }

    // Per hectare; a field without a managed area has no need per hectare.
    if (o.jeschlag == 0)
        for (auto& zeile : m)
            for (float& w : zeile) w = flaeche != 0 ? w / flaeche : 0.0f;
    return e;
}

// Asks for per-field values in kg with every source and the DB factor. Target is removal plus
// need, actual is supply plus fertilisings.
Naehrstoffanzeige duengebedarfanzeige(const Datenbank& db, qint64 schlagid, const QString& planjahr) {
    Duengebedarfoptionen o;
    o.schlagid = schlagid;
    o.jeschlag = 0;
    o.planjahr = planjahr;
    o.ernteentzug = 1;
    o.erntezugabe = 1;
    o.bisherigeduengungen = 1;
    o.nbindung = 1;
    o.mitdbfaktor = 1;
    o.gruenland = 0;
    o.inkg = 1;
    o.nreduzierung = einstellwerte[einstellung::DuengevorschlagNReduzieren];
    o.nreduzierungprozent = einstellwerte[einstellung::DuengevorschlagNReduktionProzent];
    o.organischprozent = einstellwerte[einstellung::OrganischNProzent];
    o.wirtschaftsjahr = gewaehlteswj;
    o.wjbeginn = einstellwerte[einstellung::Wirtschaftsjahrwechsel];
    const Naehrstoffmatrix m = duengebedarfberechnen(db, o).matrix;
    Naehrstoffanzeige a;
    for (int b = 0; b < 6; ++b) {
        a.soll[b] = m[zErnteentzug][b] + m[zBedarf][b];
        a.ist[b] = m[zErntezugabe][b] + m[zDuengungen][b];
        a.rest[b] = m[zRest][b];
    }
    return a;
}
