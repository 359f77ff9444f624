#pragma once
// The fertiliser need of one field for one crop year: N, P2O5, K2O, MgO, lime (CaO) and sulphur,
// from the field's newest soil test, its planned main crop, the content-class rule, the lime
// table and, as the caller chooses, the harvests and fertilisings booked since the test.
#include <QString>
#include <array>

class Datenbank;

// Nutrient columns of every fertiliser list: N, P2O5, K2O, MgO, Kalk (CaO), Schwefel.
enum Naehrstoff { nN = 0, nP2O5, nK2O, nMgO, nKalk, nSchwefel };

// Rows of the matrix.
enum Bedarfszeile {
    zErnteentzug = 0,  // removal by harvests booked since the soil test
    zErntezugabe,      // return by those harvests
    zDuengungen,       // supply by fertilisings booked since the soil test
    zAnbauentzug,      // removal by the planned main crop at its expected yield
    zBedarf,           // need from soil test, planned crop and content class
    zNBindung,         // N bound by legumes (N only)
    zNReduzierung,     // N reduction (N only)
    zRest              // 0 + 4 - 1 - 2 - 5 - 6
};

using Naehrstoffmatrix = std::array<std::array<float, 6>, 8>;  // [row][nutrient]

// The arguments of the calculation. Flags count as the old callers passed them: the harvest,
// fertilising, legume, grassland and reduction flags only when exactly 1, the DB factor when
// not 0, per hectare and dt when 0.
struct Duengebedarfoptionen {
    qint64 schlagid = 0;
    int jeschlag = 1;             // 0: per hectare
    QString planjahr;             // "yyyy": the crop plan used and the end of the period
    int ernteentzug = 0;          // 1: row 0
    int erntezugabe = 0;          // 1: row 1
    int bisherigeduengungen = 0;  // 1: row 2
    int nbindung = 0;             // 1: row 5
    int mitdbfaktor = 0;          // not 0: the field's DB_Faktor
    int gruenland = 0;            // 1: grassland columns of the lime table
    int inkg = 1;                 // 0: dt
    int nreduzierung = 0;         // 1 (with a percent not 0): row 6
    int nreduzierungprozent = 0;
    int organischprozent = 0;  // percent of the N of organic fertilisers that counts

    QString wirtschaftsjahr;  // the chosen crop year: the field's row of Schläge
    int wjbeginn = 0;         // 0: crop year from 01.07. (period ends 30.06. of planjahr + 1); 1: calendar year
};

struct Duengebedarf {
    Naehrstoffmatrix matrix{};
    // Row 7 for the whole field in the chosen unit, also when the matrix is per hectare: what a
    // list run adds to its totals.
    std::array<float, 6> restschlag{};
    QString hinweis;  // "", "Nährstoffmessung fehlt!" or "Anbauplanung fehlt!"
    // The soil test used (empty when there is none): Nmin, P2O5, K2O, MgO, Kalk, Schwefel, pH.
    bool messunggefunden = false;
    std::array<float, 7> messwerte{};
    std::array<QString, 3> klassen;  // Klasse_P2O5, Klasse_K2O, Klasse_MgO
    QString messdatum;               // "dd.mm.yyyy"
    QString anbaufrucht;             // "Fruchtart/Fruchtsorte" of the planned crop when known
    // The field's Bodenart lies outside 0..3 (or is empty): no lime need was computed.
    bool bodenartunbekannt = false;
    float flaeche = 0;  // Fläche_Bew
};

// Lime need in dt CaO per hectare by pH, soil class 0..3 and grassland flag (1 grassland,
// 0 arable; any other value uses the arable rows below pH 6,7 only). -1 for an unknown soil class.
int kalkbedarfjeha(float ph, int bodenart, int gruenland);

// Reads the database and computes; throws DatenbankFehler when a query fails.
Duengebedarf duengebedarfberechnen(const Datenbank& db, const Duengebedarfoptionen& o);

struct Naehrstoffanzeige;
// What the fertilising window shows for a field in the planned crop year, per hectare in kg:
// Soll the removal by the harvests since the soil test plus the need of the planned main crop,
// Ist their return plus the fertilisings since the test, and the Rest; harvests, fertilisings
// and the legumes' N count, the N reduction and the organic share are the last ones chosen for
// the fertiliser proposal. A field without soil test or plan gives zeros.
Naehrstoffanzeige duengebedarfanzeige(const Datenbank& db, qint64 schlagid, const QString& planjahr);
