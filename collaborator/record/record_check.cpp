/*
 * Judges list lines in two stages, each line alone and then the lines against each other.
 * CheckLine splits a line, judges its PIS field once and gives its problems, its keys and a note.
 * CheckList runs it on the lines in order, keeps one slot of keys per line, even an empty one, and
 * hands the slots to CheckAcrossLines, which turns index i into line number i + 1. Both lists of
 * problems come out in line order, which the final merge relies on. Problems stay codes and
 * numbers until ListCheckSummary asks for their text.
 */
#include "record_check.h"

#include "lines.h"
#include "record.h"
#include "record_messages.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace morvela {
namespace {

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\xA0'; // the no-break space looks the same
}

void Add(std::vector<TLineProblem>& problems, TLineProblemCode code, std::size_t number = 0) {
    problems.push_back({code, static_cast<std::uint32_t>(number)});
}

// Only the kind of problem is carried on; the verdict's Expected digit is dropped here and so
// cannot reach the operator's text.
void CheckPis(std::vector<TLineProblem>& problems, const TPisVerdict& verdict) {
    if (verdict.Problem != TPisProblem::ppNone) {
        problems.push_back({.Code = TLineProblemCode::pcPis, .Pis = verdict.Problem});
    }
}

// The empty test comes first because front() and back() need at least one character.
bool HasEdgeBlank(std::string_view value) {
    return !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
}

// An empty or all-blank name gets that one problem and no other: 60 blanks are told as blank, not
// as too long. A name of 60 characters that ends in a blank gets both the length and the edge
// problem.
void CheckNome(std::vector<TLineProblem>& problems, std::string_view nome) {
    if (nome.empty()) {
        Add(problems, TLineProblemCode::pcNomeEmpty);
        return;
    }
    // Must follow the empty test, since all_of is true for an empty range and would call an empty
    // name blank.
    if (std::all_of(nome.begin(), nome.end(), IsBlank)) {
        Add(problems, TLineProblemCode::pcNomeBlank);
        return;
    }
    if (nome.size() > kNomeLength) {
        Add(problems, TLineProblemCode::pcNomeTooLong, nome.size());
    }
    if (HasEdgeBlank(nome)) {
        Add(problems, TLineProblemCode::pcNomeEdgeBlank);
    }
}

// Unlike the name, a MATRICULA of blanks only has no code of its own and is told as an edge blank.
void CheckMatricula(std::vector<TLineProblem>& problems, std::string_view matricula) {
    if (matricula.empty()) {
        Add(problems, TLineProblemCode::pcMatriculaEmpty);
        return;
    }
    if (matricula.size() > kMatriculaLength) {
        Add(problems, TLineProblemCode::pcMatriculaTooLong, matricula.size());
    }
    if (HasEdgeBlank(matricula)) {
        Add(problems, TLineProblemCode::pcMatriculaEdgeBlank);
    }
}

// `pis`: the verdict on the PIS field, for a line that reaches it.
void AddLineProblems(std::string_view line, const TRecordFields& fields,
                     const std::optional<TPisVerdict>& pis, std::vector<TLineProblem>& problems) {
    // Splitting an empty line gives one empty field, so without this return it would also be told
    // as having a wrong field count and a wrong operation.
    if (line.empty()) {
        Add(problems, TLineProblemCode::pcEmptyLine);
        return;
    }
    // No return yet: the first two fields are counted from the line's start, so they can still be
    // judged when later separators are wrong.
    if (!fields.IsRecord()) {
        Add(problems, TLineProblemCode::pcFieldCount, fields.Count);
    }
    if (!RecordOperation(fields.Values[rfOperation])) {
        Add(problems, TLineProblemCode::pcOperation);
    }
    if (pis) {
        CheckPis(problems, *pis);
    }
    if (!fields.IsRecord()) {
        return; // past the PIS, a missing or extra separator has shifted the fields
    }
    CheckNome(problems, fields.Values[rfNome]);
    if (fields.Values[rfVerificaDigital] != kFlagOff &&
        fields.Values[rfVerificaDigital] != kFlagOn) {
        Add(problems, TLineProblemCode::pcFingerprintFlag);
    }
    if (fields.Values[rfFifth] != kFlagOn) {
        Add(problems, TLineProblemCode::pcFifthField);
    }
    CheckMatricula(problems, fields.Values[rfMatricula]);
}

// The first line that has a value and the first later one that the value's rule pairs with it.
struct TSharers {
    // Zero is the index of a real line, so the mark for "no line" is the largest value instead.
    static constexpr std::uint32_t kNone = UINT32_MAX;
    std::uint32_t First = kNone;
    std::uint32_t Other = kNone;
};

} // namespace

std::string TLineProblem::Text() const {
    return LineProblemText(*this);
}

// The line split and its PIS field judged once, for its problems, its keys and its note alike.
TLineCheck CheckLine(std::string_view line) {
    TLineCheck check;
    const TRecordFields fields = SplitRecordFields(line);
    std::optional<TPisVerdict> pis;
    // Count must exceed 1, the index of the PIS field. A line with no separator has no such field
    // and gets no PIS verdict, rather than one on an empty text.
    if (fields.Count > rfPis) {
        pis = CheckPisField(fields.Values[rfPis]);
    }
    AddLineProblems(line, fields, pis, check.Problems);
    // A record has six fields, so pis is set whenever this branch reads it. Keys are made even
    // when the line has problems: a PIS with a failing check digit is still compared with the
    // other lines.
    if (fields.IsRecord()) {
        check.Keys =
            TRecordKeys{PersonOfField(fields.Values[rfPis]),
                        std::string(fields.Values[rfMatricula]), pis->Form != TPisForm::pfPis};
    }
    // The note hangs on the PIS verdict alone, so a line with a problem in another field can carry
    // one too. CpfOfField gives a value for any field in form 9 or 8, which this test has
    // established.
    if (pis && pis->Form != TPisForm::pfPis && pis->Problem == TPisProblem::ppNone) {
        check.Note = CpfFieldNote(*CpfOfField(fields.Values[rfPis]), pis->Form);
    }
    return check;
}

