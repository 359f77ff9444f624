// Writes 100,000 fertilising rows through the record-set layer in one transaction and reads
// them back by field, beside the same work on raw prepared SQLite statements; prints the ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>
#include <cstdio>
#include <map>
#include <string>
#include <variant>

#include "core/schema.h"
#include "rohlesen.h"
#include "verhaeltnisbericht.h"

namespace {

// --kurz (the test suite's run) writes and reads a small table once.
int kZeilen = 100000;
// Rows go to field IDs by i % kSchlaege + 1, so 100,000 rows give 100 per field; --kurz gives
// 5,000 rows over 100 fields, 50 each.
int kSchlaege = 1000;
// The one-row actions of every window: read a booking by its ID, change one value, store it.
constexpr int kEinzeln = 2000;

// The old file is removed before the schema is written, so each call starts with empty tables.
QString neuedatenbank(QTemporaryDir& dir) {
    const QString p = dir.path() + QStringLiteral("/bench.mdb");
    QFile::remove(p);
    clientdatenbankanlegen(p);
    return p;
}

void schreibenschicht(Datenbank& db) {
    Transaktion t(db);
    // This query serves only as the record set that new rows are added to. Each pass of neu, setze
    // and speichern writes one row, matching one bind-and-step of schreibenroh.
    Datensatzgruppe r = db.abfrage(QStringLiteral("SELECT * FROM Düngung WHERE ID = 0"));
    for (int i = 0; i < kZeilen; ++i) {
        r.neu();
        // 1 + i % 28 keeps every March date valid: i = 30 gives 3 March.
        r.setze(QStringLiteral("Datum"), Wert(QDate(2007, 3, 1 + i % 28)));
        r.setze(QStringLiteral("Jahr"), Wert(2007));
        r.setze(QStringLiteral("Fläche_ha"), Wert(2.5f));
        r.setze(QStringLiteral("Mittel_1"), Wert(QStringLiteral("KAS 27")));
        r.setze(QStringLiteral("Menge_1_ha"), Wert(3.5f));
        r.setze(QStringLiteral("Menge_1"), Wert(8.75f));
        r.setze(QStringLiteral("Kosten_1_dt"), Wert(21.0f));
        r.setze(QStringLiteral("Kosten_1"), Wert(183.75f));
        r.setze(QStringLiteral("Stadium"), Wert(QStringLiteral("EC 31")));
        r.setze(QStringLiteral("Kennung"), Wert(i % kSchlaege + 1));
        r.speichern();
    }
    t.bestaetigen();
}

// Writes the same ten values as schreibenschicht, with the date as ISO text and the floats as
// doubles.
void schreibenroh(sqlite3* db) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Düngung (Datum, Jahr, Fläche_ha, Mittel_1, Menge_1_ha, Menge_1, Kosten_1_dt, "
                       "Kosten_1, Stadium, Kennung) VALUES (?,?,?,?,?,?,?,?,?,?)",
                       -1, &st, nullptr);
    char datum[16];
    for (int i = 0; i < kZeilen; ++i) {
        std::snprintf(datum, sizeof datum, "2007-03-%02d", 1 + i % 28);
        // TRANSIENT because `datum` is overwritten for the next row; the literals in the other
        // text bindings can stay STATIC.
        sqlite3_bind_text(st, 1, datum, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, 2007);
        sqlite3_bind_double(st, 3, 2.5);
        sqlite3_bind_text(st, 4, "KAS 27", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 5, 3.5);
        sqlite3_bind_double(st, 6, 8.75);
        sqlite3_bind_double(st, 7, 21.0);
        sqlite3_bind_double(st, 8, 183.75);
        sqlite3_bind_text(st, 9, "EC 31", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 10, i % kSchlaege + 1);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Reads every row of every field and adds up a number, so nothing is optimised away.
double lesenschicht(Datenbank& db) {
    // Runs one query per field, kSchlaege in all, and each covers every row of that field.
    double summe = 0;
    for (int k = 1; k <= kSchlaege; ++k) {
        Datensatzgruppe r = db.abfrage(QStringLiteral("SELECT * FROM Düngung WHERE Kennung = ?"), {Wert(k)});
        for (; !r.eof(); r.naechsterDatensatz()) summe += r.feld(QStringLiteral("Menge_1")).zahl();
    }
    return summe;
}

double lesenroh(sqlite3* db) {
    double summe = 0;
    sqlite3_stmt* st = nullptr;
    // Prepared once; the Menge_1 column is then looked up by name only once, not per row.
    sqlite3_prepare_v2(db, "SELECT * FROM Düngung WHERE Kennung = ?", -1, &st, nullptr);
    const int n = sqlite3_column_count(st);
    int menge = 0;
    for (int i = 0; i < n; ++i)
        if (std::string(sqlite3_column_name(st, i)) == "Menge_1") menge = i;
    for (int k = 1; k <= kSchlaege; ++k) {
        sqlite3_bind_int(st, 1, k);
        std::vector<std::vector<Rohwert>> zeilen;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Rows are copied out into Rohwert values before summing, so the raw side pays for
            // copying each row just as the layer does. Only values held as double are added.
            zeilen.push_back(rohzeile(st, n));
        }
        for (const auto& z : zeilen)
            if (auto* d = std::get_if<double>(&z[menge])) summe += *d;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return summe;
}

void BM_SchreibenSchicht(benchmark::State& state) {
    // Creating and closing the database run with the clock paused. A new temporary folder per
    // iteration means every run writes into an empty table.
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString pfad = neuedatenbank(dir);
        Datenbank db = clientdatenbankoeffnen(pfad);
        state.ResumeTiming();
        schreibenschicht(db);
        state.PauseTiming();
        db = Datenbank();
        Datenbank::dateischliessen(pfad);  // the read benchmarks' database stays open
        state.ResumeTiming();
    }
}

void BM_SchreibenRoh(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString pfad = neuedatenbank(dir);
        Datenbank db = clientdatenbankoeffnen(pfad);
        state.ResumeTiming();
        // roh() is the SQLite handle of that same connection, so both write paths start from
        // identically created files.
        schreibenroh(db.roh());
        state.PauseTiming();
        db = Datenbank();
        Datenbank::dateischliessen(pfad);  // the read benchmarks' database stays open
        state.ResumeTiming();
    }
}

