// This process's memory as Linux counts it: resident pages now and at their highest.
#pragma once

#include <cstddef>
#include <optional>

namespace morvela::bench {

// Resident set size now, and the highest it has been since start or since ResetPeakRss.
[[nodiscard]] std::optional<std::size_t> CurrentRssBytes();
[[nodiscard]] std::optional<std::size_t> PeakRssBytes();

// Starts a new peak from the current resident size. False where the kernel does not allow it.
bool ResetPeakRss();

// Hands memory the allocator keeps but no longer uses back to the system, so that the next
// allocation shows in the resident size instead of reusing pages already counted.
void ReturnFreeMemory();

} // namespace morvela::bench
