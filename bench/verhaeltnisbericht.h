#pragma once
// A console reporter that keeps each benchmark's CPU time, so a run can print the ratio of two:
// on a shared machine the wall time of the same build swings too much to compare. It also
// remembers whether a benchmark reported an error, so the run can end with a failing exit code.
// --kurz (the test suite's run) is taken out of the arguments by kurzmodus().
#include <benchmark/benchmark.h>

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
