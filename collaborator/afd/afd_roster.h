// Who is on the clock: its employee changes replayed in the order it made them, which is the
// file's: the clock writes each record after the one before. An NSR out of that order is the
// reader's to name, not the replay's to undo.
#pragma once

#include "afd_reader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvela {

// Who a clock's field names: the CPF where the clock names people by CPF, else the person the
// PIS field names (so that one CPF in both CPF forms is one person).
[[nodiscard]] std::string ClockPerson(std::string_view field, bool byCpf);

struct TRosterPerson {
    std::string Person; // ClockPerson of the field
    std::string Field;  // as the clock last wrote it
    std::string Nome;
    TAfdTime Since; // the change that put them on the clock, as far as the file goes back
    std::uint64_t SinceNsr = 0;
    TAfdTime Changed; // their last change
    std::uint64_t ChangedNsr = 0;
};

// One change as replayed, with whether its person was on the clock just before it.
struct TReplayedChange {
    TAfdChange Change;
    std::string Person;
    bool WasOn = false;
    TAfdTime OnSince; // when WasOn
    std::uint64_t OnSinceNsr = 0;

    // An I of someone not on the clock, an A or E of someone on it. Anything else is the clock's
    // own history (or a file that begins after the person came), kept and shown.
    [[nodiscard]] bool AddsUp() const { return (Change.Operation == 'I') != WasOn; }
};

struct TRoster {
    std::vector<TRosterPerson> People;    // by name, then by person
    std::vector<TReplayedChange> Changes; // in the file's order
};

// I puts the person on (or, when already on, renames), A renames (and puts on someone the file
// did not see coming: the clock had them), E takes off. `changes` in the file's order.
[[nodiscard]] TRoster ReplayChanges(const std::vector<TAfdChange>& changes, bool byCpf);

} // namespace morvela
