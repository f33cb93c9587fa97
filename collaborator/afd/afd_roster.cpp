/*
 * Replays the clock's changes in the order given to find who is on it at the end, and notes beside
 * each change whether its person was on just before. Both the changes and the people carry the key
 * from ClockPerson, which list lines are later matched against.
 */
#include "afd_roster.h"

#include "pis_field.h"

#include <algorithm>
#include <map>

namespace morvela {

std::string ClockPerson(std::string_view field, bool byCpf) {
    return byCpf ? std::string(field) : PersonOfField(field);
}

TRoster ReplayChanges(const std::vector<TAfdChange>& changes, bool byCpf) {
    TRoster roster;
    roster.Changes.reserve(changes.size());
    for (const TAfdChange& change : changes) {
        TReplayedChange& replayed = roster.Changes.emplace_back();
        replayed.Change = change;
        replayed.Person = ClockPerson(change.Field, byCpf);
    }
    std::map<std::string, TRosterPerson> on;
    for (TReplayedChange& replayed : roster.Changes) {
        const TAfdChange& change = replayed.Change;
        const auto found = on.find(replayed.Person);
        // Taken before the change is applied, so WasOn and OnSince describe the state the change
        // met.
        replayed.WasOn = found != on.end();
        if (replayed.WasOn) {
            replayed.OnSince = found->second.Since;
            replayed.OnSinceNsr = found->second.SinceNsr;
        }
        if (change.Operation == 'E') {
            if (replayed.WasOn) {
                on.erase(found);
            }
            continue;
        }
        TRosterPerson& person = on[replayed.Person];
        if (!replayed.WasOn) {
            person.Person = replayed.Person;
            person.Since = change.When;
            person.SinceNsr = change.Nsr;
        }
        person.Field = change.Field;
        person.Nome = change.Nome;
        person.Changed = change.When;
        person.ChangedNsr = change.Nsr;
    }
    for (auto& entry : on) {
        roster.People.push_back(std::move(entry.second));
    }
    // The map yields people by key, and the stable sort keeps that order among equal names.
    std::stable_sort(
        roster.People.begin(), roster.People.end(),
        [](const TRosterPerson& a, const TRosterPerson& b) { return a.Nome < b.Nome; });
    return roster;
}

} // namespace morvela
