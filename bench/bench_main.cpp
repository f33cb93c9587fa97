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

// The formats are the literals the figures below hand to Sides, which the compiler cannot follow
// through the figure's table to check.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
template <typename... TValues> std::string Format(const char* format, TValues... values) {
    // A result longer than 127 characters is cut there, as snprintf never writes past the given
    // size and ends the text with a zero. A detail with long wording around its numbers has to fit
    // in that.
    char text[128];
    // The counters arrive as doubles, so a format needs one floating-point conversion such as %.1f
    // for each value, in the same order. "%.1f us / %.1f us" with 12.34 and 12 gives "12.3 us /
    // 12.0 us".
    std::snprintf(text, sizeof text, format, values...);
    return text;
}
#pragma GCC diagnostic pop

// "<first> <unit> / <second> <unit>" of two counters.
std::function<std::string(const TCounters&)> Sides(std::string first, std::string second,
                                                   const char* format) {
    // The returned function runs long after Sides has ended, so it takes the two names over as its
    // own strings. The format is kept as a bare pointer and must therefore be a string literal or
    // something else that lives as long.
    return [first = std::move(first), second = std::move(second), format](const TCounters& c) {
        // Looking a counter up with at throws std::out_of_range when it is absent, so both names
        // must be counters that the row's benchmark sets whenever it finishes without an error.
        return Format(format, c.at(first), c.at(second));
    };
}

