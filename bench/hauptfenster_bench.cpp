// Reads the field list and the field statistics of one crop year of a large farm into the main
// window's grid, beside one raw SQLite query of the same rows; prints the ratio (goal: at most 3).
// --gross: a farm of 20,000 fields (in five crop years), where the list and statistics also have
// to take under 100 ms of CPU time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>
#include <variant>

#include "app/A_TEV.h"
#include "core/globale.h"
#include "grossbetriebsordner.h"
#include "app/hauptfenster_routinen.h"
#include "core/einstellung.h"
#include "core/hauptlisteabfrage.h"
#include "platform/programmordner.h"
#include "platform/raster.h"
#include "rohlesen.h"
#include "verhaeltnisbericht.h"

namespace {

constexpr int kJahr = grossbetrieb::kErstesJahr + 10;

// --kurz (the test suite's run): a farm of 200 fields.
int g_schlaege = grossbetrieb::kSchlaege;
int g_jahre = grossbetrieb::kJahre;
constexpr int kGrosseSchlaege = 20000;
QTemporaryDir* g_ordner = nullptr;
A_TEV* g_fenster = nullptr;

void einrichten() {
    if (g_fenster) return;
    g_ordner = grossbetriebsordneranlegen(
        kJahr, g_schlaege, g_jahre, g_jahre < grossbetrieb::kJahre ? kJahr - g_jahre / 2 : grossbetrieb::kErstesJahr);
    einstellwerte[einstellung::Hauptlistesortierspalte] = 1;
    einstellwerte[einstellung::Hauptlistesortierart] = 1;
    g_fenster = new A_TEV;
    g_fenster->resize(1200, 800);
}

size_t lesenroh(sqlite3* db) {
    QString t18;
    const Listenabfrage a = feldlistenabfrage(listenspalten(t18), QString::number(kJahr), false);
    const QByteArray sql = a.sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    sqlite3_bind_int(st, 1, kJahr);
    const int n = sqlite3_column_count(st);
    std::vector<std::vector<Rohwert>> zeilen;
    while (sqlite3_step(st) == SQLITE_ROW) {
        zeilen.push_back(rohzeile(st, n));
    }
    sqlite3_finalize(st);
    return zeilen.size();
}

void BM_FeldlisteUndStatistik(benchmark::State& state) {
    einrichten();
    for (auto _ : state) {
        g_fenster->datentevlesen();
        g_fenster->datenschlagstatistik();
        benchmark::DoNotOptimize(g_fenster->zeilenanzahl());
    }
    if (g_fenster->zeilenanzahl() != g_schlaege) state.SkipWithError("falsche Zeilenzahl");
}

void BM_RohesSelect(benchmark::State& state) {
    einrichten();
    for (auto _ : state) benchmark::DoNotOptimize(lesenroh(datenbank.roh()));
}

}  // namespace

int main(int argc, char** argv) {
    bool gross = false;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--gross") {
            gross = true;
            for (int k = i; k + 1 < argc; ++k) argv[k] = argv[k + 1];
            --argc;
            break;
        }
    if (gross) {
        g_schlaege = kGrosseSchlaege;
        g_jahre = 5;
    }
    return gegenrohesselect(argc, argv, g_schlaege, einrichten, "BM_FeldlisteUndStatistik", BM_FeldlisteUndStatistik,
                            BM_RohesSelect, "Feldliste und Statistik", 3.0, "Lesen", gross ? 100.0 : 0.0);
}
