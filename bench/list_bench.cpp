// The list at scale: one GERAR's append into a list of 100,000 lines against one into a list of
// 1,000 (figure 1), and saving a list of 100,000 lines against writing its bytes plainly
// (figure 2).
#include "collaborator_list.h"
#include "list_file.h"
#include "memo.h"
#include "process_memory.h"
#include "workload.h"

#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

namespace morvela::bench {
namespace {

constexpr int kLargeList = 100'000;
constexpr int kSmallList = 1'000;
// Appends timed together; between two batches the window handles its events, untimed.
constexpr int kAppendBatch = 10;

// Seconds for `count` appends into the window's list, each exactly as GERAR makes it.
double TimeAppends(TForm1& form, int first, int count) {
    std::vector<std::string> lines;
    for (int i = first; i < first + count; ++i) {
        TCollaboratorEntry entry = EntryFor(i);
        entry.Pis = PadPis(entry.Pis);
        lines.push_back(BuildRecordLine(entry));
    }
    TCollaboratorList list(form.Memo1->Store());
    const auto start = TClock::now();
    for (const std::string& line : lines) {
        list.AppendLine(line);
    }
    const double seconds = SecondsSince(start);
    HandleEvents();
    return seconds;
}

void BM_AppendLineAtScale(benchmark::State& state) {
    TForm1& large = KeptForm("append", kLargeList);
    // The small list starts again at each repetition, so that it stays near its size.
    const std::unique_ptr<TForm1> small = OpenForm();
    AppendLines(*small, 0, kSmallList);
    int next = kLargeList + ListLineBreaks(large);
    std::vector<double> largeBatches;
    std::vector<double> smallBatches;
    bool largeFirst = true;
    for (auto _ : state) {
        double atLarge = 0;
        double atSmall = 0;
        if (largeFirst) {
            atLarge = TimeAppends(large, next, kAppendBatch);
            atSmall = TimeAppends(*small, next, kAppendBatch);
        } else {
            atSmall = TimeAppends(*small, next, kAppendBatch);
            atLarge = TimeAppends(large, next, kAppendBatch);
        }
        largeFirst = !largeFirst;
        next += kAppendBatch;
        largeBatches.push_back(atLarge);
        smallBatches.push_back(atSmall);
        state.SetIterationTime(atLarge + atSmall);
    }
    const double perLineLarge = Median(largeBatches) / kAppendBatch;
    const double perLineSmall = Median(smallBatches) / kAppendBatch;
    state.counters["us_large"] = perLineLarge * 1e6;
    state.counters["us_small"] = perLineSmall * 1e6;
    state.counters["ratio"] = perLineLarge / perLineSmall;
    state.counters["lines_large"] = ListLineBreaks(large);
    state.counters["lines_small"] = ListLineBreaks(*small);
    state.counters["undo_steps"] = ListUndoSteps(large) + ListUndoSteps(*small);
}
BENCHMARK(BM_AppendLineAtScale)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

// Our own plain write of `bytes`: create or cut, write, flush to the device, close.
bool PlainWrite(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    const bool flushed = ::fsync(fd) == 0;
    return ::close(fd) == 0 && flushed && done == bytes.size();
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What GRAVAR does once it has the path: the list's text, written as the list file.
void SaveList(TForm1& form, const std::string& path) {
    SaveListFile(path, TCollaboratorList(form.Memo1->Store()).Text());
}

// Seconds for the one copy of the whole text that Qt's document gives out, as UTF-16: what
// any reading of the text area costs before a byte of the list is made.
double TimeQtCopy(const TForm1& form) {
    const auto start = TClock::now();
    const QString text = form.Memo1->document()->toRawText();
    const double seconds = SecondsSince(start);
    benchmark::DoNotOptimize(text.constData());
    return seconds;
}

void BM_SaveListAtScale(benchmark::State& state) {
    TForm1& form = KeptForm("save", kLargeList);
    const std::string bytes = form.Memo1->Store().Text();
    QTemporaryDir dir;
    const std::string savePath =
        dir.filePath(QStringLiteral("prisma_colaborador.txt")).toStdString();
    const std::string plainPath = dir.filePath(QStringLiteral("plain.txt")).toStdString();

    // Memory first, on its own: the highest the resident size rises above where it stood.
    ReturnFreeMemory();
    if (!ResetPeakRss()) {
        state.SkipWithError("the kernel does not let this process reset its peak memory");
        return;
    }
    const std::size_t before = CurrentRssBytes().value_or(0);
    SaveList(form, savePath);
    const std::size_t peak = PeakRssBytes().value_or(0);
    if (ReadFile(savePath) != bytes) {
        state.SkipWithError("the saved file does not hold the list's bytes");
        return;
    }
    std::vector<double> qtCopies;
    for (int i = 0; i < 5; ++i) {
        qtCopies.push_back(TimeQtCopy(form));
    }

    std::vector<double> saves;
    std::vector<double> texts;
    std::vector<double> plains;
    bool saveFirst = true;
    for (auto _ : state) {
        double save = 0;
        double plain = 0;
        bool plainWritten = true;
        for (int turn = 0; turn < 2; ++turn) {
            const auto start = TClock::now();
            if ((turn == 0) == saveFirst) {
                const std::string text = TCollaboratorList(form.Memo1->Store()).Text();
                texts.push_back(SecondsSince(start));
                SaveListFile(savePath, text);
                save = SecondsSince(start);
            } else {
                plainWritten = PlainWrite(plainPath, bytes);
                plain = SecondsSince(start);
            }
        }
        if (!plainWritten) {
            state.SkipWithError("the plain write failed");
            break;
        }
        saveFirst = !saveFirst;
        saves.push_back(save);
        plains.push_back(plain);
        state.SetIterationTime(save + plain);
    }
    state.counters["ms_save"] = Median(saves) * 1e3;
    state.counters["ms_text"] = Median(texts) * 1e3;
    state.counters["ms_qt_copy"] = Median(qtCopies) * 1e3;
    state.counters["ms_plain"] = Median(plains) * 1e3;
    state.counters["ratio"] = Median(saves) / Median(plains);
    state.counters["list_mb"] = static_cast<double>(bytes.size()) / 1e6;
    const double extra = peak > before ? static_cast<double>(peak - before) : 0.0;
    state.counters["extra_mb"] = extra / 1e6;
    state.counters["memory_ratio"] = extra / static_cast<double>(bytes.size());
}
// Each save is timed against a plain write right beside it, twenty times in each of five
// repetitions: a flush to the device of a shared machine varies by tens of per cent from one
// write to the next, and filling the list, not the saves, is what takes the time.
BENCHMARK(BM_SaveListAtScale)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace morvela::bench
