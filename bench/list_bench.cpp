// The list at scale: one GERAR's append into a list of 100,000 lines against one into a list of
// 1,000 (figure 1), and GRAVAR's save of a list of 100,000 lines against the straightforward safe
// save of the same list with Qt (figure 2).
#include "collaborator_list.h"
#include "cp1252.h"
#include "list_document.h"
#include "list_file.h"
#include "memo.h"
#include "process_memory.h"
#include "workload.h"

#include <QSaveFile>
#include <QTemporaryDir>
#include <sstream>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>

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
    TCollaboratorList list(form.ListDocument->Store());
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
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

// What GRAVAR does once it has the path: the list's text, written as the list file.
void SaveList(TForm1& form, const std::string& path) {
    SaveListFile(path, TCollaboratorList(form.ListDocument->Store()).Text());
}

// The obvious safe way to save the list with Qt: the text area's plain text, its line breaks
// made CR LF, encoded with the program's code page, written beside the target with QSaveFile and
// committed, which flushes it to the device and replaces the target.
bool QtSafeSave(const TForm1& form, const QString& path) {
    QString text = form.Memo1->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const std::optional<std::string> bytes = EncodeCp1252(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
    QSaveFile file(path);
    return bytes && file.open(QIODevice::WriteOnly) &&
           file.write(bytes->data(), static_cast<qint64>(bytes->size())) ==
               static_cast<qint64>(bytes->size()) &&
           file.commit();
}

void BM_SaveListAtScale(benchmark::State& state) {
    TForm1& form = KeptForm("save", kLargeList);
    const std::string bytes = form.ListDocument->Store().Text();
    QTemporaryDir dir;
    const std::string savePath =
        dir.filePath(QStringLiteral("prisma_colaborador.txt")).toStdString();
    const QString qtPath = dir.filePath(QStringLiteral("qt.txt"));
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
    if (!QtSafeSave(form, qtPath) || ReadFile(qtPath.toStdString()) != bytes) {
        state.SkipWithError("the Qt save does not write the list's bytes");
        return;
    }

    // The three in turn, each iteration starting with the next one: the device's flush varies
    // from one write to the next on a shared machine.
    enum TWay { kSave, kQtSave, kPlain, kWays };
    std::vector<double> seconds[kWays];
    int first = 0;
    for (auto _ : state) {
        double total = 0;
        bool written = true;
        for (int turn = 0; turn < kWays; ++turn) {
            const auto way = static_cast<TWay>((first + turn) % kWays);
            const auto start = TClock::now();
            if (way == kSave) {
                SaveList(form, savePath);
            } else if (way == kQtSave) {
                written = QtSafeSave(form, qtPath) && written;
            } else {
                written = PlainWrite(plainPath, bytes) && written;
            }
            seconds[way].push_back(SecondsSince(start));
            total += seconds[way].back();
        }
        if (!written) {
            state.SkipWithError("a reference write failed");
            break;
        }
        first = (first + 1) % kWays;
        state.SetIterationTime(total);
    }
    const double save = Median(seconds[kSave]);
    state.counters["ms_save"] = save * 1e3;
    state.counters["ms_qt_save"] = Median(seconds[kQtSave]) * 1e3;
    state.counters["ms_plain"] = Median(seconds[kPlain]) * 1e3;
    state.counters["ratio"] = save / Median(seconds[kQtSave]);
    state.counters["plain_ratio"] = save / Median(seconds[kPlain]);
    state.counters["list_mb"] = static_cast<double>(bytes.size()) / 1e6;
    const double extra = peak > before ? static_cast<double>(peak - before) : 0.0;
    state.counters["extra_mb"] = extra / 1e6;
    state.counters["memory_ratio"] = extra / static_cast<double>(bytes.size());
}
// Twenty turns in each of five repetitions: filling the list, not the saves, takes the time.
BENCHMARK(BM_SaveListAtScale)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace morvela::bench
