/*
 * Hooks the event dispatcher's aboutToBlock signal and, once it fires with the window exposed,
 * prints one line of clock and memory figures and ends the event loop. Earlier firings are passed
 * over and leave the hook in place.
 */
#include "startup_report.h"

#include "process_memory.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <memory>

namespace morvela::bench {
namespace {

void WriteReport() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%lld %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()),
                static_cast<long long>(PeakRssBytes().value_or(0)));
    std::fflush(stdout);
}

} // namespace

void ReportWhenIdle(QWidget& window) {
    // The lambda has to name its own connection, which exists only after connect returns, so both
    // share it through a pointer that outlives this function.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection =
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &window, [&window, connection] {
                             const QWindow* handle = window.windowHandle();
                             if (handle == nullptr || !handle->isExposed()) {
                                 return;
                             }
                             // Dropped before quitting, so that a later block cannot print a
                             // second line.
                             QObject::disconnect(*connection);
                             WriteReport();
                             QCoreApplication::quit();
                         });
}

} // namespace morvela::bench