// The read and one-row benchmarks share this database, which lesedatenbank fills once.
std::unique_ptr<QTemporaryDir> g_lesedir;  // removed when the benchmark ends
Datenbank* g_lesedb = nullptr;

void lesedatenbank() {
    if (g_lesedb) return;
    g_lesedir = std::make_unique<QTemporaryDir>();
    // Filled by schreibenroh, so both read paths see rows written the same way.
    g_lesedb = new Datenbank(clientdatenbankoeffnen(neuedatenbank(*g_lesedir)));
    schreibenroh(g_lesedb->roh());
}

void BM_LesenSchicht(benchmark::State& state) {
    lesedatenbank();
    for (auto _ : state) benchmark::DoNotOptimize(lesenschicht(*g_lesedb));
}

void BM_LesenRoh(benchmark::State& state) {
    lesedatenbank();
    for (auto _ : state) benchmark::DoNotOptimize(lesenroh(g_lesedb->roh()));
}

void einzelnschicht(Datenbank& db) {
    Transaktion t(db);
    // Touches IDs i * 7 % kZeilen + 1. With 100,000 rows, i = 1 gives 8 and i = 2000 gives 14001;
    // with 5,000 rows, i = 800 gives 601. An ID with no row is skipped.
    for (int i = 1; i <= kEinzeln; ++i) {
        Datensatzgruppe r =
            db.abfrage(QStringLiteral("SELECT * FROM Düngung WHERE ID = ?"), {Wert(i * 7 % kZeilen + 1)});
        if (r.eof()) continue;
        r.bearbeiten();
        // Cast through float as einzelnroh does. Each run adds 1 to the same rows again, so both
        // sides always store equal values.
        r.setze(QStringLiteral("Menge_1"), Wert(static_cast<float>(r.feld(QStringLiteral("Menge_1")).zahl() + 1.0)));
        r.speichern();
    }
    t.bestaetigen();
}

