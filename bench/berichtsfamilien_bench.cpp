// One report of each further family on the large farm (the newest crop year, every field), each
// beside one raw SQLite scan of the rows it reads (whole rows of its tables under its row
// condition): the operations list, the event report, the field statistics, a grouped list and
// the lease lists; prints the ratio of the CPU times (goal: at most 5). The reports per resource
// and the consumption statistics have their own run (ressourcen_bench).
// --kurz: a farm of 100 fields, short runs (the test suite's run).
#include <QString>

#include "berichtspaare.h"
#include "grossbetriebsordner.h"
#include "reports/ereignisbericht.h"
#include "reports/massnahmenliste.h"
#include "reports/pachtberichte.h"
#include "reports/schlagberichte.h"

namespace {

constexpr int kJahr = grossbetrieb::kErstesJahr + grossbetrieb::kJahre - 1;

int g_schlaege = grossbetrieb::kSchlaege;
QTemporaryDir* g_ordner = nullptr;

void einrichten() {
    if (g_ordner) return;
    g_ordner = grossbetriebsordneranlegen(kJahr, g_schlaege);
}

Zeitauswahl zeitraum() {
    Zeitauswahl z;
    z.option = 1;
    z.von = z.bis = QString::number(kJahr);
    z.datumvon = QStringLiteral("01.09.%1").arg(kJahr - 1);
    z.datumbis = QStringLiteral("31.08.%1").arg(kJahr);
    return z;
}

const QStringList bodenarten = {QStringLiteral("leicht"), QStringLiteral("mittel"), QStringLiteral("schwer"),
                                QStringLiteral("sehr schwer")};

int zeilen(const Berichtsliste& l) { return static_cast<int>(l.zeilen.size()); }

const char* const imumfang = " where +Kennung in (select ID from Schläge where Jahr = ?)";

// The selects of a raw scan, each with the bound values it takes.
std::function<size_t(sqlite3*)> roh(const std::vector<std::pair<std::string, std::vector<long long>>>& abfragen) {
    return [abfragen](sqlite3* db) {
        std::vector<std::vector<Rohwert>> z;
        for (const auto& [sql, werte] : abfragen) rohscan(db, sql.c_str(), werte, z);
        return z.size();
    };
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<std::string, std::vector<long long>>> ereignisse = {
        {"select Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, Eigentum, Vor_Frucht, Akt_Frucht, Nach_Frucht, ID "
         "from Schläge where Jahr = ?",
         {kJahr}},
        {std::string("select Flurnummer, Größe_ha, Eigentum from Flurnummern") + imumfang, {kJahr}},
        {std::string("select * from Nährstoffmessung") + imumfang, {kJahr}}};
    for (const char* t : {"Saat", "Ernte", "Düngung", "Pflanzenschutz", "Bodenbearbeitung"})
        ereignisse.push_back({std::string("select * from ") + t + imumfang + " and Jahr = ?", {kJahr, kJahr}});

    const std::vector<Berichtspaar> paare = {
        {"Massnahmenliste", "Maßnahmenliste (Düngung, alle Spalten)",
         [] {
             return zeilen(massnahmenliste(datenbank, 2, massnahmenspalten(2), 0, false, schlagbedingung(1),
                                           zeitraum()));
         },
         roh({{"select Schläge.Schlag, Schläge.Parzelle, Schläge.Schlagfläche_ha, Düngung.* from Düngung join Schläge "
               "on Schläge.ID = Düngung.Kennung where Schläge.Jahr = ? and Düngung.Jahr >= ? and Düngung.Jahr <= ?",
               {kJahr, kJahr, kJahr}}})},
        {"Ereignisbericht", "Ereignisbericht (alle Haken)",
         [] {
             Ereignisauswahl kon;
             kon.fill(true);
             return static_cast<int>(ereignisbericht(datenbank, schlagbedingung(1), zeitraum(), kon).size());
         },
         roh(ereignisse)},
        {"Eigentumsstatistik", "Schlagstatistik (Eigentum)", [] { return zeilen(eigentumsstatistik(datenbank, kJahr)); },
         roh({{"select * from Schläge where Jahr = ?", {kJahr}}, {"select * from Flurnummern where Jahr = ?", {kJahr}}})},
        {"Durchschnittswerte", "Schlagstatistik (Durchschnittswerte)",
         [] { return zeilen(schlagdurchschnittswerte(datenbank, kJahr)); },
         roh({{"select * from Schläge where Bewirtschaftet = 'J' and Jahr = ?", {kJahr}}})},
        {"GruppierteListe", "Gruppierte Liste (erste)",
         [] { return zeilen(gruppierteliste(datenbank, 0, schlagbedingung(1), kJahr, bodenarten)); },
         roh({{"select * from Schläge where Jahr = ?", {kJahr}}})},
        {"Pachtliste", "Pachtliste (gepachtete Schläge)",
         [] { return zeilen(pachtliste(datenbank, 2, schlagbedingung(1), kJahr)); },
         roh({{"select * from Schläge where Jahr = ?", {kJahr}}})},
        {"Paechterstatistik", "Pachtliste (Pächterstatistik)",
         [] { return zeilen(paechterstatistik(datenbank, zeitraum())); },
         roh({{"select * from Pacht where Jahr >= ? and Jahr <= ?", {kJahr, kJahr}}})},
    };
    return berichtspaare(argc, argv, g_schlaege, 100, einrichten, paare);
}
