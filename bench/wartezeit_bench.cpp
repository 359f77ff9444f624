// "Schläge in Wartezeit" on a large farm: the report's rows read and filled into the hidden
// report grid, beside one raw SQLite scan of the same rows; prints the ratio.
// --kurz: a farm of 200 fields, short runs (the test suite's run).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

#include "core/globale.h"
#include "grossbetriebsordner.h"
#include "platform/raster.h"
#include "reports/wartezeitberichte.h"
#include "rohlesen.h"
#include "verhaeltnisbericht.h"

namespace {

constexpr int kJahr = grossbetrieb::kErstesJahr + 10;
// Waiting periods of the last ten crop years still run on this day.
const QString kHeute = QStringLiteral("01.01.%1").arg(kJahr);

int g_schlaege = grossbetrieb::kSchlaege;
QTemporaryDir* g_ordner = nullptr;
Raster* g_gridli = nullptr;

void einrichten() {
    if (g_ordner) return;
    g_ordner = grossbetriebsordneranlegen(kJahr, g_schlaege);
    tagesdatum = kHeute;
    g_gridli = new Raster;
}

size_t lesenroh(sqlite3* db) {
    const QByteArray sql = QStringLiteral(
                               "select Schlag, Parzelle, Schlagfläche_ha, Pflanzenschutz.Datum as PfSchutz, "
                               "Pflanzenschutz.Wartezeit_bis as Wartezeit from Schläge, Pflanzenschutz "
                               "where Schläge.ID = Pflanzenschutz.Kennung and Schläge.Jahr = ? "
                               "and Pflanzenschutz.Wartezeit_bis >= ? order by Schlag, Parzelle")
                               .toUtf8();
    const QByteArray heute = QDate(kJahr, 1, 1).toString(Qt::ISODate).toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    sqlite3_bind_int(st, 1, kJahr);
    sqlite3_bind_text(st, 2, heute.constData(), static_cast<int>(heute.size()), SQLITE_TRANSIENT);
    const int n = sqlite3_column_count(st);
    std::vector<std::vector<Rohwert>> zeilen;
    while (sqlite3_step(st) == SQLITE_ROW) zeilen.push_back(rohzeile(st, n));
    sqlite3_finalize(st);
    return zeilen.size();
}

void BM_SchlaegeInWartezeit(benchmark::State& state) {
    einrichten();
    int zeilen = 0;
    for (auto _ : state) {
        const Berichtsliste l = schlaegeinwartezeit(datenbank, gewaehlteswj, tagesdatum);
        rasterfuellen(*g_gridli, l);
        zeilen = g_gridli->zeilenanzahl();
        benchmark::DoNotOptimize(zeilen);
    }
    state.counters["Zeilen"] = zeilen;
    if (zeilen == 0) state.SkipWithError("keine Zeilen");
}

void BM_RohesSelect(benchmark::State& state) {
    einrichten();
    for (auto _ : state) benchmark::DoNotOptimize(lesenroh(datenbank.roh()));
}

}  // namespace

int main(int argc, char** argv) {
    return gegenrohesselect(argc, argv, g_schlaege, einrichten, "BM_SchlaegeInWartezeit", BM_SchlaegeInWartezeit,
                            BM_RohesSelect, "Schläge in Wartezeit", 5.0, "Bericht");
}
