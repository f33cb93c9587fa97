// The benchmark suite's entry: the application object the window needs, Google Benchmark, then
// the figures against their bars. Headless unless a display is asked for explicitly.
#include "application.h"
#include "figures.h"
#include "test_application.h"
#include "workload.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace morvela::bench {
namespace {

template <typename... TValues> std::string Format(const char* format, TValues... values) {
    char text[128];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// "<first> <unit> / <second> <unit>" of two counters.
std::function<std::string(const TCounters&)> Sides(std::string first, std::string second,
                                                   const char* format) {
    return [first = std::move(first), second = std::move(second), format](const TCounters& c) {
        return Format(format, c.at(first), c.at(second));
    };
}

std::vector<TFigure> Figures() {
    using TRule = TFigure::TRule;
    return {
        {.title = "1. AppendLine at 100,000 lines / at 1,000 lines",
         .benchmark = "BM_AppendLineAtScale",
         .counter = "ratio",
         .bar = 1.5,
         .detail = Sides("us_large", "us_small", "%.1f us / %.1f us")},
        {.title = "2. Text()+SaveListFile / plain write+fsync, 100,000 lines",
         .benchmark = "BM_SaveListAtScale",
         .counter = "ratio",
         .bar = 2.0,
         .detail =
             [](const TCounters& c) {
                 return Format("%.1f ms (Text() %.1f ms) / %.1f ms", c.at("ms_save"),
                               c.at("ms_text"), c.at("ms_plain")) +
                        Format("; Qt's copy of the text alone %.1f ms", c.at("ms_qt_copy"));
             }},
        {.title = "2. peak extra memory during the save / list size",
         .benchmark = "BM_SaveListAtScale",
         .counter = "memory_ratio",
         .bar = 3.0,
         .detail = Sides("extra_mb", "list_mb", "%.1f MB / %.1f MB")},
        {.title = "3. start-up to shown and idle / bare Qt window",
         .benchmark = "BM_StartUp",
         .counter = "ratio",
         .bar = 1.3,
         .detail = Sides("ms_program", "ms_bare", "%.1f ms / %.1f ms")},
        {.title = "3. peak RSS, empty list / bare Qt window",
         .benchmark = "BM_StartUp",
         .counter = "rss_ratio",
         .bar = 1.2,
         .detail = Sides("mb_program", "mb_bare", "%.1f MB / %.1f MB")},
        {.title = "3. for reference: bare window with one label / bare window",
         .benchmark = "BM_StartUp",
         .counter = "label_ratio",
         .rule = TRule::Report,
         .detail = Sides("ms_label", "label_rss_ratio", "%.1f ms; peak RSS ratio %.2f")},
        {.title = "4. key press in NOME / in a plain QLineEdit",
         .benchmark = "BM_Typing",
         .counter = "nome_ratio",
         .bar = 2.0,
         .detail = Sides("us_nome_key", "us_plain_key", "%.1f us / %.1f us")},
        {.title = "4. focus change out of PIS / key press in a plain QLineEdit",
         .benchmark = "BM_Typing",
         .counter = "pis_ratio",
         .bar = 2.0,
         .detail = Sides("us_pis_exit", "us_plain_key", "%.1f us / %.1f us")},
        {.title = "5. 10,000 GERAR + GRAVAR, lines per second",
         .benchmark = "BM_WholeRoad",
         .counter = "lines_per_s",
         .rule = TRule::Report,
         .decimals = 0,
         .detail = Sides("ms_first_gerar", "ms_last_gerar",
                         "one GERAR: %.2f ms in the first thousand, %.2f ms in the last")},
        {.title = "5. correct lines in the saved file",
         .benchmark = "BM_WholeRoad",
         .counter = "correct_lines",
         .rule = TRule::Exactly,
         .bar = 10'000,
         .decimals = 0,
         .detail = Sides("file_mb", "ms_gravar", "a file of %.2f MB; GRAVAR took %.0f ms")},
        {.title = "5. undo steps in the list after 10,000 GERAR",
         .benchmark = "BM_WholeRoad",
         .counter = "undo_steps",
         .rule = TRule::Exactly,
         .bar = 0,
         .decimals = 0},
    };
}

} // namespace
} // namespace morvela::bench

int main(int argc, char** argv) {
    morvela::test::PrepareTestApplication(); // the start-up programs inherit the platform
    QApplication app(argc, argv);
    morvela::platform::InitApplication(app);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    morvela::bench::TFigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    morvela::bench::CloseKeptForms();
    benchmark::Shutdown();
    return morvela::bench::PrintFigures(morvela::bench::Figures(), reporter.Results()) ? 0 : 1;
}