// The table that PrintFigures walks, in printing order. Benchmark must be the registered
// function's name, for results are looked up by it: with a name that matches nothing the row reads
// NOT RUN, which does not fail the suite. A wrong Counter does fail it, even in a row that is only
// reported. Several rows may draw on one benchmark, as the three rows of figure 2 do, and it still
// runs just once for them all.
std::vector<TFigure> Figures() {
    using TRule = TFigure::TRule;
    // A row without a Rule is held to AtMost, and a Report row leaves Bar at 0 because nothing
    // compares it. In figure 9, 900 ms for the reader and 500 ms for the plain lines make a ratio
    // of 1.8, which passes the bar of 2.0; 1,100 ms would make 2.2 and fail. The count of correct
    // lines is held to Exactly, so 9,999 of 10,000 fails. Designated initializers must follow the
    // order in which TFigure declares its members, so a new Rule goes before Bar and Decimals
    // before Detail.
    return {
        {.Title = "1. AppendLine at 100,000 lines / at 1,000 lines",
         .Benchmark = "BM_AppendLineAtScale",
         .Counter = "ratio",
         .Bar = 1.5,
         .Detail = Sides("us_large", "us_small", "%.1f us / %.1f us")},
        {.Title = "2. GRAVAR's save / safe save with QSaveFile, 100,000 lines",
         .Benchmark = "BM_SaveListAtScale",
         .Counter = "ratio",
         .Bar = 1.0,
         .Detail = Sides("ms_save", "ms_qt_save", "%.1f ms / %.1f ms")},
        {.Title = "2. GRAVAR's save / plain write+fsync of the same bytes",
         .Benchmark = "BM_SaveListAtScale",
         .Counter = "plain_ratio",
         .Rule = TRule::Report,
         .Detail = Sides("ms_save", "ms_plain", "%.1f ms / %.1f ms")},
        {.Title = "2. peak extra memory during the save / list size",
         .Benchmark = "BM_SaveListAtScale",
         .Counter = "memory_ratio",
         .Bar = 3.0,
         .Detail = Sides("extra_mb", "list_mb", "%.1f MB / %.1f MB")},
        {.Title = "3. start-up to shown and idle / label window, same font set-up",
         .Benchmark = "BM_StartUp",
         .Counter = "ratio",
         .Bar = 1.30,
         .Detail = Sides("ms_program", "ms_label", "%.1f ms / %.1f ms")},
        {.Title = "3. peak RSS, empty list / label window, same font set-up",
         .Benchmark = "BM_StartUp",
         .Counter = "rss_ratio",
         .Bar = 1.15,
         .Detail = Sides("mb_program", "mb_label", "%.1f MB / %.1f MB")},
        {.Title = "3. start-up CPU time / label window",
         .Benchmark = "BM_StartUp",
         .Counter = "cpu_ratio",
         .Rule = TRule::Report,
         .Detail = Sides("cpu_ms_program", "cpu_ms_label", "%.1f ms / %.1f ms")},
        {.Title = "4. key press in NOME / in a plain QLineEdit",
         .Benchmark = "BM_Typing",
         .Counter = "nome_ratio",
         .Bar = 2.0,
         .Detail = Sides("us_nome_key", "us_plain_key", "%.1f us / %.1f us")},
        {.Title = "4. focus change out of PIS / key press in a plain QLineEdit",
         .Benchmark = "BM_Typing",
         .Counter = "pis_ratio",
         .Bar = 2.0,
         .Detail = Sides("us_pis_exit", "us_plain_key", "%.1f us / %.1f us")},
        {.Title = "5. 10,000 GERAR + GRAVAR, lines per second",
         .Benchmark = "BM_WholeRoad",
         .Counter = "lines_per_s",
         .Rule = TRule::Report,
         .Decimals = 0,
         .Detail = Sides("ms_first_gerar", "ms_last_gerar",
                         "one GERAR: %.2f ms in the first thousand, %.2f ms in the last")},
        {.Title = "5. correct lines in the saved file",
         .Benchmark = "BM_WholeRoad",
         .Counter = "correct_lines",
         .Rule = TRule::Exactly,
         .Bar = 10'000,
         .Decimals = 0,
         .Detail = Sides("file_mb", "ms_gravar", "a file of %.2f MB; GRAVAR took %.0f ms")},
        {.Title = "6. importing a 100,000-row sheet / pasting its 100,000 record lines",
         .Benchmark = "BM_ImportSheet",
         .Counter = "ratio",
         .Bar = 2.0,
         .Detail = Sides("ms_import", "ms_paste", "%.0f ms / %.0f ms")},
        {.Title = "6. importing a 100,000-row .xlsx / the same rows from CSV",
         .Benchmark = "BM_ImportWorkbook",
         .Counter = "ratio",
         .Bar = 3.0,
         .Detail = Sides("ms_xlsx", "ms_csv", "%.0f ms / %.0f ms")},
        {.Title = "6. import peak extra memory / pasting its lines, 100,000 rows",
         .Benchmark = "BM_ImportPeakMemory",
         .Counter = "import_over_paste",
         .Bar = 1.5,
         .Detail = Sides("import_mb", "paste_mb", "%.0f MB / %.0f MB")},
        {.Title = "6. import peak extra memory beyond pasting its lines / the sheet's size",
         .Benchmark = "BM_ImportPeakMemory",
         .Counter = "beyond_paste_ratio",
         .Rule = TRule::Report,
         .Detail = Sides("import_mb", "paste_mb", "%.0f MB against %.0f MB for the paste")},
        {.Title = "6. preview peak extra memory / the sheet's size, 100,000 rows",
         .Benchmark = "BM_ImportPeakMemory",
         .Counter = "preview_ratio",
         .Rule = TRule::Report,
         .Detail = Sides("preview_mb", "sheet_mb", "%.0f MB for a sheet of %.1f MB")},
        {.Title = "6. opening a 100,000-line list file / pasting its text",
         .Benchmark = "BM_OpenList",
         .Counter = "ratio",
         .Bar = 1.5,
         .Detail = Sides("ms_open", "ms_paste", "%.0f ms / %.0f ms")},
        {.Title = "6. preview, 1 row x 100,000 columns / 100,000 rows x 3, same bytes",
         .Benchmark = "BM_WidePreview",
         .Counter = "ratio",
         .Bar = 2.0,
         .Detail = Sides("ms_wide", "ms_tall", "%.0f ms / %.0f ms")},
        {.Title = "6. summary box of 1,000,000 ignored rows opened / importing the rows",
         .Benchmark = "BM_ImportSummaryBox",
         .Counter = "ratio",
         .Bar = 0.2,
         .Detail = Sides("ms_box", "ms_import", "%.0f ms / %.0f ms")},
        {.Title = "6. that box's peak extra memory / its lines' text in UTF-16",
         .Benchmark = "BM_ImportSummaryBox",
         .Counter = "memory_ratio",
         .Rule = TRule::Report,
         .Detail = Sides("box_mb", "text_mb", "%.0f MB / %.0f MB")},
        {.Title = "7. Verificar lista, 100,000 lines / opening the same list",
         .Benchmark = "BM_CheckListAtScale",
         .Counter = "ratio",
         .Bar = 0.25,
         .Detail = Sides("ms_check", "ms_open", "%.1f ms / %.1f ms")},
        {.Title = "8. paste of 100,000 record lines, marks on / marks off",
         .Benchmark = "BM_PasteWithMarks",
         .Counter = "ratio",
         .Bar = 1.5,
         .Detail = Sides("ms_marks_on", "ms_marks_off", "%.0f ms / %.0f ms")},
        {.Title = "8. the same paste of lines that are all marked, marks on / off",
         .Benchmark = "BM_PasteWithMarks",
         .Counter = "marked_ratio",
         .Rule = TRule::Report,
         .Detail = Sides("ms_marked_on", "ms_marked_off", "%.0f ms / %.0f ms")},
        {.Title = "9. reading a 2,000,000-line AFD / reading its lines, no parsing",
         .Benchmark = "BM_ReadAfd",
         .Counter = "ratio",
         .Bar = 2.0,
         .Detail = Sides("ms_reader", "ms_lines", "%.0f ms / %.0f ms")},
        {.Title = "9. memory the reading takes: 2,000,000 lines minus 200,000 (MB)",
         .Benchmark = "BM_ReadAfd",
         .Counter = "growth_mb",
         .Bar = 1.0,
         .Detail = Sides("extra_mb_large", "extra_mb_small", "%.2f MB / %.2f MB")},
        {.Title = "10. a key typed into a 100,000-line list with its copy kept / without",
         .Benchmark = "BM_TypingWithCopies",
         .Counter = "ratio",
         .Bar = 1.1,
         .Detail = Sides("ms_kept_key", "ms_plain_key", "%.2f ms / %.2f ms")},
        {.Title = "10. ten keys and the copy they make / ten keys without",
         .Benchmark = "BM_TypingWithCopies",
         .Counter = "batch_ratio",
         .Rule = TRule::Report,
         .Detail = Sides("ms_kept", "ms_plain", "%.1f ms / %.1f ms")},
        {.Title = "10. the copy's work on the window's thread, 100,000 lines (ms)",
         .Benchmark = "BM_TypingWithCopies",
         .Counter = "ms_copy",
         .Rule = TRule::Report,
         .Detail = Sides("ms_copy", "ms_plain", "%.1f ms, against %.1f ms for ten keys")},
    };
}

} // namespace
} // namespace morvela::bench