std::vector<TLineProblem> CheckRecordLine(std::string_view line) {
    return CheckLine(line).Problems;
}

std::optional<std::string> WithCpfForm(std::string_view line, TPisForm form) {
    const TRecordFields fields = SplitRecordFields(line);
    // This one problem means the field is a 0 and eleven digits that form a valid CPF, which is
    // what CpfField needs to return a value. The dereference below depends on it.
    if (!fields.IsRecord() ||
        CheckPisField(fields.Values[rfPis]).Problem != TPisProblem::ppLooksLikeCpf) {
        return std::nullopt;
    }
    return WithPisField(line, *CpfField(fields.Values[rfPis], form));
}

std::optional<TRecordKeys> RecordKeys(std::string_view line) {
    return CheckLine(line).Keys;
}

// Only a line whose value another line shares can have a problem across lines. Empty values are
// their lines' own problem.
std::vector<TNumberedProblem>
CheckAcrossLines(const std::vector<std::optional<TRecordKeys>>& lines) {
    // The map keys are views of the strings inside `lines`, which therefore must not change while
    // the maps are in use.
    std::unordered_map<std::string_view, TSharers> byPerson;
    std::unordered_map<std::string_view, TSharers> byMatricula;
    const auto count = static_cast<std::uint32_t>(lines.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        if (lines[i] && !lines[i]->Person.empty()) {
            TSharers& sharers = byPerson[lines[i]->Person];
            if (sharers.First == TSharers::kNone) {
                sharers.First = i;
            } else if (sharers.Other == TSharers::kNone) {
                sharers.Other = i;
            }
        }
    }
    // A MATRICULA's other line is the first one under another person than its first line's.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (lines[i] && !lines[i]->Matricula.empty()) {
            TSharers& sharers = byMatricula[lines[i]->Matricula];
            if (sharers.First == TSharers::kNone) {
                sharers.First = i;
            } else if (sharers.Other == TSharers::kNone &&
                       lines[sharers.First]->Person != lines[i]->Person) {
                sharers.Other = i;
            }
        }
    }

    std::vector<TNumberedProblem> problems;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!lines[i]) {
            continue;
        }
        const TRecordKeys& keys = *lines[i];
        const auto add = [&](TLineProblemCode code, std::uint32_t other) {
            problems.push_back({i + 1, {code, other + 1}});
        };
        // Empty values were not put into the maps, so the lookup finds nothing for them.
        if (const auto found = byPerson.find(keys.Person); found != byPerson.end()) {
            const std::uint32_t other =
                found->second.First != i ? found->second.First : found->second.Other;
            if (other != TSharers::kNone) {
                // One CPF form among the two lines is enough to speak of a CPF: a CPF padded with
                // 0 and the same CPF in form 9 name one person, though their fields differ.
                add(keys.ByCpf || lines[other]->ByCpf ? TLineProblemCode::pcDuplicateCpf
                                                      : TLineProblemCode::pcDuplicatePis,
                    other);
            }
        }
        if (const auto found = byMatricula.find(keys.Matricula); found != byMatricula.end()) {
            if (lines[found->second.First]->Person != keys.Person) {
                add(TLineProblemCode::pcMatriculaUnderTwoPis, found->second.First);
            } else if (found->second.Other != TSharers::kNone) {
                add(TLineProblemCode::pcMatriculaUnderTwoPis, found->second.Other);
            }
        }
    }
    return problems;
}

std::vector<TNumberedProblem> CheckList(std::string_view text) {
    std::vector<TNumberedProblem> own;
    std::vector<std::optional<TRecordKeys>> keys;
    ForEachLine(text, [&](std::string_view line) {
        // Taken before the push below, so the first line is number 1.
        const auto number = static_cast<std::uint32_t>(keys.size() + 1);
        TLineCheck check = CheckLine(line);
        for (const TLineProblem& problem : check.Problems) {
            own.push_back({number, problem});
        }
        // Pushed for a line without keys as well; leaving it out would shift the number of every
        // later line.
        keys.push_back(std::move(check.Keys));
        return true;
    });
    const std::vector<TNumberedProblem> across = CheckAcrossLines(keys);
    // Each line's problems across lines come after its own.
    std::vector<TNumberedProblem> all;
    all.reserve(own.size() + across.size());
    // std::merge needs both inputs sorted by line and, on equal lines, takes from the first range
    // first. Swapping the ranges would put the problems across lines before the line's own.
    std::merge(
        own.begin(), own.end(), across.begin(), across.end(), std::back_inserter(all),
        [](const TNumberedProblem& a, const TNumberedProblem& b) { return a.Line < b.Line; });
    return all;
}

TListCheckSummary ListCheckSummary(const std::vector<TNumberedProblem>& problems) {
    if (problems.empty()) {
        return {std::string(kListWithoutProblems), {}, {}};
    }
    TListCheckSummary summary{std::string(kListProblemsHeading), {}, std::string(kMarkedLineKeys)};
    summary.Lines.reserve(problems.size());
    for (const TNumberedProblem& problem : problems) {
        // The texts are made here, one for each problem, including several for the same line.
        summary.Lines.push_back(ListProblemLine(problem.Line, problem.Problem.Text()));
    }
    return summary;
}

} // namespace morvela
