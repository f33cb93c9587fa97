#include "record_check.h"

#include "collaborator_list.h"
#include "messages.h"
#include "record.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <iterator>

namespace morvela {
namespace {

constexpr std::size_t kFieldCount = 6;

// The fields of a line, split at every separator; only the first kFieldCount are kept.
struct TFields {
    std::array<std::string_view, kFieldCount> Values{};
    std::size_t Count = 0;
};

TFields SplitFields(std::string_view line) {
    // One pass over the bytes: the fields of a record are short, too short to gain from a
    // library search started at each.
    TFields fields;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == kFieldSeparator) {
            if (fields.Count < kFieldCount) {
                fields.Values[fields.Count] = line.substr(begin, i - begin);
            }
            ++fields.Count;
            begin = i + 1;
        }
    }
    if (fields.Count < kFieldCount) {
        fields.Values[fields.Count] = line.substr(begin);
    }
    ++fields.Count;
    return fields;
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\xA0'; // the no-break space looks the same
}

int Digit(char ch) {
    return ch - '0';
}

void Add(std::vector<TLineProblem>& problems, TLineProblemCode code, std::size_t number = 0) {
    problems.push_back({code, static_cast<std::uint32_t>(number)});
}

bool IsOperation(std::string_view field) {
    return field.size() == kRecordStart.size() + 1 && field.starts_with(kRecordStart) &&
           (field.back() == OperationLetter(TEntryOperation::eoInclusao) ||
            field.back() == OperationLetter(TEntryOperation::eoEdicao) ||
            field.back() == OperationLetter(TEntryOperation::eoExclusao));
}

void CheckPis(std::vector<TLineProblem>& problems, std::string_view pis) {
    if (pis.size() != kPisLength || !std::all_of(pis.begin(), pis.end(), IsDigit) ||
        pis.front() != '0') {
        Add(problems, TLineProblemCode::pcPisDigits);
        return;
    }
    const std::string_view digits = pis.substr(1);
    if (digits.find_first_not_of('0') == std::string_view::npos) {
        Add(problems, TLineProblemCode::pcPisZero);
        return;
    }
    const int expected = PisCheckDigit(digits);
    if (Digit(digits.back()) != expected) {
        Add(problems,
            PassesCpfRule(digits) ? TLineProblemCode::pcPisLooksLikeCpf
                                  : TLineProblemCode::pcPisCheckDigit,
            static_cast<std::size_t>(expected));
    }
}

void CheckNome(std::vector<TLineProblem>& problems, std::string_view nome) {
    if (nome.empty()) {
        Add(problems, TLineProblemCode::pcNomeEmpty);
    } else if (std::all_of(nome.begin(), nome.end(), IsBlank)) {
        Add(problems, TLineProblemCode::pcNomeBlank);
    } else if (nome.size() > kNomeLength) {
        Add(problems, TLineProblemCode::pcNomeTooLong, nome.size());
    }
}

void CheckMatricula(std::vector<TLineProblem>& problems, std::string_view matricula) {
    if (matricula.empty()) {
        Add(problems, TLineProblemCode::pcMatriculaEmpty);
    } else if (matricula.size() > kMatriculaLength) {
        Add(problems, TLineProblemCode::pcMatriculaTooLong, matricula.size());
    }
}

// The check digit of a number under weights `first`, `first` - 1, ... (the CPF rule).
int CpfDigit(std::string_view digits, int first) {
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        sum += Digit(digits[i]) * (first - static_cast<int>(i));
    }
    const int digit = sum * 10 % 11;
    return digit == 10 ? 0 : digit;
}

} // namespace

int PisCheckDigit(std::string_view elevenDigits) {
    static constexpr std::array<int, 10> kWeights = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (std::size_t i = 0; i < kWeights.size(); ++i) {
        sum += Digit(elevenDigits[i]) * kWeights[i];
    }
    const int digit = 11 - sum % 11;
    return digit >= 10 ? 0 : digit;
}

bool PassesCpfRule(std::string_view elevenDigits) {
    // A number of one repeated digit passes the arithmetic but is no CPF.
    if (elevenDigits.find_first_not_of(elevenDigits.front()) == std::string_view::npos) {
        return false;
    }
    return CpfDigit(elevenDigits.substr(0, 9), 10) == Digit(elevenDigits[9]) &&
           CpfDigit(elevenDigits.substr(0, 10), 11) == Digit(elevenDigits[10]);
}

