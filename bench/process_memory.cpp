/*
 * Answers memory queries by scanning /proc/self/status afresh for one field, and restarts the peak
 * by writing to /proc/self/clear_refs.
 */
#include "process_memory.h"

#include <malloc.h>

#include <fstream>
#include <string>

namespace morvela::bench {
namespace {

// A "<field>:   <n> kB" line of /proc/self/status.
std::optional<std::size_t> StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        if (name == field + ':') {
            std::size_t kilobytes = 0;
            if (status >> kilobytes) {
                return kilobytes * 1024;
            }
            return std::nullopt;
        }
        // Skips the value, up to 4096 characters, so that the next word read is a field name.
        status.ignore(1 << 12, '\n');
    }
    return std::nullopt;
}

} // namespace

std::optional<std::size_t> CurrentRssBytes() {
    return StatusBytes("VmRSS");
}

std::optional<std::size_t> PeakRssBytes() {
    return StatusBytes("VmHWM");
}

bool ResetPeakRss() {
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";
    // The stream buffers the write, so a kernel refusal reaches its state only once flushed.
    refs.flush();
    return static_cast<bool>(refs);
}

void ReturnFreeMemory() {
    ::malloc_trim(0);
}

} // namespace morvela::bench