// The exit status tells a script how the run went: 0 when no figure failed, 1 when at least one
// did, 2 when the command line was not understood and nothing was measured.
int main(int argc, char** argv) {
    // Qt chooses its platform plugin while the application object is being constructed, so a
    // choice made after the next line would come too late.
    morvela::test::PrepareTestApplication(); // the start-up programs inherit the platform
    // Qt takes the options it knows, such as -platform, out of argc and argv here. Parsing the
    // benchmark flags first would leave Qt's options to be reported as unrecognized.
    QApplication app(argc, argv);
    // The same set-up call that StartUp makes, so the windows measured in this process run under
    // the program's own application settings.
    morvela::platform::InitApplication(app);
    // The benchmarks open and drop windows one after another, and by default Qt asks the
    // application to quit as soon as the last visible one closes.
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever remains besides the program's name is
    // a mistake. It is printed and the run ends before any time goes into measuring.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    // Given to the run in place of the library's own console reporter, it prints the same table
    // and also keeps the counters. With a --benchmark_filter, the benchmarks left out leave no
    // result here, and their figures read NOT RUN without changing the exit status.
    morvela::bench::TFigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Has to happen while app still exists, since a widget must not outlive the QApplication; app
    // itself is destroyed only when main returns.
    morvela::bench::CloseKeptForms();
    benchmark::Shutdown();
    // The results are reduced to medians only now, when every selected benchmark has handed in its
    // repetitions.
    return morvela::bench::PrintFigures(morvela::bench::Figures(), reporter.Results()) ? 0 : 1;
}