std::string TLineProblem::Text() const {
    return LineProblemText(Code, Number);
}

namespace {

void AddLineProblems(std::string_view line, const TFields& fields,
                     std::vector<TLineProblem>& problems) {
    if (line.empty()) {
        Add(problems, TLineProblemCode::pcEmptyLine);
        return;
    }
    if (fields.Count != kFieldCount) {
        Add(problems, TLineProblemCode::pcFieldCount, fields.Count);
    }
    if (!IsOperation(fields.Values[0])) {
        Add(problems, TLineProblemCode::pcOperation);
    }
    if (fields.Count > 1) {
        CheckPis(problems, fields.Values[1]);
    }
    if (fields.Count != kFieldCount) {
        return; // past the PIS, a missing or extra separator has shifted the fields
    }
    CheckNome(problems, fields.Values[2]);
    if (fields.Values[3] != "0" && fields.Values[3] != "1") {
        Add(problems, TLineProblemCode::pcFingerprintFlag);
    }
    if (fields.Values[4] != "1") {
        Add(problems, TLineProblemCode::pcFifthField);
    }
    CheckMatricula(problems, fields.Values[5]);
}

using TLineKeys = TListCheck::TLineKeys;

// Keeps a line's PIS and MATRICULA side by side at the end of `keyText`, where `keys` points. A
// value longer than any field holds is compared by its first 255 characters.
void KeepKeys(std::string_view pis, std::string_view matricula, std::string& keyText,
              TLineKeys& keys) {
    pis = pis.substr(0, UINT8_MAX);
    matricula = matricula.substr(0, UINT8_MAX);
    keys.PisAt = static_cast<std::uint32_t>(keyText.size());
    keys.PisLength = static_cast<std::uint8_t>(pis.size());
    keys.MatriculaAt = static_cast<std::uint32_t>(keys.PisAt + pis.size());
    keys.MatriculaLength = static_cast<std::uint8_t>(matricula.size());
    // One resize for both: a long list keeps the keys of every line.
    keyText.resize(keyText.size() + pis.size() + matricula.size());
    std::copy(pis.begin(), pis.end(), keyText.begin() + keys.PisAt);
    std::copy(matricula.begin(), matricula.end(), keyText.begin() + keys.MatriculaAt);
}

// For each value, its first line and a later line that the value's rule pairs with the first:
// an open table of a few numbers an entry, with no allocation per value, as a long list needs.
// Each entry keeps its value's hash, so a probe past another value seldom reads that value.
class TFirstLines {
public:
    struct TEntry {
        std::uint32_t First = TLineKeys::kNone;
        std::uint32_t Other = TLineKeys::kNone;
        std::uint32_t Hash = 0; // the value's hash, cut to what tells most values apart
    };

    explicit TFirstLines(std::size_t values) : entries_(std::bit_ceil(values + values / 4 + 1)) {}

    static std::size_t HashOf(std::string_view value) {
        return std::hash<std::string_view>{}(value);
    }
    // Asks the memory for the entry of a value that is looked up soon.
    void Prefetch(std::size_t fullHash) const {
        __builtin_prefetch(&entries_[fullHash & (entries_.size() - 1)]);
    }

    // The entry of `value`, whose hash is `fullHash`; `valueOf` gives the value of a line.
    template <typename ValueOf>
    std::uint32_t Find(std::string_view value, std::size_t fullHash, std::uint32_t line,
                       ValueOf valueOf) {
        const auto hash = static_cast<std::uint32_t>(fullHash);
        const std::size_t mask = entries_.size() - 1; // a power of two: no division a probe
        std::size_t i = fullHash & mask;
        while (entries_[i].First != TLineKeys::kNone &&
               (entries_[i].Hash != hash || valueOf(entries_[i].First) != value)) {
            i = (i + 1) & mask;
        }
        if (entries_[i].First == TLineKeys::kNone) {
            entries_[i].First = line;
            entries_[i].Hash = hash;
        }
        return static_cast<std::uint32_t>(i);
    }

