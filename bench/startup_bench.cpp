// Start-up (figure 3): the program's own start-up until its main window is shown and idle,
// against a bare Qt window of the same size, each in a process of its own, started in turn.
// The same bare window with one caption is started too, for reference: the part of the gap
// that any window showing text pays.
#include "workload.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

extern char** environ;

namespace morvela::bench {
namespace {

struct TStartUp {
    double seconds = 0;
    double peakRssBytes = 0;
};

// Starts `program` with `argument` (if any), which reports "<steady clock ns> <peak RSS bytes>"
// once idle, and waits for it to end. The time runs from just before the process is created.
std::optional<TStartUp> StartUp(const char* program, const char* argument = nullptr) {
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    // Qt's warnings about the headless session would only clutter the figures.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* const arguments[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    const auto start = TClock::now();
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(channel[1]);
    std::string output;
    char buffer[256];
    for (;;) {
        const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    if (spawned != 0) {
        return std::nullopt;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    long long idleAt = 0;
    long long peak = 0;
    std::istringstream report(output);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !(report >> idleAt >> peak)) {
        return std::nullopt;
    }
    const long long startedAt =
        std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    return TStartUp{static_cast<double>(idleAt - startedAt) / 1e9, static_cast<double>(peak)};
}

enum TStarted { kProgram, kBare, kLabel, kStartedCount };

std::optional<TStartUp> StartUp(TStarted which) {
    switch (which) {
    case kProgram:
        return StartUp(MORVELA_STARTUP);
    case kBare:
        return StartUp(MORVELA_BARE_WINDOW);
    case kLabel:
    case kStartedCount:
        break;
    }
    return StartUp(MORVELA_BARE_WINDOW, "--label");
}

// Each iteration starts the three programs, each iteration in another order.
void BM_StartUp(benchmark::State& state) {
    std::vector<double> seconds[kStartedCount];
    std::vector<double> peaks[kStartedCount];
    int first = 0;
    for (auto _ : state) {
        double total = 0;
        for (int turn = 0; turn < kStartedCount; ++turn) {
            const auto which = static_cast<TStarted>((first + turn) % kStartedCount);
            const std::optional<TStartUp> started = StartUp(which);
            if (!started) {
                state.SkipWithError("a start-up program failed or reported nothing");
                return;
            }
            seconds[which].push_back(started->seconds);
            peaks[which].push_back(started->peakRssBytes);
            total += started->seconds;
        }
        first = (first + 1) % kStartedCount;
        state.SetIterationTime(total);
    }
    const auto ms = [&](TStarted which) {
        return Median(seconds[which]) * 1e3;
    };
    const auto mb = [&](TStarted which) {
        return Median(peaks[which]) / 1e6;
    };
    state.counters["ms_program"] = ms(kProgram);
    state.counters["ms_bare"] = ms(kBare);
    state.counters["ms_label"] = ms(kLabel);
    state.counters["ratio"] = ms(kProgram) / ms(kBare);
    state.counters["label_ratio"] = ms(kLabel) / ms(kBare);
    state.counters["mb_program"] = mb(kProgram);
    state.counters["mb_bare"] = mb(kBare);
    state.counters["mb_label"] = mb(kLabel);
    state.counters["rss_ratio"] = mb(kProgram) / mb(kBare);
    state.counters["label_rss_ratio"] = mb(kLabel) / mb(kBare);
}
BENCHMARK(BM_StartUp)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace morvela::bench
