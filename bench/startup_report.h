// The end of a start-up under measurement, shared by the two programs the start-up figure
// compares. The benchmark starts each as a process of its own and reads one line from it.
#pragma once

class QWidget;

namespace morvela::bench {

// Once `window` is exposed and the event loop is about to wait with nothing left to do, writes
// "<steady clock in ns> <peak resident size in bytes>" to standard output and quits the event
// loop. The clock is the system's monotonic clock, the one the benchmark reads before it starts
// the process.
void ReportWhenIdle(QWidget& window);

} // namespace morvela::bench
