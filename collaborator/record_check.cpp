#include "record_check.h"

#include "collaborator_list.h"
#include "messages.h"
#include "record.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <iterator>

namespace morvela {
namespace {

constexpr std::size_t kFieldCount = 6;
constexpr std::string_view kOperationPrefix = "1+1+";

// The fields of a line, split at every separator; only the first kFieldCount are kept.
struct TFields {
    std::array<std::string_view, kFieldCount> Values{};
    std::size_t Count = 0;
};

TFields SplitFields(std::string_view line) {
    TFields fields;
    for (;;) {
        const std::size_t end = line.find(kFieldSeparator);
        if (fields.Count < kFieldCount) {
            fields.Values[fields.Count] = line.substr(0, end);
        }
        ++fields.Count;
        if (end == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(end + 1);
    }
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
    return field.size() == kOperationPrefix.size() + 1 && field.starts_with(kOperationPrefix) &&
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

// For each value, its first line and a later line that the value's rule pairs with the first:
// an open table of two numbers an entry, with no allocation per value, as a long list needs.
class TFirstLines {
public:
    struct TEntry {
        std::uint32_t First = TLineKeys::kNone;
        std::uint32_t Other = TLineKeys::kNone;
    };

    explicit TFirstLines(std::size_t values) : entries_(values + values / 2 + 1) {}

    // The entry of `value`; `valueOf` gives the value of an entry's first line.
    template <typename ValueOf>
    std::uint32_t Find(std::string_view value, std::uint32_t line, ValueOf valueOf) {
        std::size_t i = std::hash<std::string_view>{}(value) % entries_.size();
        while (entries_[i].First != TLineKeys::kNone && valueOf(entries_[i].First) != value) {
            i = i + 1 == entries_.size() ? 0 : i + 1;
        }
        if (entries_[i].First == TLineKeys::kNone) {
            entries_[i].First = line;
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
          byMatricula_(lines_.size()) {
        const auto pisOf = [this](std::uint32_t line) {
            return Pis(lines_[line]);
        };
        const auto matriculaOf = [this](std::uint32_t line) {
            return Matricula(lines_[line]);
        };
        for (std::uint32_t i = 0; i < lines_.size(); ++i) {
            TLineKeys& keys = lines_[i];
            if (keys.PisLength > 0) {
                keys.PisEntry = byPis_.Find(Pis(keys), i, pisOf);
                TFirstLines::TEntry& pis = byPis_[keys.PisEntry];
                if (pis.First != i && pis.Other == TLineKeys::kNone) {
                    pis.Other = i;
                }
            }
            if (keys.MatriculaLength > 0) {
                keys.MatriculaEntry = byMatricula_.Find(Matricula(keys), i, matriculaOf);
                TFirstLines::TEntry& matricula = byMatricula_[keys.MatriculaEntry];
                if (matricula.First != i && matricula.Other == TLineKeys::kNone &&
                    lines_[matricula.First].PisEntry != keys.PisEntry) {
                    matricula.Other = i;
                }
            }
        }
    }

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

private:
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
    // The keys side by side in one text, which the table's places point into.
    std::string keyText;
    std::vector<TLineKeys> keys(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i]) {
            continue;
        }
        const std::size_t pisAt = keyText.size();
        keyText += lines[i]->Pis;
        const std::size_t matriculaAt = keyText.size();
        keyText += lines[i]->Matricula;
        keys[i].PisAt = static_cast<std::uint32_t>(pisAt);
        keys[i].PisLength =
            static_cast<std::uint8_t>(std::min<std::size_t>(lines[i]->Pis.size(), UINT8_MAX));
        keys[i].MatriculaAt = static_cast<std::uint32_t>(matriculaAt);
        keys[i].MatriculaLength =
            static_cast<std::uint8_t>(std::min<std::size_t>(lines[i]->Matricula.size(), UINT8_MAX));
    }
    TAcrossLines across(keyText, std::move(keys));
    std::vector<TNumberedProblem> problems;
    for (std::uint32_t i = 0; i < lines.size(); ++i) {
        across.Add(i, problems);
    }
    return problems;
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
    if (fields.Count != kFieldCount) {
        return;
    }
    // A value longer than any field holds is compared by its first 255 characters.
    const auto keep = [this](std::string_view value, std::uint32_t& at, std::uint8_t& length) {
        at = static_cast<std::uint32_t>(keyText_.size());
        length = static_cast<std::uint8_t>(std::min<std::size_t>(value.size(), UINT8_MAX));
        keyText_.append(value.substr(0, length));
    };
    keep(fields.Values[1], keys.PisAt, keys.PisLength);
    keep(fields.Values[5], keys.MatriculaAt, keys.MatriculaLength);
}

std::vector<TNumberedProblem> TListCheck::Finish() {
    const auto lines = static_cast<std::uint32_t>(keys_.size());
    TAcrossLines across(keyText_, std::move(keys_));
    std::vector<TNumberedProblem> acrossLines;
    for (std::uint32_t i = 0; i < lines; ++i) {
        across.Add(i, acrossLines);
    }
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
