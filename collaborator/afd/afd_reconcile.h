// The current list held against the clock's AFD: what the clock did with each record line, who on
// the clock the list does not name, and the exclusions of people the operator picks.
#pragma once

#include "afd_roster.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvela {

enum class TClockVerdict {
    cvApplied,          // a change of the same operation and person
    cvAppliedOtherName, // ... under another name
    cvNotFound,
    cvAlreadyOn,     // an I of someone the clock had before
    cvPisOnCpfClock, // the clock names people by CPF, the line by PIS
};

struct TListLineVerdict {
    std::uint64_t Line = 0; // from 1, as the list counts its lines
    std::string Record;
    TClockVerdict Verdict = TClockVerdict::cvNotFound;
    TAfdChange Change;                  // the clock's change, for cvApplied and cvAppliedOtherName
    TAfdTime Since;                     // for cvAlreadyOn
    std::uint64_t SinceNsr = 0;         // for cvAlreadyOn
    std::optional<TAfdChange> NameHint; // for cvPisOnCpfClock: a change of the same name
};

// Who a list line's PIS field names on the clock; nothing for a PIS where the clock names people
// by CPF.
[[nodiscard]] std::optional<std::string> ListPerson(std::string_view field, bool byCpf);

// Every record line of the list (lines that are no record are left out), in the list's order.
[[nodiscard]] std::vector<TListLineVerdict> ReconcileList(std::string_view list,
                                                          const TRoster& roster, bool byCpf);

// For each person on the clock, whether a record line of the list names them.
[[nodiscard]] std::vector<bool> OnTheList(const TRoster& roster, std::string_view list, bool byCpf);

// An E line for each person: name and field from the clock (a CPF in the form every clock takes),
// MATRICULA from the list's last line of the same person, or empty for the operator to fill.
[[nodiscard]] std::vector<std::string> ExclusionLines(const std::vector<TRosterPerson>& people,
                                                      std::string_view list, bool byCpf);

} // namespace morvela
