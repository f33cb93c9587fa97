/*
 * Matches the record lines of a list with the clock's replayed changes, and writes exclusion lines
 * for chosen people. ForEachRecord drives the three passes over the list, and ListPerson turns a
 * line's field into the same person key the roster holds. That is why byCpf must be the value the
 * roster was replayed with: otherwise the keys of the two sides would not meet. No state outlives
 * a call.
 */
#include "afd_reconcile.h"

#include "lines.h"
#include "pis_field.h"
#include "record.h"

#include <map>
#include <set>
#include <utility>

namespace morvela {
namespace {

// A record line's operation letter, or nothing for a line that is no record.
std::optional<char> OperationOf(const TRecordFields& fields) {
    // The operation field alone is not enough: the line must also pass IsRecord before its letter
    // counts.
    const auto operation = RecordOperation(fields.Values[rfOperation]);
    if (!fields.IsRecord() || !operation) {
        return std::nullopt;
    }
    return OperationLetter(*operation);
}

// Calls `record` with each record line of the list, its number and its fields.
template <typename Record> void ForEachRecord(std::string_view list, Record record) {
    // Lines that are no record are counted too, so a record after two of them is number 3, its
    // place in the list.
    std::uint64_t number = 0;
    ForEachLine(list, [&](std::string_view line) {
        ++number;
        const TRecordFields fields = SplitRecordFields(line);
        if (const auto operation = OperationOf(fields)) {
            record(number, line, *operation, fields);
        }
        return true;
    });
}

// The names must be equal exactly; a difference in case alone gives cvAppliedOtherName.
TClockVerdict NameVerdict(const TRecordFields& fields, const TAfdChange& change) {
    return fields.Values[rfNome] == change.Nome ? TClockVerdict::cvApplied
                                                : TClockVerdict::cvAppliedOtherName;
}

} // namespace

std::optional<std::string> ListPerson(std::string_view field, bool byCpf) {
    if (!byCpf) {
        return PersonOfField(field);
    }
    return CpfOfField(field); // nothing for a PIS
}

std::vector<TListLineVerdict> ReconcileList(std::string_view list, const TRoster& roster,
                                            bool byCpf) {
    // The last change of each person and operation, and of each name and operation.
    std::map<std::pair<std::string_view, char>, const TReplayedChange*> byPerson;
    std::map<std::pair<std::string_view, char>, const TReplayedChange*> byName;
    for (const TReplayedChange& replayed : roster.Changes) {
        byPerson[{replayed.Person, replayed.Change.Operation}] = &replayed;
        byName[{replayed.Change.Nome, replayed.Change.Operation}] = &replayed;
    }
    std::map<std::string_view, const TRosterPerson*> on;
    for (const TRosterPerson& person : roster.People) {
        on[person.Person] = &person;
    }
    std::vector<TListLineVerdict> verdicts;
    ForEachRecord(list, [&](std::uint64_t number, std::string_view line, char operation,
                            const TRecordFields& fields) {
        TListLineVerdict& verdict = verdicts.emplace_back();
        verdict.Line = number;
        verdict.Record = line;
        const std::optional<std::string> person = ListPerson(fields.Values[rfPis], byCpf);
        if (!person) {
            verdict.Verdict = TClockVerdict::cvPisOnCpfClock;
            // With no person to look up, the name and operation are the only link left. The hint
            // is the last such change and leaves the verdict as it is, since two people may share
            // a name.
            if (const auto found = byName.find({fields.Values[rfNome], operation});
                found != byName.end()) {
                verdict.NameHint = found->second->Change;
            }
            return;
        }
        const auto found = byPerson.find({*person, operation});
        if (found != byPerson.end()) {
            const TReplayedChange& replayed = *found->second;
            if (operation == 'I' && replayed.WasOn) {
                verdict.Verdict = TClockVerdict::cvAlreadyOn;
                verdict.Since = replayed.OnSince;
                verdict.SinceNsr = replayed.OnSinceNsr;
            } else {
                verdict.Verdict = NameVerdict(fields, replayed.Change);
            }
            verdict.Change = replayed.Change;
            return;
        }
        if (const auto onClock = on.find(*person); operation == 'I' && onClock != on.end()) {
            verdict.Verdict = TClockVerdict::cvAlreadyOn;
            verdict.Since = onClock->second->Since;
            verdict.SinceNsr = onClock->second->SinceNsr;
        }
    });
    return verdicts;
}

std::vector<bool> OnTheList(const TRoster& roster, std::string_view list, bool byCpf) {
    std::set<std::string> listed;
    ForEachRecord(list, [&](std::uint64_t, std::string_view, char, const TRecordFields& fields) {
        // Any operation counts as naming the person, an E line included. Lines that give no person
        // are passed over.
        if (auto person = ListPerson(fields.Values[rfPis], byCpf)) {
            listed.insert(std::move(*person));
        }
    });
    std::vector<bool> onTheList;
    onTheList.reserve(roster.People.size());
    for (const TRosterPerson& person : roster.People) {
        onTheList.push_back(listed.contains(person.Person));
    }
    return onTheList;
}

std::vector<std::string> ExclusionLines(const std::vector<TRosterPerson>& people,
                                        std::string_view list, bool byCpf) {
    std::map<std::string, std::string, std::less<>> matriculas;
    ForEachRecord(list, [&](std::uint64_t, std::string_view, char, const TRecordFields& fields) {
        if (auto person = ListPerson(fields.Values[rfPis], byCpf)) {
            // The last line of a person wins even when its MATRICULA is empty, which then replaces
            // an earlier filled one.
            matriculas[std::move(*person)] = fields.Values[rfMatricula];
        }
    });
    std::vector<std::string> lines;
    for (const TRosterPerson& person : people) {
        TCollaboratorEntry entry;
        entry.Nome = person.Nome;
        entry.Pis = person.Field;
        if (byCpf) {
            // A CPF that fails its own rule has no form 8: form 9 carries it as the clock wrote it.
            entry.Pis = CpfField(person.Field, TPisForm::pfCpf8)
                            .value_or(std::string(1, '9').append(person.Field));
        }
        if (const auto found = matriculas.find(person.Person); found != matriculas.end()) {
            entry.Matricula = found->second;
        }
        entry.Tipo = TEntryOperation::eoExclusao;
        lines.push_back(BuildRecordLine(entry));
    }
    return lines;
}

} // namespace morvela
