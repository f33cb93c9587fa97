// Reading the clock's AFD: a file of 2,000,000 lines (punches but for 1,000 employee changes)
// through the reader against reading its lines with no parsing (figure 9), and the memory the
// reading takes, for that file and for one of a tenth of its punches (the same changes).
#include "afd_reader.h"
#include "afd_writer.h"
#include "process_memory.h"
#include "workload.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace morvela::bench {
namespace {

constexpr std::size_t kLines = 2'000'000;
constexpr std::size_t kChanges = 1'000;

// Header, employer, the changes spread among the punches, trailer: `lines` lines in all.
std::string WriteAfd(const QString& path, std::size_t lines) {
    test::TAfdWriter afd(TAfdLayout::al1510);
    afd.Header().Employer();
    const std::size_t punches = lines - kChanges - 3;
    for (std::size_t i = 0; i < kChanges; ++i) {
        afd.Punches(punches / kChanges, "012345678900");
        const std::string field = std::string(1, '0').append(std::to_string(10'000'000'000ULL + i));
        afd.Change(i % 3 == 2 ? 'E' : 'I', field, "COLABORADOR " + std::to_string(i));
    }
    afd.Punches(punches % kChanges, "012345678900").Trailer();
    const std::string name = path.toStdString();
    std::ofstream(name, std::ios::binary) << afd.Text();
    return name;
}

double TimeReader(const std::string& path, std::size_t& changes) {
    std::ifstream in(path, std::ios::binary);
    const auto start = TClock::now();
    const auto file = ReadAfd(in);
    const double seconds = SecondsSince(start);
    changes = file ? file->Changes.size() : 0;
    return seconds;
}

double TimeLines(const std::string& path, std::size_t& lines) {
    std::ifstream in(path, std::ios::binary);
    const auto start = TClock::now();
    std::string line;
    lines = 0;
    while (std::getline(in, line)) {
        ++lines;
    }
    const double seconds = SecondsSince(start);
    benchmark::DoNotOptimize(line);
    return seconds;
}

// Megabytes the resident size rose above where it was while the file was read.
double ExtraMegabytes(const std::string& path) {
    ReturnFreeMemory();
    ResetPeakRss();
    const std::size_t before = CurrentRssBytes().value_or(0);
    std::size_t changes = 0;
    (void)TimeReader(path, changes);
    return static_cast<double>(PeakRssBytes().value_or(0) - before) / (1024.0 * 1024.0);
}

void BM_ReadAfd(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string large = WriteAfd(dir.filePath(QStringLiteral("large.txt")), kLines);
    const std::string small = WriteAfd(dir.filePath(QStringLiteral("small.txt")), kLines / 10);
    for (auto _ : state) {
        std::size_t changes = 0;
        std::size_t lines = 0;
        const double reader = TimeReader(large, changes);
        const double plain = TimeLines(large, lines);
        if (changes != kChanges || lines != kLines) {
            state.SkipWithError("the file was not read whole");
            break;
        }
        state.SetIterationTime(reader + plain);
        state.counters["ms_reader"] = reader * 1e3;
        state.counters["ms_lines"] = plain * 1e3;
        state.counters["ratio"] = reader / plain;
        const double extraLarge = ExtraMegabytes(large);
        const double extraSmall = ExtraMegabytes(small);
        state.counters["extra_mb_large"] = extraLarge;
        state.counters["extra_mb_small"] = extraSmall;
        state.counters["growth_mb"] = extraLarge - extraSmall;
    }
}
BENCHMARK(BM_ReadAfd)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace morvela::bench
