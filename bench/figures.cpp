/*
 * Turns the runs Google Benchmark reports into verdicts on the figures. ReportRuns stores counters
 * and errors under the benchmark's function name while the suite runs; afterwards Results reduces
 * the stored repetitions to medians, and PrintFigures looks each figure up there, lets Judge
 * decide and prints a line. An error outranks any samples of the same benchmark, and a benchmark
 * that did not run is shown but does not count as a failure.
 */
#include "figures.h"

#include "workload.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace morvela::bench {

void TFigureReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        // The bare function name, without suffixes such as "/iterations:2/repeats:3" that the full
        // run name carries, so it equals the Benchmark text of a figure.
        const std::string& name = run.run_name.function_name;
        if (run.error_occurred) {
            // A repetition that gave up adds no sample, as its counters may be missing or half
            // filled.
            errors_[name] = run.error_message;
            continue;
        }
        // With repetitions the library also reports aggregates such as mean and standard
        // deviation; taken as samples, they would distort the medians.
        if (run.run_type != Run::RT_Iteration) {
            continue;
        }
        TCounters counters;
        for (const auto& [counter, value] : run.counters) {
            counters[counter] = value.value;
        }
        samples_[name].push_back(std::move(counters));
    }
}

std::map<std::string, TBenchmarkResult> TFigureReporter::Results() const {
    std::map<std::string, TBenchmarkResult> results;
    for (const auto& [name, repetitions] : samples_) {
        TBenchmarkResult& result = results[name];
        result.Repetitions = static_cast<int>(repetitions.size());
        // The union of the names over the repetitions: a counter that one of them lacks gets its
        // median from the others, so values is never empty below.
        std::set<std::string> names;
        for (const TCounters& counters : repetitions) {
            for (const auto& entry : counters) {
                names.insert(entry.first);
            }
        }
        for (const std::string& counter : names) {
            std::vector<double> values;
            for (const TCounters& counters : repetitions) {
                if (const auto found = counters.find(counter); found != counters.end()) {
                    values.push_back(found->second);
                }
            }
            // Each counter has its own median, so a ratio need not equal its two sides divided.
            // Repetitions of 10/10, 20/5 and 30/10 have ratios 1, 4 and 3, median 3, while the
            // sides' medians are 20 and 10.
            result.Counters[counter] = Median(values);
        }
    }
    for (const auto& [name, error] : errors_) {
        // Also creates the entry of a benchmark with no samples at all, which then reads FAIL
        // instead of NOT RUN.
        results[name].Error = error;
    }
    return results;
}

TVerdict Judge(const TFigure& figure, const std::optional<TBenchmarkResult>& result) {
    if (!result) {
        return TVerdict::NotRun;
    }
    if (!result->Error.empty()) {
        return TVerdict::Fail;
    }
    const auto found = result->Counters.find(figure.Counter);
    // A ratio over a zero side is infinite or NaN; it fails here under every rule, Report
    // included.
    if (found == result->Counters.end() || !std::isfinite(found->second)) {
        return TVerdict::Fail;
    }
    switch (figure.Rule) {
    case TFigure::TRule::AtMost:
        return found->second <= figure.Bar ? TVerdict::Pass : TVerdict::Fail;
    case TFigure::TRule::Exactly:
        // Exact comparison suits whole counts, which a double holds without rounding up to 2^53.
        return found->second == figure.Bar ? TVerdict::Pass : TVerdict::Fail;
    case TFigure::TRule::Report:
        return TVerdict::Report;
    }
    return TVerdict::Fail;
}

namespace {

std::string BarText(const TFigure& figure) {
    char text[64];
    switch (figure.Rule) {
    case TFigure::TRule::AtMost:
        std::snprintf(text, sizeof text, "bar <= %.2f", figure.Bar);
        break;
    case TFigure::TRule::Exactly:
        std::snprintf(text, sizeof text, "bar == %.0f", figure.Bar);
        break;
    case TFigure::TRule::Report:
        std::snprintf(text, sizeof text, "no bar");
        break;
    }
    return text;
}

const char* VerdictText(TVerdict verdict) {
    switch (verdict) {
    case TVerdict::Pass:
        return "PASS";
    case TVerdict::Fail:
        return "FAIL";
    case TVerdict::Report:
        return "    ";
    case TVerdict::NotRun:
        return "NOT RUN";
    }
    return "FAIL";
}

} // namespace

bool PrintFigures(const std::vector<TFigure>& figures,
                  const std::map<std::string, TBenchmarkResult>& results) {
    std::printf("\n== Figures: each the median over the benchmark's repetitions; the two sides "
                "of every ratio are measured in turn within one run\n");
    int failed = 0;
    for (const TFigure& figure : figures) {
        const auto found = results.find(figure.Benchmark);
        const std::optional<TBenchmarkResult> result =
            found == results.end() ? std::nullopt : std::optional(found->second);
        const TVerdict verdict = Judge(figure, result);
        // Only Fail counts; reported figures and those not run leave the outcome alone.
        failed += verdict == TVerdict::Fail ? 1 : 0;
        std::string value = "-";
        std::string detail;
        if (result && result->Error.empty()) {
            if (const auto counter = result->Counters.find(figure.Counter);
                counter != result->Counters.end()) {
                char text[32];
                // The precision comes from Decimals: 1.234 prints as 1.23 with 2, and 10000 has no
                // point with 0.
                std::snprintf(text, sizeof text, "%.*f", figure.Decimals, counter->second);
                value = text;
            }
            if (figure.Detail) {
                detail = figure.Detail(result->Counters);
            }
        } else if (result) {
            detail = "gave up: " + result->Error;
        }
        std::printf("%-7s %-62s %9s  (%s)  %s\n", VerdictText(verdict), figure.Title.c_str(),
                    value.c_str(), BarText(figure).c_str(), detail.c_str());
    }
    std::printf("== %s\n", failed == 0 ? "All figures within their bars"
                                       : (std::to_string(failed) + " figure(s) FAIL").c_str());
    std::fflush(stdout);
    return failed == 0;
}

} // namespace morvela::bench