    TEntry& operator[](std::uint32_t entry) { return entries_[entry]; }

private:
    std::vector<TEntry> entries_;
};

// The problems across lines, given each line's keys as places in `keyText`. For each PIS its
// first two lines; for each MATRICULA its first line and the first line with another PIS than
// that one. Empty values are their lines' own problem.
class TAcrossLines {
public:
    TAcrossLines(std::string_view keyText, std::vector<TLineKeys> lines)
        : text_(keyText), lines_(std::move(lines)), byPis_(lines_.size()),
          byMatricula_(lines_.size()), involved_(lines_.size()) {
        LookUp(
            byPis_, [this](std::uint32_t line) { return Pis(lines_[line]); },
            [this](std::uint32_t line, std::uint32_t entry) {
                lines_[line].PisEntry = entry;
                TFirstLines::TEntry& pis = byPis_[entry];
                if (pis.First != line) {
                    Involve(line);
                    if (pis.Other == TLineKeys::kNone) {
                        pis.Other = line;
                        Involve(pis.First);
                    }
                }
            });
        // After every PIS has its entry, so that each line's can be compared with another's.
        LookUp(
            byMatricula_, [this](std::uint32_t line) { return Matricula(lines_[line]); },
            [this](std::uint32_t line, std::uint32_t entry) {
                lines_[line].MatriculaEntry = entry;
                TFirstLines::TEntry& matricula = byMatricula_[entry];
                if (matricula.First != line) {
                    Involve(line);
                    if (matricula.Other == TLineKeys::kNone &&
                        lines_[matricula.First].PisEntry != lines_[line].PisEntry) {
                        matricula.Other = line;
                        Involve(matricula.First);
                    }
                }
            });
    }

    // The problems across lines of every line, in line order.
    [[nodiscard]] std::vector<TNumberedProblem> Problems() {
        std::vector<TNumberedProblem> problems;
        for (std::uint32_t i = 0; i < lines_.size(); ++i) {
            if (involved_[i]) {
                Add(i, problems);
            }
        }
        return problems;
    }

private:
    // Calls `found` with each line that has a value and the entry of that value in `table`. The
    // table of a long list is larger than the processor's nearer caches, so the memory of each
    // lookup is asked for some lines ahead of it.
    template <typename ValueOf, typename Found>
    void LookUp(TFirstLines& table, ValueOf valueOf, Found found) {
        constexpr std::uint32_t kAhead = 16;
        const auto lines = static_cast<std::uint32_t>(lines_.size());
        std::vector<std::size_t> hashes(lines);
        for (std::uint32_t i = 0; i < lines; ++i) {
            hashes[i] = TFirstLines::HashOf(valueOf(i));
        }
        for (std::uint32_t i = 0; i < lines; ++i) {
            if (i + kAhead < lines) {
                table.Prefetch(hashes[i + kAhead]);
            }
            const std::string_view value = valueOf(i);
            if (!value.empty()) {
                found(i, table.Find(value, hashes[i], i, valueOf));
            }
        }
    }

    // A line whose value another line shares: only such a line can have a problem across lines,
    // so only these are looked up again, as a long list of distinct values needs.
    void Involve(std::uint32_t line) { involved_[line] = true; }

    // The problems across lines of line `line` (from 0), after whatever `problems` holds.
    void Add(std::uint32_t line, std::vector<TNumberedProblem>& problems) {
        const TLineKeys& keys = lines_[line];
        const auto add = [&](TLineProblemCode code, std::uint32_t other) {
            problems.push_back({line + 1, {code, other + 1}});
        };
        if (keys.PisEntry != TLineKeys::kNone) {
            const TFirstLines::TEntry& pis = byPis_[keys.PisEntry];
            if (pis.First != line) {
                add(TLineProblemCode::pcDuplicatePis, pis.First);
            } else if (pis.Other != TLineKeys::kNone) {
                add(TLineProblemCode::pcDuplicatePis, pis.Other);
            }
        }
        if (keys.MatriculaEntry != TLineKeys::kNone) {
            const TFirstLines::TEntry& matricula = byMatricula_[keys.MatriculaEntry];
            if (lines_[matricula.First].PisEntry != keys.PisEntry) {
                add(TLineProblemCode::pcMatriculaUnderTwoPis, matricula.First);
            } else if (matricula.Other != TLineKeys::kNone) {
                add(TLineProblemCode::pcMatriculaUnderTwoPis, matricula.Other);
            }
        }
    }

