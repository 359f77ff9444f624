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

class Verhaeltnisbericht : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            zeiten_[r.benchmark_name()] = r.GetAdjustedCPUTime();
            if (r.error_occurred) fehler_ = true;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The time of the first benchmark whose name starts with `name`, 0 when none ran.
    double zeit(const char* name) const {
        for (const auto& [k, v] : zeiten_)
            if (k.rfind(name, 0) == 0) return v;
        return 0.0;
    }

    bool fehler() const { return fehler_; }

private:
    std::map<std::string, double> zeiten_;
    bool fehler_ = false;
};

// The whole run of a benchmark `messname` beside the raw select `BM_RohesSelect` of the same
// rows: a farm of `schlaege` fields (200 with --kurz) made by `einrichten` before any time is
// taken, then the ratio of their CPU times printed as "<titel> / rohes Select: r (<ziel>t ms je
// <je>)". The exit code is 1 when a benchmark reported an error.
inline int gegenrohesselect(int argc, char** argv, int& schlaege, void (*einrichten)(), const char* messname,
                            void (*messung)(benchmark::State&), void (*roh)(benchmark::State&), const char* titel,
                            const char* ziel, const char* je) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const bool kurz = kurzmodus(argc, argv);
    if (kurz) schlaege = 200;
    const double mindestzeit = kurz ? 0.05 : 1.0;
    benchmark::RegisterBenchmark(messname, messung)->Unit(benchmark::kMillisecond)->MinTime(mindestzeit);
    benchmark::RegisterBenchmark("BM_RohesSelect", roh)->Unit(benchmark::kMillisecond)->MinTime(mindestzeit);
    benchmark::Initialize(&argc, argv);
    einrichten();
    Verhaeltnisbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    const double gemessen = bericht.zeit(messname), rohzeit = bericht.zeit("BM_RohesSelect");
    if (rohzeit > 0)
        std::printf("%s / rohes Select: %.2f (%s%.1f ms je %s)\n", titel, gemessen / rohzeit, ziel, gemessen, je);
    benchmark::Shutdown();
    return bericht.fehler() ? 1 : 0;
}
