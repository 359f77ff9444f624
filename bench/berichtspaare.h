#pragma once
// Several reports in one run, each beside one raw SQLite scan of the rows it reads: a farm made
// by `einrichten` before any time is taken, then per report the ratio of the CPU times printed as
// "<titel> / rohes Select: r (<ziel>t ms je Bericht)". --kurz (the test suite's run) makes the
// farm `kurzschlaege` fields large and the runs short. The exit code is 1 when a benchmark
// reported an error.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QLocale>
#include <clocale>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/globale.h"
#include "rohlesen.h"
#include "verhaeltnisbericht.h"

struct Berichtspaar {
    std::string name;   // the benchmark's name, unique in the run
    std::string titel;  // the report as the ratio line names it
    std::function<int()> bericht;             // one run of the report; its row count
    std::function<size_t(sqlite3*)> roh;      // one raw scan; its row count
    const char* ziel = "Ziel höchstens 5; ";
};

// The rows of one select with bound integers, each copied out as plain values.
inline size_t rohscan(sqlite3* db, const char* sql, const std::vector<long long>& werte,
                      std::vector<std::vector<Rohwert>>& zeilen) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (size_t i = 0; i < werte.size(); ++i) sqlite3_bind_int64(st, static_cast<int>(i) + 1, werte[i]);
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) zeilen.push_back(rohzeile(st, n));
    sqlite3_finalize(st);
    return zeilen.size();
}

inline int berichtspaare(int argc, char** argv, int& schlaege, int kurzschlaege, void (*einrichten)(),
                         const std::vector<Berichtspaar>& paare) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const bool kurz = kurzmodus(argc, argv);
    if (kurz) schlaege = kurzschlaege;
    const double mindestzeit = kurz ? 0.02 : 1.0;
    for (const Berichtspaar& p : paare) {
        benchmark::RegisterBenchmark(("BM_" + p.name).c_str(), [&p](benchmark::State& state) {
            int zeilen = 0;
            for (auto _ : state) {
                zeilen = p.bericht();
                benchmark::DoNotOptimize(zeilen);
            }
            state.counters["Zeilen"] = zeilen;
            if (zeilen <= 0) state.SkipWithError("keine Zeilen");
        })->Unit(benchmark::kMillisecond)->MinTime(mindestzeit);
        benchmark::RegisterBenchmark(("BM_Roh_" + p.name).c_str(), [&p](benchmark::State& state) {
            size_t zeilen = 0;
            for (auto _ : state) {
                zeilen = p.roh(datenbank.roh());
                benchmark::DoNotOptimize(zeilen);
            }
            state.counters["Zeilen"] = static_cast<double>(zeilen);
            if (zeilen == 0) state.SkipWithError("keine Zeilen");
        })->Unit(benchmark::kMillisecond)->MinTime(mindestzeit);
    }
    benchmark::Initialize(&argc, argv);
    einrichten();
    Verhaeltnisbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    for (const Berichtspaar& p : paare) {
        // found by the start of the run's name ("BM_x/min_time:..."): the "/" keeps "x" from finding "xy"
        const double gemessen = bericht.zeit(("BM_" + p.name + "/").c_str());
        const double rohzeit = bericht.zeit(("BM_Roh_" + p.name + "/").c_str());
        if (rohzeit > 0)
            std::printf("%s / rohes Select: %.2f (%s%.1f ms je Bericht)\n", p.titel.c_str(), gemessen / rohzeit,
                        p.ziel, gemessen);
    }
    benchmark::Shutdown();
    return bericht.fehler() ? 1 : 0;
}