    [[nodiscard]] std::string_view Pis(const TLineKeys& keys) const {
        return text_.substr(keys.PisAt, keys.PisLength);
    }
    [[nodiscard]] std::string_view Matricula(const TLineKeys& keys) const {
        return text_.substr(keys.MatriculaAt, keys.MatriculaLength);
    }

    std::string_view text_;
    std::vector<TLineKeys> lines_;
    TFirstLines byPis_;
    TFirstLines byMatricula_;
    std::vector<bool> involved_;
};

// Calls `line` with each line of a list text; the empty end after a last line break is no line.
template <typename Line> void ForEachLine(std::string_view text, Line line) {
    while (!text.empty()) {
        const std::size_t end = text.find(kLineBreak);
        line(text.substr(0, end));
        if (end == std::string_view::npos) {
            return;
        }
        text.remove_prefix(end + kLineBreak.size());
    }
}

} // namespace

std::vector<TLineProblem> CheckRecordLine(std::string_view line) {
    std::vector<TLineProblem> problems;
    AddLineProblems(line, SplitFields(line), problems);
    return problems;
}

std::optional<TRecordKeys> RecordKeys(std::string_view line) {
    const TFields fields = SplitFields(line);
    if (fields.Count != kFieldCount) {
        return std::nullopt;
    }
    return TRecordKeys{std::string(fields.Values[1]), std::string(fields.Values[5])};
}

std::vector<TNumberedProblem>
CheckAcrossLines(const std::vector<std::optional<TRecordKeys>>& lines) {
    std::string keyText;
    std::vector<TLineKeys> keys(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]) {
            KeepKeys(lines[i]->Pis, lines[i]->Matricula, keyText, keys[i]);
        }
    }
    return TAcrossLines(keyText, std::move(keys)).Problems();
}

TListCheck::TListCheck(std::size_t lines) {
    keys_.reserve(lines);
    keyText_.reserve(lines * (kPisLength + kMatriculaLength));
}

void TListCheck::AddLine(std::string_view line) {
    const auto number = static_cast<std::uint32_t>(keys_.size() + 1);
    const TFields fields = SplitFields(line);
    line_.clear();
    AddLineProblems(line, fields, line_);
    for (const TLineProblem& problem : line_) {
        own_.push_back({number, problem});
    }
    TLineKeys& keys = keys_.emplace_back();
    if (fields.Count == kFieldCount) {
        KeepKeys(fields.Values[1], fields.Values[5], keyText_, keys);
    }
}

std::vector<TNumberedProblem> TListCheck::Finish() {
    const std::vector<TNumberedProblem> acrossLines =
        TAcrossLines(keyText_, std::move(keys_)).Problems();
    if (acrossLines.empty()) {
        return std::move(own_);
    }
    // Each line's problems across lines come after its own.
    std::vector<TNumberedProblem> problems;
    problems.reserve(own_.size() + acrossLines.size());
    std::merge(
        own_.begin(), own_.end(), acrossLines.begin(), acrossLines.end(),
        std::back_inserter(problems),
        [](const TNumberedProblem& a, const TNumberedProblem& b) { return a.Line < b.Line; });
    return problems;
}

std::vector<TNumberedProblem> CheckList(std::string_view text) {
    TListCheck check;
    ForEachLine(text, [&check](std::string_view line) { check.AddLine(line); });
    return check.Finish();
}

std::string ListCheckSummary(const std::vector<TNumberedProblem>& problems) {
    if (problems.empty()) {
        return std::string(kListWithoutProblems);
    }
    std::string text(kListProblemsHeading);
    const std::size_t shown = std::min(problems.size(), kSummaryLimit);
    for (std::size_t i = 0; i < shown; ++i) {
        text += '\r';
        text += ListProblemLine(problems[i].Line, problems[i].Problem.Text());
    }
    if (problems.size() > shown) {
        text += '\r';
        text += MoreProblemsLine(problems.size() - shown);
    }
    return text;
}

} // namespace morvela
