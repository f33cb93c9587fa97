// Typing into a list of 100,000 lines while its unsaved copy is kept (figure 10), against the same
// typing with no copy kept. An operator types some five keys a second and the copy is written two
// seconds after a change, so one copy falls on every ten keys: each batch here is ten keys (nine
// letters and Enter) at the end of the list, each timed with what it leaves for the event loop,
// where the copy's timer, set to fire at once, goes off after the first. The copy is written on
// its own thread; the times are the window's thread's. The bar is on the key a typist waits for
// (the median key); the batch's whole time and the copy's share are reported beside it.
#include "form_fixture.h"
#include "list_document.h"
#include "list_recovery.h"
#include "memo.h"
#include "recovery_copy.h"
#include "workload.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace morvela::bench {
namespace {

constexpr int kListLines = 100'000;

// The seconds of each of ten keys (nine letters and Enter) typed at the end of the list, with
// what each leaves for the event loop.
std::vector<double> TimeBatch(TForm1& form) {
    form.Memo1->moveCursor(QTextCursor::End);
    std::vector<double> keys;
    for (const QChar letter : QStringLiteral("abcdefghi")) {
        const auto start = TClock::now();
        test::Type(QString(letter));
        HandleEvents();
        keys.push_back(SecondsSince(start));
    }
    const auto start = TClock::now();
    test::Key(Qt::Key_Return);
    HandleEvents();
    keys.push_back(SecondsSince(start));
    return keys;
}

double Sum(const std::vector<double>& samples) {
    double sum = 0;
    for (const double sample : samples) {
        sum += sample;
    }
    return sum;
}

void BM_TypingWithCopies(benchmark::State& state) {
    TForm1& form = KeptForm("recovery", kListLines);
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
    form.Memo1->setFocus(Qt::OtherFocusReason);
    QTemporaryDir folder;

    std::vector<double> plainKeys;
    std::vector<double> keptKeys;
    std::vector<double> plainBatches;
    std::vector<double> keptBatches;
    std::vector<double> copies;
    for (auto _ : state) {
        const std::vector<double> plain = TimeBatch(form);

        platform::TListRecovery recovery(*form.ListDocument, folder.path());
        recovery.SetDelay(std::chrono::milliseconds::zero());
        if (!recovery.Start()) {
            state.SkipWithError("the copy's folder cannot be used");
            break;
        }
        QSignalSpy written(&recovery, &platform::TListRecovery::CopyUpToDate);
        const std::vector<double> kept = TimeBatch(form);
        if (written.isEmpty() && !written.wait(10'000)) {
            state.SkipWithError("no copy was written");
            break;
        }
        const auto start = TClock::now();
        benchmark::DoNotOptimize(form.ListDocument->RawText());
        copies.push_back(SecondsSince(start));

        plainKeys.insert(plainKeys.end(), plain.begin(), plain.end());
        keptKeys.insert(keptKeys.end(), kept.begin(), kept.end());
        plainBatches.push_back(Sum(plain));
        keptBatches.push_back(Sum(kept));
        state.SetIterationTime(plainBatches.back() + keptBatches.back());
    }
    state.counters["ms_plain_key"] = Median(plainKeys) * 1e3;
    state.counters["ms_kept_key"] = Median(keptKeys) * 1e3;
    state.counters["ratio"] = Median(keptKeys) / Median(plainKeys);
    state.counters["ms_plain"] = Median(plainBatches) * 1e3;
    state.counters["ms_kept"] = Median(keptBatches) * 1e3;
    state.counters["batch_ratio"] = Median(keptBatches) / Median(plainBatches);
    state.counters["ms_copy"] = Median(copies) * 1e3;
}
BENCHMARK(BM_TypingWithCopies)
    ->UseManualTime()
    ->Iterations(30)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace morvela::bench
