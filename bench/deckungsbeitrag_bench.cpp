// "Deckungsbeitrag nach Schlägen" on the large farm: the margin of every field of the newest crop
// year with all sixteen components over that year, filled into the hidden report grid, beside
// one raw SQLite scan of the booking rows the report sums; prints the ratio of the CPU times
// (goal: at most 5).
// --kurz: a farm of 200 fields, short runs (the test suite's run).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <cstdio>

#include "grossbetriebsordner.h"
#include "platform/raster.h"
#include "reports/deckungsbeitraege.h"
#include "rohlesen.h"
#include "verhaeltnisbericht.h"

namespace {

constexpr int kJahr = grossbetrieb::kErstesJahr + grossbetrieb::kJahre - 1;

int g_schlaege = grossbetrieb::kSchlaege;
QTemporaryDir* g_ordner = nullptr;
Raster* g_gridli = nullptr;

void einrichten() {
    if (g_ordner) return;
    g_ordner = grossbetriebsordneranlegen(kJahr, g_schlaege);
    g_gridli = new Raster;
}

// The booking rows of the year in the seven tables, with the columns the report sums.
size_t lesenroh(sqlite3* db) {
    const char* const abfragen[] = {
        "select Kennung, Düngekosten_G, KfzKosten_G, Maschkosten_G, Arbeitskosten_G from Düngung where Jahr = ?",
        "select Kennung, PfSchutzKosten_G, KfzKosten_G, Maschkosten_G, Arbeitskosten_G from Pflanzenschutz "
        "where Jahr = ?",
        "select Kennung, Saatgutkosten, KfzKosten_G, Maschkosten_G, Arbeitskosten_G from Saat where Jahr = ?",
        "select Kennung, Erntegutkosten, KfzKosten_G, Maschkosten_G, Arbeitskosten_G from Ernte where Jahr = ?",
        "select Kennung, Pachteinnahmen, Pachtausgaben from Pacht where Jahr = ?",
        "select Kennung, Kosten_G from Schlagkosten where Jahr = ?",
        "select Kennung, Kosten_G, KfzKosten_G, Maschkosten_G, Arbeitskosten_G from Bodenbearbeitung where Jahr = ?",
        "select Einnahmen, Ausgaben from Reperaturkosten where Jahr = ?",
        "select Einnahmen, Ausgaben from Ein_Verkauf where Jahr = ?",
    };
    std::vector<std::vector<Rohwert>> zeilen;
    for (const char* sql : abfragen) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        sqlite3_bind_int(st, 1, kJahr);
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) zeilen.push_back(rohzeile(st, n));
        sqlite3_finalize(st);
    }
    return zeilen.size();
}

void BM_DeckungsbeitragSchlag(benchmark::State& state) {
    einrichten();
    Schlagdeckungsauswahl a;
    a.umfang = schlagbedingung(1);
    a.zeit.option = 1;
    a.zeit.von = a.zeit.bis = QString::number(kJahr);
    a.komponenten.fill(true);
    int zeilen = 0;
    for (auto _ : state) {
        const auto l = deckungsbeitragschlag(datenbank, a);
        if (!l) break;
        rasterfuellen(*g_gridli, *l);
        zeilen = g_gridli->zeilenanzahl();
        benchmark::DoNotOptimize(zeilen);
    }
    state.counters["Zeilen"] = zeilen;
    if (zeilen != g_schlaege + 2) state.SkipWithError("falsche Zeilenzahl");
}

void BM_RohesSelect(benchmark::State& state) {
    einrichten();
    for (auto _ : state) benchmark::DoNotOptimize(lesenroh(datenbank.roh()));
}

}  // namespace

int main(int argc, char** argv) {
    return gegenrohesselect(argc, argv, g_schlaege, einrichten, "BM_DeckungsbeitragSchlag", BM_DeckungsbeitragSchlag,
                            BM_RohesSelect, "Deckungsbeitrag nach Schlägen", 5.0, "Bericht");
}