void einzelnroh(sqlite3* db) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* lesen = nullptr;
    sqlite3_stmt* schreiben = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Düngung WHERE ID = ?", -1, &lesen, nullptr);
    // The row is addressed by rowid, bound from the ID value read back in the select.
    sqlite3_prepare_v2(db, "UPDATE Düngung SET Menge_1 = ? WHERE rowid = ?", -1, &schreiben, nullptr);
    const int n = sqlite3_column_count(lesen);
    int menge = 0, id = 0;
    for (int i = 0; i < n; ++i) {
        if (std::string(sqlite3_column_name(lesen, i)) == "Menge_1") menge = i;
        if (std::string(sqlite3_column_name(lesen, i)) == "ID") id = i;
    }
    for (int i = 1; i <= kEinzeln; ++i) {
        sqlite3_bind_int(lesen, 1, i * 7 % kZeilen + 1);
        if (sqlite3_step(lesen) == SQLITE_ROW) {
            const std::vector<Rohwert> z = rohzeile(lesen, n);
            const double* d = std::get_if<double>(&z[menge]);
            sqlite3_bind_double(schreiben, 1, static_cast<float>((d ? *d : 0.0) + 1.0));
            // std::get throws std::bad_variant_access if the ID value is not held as an integer.
            sqlite3_bind_int64(schreiben, 2, std::get<long long>(z[id]));
            sqlite3_step(schreiben);
            sqlite3_reset(schreiben);
        }
        sqlite3_reset(lesen);
    }
    sqlite3_finalize(lesen);
    sqlite3_finalize(schreiben);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void BM_EinzelnSchicht(benchmark::State& state) {
    lesedatenbank();
    for (auto _ : state) einzelnschicht(*g_lesedb);
}

void BM_EinzelnRoh(benchmark::State& state) {
    lesedatenbank();
    for (auto _ : state) einzelnroh(g_lesedb->roh());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool kurz = kurzmodus(argc, argv);
    // The sizes must be set before any benchmark runs, since every helper reads them.
    if (kurz) {
        kZeilen = 5000;
        kSchlaege = 100;
    }
    const std::pair<const char*, void (*)(benchmark::State&)> laeufe[] = {
        {"BM_SchreibenSchicht", BM_SchreibenSchicht}, {"BM_SchreibenRoh", BM_SchreibenRoh},
        {"BM_LesenSchicht", BM_LesenSchicht},         {"BM_LesenRoh", BM_LesenRoh},
        {"BM_EinzelnSchicht", BM_EinzelnSchicht},     {"BM_EinzelnRoh", BM_EinzelnRoh}};
    // Fixed iteration counts, not a minimum time: three for the writes, which rebuild a file each
    // time, and five for the rest.
    for (const auto& [name, lauf] : laeufe)
        wiederholungensetzen(kurz, {benchmark::RegisterBenchmark(name, lauf)
                                        ->Unit(benchmark::kMillisecond)
                                        ->Iterations(std::string(name).rfind("BM_Schreiben", 0) == 0 ? 3 : 5)});
    Laufargumente a(argc, argv);
    benchmark::Initialize(&a.argc(), a.argv());
    Verhaeltnisbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    const struct {
        const char* titel;
        const char* schicht;
        const char* roh;
        double ziel;
    } verhaeltnisse[] = {{"Schreiben Schicht/roh", "BM_SchreibenSchicht", "BM_SchreibenRoh", 1.3},
                         {"Lesen Schicht/roh", "BM_LesenSchicht", "BM_LesenRoh", 1.3},
                         {"Einzeln lesen und ändern Schicht/roh", "BM_EinzelnSchicht", "BM_EinzelnRoh", 1.5}};
    // A ratio is printed only when its raw benchmark has a time above zero. For example, 130 ms
    // against 100 ms prints 1.30, exactly the write goal.
    for (const auto& v : verhaeltnisse)
        if (bericht.zeit(v.roh) > 0)
            verhaeltnisdrucken(v.titel, bericht.zeit(v.schicht) / bericht.zeit(v.roh), v.ziel,
                               bericht.laeufe(v.schicht));
    benchmark::Shutdown();
    return bericht.fehler() ? 1 : 0;
}
