// Any bytes through the AFD reader, whole and in pieces, then the roster and the reconciliation
// of a list made of the same bytes: each must end, with no crash and nothing left allocated, and
// the names must come out as text in whichever encoding the reader took them.
#include "afd_messages.h"
#include "afd_reader.h"
#include "afd_reconcile.h"
#include "afd_roster.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace morvela;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TAfdReader whole;
    whole.Feed(bytes);
    const TAfdFile file = whole.Finish();
    // The same bytes in pieces of 3 read the same.
    TAfdReader pieces;
    for (std::size_t at = 0; at < size; at += 3) {
        pieces.Feed(bytes.substr(at, 3));
    }
    const TAfdFile again = pieces.Finish();
    Check(again.Changes == file.Changes && again.Faults == file.Faults &&
          again.TypeCounts == file.TypeCounts && again.NamesInUtf8 == file.NamesInUtf8);
    Check(file.Faults.size() <= kNamedFaults * static_cast<std::size_t>(TAfdFault::afCount));
    // A name in either encoding comes out as Windows-1252 text: no control character.
    const auto isText = [](const std::string& text) {
        return std::none_of(text.begin(), text.end(), [](char ch) {
            return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F;
        });
    };
    Check(isText(file.Header.EmployerName));
    for (const TAfdChange& change : file.Changes) {
        Check(change.Line >= 1 && change.Line <= file.Lines);
        Check(change.Operation == 'I' || change.Operation == 'A' || change.Operation == 'E');
        Check(isText(change.Nome));
    }
    (void)AfdFacts(file);
    (void)AfdWarnings(file);
    const bool byCpf = file.NamesPeopleByCpf();
    const TRoster roster = ReplayChanges(file.Changes, byCpf);
    Check(roster.Changes.size() == file.Changes.size());
    (void)HistoryNotes(roster);
    for (const TListLineVerdict& verdict : ReconcileList(bytes, roster, byCpf)) {
        (void)ClockVerdictText(verdict);
    }
    Check(OnTheList(roster, bytes, byCpf).size() == roster.People.size());
    Check(ExclusionLines(roster.People, bytes, byCpf).size() == roster.People.size());
    // The bytes also as the body of a change in each layout's length, so that the fields'
    // reading is reached: random bytes seldom make a record.
    for (const std::size_t length : {87U, 118U, 106U}) {
        std::string line = "0000000015" + std::string(bytes.substr(0, length - 10));
        line.resize(length, ' ');
        std::replace(line.begin(), line.end(), '\n', ' ');
        std::replace(line.begin(), line.end(), '\r', ' ');
        TAfdReader records;
        records.Feed(line + "\r\n" + line);
        const TAfdFile read = records.Finish();
        Check(read.Layout != TAfdLayout::alUnknown && read.TypeCounts[5] == 2);
        (void)ReconcileList(bytes, ReplayChanges(read.Changes, read.NamesPeopleByCpf()), true);
    }
    return 0;
}
