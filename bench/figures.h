// The figures the suite exists for: values the benchmarks report as counters, each held against
// its bar, printed after the benchmarks with PASS or FAIL.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace morvela::bench {

// The counters of one benchmark: per counter, the median over its repetitions.
using TCounters = std::map<std::string, double>;

struct TBenchmarkResult {
    TCounters Counters;
    int Repetitions = 0;
    std::string Error; // the reason a benchmark gave up, if it did
};

// Prints the usual console table and keeps every repetition's counters.
class TFigureReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override;
    // Per benchmark (by the name it was registered with), the median of each counter.
    [[nodiscard]] std::map<std::string, TBenchmarkResult> Results() const;

private:
    std::map<std::string, std::vector<TCounters>> samples_;
    std::map<std::string, std::string> errors_;
};

struct TFigure {
    enum class TRule { AtMost, Exactly, Report };

    std::string Title;
    std::string Benchmark;
    std::string Counter;
    TRule Rule = TRule::AtMost;
    double Bar = 0; // AtMost: the value may not exceed it; Exactly: the value must equal it
    int Decimals = 2;
    // The measurements behind the value, for the reader: "12.3 us / 12.0 us".
    std::function<std::string(const TCounters&)> Detail = nullptr;
};

enum class TVerdict { Pass, Fail, Report, NotRun };

[[nodiscard]] TVerdict Judge(const TFigure& figure, const std::optional<TBenchmarkResult>& result);

// Prints each figure with its value, bar and verdict. True when no figure failed.
bool PrintFigures(const std::vector<TFigure>& figures,
                  const std::map<std::string, TBenchmarkResult>& results);

} // namespace morvela::bench
