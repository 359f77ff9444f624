#pragma once
// A console reporter that keeps each benchmark's CPU time, so a run can print the ratio of two:
// on a shared machine the wall time of the same build swings too much to compare. It also
// remembers whether a benchmark reported an error, so the run can end with a failing exit code.
// --kurz (the test suite's run) is taken out of the arguments by kurzmodus().
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>
#include <clocale>
#include <cstdio>
#include <initializer_list>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

// True when the arguments hold --kurz, which is then removed from them.
inline bool kurzmodus(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--kurz") {
            for (int k = i; k + 1 < argc; ++k) argv[k] = argv[k + 1];
            --argc;
            return true;
        }
    return false;
}

// How often each benchmark runs in a full run: the ratios are of the medians of these runs, and
// the runs of the benchmarks of one program are interleaved, so a load that comes and goes on a
// shared machine falls on both sides of a ratio.
constexpr int kWiederholungen = 3;

// The repetitions of a full run (one run with --kurz); --benchmark_repetitions overrides them.
inline void wiederholungensetzen(bool kurz, std::initializer_list<benchmark::internal::Benchmark*> benchmarks) {
    for (auto* b : benchmarks) b->Repetitions(kurz ? 1 : kWiederholungen);
}

// The arguments with the interleaving of the repetitions switched on, unless they name it; give
// argc() and argv() to benchmark::Initialize.
class Laufargumente {
public:
    Laufargumente(int argc, char** argv) {
        bool genannt = false;
        for (int i = 0; i < argc; ++i) {
            teile_.emplace_back(argv[i]);
            genannt = genannt || teile_.back().rfind("--benchmark_enable_random_interleaving", 0) == 0;
        }
        if (!genannt) teile_.emplace_back("--benchmark_enable_random_interleaving=true");
        for (auto& t : teile_) zeiger_.push_back(t.data());
        zeiger_.push_back(nullptr);
        argc_ = static_cast<int>(teile_.size());
    }
    int& argc() { return argc_; }
    char** argv() { return zeiger_.data(); }

private:
    std::vector<std::string> teile_;
    std::vector<char*> zeiger_;
    int argc_ = 0;
};

class Verhaeltnisbericht : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.error_occurred) fehler_ = true;
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                zeiten_[r.run_name.str()].push_back(r.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The median CPU time of the runs of the first benchmark whose name starts with `name`, 0 when
    // none ran.
    double zeit(const char* name) const {
        for (const auto& [k, v] : zeiten_)
            if (k.rfind(name, 0) == 0 && !v.empty()) {
                std::vector<double> s = v;
                std::sort(s.begin(), s.end());
                return s.size() % 2 ? s[s.size() / 2] : (s[s.size() / 2 - 1] + s[s.size() / 2]) / 2;
            }
        return 0.0;
    }
    // How many runs the median of `name` is taken over.
    size_t laeufe(const char* name) const {
        for (const auto& [k, v] : zeiten_)
            if (k.rfind(name, 0) == 0) return v.size();
        return 0;
    }

    bool fehler() const { return fehler_; }

private:
    std::map<std::string, std::vector<double>> zeiten_;
    bool fehler_ = false;
};

// Prints one ratio beside its goal: "<titel>: r (Ziel höchstens g, erreicht; Median von n Läufen)".
inline void verhaeltnisdrucken(const char* titel, double verhaeltnis, double ziel, size_t laeufe) {
    std::printf("%s: %.2f (Ziel höchstens %.2g, %s; Median von %zu Läufen)\n", titel, verhaeltnis, ziel,
                verhaeltnis <= ziel ? "erreicht" : "VERFEHLT", laeufe);
}

// The whole run of a benchmark `messname` beside the raw select `BM_RohesSelect` of the same
// rows: a farm of `schlaege` fields (200 with --kurz) made by `einrichten` before any time is
// taken, each run kWiederholungen times, then the ratio of their median CPU times printed beside
// `ziel` as "<titel> / rohes Select: r (Ziel ...)" and the time per `je`, beside `zielms` when one is
// given (a CPU time in ms the run has to stay under). The exit code is 1 when a benchmark reported
// an error.
inline int gegenrohesselect(int argc, char** argv, int& schlaege, void (*einrichten)(), const char* messname,
                            void (*messung)(benchmark::State&), void (*roh)(benchmark::State&), const char* titel,
                            double ziel, const char* je, double zielms = 0) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const bool kurz = kurzmodus(argc, argv);
    if (kurz) schlaege = 200;
    const double mindestzeit = kurz ? 0.05 : 1.0;
    wiederholungensetzen(
        kurz,
        {benchmark::RegisterBenchmark(messname, messung)->Unit(benchmark::kMillisecond)->MinTime(mindestzeit),
         benchmark::RegisterBenchmark("BM_RohesSelect", roh)->Unit(benchmark::kMillisecond)->MinTime(mindestzeit)});
    Laufargumente a(argc, argv);
    benchmark::Initialize(&a.argc(), a.argv());
    einrichten();
    Verhaeltnisbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    const double gemessen = bericht.zeit(messname), rohzeit = bericht.zeit("BM_RohesSelect");
    if (rohzeit > 0) {
        verhaeltnisdrucken((std::string(titel) + " / rohes Select").c_str(), gemessen / rohzeit, ziel,
                           bericht.laeufe(messname));
        if (zielms > 0)
            std::printf("%.1f ms je %s (Ziel unter %.0f ms, %s)\n", gemessen, je, zielms,
                        gemessen < zielms ? "erreicht" : "VERFEHLT");
        else
            std::printf("%.1f ms je %s\n", gemessen, je);
    }
    benchmark::Shutdown();
    return bericht.fehler() ? 1 : 0;
}
