// Start-up (figure 3): the program's own start-up until its main window is shown and idle,
// against a window of the same size and font with one caption (bench/label_window.cpp), each in
// a process of its own, started in turn. Both run the program's font set-up, so the figure is
// what the program's own window adds to the least a window with text costs.
#include "workload.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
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
    double Seconds = 0;
    double PeakRssBytes = 0;
    double CpuSeconds = 0; // user and system time of the whole process, its exit included
};

// Starts `program`, which reports "<steady clock ns> <peak RSS bytes>" once idle, and waits for
// it to end. The time runs from just before the process is created.
std::optional<TStartUp> StartUp(const char* program) {
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    // Qt's warnings about the headless session would only clutter the figures.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* const arguments[] = {const_cast<char*>(program), nullptr};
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
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    long long idleAt = 0;
    long long peak = 0;
    std::istringstream report(output);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !(report >> idleAt >> peak)) {
        return std::nullopt;
    }
    const long long startedAt =
        std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return TStartUp{static_cast<double>(idleAt - startedAt) / 1e9, static_cast<double>(peak),
                    seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

enum TStarted { kProgram, kLabel, kStartedCount };

std::optional<TStartUp> StartUp(TStarted which) {
    return StartUp(which == kProgram ? MORVELA_STARTUP : MORVELA_LABEL_WINDOW);
}

// Each iteration starts the two programs, each iteration in the other order.
void BM_StartUp(benchmark::State& state) {
    std::vector<double> seconds[kStartedCount];
    std::vector<double> peaks[kStartedCount];
    std::vector<double> cpu[kStartedCount];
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
            seconds[which].push_back(started->Seconds);
            peaks[which].push_back(started->PeakRssBytes);
            cpu[which].push_back(started->CpuSeconds);
            total += started->Seconds;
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
    state.counters["ms_label"] = ms(kLabel);
    state.counters["ratio"] = ms(kProgram) / ms(kLabel);
    state.counters["mb_program"] = mb(kProgram);
    state.counters["mb_label"] = mb(kLabel);
    state.counters["rss_ratio"] = mb(kProgram) / mb(kLabel);
    state.counters["cpu_ms_program"] = Median(cpu[kProgram]) * 1e3;
    state.counters["cpu_ms_label"] = Median(cpu[kLabel]) * 1e3;
    state.counters["cpu_ratio"] = Median(cpu[kProgram]) / Median(cpu[kLabel]);
}
// Start-ups of a process vary by several milliseconds from one to the next: enough turns that
// the medians hold still.
BENCHMARK(BM_StartUp)->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace morvela::bench
