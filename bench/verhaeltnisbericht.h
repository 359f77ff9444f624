#pragma once
// A console reporter that keeps each benchmark's CPU time, so a run can print the ratio of two:
// on a shared machine the wall time of the same build swings too much to compare.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class Verhaeltnisbericht : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) zeiten_[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // The time of the first benchmark whose name starts with `name`, 0 when none ran.
    double zeit(const char* name) const {
        for (const auto& [k, v] : zeiten_)
            if (k.rfind(name, 0) == 0) return v;
        return 0.0;
    }

private:
    std::map<std::string, double> zeiten_;
};
