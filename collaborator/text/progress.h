// How a long piece of work tells how far it has come, and learns whether to go on.
#pragma once

#include <cstdint>
#include <functional>

namespace morvela {

// Told `done` out of `total` (a total of 0: no measure); false when the work is to stop, and what
// it made is then incomplete and let go.
using TProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// Work that no one watches goes on.
inline bool GoesOn(const TProgress& progress, std::int64_t done, std::int64_t total) {
    return !progress || progress(done, total);
}

} // namespace morvela
