// The field-stall balance of all fields of one crop year of a large farm, beside one raw SQLite
// scan of the fertilising and harvest bookings it reads; prints the ratio (goal: at most 5). The farm is made in the
// shared program folder of the benchmarks before any time is taken.
// --kurz: a farm of 200 fields, short runs (the test suite's run).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "core/feldliste.h"
#include "core/globale.h"
#include "fertiliser/naehrstoffbilanz.h"
#include "grossbetriebsordner.h"
#include "rohlesen.h"
#include "verhaeltnisbericht.h"

namespace {

constexpr int kJahr = grossbetrieb::kErstesJahr + 10;
// The bookings of crop year kJahr lie from 1 September of the year before on.
const char* const kVon = "1999-09-01";
const char* const kBis = "2000-08-31";

int g_schlaege = grossbetrieb::kSchlaege;
QTemporaryDir* g_ordner = nullptr;

void einrichten() {
    if (g_ordner) return;
    g_ordner = grossbetriebsordneranlegen(kJahr, g_schlaege);
    // Master rows for the products and crops the generated bookings name.
    for (int k = 0; k < 97; ++k) {
        datenbank.ausfuehren(QStringLiteral("insert into StammDüngemittel (Mittel, Mineralisch, Wert_N, Wert_P2O5, "
                                            "Wert_K2O, Wert_MgO) values (?, ?, 27, 10, 12, 3)"),
                             {Wert(QStringLiteral("Mittel%1").arg(k)), Wert(k % 3 == 0 ? "O" : "M")});
        datenbank.ausfuehren(QStringLiteral("insert into Stammfrüchte (Art, Sorte, Entzug_N, Entzug_P2O5, Entzug_K2O, "
                                            "Entzug_MgO, Zugabe_N) values (?, ?, 2.2, 0.8, 0.6, 0.2, 0.1)"),
                             {Wert(QStringLiteral("Ernteg%1").arg(k)), Wert(QStringLiteral("Ernteg%1").arg(k))});
    }
}

Bilanzoptionen optionen() {
    Bilanzoptionen o;
    o.umfang = 1;  // all fields of the year
    o.von = QStringLiteral("01.09.1999");
    o.bis = QStringLiteral("31.08.2000");
    o.prozent = QStringLiteral("70");
    return o;
}

size_t scan(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_bind_text(st, 1, kVon, -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, kBis, -1, SQLITE_STATIC);
    const int n = sqlite3_column_count(st);
    std::vector<std::vector<Rohwert>> zeilen;
    while (sqlite3_step(st) == SQLITE_ROW) zeilen.push_back(rohzeile(st, n));
    sqlite3_finalize(st);
    return zeilen.size();
}

void BM_Feldstallbilanz(benchmark::State& state) {
    size_t zeilen = 0;
    for (auto _ : state) {
        const Bilanzliste l = feldstallbilanz(datenbank, optionen());
        zeilen = l.zeilen.size();
        benchmark::DoNotOptimize(zeilen);
    }
    // six opening rows; per field at least its header, the balance and two empty rows
    if (zeilen < 6 + 4 * static_cast<size_t>(g_schlaege)) state.SkipWithError("zu wenige Zeilen");
}

void BM_RoherScan(benchmark::State& state) {
    size_t n = 0;
    for (auto _ : state) {
        n = scan(datenbank.roh(), "select * from Düngung where Datum >= ? and Datum <= ?") +
            scan(datenbank.roh(), "select * from Ernte where Datum >= ? and Datum <= ?");
        benchmark::DoNotOptimize(n);
    }
    if (n != 2 * static_cast<size_t>(g_schlaege)) state.SkipWithError("falsche Buchungszahl");
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const bool kurz = kurzmodus(argc, argv);
    if (kurz) g_schlaege = 200;
    const double mindestzeit = kurz ? 0.05 : 1.0;
    wiederholungensetzen(kurz, {benchmark::RegisterBenchmark("BM_Feldstallbilanz", BM_Feldstallbilanz)
                                    ->Unit(benchmark::kMillisecond)
                                    ->MinTime(mindestzeit),
                                benchmark::RegisterBenchmark("BM_RoherScan", BM_RoherScan)
                                    ->Unit(benchmark::kMillisecond)
                                    ->MinTime(mindestzeit)});
    Laufargumente a(argc, argv);
    benchmark::Initialize(&a.argc(), a.argv());
    einrichten();
    Verhaeltnisbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    auto z = [&](const char* n) { return bericht.zeit(n); };
    if (z("BM_RoherScan") > 0) {
        verhaeltnisdrucken("Feld-Stall-Bilanz / roher Scan der Buchungen", z("BM_Feldstallbilanz") / z("BM_RoherScan"),
                           5.0, bericht.laeufe("BM_Feldstallbilanz"));
        std::printf("%.1f ms je Bilanz\n", z("BM_Feldstallbilanz"));
    }
    benchmark::Shutdown();
    return bericht.fehler() ? 1 : 0;
}
